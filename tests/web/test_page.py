"""The web page in Debian's headless Chromium, as a user meets it.

Serves the assembled site on 127.0.0.1, opens it in a browser whose language is Norwegian
Bokmål, and drives the program with real key presses and clicks through chromedriver. What the
program draws is read off screenshots: the dimension labels by tesseract, the detail windows by
comparing them with their pictures. Screenshots are kept in the folder given by --screenshots.

    python3 test_page.py --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
"""

import argparse
import os
import subprocess
import sys
import time
import unittest
import xml.etree.ElementTree as ElementTree

from browser_session import Site, open_browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

OPTIONS = None  # the command line, parsed in main()
WAIT = 60  # seconds for anything the page or the program does; a busy machine is slow
LABELS = ("lh1", "lh2", "lh3", "l1", "l2", "l3", "lv")
LABEL_BOX = (46, 16)  # holds any dimension text at its label's corner


def form_rects(form):
    """Each named widget's rectangle (x, y, width, height) in a Qt Designer form."""
    rects = {}
    for widget in ElementTree.parse(os.path.join(OPTIONS.forms, form)).iter("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        if rect is not None:
            rects[widget.get("name")] = tuple(
                int(rect.find(side).text) for side in ("x", "y", "width", "height"))
    return rects


def form_title(form):
    """The window title that a Qt Designer form gives its window."""
    tree = ElementTree.parse(os.path.join(OPTIONS.forms, form))
    return tree.find("widget/property[@name='windowTitle']/string").text


def centred(area_size, size):
    """The corner that centres size in an area at (0, 0), halved as the program halves it."""
    return tuple(int((a - s) / 2) for a, s in zip(area_size, size))


class PageTest(unittest.TestCase):
    """One browser and one server per test, in a profile of its own."""

    viewport = (1280, 800)
    device_scale = 1  # device pixels per CSS pixel

    def setUp(self):
        self.site = Site(OPTIONS.site)
        self.addCleanup(self.site.stop)
        self.browser = open_browser(self.viewport, self.device_scale)
        self.addCleanup(self.browser.quit)
        self.main = form_rects("u_frmMain.ui")

    # What the page says ------------------------------------------------------------------

    def wait_for(self, what, condition, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.2)
        self.save_screenshot("failed-" + self.id().rsplit(".", 1)[-1])
        for entry in self.browser.get_log("browser"):
            print("browser:", entry["level"], entry["message"], file=sys.stderr)
        self.fail("%s within %d s" % (what, timeout))

    def text(self, element_id):
        return self.browser.execute_script(
            "return document.getElementById(arguments[0]).textContent", element_id)

    def shown(self, element_id):
        return self.browser.find_element(By.ID, element_id).is_displayed()

    def open_page(self):
        self.browser.get(self.site.url)
        self.wait_for("the program showed its first results", lambda: self.page_results()[0])
        self.assertFalse(self.shown("status"), "the loading notice stays over the program")

    def page_results(self):
        """The side length and the feed point's height as the page's results show them."""
        return tuple(self.text(element_id) for element_id in ("side-length", "feed-point-height"))

    def field_texts(self):
        return tuple(self.browser.execute_script(
            "return document.getElementById(arguments[0]).value", element_id)
            for element_id in ("frequency", "corner-height"))

    # What the program draws --------------------------------------------------------------

    def screenshot(self, path):
        self.assertTrue(self.browser.save_screenshot(path), "no screenshot " + path)
        return path

    def save_screenshot(self, name):
        os.makedirs(OPTIONS.screenshots, exist_ok=True)
        return self.screenshot(os.path.join(OPTIONS.screenshots, name + ".png"))

    def client_origin(self):
        """The main window's client area's corner: centred in the page, as on a desktop."""
        return centred(self.viewport, self.main["TfrmMain"][2:])

    def label_texts(self):
        """What tesseract reads at each dimension label, off screenshots of the page scrolled
        so that the label is in sight (a phone on its side shows the drawing in two parts)."""
        texts = {}
        ox, oy = self.client_origin()
        scale, pixels = self.layout_scale(), self.device_scale
        view_height = self.browser.execute_script("return innerHeight")
        shots = {}
        for name in LABELS:
            x, y = self.main[name][:2]
            top = oy + y * scale
            scroll = max(0, int(top + LABEL_BOX[1] * scale - view_height + 8)) \
                if top + LABEL_BOX[1] * scale > view_height else 0
            if scroll not in shots:
                self.browser.execute_script("scrollTo(0, arguments[0])", scroll)
                scroll = self.browser.execute_script("return scrollY")
                shots[scroll] = self.screenshot(
                    os.path.join(self.work, "labels-%d.png" % scroll))
            crop = "%dx%d+%d+%d" % tuple(round(value * pixels) for value in (
                LABEL_BOX[0] * scale, LABEL_BOX[1] * scale, ox + x * scale, top - scroll))
            image = subprocess.run(
                ["convert", shots[scroll], "-crop", crop, "+repage", "-colorspace", "Gray",
                 "-normalize", "-resize", "%d%%" % round(600 / (scale * pixels)),
                 "-bordercolor", "white", "-border", "20", "png:-"],
                check=True, capture_output=True).stdout
            texts[name] = subprocess.run(
                ["tesseract", "stdin", "stdout", "--psm", "7",
                 "-c", "tessedit_char_whitelist=0123456789.,m"],
                input=image, capture_output=True, check=True).stdout.decode().strip()
        self.browser.execute_script("scrollTo(0, 0)")
        return texts

    def layout_scale(self):
        """How much larger than designed the main window is laid out: as designed beside the
        page's controls, across the page's width where they take its row's place."""
        return 1

    def labels_read(self, side, feed):
        """Whether the screen shows side on the six side spots and feed at the feed point:
        digits and unit, since tesseract drops a small comma at this size; the separator
        is proven by the page's results."""
        # The first word: at a phone's scale the box also takes in the end of the spot.
        digits = lambda text: "".join(c for c in (text.split() or [""])[0]
                                      if c.isdigit() or c == "m")
        texts = self.label_texts()
        return all(digits(texts[name]) == digits(feed if name == "lv" else side)
                   for name in LABELS)

    def type_into_frequency(self, text):
        # The focus starts on "Avslutt"; the frequency field comes next.
        ActionChains(self.browser).send_keys(Keys.TAB).perform()
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("a") \
            .key_up(Keys.CONTROL).send_keys(text).perform()

    def click_control(self, name):
        ox, oy = self.client_origin()
        x, y, width, height = self.main[name]
        self.click_at(ox + x + width // 2, oy + y + height // 2)

    def click_at(self, x, y):
        actions = ActionChains(self.browser)
        actions.w3c_actions.pointer_action.move_to_location(x, y)
        actions.w3c_actions.pointer_action.click()
        actions.perform()

    def picture_shown(self, png, form, picture):
        """Whether the detail window's picture lies where the window belongs, pixel for pixel:
        centred over the main window's client area, as the program places it. At a device
        pixel ratio of 2 it must be the picture drawn at twice the size."""
        rects = form_rects(form)
        window = next(rect for name, rect in rects.items() if name.startswith("Tfrm"))
        image = rects["Image1"]
        ox, oy = self.client_origin()
        dx, dy = centred(self.main["TfrmMain"][2:], window[2:])
        scale = self.device_scale
        crop = "%dx%d+%d+%d" % (image[2] * scale, image[3] * scale,
                                (ox + dx + image[0]) * scale, (oy + dy + image[1]) * scale)
        if scale == 2:
            picture = picture.replace(".jpg", "@2x.jpg")
        result = subprocess.run(
            ["compare", "-metric", "RMSE", "(", png, "-crop", crop, "+repage", ")",
             os.path.join(OPTIONS.pictures, picture), "null:"],
            capture_output=True)
        # "1234.5 (0.0188)": the normalised error after the parenthesis. The decoded JPEG is
        # drawn unchanged, so it is 0 where the window is; a pixel off gives about 0.1, and the
        # picture at its own size enlarged about 0.05.
        error = float(result.stderr.decode().split("(")[1].split(")")[0])
        return error < 0.01

    @property
    def work(self):
        folder = os.path.join(OPTIONS.screenshots, "work")
        os.makedirs(folder, exist_ok=True)
        return folder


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
                self.click_control(button)
                png = os.path.join(self.work, "detail.png")
                self.wait_for(picture + " shown over the main window",
                              lambda: self.picture_shown(self.screenshot(png), form, picture))
                if button == "Button2":
                    self.save_screenshot("page-1280x800-butterfly")
                # The page names the window and says what it shows, for screen readers.
                title = form_title(form)
                self.assertEqual(self.text("detail-title"), title)
                self.assertTrue(self.text("detail-description"))
                ActionChains(self.browser).send_keys(Keys.ESCAPE).perform()
                ActionChains(self.browser).send_keys(Keys.ENTER).perform()
                time.sleep(1)
                self.assertTrue(self.picture_shown(self.screenshot(png), form, picture),
                                "Escape or Enter closed the window")
                # Modal: a click on the main window's "Avslutt" does nothing.
                self.click_control("btnExit")
                time.sleep(1)
                self.assertFalse(self.shown("ended"), "the main window took a click")
                self.close_detail_window(form, picture)

    def close_detail_window(self, form, picture):
        """Clicks the close box that Qt's web platform draws at the right end of the window's
        title bar, 18 pixels tall above the client area, and waits for the window to go."""
        rects = form_rects(form)
        width, height = next(rect for name, rect in rects.items() if name.startswith("Tfrm"))[2:]
        ox, oy = self.client_origin()
        dx, dy = centred(self.main["TfrmMain"][2:], (width, height))
        self.click_at(ox + dx + width - 10, oy + dy - 13)
        png = os.path.join(self.work, "closed.png")
        self.wait_for(picture + " closed by its close box",
                      lambda: not self.picture_shown(self.screenshot(png), form, picture))
        self.wait_for("the page's dialog gone with the window", lambda: self.browser.execute_script(
            "return document.getElementById('detail').hidden"))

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
        # The worker takes the page over once it has stored every file.
        self.wait_for("the service worker keeps the files", lambda: self.browser.execute_script(
            "return navigator.serviceWorker.controller !== null"))
        self.site.stop()
        self.browser.refresh()
        self.wait_for("the program started from the kept files",
                      lambda: self.page_results() == ("13,5m", "12,5m"))


class HighDpiPage(PageTest):
    device_scale = 2

    def test_detail_window_draws_the_picture_at_twice_the_size(self):
        self.open_page()
        self.click_control("Button2")
        png = os.path.join(self.work, "detail-2x.png")
        self.wait_for("butterfly@2x.jpg shown over the main window, pixel for pixel",
                      lambda: self.picture_shown(self.screenshot(png), "u_frmButterfly.ui",
                                                 "butterfly.jpg"))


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

    def rect(self, element_id):
        return self.browser.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left + scrollX, r.top + scrollY, r.width, r.height]", element_id)

    def tap(self, element_id):
        """A finger on the element's middle, as the touch screen sends it, scrolled to first."""
        self.browser.execute_script(
            "document.getElementById(arguments[0]).scrollIntoView({block: 'center'})",
            element_id)
        x, y, width, height = self.browser.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]", element_id)
        point = [{"x": x + width / 2, "y": y + height / 2}]
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": "touchStart", "touchPoints": point})
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": "touchEnd", "touchPoints": []})

    def check_touch_sized_and_legible(self, element_ids):
        for element_id in element_ids:
            width, height = self.rect(element_id)[2:]
            self.assertGreaterEqual(min(width, height), 44, element_id + " is too small to hit")
            size = float(self.browser.execute_script(
                "return getComputedStyle(document.getElementById(arguments[0])).fontSize",
                element_id).rstrip("px"))
            self.assertGreaterEqual(size, 16, element_id + "'s text is too small to read")

    def check_nothing_scrolls_sideways(self):
        self.assertLessEqual(self.browser.execute_script(
            "return document.documentElement.scrollWidth"), self.viewport[0])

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
        x, y, width, height = self.rect("screen")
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


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    for option in ("--site", "--forms", "--pictures", "--screenshots"):
        parser.add_argument(option, required=True)
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
