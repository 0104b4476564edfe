"""How the page starts its core from what the server sends, in Debian's headless Chromium: a
module sent under another content type is compiled from its bytes and the page works; a module
that cannot be had leaves the fields read-only, shows the page's failure notice and logs why.

    python3 test_core_start.py --site SITE --forms UI_DIR --pictures ASSETS_DIR --screenshots DIR
"""

import os
import tempfile

import page_test
from page_test import FIELDS, PageTest, main

CORE = "butterfly-antenna.wasm"


class CoreSentAsAnotherType(PageTest):
    site_options = {"types": {".wasm": "application/octet-stream"}}

    def test_page_starts_from_the_modules_bytes(self):
        self.open_page()
        self.assertEqual(self.field_texts(), ("3,700", "3,0"))
        self.type_into("fseFrekvens", "7")
        self.wait_for("the dimensions for 7 MHz",
                      lambda: self.shown_dimensions() == ("7,1m", "8,0m"))


class CoreMissing(PageTest):
    def site_folder(self):
        """The site as published, but for the core."""
        folder = tempfile.TemporaryDirectory(prefix="butterfly-web-site-")
        self.addCleanup(folder.cleanup)
        for name in os.listdir(page_test.OPTIONS.site):
            if name != CORE:
                os.symlink(os.path.join(page_test.OPTIONS.site, name),
                           os.path.join(folder.name, name))
        return folder.name

    def test_failure_is_shown_and_logged_with_its_reason(self):
        self.browser.get(self.site.url)
        self.wait_for("the failure notice", lambda: self.shown("failed"))
        self.assertEqual(self.js("return arguments[0].map(id => document.getElementById(id)"
                                 ".readOnly)", list(FIELDS)), [True, True])
        self.type_into("fseFrekvens", "7")
        self.assertEqual(self.field_texts(), ("", ""))
        logged = [message for message in self.browser.console_messages()
                  if "core did not start" in message]
        self.assertEqual(len(logged), 1, self.browser.console_messages())
        self.assertIn("404", logged[0])


if __name__ == "__main__":
    main()
