"""Names that look like markup, in headless Chromium: shown literally in the result grids, the
history grid and the chart legend; no element is made of them and no script of theirs runs."""

import unittest

from browser import BrowserTestCase

# As a saved page writes them (escaped), and as the page must show them.
NAMES = [
    ("&lt;b&gt;X&lt;/b&gt;", "<b>X</b>"),
    ("&lt;img src=x onerror=alert(1)&gt;", "<img src=x onerror=alert(1)>"),
]
OTHERS = ["PETROVIĆ MARKO", "JOVANOVIĆ ANA"]


def register_page(date, counts):
    """A small register page stating `date`, one row per (escaped name, count), laid out as
    the register's saved pages are."""
    counts = list(counts)
    total = sum(count for _, count in counts)
    lines = [
        "<!DOCTYPE html>",
        "<html>",
        '<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8">',
        "<title>Centralni registar HoV - Jedinstvena evidencija akcionara</title></head>",
        "<body>",
        f"<p>Emitent: <b>PRIMER A.D.</b>, stanje na dan {date}</p>",
        '<table class="akcionari" border="1" cellpadding="2">',
        "<tr>",
        "<th>Red. br.</th>",
        "<th>Naziv akcionara</th>",
        "<th>Broj akcija</th>",
        "<th>% od ukupne emisije</th>",
        "</tr>",
    ]
    for i, (name, count) in enumerate(counts, 1):
        percent = f"{count / total * 100:.4f}".replace(".", ",")
        lines += [
            "<tr>",
            f'<td align="right">{i}.</td>',
            f"<td>{name}</td>",
            f'<td align="right">{count}</td>',
            f'<td align="right">{percent}</td>',
            "</tr>",
        ]
    footer = ["</table>", '<p><a href="javascript:history.back()">[Povratak na pretragu]</a></p>']
    return "\n".join(lines + footer + ["</body>", "</html>", ""])


# Elements of the kinds the names spell, and calls of alert, anywhere in the document.
TRAPS = """
return [document.querySelectorAll('b, img').length, window.alertCalls || 0];
"""


class MarkupNamesTest(BrowserTestCase):
    folder_prefix = "stanjomer-markup-"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        names = [escaped for escaped, _ in NAMES] + OTHERS
        cls.old = cls.folder / "2026-01-01.htm"
        cls.new = cls.folder / "2026-02-01.htm"
        cls.old.write_text(register_page("01.01.2026", zip(names, [500, 300, 150, 50])), "utf-8")
        cls.new.write_text(register_page("01.02.2026", zip(names, [300, 520, 150, 30])), "utf-8")

    def setUp(self):
        self.browser.open()
        self.browser.js("window.alertCalls = 0; window.alert = () => { window.alertCalls += 1; };")
        self.clean = self.browser.js(TRAPS)[0]

    def assertShownLiterally(self, texts, where):
        shown = {text.upper() for text in texts}
        for _, literal in NAMES:
            self.assertIn(literal.upper(), shown, where)

    def assertNoTrapSprung(self):
        self.browser.js(
            "await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50)))"
        )
        self.assertEqual(self.browser.js(TRAPS), [self.clean, 0])

    def test_result_grids_show_the_names_as_text(self):
        self.browser.choose(1, self.old)
        self.browser.choose(2, self.new)
        self.browser.run()
        cases = [("gridPromene", "tabPromena"), ("gridRedosled", "tabRedosled")]
        for grid_id, tab in cases:
            with self.subTest(grid=grid_id):
                self.browser.show_page(tab)
                rows = self.browser.grid(grid_id)["rows"]
                self.assertShownLiterally([cell[0] for row in rows for cell in row], grid_id)
        self.assertNoTrapSprung()

    def test_history_grid_and_chart_legend_show_the_names_as_text(self):
        self.browser.show_page("tabIstorija")
        self.browser.add_history_pages([self.old, self.new])
        rows = self.browser.grid("gridIstorija")["rows"]
        names = [row[0][0] for row in rows]
        self.assertShownLiterally(names, "gridIstorija")
        # Each markup name charted in turn: the legend and the chart's title hold its text.
        for _, literal in NAMES:
            with self.subTest(name=literal):
                index = [name.upper() for name in names].index(literal.upper())
                self.browser.find(
                    f"#gridIstorija .grid-row[data-index='{index}'] .grid-cell"
                ).click()
                legend = self.browser.js(
                    "return Array.from(document.querySelectorAll('#chartLegend li'),"
                    " (li) => li.textContent)"
                )
                self.assertEqual([text.upper() for text in legend], [literal.upper()])
                self.assertEqual(
                    self.browser.js(
                        "return document.getElementById('chartTitle').textContent"
                    ).upper(),
                    literal.upper(),
                )
                self.assertGreater(
                    self.browser.js("return document.querySelectorAll('#historyChart *').length"),
                    0,
                )
                self.assertEqual(
                    self.browser.js(
                        "return document.querySelectorAll("
                        "'#chartLegend b, #chartLegend img, #historyChart b, #historyChart img,"
                        " .grid b, .grid img').length"
                    ),
                    0,
                )
        self.assertNoTrapSprung()


if __name__ == "__main__":
    unittest.main()
