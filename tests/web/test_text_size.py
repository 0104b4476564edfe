"""The web page at the user's text size, in Debian's headless Chromium or in Firefox ESR on an Xvfb
display of its own: the browser's default font size and its minimum font size, set as the user
sets them (the profile's settings), grow the
windows as a whole by the design's text as shown over its design size, as the desktop windows
grow with the desktop's font. Nothing is clipped, nothing overlaps, each dimension text stays
on its green spot, the detail windows stay centred over the main window, and where the page is
too small for the grown window, the phone layout takes over.

    python3 test_text_size.py [--engine chromium|firefox] [--node-modules DIR] --site SITE
        --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR

--node-modules, for Firefox, is where `npm ci` put puppeteer-core (tests/web/package.json).
"""

import collections

import page_test
from browser_session import Firefox, Site, XvfbDisplay, open_browser
from page_test import (BUTTONS, DETAIL_WINDOWS, FIELDS, LABELS, START, PageTest, centred,
                       form_rects, main)

# A user's setting, and how much larger than designed the windows are for it: the design's
# 12-pixel text is 0.75 of the default font size, and never smaller than the minimum.
TextSize = collections.namedtuple("TextSize", "name setting pixels scale")
DEFAULT_SIZE, MINIMUM_SIZE = "default", "minimum"
TEXT_SIZES = [
    TextSize("the browser's defaults leave the design", None, None, 1),
    TextSize("a default font size of 200 percent", DEFAULT_SIZE, 32, 2),
    TextSize("a minimum font size of 16 pixels", MINIMUM_SIZE, 16, 16 / 12),
    TextSize("a minimum font size of 20 pixels", MINIMUM_SIZE, 20, 20 / 12),
    TextSize("a minimum font size of 24 pixels", MINIMUM_SIZE, 24, 2),
]

# Each engine's names for the two settings, as its settings page stores them (for the page's
# language, Norwegian, whose fonts are the western ones).
PREFS = {
    "chromium": {DEFAULT_SIZE: "webkit.webprefs.default_font_size",
                 MINIMUM_SIZE: "webkit.webprefs.minimum_font_size"},
    "firefox": {DEFAULT_SIZE: "font.size.variable.x-western",
                MINIMUM_SIZE: "font.minimum-size.x-western"},
}

CAPTIONS = ("Label1", "Label2")

# A text's rectangle as drawn (its line), an element's box, an element by its id.
RECTS = """
const textRect = (element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    const r = range.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
};
const boxRect = (element) => {
    const r = element.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
};
const byId = (id) => document.getElementById(id);
"""

ARROWS = tuple(field + end for field in FIELDS for end in ("-up", "-down"))
HINTS = ("fseHjorneHoyde-hint",)

# Phones' pages, upright and on their side, in CSS pixels.
PHONES = ((390, 844), (412, 915), (844, 390), (667, 375))
# The smallest a finger can hit, in CSS pixels.
TOUCH_SIZE = 44

# What the phone layout shows: the drawing, each dimension text as drawn (its value's text) with
# how wide the design's 12-pixel text of it is, each text below the drawing as drawn, and each
# control's box with what its text needs.
PHONE_MEASURE = RECTS + """
const [labels, texts, controls, designFontSize] = arguments;
const canvas = document.createElement("canvas").getContext("2d");
const page = document.documentElement;
return {
    drawing: boxRect(byId("Image1")),
    labels: Object.fromEntries(labels.map((id) => {
        const value = byId(id).querySelector(".value");
        canvas.font = designFontSize + "px " + getComputedStyle(value).fontFamily;
        return [id, {text: textRect(value), designWidth: canvas.measureText(value.textContent).width}];
    })),
    texts: Object.fromEntries(texts.map((id) => [id, textRect(byId(id))])),
    controls: Object.fromEntries(controls.map((id) => [id, {box: boxRect(byId(id)),
        scroll: [byId(id).scrollWidth, byId(id).scrollHeight],
        client: [byId(id).clientWidth, byId(id).clientHeight]}])),
    pageWidth: page.clientWidth,
    scrollWidth: page.scrollWidth,
};
"""

# What the main window shows text in: the title, each caption and dimension text as its line
# (its text's width, its line's height, as a label sizes itself to its text), each field and
# button as its box with what its text needs, and the size each text is shown at.
MEASURE = RECTS + """
const [captions, fields, buttons, labels] = arguments;
const title = byId("frmMain-title");
return {
    title: {scroll: [title.scrollWidth, title.scrollHeight],
            client: [title.clientWidth, title.clientHeight], text: textRect(title),
            box: boxRect(title.parentElement)},
    captions: captions.map((id) => boxRect(byId(id))),
    fields: fields.map((id) => ({spin: boxRect(byId(id + "-spin")),
        scroll: [byId(id).scrollWidth, byId(id).scrollHeight],
        client: [byId(id).clientWidth, byId(id).clientHeight]})),
    buttons: buttons.map((id) => ({box: boxRect(byId(id)), text: textRect(byId(id)),
        scroll: [byId(id).scrollWidth, byId(id).scrollHeight],
        client: [byId(id).clientWidth, byId(id).clientHeight]})),
    labels: labels.map((id) => boxRect(byId(id))),
    fontSizes: Object.fromEntries(["frmMain-title", ...captions, ...fields, ...buttons,
        ...labels].map((id) => [id, parseFloat(getComputedStyle(byId(id)).fontSize)])),
};
"""


def overlap(a, b):
    """Whether two rectangles (x, y, width, height) share more than a sliver."""
    across = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    down = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return across > 0.5 and down > 0.5


def inside(inner, outer, slack=0.5):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack
            and inner[0] + inner[2] <= outer[0] + outer[2] + slack
            and inner[1] + inner[3] <= outer[1] + outer[3] + slack)


class TextSizedPage(PageTest):
    """A browser for each of the user's text sizes, on a screen large enough for the window at
    twice its design."""

    viewport = (1920, 1200)

    @classmethod
    def setUpClass(cls):
        cls.engine = page_test.OPTIONS.engine or "chromium"
        if cls.engine not in PREFS:
            raise ValueError("--engine chromium or firefox, not %r" % cls.engine)
        if cls.engine == "firefox":
            cls.display = XvfbDisplay()
            cls.addClassCleanup(cls.display.stop)

    def start_browser(self):
        """None until a text size's own browser opens (reopen)."""
        self.addCleanup(self.close_browser)
        return None

    def close_browser(self):
        if self.browser:
            self.browser.quit()
            self.browser = None

    def reopen(self, text_size, viewport=None):
        """A fresh browser with the text size's settings, showing the page's first results."""
        self.close_browser()
        self.layout_scale = text_size.scale
        self.viewport = viewport or type(self).viewport
        prefs = ({PREFS[self.engine][text_size.setting]: text_size.pixels}
                 if text_size.setting else {})
        if self.engine == "firefox":
            self.browser = Firefox(self.viewport, self.display, page_test.OPTIONS.node_modules,
                                   self.language, prefs)
        else:
            self.browser = open_browser(self.viewport, self.device_scale, self.language, prefs)
            # Chromium's headless window is never as narrow as a phone: its page is made so.
            self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": self.viewport[0], "height": self.viewport[1],
                "deviceScaleFactor": self.device_scale, "mobile": False})
        self.open_page()

    def is_laid_out_at_scale(self):
        width = self.element_rect("frmMain-client")[2]
        return abs(width - round(self.main["TfrmMain"][2] * self.layout_scale)) < 1

    def reopen_held(self, text_size, viewport):
        """A fresh browser with the text size's settings at a page whose core has not come yet
        (until self.site.release())."""
        self.site.stop()
        self.site = Site(self.site_folder(), held=".wasm")
        self.addCleanup(self.site.stop)
        self.close_browser()
        self.layout_scale = text_size.scale
        self.viewport = viewport
        prefs = ({PREFS[self.engine][text_size.setting]: text_size.pixels}
                 if text_size.setting else {})
        self.browser = open_browser(self.viewport, self.device_scale, self.language, prefs)
        self.browser.get(self.site.url)

    def shot_name(self, text_size, what="window"):
        words = text_size.name.replace("'", "").split()
        return "-".join([self.engine, what] + words)

    def test_windows_grow_with_the_text_and_nothing_clips_or_overlaps(self):
        for text_size in TEXT_SIZES:
            with self.subTest(text_size.name):
                self.reopen(text_size)
                self.wait_for("the windows at their scale", self.is_laid_out_at_scale)
                self.check_scaled_layout()
                self.check_nothing_clipped_or_overlapping()
                self.js("document.activeElement.blur()")
                png = self.save_screenshot(self.shot_name(text_size))
                self.check_labels_drawn_black_on_green(png)
                self.check_drawing_from_the_file_its_size_needs()
                self.check_detail_windows_centred_at_scale()

    def check_scaled_layout(self):
        client = self.element_rect("frmMain-client")
        self.assertEqual([round(v) for v in client[2:]], self.scaled(self.main["TfrmMain"][2:]))
        frame = self.element_rect("frmMain")
        page_width = self.js("return document.documentElement.clientWidth")
        self.assertAlmostEqual(frame[0], (page_width - frame[2]) / 2, delta=1)
        self.check_controls_at_their_form_rectangles()
        self.assertEqual(self.field_texts(), START)

    def check_nothing_clipped_or_overlapping(self):
        found = self.js(MEASURE, list(CAPTIONS), list(FIELDS), list(BUTTONS), list(LABELS))
        title = found["title"]
        self.assertLessEqual(title["scroll"][0], title["client"][0], "the title is cut off")
        self.assertTrue(inside(title["text"], title["box"]),
                        "the title's text %s outside its bar %s" % (title["text"], title["box"]))
        for field, measured in zip(FIELDS, found["fields"]):
            self.assertLessEqual(measured["scroll"][0], measured["client"][0],
                                 field + "'s text is cut")
            self.assertLessEqual(measured["scroll"][1], measured["client"][1],
                                 field + "'s text is cut at the bottom")
        for button, measured in zip(BUTTONS, found["buttons"]):
            self.assertLessEqual(measured["scroll"][0], measured["client"][0],
                                 button + "'s text is cut")
            self.assertTrue(inside(measured["text"], measured["box"]),
                            button + "'s text outside the button")
        # Every text at the design's size times the scale: the window was laid out for the size
        # the browser shows it at.
        for name, size in found["fontSizes"].items():
            self.assertAlmostEqual(size, 12 * self.layout_scale, delta=0.01, msg=name)
        pieces = dict(zip(CAPTIONS, found["captions"]))
        pieces.update((field + "-spin", m["spin"]) for field, m in zip(FIELDS, found["fields"]))
        pieces.update((button, m["box"]) for button, m in zip(BUTTONS, found["buttons"]))
        pieces.update(zip(LABELS, found["labels"]))
        names = sorted(pieces)
        for i, first in enumerate(names):
            for second in names[i + 1:]:
                self.assertFalse(overlap(pieces[first], pieces[second]),
                                 "%s %s and %s %s overlap" % (
                                     first, pieces[first], second, pieces[second]))
        # Each text within the window's client, below the title bar.
        client = self.element_rect("frmMain-client")
        for name, rect in pieces.items():
            self.assertTrue(inside(rect, client), name + " outside the window")

    def check_drawing_from_the_file_its_size_needs(self):
        source, natural, width = self.js(
            "const e = document.getElementById('Image1');"
            "return [e.currentSrc, e.naturalWidth, e.getBoundingClientRect().width]")
        self.assertAlmostEqual(width, round(self.main["Image1"][2] * self.layout_scale),
                               delta=1)
        self.assertGreaterEqual(natural, round(width * self.device_scale) - 1,
                                "the drawing from a file smaller than shown: " + source)

    def is_centred_over_the_main_window(self, window):
        """Whether the detail window's client has its form's size at the scale, centred over
        the main window's client."""
        size = self.scaled(form_rects(DETAIL_WINDOWS[window])["T" + window][2:])
        main_size = self.scaled(self.main["TfrmMain"][2:])
        placement = self.relative_rect(window + "-client", "frmMain-client")
        return [round(v) for v in placement] == list(centred(main_size, size)) + size

    def check_detail_windows_centred_at_scale(self):
        for window, button in (("frmToppPunkt", "Button1"), ("frmButterfly", "Button2")):
            self.press(button)
            self.wait_for(window + " open", lambda: self.js(
                "return document.getElementById(arguments[0]).open", window))
            self.assertTrue(self.is_centred_over_the_main_window(window),
                            window + " not centred over the main window at the scale")
            title = self.js("const t = document.getElementById(arguments[0]);"
                            "return [t.scrollWidth, t.clientWidth]", window + "-title")
            self.assertLessEqual(title[0], title[1], window + "'s title is cut off")
            self.js("document.getElementById(arguments[0]).querySelector('.close-box')"
                    ".click()", window)
            self.wait_for(window + " closed", lambda: not self.js(
                "return document.getElementById(arguments[0]).open", window))

    def test_a_text_size_changed_while_the_page_is_open_lays_it_out_anew(self):
        if self.engine != "chromium":
            self.skipTest("Chromium alone changes its font sizes while a page is open")
        self.reopen(TEXT_SIZES[0])
        self.type_into("fseFrekvens", "7")
        self.wait_for("7 MHz's dimensions", lambda: self.shown_dimensions() == ("7,1m", "8,0m"))
        self.press("Button1")
        self.wait_for("frmToppPunkt open", lambda: self.js(
            "return document.getElementById('frmToppPunkt').open"))
        # What the settings page does when the user picks another default font size.
        self.browser.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": 32}})
        self.layout_scale = 2
        self.wait_for("the windows at twice their design", self.is_laid_out_at_scale)
        self.wait_for("the open detail window centred anew",
                      lambda: self.is_centred_over_the_main_window("frmToppPunkt"))
        self.assertEqual(self.field_texts(), ("7", "3,0"), "what was typed is kept")
        self.assertEqual(self.shown_dimensions(), ("7,1m", "8,0m"))

    def test_a_page_too_small_for_the_grown_window_takes_the_phone_layout(self):
        # The desktop's 1280x800 holds the window as designed but not at twice its size; a
        # phone's page holds neither, and its controls then take the larger text too.
        for viewport in ((1280, 800), (390, 844)):
            for text_size in (TEXT_SIZES[1], TEXT_SIZES[4]):
                with self.subTest(text_size.name, viewport=viewport):
                    self.reopen(text_size, viewport)
                    self.wait_for("the drawing across the page", self.is_phone_layout)
                    self.assertFalse(self.js("const page = document.documentElement;"
                                             "return page.scrollWidth > page.clientWidth"),
                                     "the page scrolls sideways")
                    self.assertEqual(self.js(
                        "return [...document.querySelectorAll("
                        "  '#frmMain-client button, #frmMain-client input')]"
                        ".filter(e => e.checkVisibility() && e.scrollWidth > e.clientWidth)"
                        ".map(e => e.id)"), [], "controls whose text is cut")
                    self.js("scrollTo(0, 0)")
                    self.save_screenshot(
                        self.shot_name(text_size, "phone-layout-%dx%d" % viewport))

    def test_phone_layout_keeps_the_drawing_whole_and_the_controls_at_the_text_size(self):
        # The drawing is scaled as a whole, its dimension texts as part of it (the results
        # below or beside it give them at the user's size); the controls take the larger text.
        for viewport in PHONES:
            for text_size in TEXT_SIZES[1:]:
                with self.subTest(text_size.name, viewport=viewport):
                    self.reopen(text_size, viewport)
                    self.wait_for("the page at the text size's scale", lambda: abs(float(
                        self.js("return getComputedStyle(document.documentElement)"
                                ".getPropertyValue('--scale')")) - text_size.scale) < 1e-6)
                    # Not the window at its scale: the drawing fitted to the page.
                    self.assertNotAlmostEqual(self.element_rect("Image1")[2],
                                              self.main["Image1"][2] * text_size.scale,
                                              delta=1, msg="not the phone layout")
                    found = self.js(PHONE_MEASURE, list(LABELS),
                                    list(CAPTIONS + HINTS + ("results",)),
                                    list(FIELDS + ARROWS + BUTTONS), 12)
                    self.check_dimension_texts_on_their_spots(found)
                    self.check_controls_whole_and_apart(found)
                    self.js("document.activeElement.blur(); scrollTo(0, 0)")
                    self.save_screenshot(
                        self.shot_name(text_size, "phone-%dx%d" % viewport))

    def check_dimension_texts_on_their_spots(self, found):
        """Each dimension text where its design puts it on the drawing, as large as the
        design's text scaled with the drawing, and apart from each other."""
        dx, dy, width = found["drawing"][:3]
        design = self.main["Image1"]
        shrink = width / design[2]
        for name, label in found["labels"].items():
            x, y = self.main[name][:2]
            spot = ((x - design[0]) * shrink + dx, (y - design[1]) * shrink + dy,
                    label["designWidth"] * shrink, 15 * shrink)
            self.assertTrue(inside(label["text"], spot, slack=1.5),
                            "%s's text %s not on its spot %s" % (name, label["text"], spot))
        names = sorted(found["labels"])
        for i, first in enumerate(names):
            for second in names[i + 1:]:
                self.assertFalse(overlap(found["labels"][first]["text"],
                                         found["labels"][second]["text"]),
                                 first + " and " + second + " overlap")

    def check_controls_whole_and_apart(self, found):
        """Every control large enough for a finger, its text not cut, no text over a control,
        and nothing beyond the page's width."""
        self.assertLessEqual(found["scrollWidth"], found["pageWidth"], "the page scrolls sideways")
        controls = found["controls"]
        for name, control in controls.items():
            self.assertGreaterEqual(min(control["box"][2:]), TOUCH_SIZE - 0.01,
                                    name + " is too small to hit")
            self.assertLessEqual(control["scroll"][0], control["client"][0], name + "'s text is cut")
            self.assertLessEqual(control["box"][0] + control["box"][2], found["pageWidth"] + 0.5,
                                 name + " beyond the page")
        texts = dict(found["texts"])
        texts.update((name, label["text"]) for name, label in found["labels"].items())
        for name, text in texts.items():
            self.assertLessEqual(text[0] + text[2], found["pageWidth"] + 0.5,
                                 name + "'s text beyond the page")
            for control_name, control in controls.items():
                self.assertFalse(overlap(text, control["box"]),
                                 "%s's text %s over %s %s" % (name, text, control_name,
                                                              control["box"]))

    def test_first_view_waits_for_the_scale_where_the_text_is_not_the_designs(self):
        if self.engine != "chromium":
            self.skipTest("the core is held back by the test's server, which Chromium reaches")
        # Until the core says the scale, the windows could only be laid out at the design: at
        # another text size the main window waits unseen, holding its place; at the design's
        # own, it shows at once.
        for viewport in ((1920, 1200), (390, 844), (844, 390)):
            for text_size in TEXT_SIZES[:2] + TEXT_SIZES[4:]:
                with self.subTest(text_size.name, viewport=viewport):
                    self.reopen_held(text_size, viewport)
                    self.settle()
                    waits = text_size.scale != 1
                    self.assertEqual(self.shown("frmMain"), not waits,
                                     "the main window before the core")
                    self.site.release()
                    self.wait_for("the page's first results",
                                  lambda: self.shown_dimensions() == self.start_dimensions())
                    self.wait_for("the main window shown", lambda: self.shown("frmMain"))
                    self.assertTrue(self.is_phone_layout() or self.is_laid_out_at_scale(),
                                    "the main window shown before its scale")
                    self.assertEqual(self.focused(), "btnExit",
                                     "the first control has not the focus")


if __name__ == "__main__":
    main("--engine", "--node-modules")
