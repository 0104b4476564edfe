#!/usr/bin/python3
"""Writes the web page's HTML and its layout from the windows' Qt Designer forms.

  page_from_forms.py --forms DIR --template index.html.in --phone phone.css
                     --in-sight in-sight.css --html OUT/index.html --css OUT/form.css
                     --description TEXT [--pictures DIR]

The forms hold every caption, title, accessible name and description, hint, field setting and
rectangle of the three windows; the page takes them from there and from nowhere else. The
template holds the rest of the page (its head, the notices) and the marks @TITLE@, @WINDOWS@ and
@DESCRIPTION@ (what the program does, as its menu entry says it).
form.css holds the layout at both sizes: the windows at their form geometry times the windows'
scale (--scale, which page.js sets for the user's text size), and, on a page narrower or lower
than the main window with its frame, the phone layout: phone.css, folded in inside that media
query, and what it takes from the forms (the drawing's size, the dimension texts placed in
percent of the drawing, the detail windows' proportions); before it, in-sight.css, inside the
media query of that page or of paper. page.css holds the look. The output depends on the inputs
only.
"""

import argparse
import html
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

MAIN_FORM = "u_frmMain.ui"
DETAIL_FORMS = ("u_frmToppPunkt.ui", "u_frmButterfly.ui")

# The site's picture of each form's picture control (WebP made from these JPEGs by the build).
PICTURES = {
    "u_frmMain.ui": "main-diagram",
    "u_frmToppPunkt.ui": "top-point",
    "u_frmButterfly.ui": "butterfly",
}

# The frame drawn around a window at desktop size: its border and title bar, in CSS pixels.
FRAME_BORDER = 1
TITLE_BAR_HEIGHT = 30

# The accessible name of a window's close box.
CLOSE_BOX_NAME = "Lukk"


class Widget:
    def __init__(self, element):
        self.cls = element.get("class")
        self.name = element.get("name")
        self.props = {}
        for prop in element.findall("property"):
            self.props[prop.get("name")] = prop_value(prop)
        self.children = [Widget(child) for child in element.findall("widget")]

    def get(self, name, default=None):
        return self.props.get(name, default)

    @property
    def rect(self):
        return self.props["geometry"]


def prop_value(prop):
    value = list(prop)[0]
    if value.tag == "rect":
        return tuple(int(value.find(key).text) for key in ("x", "y", "width", "height"))
    if value.tag in ("number",):
        return int(value.text)
    if value.tag == "double":
        return float(value.text)
    if value.tag == "bool":
        return value.text == "true"
    return value.text or ""


class Form:
    def __init__(self, path):
        root = ElementTree.parse(path).getroot()
        self.file = os.path.basename(path)
        self.window = Widget(root.find("widget"))
        # The instance's name: the class name without its type prefix (TfrmMain: frmMain).
        class_name = root.find("class").text
        self.id = class_name[1:] if class_name.startswith("T") else class_name
        stops = root.find("tabstops")
        self.tab_order = [stop.text for stop in stops] if stops is not None else []

    @property
    def title(self):
        return self.window.get("windowTitle", "")

    @property
    def client(self):
        return self.window.rect[2:]

    def widgets(self, cls=None):
        return [w for w in self.window.children if cls is None or w.cls == cls]

    def widget(self, name):
        for widget in self.window.children:
            if widget.name == name:
                return widget
        raise SystemExit(f"{self.file}: no widget {name}")


def jpeg_size(path):
    with open(path, "rb") as stream:
        data = stream.read()
    pos = 2
    while pos + 9 <= len(data):
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
            return width, height
        pos += 2 + length
    raise SystemExit(f"{path}: no frame header")


def number(value):
    """A form's number as the shortest text that reads back as it (1.0 as 1)."""
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def percent(part, whole):
    return f"{100.0 * part / whole:.4f}".rstrip("0").rstrip(".") + "%"


def scaled(pixels):
    """A length of the design at the windows' scale, to the nearest whole pixel, as the desktop
    rounds a scaled rectangle."""
    return f"round({pixels}px * var(--scale), 1px)"


def placed(values):
    """CSS declarations for left, top, width and height, as many as there are values."""
    return " ".join(f"{name}: {value};" for name, value in zip(("left", "top", "width", "height"), values))


def esc(text):
    return html.escape(text, quote=True)


def attrs(pairs):
    out = []
    for key, value in pairs:
        if value is None:
            continue
        out.append(f" {key}" if value is True else f' {key}="{esc(str(value))}"')
    return "".join(out)


def picture_html(picture, size, img_id, alt, description_id, eager):
    # The 2x file by its width, so that the browser takes it for a window scaled up as well as
    # for a dense screen: page.js sets the size the picture is shown at.
    width, height = size
    return (
        "<picture>"
        f'<img{attrs([("id", img_id), ("class", "picture"), ("src", picture + ".webp"), ("srcset", f"{picture}.webp {width}w, {picture}@2x.webp {2 * width}w"), ("sizes", f"{width}px"), ("width", width), ("height", height), ("alt", alt), ("aria-describedby", description_id), ("fetchpriority", "high" if eager else None), ("loading", None if eager else "lazy"), ("decoding", "async")])}>'
        "</picture>"
    )


def title_bar(form, heading, close_tabindex):
    return (
        '<div class="title-bar">'
        f'<{heading} id="{form.id}-title" class="title">{esc(form.title)}</{heading}>'
        f'<button{attrs([("type", "button"), ("class", "close-box"), ("aria-label", CLOSE_BOX_NAME), ("tabindex", close_tabindex)])}></button>'
        "</div>"
    )


class Page:
    def __init__(self, forms_dir, pictures_dir):
        self.main = Form(os.path.join(forms_dir, MAIN_FORM))
        self.details = [Form(os.path.join(forms_dir, name)) for name in DETAIL_FORMS]
        self.sizes = {}
        for form in [self.main] + self.details:
            self.sizes[form.file] = jpeg_size(
                os.path.join(pictures_dir, PICTURES[form.file] + ".jpg"))
        labels = self.main.widgets("DimensionLabel")
        # Labels that measure the same (one accessible description) show the same result; each
        # result, in the order in which the form first names it (side length, feed point), as
        # what it measures and the first label that shows it.
        self.results = {}
        for label in labels:
            self.results.setdefault(label.get("accessibleDescription"), label.name)
        if len(self.results) != 2:
            raise SystemExit(f"{MAIN_FORM}: the dimension labels measure {len(self.results)} things")
        self.image = self.main.widgets("PictureControl")[0]

    # ---- HTML ----

    def main_html(self):
        form = self.main
        out = [f'<main id="{form.id}" class="window main-window" aria-labelledby="{form.id}-title">',
               title_bar(form, "h1", -1),
               f'<div id="{form.id}-client" class="client">',
               self.drawing_html(),
               # What a phone lays out beside or below the drawing; each field with its caption
               # and hint as an entry. At design size these boxes hold nothing in their flow.
               '<div class="controls">']
        buddies = {w.get("buddy"): w for w in form.widgets("QLabel") if w.get("buddy")}
        for name in form.tab_order:
            widget = form.widget(name)
            if widget.cls == "QPushButton":
                out.append(f'<button type="button" id="{name}" class="button">{esc(widget.get("text", ""))}</button>')
            elif widget.cls == "FloatSpinEdit":
                out.append('<div class="entry">')
                caption = buddies.get(name)
                if caption is not None:
                    out.append(f'<label id="{caption.name}" class="caption" for="{name}">{esc(caption.get("text", ""))}</label>')
                out.append(self.field_html(widget))
                out.append("</div>")
            else:
                raise SystemExit(f"{MAIN_FORM}: no page control for {widget.cls} {name}")
        out.append('<div id="results" class="results" role="status" aria-live="polite" aria-atomic="true">')
        for measures, label in self.results.items():
            out.append(f'<p><span class="measures">{esc(measures)}</span> <span class="value" data-label="{label}"></span></p>')
        out.append("</div>")
        out.append("</div>")
        out.append("</div>")
        out.append("</main>")
        return "\n".join(out)

    def drawing_html(self):
        image = self.image
        description = f"{image.name}-description"
        out = [f'<div id="{image.name}-drawing" class="drawing">',
               picture_html(PICTURES[self.main.file], self.sizes[self.main.file], image.name,
                            image.get("accessibleName", ""), description, True)]
        for label in self.main.widgets("DimensionLabel"):
            out.append(f'<p id="{label.name}" class="dimension"><span class="measures">{esc(label.get("accessibleDescription"))} </span><span class="value"></span></p>')
        out.append("</div>")
        out.append(f'<p id="{description}" class="description">{esc(image.get("accessibleDescription", ""))}</p>')
        return "\n".join(out)

    def field_html(self, widget):
        name = widget.name
        hint = widget.get("toolTip")
        pairs = [
            ("id", name), ("class", "field"), ("type", "text"), ("inputmode", "decimal"),
            ("role", "spinbutton"), ("autocomplete", "off"), ("autocapitalize", "off"),
            ("spellcheck", "false"), ("enterkeyhint", "done"), ("readonly", True),
            ("title", hint), ("aria-describedby", f"{name}-hint" if hint else None),
            ("aria-valuemin", number(widget.get("minValue", 0.0))),
            ("aria-valuemax", number(widget.get("maxValue", 100.0))),
            ("data-decimal-places", widget.get("decimalPlaces", 2)),
            ("data-increment", number(widget.get("increment", 1.0))),
            ("data-min-value", number(widget.get("minValue", 0.0))),
            ("data-max-value", number(widget.get("maxValue", 100.0))),
            ("data-value", number(widget.get("value", 0.0))),
        ]
        out = [f'<div id="{name}-spin" class="spin">',
               f"<input{attrs(pairs)}>",
               f'<button type="button" id="{name}-up" class="arrow up" tabindex="-1" aria-hidden="true"></button>',
               f'<button type="button" id="{name}-down" class="arrow down" tabindex="-1" aria-hidden="true"></button>',
               "</div>"]
        if hint:
            out.append(f'<p id="{name}-hint" class="hint">{esc(hint)}</p>')
        return "\n".join(out)

    def detail_html(self, form):
        image = form.widgets("PictureControl")[0]
        img_id = f"{form.id}-{image.name}"
        description = f"{img_id}-description"
        return "\n".join([
            f'<dialog id="{form.id}" class="window detail" tabindex="-1" aria-labelledby="{form.id}-title" aria-describedby="{description}">',
            title_bar(form, "h2", None),
            f'<div id="{form.id}-client" class="client">',
            f'<div id="{img_id}-frame" class="picture-frame">',
            picture_html(PICTURES[form.file], self.sizes[form.file], img_id,
                         image.get("accessibleName", ""), description, False),
            "</div>",
            "</div>",
            f'<p id="{description}" class="description">{esc(image.get("accessibleDescription", ""))}</p>',
            "</dialog>",
        ])

    def windows_html(self):
        return "\n".join([self.main_html()] + [self.detail_html(form) for form in self.details])

    # ---- CSS ----

    def detail_pictures(self):
        """Each detail window's form, its picture control and the picture's natural size."""
        for form in self.details:
            yield form, form.widgets("PictureControl")[0], self.sizes[form.file]

    def dimension_spots(self):
        """Each dimension label's CSS selector and its corner from the drawing's, in the
        form's pixels."""
        ix, iy = self.image.rect[:2]
        for label in self.main.widgets("DimensionLabel"):
            x, y = label.rect[:2]
            yield f"#{label.name}", x - ix, y - iy

    def row_controls(self):
        """The main window's controls below the drawing, each as its CSS selector and the part
        of its form rectangle that places it: a caption sizes itself to its text."""
        for widget in self.main.widgets():
            if widget.cls == "QLabel":
                yield f"#{widget.name}", widget.rect[:2]
            elif widget.cls == "FloatSpinEdit":
                yield f"#{widget.name}-spin", widget.rect
            elif widget.cls == "QPushButton":
                yield f"#{widget.name}", widget.rect

    def css(self, phone_layout, in_sight):
        """form.css: the layout at design size, the hint and the results in sight (in-sight.css's
        text) on paper and on a page that the frame does not fit, and there the phone layout
        (phone.css's text) with what it takes from the forms."""
        main = self.main
        client_width, client_height = main.client
        frame_width = client_width + 2 * FRAME_BORDER
        frame_height = client_height + 2 * FRAME_BORDER + TITLE_BAR_HEIGHT
        iw, ih = self.image.rect[2:]
        out = ["/* Written by page_from_forms.py from the windows' forms: the layout. */",
               ":root {",
               "    --scale: 1;",
               f"    --frame-border: {scaled(FRAME_BORDER)};",
               f"    --title-bar-height: {scaled(TITLE_BAR_HEIGHT)};",
               f"    --main-frame-width: calc({scaled(client_width)} + 2 * var(--frame-border));",
               f"    --main-frame-height: calc({scaled(client_height)} + 2 * var(--frame-border) + var(--title-bar-height));",
               "    --detail-centred-over: client;",
               "    /* The drawing's size at design size, in CSS pixels: the phone layout scales it. */",
               f"    --drawing-width: {iw};",
               f"    --drawing-height: {ih};",
               "}",
               "",
               "/* At design size times the scale: each control at its rectangle in its window's client. */",
               f"#{main.id}-client {{ width: {scaled(client_width)}; height: {scaled(client_height)}; }}",
               f"#{self.image.name}-drawing {{ {placed(scaled(value) for value in self.image.rect)} }}"]
        for selector, x, y in self.dimension_spots():
            out.append(f"{selector} {{ left: {scaled(x)}; top: {scaled(y)}; }}")
        for selector, rect in self.row_controls():
            out.append(f"{selector} {{ {placed(scaled(value) for value in rect)} }}")
        for form, image, (pw, ph) in self.detail_pictures():
            cw, ch = form.client
            out.append(f"#{form.id}-client {{ width: {scaled(cw)}; height: {scaled(ch)}; aspect-ratio: {cw} / {ch}; }}")
            out.append(f"#{form.id}-{image.name}-frame {{ {placed(scaled(value) for value in image.rect)} }}")
            out.append(f"#{form.id}-{image.name} {{ width: {scaled(pw)}; height: {scaled(ph)}; }}")

        phone_page = f"(max-width: {frame_width - 0.02:.2f}px), (max-height: {frame_height - 0.02:.2f}px)"
        out += ["",
                "/* On paper and on a phone's page: the hint and the results in sight (in-sight.css). */",
                f"@media print, {phone_page} {{",
                in_sight.strip("\n"),
                "}",
                "",
                "/* A page narrower or lower than the main window with its frame: the phone layout",
                "   (phone.css, without its comments). */",
                f"@media {phone_page} {{",
                phone_layout.rstrip("\n"),
                "",
                "/* From the forms: each control's design rectangle let go, the dimension texts at",
                "   their spots in percent of the drawing, the detail windows as large as the page",
                "   allows. */"]
        out.append(f"#{main.id}-client {{ width: auto; height: auto; }}")
        out.append(f"#{self.image.name}-drawing {{ left: auto; top: auto; width: auto; height: auto; }}")
        for selector, x, y in self.dimension_spots():
            out.append(f"{selector} {{ left: {percent(x, iw)}; top: {percent(y, ih)}; }}")
        for selector, rect in self.row_controls():
            out.append(f"{selector} {{ {placed('auto' for _ in rect)} }}")
        for form, image, (pw, _) in self.detail_pictures():
            cw, ch = form.client
            in_proportion = (percent(value, whole) for value, whole in zip(image.rect, (cw, ch, cw, ch)))
            # As wide as the page leaves, and no higher than it leaves, in the form's proportions.
            out.append(f"#{form.id}-client {{ width: min({cw}px, 100vw - 16px, (100dvh - 16px - var(--title-bar-height)) * {cw} / {ch}); height: auto; }}")
            out.append(f"#{form.id}-{image.name}-frame {{ {placed(in_proportion)} }}")
            out.append(f"#{form.id}-{image.name} {{ width: {percent(pw, image.rect[2])}; height: auto; }}")
        out.append("}")
        return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--forms", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--phone", required=True, help="the phone layout's style sheet")
    parser.add_argument("--in-sight", required=True,
                        help="the style sheet that shows the hint and the results")
    parser.add_argument("--html", required=True)
    parser.add_argument("--css", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--theme-colours", required=True, nargs=2, metavar=("LIGHT", "DARK"),
                        help="the browser's bar in a light and in a dark colour scheme")
    parser.add_argument("--pictures", help="the pictures' JPEGs (default: assets beside the forms)")
    args = parser.parse_args()
    pictures = args.pictures or os.path.join(os.path.dirname(os.path.abspath(args.forms)), "assets")
    page = Page(args.forms, pictures)
    with open(args.template, encoding="utf-8") as stream:
        template = stream.read()
    def without_comments(path):
        # Its comments stay in the source: every byte of the layout is in the first view.
        with open(path, encoding="utf-8") as stream:
            return re.sub(r"/\*.*?\*/\n?", "", stream.read(), flags=re.DOTALL)
    light, dark = args.theme_colours
    for mark in ("@TITLE@", "@WINDOWS@", "@DESCRIPTION@", "@LIGHT_THEME_COLOUR@",
                 "@DARK_THEME_COLOUR@"):
        if mark not in template:
            raise SystemExit(f"{args.template}: no {mark}")
    text = (template.replace("@TITLE@", esc(page.main.title))
            .replace("@DESCRIPTION@", esc(args.description))
            .replace("@LIGHT_THEME_COLOUR@", esc(light))
            .replace("@DARK_THEME_COLOUR@", esc(dark))
            .replace("@WINDOWS@", page.windows_html()))
    layout = page.css(without_comments(args.phone), without_comments(args.in_sight))
    for path, content in ((args.html, text), (args.css, layout)):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as stream:
            stream.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
