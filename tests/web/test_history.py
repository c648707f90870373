"""The page "Istorija" in headless Chromium: pages added in one go, the history and events
grids against `stanjomer-cli history` (clipboard text and workbook bytes), the chart,
and the list's notices."""

import pathlib
import shutil
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.common.keys import Keys

from browser import SAMPLES, BrowserTestCase, cli, console_text

PAGES = sorted((SAMPLES / "istorija").glob("*.htm"))


class HistoryPageTest(BrowserTestCase):
    def setUp(self):
        self.browser.open()
        self.browser.show_page("tabIstorija")

    def listed(self):
        return self.browser.js(
            "return Array.from(document.querySelectorAll('#historyFiles li'),"
            " (li) => li.textContent)"
        )

    def show_grid(self, tab):
        self.browser.find(f"#{tab}").click()

    def test_pages_are_listed_by_date_with_where_the_date_came_from(self):
        self.browser.add_history_pages(reversed(PAGES))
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
        self.browser.add_history_pages(PAGES)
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
        self.browser.add_history_pages(PAGES)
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
        self.browser.add_history_pages(PAGES)
        self.browser.messages_shown()
        first = self.browser.js(
            "return document.querySelector('#gridIstorija .grid-row .grid-cell').textContent"
        )
        self.assertEqual(self.browser.find("#chartTitle").text, first)
        self.assertEqual(self.legend(), [first])
        self.assertEqual(
            int(self.browser.find("#historyChart").get_attribute("data-points")), len(PAGES)
        )
        self.browser.find("#chartPercent").click()
        self.assertGreater(
            self.browser.js("return document.querySelectorAll('#historyChart .threshold').length"),
            0,
        )
        self.assertIn("5 %", self.texts("threshold-label"))

    def legend(self):
        return self.browser.js(
            "return Array.from(document.querySelectorAll('#chartLegend li'),"
            " (li) => li.textContent)"
        )

    def texts(self, kind):
        return self.browser.js(
            "return Array.from(document.querySelectorAll('#historyChart .' + arguments[0]),"
            " (t) => t.textContent)",
            kind,
        )

    def test_chart_scales_are_the_cores_on_the_numbers_given(self):
        core = "return stanjomerCore"
        ticks = [  # highest, most intervals, percent, the labels (Serbian: "." and ",")
            (414100, 5, False, ["0", "100.000", "200.000", "300.000", "400.000", "500.000"]),
            (141750, 5, False, ["0", "50.000", "100.000", "150.000"]),
            (7.88, 5, True, ["0 %", "2 %", "4 %", "6 %", "8 %"]),
            (75, 5, True, ["0 %", "20 %", "40 %", "60 %", "80 %"]),
            (0.35, 4, True, ["0,0 %", "0,1 %", "0,2 %", "0,3 %", "0,4 %"]),
        ]
        for highest, intervals, percent, labels in ticks:
            with self.subTest(highest=highest, percent=percent):
                shown = self.browser.js(
                    f"{core}.chartTicks(arguments[0], arguments[1], arguments[2]).labels",
                    highest,
                    intervals,
                    percent,
                )
                self.assertEqual(shown, labels)
        week = 20458  # 05.01.2026.
        dates = [  # pages (days), the axis' and a label's width, the pages labelled
            ([week + 7 * i for i in range(52)], 300, 70, [0, 12, 24, 36, 51]),
            ([week + 7 * i for i in range(12)], 200, 70, [0, 4, 11]),
            ([week + 7 * i for i in range(12)], 800, 70, list(range(12))),
            ([week], 300, 70, [0]),
        ]
        for days, axis, label, shown in dates:
            with self.subTest(pages=len(days), axis=axis):
                self.assertEqual(
                    self.browser.js(
                        f"{core}.chartDatePages(arguments[0], arguments[1], arguments[2])",
                        days,
                        axis,
                        label,
                    ),
                    shown,
                )

    def test_chart_at_a_desks_and_a_phones_width(self):
        self.browser.add_history_pages(PAGES)
        self.browser.messages_shown()
        self.addCleanup(self.browser.driver.set_window_size, 1100, 800)
        page_dates = {p.stem[8:10] + "." + p.stem[5:7] + "." + p.stem[:4] + "." for p in PAGES}
        for width, height in ((1100, 800), (360, 740)):
            for percent in (False, True):
                with self.subTest(width=width, percent=percent):
                    self.browser.driver.set_window_size(width, height)
                    self.browser.find("#chartPercent" if percent else "#chartShares").click()
                    self.browser.wait_for(
                        lambda: self.browser.js(
                            "return document.getElementById('historyChart')"
                            ".querySelectorAll('.date-label').length > 0"
                        )
                    )
                    geometry = self.browser.js(
                        """
                        const svg = document.getElementById('historyChart');
                        const panel = svg.closest('.history-main').getBoundingClientRect();
                        const box = svg.getBoundingClientRect();
                        const boxes = (kind) => Array.from(svg.querySelectorAll('.' + kind),
                          (t) => { const b = t.getBBox(); return [b.x, b.y, b.width, b.height]; });
                        const grid = document.getElementById('gridIstorija');
                        const rows = (grid.clientHeight
                          - grid.querySelector('.grid-header').offsetHeight) / 20;
                        return {svg: [box.left, box.right, box.height], width: svg.clientWidth,
                          panel: [panel.left, panel.right], page: window.innerWidth,
                          rows, dates: boxes('date-label'), values: boxes('value-label'),
                          limits: boxes('threshold-label')};"""
                    )
                    left, right, chart_height = geometry["svg"]
                    self.assertGreaterEqual(chart_height, 220)
                    self.assertGreaterEqual(left, geometry["panel"][0] - 0.5)
                    self.assertLessEqual(right, geometry["panel"][1] + 0.5)
                    self.assertLessEqual(right, geometry["page"])
                    self.assertGreaterEqual(geometry["rows"], 8)
                    for kind, along in (("dates", 0), ("values", 1), ("limits", 1)):
                        boxes = sorted(geometry[kind], key=lambda b: b[along])
                        for a, b in zip(boxes, boxes[1:]):
                            self.assertLessEqual(a[along] + a[along + 2], b[along], kind)
                        for box in boxes:
                            self.assertGreaterEqual(box[0], 0, kind)
                            self.assertLessEqual(box[0] + box[2], geometry["width"] + 0.5, kind)
                    self.assertEqual(bool(geometry["limits"]), percent)
                    dates = self.texts("date-label")
                    self.assertTrue(set(dates) <= page_dates, dates)
                    if width == 360 and percent:
                        self.browser.screenshot("istorija-telefon")

    def test_ctrl_adds_holders_to_the_chart_and_an_event_shows_its_holder(self):
        self.browser.add_history_pages(PAGES)
        self.browser.messages_shown()
        rows = self.browser.driver.find_elements("css selector", "#gridIstorija .grid-row")
        names = [row.find_element("css selector", ".grid-cell").text for row in rows[:7]]
        actions = webdriver.ActionChains(self.browser.driver)
        actions.key_down(Keys.CONTROL)
        for row in rows[1:7]:
            actions.click(row.find_element("css selector", ".grid-cell"))
        actions.key_up(Keys.CONTROL).perform()
        self.assertEqual(self.legend(), names[:5])
        self.browser.js(
            "document.querySelector('#historyChart .marker')"
            ".dispatchEvent(new MouseEvent('mouseenter'))"
        )
        hovered = self.browser.js("return document.getElementById('chartValue').textContent")
        self.assertTrue(hovered.startswith(names[0] + "  01.01.2026.  "), hovered)
        self.show_grid("tabDogadjaji")
        event = self.browser.wait_for(
            lambda: self.browser.driver.find_elements("css selector", "#gridDogadjaji .grid-row")
        )[-1]
        event.find_element("css selector", ".grid-cell").click()
        holder = event.find_elements("css selector", ".grid-cell")[1].text
        self.assertEqual(self.legend(), [holder])

    def test_reading_tells_how_far_it_got_and_stops_when_told(self):
        # Every page's bytes wait until the test lets them go.
        self.browser.js(
            """
            window.heldPages = [];
            File.prototype.arrayBuffer = function () {
              const file = this;
              return new Promise((resolve) => window.heldPages.push(() =>
                resolve(new Response(file).arrayBuffer())));
            };"""
        )
        done = self.browser.history_choices_done()
        self.browser.find("#historyPicker").send_keys("\n".join(str(p.resolve()) for p in PAGES))
        self.browser.wait_for(lambda: self.browser.js("return window.heldPages.length === 1"))
        self.assertTrue(self.browser.find("#historyReading").is_displayed())
        self.assertEqual(
            self.browser.find("#historyReadingText").text, f"Učitano 0 od {len(PAGES)} stranica"
        )
        self.assertFalse(self.browser.find("#btnHistoryAdd").is_enabled())
        self.browser.js("window.heldPages.shift()()")
        self.browser.wait_for(lambda: self.browser.js("return window.heldPages.length === 1"))
        self.assertEqual(
            self.browser.find("#historyReadingText").text, f"Učitano 1 od {len(PAGES)} stranica"
        )
        self.browser.find("#btnHistoryCancel").click()
        self.browser.js("window.heldPages.shift()()")
        self.browser.wait_for(lambda: self.browser.history_choices_done() > done)
        self.assertFalse(self.browser.find("#historyReading").is_displayed())
        self.assertEqual(len(self.listed()), 2)
        self.assertTrue(self.browser.find("#btnHistoryAdd").is_enabled())

    def notice_shown(self):
        return self.browser.js("return !document.getElementById('historyNotice').hidden")

    def test_notices_for_a_page_given_twice_and_too_few_pages(self):
        self.assertTrue(self.notice_shown())
        self.browser.add_history_pages(PAGES[:1])
        self.assertEqual(self.browser.messages_shown(), [])
        self.assertTrue(self.notice_shown())
        self.assertEqual(
            self.browser.find("#historyNotice").text, "Za istoriju su potrebna bar dva stanja."
        )
        self.browser.add_history_pages(PAGES[:2])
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
        self.browser.add_history_pages(PAGES)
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
