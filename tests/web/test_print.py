"""The page printed to PDF by Chromium, or with --engine firefox by Firefox ESR on an Xvfb display
(--node-modules: where npm put puppeteer-core), with no backgrounds, upright on A4 and on Letter: one page with the title, the drawing with its seven dimension texts where the
form puts them, the fields' captions and values and the results with their captions; no
buttons, no arrows. Read back by poppler: the text with each word's box (pdftotext -bbox), and
the page drawn in greys (pdftoppm -gray), where the dimension texts must keep their contrast
and where the buttons and arrows stood must be blank paper.

    python3 test_print.py [--engine firefox --node-modules DIR] --site SITE --forms UI_DIR
        --pictures ASSETS_DIR --screenshots DIR
"""

import collections
import os
import re
import subprocess
import unicodedata
import xml.etree.ElementTree as ElementTree

import page_test
from browser_session import open_firefox
from page_test import BUTTONS, FIELDS, LABELS, PageTest, form_rects, form_title, main

POINTS_PER_CSS_PIXEL = 72 / 96
DPI = 192  # the greys drawn at two device pixels a CSS pixel
PIXELS_PER_POINT = DPI / 72
# Where a word's box starts against its element's corner: the font's bearing and line gap.
SLACK = 3  # CSS pixels
# Every text on paper, on white or on a printed colour, seen in greys: at least WCAG's contrast
# for small text.
MINIMUM_CONTRAST = 4.5
ARROWS_WIDTH = 16  # CSS pixels at a number field's right edge on screen

Paper = collections.namedtuple("Paper", "name width_cm height_cm")
A4 = Paper("A4", 21.0, 29.7)
LETTER = Paper("Letter", 21.59, 27.94)
# name, paper, a detail window opened (by its button) before printing, the system's colour
# scheme (None: as the browser has it, light; only Chromium emulates another)
PRINT_CASES = (
    ("A4 upright", A4, None, None),
    ("Letter upright", LETTER, None, None),
    ("A4 with the mast top's window open over the page", A4, "Button1", None),
    ("A4 from a system in dark colours", A4, None, "dark"),
)

Word = collections.namedtuple("Word", "text x_min y_min x_max y_max")


def pdf_pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.MULTILINE).group(1))


def pdf_words(pdf):
    """(page width and height in points, the words of its first page with their boxes)."""
    xhtml = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True,
                           capture_output=True).stdout
    namespace = {"x": "http://www.w3.org/1999/xhtml"}
    page = ElementTree.fromstring(xhtml).find(".//x:page", namespace)
    # Ligatures as the letters they join (Firefox writes "ﬂ" for "fl").
    words = [Word(unicodedata.normalize("NFKC", word.text),
                  *(float(word.get(side)) for side in ("xMin", "yMin", "xMax", "yMax")))
             for word in page.findall("x:word", namespace)]
    return (float(page.get("width")), float(page.get("height"))), words


def grey_page(pdf, folder):
    """The first page in greys at DPI: (width, height, bytes a pixel a row, 0 black)."""
    stem = os.path.join(folder, os.path.splitext(os.path.basename(pdf))[0] + "-grey")
    subprocess.run(["pdftoppm", "-gray", "-r", str(DPI), "-singlefile", pdf, stem], check=True)
    with open(stem + ".pgm", "rb") as file:
        data = file.read()
    magic, width, height, maximum = data.split(maxsplit=4)[:4]
    assert magic == b"P5" and maximum == b"255"
    return int(width), int(height), data[len(data) - int(width) * int(height):]


def relative_luminance(grey):
    value = grey / 255
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


class PrintedPage(PageTest):

    def start_browser(self):
        if page_test.OPTIONS.engine != "firefox":
            return super().start_browser()
        browser = open_firefox(self.viewport, page_test.OPTIONS.node_modules)
        self.addCleanup(browser.quit)
        return browser

    def test_print_gives_one_page_of_the_drawing_fields_and_results(self):
        for name, paper, detail_button, colour_scheme in PRINT_CASES:
            if colour_scheme and page_test.OPTIONS.engine == "firefox":
                continue
            with self.subTest(name):
                if colour_scheme:
                    self.browser.emulate_media({"prefers-color-scheme": colour_scheme})
                    self.addCleanup(self.browser.emulate_media, {})
                self.open_page()
                if detail_button:
                    x, y, width, height = self.element_rect(detail_button)
                    self.browser.click_at(x + width / 2, y + height / 2)
                    self.wait_for("the detail window open", lambda: self.js(
                        "return !!document.querySelector('dialog[open]')"))
                pdf = self.print_to_pdf(paper, name)
                self.check_printed(pdf, paper)

    def print_to_pdf(self, paper, name):
        path = os.path.join(self.work, re.sub(r"\W+", "-", name) + ".pdf")
        with open(path, "wb") as file:
            file.write(self.browser.print_pdf(paper.width_cm, paper.height_cm))
        subprocess.run(["pdftoppm", "-png", "-r", "96", "-singlefile", path,
                        os.path.join(page_test.OPTIONS.screenshots, os.path.basename(path)[:-4])],
                       check=True)
        return path

    def check_printed(self, pdf, paper):
        self.assertEqual(pdf_pages(pdf), 1, "not one page")
        (width, height), words = pdf_words(pdf)
        self.assertAlmostEqual(width, paper.width_cm / 2.54 * 72, delta=1)
        self.assertAlmostEqual(height, paper.height_cm / 2.54 * 72, delta=1)
        text = " ".join(word.text for word in words)

        title = form_title("u_frmMain.ui")
        self.assertIn(title, text)
        results = self.js("return [...document.querySelectorAll('#results p')]"
                          ".map(p => p.textContent.replace(/\\s+/g, ' ').trim())")
        self.assertEqual(len(results), 2)
        for line in results + [self.text("Label1"), self.text("Label2")]:
            self.assertIn(line, text)
        for field, value in zip(FIELDS, self.field_texts()):
            self.assertIn(value, text.split(), field + "'s value not on paper")
        for button in BUTTONS:
            caption = self.text(button).strip()
            self.assertEqual(text.count(caption), title.count(caption),
                             "%s's caption %r on paper" % (button, caption))

        # The client's corner on paper, from the frequency's caption, which stands at its form
        # rectangle's corner.
        rects = form_rects("u_frmMain.ui")
        caption = next(word for word in words if word.text == self.text("Label1").split()[0])
        origin = (caption.x_min / POINTS_PER_CSS_PIXEL - rects["Label1"][0],
                  caption.y_min / POINTS_PER_CSS_PIXEL - rects["Label1"][1])

        def on_paper(x, y):
            return origin[0] + x, origin[1] + y

        grey = grey_page(pdf, self.work)
        for word in words:
            self.assertGreaterEqual(self.word_contrast(grey, word), MINIMUM_CONTRAST,
                                    "%r hard to read in greys" % word.text)
        for label in LABELS:
            expected = on_paper(*rects[label][:2])
            value = self.label_text(label)
            found = [word for word in words if word.text == value and
                     abs(word.x_min / POINTS_PER_CSS_PIXEL - expected[0]) < SLACK and
                     abs(word.y_min / POINTS_PER_CSS_PIXEL - expected[1]) < SLACK]
            self.assertEqual(len(found), 1, "%s's %s not at its place on paper" % (label, value))

        drawing = rects["Image1"]
        self.assertLess(self.mean_grey(grey, *on_paper(*drawing[:2]), *drawing[2:]), 200,
                        "the drawing is not on paper")
        # Where the buttons and the fields' arrows (the right ARROWS_WIDTH of a field) stood on
        # screen: blank paper.
        blank = {button: rects[button] for button in BUTTONS}
        for field in FIELDS:
            x, y, width, height = rects[field]
            blank[field + "'s arrows"] = (x + width - ARROWS_WIDTH, y, ARROWS_WIDTH, height)
        for name, (x, y, width, height) in blank.items():
            self.assertGreater(self.darkest(grey, *on_paper(x + SLACK, y + SLACK),
                                            width - 2 * SLACK, height - 2 * SLACK), 200,
                               name + " on paper")

    # The page in greys, by CSS pixels of the printed page -------------------------------

    def grey_pixels(self, grey, x, y, width, height):
        page_width, page_height, data = grey
        scale = PIXELS_PER_POINT * POINTS_PER_CSS_PIXEL
        left, top = max(0, round(x * scale)), max(0, round(y * scale))
        right = min(page_width, round((x + width) * scale))
        bottom = min(page_height, round((y + height) * scale))
        return [data[row * page_width + column] for row in range(top, bottom)
                for column in range(left, right)]

    def darkest(self, grey, x, y, width, height):
        return min(self.grey_pixels(grey, x, y, width, height))

    def mean_grey(self, grey, x, y, width, height):
        pixels = self.grey_pixels(grey, x, y, width, height)
        return sum(pixels) / len(pixels)

    def word_contrast(self, grey, word):
        """The contrast ratio between a word's ink (its darkest tenth) and the ground behind
        it (its lightest half), in greys."""
        pixels = sorted(self.grey_pixels(
            grey, word.x_min / POINTS_PER_CSS_PIXEL, word.y_min / POINTS_PER_CSS_PIXEL,
            (word.x_max - word.x_min) / POINTS_PER_CSS_PIXEL,
            (word.y_max - word.y_min) / POINTS_PER_CSS_PIXEL))
        ink = pixels[:max(1, len(pixels) // 10)]
        ground = pixels[len(pixels) // 2:]
        lightest = relative_luminance(sum(ground) / len(ground))
        darkest = relative_luminance(sum(ink) / len(ink))
        return (lightest + 0.05) / (darkest + 0.05)


if __name__ == "__main__":
    main("--engine", "--node-modules")
