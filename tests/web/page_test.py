"""What the web page's tests share, whatever the browser: a page served on 127.0.0.1 for each
test, what the page says, and what the program draws, read off screenshots: the dimension
labels by tesseract, the detail windows by comparing them with their pictures. The forms'
rectangles come from the Qt Designer forms, as the program lays them out.

The test scripts run main() with the command line:
    --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
"""

import argparse
import os
import subprocess
import sys
import time
import unittest
import xml.etree.ElementTree as ElementTree

from browser_session import Site, open_browser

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
    """One server per test and, unless start_browser says otherwise, one browser in a profile
    of its own."""

    viewport = (1280, 800)
    device_scale = 1  # device pixels per CSS pixel

    def setUp(self):
        self.site = Site(OPTIONS.site)
        self.addCleanup(self.site.stop)
        self.browser = self.start_browser()
        self.main = form_rects("u_frmMain.ui")

    def start_browser(self):
        """Headless Chromium, for this test alone."""
        browser = open_browser(self.viewport, self.device_scale)
        self.addCleanup(browser.quit)
        return browser

    # What the page says ------------------------------------------------------------------

    def wait_for(self, what, condition, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.2)
        self.save_screenshot("failed-" + self.id().rsplit(".", 1)[-1])
        for message in self.browser.console_messages():
            print("browser:", message, file=sys.stderr)
        self.fail("%s within %d s" % (what, timeout))

    def text(self, element_id):
        return self.browser.execute_script(
            "return document.getElementById(arguments[0]).textContent", element_id)

    def shown(self, element_id):
        return self.browser.shown(element_id)

    def open_page(self):
        self.browser.get(self.site.url)
        self.wait_for("the program showed its first results", lambda: self.page_results()[0])
        self.assertFalse(self.shown("status"), "the loading notice stays over the program")

    def element_rect(self, element_id):
        """The element's rectangle (x, y, width, height) in the viewport, CSS pixels."""
        return self.browser.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]", element_id)

    def middle_in_sight(self, element_id):
        """The element's middle in the viewport, once the page has scrolled it into sight."""
        self.browser.execute_script(
            "document.getElementById(arguments[0]).scrollIntoView({block: 'center'})",
            element_id)
        x, y, width, height = self.element_rect(element_id)
        return x + width / 2, y + height / 2

    def page_results(self):
        """The side length and the feed point's height as the page's results show them."""
        return tuple(self.text(element_id) for element_id in ("side-length", "feed-point-height"))

    def field_texts(self):
        """The page's two fields' texts, as the program's fields show them."""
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
            bottom = top + LABEL_BOX[1] * scale
            scroll = max(0, int(bottom - view_height + 8)) if bottom > view_height else 0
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
        if shots.keys() != {0}:
            self.browser.execute_script("scrollTo(0, 0)")
        return texts

    def layout_scale(self):
        """How much larger than designed the main window is laid out: as designed beside the
        page's controls, across the page's width where they take its row's place."""
        return 1

    def labels_read(self, side, feed):
        """Whether the screen shows side on the six side spots and feed at the feed point:
        digits and unit, since tesseract drops a small comma at this size; the separator
        is proven by the page's results. The first word: at a phone's scale the box also
        takes in the end of the spot."""
        digits = lambda text: "".join(c for c in (text.split() or [""])[0]
                                      if c.isdigit() or c == "m")
        texts = self.label_texts()
        return all(digits(texts[name]) == digits(feed if name == "lv" else side)
                   for name in LABELS)

    def type_into_frequency(self, text):
        # The focus starts on "Avslutt"; the frequency field comes next.
        self.browser.press_keys(["Tab"])
        self.browser.press_keys(["Control+a", text])

    def click_control(self, name):
        ox, oy = self.client_origin()
        x, y, width, height = self.main[name]
        self.browser.click_at(ox + x + width // 2, oy + y + height // 2)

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

    def open_detail_window(self, button, form, picture, what="shown over the main window"):
        """Clicks the main window's button and waits for its window's picture, returning the
        screenshot that shows it."""
        self.click_control(button)
        png = os.path.join(self.work, "detail.png")
        self.wait_for("%s %s" % (picture, what),
                      lambda: self.picture_shown(self.screenshot(png), form, picture))
        return png

    def close_detail_window(self, form, picture):
        """Clicks the close box that Qt's web platform draws at the right end of the window's
        title bar, 18 pixels tall above the client area, and waits for the window to go."""
        rects = form_rects(form)
        width, height = next(rect for name, rect in rects.items() if name.startswith("Tfrm"))[2:]
        ox, oy = self.client_origin()
        dx, dy = centred(self.main["TfrmMain"][2:], (width, height))
        self.browser.click_at(ox + dx + width - 10, oy + dy - 13)
        png = os.path.join(self.work, "closed.png")
        self.wait_for(picture + " closed by its close box",
                      lambda: not self.picture_shown(self.screenshot(png), form, picture))
        self.wait_for("the page's dialog gone with the window", lambda: self.browser.execute_script(
            "return document.getElementById('detail').hidden"))

    def reload_without_network(self):
        # The worker takes the page over once it has stored every file.
        self.wait_for("the service worker keeps the files", lambda: self.browser.execute_script(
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
