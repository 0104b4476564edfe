"""The web page in the other engines people meet it in: Firefox ESR, and WebKitGTK for Safari's
engine (the only one on iPhones). Each runs on an Xvfb display of its own, started here for
one browser per size that its tests share, each test with a server of its own (so a new origin,
with nothing kept from the one before), in a Norwegian Bokmål browser at desktop size and at a
phone's, where the drawing takes the page's width with the controls below it, and at a phone's
on its side, where the drawing stands beside them.

    python3 test_engines.py --engine firefox|webkit [--node-modules DIR] --site SITE
        --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR

--node-modules, for Firefox, is where `npm ci` put puppeteer-core (tests/web/package.json).
"""

import page_test
from browser_session import XvfbDisplay, open_firefox, open_webkit
from page_test import (DETAIL_WINDOWS, FIELD_CASES, FIELDS, START, START_DIMENSIONS,
                       PageTest, centred, form_rects, main)
from test_invalid_mark import MarkChecks


class EngineBrowser(PageTest):
    @classmethod
    def setUpClass(cls):
        engine = page_test.OPTIONS.engine
        if engine == "firefox":
            cls.engine_browser = open_firefox(cls.viewport, page_test.OPTIONS.node_modules)
        elif engine == "webkit":
            display = XvfbDisplay()
            cls.addClassCleanup(display.stop)
            cls.engine_browser = open_webkit(cls.viewport, display)
        else:
            raise ValueError("--engine firefox or webkit, not %r" % engine)
        cls.addClassCleanup(cls.engine_browser.quit)

    def start_browser(self):
        return self.engine_browser

    def open_detail_window(self, window, button):
        self.press(button)
        self.wait_for(window + " open", lambda: self.js(
            "return document.getElementById(arguments[0]).open", window))
        self.assertEqual(self.focused(), window)

    def close_detail_window(self, window):
        x, y, width, height = self.js(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]", "#%s .close-box" % window)
        self.browser.click_at(int(x + width / 2), int(y + height / 2))
        self.wait_for(window + " closed by its close box", lambda: not self.js(
            "return document.getElementById(arguments[0]).open", window))


class EnginePage(EngineBrowser):
    def test_first_view_and_the_field_rules_that_matter(self):
        self.open_page()
        self.assertEqual(self.field_texts(), START)
        self.assertEqual(self.focused(), "btnExit")
        self.js("document.activeElement.blur()")
        png = self.save_screenshot("page-1280x800")
        self.check_labels_drawn_black_on_green(png)
        self.run_field_cases([row for row in FIELD_CASES if row.core])

    def test_detail_window_opens_over_the_main_window_and_closes(self):
        self.open_page()
        for window, button in (("frmToppPunkt", "Button1"), ("frmButterfly", "Button2")):
            with self.subTest(window):
                self.open_detail_window(window, button)
                size = form_rects(DETAIL_WINDOWS[window])["T" + window][2:]
                self.assertEqual(
                    [round(v) for v in self.relative_rect(window + "-client", "frmMain-client")],
                    list(centred(self.main["TfrmMain"][2:], size)) + list(size))
                self.browser.press_keys(["Escape", "Escape", "Enter"])
                self.settle()
                self.assertTrue(self.js("return document.getElementById(arguments[0]).open",
                                        window), "a key closed " + window)
                self.save_screenshot("page-1280x800-" + window)
                self.close_detail_window(window)
                self.assertEqual(self.focused(), button)
        self.assertEqual(self.shown_dimensions(), START_DIMENSIONS)


class EngineInvalidMarkPage(MarkChecks, EngineBrowser):
    def test_typed_sign_is_marked_once_the_field_is_left(self):
        if page_test.OPTIONS.engine == "firefox":
            # Its window never has the display's focus here (no window manager gives it), and
            # Firefox then moves the focus between elements without focus or blur events.
            self.skipTest("Firefox sends no blur event without the window focused")
        self.open_page()
        self.check_typed_sign_marked_once_left()


class EngineOfflinePage(EngineBrowser):
    """In a browser of its own: on a busy machine WebKitGTK's page process crashed now and then
    (1 run in 3 or 4, under load only) when a page that its service worker had served offline
    gave way to the next test's page of another origin."""

    def test_page_starts_again_without_the_network_after_a_first_visit(self):
        self.open_page()
        self.reload_without_network()
        self.wait_for("the page started from the kept files",
                      lambda: self.shown_dimensions() == START_DIMENSIONS)
        self.save_screenshot("page-1280x800-offline")


class EnginePhoneSizedPage(EngineBrowser):
    """The engine with a phone's screen: the drawing across the page, the controls below it,
    its pointer and keys on them."""

    # WebKitGTK's MiniBrowser is never narrower than its toolbar, 447 pixels: there the page is
    # that wide, still a phone's layout. The screenshots are named by the page's real size.
    viewport = (360, 640)

    def shot_name(self, what):
        return "phone-%dx%d-%s" % (tuple(self.js("return [innerWidth, innerHeight]")) + (what,))

    def test_phone_layout_types_and_opens_a_detail_window(self):
        self.open_page()
        self.assertTrue(self.is_phone_layout())
        for element_id in ("fseFrekvens", "fseHjorneHoyde", "Button1", "Button2", "btnExit"):
            self.assertGreaterEqual(min(self.element_rect(element_id)[2:]), 44, element_id)
        self.type_into("fseFrekvens", "7")
        self.wait_for("the new dimensions", lambda: self.shown_dimensions() == ("7,1m", "8,0m"))
        self.assertEqual(self.field_texts(), ("7", "3,0"))
        self.assertFalse(self.js(
            "const page = document.documentElement; return page.scrollWidth > page.clientWidth"),
            "the page scrolls sideways")
        self.js("document.activeElement.blur(); scrollTo(0, 0)")
        self.save_screenshot(self.shot_name("typed-7"))
        self.open_detail_window("frmToppPunkt", "Button1")
        x, y, width, height = self.element_rect("frmToppPunkt")
        self.assertGreaterEqual(x, 0)
        self.assertLessEqual(x + width, self.js("return document.documentElement.clientWidth"))
        self.save_screenshot(self.shot_name("frmToppPunkt"))
        self.close_detail_window("frmToppPunkt")


class EnginePhoneOnItsSide(EnginePhoneSizedPage):
    """The engine with the screen of a phone on its side: the drawing beside the controls."""

    viewport = (844, 390)

    def test_drawing_fields_and_results_in_sight_beside_each_other(self):
        self.open_page()
        self.assertTrue(self.is_drawing_beside_the_controls(), "the drawing not beside the fields")
        self.assertEqual(self.out_of_sight(["Image1"] + list(FIELDS) + ["results"]), [],
                         "out of sight without scrolling")
        self.type_into("fseHjorneHoyde", "3,25")
        self.wait_for("the new dimensions", lambda: self.shown_dimensions() == ("13,5m", "12,8m"))
        self.assertEqual(self.results_words()[-1], "12,8m")
        self.js("document.activeElement.blur(); scrollTo(0, 0)")
        self.save_screenshot(self.shot_name("typed-3,25"))


if __name__ == "__main__":
    main("--engine", "--node-modules")
