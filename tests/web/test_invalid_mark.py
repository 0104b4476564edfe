"""A field's text that is no number, marked on the page: the core says when (at once after a
paste or a drop, when the focus leaves, never for typing in progress), the page shows it as
aria-invalid, which reaches a screen reader through Chromium's accessibility tree, and as a red
frame with a wavy underline that moves nothing. The dimensions stay those of the last number.

    python3 test_invalid_mark.py --site SITE --forms UI_DIR --pictures ASSETS_DIR
        --screenshots DIR [CLASS...]
"""

from page_test import START_DIMENSIONS, PageTest, main

FIELD = "fseFrekvens"


class MarkChecks:
    def marked(self):
        return self.js("return document.getElementById(arguments[0])"
                       ".getAttribute('aria-invalid') === 'true'", FIELD)

    def looks_marked(self):
        """The frame's inner red pixel and the underline, as the style draws them."""
        shadow, decoration = self.js(
            "const s = getComputedStyle(document.getElementById(arguments[0]));"
            "return [s.boxShadow, s.textDecorationLine + ' ' + s.textDecorationStyle]", FIELD)
        return "rgb(224, 0, 0)" in shadow and decoration == "underline wavy"

    def read_as_invalid(self):
        """What a screen reader is told of the field: its invalid property in the tree."""
        self.browser.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        for node in nodes:
            if (node.get("role") or {}).get("value") != "spinbutton":
                continue
            if not (node.get("name") or {}).get("value", "").startswith("Frekvens"):
                continue
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            return properties.get("invalid") == "true"
        self.fail("no frequency spin button in the accessibility tree")

    def check_mark(self, expected, what):
        self.settle()
        self.assertEqual(self.marked(), expected, what + ": aria-invalid")
        self.assertEqual(self.looks_marked(), expected, what + ": the frame and underline")

    def check_typed_sign_marked_once_left(self):
        """A typed "-" unmarked while in the field, marked once Tab leaves it, unmarked again by
        a digit typed after it."""
        self.type_into(FIELD, "-")
        self.check_mark(False, "a typed sign while in the field")
        self.browser.press_keys(["Tab"])
        self.wait_for("the focus left", lambda: self.focused() != FIELD)
        self.check_mark(True, "a typed sign once Tab left the field")
        self.check_dimensions_kept("a typed sign")
        self.save_screenshot("marked-sign-left")
        self.browser.press_keys(["Shift+Tab", "End", "7"])
        self.wait_for("-7 typed", lambda: self.field_texts()[0] == "-7")
        self.check_mark(False, "a digit typed after the sign")

    def check_dimensions_kept(self, what):
        self.assertEqual(self.shown_dimensions(), START_DIMENSIONS, what)


class ChromiumMarkChecks(MarkChecks):
    def check_mark(self, expected, what):
        super().check_mark(expected, what)
        self.assertEqual(self.read_as_invalid(), expected, what + ": the accessibility tree")


class InvalidMarkDesktop(ChromiumMarkChecks, PageTest):
    def drop(self, text):
        x, y = self.middle_in_sight(FIELD)
        data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.browser.execute_cdp_cmd("Input.dispatchDragEvent",
                                         {"type": kind, "x": x, "y": y, "data": data})

    def test_inserted_text_that_is_no_number_is_marked_at_once(self):
        rows = [
            # name, how it comes in, text
            ("pasted exponent", "paste", "1e3"),
            ("pasted two commas", "paste", "7,1,2"),
            ("dropped exponent", "drop", "1e3"),
        ]
        for name, how, text in rows:
            with self.subTest(name):
                self.open_page()
                rect = self.element_rect(FIELD)
                self.focus_field(FIELD)
                if how == "paste":
                    self.browser.paste(text)
                else:
                    self.drop(text)
                self.wait_for(name + " in the field", lambda: text in self.field_texts()[0])
                self.check_mark(True, name)
                self.check_dimensions_kept(name)
                self.assertEqual(self.element_rect(FIELD), rect, name + ": nothing moves")
                if name == "pasted exponent":
                    self.save_screenshot("marked-pasted-exponent")
                self.browser.press_keys(["Control+a", "7"])
                self.check_mark(False, name + " then 7 typed over it")

    def test_typing_is_marked_only_once_the_focus_leaves(self):
        self.open_page()
        self.check_typed_sign_marked_once_left()


    def test_mark_shows_in_forced_colours_without_its_red(self):
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "forced-colors", "value": "active"}]})
        self.open_page()
        self.type_into(FIELD, "-")
        self.browser.press_keys(["Tab"])
        self.wait_for("the focus left", lambda: self.focused() != FIELD)
        self.settle()
        self.assertTrue(self.marked())
        # The system's colours replace the red and the shadow; a dashed outline and the wavy
        # line show, the outline also once the focus is back.
        look = ("const s = getComputedStyle(document.getElementById(arguments[0]));"
                "return [s.outlineStyle, s.outlineWidth, s.textDecorationLine + ' ' +"
                "  s.textDecorationStyle]")
        self.assertEqual(self.js(look, FIELD), ["dashed", "2px", "underline wavy"])
        self.save_screenshot("marked-sign-left-forced-colours")
        self.browser.press_keys(["Shift+Tab"])
        self.wait_for("the focus back", lambda: self.focused() == FIELD)
        self.assertEqual(self.js(look, FIELD)[0], "dashed")
        self.browser.press_keys(["End", "7"])
        self.settle()
        self.assertEqual(self.js(look, FIELD)[0], "solid")  # the focus outline alone


class InvalidMarkPhone(ChromiumMarkChecks, PageTest):
    viewport = (390, 844)
    device_scale = 3

    def setUp(self):
        super().setUp()
        self.emulate_phone()

    def test_phone_keyboard_text_is_marked_once_the_field_is_left(self):
        self.open_page()
        self.focus_field(FIELD)
        self.browser.insert_text("-")
        self.wait_for("the sign in the field", lambda: self.field_texts()[0] == "-")
        self.check_mark(False, "a sign from the phone's keyboard while in the field")
        self.js("document.getElementById(arguments[0]).blur()", FIELD)
        self.check_mark(True, "the sign once the field was left")
        self.check_dimensions_kept("the sign")
        self.save_screenshot("phone-marked-sign-left")
        self.focus_field(FIELD)
        self.browser.insert_text("7")
        self.check_mark(False, "7 from the phone's keyboard over it")


if __name__ == "__main__":
    main()
