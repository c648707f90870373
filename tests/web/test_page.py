"""The page in headless Chromium with a Serbian browser language (digits grouped with "."),
opened from disk: grids, clipboard text, workbooks and messages against the desktop."""

import base64
import pathlib
import shutil
import tempfile
import unittest

from browser import (
    BrowserTestCase,
    NEW_SAMPLE,
    OLD_SAMPLE,
    cli,
    console_text,
    desktop_grids,
    page_path,
)

NO_TABLE = pathlib.Path(__file__).parent / "fixtures" / "bez-tabele.htm"
OTHER_ISSUER = pathlib.Path(__file__).parents[1] / "pages" / "drugi-emitent.htm"


class SerbianPageTest(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.desktop = desktop_grids(".", OLD_SAMPLE, NEW_SAMPLE)

    def setUp(self):
        self.browser.open()

    def compare_samples(self):
        self.browser.choose(1, OLD_SAMPLE)
        self.browser.choose(2, NEW_SAMPLE)
        self.browser.run()
        self.assertEqual(self.browser.messages_shown(), [])

    def assertGridIsDesktops(self, grid_id, desktop):
        shown = self.browser.grid(grid_id)
        self.assertEqual([caption for caption, _ in shown["header"][-1]], desktop["header"])
        self.assertEqual(len(shown["rows"]), len(desktop["rows"]))
        for number, (row, expected) in enumerate(zip(shown["rows"], desktop["rows"])):
            # The first row is selected and takes the selection colours, as on the desktop.
            if number == 0:
                row = [[text, None] for text, _ in row]
                expected = [[text, None] for text, _ in expected]
            self.assertEqual(row, expected, f"{grid_id}, row {number + 1}")
        return shown

    def test_grids_show_the_desktops_texts_and_colours_cell_for_cell(self):
        self.compare_samples()
        shown = self.assertGridIsDesktops("gridPromene", self.desktop["gridPromene"])
        self.assertEqual(
            shown["header"][0], [["Kupovina", "rgb(0, 160, 0)"], ["Prodaja", "rgb(160, 0, 0)"]]
        )
        self.browser.screenshot("promena-broja-akcija")

        self.browser.show_page("tabRedosled")
        self.assertGridIsDesktops("gridRedosled", self.desktop["gridRedosled"])
        self.browser.screenshot("promena-redosleda")
        self.browser.set_changed_only(True)
        self.assertGridIsDesktops("gridRedosled", self.desktop["gridRedosledChanged"])
        self.browser.screenshot("promena-redosleda-samo-sa-promenama")
        self.browser.set_changed_only(False)
        self.assertGridIsDesktops("gridRedosled", self.desktop["gridRedosled"])

    def test_clipboard_text_is_the_tools_output(self):
        self.compare_samples()
        cases = [  # page tab, "Samo sa promenama", "Kopiraj prvih 12", tool options
            ("tabPromena", False, True, ["--page", "changes", "--first-12"]),
            ("tabPromena", False, False, ["--page", "changes"]),
            ("tabRedosled", False, True, ["--page", "ranking", "--first-12"]),
            ("tabRedosled", False, False, ["--page", "ranking"]),
            ("tabRedosled", True, True, ["--page", "ranking", "--changed-only", "--first-12"]),
            ("tabRedosled", True, False, ["--page", "ranking", "--changed-only"]),
        ]
        for tab, changed_only, first_twelve, options in cases:
            with self.subTest(options=options):
                self.browser.set_changed_only(changed_only)
                self.browser.show_page(tab)
                self.browser.set_first_twelve(first_twelve)
                text, messages = self.browser.copy()
                self.assertEqual(
                    messages, [("information", "Informacije su iskopirane na clipboard.")]
                )
                self.assertIn("\r\n", text)
                self.assertEqual(console_text(text), cli(*options, OLD_SAMPLE, NEW_SAMPLE))

    def test_downloaded_workbook_is_the_tools_workbook_byte_for_byte(self):
        self.compare_samples()
        folder = pathlib.Path(tempfile.mkdtemp(prefix="stanjomer-cli-"))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        cases = [  # page tab, "Samo sa promenama", "Kopiraj prvih 12", file name, tool options
            ("tabPromena", False, False, "Promena broja akcija.xls", ["--page", "changes"]),
            (
                "tabPromena",
                False,
                True,
                "Promena broja akcija.xls",
                ["--page", "changes", "--first-12"],
            ),
            ("tabRedosled", False, False, "Promena redosleda.xls", ["--page", "ranking"]),
            (
                "tabRedosled",
                True,
                True,
                "Promena redosleda.xls",
                ["--page", "ranking", "--changed-only", "--first-12"],
            ),
        ]
        for tab, changed_only, first_twelve, name, options in cases:
            with self.subTest(options=options):
                self.browser.set_changed_only(changed_only)
                self.browser.show_page(tab)
                self.browser.set_first_twelve(first_twelve)
                downloaded = self.browser.download()
                self.assertEqual(downloaded.name, name)
                expected = folder / name
                cli(*options, "--xls", expected, OLD_SAMPLE, NEW_SAMPLE)
                self.assertEqual(downloaded.read_bytes(), expected.read_bytes())
                downloaded.unlink()
                self.assertEqual(self.browser.messages_shown(), [])

    def test_messages_for_empty_fields_a_page_without_table_and_identical_pages(self):
        cases = [  # old, new, messages, focused element
            (None, None, [("warning", "Nije izabrana datoteka.")], "editFile1"),
            (OLD_SAMPLE, None, [("warning", "Nije izabrana datoteka.")], "editFile2"),
            (None, NEW_SAMPLE, [("warning", "Nije izabrana datoteka.")], "editFile1"),
            (
                OLD_SAMPLE,
                NO_TABLE,
                [("warning", "Datoteka ne sadrži tabelu akcionara: bez-tabele.htm")],
                "gridPromene",
            ),
            (
                OLD_SAMPLE,
                OLD_SAMPLE,
                [("information", "Nema razlika izmedju starog i novog stanja.")],
                "gridPromene",
            ),
        ]
        for old, new, messages, focused in cases:
            with self.subTest(old=old and old.name, new=new and new.name):
                self.browser.open()
                for slot, path in ((1, old), (2, new)):
                    if path:
                        self.browser.choose(slot, path)
                self.browser.find("#btnOk").click()
                self.browser.wait_for(
                    lambda: self.browser.js("return !document.getElementById('message').hidden")
                )
                if len(messages) == 1 and messages[0][1].startswith("Nema"):
                    self.browser.screenshot("poruka")
                self.assertEqual(self.browser.messages_shown(), messages)
                self.assertEqual(self.browser.js("return document.activeElement.id"), focused)

    def identity_lines(self):
        return self.browser.js(
            "return [...document.querySelectorAll('.page-identity')]"
            ".map((line) => (line.hidden ? null : line.textContent))"
        )

    def test_pages_of_two_issuers_or_in_the_wrong_order_are_said(self):
        # Pages of two issuers, or the newer page given as the old one, gave made-up changes.
        self.assertEqual(self.identity_lines(), [None, None])
        self.browser.choose(1, NEW_SAMPLE)
        self.browser.choose(2, OTHER_ISSUER)
        self.browser.run()
        self.assertEqual(
            self.browser.messages_shown(),
            [
                (
                    "warning",
                    "Stranice su različitih emitenata: PRIMER INDUSTRIJA A.D. NOVI SAD i "
                    "DRUGI EMITENT A.D. BEOGRAD",
                ),
                ("warning", "Staro stanje je novije od novog: 01.12.2026. i 01.11.2026."),
            ],
        )
        self.assertEqual(
            self.identity_lines(),
            [
                "Emitent: PRIMER INDUSTRIJA A.D. NOVI SAD, stanje na dan 01.12.2026.",
                "Emitent: DRUGI EMITENT A.D. BEOGRAD, stanje na dan 01.11.2026.",
            ],
        )
        # Another file in a field: its line no longer tells of the page compared.
        self.browser.choose(2, OLD_SAMPLE)
        self.browser.wait_for(lambda: self.identity_lines()[1] is None)
        self.assertEqual(self.identity_lines()[0][:8], "Emitent:")

    def test_dropped_pages_are_compared_as_chosen_ones(self):
        for slot, path in ((1, OLD_SAMPLE), (2, NEW_SAMPLE)):
            self.browser.js(
                """
                const [slot, name, encoded] = arguments;
                const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
                const transfer = new DataTransfer();
                transfer.items.add(new File([bytes], name));
                document.querySelector(`.file-field[data-slot="${slot}"]`).dispatchEvent(
                    new DragEvent('drop',
                                  {dataTransfer: transfer, bubbles: true, cancelable: true}));
                """,
                slot,
                path.name,
                base64.b64encode(path.read_bytes()).decode(),
            )
        self.assertEqual(
            self.browser.js("return document.getElementById('editFile2').value"), NEW_SAMPLE.name
        )
        self.browser.run()
        self.assertEqual(self.browser.messages_shown(), [])
        shown = self.browser.grid("gridPromene")
        self.assertEqual(
            [[text for text, _ in row] for row in shown["rows"]],
            [[text for text, _ in row] for row in self.desktop["gridPromene"]["rows"]],
        )

    def test_title_and_status_bar_name_the_projects_major_and_minor_version(self):
        major, minor = cli("--version").split()[1].split(".")[:2]
        version = f"v{major}.{minor}"
        self.assertEqual(
            self.browser.driver.title,
            f"Stanjomer {version} - Promene akcionara u Centralnom Registru HoV",
        )
        self.assertEqual(self.browser.find(".status-version").text, f"Stanjomer {version}")

    def test_marks_for_tests_are_set_only_with_test_in_the_address(self):
        marks = """return [document.body, document.getElementById('historyChart')].map(
            (element) => Object.keys(element.dataset).sort())"""
        self.assertEqual(self.browser.js(marks), [["ready"], ["points"]])
        self.browser.open(marks=False)
        self.browser.choose(1, OLD_SAMPLE)
        self.browser.choose(2, NEW_SAMPLE)
        self.browser.find("#btnOk").click()
        self.browser.wait_for(
            lambda: self.browser.js(
                "return document.querySelectorAll('#gridPromene .grid-row').length"
            )
        )
        # A run's marks come a frame after its grid is drawn: two frames later they would be there.
        next_frame = "await new Promise((done) => requestAnimationFrame(() => setTimeout(done)))"
        for _ in range(2):
            self.browser.js(next_frame)
        self.assertEqual(self.browser.js(marks), [[], []])

    def test_page_is_one_file_under_3_mb_that_loads_nothing_else(self):
        self.assertLess(page_path().stat().st_size, 3 * 1024 * 1024)
        self.compare_samples()
        self.assertEqual(
            self.browser.js(
                "return performance.getEntriesByType('resource').map((entry) => entry.name)"
            ),
            [],
        )

    def test_commands_are_disabled_until_the_first_run(self):
        for button in ("#btnExcel", "#btnClipboard"):
            self.assertFalse(self.browser.find(button).is_enabled())
        self.compare_samples()
        for button in ("#btnExcel", "#btnClipboard"):
            self.assertTrue(self.browser.find(button).is_enabled())

    def test_works_from_the_keyboard_alone(self):
        from selenium.webdriver.common.keys import Keys

        self.compare_samples()
        grid = self.browser.find("#gridPromene")
        self.browser.js("arguments[0].focus()", grid)
        grid.send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.assertEqual(
            self.browser.js(
                "return document.querySelector("
                "'#gridPromene .grid-row[aria-selected=true]').dataset.index"
            ),
            "2",
        )
        # The tab list follows the arrow keys; the menu opens and chooses from the keyboard.
        self.browser.find("#tabPromena").send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.browser.js("return document.activeElement.id"), "tabRedosled")
        self.assertFalse(self.browser.js("return document.getElementById('pageRedosled').hidden"))
        arrow = self.browser.find("#btnExcel + .arrow")
        arrow.send_keys(Keys.ENTER)
        self.assertEqual(self.browser.js("return document.activeElement.id"), "menuClipboard_Top")
        self.browser.driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
        self.browser.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(
            self.browser.find("#menuClipboard_Sve").get_attribute("aria-checked"), "true"
        )
        self.assertTrue(self.browser.js("return document.getElementById('menuClipboard').hidden"))

    def test_at_a_phones_width_the_grids_scroll_sideways(self):
        self.compare_samples()
        self.browser.driver.set_window_size(390, 844)
        self.addCleanup(self.browser.driver.set_window_size, 1100, 800)
        grid = "document.getElementById('gridPromene')"
        self.assertGreater(
            self.browser.js(f"return {grid}.scrollWidth"),
            self.browser.js(f"return {grid}.clientWidth"),
        )
        self.assertLessEqual(
            self.browser.js("return document.documentElement.scrollWidth"),
            self.browser.js("return window.innerWidth"),
        )
        self.browser.screenshot("telefon")


if __name__ == "__main__":
    unittest.main()
