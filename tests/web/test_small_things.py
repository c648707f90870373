"""Small things of the page in headless Chromium: Ctrl+C in a grid, two pages dropped on one
field, a date range given backwards, and the sentence that says where the pages come from."""

import base64
import pathlib
import unittest

from selenium.webdriver.common.keys import Keys

from browser import SAMPLES, BrowserTestCase, NEW_SAMPLE, OLD_SAMPLE

NO_TABLE = pathlib.Path(__file__).parent / "fixtures" / "bez-tabele.htm"
HISTORY = sorted((SAMPLES / "istorija").glob("*.htm"))

FAKE_CLIPBOARD = """
const clipboard = {writeText: (text) => { window.copiedText = text; return Promise.resolve(); }};
Object.defineProperty(navigator, 'clipboard', {value: clipboard, configurable: true});
window.copiedText = null;"""


class SmallThingsTest(BrowserTestCase):
    def setUp(self):
        self.browser.open()

    def compare(self):
        self.browser.choose(1, OLD_SAMPLE)
        self.browser.choose(2, NEW_SAMPLE)
        self.browser.run()
        self.assertEqual(self.browser.messages_shown(), [])

    def drop(self, slot, paths):
        self.browser.js(
            """
            const [slot, files] = arguments;
            const transfer = new DataTransfer();
            for (const [name, encoded] of files) {
              const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
              transfer.items.add(new File([bytes], name));
            }
            document.querySelector(`.file-field[data-slot="${slot}"]`).dispatchEvent(
                new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
            """,
            slot,
            [[path.name, base64.b64encode(path.read_bytes()).decode()] for path in paths],
        )

    def fields(self):
        return self.browser.js(
            "return [1, 2].map((slot) => document.getElementById('editFile' + slot).value)"
        )

    def test_ctrl_c_copies_the_selected_row_as_clipboard_writes_it(self):
        self.compare()
        for tab, grid_id in (("tabPromena", "gridPromene"), ("tabRedosled", "gridRedosled")):
            with self.subTest(grid=grid_id):
                self.browser.show_page(tab)
                self.browser.set_first_twelve(False)
                whole, _ = self.browser.copy()
                lines = whole.split("\r\n")
                self.browser.js(FAKE_CLIPBOARD)
                grid = self.browser.find(f"#{grid_id}")
                self.browser.row(grid_id, 3).click()
                grid.send_keys(Keys.CONTROL, "c")
                copied = self.browser.wait_for(lambda: self.browser.js("return window.copiedText"))
                self.assertEqual(copied, lines[1 + 3])  # the captions' line, then the rows
                self.assertNotIn("\n", copied)
                self.assertEqual(self.browser.messages_shown(), [])

    def test_two_pages_dropped_on_one_field_fill_both(self):
        cases = [  # field dropped on, files in the order dropped, the fields then
            (1, [NEW_SAMPLE, OLD_SAMPLE], [OLD_SAMPLE.name, NEW_SAMPLE.name]),
            (2, [OLD_SAMPLE, NEW_SAMPLE], [OLD_SAMPLE.name, NEW_SAMPLE.name]),
            # Without a date stated by both, the order dropped in.
            (1, [NO_TABLE, OLD_SAMPLE], [NO_TABLE.name, OLD_SAMPLE.name]),
            (2, [OLD_SAMPLE, NO_TABLE], [OLD_SAMPLE.name, NO_TABLE.name]),
        ]
        for slot, dropped, expected in cases:
            with self.subTest(slot=slot, dropped=[path.name for path in dropped]):
                self.browser.open()
                self.drop(slot, dropped)
                self.browser.wait_for(lambda: all(self.fields()))
                self.assertEqual(self.fields(), expected)
        self.browser.run()
        self.assertEqual(self.browser.messages_shown()[0][0], "warning")

    def test_an_od_date_after_do_is_said(self):
        self.browser.show_page("tabIstorija")
        self.browser.add_history_pages(HISTORY)
        self.browser.messages_shown()
        self.browser.js(
            """
            const from = document.getElementById('editFrom');
            const to = document.getElementById('editTo');
            [from.value, to.value] = [to.value, from.value];
            to.dispatchEvent(new Event('change'));"""
        )
        self.assertEqual(
            self.browser.messages_shown(), [("warning", "Datum „Od“ je posle datuma „do“.")]
        )

    def test_the_sentence_under_the_title_says_where_pages_come_from(self):
        sentence = self.browser.find(".title + .source-note")
        self.assertEqual(
            sentence.text,
            "Stranice se snimaju sa sajta Centralnog registra HoV, strana „Jedinstvena "
            "evidencija akcionara“ izabranog emitenta, kao HTML.",
        )
        self.assertTrue(sentence.is_displayed())


if __name__ == "__main__":
    unittest.main()
