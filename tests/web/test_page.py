"""The web page in Debian's headless Chromium, as a user meets it.

Serves the assembled site on 127.0.0.1, opens it in a browser whose language is Norwegian
Bokmål, and drives the program with real key presses and clicks through chromedriver. What the
program draws is read off screenshots (see page_test.py). Screenshots are kept in the folder
given by --screenshots.

    python3 test_page.py --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
"""

import subprocess
import time

from page_test import PageTest, main
from selenium.webdriver.common.by import By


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
                png = self.open_detail_window(button, form, picture)
                if button == "Button2":
                    self.save_screenshot("page-1280x800-butterfly")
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
        self.wait_for("the program started again", lambda: self.text("results"))

    def test_page_starts_again_without_the_network_after_a_first_visit(self):
        self.open_page()
        self.reload_without_network()
        self.wait_for("the program started from the kept files", lambda: self.text("results"))
        self.assertIn("Sidelengde", self.text("results"))


class HighDpiPage(PageTest):
    device_scale = 2

    def test_detail_window_draws_the_picture_at_twice_the_size(self):
        self.open_page()
        self.open_detail_window("Button2", "u_frmButterfly.ui", "butterfly.jpg",
                                "shown over the main window at twice the size, pixel for pixel")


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
        self.browser.press_keys(["Tab", "Tab", "Tab", "Space"])
        time.sleep(2)
        self.save_screenshot("page-800x360-butterfly")


if __name__ == "__main__":
    main()
