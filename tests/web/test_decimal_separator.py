"""The page's decimal separator follows the browser's language: for each language in
tests/support/decimal_separator_languages.tsv (which the desktop program's test reads too),
Debian's headless Chromium started in that language shows the fields and the dimensions with
that language's separator, and a typed full stop or comma becomes it.

    python3 test_decimal_separator.py --languages TSV --site SITE --forms UI_DIR
        --pictures ASSETS_DIR --screenshots DIR
"""

import page_test
from browser_session import open_browser
from page_test import PageTest, main


def languages(path):
    with open(path, encoding="utf-8") as table:
        rows = [line.rstrip("\n").split("\t") for line in table
                if line.strip() and not line.startswith("#")]
    return [(tag, separator) for tag, separator in rows]


class DecimalSeparatorOfTheLanguage(PageTest):
    def start_browser(self):
        return None  # one for each language below

    def test_fields_and_dimensions_use_the_languages_separator(self):
        for language, separator in languages(page_test.OPTIONS.languages):
            with self.subTest(language):
                self.browser = open_browser(self.viewport, language=language)
                try:
                    self.check_language(separator)
                finally:
                    self.browser.quit()

    def check_language(self, separator):
        written = lambda *texts: tuple(text.replace(",", separator) for text in texts)
        self.start_dimensions = lambda: written("13,5m", "12,5m")
        self.open_page()
        self.assertEqual(self.field_texts(), written("3,700", "3,0"))
        self.assertIn(written("13,5m")[0], self.results_words())
        for typed in ("7.1", "7,1"):
            self.type_into("fseFrekvens", typed)
            self.wait_for("%s typed, shown as %s" % (typed, written("7,1")[0]),
                          lambda: self.field_texts()[0] == written("7,1")[0])
            self.wait_for("the dimensions for 7.1 MHz",
                          lambda: self.shown_dimensions()[0] == written("7,0m")[0])


if __name__ == "__main__":
    main("--languages")
