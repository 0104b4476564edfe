"""The page's colours in Debian's headless Chromium, with the system's colour settings as
Chromium emulates them (the media features prefers-color-scheme and forced-colors): light, dark,
and forced colours over a light and a dark preference. Measured off screenshots: every text
against what lies under it, every focus ring against its control unfocused, and the number
fields' arrows, each of which must show its direction.

    python3 test_colours.py --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
        [CLASS...]
"""

import collections

from page_test import BUTTONS, DETAIL_WINDOWS, FIELDS, LABELS, PageTest, contrast, luminance, main

# Texts at least 7:1 against what lies under them, the page's own ground (unless on_picture);
# the dimension texts, black on the drawing's bright-green spots in every scheme but forced
# colours, at least 4.5:1.
Text = collections.namedtuple("Text", "name selector least on_picture", defaults=(False,))
TEXT = 7
DIMENSION_TEXT = 4.5

MAIN_TEXTS = [
    Text("the main window's title", "#frmMain-title", TEXT),
    Text("the main window's close box", "#frmMain .close-box", TEXT),
    Text("the frequency's caption", "#Label1", TEXT),
    Text("the corner height's caption", "#Label2", TEXT),
] + [Text("the text of " + field, "#" + field, TEXT) for field in FIELDS] + [
    Text("the button " + button, "#" + button, TEXT) for button in BUTTONS] + [
    Text("the dimension " + label, "#%s .value" % label, DIMENSION_TEXT, on_picture=True)
    for label in LABELS]


def window_texts(window):
    return [Text(window + "'s title", "#%s-title" % window, TEXT),
            Text(window + "'s close box", "#%s .close-box" % window, TEXT)]


ENDED_TEXTS = [Text("the ended notice", "#ended p", TEXT),
               Text("its restart button", "#restart", TEXT)]

# On a page as narrow as a phone the hints and the results are shown as texts of their own.
PHONE_SIZE = (400, 1100)
PHONE_TEXTS = [
    Text("the frequency's caption", "#Label1", TEXT),
    Text("the corner height's caption", "#Label2", TEXT),
    Text("the corner height's hint", "#fseHjorneHoyde-hint", TEXT),
    Text("what the first result measures", "#results p:nth-child(1) .measures", TEXT),
    Text("the first result", "#results p:nth-child(1) .value", TEXT),
    Text("what the second result measures", "#results p:nth-child(2) .measures", TEXT),
    Text("the second result", "#results p:nth-child(2) .value", TEXT),
] + [Text("the text of " + field, "#" + field, TEXT) for field in FIELDS] + [
    Text("the button " + button, "#" + button, TEXT) for button in BUTTONS]

# How far around a control its focus ring is looked for, CSS pixels: a ring drawn outside it
# lies within 3.
RING_MARGIN = 6


class ColourChecks:
    """The page in one of the system's colour settings, which the classes below name."""

    scheme = None
    features = None
    # The relative luminance that the page's own grounds stay below (dark) or above (light);
    # forced colours take the system's.
    darkest_ground = 0
    lightest_ground = 1

    def start_browser(self):
        browser = super().start_browser()
        browser.emulate_media(self.features)
        return browser

    def shot(self, what):
        return self.save_screenshot("colours-%s-%s" % (self.scheme, what))

    def blur(self):
        self.js("document.activeElement.blur()")
        self.settle()

    def check_texts(self, png, texts):
        for text in texts:
            with self.subTest(text.name):
                ratio, colour, ground = self.text_contrast(png, self.text_rect(text.selector))
                self.assertGreaterEqual(ratio, text.least, "%s: %s on %s, %.2f:1" % (
                    text.name, colour, ground, ratio))
                if not text.on_picture:
                    self.assertTrue(
                        self.darkest_ground <= luminance(ground) <= self.lightest_ground,
                        "%s: on %s, not the %s look" % (text.name, ground, self.scheme))

    def open_detail(self, window, button):
        self.press(button)
        self.wait_for(window + " open", lambda: self.js(
            "return document.getElementById(arguments[0]).open", window))

    def close_detail(self, window):
        self.js("document.querySelector(arguments[0]).click()", "#%s .close-box" % window)
        self.wait_for(window + " closed", lambda: not self.js(
            "return document.getElementById(arguments[0]).open", window))

    def test_every_text_stands_out_from_what_lies_under_it(self):
        self.open_page()
        self.blur()
        self.check_texts(self.shot("main-window"), MAIN_TEXTS)
        for window, button in zip(DETAIL_WINDOWS, ("Button1", "Button2")):
            self.open_detail(window, button)
            self.blur()
            self.check_texts(self.shot(window), window_texts(window))
            self.close_detail(window)
        self.press("btnExit")
        self.wait_for("the ended notice", lambda: self.shown("ended"))
        self.blur()
        self.check_texts(self.shot("ended"), ENDED_TEXTS)

    def test_the_failure_notice_stands_out(self):
        self.browser.block_urls(["*.wasm"])
        self.browser.get(self.site.url)
        self.wait_for("the failure notice", lambda: self.shown("failed"))
        self.js("document.getElementById('failed').scrollIntoView({block: 'center'})")
        self.blur()
        self.check_texts(self.shot("failed"), [Text("the failure notice", "#failed", TEXT)])

    def test_texts_stand_out_on_a_page_as_narrow_as_a_phone(self):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": PHONE_SIZE[0], "height": PHONE_SIZE[1], "deviceScaleFactor": 1,
            "mobile": False})
        self.open_page()
        self.wait_for("the phone layout", self.is_phone_layout)
        self.blur()
        self.check_texts(self.shot("phone"), PHONE_TEXTS)

    def focus_shows(self, selector):
        """Whether the focused element is the one that the selector finds, showing its focus."""
        return self.js("const e = document.activeElement;"
                       "return e === document.querySelector(arguments[0]) &&"
                       "  e.matches(':focus-visible')", selector)

    def check_ring(self, name, selector, unfocused, focused):
        rect = self.selector_rect(selector)
        leave_out = None
        if self.js("return document.querySelector(arguments[0]).tagName", selector) == "INPUT":
            # Where a field's text, its selection and its caret are drawn, which the focus
            # changes too (forced colours show the caret whatever its colour): the field's text
            # box less the two pixels at its top and bottom that its ring may cover.
            x, y, width, height = self.text_rect(selector)
            leave_out = (x, y + 2, width, height - 4)
        changed = self.changed_pixels(unfocused, focused, rect, RING_MARGIN, leave_out)
        with self.subTest(name):
            self.assertGreaterEqual(changed, self.ring_area(rect), (
                "%s's focus ring changes %d pixels at 3:1, fewer than a 2 px ring around it"
                % (name, changed)))

    def test_every_focus_ring_shows_in_full(self):
        self.open_page()
        self.blur()
        unfocused = self.shot("unfocused")
        # The main window's controls in tab order, each reached by the keyboard.
        order = ["btnExit"] + list(FIELDS) + [b for b in BUTTONS if b != "btnExit"]
        self.js("document.getElementById('btnExit').focus()")
        for index, control in enumerate(order):
            if index:
                self.browser.press_keys(["Tab"])
            self.wait_for(control + " focused", lambda: self.focus_shows("#" + control))
            self.settle()
            self.check_ring(control, "#" + control, unfocused, self.shot("focus-" + control))
        # Each detail window's close box, the window's one control.
        for window, button in zip(DETAIL_WINDOWS, ("Button1", "Button2")):
            self.js("document.getElementById(arguments[0]).focus()", button)
            self.browser.press_keys(["Space"])
            self.wait_for(window + " open and focused", lambda: self.focused() == window)
            self.settle()
            window_unfocused = self.shot(window + "-unfocused")
            close_box = "#%s .close-box" % window
            self.browser.press_keys(["Tab"])
            self.wait_for(window + "'s close box focused", lambda: self.focus_shows(close_box))
            self.settle()
            self.check_ring(window + "'s close box", close_box, window_unfocused,
                            self.shot(window + "-focus-close-box"))
            self.browser.press_keys(["Space"])
            self.wait_for(window + " closed", lambda: self.focused() == button)
        # The ended notice's button, which takes the focus when the program ends.
        self.js("document.getElementById('btnExit').focus()")
        self.browser.press_keys(["Space"])
        self.wait_for("the restart button focused", lambda: self.focus_shows("#restart"))
        self.settle()
        focused = self.shot("focus-restart")
        self.blur()
        self.check_ring("the restart button", "#restart", self.shot("ended-unfocused"), focused)

    def arrow_rows(self, png, arrow):
        """The width, in pixels at 3:1 or more against the arrow's face, of each row of the
        glyph that the arrow button shows, from top to bottom."""
        # The button's face, inside its left border.
        x, y, width, height = self.selector_rect("#" + arrow)
        area, pixels = self.device_pixels(png, (x + 1, y, width - 1, height))
        face = collections.Counter(pixels).most_common(1)[0][0]
        columns = area[2]
        rows = [sum(1 for pixel in pixels[row:row + columns] if contrast(pixel, face) >= 3)
                for row in range(0, len(pixels), columns)]
        return [count for count in rows if count]

    def test_each_arrow_shows_its_direction(self):
        self.open_page()
        self.blur()
        png = self.shot("arrows")
        for field in FIELDS:
            for direction, widening in (("up", True), ("down", False)):
                arrow = "%s-%s" % (field, direction)
                rows = self.arrow_rows(png, arrow)
                with self.subTest(arrow):
                    self.assertGreaterEqual(len(rows), 2, "%s shows no glyph: %s" % (arrow, rows))
                    ordered = sorted(rows) if widening else sorted(rows, reverse=True)
                    self.assertEqual(rows, ordered, "%s's glyph does not point %s" % (
                        arrow, direction))
                    self.assertNotEqual(rows[0], rows[-1], "%s's glyph is a bar" % arrow)


class LightColours(ColourChecks, PageTest):
    scheme = "light"
    darkest_ground = 0.7
    features = {"prefers-color-scheme": "light", "forced-colors": "none"}


class DarkColours(ColourChecks, PageTest):
    scheme = "dark"
    lightest_ground = 0.05
    features = {"prefers-color-scheme": "dark", "forced-colors": "none"}


class ForcedColours(ColourChecks, PageTest):
    scheme = "forced"
    features = {"prefers-color-scheme": "light", "forced-colors": "active"}


class ForcedDarkColours(ColourChecks, PageTest):
    scheme = "forced-dark"
    features = {"prefers-color-scheme": "dark", "forced-colors": "active"}


if __name__ == "__main__":
    main()
