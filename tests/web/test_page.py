"""The web page in Debian's headless Chromium, as a user meets it: at a desktop's size, at twice
its pixel density, on phones as Chromium emulates them (their screens, touch, and the text that
a phone's keyboard sends), and as a screen reader gets it from the accessibility tree.

Serves the assembled site on 127.0.0.1, opens it in a browser whose language is Norwegian
Bokmål, and drives the program with real key presses, clicks and touches through chromedriver
and Chromium's DevTools protocol. What the program draws is read off screenshots (see
page_test.py). Screenshots are kept in the folder given by --screenshots.

    python3 test_page.py --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
"""

import os
import subprocess
import time

from page_test import PageTest, form_title, main
from selenium.webdriver.common.by import By


class DesktopSizedPage(PageTest):
    def test_typed_frequency_gives_new_dimensions_on_screen_and_in_the_page(self):
        self.open_page()
        self.type_into_frequency("7")
        self.wait_for("the page's results show the new dimensions",
                      lambda: self.page_results() == ("7,1m", "8,0m"))
        self.assertEqual(self.field_texts(), ("7", "3,0"))
        self.assertEqual(self.text("results").split(), ["Sidelengde", "7,1m", "Fødepunktets",
                                                        "høyde", "over", "bakken", "8,0m"])
        self.wait_for("the drawing shows 7,1m on the sides and 8,0m at the feed point",
                      lambda: self.labels_read("7,1m", "8,0m"))
        self.save_screenshot("page-1280x800-typed-7")
        self.assertEqual(self.browser.find_element(By.ID, "results").get_attribute("aria-live"),
                         "polite")
        # Beside the window the page's controls are out of sight, as long as no key reaches them.
        self.assertFalse(self.browser.execute_script(
            "return document.documentElement.classList.contains('phone')"))
        self.assertLessEqual(self.browser.find_element(By.ID, "controls").size["height"], 1)

    def test_detail_windows_open_over_the_main_window_and_ignore_escape(self):
        self.open_page()
        for button, form, picture in (("Button1", "u_frmToppPunkt.ui", "top-point.jpg"),
                                      ("Button2", "u_frmButterfly.ui", "butterfly.jpg")):
            with self.subTest(button=button):
                png = self.open_detail_window(button, form, picture)
                if button == "Button2":
                    self.save_screenshot("page-1280x800-butterfly")
                # The page names the window and says what it shows, for screen readers.
                self.assertEqual(self.text("detail-title"), form_title(form))
                self.assertTrue(self.text("detail-description"))
                self.browser.press_keys(["Escape"])
                self.browser.press_keys(["Enter"])
                time.sleep(1)
                self.assertTrue(self.picture_shown(self.screenshot(png), form, picture),
                                "Escape or Enter closed the window")
                # Modal: a click on the main window's "Avslutt" does nothing.
                self.click_control("btnExit")
                time.sleep(1)
                self.assertFalse(self.shown("ended"), "the main window took a click")
                self.close_detail_window(form, picture)

    def test_avslutt_ends_the_program_and_the_page_says_so(self):
        self.open_page()
        self.click_control("btnExit")
        self.wait_for("the page says that the program has ended", lambda: self.shown("ended"))
        self.assertEqual(self.text("ended").split("\n")[1].strip(), "Programmet er avsluttet.")
        self.assertFalse(self.shown("screen"))
        self.browser.find_element(By.ID, "restart").click()
        self.wait_for("the program started again", lambda: self.page_results()[0])

    def test_page_starts_again_without_the_network_after_a_first_visit(self):
        self.open_page()
        self.reload_without_network()
        self.wait_for("the program started from the kept files",
                      lambda: self.page_results() == ("13,5m", "12,5m"))


    def test_page_takes_its_own_controls_when_made_small_and_gives_them_back(self):
        self.open_page()
        emulate = lambda width, height: self.browser.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        emulate(400, self.viewport[1])
        self.wait_for("the page's own controls below the drawing", lambda: self.browser.
                      execute_script("return document.documentElement.classList.contains('phone')"
                                     " && document.getElementById('frequency')"
                                     ".getBoundingClientRect().height >= 44"))
        emulate(*self.viewport)
        self.wait_for("the page at desktop size again", lambda: not self.browser.execute_script(
            "return document.documentElement.classList.contains('phone')"))
        # The window centred again at its designed size, its labels measured for its font.
        self.wait_for("the drawing shows 13,5m on the sides and 12,5m at the feed point",
                      lambda: self.labels_read("13,5m", "12,5m"))


class HighDpiPage(PageTest):
    device_scale = 2

    def test_detail_window_draws_the_picture_at_twice_the_size(self):
        self.open_page()
        self.open_detail_window("Button2", "u_frmButterfly.ui", "butterfly.jpg",
                                "shown over the main window at twice the size, pixel for pixel")


class PhonePage:
    """A phone as Chromium emulates one: its screen, three device pixels to one CSS pixel, touch,
    and its browser's user agent. Which phone, and which way up, the classes below say."""

    device_scale = 3
    user_agent = None

    def setUp(self):
        super().setUp()
        width, height = self.viewport
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.device_scale,
            "mobile": True})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                     {"enabled": True, "maxTouchPoints": 5})
        self.browser.execute_cdp_cmd("Network.setUserAgentOverride",
                                     {"userAgent": self.user_agent})

    def client_origin(self):
        # The main window fills the page's width from its top, with the drawing alone.
        return (0, 0)

    def layout_scale(self):
        return self.viewport[0] / self.main["TfrmMain"][2]

    def tap(self, element_id):
        """A finger on the element's middle, as the touch screen sends it, scrolled to first."""
        x, y = self.middle_in_sight(element_id)
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": "touchEnd", "touchPoints": []})

    def check_touch_sized_and_legible(self, element_ids):
        for element_id in element_ids:
            width, height = self.element_rect(element_id)[2:]
            self.assertGreaterEqual(min(width, height), 44, element_id + " is too small to hit")
            size = float(self.browser.execute_script(
                "return getComputedStyle(document.getElementById(arguments[0])).fontSize",
                element_id).rstrip("px"))
            self.assertGreaterEqual(size, 16, element_id + "'s text is too small to read")

    def check_nothing_scrolls_sideways(self):
        self.assertFalse(self.browser.execute_script(
            "const page = document.documentElement; return page.scrollWidth > page.clientWidth"),
            "the page scrolls sideways")

    def test_phone_keyboard_types_into_the_page_and_the_drawing_fills_the_width(self):
        self.open_page()
        self.assertTrue(self.browser.execute_script(
            "return document.documentElement.classList.contains('phone')"))
        # Zooming is the user's: the page forbids it nowhere.
        viewport = self.browser.execute_script(
            "return document.querySelector('meta[name=viewport]').content")
        self.assertNotIn("user-scalable=no", viewport)
        self.assertNotIn("maximum-scale", viewport)
        # The drawing alone across the page, so that the window's own row is not shown as well
        # as the page's controls; the controls are the page's, big enough for a finger.
        x, y, width, height = self.element_rect("screen")
        self.assertEqual((x, y, width), (0, 0, self.viewport[0]))
        drawing = self.main["Image1"]
        self.assertAlmostEqual(height, width * (drawing[1] + drawing[3]) /
                               self.main["TfrmMain"][2], delta=1)
        self.check_touch_sized_and_legible(
            ["frequency", "corner-height", "top-point", "butterfly", "exit"])
        self.check_nothing_scrolls_sideways()

        # A tap on the field gives it the focus, with the phone's decimal keyboard.
        self.tap("frequency")
        self.wait_for("the tap focused the page's frequency field", lambda: self.browser.
                      execute_script("return document.activeElement.id") == "frequency")
        self.assertEqual(self.browser.find_element(By.ID, "frequency").get_attribute("inputmode"),
                         "decimal")
        # The keyboard sends text, not key presses: the field cleared, then a 7 inserted.
        self.browser.execute_script("document.activeElement.select()")
        self.browser.execute_cdp_cmd("Input.insertText", {"text": ""})
        self.browser.execute_cdp_cmd("Input.insertText", {"text": "7"})
        self.wait_for("the page's results show the new dimensions",
                      lambda: self.page_results() == ("7,1m", "8,0m"))
        self.assertEqual(self.field_texts(), ("7", "3,0"))
        # The program's filter: a letter does not stand, a full stop is the separator.
        self.browser.execute_cdp_cmd("Input.insertText", {"text": "x.1"})
        self.wait_for("the program's field took ',1' of 'x.1'",
                      lambda: self.field_texts()[0] == "7,1")
        self.wait_for("the page's results follow", lambda: self.page_results()[0] == "7,0m")
        self.browser.execute_cdp_cmd("Input.insertText", {"text": ""})
        self.browser.execute_script("document.activeElement.select()")
        self.browser.execute_cdp_cmd("Input.insertText", {"text": "7"})
        self.wait_for("the results for 7 MHz again", lambda: self.page_results() == ("7,1m", "8,0m"))
        self.browser.execute_script("document.activeElement.blur(); scrollTo(0, 0)")
        self.wait_for("the drawing shows 7,1m on the sides and 8,0m at the feed point",
                      lambda: self.labels_read("7,1m", "8,0m"))
        self.save_screenshot("phone-%dx%d-%s-typed-7" % (self.viewport + (self.phone,)))
        self.check_nothing_scrolls_sideways()

    def test_detail_window_fits_the_page_and_closes_with_its_button(self):
        self.open_page()
        self.tap("top-point")
        self.wait_for("the page shows the button that closes the window",
                      lambda: self.shown("close-detail"))
        self.assertEqual(self.text("detail-title"), form_title("u_frmToppPunkt.ui"))
        self.check_touch_sized_and_legible(["close-detail"])
        # The page's other controls are gone meanwhile.
        self.assertFalse(self.shown("frequency"))
        png = os.path.join(self.work, "phone-detail.png")
        self.wait_for("the drawing of the mast top across the page",
                      lambda: self.white_share(self.screenshot(png)) > 0.3)
        self.save_screenshot("phone-%dx%d-%s-top-point" % (self.viewport + (self.phone,)))
        self.check_nothing_scrolls_sideways()
        self.tap("close-detail")
        self.wait_for("the window closed", lambda: not self.shown("detail"))
        self.wait_for("the drawing of the antenna again",
                      lambda: self.white_share(self.screenshot(png)) < 0.1)
        self.assertEqual(self.browser.execute_script("return document.activeElement.id"),
                         "top-point")

    def white_share(self, png):
        """The share of the page's screen (the canvas) that is white, as a detail window's
        drawing is and the antenna drawing is not."""
        x, y, width, height = (round(value * self.device_scale) for value in self.browser.
                               execute_script("const r = document.getElementById('screen')"
                                              ".getBoundingClientRect();"
                                              "return [r.left, r.top, r.width, r.height]"))
        result = subprocess.run(
            ["convert", png, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
             "-colorspace", "Gray", "-threshold", "90%", "-format", "%[fx:mean]", "info:"],
            check=True, capture_output=True)
        return float(result.stdout.decode())


IPHONE = ("Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 "
          "(KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1")
ANDROID = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
           "Chrome/126.0.0.0 Mobile Safari/537.36")


class IphoneUpright(PhonePage, PageTest):
    viewport, user_agent, phone = (390, 844), IPHONE, "iphone"


class IphoneOnItsSide(PhonePage, PageTest):
    viewport, user_agent, phone = (844, 390), IPHONE, "iphone"


class AndroidUpright(PhonePage, PageTest):
    viewport, user_agent, phone = (412, 915), ANDROID, "android"


class AndroidOnItsSide(PhonePage, PageTest):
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

    def test_fields_buttons_and_results_reach_a_screen_reader(self):
        self.open_page()
        nodes = self.nodes()
        fields = self.named(nodes, "textbox")
        self.assertEqual({name: self.value(node, "value") for name, node in fields.items()},
                         {"Frekvens i MHz": "3,700", "Hjørnehøyde (m)": "3,0"})
        self.assertEqual(set(self.named(nodes, "button")),
                         {"Toppunktet", "Butterfly", "Avslutt"})
        live = [node for node in nodes if any(
            prop["name"] == "live" and prop["value"]["value"] == "polite"
            for prop in node.get("properties", [])) and self.value(node, "role") == "status"]
        self.assertEqual(len(live), 1, "one live region with the results")
        # Typed into the field that the tree names, by its node, as a screen reader's user does.
        self.browser.execute_cdp_cmd("DOM.getDocument", {})
        self.browser.execute_cdp_cmd(
            "DOM.focus", {"backendNodeId": fields["Frekvens i MHz"]["backendDOMNodeId"]})
        self.browser.execute_script("document.activeElement.select()")
        self.browser.execute_cdp_cmd("Input.insertText", {"text": "7"})
        self.wait_for("the results region names the new dimensions",
                      lambda: self.page_results() == ("7,1m", "8,0m"))
        fields = self.named(self.nodes(), "textbox")
        self.assertEqual(self.value(fields["Frekvens i MHz"], "value"), "7")
        # Focus on a control of the page shows the controls: a sighted keyboard user sees where
        # the focus is.
        self.assertGreater(self.browser.find_element(By.ID, "controls").size["height"], 44)


if __name__ == "__main__":
    main()
