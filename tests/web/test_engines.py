"""The web page in the other engines people meet it in: Firefox ESR, and WebKitGTK for Safari's
engine (the only one on iPhones). Each runs on an Xvfb display of its own, started here for
one browser per size that its tests share, each test with a server of its own (so a new origin,
with nothing kept from the one before), in a Norwegian Bokmål browser at desktop size and at a
phone's, where the page's own controls take the window's row.

    python3 test_engines.py --engine firefox|webkit [--node-modules DIR] --site SITE
        --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR

--node-modules, for Firefox, is where `npm ci` put puppeteer-core (tests/web/package.json).
"""

import page_test
from browser_session import Firefox, XvfbDisplay, open_webkit
from page_test import PageTest, main


class EngineBrowser(PageTest):
    @classmethod
    def setUpClass(cls):
        display = XvfbDisplay()
        cls.addClassCleanup(display.stop)
        engine = page_test.OPTIONS.engine
        if engine == "firefox":
            cls.engine_browser = Firefox(cls.viewport, display, page_test.OPTIONS.node_modules)
        elif engine == "webkit":
            cls.engine_browser = open_webkit(cls.viewport, display)
        else:
            raise ValueError("--engine firefox or webkit, not %r" % engine)
        cls.addClassCleanup(cls.engine_browser.quit)

    def start_browser(self):
        return self.engine_browser

    def results(self):
        return self.text("side-length"), self.text("feed-point-height")


class EnginePage(EngineBrowser):
    def test_typed_frequency_gives_new_dimensions_drawn_and_in_the_page(self):
        self.open_page()
        self.wait_for("the drawing shows 13,5m on the sides and 12,5m at the feed point",
                      lambda: self.labels_read("13,5m", "12,5m"))
        self.assertEqual(self.results(), ("13,5m", "12,5m"))
        self.type_into_frequency("7")
        self.wait_for("the page shows the new results",
                      lambda: self.results() == ("7,1m", "8,0m"))
        self.wait_for("the drawing shows 7,1m on the sides and 8,0m at the feed point",
                      lambda: self.labels_read("7,1m", "8,0m"))
        self.save_screenshot("page-1280x800-typed-7")

    def test_detail_window_opens_over_the_main_window_and_closes(self):
        self.open_page()
        self.open_detail_window("Button1", "u_frmToppPunkt.ui", "top-point.jpg")
        self.save_screenshot("page-1280x800-top-point")
        self.close_detail_window("u_frmToppPunkt.ui", "top-point.jpg")

class EngineOfflinePage(EngineBrowser):
    """In a browser of its own: on a busy machine WebKitGTK's page process crashed now and then
    (1 run in 3 or 4, under load only) when a page that its service worker had served offline
    gave way to the next test's page of another origin."""

    def test_page_starts_again_without_the_network_after_a_first_visit(self):
        self.open_page()
        self.reload_without_network()
        self.wait_for("the program started from the kept files",
                      lambda: self.results() == ("13,5m", "12,5m"))
        self.save_screenshot("page-1280x800-offline")



class EnginePhoneSizedPage(EngineBrowser):
    """The engine with a phone's screen: its pointer and keys on the page's own controls."""

    viewport = (360, 640)

    def press(self, element_id):
        """A click on the element's middle, scrolled into sight first."""
        x, y = self.middle_in_sight(element_id)
        self.browser.click_at(int(x), int(y))

    def test_page_controls_type_and_open_a_detail_window(self):
        self.open_page()
        self.assertTrue(self.browser.execute_script(
            "return document.documentElement.classList.contains('phone')"))
        for element_id in ("frequency", "corner-height", "top-point", "butterfly", "exit"):
            self.assertGreaterEqual(min(self.element_rect(element_id)[2:]), 44, element_id)
        self.press("frequency")
        self.browser.press_keys(["Control+a", "7"])
        self.wait_for("the page shows the new results",
                      lambda: self.results() == ("7,1m", "8,0m"))
        self.assertEqual(self.field_texts(), ("7", "3,0"))
        self.assertFalse(self.browser.execute_script(
            "const page = document.documentElement; return page.scrollWidth > page.clientWidth"),
            "the page scrolls sideways")
        self.browser.execute_script("document.activeElement.blur(); scrollTo(0, 0)")
        self.save_screenshot("phone-360x640-typed-7")
        self.press("top-point")
        self.wait_for("the page shows the button that closes the window",
                      lambda: self.shown("close-detail"))
        self.save_screenshot("phone-360x640-top-point")
        self.press("close-detail")
        self.wait_for("the window closed", lambda: not self.shown("detail"))


if __name__ == "__main__":
    main("--engine", "--node-modules")
