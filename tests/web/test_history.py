"""The page "Istorija" in headless Chromium: pages added in one go, the history and events
grids against `stanjomer-cli history` (clipboard text and workbook bytes), the chart,
and the list's notices."""

import pathlib
import shutil
import tempfile
import unittest

from browser import SAMPLES, Browser, cli, console_text

PAGES = sorted((SAMPLES / "istorija").glob("*.htm"))


class HistoryPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(language="sr")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def setUp(self):
        self.browser.open()
        self.browser.show_page("tabIstorija")

    def add_pages(self, pages):
        builds = int(self.browser.js("return document.body.dataset.historyBuilds || 0"))
        self.browser.find("#historyPicker").send_keys("\n".join(str(p.resolve()) for p in pages))
        self.browser.wait_for(
            lambda: int(self.browser.js("return document.body.dataset.historyBuilds || 0")) > builds
        )

    def listed(self):
        return self.browser.js(
            "return Array.from(document.querySelectorAll('#historyFiles li'),"
            " (li) => li.textContent)"
        )

    def show_grid(self, tab):
        self.browser.find(f"#{tab}").click()

    def test_pages_are_listed_by_date_with_where_the_date_came_from(self):
        self.add_pages(reversed(PAGES))
        self.assertEqual(self.browser.messages_shown(), [])
        listed = self.listed()
        self.assertEqual(len(listed), len(PAGES))
        self.assertEqual(listed[0], "01.01.2026.  2026-01-01.htm  (datum sa stranice)")
        self.assertEqual(
            [item.split("  ")[1].split(" ")[0] for item in listed], [page.name for page in PAGES]
        )
        self.browser.screenshot("istorija")
        self.show_grid("tabDogadjaji")
        self.browser.screenshot("istorija-dogadjaji")

    def test_clipboard_text_is_the_tools_history_output(self):
        self.add_pages(PAGES)
        self.browser.messages_shown()
        cases = [  # grid tab, "Samo sa promenama", "Kopiraj prvih 12", tool options
            ("tabIstorijaGrid", False, False, []),
            ("tabIstorijaGrid", False, True, ["--first-12"]),
            ("tabIstorijaGrid", True, False, ["--changed-only"]),
            ("tabDogadjaji", False, False, ["--events"]),
            ("tabDogadjaji", False, True, ["--events", "--first-12"]),
        ]
        for tab, changed_only, first_twelve, options in cases:
            with self.subTest(options=options):
                checkbox = self.browser.find("#checkIstorijaPromena")
                if checkbox.is_selected() != changed_only:
                    checkbox.click()
                self.show_grid(tab)
                self.browser.set_first_twelve(first_twelve)
                text, messages = self.browser.copy()
                self.assertEqual(
                    messages, [("information", "Informacije su iskopirane na clipboard.")]
                )
                self.assertEqual(console_text(text), cli("history", *options, *PAGES))

    def test_downloaded_workbooks_are_the_tools_byte_for_byte(self):
        self.add_pages(PAGES)
        self.browser.messages_shown()
        folder = pathlib.Path(tempfile.mkdtemp(prefix="stanjomer-cli-"))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.browser.set_first_twelve(False)
        for tab, name, options in (
            ("tabIstorijaGrid", "Istorija.xls", []),
            ("tabDogadjaji", "Događaji.xls", ["--events"]),
        ):
            with self.subTest(name=name):
                self.show_grid(tab)
                downloaded = self.browser.download()
                self.assertEqual(downloaded.name, name)
                expected = folder / name
                cli("history", *options, "--xls", expected, *PAGES)
                self.assertEqual(downloaded.read_bytes(), expected.read_bytes())
                downloaded.unlink()

    def test_chart_draws_the_selected_holder_over_the_dates_with_threshold_lines(self):
        self.add_pages(PAGES)
        self.browser.messages_shown()
        first = self.browser.js(
            "return document.querySelector('#gridIstorija .grid-row .grid-cell').textContent"
        )
        self.assertEqual(self.browser.find("#chartTitle").text, first)
        self.assertGreater(int(self.browser.find("#historyChart").get_attribute("data-points")), 1)
        self.assertEqual(
            self.browser.js(
                "return document.querySelectorAll('#historyChart text').length >= arguments[0]",
                len(PAGES),
            ),
            True,
        )
        self.browser.find("#chartPercent").click()
        self.assertGreater(
            self.browser.js("return document.querySelectorAll('#historyChart .threshold').length"),
            0,
        )

    def notice_shown(self):
        return self.browser.js("return !document.getElementById('historyNotice').hidden")

    def test_notices_for_a_page_given_twice_and_too_few_pages(self):
        self.assertTrue(self.notice_shown())
        self.add_pages(PAGES[:1])
        self.assertEqual(self.browser.messages_shown(), [])
        self.assertTrue(self.notice_shown())
        self.assertEqual(
            self.browser.find("#historyNotice").text, "Za istoriju su potrebna bar dva stanja."
        )
        self.add_pages(PAGES[:2])
        self.assertEqual(
            self.browser.messages_shown(),
            [("warning", f"Datoteka je navedena dva puta: {PAGES[0].name}")],
        )
        self.assertFalse(self.notice_shown())
        self.assertEqual(len(self.listed()), 2)
        self.browser.find("#btnHistoryRemove").click()
        self.assertTrue(self.notice_shown())
        self.assertEqual(len(self.listed()), 1)

    def test_date_range_chooses_the_pages_of_the_history(self):
        self.add_pages(PAGES)
        header = (
            "return Array.from(document.querySelectorAll('#gridIstorija .grid-header-cell'),"
            " (cell) => cell.textContent)"
        )
        self.assertIn("01.01.2026.", self.browser.js(header))
        self.assertEqual(
            self.browser.js(
                "return [document.getElementById('editFrom').value,"
                " document.getElementById('editTo').value]"
            ),
            ["01.01.2026.", "01.06.2026."],
        )
        self.browser.js(
            """
            const from = document.getElementById('editFrom');
            from.value = '01.03.2026.';
            from.dispatchEvent(new Event('change'));"""
        )
        shown = self.browser.js(header)
        self.assertNotIn("01.02.2026.", shown)
        self.assertEqual(
            [c for c in shown if c.endswith(".2026.")],
            ["01.03.2026.", "01.04.2026.", "01.05.2026.", "01.06.2026."],
        )
        self.browser.js(
            """
            const to = document.getElementById('editTo');
            to.value = '1.3.2026';
            to.dispatchEvent(new Event('change'));"""
        )
        self.assertTrue(self.notice_shown())
        invalid = self.browser.js(
            """
            const to = document.getElementById('editTo');
            to.value = '31.02.2026.';
            to.dispatchEvent(new Event('change'));
            return to.getAttribute('aria-invalid');"""
        )
        self.assertEqual(invalid, "true")


if __name__ == "__main__":
    unittest.main()
