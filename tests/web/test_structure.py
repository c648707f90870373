"""The sub-page "Struktura" of "Istorija" in headless Chromium: its table against
`stanjomer-cli structure` (figures, clipboard text and workbook bytes), its two charts inside
their panels at a desktop's and a phone's width, and a user's kinds file."""

import csv
import io
import unittest

from browser import SAMPLES, BrowserTestCase, cli, console_text

PAGES = sorted((SAMPLES / "istorija").glob("*.htm"))
# The table's columns, in order, by the tool's keys for scripts.
KINDS = ("custody", "fund", "bank", "state", "company", "person")
KEYS = ["date", "holders", "shares", "top1", "top5", "top10", "hhi", "major", "below5"] + [
    f"kind_{kind}_{figure}" for kind in KINDS for figure in ("holders", "shares")
]
DECIMAL_KEYS = {"top1", "top5", "top10", "hhi", "below5"}
# Where a chart may lie: inside its SVG, and the SVG (its legend, the strip above the
# table) inside the page's width.
OUTSIDE = """
const outside = [];
const view = document.documentElement.clientWidth;
for (const svg of document.querySelectorAll('#structureFigure svg')) {
  const box = svg.getBoundingClientRect();
  if (box.width < 100 || box.height < 100) outside.push([svg.id, 'too small', box.width]);
  if (box.left < 0 || box.right > view + 0.5) outside.push([svg.id, 'beyond the page', box.right]);
  for (const part of svg.querySelectorAll('text, circle, rect, path, line')) {
    const r = part.getBoundingClientRect();
    if (r.left < box.left - 0.5 || r.right > box.right + 0.5 || r.top < box.top - 0.5 ||
        r.bottom > box.bottom + 0.5) {
      outside.push([svg.id, part.tagName, part.textContent]);
    }
  }
}
for (const item of document.querySelectorAll('.history-main .filter-strip > *')) {
  if (item.getBoundingClientRect().right > view + 0.5) outside.push(['strip', item.id]);
}
for (const item of document.querySelectorAll('#structureFigure li')) {
  if (item.getBoundingClientRect().right > view + 0.5) outside.push(['legend', item.textContent]);
}
return outside;"""


def tool_rows(*options):
    """The tool's structure of the sample pages as rows of its TSV output."""
    rows = list(
        csv.reader(
            io.StringIO(cli("structure", "--format", "tsv", *options, *PAGES)), delimiter="\t"
        )
    )
    return rows[0], rows[1:]


def figure_of(key, text):
    """A cell of the table as the number (or ISO date) the tool writes for scripts."""
    if key == "date":
        day, month, year = text.rstrip(".").split(".")
        return f"{year}-{month}-{day}"
    if key in DECIMAL_KEYS:
        return float(text.replace(",", "."))
    return int(text.replace(".", ""))


class StructurePageTest(BrowserTestCase):
    folder_prefix = "stanjomer-struktura-"

    def setUp(self):
        self.open_with_pages()

    def open_with_pages(self):
        self.browser.open()
        self.browser.show_page("tabIstorija")
        self.browser.add_history_pages(PAGES)
        self.assertEqual(self.browser.messages_shown(), [])
        self.browser.show_page("tabStruktura")

    def choose_kinds(self, text, name="vrste.txt"):
        path = self.folder / name
        path.write_text(text, encoding="utf-8")
        self.browser.pick_for_history("kindsPicker", [path])
        return path

    def assert_table_is_the_tools(self, *options):
        header, expected = tool_rows(*options)
        self.assertEqual(header, KEYS)
        shown = self.browser.grid("gridStruktura")["rows"]
        self.assertEqual(len(shown), len(expected))
        for row, wanted in zip(shown, expected):
            for key, (text, _), value in zip(KEYS, row, wanted):
                with self.subTest(date=wanted[0], key=key):
                    got = figure_of(key, text)
                    if key in DECIMAL_KEYS:  # the table shows two decimals, the tool four
                        self.assertAlmostEqual(got, float(value), delta=0.005 + 1e-9)
                    else:
                        self.assertEqual(str(got), value)

    def test_table_holds_the_tools_figures_per_date(self):
        captions = [cell for cell, _ in self.browser.grid("gridStruktura")["header"][-1]]
        self.assertEqual(captions[:4], ["Datum", "Akcionara", "Akcija", "Najveći %"])
        self.assertIn("Fizička lica: akcija", captions)
        self.assert_table_is_the_tools()

    def test_clipboard_and_workbook_are_the_tools(self):
        self.browser.set_first_twelve(False)
        text, messages = self.browser.copy()
        self.assertEqual(messages, [("information", "Informacije su iskopirane na clipboard.")])
        self.assertEqual(console_text(text), cli("structure", *PAGES))
        downloaded = self.browser.download()
        self.assertEqual(downloaded.name, "Struktura.xls")
        expected = self.folder / "Struktura.xls"
        cli("structure", "--xls", expected, *PAGES)
        self.assertEqual(downloaded.read_bytes(), expected.read_bytes())
        downloaded.unlink()

    def test_charts_stay_inside_their_panels_at_a_desktops_and_a_phones_width(self):
        driver = self.browser.driver
        for width, name in ((1100, "struktura"), (360, "struktura-telefon")):
            with self.subTest(width=width):
                driver.execute_cdp_cmd(
                    "Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": 800, "deviceScaleFactor": 1, "mobile": width < 600},
                )
                self.addCleanup(driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
                self.open_with_pages()
                self.browser.wait_for(
                    lambda: self.browser.js(
                        "return document.getElementById('chartVrste').dataset.bars"
                    )
                )
                self.assertEqual(
                    self.browser.js("return document.documentElement.scrollWidth"), width
                )
                points = self.browser.find("#chartKoncentracija").get_attribute("data-points")
                self.assertEqual(int(points), 4 * len(PAGES))
                self.assertGreaterEqual(
                    int(self.browser.find("#chartVrste").get_attribute("data-bars")), len(PAGES)
                )
                self.assertEqual(self.browser.js(OUTSIDE), [])
                legend = self.browser.js(
                    "return Array.from(document.querySelectorAll('#legendKoncentracija li'),"
                    " (li) => li.textContent)"
                )
                self.assertEqual(legend, ["Najveći %", "Prvih 5 %", "Ispod 5 %", "HHI"])
                self.browser.screenshot(name)
                driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_a_users_kinds_come_before_the_shipped_ones(self):
        rules = "# fondovi\n\nfund PETROVIĆ\n"
        path = self.choose_kinds(rules)
        self.assertEqual(self.browser.messages_shown(), [])
        self.assertEqual(self.browser.find("#kindsName").text, path.name)
        self.assert_table_is_the_tools("--kinds", path)

    def test_a_malformed_kinds_line_is_reported_by_its_number(self):
        cases = [  # rules, what the message says of them
            (
                "fund FOND\nzemlja SRBIJA\n",
                "line 2: unknown kind 'zemlja' (custody, fund, bank, state, company or person)",
            ),
            ("# samo\nbank\n", "line 2: expected a kind, a blank and a word or phrase"),
        ]
        for rules, said in cases:
            with self.subTest(said=said):
                good = self.choose_kinds("fund PETROVIĆ\n")
                self.choose_kinds(rules, "nove-vrste.txt")
                # The window's words: the file, then the parser's line on a line of its own.
                self.assertEqual(
                    self.browser.messages_shown(),
                    [("warning", f"Pravila za vrste imalaca nisu učitana: nove-vrste.txt\n{said}")],
                )
                # The rules in use stay, as in the window.
                self.assertEqual(self.browser.find("#kindsName").text, good.name)
                self.assert_table_is_the_tools("--kinds", good)

    def test_nothing_is_kept_in_the_browsers_storage(self):
        self.choose_kinds("fund PETROVIĆ\n")
        self.browser.messages_shown()
        kept = self.browser.js(
            "return [localStorage.length, sessionStorage.length, document.cookie]"
        )
        self.assertEqual(kept, [0, 0, ""])


if __name__ == "__main__":
    unittest.main()
