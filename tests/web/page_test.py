"""What the web page's tests share, whatever the browser: a page served on 127.0.0.1 for each
test, what the page says (read off its DOM, whose ids are the forms' object names), the field
rules as one table of named cases, and the few checks that need the screen: pixels of a
screenshot where the labels and the detail windows' pictures are drawn. The forms' rectangles,
texts and settings come from the Qt Designer forms, as the program lays them out.

Colours are measured as WCAG measures them: the contrast of two colours in a screenshot, the
commonest colour under a text against its most unlike pixel, and the pixels that a focus ring
changes against the area of a 2 px ring around its control.

The test scripts run main() with the command line:
    --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
"""

import argparse
import collections
import math
import os
import re
import subprocess
import sys
import time
import unittest
import xml.etree.ElementTree as ElementTree

from browser_session import Site, open_browser

OPTIONS = None  # the command line, parsed in main()
WAIT = 60  # seconds for anything the page does; a busy machine is slow
SIDE_LABELS = ("lh1", "lh2", "lh3", "l1", "l2", "l3")
LABELS = SIDE_LABELS + ("lv",)
FIELDS = ("fseFrekvens", "fseHjorneHoyde")
BUTTONS = ("btnExit", "Button1", "Button2")  # the form's tab order, with the fields after btnExit
DETAIL_WINDOWS = {"frmToppPunkt": "u_frmToppPunkt.ui", "frmButterfly": "u_frmButterfly.ui"}
DIMENSION = re.compile(r"^[0-9]+[,.][0-9]m$")


def form_tree(form):
    return ElementTree.parse(os.path.join(OPTIONS.forms, form))


def form_rects(form):
    """Each named widget's rectangle (x, y, width, height) in a Qt Designer form."""
    rects = {}
    for widget in form_tree(form).iter("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        if rect is not None:
            rects[widget.get("name")] = tuple(
                int(rect.find(side).text) for side in ("x", "y", "width", "height"))
    return rects


def form_property(form, widget, name):
    """A widget's string, number or double property in a Qt Designer form, as text."""
    for element in form_tree(form).iter("widget"):
        if element.get("name") == widget:
            value = element.find("property[@name='%s']/*" % name)
            return None if value is None else value.text
    raise KeyError(widget)


def form_title(form):
    """The window title that a Qt Designer form gives its window."""
    tree = form_tree(form)
    return tree.find("widget/property[@name='windowTitle']/string").text


def luminance(rgb):
    """The relative luminance of an sRGB colour of 8-bit channels."""
    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(channel) for channel in rgb)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    """The contrast ratio of two colours, 1 to 21."""
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


# Where an element's text is drawn, CSS pixels of the viewport: a field's content box (inside
# its border and padding), the lines of an element's text, or the content box of a control
# whose text the style draws (a close box's glyph).
TEXT_RECT = """
const element = document.querySelector(arguments[0]);
const box = element.getBoundingClientRect();
if (element.tagName !== "INPUT" && element.textContent.trim()) {
    const range = document.createRange();
    range.selectNodeContents(element);
    const lines = range.getBoundingClientRect();
    return [lines.left, lines.top, lines.width, lines.height];
}
const style = getComputedStyle(element);
const inset = side => parseFloat(style.getPropertyValue("border-" + side + "-width")) +
    parseFloat(style.getPropertyValue("padding-" + side));
return [box.left + inset("left"), box.top + inset("top"),
        box.width - inset("left") - inset("right"), box.height - inset("top") - inset("bottom")];
"""


def centred(area_size, size):
    """The corner that centres size in an area at (0, 0), halved as the program halves it."""
    return tuple(int((a - s) / 2) for a, s in zip(area_size, size))


# The field rules, one named case a row, each from a freshly opened page. Steps:
#   ("focus", FIELD)   the field given the focus by a click or tap, its text all selected
#   ("keys", [...])    key presses, named as in browser_session.py
#   ("paste", TEXT)    TEXT on the clipboard, pasted by Ctrl+V (only where the browser pastes)
#   ("press", ID)      a click or tap on the element
# Then the fields' texts and the dimensions shown (the six sides' text, the feed point's) must
# be as the row says (None: not checked); with quiet, the last step rewrote no label or result.
# Rows marked core run in every engine; the others in Chromium.
FieldCase = collections.namedtuple(
    "FieldCase", "name setup steps fields dimensions quiet core")
START = ("3,700", "3,0")
START_DIMENSIONS = ("13,5m", "12,5m")


def case(name, setup, steps, fields, dimensions, quiet=False, core=False):
    return FieldCase(name, setup, steps, fields, dimensions, quiet, core)


def typed(field, text):
    return [("focus", field), ("keys", list(text))]


FIELD_CASES = [
    case("seven MHz typed", [], typed("fseFrekvens", "7"),
         ("7", "3,0"), ("7,1m", "8,0m"), core=True),
    case("one Up key in the frequency field", [], [("focus", "fseFrekvens"), ("keys", ["ArrowUp"])],
         ("3,800", "3,0"), ("13,1m", "12,3m"), core=True),
    case("the frequency's up arrow clicked once", [], [("press", "fseFrekvens-up")],
         ("3,800", "3,0"), ("13,1m", "12,3m"), core=True),
    case("the frequency's down arrow clicked once", [], [("press", "fseFrekvens-down")],
         ("3,600", "3,0"), None),
    case("one Down key in the corner height", [],
         [("focus", "fseHjorneHoyde"), ("keys", ["ArrowDown"])],
         ("3,700", "2,9"), ("13,5m", "12,4m"), core=True),
    case("the corner height's down arrow clicked once", [], [("press", "fseHjorneHoyde-down")],
         ("3,700", "2,9"), ("13,5m", "12,4m")),
    case("3,25 as corner height is not rounded", [], typed("fseHjorneHoyde", "3,25"),
         ("3,700", "3,25"), ("13,5m", "12,8m"), core=True),
    case("a cleared field keeps the labels", [],
         [("focus", "fseFrekvens"), ("keys", ["Backspace"])],
         ("", "3,0"), START_DIMENSIONS, quiet=True, core=True),
    case("a lone minus sign keeps the labels", [], typed("fseFrekvens", "-"),
         ("-", "3,0"), START_DIMENSIONS, quiet=True),
    case("0 MHz reads as the least, the field keeps 0", [], typed("fseFrekvens", "0"),
         ("0", "3,0"), ("50,0m", "38,3m"), core=True),
    case("75 MHz reads as the most", [], typed("fseFrekvens", "75"),
         ("75", "3,0"), ("0,8m", "3,6m"), core=True),
    case("Up at 60,000 changes nothing", typed("fseFrekvens", "60") + [("keys", ["ArrowUp"])],
         [("keys", ["ArrowUp"])], ("60,000", "3,0"), ("0,8m", "3,6m"), quiet=True, core=True),
    case("the up arrow at 60,000 changes nothing",
         typed("fseFrekvens", "60") + [("keys", ["ArrowUp"])], [("press", "fseFrekvens-up")],
         ("60,000", "3,0"), ("0,8m", "3,6m"), quiet=True),
    case("Down at the corner height's least changes nothing",
         typed("fseHjorneHoyde", "0,1") + [("keys", ["ArrowDown"])], [("keys", ["ArrowDown"])],
         ("3,700", "0,1"), None, quiet=True),
    case("a typed full stop shows as the comma", [], typed("fseFrekvens", "7.1"),
         ("7,1", "3,0"), ("7,0m", None), core=True),
    case("a typed comma stays the comma", [], typed("fseFrekvens", "7,1"),
         ("7,1", "3,0"), ("7,0m", None)),
    case("a pasted 3.7 keeps the value", typed("fseFrekvens", "7"),
         [("keys", ["Control+a"]), ("paste", "3.7")], ("3.7", "3,0"), ("7,1m", "8,0m"),
         quiet=True),
    case("a pasted 7 is read", [], [("focus", "fseFrekvens"), ("paste", "7")],
         ("7", "3,0"), ("7,1m", "8,0m")),
    case("a letter does not appear", typed("fseFrekvens", "7"), [("keys", ["x"])],
         ("7", "3,0"), ("7,1m", "8,0m"), quiet=True, core=True),
    case("Enter and Escape in a field do nothing", typed("fseFrekvens", "7"),
         [("keys", ["Enter", "Escape"])], ("7", "3,0"), ("7,1m", "8,0m"), quiet=True, core=True),
    case("Backspace deletes before the caret", typed("fseFrekvens", "75"),
         [("keys", ["Backspace"])], ("7", "3,0"), ("7,1m", "8,0m"), core=True),
    case("Delete deletes after the caret", typed("fseFrekvens", "57"),
         [("keys", ["Home", "Delete"])], ("7", "3,0"), ("7,1m", "8,0m")),
    case("Ctrl+V of a number over the selection", typed("fseHjorneHoyde", "5"),
         [("keys", ["Control+a"]), ("paste", "3,25")], ("3,700", "3,25"), ("13,5m", "12,8m")),
]


class PageTest(unittest.TestCase):
    """One server per test and, unless start_browser says otherwise, one browser in a profile
    of its own."""

    viewport = (1280, 800)
    device_scale = 1  # device pixels per CSS pixel
    layout_scale = 1  # the windows' size over their design's, for the user's text size
    language = "nb"
    site_options = {}

    def setUp(self):
        self.site = Site(self.site_folder(), **self.site_options)
        self.addCleanup(self.site.stop)
        self.browser = self.start_browser()
        self.main = form_rects("u_frmMain.ui")

    def site_folder(self):
        """The folder served: the site as built."""
        return OPTIONS.site

    def start_browser(self):
        """Headless Chromium, for this test alone."""
        browser = open_browser(self.viewport, self.device_scale, self.language)
        self.addCleanup(browser.quit)
        return browser

    def emulate_phone(self):
        """Chromium as a phone at the test's viewport and density: a mobile screen, and touch."""
        width, height = self.viewport
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.device_scale,
            "mobile": True})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                     {"enabled": True, "maxTouchPoints": 5})

    # What the page says ------------------------------------------------------------------

    def wait_for(self, what, condition, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if not value:
            self.report_failure()
            self.fail("%s within %d s" % (what, timeout))
        return value

    def report_failure(self):
        self.save_screenshot("failed-" + self.id().rsplit(".", 1)[-1], drawn=False)
        for message in self.browser.console_messages():
            print("browser:", message, file=sys.stderr)

    def js(self, script, *arguments):
        return self.browser.execute_script(script, *arguments)

    def text(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]);"
                       "return e ? e.textContent : null", element_id)

    def shown(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]);"
                       "return !!e && e.checkVisibility({visibilityProperty: true})", element_id)

    def focused(self):
        return self.js("return document.activeElement && document.activeElement.id")

    def settle(self):
        """Returns once the page has handled what came before and drawn two frames since."""
        self.js("return new Promise(done => requestAnimationFrame("
                "() => requestAnimationFrame(() => done(true))))")

    def open_page(self):
        self.browser.get(self.site.url)
        self.wait_for("the page showed its first results",
                      lambda: self.shown_dimensions() == self.start_dimensions())

    def start_dimensions(self):
        return START_DIMENSIONS

    def label_text(self, name):
        """A dimension label's text as drawn: its last word, after the hidden prefix that says
        what it measures."""
        words = (self.text(name) or "").split()
        return words[-1] if words else ""

    def shown_dimensions(self):
        """(side, feed point): the six side labels' one text, or all six where they differ,
        and the feed point's; read in one script, so that no change falls between them."""
        texts = self.js("return arguments[0].map(id => {"
                        "  const e = document.getElementById(id);"
                        "  return e ? e.textContent.trim().split(/\\s+/).pop() : ''; })",
                        list(LABELS))
        sides = set(texts[:6])
        return (sides.pop() if len(sides) == 1 else tuple(texts[:6])), texts[6]

    def results_words(self):
        return (self.text("results") or "").split()

    def field_texts(self):
        return tuple(self.js("return arguments[0].map(id => document.getElementById(id).value)",
                             list(FIELDS)))

    def element_rect(self, element_id):
        """The element's rectangle (x, y, width, height) in the viewport, CSS pixels."""
        return self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]", element_id)

    def relative_rect(self, element_id, origin_id):
        """The element's rectangle from the corner of another, CSS pixels."""
        x, y, width, height = self.element_rect(element_id)
        ox, oy = self.element_rect(origin_id)[:2]
        return x - ox, y - oy, width, height

    def scaled(self, rect):
        """A rectangle or size of the design at the windows' scale, rounded as the desktop
        rounds it."""
        return [round(v * self.layout_scale) for v in rect]

    def check_controls_at_their_form_rectangles(self):
        """Each control of the main window at its form rectangle in the client at the windows'
        scale; a caption and a dimension text size themselves to their text, so only their
        corner is checked."""
        for name in ("Image1",) + LABELS + FIELDS + BUTTONS + ("Label1", "Label2"):
            expected = self.scaled(self.main[name])
            x, y, width, height = self.relative_rect(name, "frmMain-client")
            with self.subTest(name):
                self.assertAlmostEqual(x, expected[0], delta=1)
                self.assertAlmostEqual(y, expected[1], delta=1)
                if name in FIELDS + BUTTONS + ("Image1",):
                    self.assertAlmostEqual(width, expected[2], delta=1)
                    self.assertAlmostEqual(height, expected[3], delta=1)

    def out_of_sight(self, element_ids):
        """Those of the elements whose rectangle is not wholly inside the visual viewport, the
        part of the page in sight (what a phone's keyboard leaves of it)."""
        return self.js(
            "const v = visualViewport;"
            "return arguments[0].filter(id => {"
            "  const r = document.getElementById(id).getBoundingClientRect();"
            "  return r.left < v.offsetLeft - 0.5 || r.top < v.offsetTop - 0.5 ||"
            "    r.right > v.offsetLeft + v.width + 0.5 || r.bottom > v.offsetTop + v.height + 0.5;"
            "})", element_ids)

    def middle_in_sight(self, element_id):
        """The element's middle in the viewport, once the page has scrolled it into sight."""
        self.js("document.getElementById(arguments[0]).scrollIntoView({block: 'center'})",
                element_id)
        x, y, width, height = self.element_rect(element_id)
        return x + width / 2, y + height / 2

    def is_phone_layout(self):
        """Whether the drawing is scaled from its design size, as the phone layout lays it out:
        across the page's width, or, on a page wider than high, beside the controls."""
        width = self.element_rect("Image1")[2]
        if abs(width - self.main["Image1"][2]) <= 1:
            return False
        return (width > 0.8 * self.js("return document.documentElement.clientWidth")
                or self.is_drawing_beside_the_controls())

    def is_drawing_beside_the_controls(self):
        """Whether the drawing stands at the left of both fields, level with them."""
        x, y, width, height = self.element_rect("Image1")
        spins = [self.element_rect(field + "-spin") for field in FIELDS]
        return all(spin[0] >= x + width and spin[1] < y + height for spin in spins)

    # Input, as a user gives it ----------------------------------------------------------

    def press(self, element_id):
        """A click on the element's middle, as the pointer sends it, scrolled to first."""
        x, y = self.middle_in_sight(element_id)
        self.browser.click_at(int(x), int(y))

    def focus_field(self, field):
        self.press(field)
        self.wait_for(field + " focused", lambda: self.focused() == field)
        self.browser.press_keys(["Control+a"])

    def type_into(self, field, text):
        self.focus_field(field)
        self.browser.press_keys(list(text))

    def can_paste(self):
        return hasattr(self.browser, "paste")

    def run_steps(self, steps):
        for step, argument in steps:
            if step == "focus":
                self.focus_field(argument)
            elif step == "keys":
                self.browser.press_keys(argument)
            elif step == "paste":
                self.browser.paste(argument)
            elif step == "press":
                self.press(argument)
            else:
                raise ValueError(step)

    def watch_texts(self):
        """From now on, the page notes every rewrite of a label's or the results' text."""
        self.js("window.rewrites = [];"
                "const note = records => window.rewrites.push(...records.map("
                "  r => (r.target.id || r.target.parentElement && r.target.parentElement.id)));"
                "window.textWatch = new MutationObserver(note);"
                "for (const id of arguments[0])"
                "  window.textWatch.observe(document.getElementById(id),"
                "    {childList: true, characterData: true, subtree: true});",
                list(LABELS) + ["results"])

    def rewrites(self):
        return self.js("window.textWatch.takeRecords(); return window.rewrites")

    def check_field_case(self, row):
        """Runs one row of FIELD_CASES on a fresh page."""
        self.open_page()
        self.run_steps(row.setup)
        self.settle()
        self.watch_texts()
        self.run_steps(row.steps)
        expected_dimensions = row.dimensions or (None, None)

        def as_expected():
            side, feed = self.shown_dimensions()
            return (self.field_texts() == tuple(row.fields)
                    and expected_dimensions[0] in (None, side)
                    and expected_dimensions[1] in (None, feed))

        try:
            self.wait_for("fields %s and dimensions %s" % (row.fields, row.dimensions),
                          as_expected, timeout=15)
        except AssertionError:
            raise AssertionError("fields %s and dimensions %s, not %s and %s" % (
                row.fields, row.dimensions, self.field_texts(), self.shown_dimensions()))
        self.settle()
        self.assertTrue(as_expected(), "the page went on changing")
        if row.quiet:
            self.assertEqual(self.rewrites(), [], "labels or results rewritten")
        # The results region says the same as the labels.
        side, feed = self.shown_dimensions()
        self.assertEqual(self.results_words()[-1:], [feed])
        self.assertIn(side, self.results_words())
        # What a field's spin button tells a screen reader follows what it reads: a number
        # within its limits, after any edit too.
        for field in FIELDS:
            now = self.js("return document.getElementById(arguments[0])"
                          ".getAttribute('aria-valuenow')", field)
            limits = self.js("const e = document.getElementById(arguments[0]);"
                             "return [e.getAttribute('aria-valuemin'),"
                             "        e.getAttribute('aria-valuemax')]", field)
            self.assertIsNotNone(now, field + " has no aria-valuenow after the edit")
            self.assertTrue(float(limits[0]) <= float(now) <= float(limits[1]),
                            "%s's aria-valuenow %s outside %s" % (field, now, limits))

    def run_field_cases(self, rows):
        for row in rows:
            if any(step == "paste" for step, _ in row.setup + row.steps) and not self.can_paste():
                continue
            with self.subTest(row.name):
                self.check_field_case(row)

    # What is drawn ----------------------------------------------------------------------

    def wait_until_drawn(self):
        """Returns once every picture in sight has loaded and decoded (the page decodes them
        off the main thread, so a loaded picture may not be drawn yet) and two frames have
        been drawn since."""
        in_sight = "[...document.images].filter(i => i.checkVisibility())"
        self.wait_for("the pictures in sight loaded", lambda: self.js(
            "return %s.every(i => i.complete && i.naturalWidth > 0)" % in_sight))
        self.js("return Promise.all(%s.map(i => i.decode().catch(() => null)))"
                ".then(() => new Promise(done => requestAnimationFrame("
                "() => requestAnimationFrame(() => done(true)))))" % in_sight)

    def screenshot(self, path, drawn=True):
        """The viewport as a PNG file; unless drawn is false, once its pictures are drawn."""
        if drawn:
            self.wait_until_drawn()
        self.assertTrue(self.browser.save_screenshot(path), "no screenshot " + path)
        return path

    def save_screenshot(self, name, drawn=True):
        os.makedirs(OPTIONS.screenshots, exist_ok=True)
        return self.screenshot(os.path.join(OPTIONS.screenshots, name + ".png"), drawn)

    def pixels(self, png, x, y, width, height):
        """The (r, g, b) of each pixel in the rectangle (device pixels) of a screenshot."""
        text = subprocess.run(
            ["convert", png, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
             "-depth", "8", "txt:-"], check=True, capture_output=True).stdout.decode()
        found = re.findall(r"^\d+,\d+: \((\d+),(\d+),(\d+)", text, re.MULTILINE)
        return [tuple(int(v) for v in pixel) for pixel in found]

    def check_labels_drawn_black_on_green(self, png):
        """Each label's text in black on the drawing's green spot, at the label's corner."""
        client = self.element_rect("frmMain-client")[:2]
        scale = self.device_scale
        for name in LABELS:
            x, y = self.scaled(self.main[name][:2])
            width, height = (v * self.layout_scale for v in (24, 12))
            pixels = self.pixels(png, round((client[0] + x) * scale),
                                 round((client[1] + y) * scale), round(width * scale),
                                 round(height * scale))
            dark = [p for p in pixels if max(p) < 80]
            green = [p for p in pixels if p[1] > 150 and p[1] > p[0] + 40 and p[1] > p[2] + 40]
            self.assertGreater(len(dark), len(pixels) * 0.04, name + ": no black text")
            self.assertGreater(len(green), len(pixels) * 0.2, name + ": not on its green spot")

    def picture_error(self, png, rect, picture, columns=None):
        """The normalised RMSE between a rectangle (CSS pixels) of a screenshot and a picture of
        the site (its columns 0..columns-1 only, if given), at the device pixel ratio."""
        scale = self.device_scale
        x, y, width, height = (round(v * scale) for v in rect)
        crop = "%dx%d+%d+%d" % (width, height, x, y)
        source = ["(", os.path.join(OPTIONS.site, picture)]
        if columns is not None:
            source += ["-crop", "%dx%d+0+0" % (columns * scale, rect[3] * scale), "+repage"]
        result = subprocess.run(
            ["compare", "-metric", "RMSE", "(", png, "-crop", crop, "+repage", ")",
             *source, ")", "null:"], capture_output=True)
        # "1234.5 (0.0188)": the normalised error after the parenthesis; a picture shifted by
        # a pixel or scaled gives about 0.05 to 0.1.
        try:
            return float(result.stderr.decode().split("(")[1].split(")")[0])
        except IndexError:
            return 1.0  # the sizes differ: compare says so instead of a figure

    def selector_rect(self, selector):
        """The rectangle (x, y, width, height) of the element that the selector finds, in CSS
        pixels of the viewport."""
        return self.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]", selector)

    def text_rect(self, selector):
        return self.js(TEXT_RECT, selector)

    def device_pixels(self, png, rect, margin=0):
        """The pixels of a screenshot in a rectangle (CSS pixels) grown by margin on every side,
        as (left, top, width, height) in device pixels and their colours; what lies outside the
        screenshot is left out."""
        scale = self.device_scale
        x, y, width, height = rect
        left, top = max(0, math.floor((x - margin) * scale)), max(0, math.floor((y - margin) * scale))
        right = math.ceil((x + width + margin) * scale)
        bottom = math.ceil((y + height + margin) * scale)
        area = (left, top, right - left, bottom - top)
        return area, self.pixels(png, *area)

    def text_contrast(self, png, rect):
        """(contrast, text colour, ground) of a text in a rectangle (CSS pixels) of a screenshot:
        the commonest colour there is what lies under the text; the text's colour is the
        third most unlike it, so that no lone stray pixel counts."""
        pixels = self.device_pixels(png, rect)[1]
        ground = collections.Counter(pixels).most_common(1)[0][0]
        text = sorted(pixels, key=lambda pixel: contrast(pixel, ground))[-3]
        return contrast(text, ground), text, ground

    def changed_pixels(self, before, after, rect, margin, leave_out=None):
        """How many pixels of a rectangle (CSS pixels) grown by margin change by at least 3:1
        from one screenshot to the other, as a focus ring must change them; none counted in the
        rectangle leave_out (CSS pixels), if given."""
        area, old = self.device_pixels(before, rect, margin)
        new = self.pixels(after, *area)
        scale = self.device_scale
        skip = [round(value * scale) for value in leave_out] if leave_out else [0, 0, 0, 0]

        def counted(index):
            x, y = area[0] + index % area[2], area[1] + index // area[2]
            return not (skip[0] <= x < skip[0] + skip[2] and skip[1] <= y < skip[1] + skip[3])

        return sum(1 for index, (a, b) in enumerate(zip(old, new))
                   if contrast(a, b) >= 3 and counted(index))

    def ring_area(self, rect):
        """The device pixels of a 2 CSS px ring around a control: the least a focus ring shows."""
        return 2 * 2 * (rect[2] + rect[3]) * self.device_scale ** 2

    def reload_without_network(self):
        # The worker takes the page over once it has stored every file.
        self.wait_for("the service worker keeps the files", lambda: self.js(
            "return navigator.serviceWorker.controller !== null"))
        self.site.stop()
        self.browser.refresh()

    @property
    def work(self):
        folder = os.path.join(OPTIONS.screenshots, "work")
        os.makedirs(folder, exist_ok=True)
        return folder


def main(*script_options):
    """Runs the calling script's tests with the command line parsed into OPTIONS: the options
    above and the script's own (names of options that it checks itself)."""
    global OPTIONS
    parser = argparse.ArgumentParser()
    for option in ("--site", "--forms", "--pictures", "--screenshots"):
        parser.add_argument(option, required=True)
    for option in script_options:
        parser.add_argument(option)
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
