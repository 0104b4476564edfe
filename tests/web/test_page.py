"""The web page in Debian's headless Chromium, as a user meets it: at a desktop's size, at twice
its pixel density, on phones as Chromium emulates them (their screens, user agents, touch, and
the text that a phone's keyboard sends), and as a screen reader gets it from the accessibility
tree.

Serves the assembled site on 127.0.0.1, opens it in a browser whose language is Norwegian
Bokmål, and drives it with real key presses, clicks and touches through chromedriver and
Chromium's DevTools protocol. What the page says is read off its DOM; what only the screen
shows (the labels' text on the drawing's spots, the detail windows' pictures) off screenshots,
which are kept in the folder given by --screenshots.

    python3 test_page.py --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
        [CLASS...]
"""

import os
import subprocess
import urllib.parse

import page_test
from page_test import (BUTTONS, DETAIL_WINDOWS, FIELD_CASES, FIELDS, LABELS, START,
                       START_DIMENSIONS, PageTest, centred, form_property, form_rects,
                       form_title, main)

# Each field's arrow buttons.
ARROWS = tuple(field + "-" + way for field in FIELDS for way in ("up", "down"))


class DesktopChecks:
    """What holds at every desktop size and pixel density."""

    def check_drawn_pictures(self, image_id):
        """(the picture that the browser chose, its width in pixels, the element's CSS width):
        the site's own file, whose pixels count, not the width scaled by its density."""
        source, natural, width = self.js(
            "const e = document.getElementById(arguments[0]);"
            "return [e.currentSrc, e.naturalWidth, e.getBoundingClientRect().width]", image_id)
        self.assertGreater(natural, 0, image_id + " not loaded")
        pixels = int(subprocess.run(
            ["identify", "-format", "%w",
             os.path.join(page_test.OPTIONS.site, self.site_file(source))],
            check=True, capture_output=True).stdout)
        return source, pixels, width

    def site_file(self, url):
        return os.path.basename(urllib.parse.urlparse(url).path)

    def open_by_keyboard(self, button):
        """The focus moved from "Avslutt" by Tab to the button, which Space then presses."""
        self.browser.press_keys(["Tab"] * (1 + len(FIELDS) + BUTTONS.index(button) - 1))
        self.assertEqual(self.focused(), button)
        self.browser.press_keys(["Space"])

    def detail_placement(self, window):
        return self.relative_rect(window + "-client", "frmMain-client")

    def check_detail_picture(self, window, png):
        """The window's picture at its client's corner pixel for pixel, clipped to the form's
        picture control, and below it, where the form leaves room, the window's background."""
        rects = form_rects(DETAIL_WINDOWS[window])
        image = rects["Image1"]
        client = self.element_rect(window + "-client")
        source = self.js("return document.getElementById(arguments[0]).currentSrc",
                         window + "-Image1")
        picture = self.element_rect(window + "-Image1")
        self.assertEqual([round(picture[0] - client[0]), round(picture[1] - client[1])],
                         list(image[:2]), window + "'s picture not at the form's corner")
        rect = (picture[0], picture[1], image[2], image[3])
        error = self.picture_error(png, rect, self.site_file(source), columns=image[2])
        self.assertLess(error, 0.02, "%s's picture not shown as the form shows it" % window)
        client_height = rects["T" + window][3]
        if client_height > image[3]:
            scale = self.device_scale
            strip = self.pixels(png, round(rect[0] * scale), round((rect[1] + image[3]) * scale),
                                round(image[2] * scale), round((client_height - image[3]) * scale))
            self.assertEqual(len(set(strip)), 1, "the strip below the picture is not plain")


class DesktopSizedPage(DesktopChecks, PageTest):
    def test_first_view_is_laid_out_as_the_form(self):
        self.open_page()
        self.assertEqual(self.text("frmMain-title"), form_title("u_frmMain.ui"))
        client = self.element_rect("frmMain-client")
        self.assertEqual(client[2:], list(self.main["TfrmMain"][2:]))
        # Centred across the page, as on a desktop.
        frame = self.element_rect("frmMain")
        page_width = self.js("return document.documentElement.clientWidth")
        self.assertAlmostEqual(frame[0], (page_width - frame[2]) / 2, delta=1)
        self.check_controls_at_their_form_rectangles()
        self.assertEqual(self.field_texts(), START)
        for name in BUTTONS + ("Label1", "Label2"):
            self.assertEqual(self.text(name).strip(), form_property("u_frmMain.ui", name, "text"))
        self.assertEqual(self.js("return document.getElementById('fseHjorneHoyde').title"),
                         form_property("u_frmMain.ui", "fseHjorneHoyde", "toolTip"))
        # The focus starts on "Avslutt", and Tab goes in the form's order.
        self.assertEqual(self.focused(), "btnExit")
        order = []
        for _ in range(len(BUTTONS) + len(FIELDS) - 1):
            self.browser.press_keys(["Tab"])
            order.append(self.focused())
        self.assertEqual(order, list(FIELDS) + ["Button1", "Button2"])
        # The results for screen readers only, at a desktop's size.
        self.assertLessEqual(self.element_rect("results")[3], 1)
        self.assertEqual(self.js("return document.getElementById('results').getAttribute("
                                 "'aria-live')"), "polite")
        source, natural, width = self.check_drawn_pictures("Image1")
        self.assertEqual(natural, round(width * self.device_scale))
        self.js("document.activeElement.blur()")
        png = self.save_screenshot("page-%dx%d-at-%gx" % (self.viewport + (self.device_scale,)))
        self.check_labels_drawn_black_on_green(png)

    def test_field_rules(self):
        self.run_field_cases(FIELD_CASES)

    def test_held_arrow_repeats_and_stops_with_the_release(self):
        self.open_page()
        x, y = self.middle_in_sight("fseHjorneHoyde-down")
        self.browser.press_at(int(x), int(y))
        try:
            self.wait_for("the held arrow stepped several times", lambda: float(
                self.field_texts()[1].replace(",", ".")) <= 2.5)
        finally:
            self.browser.release()
        self.settle()
        held = self.field_texts()
        self.js("return new Promise(done => setTimeout(() => done(true), 1000))")
        self.assertEqual(self.field_texts(), held, "the arrow went on after its release")
        self.assertEqual(self.shown_dimensions()[0], START_DIMENSIONS[0])
        self.assertNotEqual(self.shown_dimensions()[1], START_DIMENSIONS[1])

    def test_detail_windows_are_modal_over_the_main_window(self):
        self.open_page()
        for window, button in (("frmToppPunkt", "Button1"), ("frmButterfly", "Button2")):
            with self.subTest(window):
                form = DETAIL_WINDOWS[window]
                self.js("document.getElementById('btnExit').focus()")
                self.open_by_keyboard(button)
                self.wait_for(window + " open", lambda: self.js(
                    "return document.getElementById(arguments[0]).open", window))
                self.assertEqual(self.focused(), window)
                self.assertEqual(self.text(window + "-title").strip(), form_title(form))
                size = form_rects(form)["T" + window][2:]
                expected = centred(self.main["TfrmMain"][2:], size)
                placement = self.detail_placement(window)
                self.assertEqual([round(v) for v in placement], list(expected) + list(size))
                # Escape and Enter do nothing, twice in a row either.
                self.browser.press_keys(["Escape", "Escape", "Enter", "Escape"])
                self.settle()
                self.assertTrue(self.js("return document.getElementById(arguments[0]).open",
                                        window), "a key closed " + window)
                # The main window takes no click and no key meanwhile.
                for target in ("btnExit", "Button1", "Button2", "fseFrekvens"):
                    x, y = self.main[target][:2]
                    cx, cy = self.element_rect("frmMain-client")[:2]
                    self.browser.click_at(int(cx + x + 5), int(cy + y + 5))
                # (Tab would reach the window's own close box, the keyboard's way to close it.)
                self.browser.press_keys(["7", "ArrowUp", "Backspace", "Space"])
                self.settle()
                self.assertFalse(self.shown("ended"), "the main window took a click")
                self.assertEqual(self.field_texts(), START)
                self.assertEqual(self.js("return [...document.querySelectorAll('dialog')]"
                                         ".filter(d => d.open).map(d => d.id)"), [window])
                png = self.save_screenshot("page-1280x800-%s" % window)
                self.check_detail_picture(window, png)
                self.press_close_box(window)
                self.assertEqual(self.focused(), button, "the focus did not come back")
                self.assertEqual(self.shown_dimensions(), START_DIMENSIONS)

    def press_close_box(self, window):
        x, y = self.middle_in_sight_of("#%s .close-box" % window)
        self.browser.click_at(int(x), int(y))
        self.wait_for(window + " closed by its close box", lambda: not self.js(
            "return document.getElementById(arguments[0]).open", window))

    def middle_in_sight_of(self, selector):
        x, y, width, height = self.js(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]", selector)
        return x + width / 2, y + height / 2

    def test_detail_windows_open_the_same_many_times_wherever_the_page_is(self):
        self.open_page()
        sizes = [(1280, 800), (1600, 1000), (1000, 720)]
        emulate = lambda width, height: self.browser.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        for round_number in range(3):
            for viewport in sizes:
                emulate(*viewport)
                self.js("scrollTo(0, document.documentElement.scrollHeight)")
                for window, button in (("frmToppPunkt", "Button1"), ("frmButterfly", "Button2")):
                    with self.subTest(window=window, viewport=viewport, round=round_number):
                        self.press(button)
                        self.wait_for(window + " open", lambda: self.js(
                            "return document.getElementById(arguments[0]).open", window))
                        size = form_rects(DETAIL_WINDOWS[window])["T" + window][2:]
                        expected = centred(self.main["TfrmMain"][2:], size)
                        self.assertEqual([round(v) for v in self.detail_placement(window)],
                                         list(expected) + list(size))
                        if viewport == sizes[0]:
                            png = os.path.join(self.work, "detail.png")
                            self.check_detail_picture(window, self.screenshot(png))
                        self.press_close_box(window)
        self.assertEqual(self.field_texts(), START)
        self.assertEqual(self.shown_dimensions(), START_DIMENSIONS)

    def test_avslutt_ends_the_program_and_starting_again_gives_the_defaults(self):
        ways = {"a click on Avslutt": lambda: self.press("btnExit"),
                "Enter on Avslutt focused at start": lambda: self.browser.press_keys(["Enter"]),
                "the main window's close box": lambda: self.browser.click_at(*(
                    int(v) for v in self.middle_in_sight_of("#frmMain .close-box")))}
        for way, end in ways.items():
            with self.subTest(way):
                self.open_page()
                if way != "Enter on Avslutt focused at start":
                    self.type_into("fseFrekvens", "7")
                    self.wait_for("7 MHz's dimensions",
                                  lambda: self.shown_dimensions() == ("7,1m", "8,0m"))
                end()
                self.wait_for("the page says that the program has ended",
                              lambda: self.shown("ended"))
                self.assertIn("Programmet er avsluttet.", self.text("ended"))
                self.assertFalse(self.shown("frmMain"))
                self.press("restart")
                self.wait_for("the program started again", lambda: self.shown("frmMain"))
                self.assertEqual(self.field_texts(), START)
                self.assertEqual(self.shown_dimensions(), START_DIMENSIONS)
                self.assertEqual(self.focused(), "btnExit")

    def test_bad_input_leaves_the_page_answering_and_the_labels_right(self):
        # Arabic digits and separator, Chinese, a butterfly beyond the 16-bit plane (a surrogate
        # pair), an Arabic ligature, a Greek letter with a combining accent, an ASCII 7 between
        # right-to-left override marks, a zero-width space.
        other_scripts = "٣٫٧ 三点七 🦋 ﷽ ά\u0301 \u202e7\u202c \u200b"
        most_frequency = ("0,8m", "3,6m")
        # name, field, how (pasted or typed over its text, or typed after it), text, the field's
        # text after it (pasted text stands as it is), the dimensions shown
        cases = [
            ("100,000 nines pasted read as the most", "fseFrekvens", "paste", "9" * 100000,
             "9" * 100000, most_frequency),
            ("100,000 letters pasted keep the value", "fseFrekvens", "paste", "x" * 100000,
             "x" * 100000, START_DIMENSIONS),
            ("other scripts pasted keep the value", "fseFrekvens", "paste", other_scripts,
             other_scripts, START_DIMENSIONS),
            ("of other scripts typed only the ASCII digit stays", "fseFrekvens", "type after",
             other_scripts, START[0] + "7", START_DIMENSIONS),
            ("100,000 digits typed read as the most", "fseFrekvens", "type over", "7" * 100000,
             "7" * 100000, most_frequency),
            ("100,000 nines pasted as corner height read as its most", "fseHjorneHoyde",
             "paste", "9" * 100000, "9" * 100000, ("13,5m", "19,5m")),
            ("other scripts pasted as corner height keep the value", "fseHjorneHoyde", "paste",
             other_scripts, other_scripts, START_DIMENSIONS),
            ("of other scripts typed as corner height only the digit stays", "fseHjorneHoyde",
             "type after", other_scripts, START[1] + "7", ("13,5m", "12,6m")),
        ]
        # Then a number typed over the field's text, and what it gives.
        answer = {"fseFrekvens": ("7", ("7,1m", "8,0m")),
                  "fseHjorneHoyde": ("3,25", ("13,5m", "12,8m"))}
        for name, field, how, text, field_text, dimensions in cases:
            with self.subTest(name):
                self.open_page()
                self.focus_field(field)
                if how == "paste":
                    self.browser.paste(text)
                else:
                    if how == "type after":
                        self.browser.press_keys(["End"])
                    self.browser.insert_text(text)
                shown = lambda: (self.field_texts()[FIELDS.index(field)] == field_text
                                 and self.shown_dimensions() == dimensions)
                self.wait_for("the text %r... and the dimensions %s" % (
                    field_text[:20], dimensions), shown)
                self.settle()
                self.assertTrue(shown(), "the page went on changing")
                self.assertEqual(self.results_words()[-1], dimensions[1])
                number, number_dimensions = answer[field]
                self.type_into(field, number)
                self.wait_for("the page still answers keys",
                              lambda: self.shown_dimensions() == number_dimensions)

    def test_page_starts_again_without_the_network_after_a_first_visit(self):
        self.open_page()
        self.reload_without_network()
        self.wait_for("the page started from the kept files",
                      lambda: self.shown_dimensions() == START_DIMENSIONS)
        self.assertEqual(self.field_texts(), START)
        self.save_screenshot("page-1280x800-offline")

    def test_page_takes_the_phone_layout_when_made_small_and_back(self):
        self.open_page()
        emulate = lambda width, height, scale=1: self.browser.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        emulate(400, self.viewport[1])
        self.wait_for("the drawing across the page", self.is_phone_layout)
        # The desktop's screen zoomed to 200 %: half as many CSS pixels, each two device pixels.
        emulate(self.viewport[0] // 2, self.viewport[1] // 2, 2)
        self.wait_for("the drawing across the zoomed page", self.is_phone_layout)
        self.assertFalse(self.js("const page = document.documentElement;"
                                 "return page.scrollWidth > page.clientWidth"),
                         "the zoomed page scrolls sideways")
        self.save_screenshot("page-%dx%d-zoomed-to-200-percent" % self.viewport)
        emulate(*self.viewport)
        self.wait_for("the window at its designed size again", lambda: (
            self.element_rect("frmMain-client")[2:] == list(self.main["TfrmMain"][2:])))
        self.assertEqual([round(v) for v in self.relative_rect("lv", "frmMain-client")[:2]],
                         list(self.main["lv"][:2]))


class HighDpiPage(DesktopChecks, PageTest):
    device_scale = 2

    def test_pictures_at_twice_the_density_drawn_pixel_for_pixel(self):
        self.open_page()
        source, natural, width = self.check_drawn_pictures("Image1")
        self.assertEqual(natural, round(width * 2), "the drawing for 1x chosen: " + source)
        png = self.save_screenshot("page-1280x800-at-2x")
        self.check_labels_drawn_black_on_green(png)
        for window, button in (("frmToppPunkt", "Button1"), ("frmButterfly", "Button2")):
            with self.subTest(window):
                self.press(button)
                image = window + "-Image1"
                self.wait_for(window + "'s picture loaded", lambda: self.js(
                    "const e = document.getElementById(arguments[0]);"
                    "return e.complete && e.naturalWidth > 0", image))
                source, natural, width = self.check_drawn_pictures(image)
                picture = form_rects(DETAIL_WINDOWS[window])["Image1"]
                self.assertGreaterEqual(natural, picture[2] * 2, "the 1x picture: " + source)
                png = self.save_screenshot("page-1280x800-at-2x-" + window)
                self.check_detail_picture(window, png)
                self.js("document.getElementById(arguments[0]).querySelector('.close-box')"
                        ".click()", window)
                self.wait_for(window + " closed", lambda: not self.js(
                    "return document.getElementById(arguments[0]).open", window))


class PhonePage:
    """A phone as Chromium emulates one: its screen, three device pixels to one CSS pixel, touch,
    and its browser's user agent. Which phone, and which way up, the classes below say."""

    device_scale = 3
    user_agent = None

    def setUp(self):
        super().setUp()
        self.emulate_phone()
        self.browser.execute_cdp_cmd("Network.setUserAgentOverride",
                                     {"userAgent": self.user_agent})

    def shot_name(self, what):
        return "phone-%dx%d-%s-%s" % (self.viewport + (self.phone, what))

    def press(self, element_id):
        """A finger on the element's middle, as the touch screen sends it, scrolled to first."""
        x, y = self.middle_in_sight(element_id)
        self.tap(x, y)

    def tap(self, x, y):
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": "touchEnd", "touchPoints": []})

    def check_touch_sized(self, element_ids):
        for element_id in element_ids:
            width, height = self.element_rect(element_id)[2:]
            self.assertGreaterEqual(min(width, height), 44, element_id + " is too small to hit")

    def check_touch_sized_and_legible(self, element_ids):
        self.check_touch_sized(element_ids)
        for element_id in element_ids:
            self.check_legible(element_id)

    def check_legible(self, element_id):
        size = float(self.js("return getComputedStyle(document.getElementById(arguments[0]))"
                             ".fontSize", element_id).rstrip("px"))
        self.assertGreaterEqual(size, 16, element_id + "'s text is too small to read")

    def check_nothing_scrolls_sideways(self):
        self.assertFalse(self.js("const page = document.documentElement;"
                                 "return page.scrollWidth > page.clientWidth"),
                         "the page scrolls sideways")

    def check_drawing_placed(self):
        """Upright, the drawing across the page's width, the controls below it."""
        self.assertTrue(self.is_phone_layout())
        drawing = self.element_rect("Image1")
        for field in FIELDS:
            self.assertGreaterEqual(self.element_rect(field)[1], drawing[1] + drawing[3] - 0.5,
                                    field + " not below the drawing")

    def test_drawing_fills_the_width_with_its_labels_and_controls_for_a_finger(self):
        self.open_page()
        self.check_drawing_placed()
        # Zooming is the user's: the page forbids it nowhere.
        viewport = self.js("return document.querySelector('meta[name=viewport]').content")
        self.assertNotIn("user-scalable=no", viewport)
        self.assertNotIn("maximum-scale", viewport)
        x, y, width, height = self.element_rect("Image1")
        drawing = self.main["Image1"]
        self.assertAlmostEqual(height, width * drawing[3] / drawing[2], delta=1)
        # Each label at its spot, scaled with the drawing.
        for name in LABELS:
            lx, ly = self.relative_rect(name, "Image1")[:2]
            with self.subTest(name):
                self.assertAlmostEqual(lx, (self.main[name][0] - drawing[0]) * width / drawing[2],
                                       delta=1.5)
                self.assertAlmostEqual(ly, (self.main[name][1] - drawing[1]) * width / drawing[2],
                                       delta=1.5)
        self.check_touch_sized_and_legible(FIELDS + BUTTONS)
        self.check_touch_sized(ARROWS)
        for element_id in ("Label1", "Label2", "results", "fseHjorneHoyde-hint"):
            self.assertTrue(self.shown(element_id), element_id + " not shown")
            self.check_legible(element_id)
        self.assertEqual(self.text("fseHjorneHoyde-hint").strip(),
                         form_property("u_frmMain.ui", "fseHjorneHoyde", "toolTip"))
        self.check_nothing_scrolls_sideways()
        self.js("scrollTo(0, 0)")
        self.save_screenshot(self.shot_name("start"))

    def test_phone_keyboard_sends_text_and_backspace_as_a_key(self):
        self.open_page()
        self.press("fseFrekvens")
        self.wait_for("the tap focused the frequency field",
                      lambda: self.focused() == "fseFrekvens")
        self.assertEqual(self.js("return document.getElementById('fseFrekvens').inputMode"),
                         "decimal")
        # The keyboard sends text, not key presses: the field cleared, then a 7 inserted.
        self.js("document.activeElement.select()")
        self.browser.insert_text("")
        self.browser.insert_text("7")
        self.wait_for("the new dimensions", lambda: self.shown_dimensions() == ("7,1m", "8,0m"))
        self.assertEqual(self.field_texts(), ("7", "3,0"))
        # The filter: a letter does not stand, a full stop is the separator.
        self.browser.insert_text("x.1")
        self.wait_for("',1' of 'x.1' taken", lambda: self.field_texts()[0] == "7,1")
        self.wait_for("the dimensions follow", lambda: self.shown_dimensions()[0] == "7,0m")
        # Backspace comes as a key press, also from a phone's keyboard.
        self.browser.press_keys(["Backspace", "Backspace"])
        self.wait_for("7 MHz again", lambda: self.shown_dimensions() == ("7,1m", "8,0m"))
        self.assertEqual(self.field_texts(), ("7", "3,0"))
        self.js("document.activeElement.blur(); scrollTo(0, 0)")
        self.save_screenshot(self.shot_name("typed-7"))
        self.check_nothing_scrolls_sideways()

    def test_field_rules_with_this_phones_keys(self):
        self.run_field_cases(FIELD_CASES)

    def test_detail_window_fits_the_page_and_closes_with_its_close_box(self):
        self.open_page()
        for window, button in (("frmToppPunkt", "Button1"), ("frmButterfly", "Button2")):
            with self.subTest(window):
                self.press(button)
                self.wait_for(window + " open", lambda: self.js(
                    "return document.getElementById(arguments[0]).open", window))
                self.assertEqual(self.text(window + "-title").strip(),
                                 form_title(DETAIL_WINDOWS[window]))
                x, y, width, height = self.element_rect(window)
                page_width = self.js("return document.documentElement.clientWidth")
                self.assertGreaterEqual(x, 0)
                self.assertLessEqual(x + width, page_width + 0.5)
                self.wait_for(window + "'s picture loaded", lambda: self.js(
                    "const e = document.getElementById(arguments[0]);"
                    "return e.complete && e.naturalWidth > 0", window + "-Image1"))
                self.save_screenshot(self.shot_name(window))
                self.check_nothing_scrolls_sideways()
                box = self.js("const r = document.querySelector(arguments[0])"
                              ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]",
                              "#%s .close-box" % window)
                self.assertGreaterEqual(min(box[2:]), 44, "the close box is too small to hit")
                self.tap(box[0] + box[2] / 2, box[1] + box[3] / 2)
                self.wait_for(window + " closed", lambda: not self.js(
                    "return document.getElementById(arguments[0]).open", window))
                self.assertEqual(self.focused(), button)


class OnItsSide:
    """A phone on its side: the drawing beside the controls, and the focused field with both
    results in sight while the phone's keyboard covers most of the page."""

    # What a phone's keyboard leaves of the page on its side, in CSS pixels.
    height_beside_the_keyboard = 170
    keyboard_open = False  # whether open_page opens the keyboard too

    # name, field, the text that the phone's keyboard types over the field's text, one
    # character at a time, and the dimensions it gives (side, feed point)
    typing_cases = [
        ("seven MHz", "fseFrekvens", "7", ("7,1m", "8,0m")),
        ("75 MHz, the most", "fseFrekvens", "75", ("0,8m", "3,6m")),
        ("a corner height of 3,25", "fseHjorneHoyde", "3,25", ("13,5m", "12,8m")),
    ]

    def check_drawing_placed(self):
        self.assertTrue(self.is_phone_layout())
        self.assertTrue(self.is_drawing_beside_the_controls(), "the drawing not beside the fields")

    def open_page(self):
        super().open_page()
        if self.keyboard_open:
            self.open_keyboard()

    def open_keyboard(self):
        """The page in sight lowered to what the keyboard leaves, as a phone reports it: its
        visual viewport resized, and the resize event on it."""
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": self.viewport[0], "height": self.height_beside_the_keyboard,
            "deviceScaleFactor": self.device_scale, "mobile": True})
        self.js("visualViewport.dispatchEvent(new Event('resize'))")
        self.settle()

    def test_drawing_fields_and_results_in_sight_without_scrolling(self):
        self.open_page()
        self.assertEqual(self.js("return scrollY"), 0)
        self.assertEqual(self.out_of_sight(("Image1",) + FIELDS + ARROWS + ("results",)), [])
        self.check_nothing_scrolls_sideways()

    def test_focused_field_and_results_stay_in_sight_while_typing(self):
        for keyboard in ("keyboard closed", "keyboard open"):
            for name, field, text, dimensions in self.typing_cases:
                with self.subTest(name, keyboard=keyboard):
                    self.open_page()
                    self.press(field)
                    self.wait_for(field + " focused", lambda: self.focused() == field)
                    if keyboard == "keyboard open":
                        self.open_keyboard()
                        self.assertEqual(self.js("return visualViewport.height"),
                                         self.height_beside_the_keyboard)
                        self.check_touch_sized_and_legible(FIELDS)
                        self.check_touch_sized(ARROWS)
                    self.js("document.activeElement.select()")
                    for count in range(len(text)):
                        self.browser.insert_text(text[count])
                        self.wait_for("%r typed" % text[:count + 1], lambda: (
                            self.field_texts()[FIELDS.index(field)] == text[:count + 1]))
                        self.settle()
                        self.assertEqual(self.out_of_sight([field, "results"]), [],
                                         "out of sight after %r" % text[:count + 1])
                    self.wait_for("the dimensions of %r" % text,
                                  lambda: self.shown_dimensions() == dimensions)
                    self.assertEqual(self.results_words()[-1], dimensions[1])
                    self.assertIn(dimensions[0], self.results_words())
                    self.check_nothing_scrolls_sideways()
                    if name == self.typing_cases[-1][0]:
                        self.save_screenshot(self.shot_name(keyboard.replace(" ", "-")))

    def test_field_rules_with_the_keyboard_open(self):
        self.keyboard_open = True
        self.run_field_cases(FIELD_CASES)

    def test_pinching_to_zoom_leaves_the_drawing_as_it_was(self):
        self.open_page()
        before = self.element_rect("Image1")[2:]
        self.browser.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": 2})
        self.wait_for("the page zoomed", lambda: self.js("return visualViewport.scale") == 2)
        self.js("visualViewport.dispatchEvent(new Event('resize'))")
        self.settle()
        self.assertEqual(self.element_rect("Image1")[2:], before)


IPHONE = ("Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 "
          "(KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1")
ANDROID = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
           "Chrome/126.0.0.0 Mobile Safari/537.36")


class IphoneUpright(PhonePage, PageTest):
    viewport, user_agent, phone = (390, 844), IPHONE, "iphone"


class IphoneOnItsSide(OnItsSide, PhonePage, PageTest):
    viewport, user_agent, phone = (844, 390), IPHONE, "iphone"


class SmallIphoneOnItsSide(OnItsSide, PhonePage, PageTest):
    viewport, user_agent, phone = (667, 375), IPHONE, "small-iphone"


class AndroidUpright(PhonePage, PageTest):
    viewport, user_agent, phone = (412, 915), ANDROID, "android"


class AndroidOnItsSide(OnItsSide, PhonePage, PageTest):
    viewport, user_agent, phone = (915, 412), ANDROID, "android"


class ScreenReaderPage(PageTest):
    """What Chromium gives a screen reader: its accessibility tree."""

    def nodes(self):
        self.browser.execute_cdp_cmd("Accessibility.enable", {})
        return self.browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

    @staticmethod
    def value(node, key):
        return (node.get(key) or {}).get("value")

    def named(self, nodes, role):
        return {self.value(node, "name"): node for node in nodes
                if self.value(node, "role") == role and not node.get("ignored")}

    def backend_id(self, element_id):
        document = self.browser.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        node = self.browser.execute_cdp_cmd(
            "DOM.querySelector", {"nodeId": document, "selector": "#" + element_id})["nodeId"]
        return self.browser.execute_cdp_cmd("DOM.describeNode", {"nodeId": node})[
            "node"]["backendNodeId"]

    def spoken_text(self, nodes, element_id):
        """The text a screen reader reads in the element: its static texts, in order."""
        by_id = {node["nodeId"]: node for node in nodes}
        backend = self.backend_id(element_id)
        start = next(node for node in nodes if node.get("backendDOMNodeId") == backend)
        words = []

        def walk(node):
            if self.value(node, "role") in ("StaticText", "text") and not node.get("ignored"):
                words.append(self.value(node, "name") or "")
                return
            for child in node.get("childIds", []):
                if child in by_id:
                    walk(by_id[child])

        walk(start)
        return " ".join(" ".join(words).split())

    def test_fields_buttons_labels_and_results_reach_a_screen_reader(self):
        self.open_page()
        nodes = self.nodes()
        fields = self.named(nodes, "spinbutton")
        # A spin button's value is its number; the text as shown is its value text.
        self.assertEqual({name: round(float(self.value(node, "value")), 3)
                          for name, node in fields.items()},
                         {form_property("u_frmMain.ui", "Label1", "text"): 3.7,
                          form_property("u_frmMain.ui", "Label2", "text"): 3.0})
        self.assertEqual(tuple(self.js("return arguments[0].map(id => document.getElementById(id)"
                                       ".getAttribute('aria-valuetext'))", list(FIELDS))), START)
        corner = fields[form_property("u_frmMain.ui", "Label2", "text")]
        self.assertEqual(self.value(corner, "description"),
                         form_property("u_frmMain.ui", "fseHjorneHoyde", "toolTip"))
        buttons = self.named(nodes, "button")
        for name in BUTTONS:
            self.assertIn(form_property("u_frmMain.ui", name, "text"), buttons)
        # The keyboard reaches those three buttons and the fields, nothing else.
        self.assertEqual(self.js(
            "return [...document.querySelectorAll('button, input, [tabindex]')]"
            ".filter(e => e.tabIndex >= 0 && !e.closest('dialog') && e.checkVisibility())"
            ".map(e => e.id)"),
            ["btnExit"] + list(FIELDS) + ["Button1", "Button2"])
        for name in LABELS:
            what = form_property("u_frmMain.ui", name, "accessibleDescription")
            dimension = START_DIMENSIONS[1] if name == "lv" else START_DIMENSIONS[0]
            self.assertEqual(self.spoken_text(nodes, name), what + " " + dimension, name)
        picture = self.named(nodes, "image")
        self.assertIn(form_property("u_frmMain.ui", "Image1", "accessibleName"), picture)
        self.assertEqual(self.value(picture[form_property("u_frmMain.ui", "Image1",
                                                          "accessibleName")], "description"),
                         form_property("u_frmMain.ui", "Image1", "accessibleDescription"))
        live = [node for node in nodes if any(
            prop["name"] == "live" and prop["value"]["value"] == "polite"
            for prop in node.get("properties", [])) and self.value(node, "role") == "status"]
        self.assertEqual(len(live), 1, "one live region with the results")
        self.assertEqual(self.spoken_text(nodes, "results").split(), self.results_words())
        # Typed into the field that the tree names, by its node, as a screen reader's user does.
        self.browser.execute_cdp_cmd("DOM.getDocument", {})
        self.browser.execute_cdp_cmd("DOM.focus", {
            "backendNodeId": fields[form_property("u_frmMain.ui", "Label1", "text")][
                "backendDOMNodeId"]})
        self.js("document.activeElement.select()")
        self.browser.insert_text("7")
        self.wait_for("the results region names the new dimensions",
                      lambda: self.shown_dimensions() == ("7,1m", "8,0m"))
        fields = self.named(self.nodes(), "spinbutton")
        self.assertEqual(float(self.value(fields[form_property("u_frmMain.ui", "Label1", "text")],
                                          "value")), 7)

    def test_detail_windows_are_dialogs_named_by_their_titles(self):
        self.open_page()
        for window, button in (("frmToppPunkt", "Button1"), ("frmButterfly", "Button2")):
            with self.subTest(window):
                self.js("document.getElementById(arguments[0]).click()", button)
                self.wait_for(window + " open", lambda: self.js(
                    "return document.getElementById(arguments[0]).open", window))
                nodes = self.nodes()
                form = DETAIL_WINDOWS[window]
                dialogs = self.named(nodes, "dialog")
                self.assertEqual(list(dialogs), [form_title(form)])
                pictures = self.named(nodes, "image")
                name = form_property(form, "Image1", "accessibleName")
                self.assertIn(name, pictures)
                self.assertEqual(self.value(pictures[name], "description"),
                                 form_property(form, "Image1", "accessibleDescription"))
                self.js("document.getElementById(arguments[0]).querySelector('.close-box')"
                        ".click()", window)
                self.wait_for(window + " closed", lambda: not self.js(
                    "return document.getElementById(arguments[0]).open", window))


if __name__ == "__main__":
    main()
