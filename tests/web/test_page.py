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
        self.wait_for("the program showed its first results", lambda: self.text("results"))
        self.assertFalse(self.shown("status"), "the loading notice stays over the program")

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

    def label_texts(self, png):
        texts = {}
        ox, oy = self.client_origin()
        for name in LABELS:
            x, y = self.main[name][:2]
            crop = "%dx%d+%d+%d" % (LABEL_BOX + (ox + x, oy + y))
            image = subprocess.run(
                ["convert", png, "-crop", crop, "+repage", "-colorspace", "Gray", "-normalize",
                 "-resize", "600%", "-bordercolor", "white", "-border", "20", "png:-"],
                check=True, capture_output=True).stdout
            texts[name] = subprocess.run(
                ["tesseract", "stdin", "stdout", "--psm", "7",
                 "-c", "tessedit_char_whitelist=0123456789.,m"],
                input=image, capture_output=True, check=True).stdout.decode().strip()
        return texts

    def labels_read(self, side, feed):
        """Whether the screen shows side on the six side spots and feed at the feed point:
        digits and unit, since tesseract drops a small comma at this size; the separator
        is proven by the reader text."""
        png = self.screenshot(os.path.join(self.work, "labels.png"))
        digits = lambda text: "".join(c for c in text if c.isdigit() or c == "m")
        texts = self.label_texts(png)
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
    def test_typed_frequency_gives_new_dimensions_on_screen_and_for_screen_readers(self):
        self.open_page()
        self.type_into_frequency("7")
        self.wait_for("the reader text names the new results",
                      lambda: self.text("results") == "Sidelengde 7,1 meter, "
                      "fødepunktets høyde 8,0 meter.")
        self.assertEqual((self.text("caption1"), self.text("value1")), ("Frekvens i MHz", "7"))
        self.assertEqual(self.text("caption2"), "Hjørnehøyde (m)")
        self.wait_for("the drawing shows 7,1m on the sides and 8,0m at the feed point",
                      lambda: self.labels_read("7,1m", "8,0m"))
        self.save_screenshot("page-1280x800-typed-7")
        self.assertEqual(self.browser.find_element(By.ID, "results").get_attribute("aria-live"),
                         "polite")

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

    def test_avslutt_ends_the_program_and_the_page_says_so(self):
        self.open_page()
        self.click_control("btnExit")
        self.wait_for("the page says that the program has ended", lambda: self.shown("ended"))
        self.assertEqual(self.text("ended").split("\n")[1].strip(), "Programmet er avsluttet.")
        self.assertFalse(self.shown("screen"))
        self.browser.find_element(By.ID, "restart").click()
        self.wait_for("the program started again", lambda: self.text("results"))

    def test_page_starts_again_without_the_network_after_a_first_visit(self):
        self.open_page()
        # The worker takes the page over once it has stored every file.
        self.wait_for("the service worker keeps the files", lambda: self.browser.execute_script(
            "return navigator.serviceWorker.controller !== null"))
        self.site.stop()
        self.browser.refresh()
        self.wait_for("the program started from the kept files", lambda: self.text("results"))
        self.assertIn("Sidelengde", self.text("results"))


class HighDpiPage(PageTest):
    device_scale = 2

    def test_detail_window_draws_the_picture_at_twice_the_size(self):
        self.open_page()
        self.click_control("Button2")
        png = os.path.join(self.work, "detail-2x.png")
        self.wait_for("butterfly@2x.jpg shown over the main window, pixel for pixel",
                      lambda: self.picture_shown(self.screenshot(png), "u_frmButterfly.ui",
                                                 "butterfly.jpg"))


class PhoneSizedPage(PageTest):
    viewport = (800, 360)
    device_scale = 3  # a phone's

    def controls_text(self, png):
        """What tesseract reads in the strip of controls under the picture: the window fills
        the page's height, so the bottom eighth of it."""
        width, height = (side * self.device_scale for side in self.viewport)
        crop = "%dx%d+0+%d" % (width, height // 8, height - height // 8)
        image = subprocess.run(
            ["convert", png, "-crop", crop, "+repage", "-colorspace", "Gray", "png:-"],
            check=True, capture_output=True).stdout
        return subprocess.run(["tesseract", "stdin", "stdout", "--psm", "11"], input=image,
                              capture_output=True, check=True).stdout.decode()

    def test_window_shrinks_to_fit_and_takes_keys(self):
        self.open_page()
        self.type_into_frequency("7")
        self.wait_for("the reader text names the new results",
                      lambda: "7,1 meter" in self.text("results"))
        time.sleep(1)
        png = self.save_screenshot("page-800x360-typed-7")
        # The corner height whole, not cut off by arrows that keep their size. (The caret
        # beside the typed 7 keeps tesseract from reading it; the reader text has it.)
        self.assertIn("3,0", self.controls_text(png).split())
        # Tab to "Butterfly" (after the corner height and "Toppunktet") and press it.
        ActionChains(self.browser).send_keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.SPACE).perform()
        time.sleep(2)
        self.save_screenshot("page-800x360-butterfly")


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    for option in ("--site", "--forms", "--pictures", "--screenshots"):
        parser.add_argument(option, required=True)
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
