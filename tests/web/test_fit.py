"""The grids' columns in headless Chromium: number columns as wide as the widest value, cut
names with their text as a tooltip, columns widened by dragging, a name column that stays."""

import subprocess
import unittest

from selenium.webdriver.common.action_chains import ActionChains

from browser import BIN, BrowserTestCase, NEW_SAMPLE, OLD_SAMPLE

# Enough holders for seven-digit numbers and negative differences of them.
HOLDERS = 2000

# Every row of a grid, scrolled through: per column, whether some cell's text overflows it,
# and each name cell's text, whether it is cut, and its tooltip.
SCAN = """
const grid = document.getElementById(arguments[0]);
const nameColumn = Number(arguments[1]);
const overflowing = new Set();
const names = [];
await scrollThrough(grid, (row) => {
  Array.from(row.children).forEach((cell, c) => {
    const cut = cell.scrollWidth > cell.clientWidth;
    if (cell.classList.contains('left')) {
      if (c === nameColumn) names.push([cell.textContent, cut, cell.getAttribute('title')]);
    } else if (cut) {
      overflowing.add(c + ': ' + cell.textContent);
    }
  });
});
return {overflowing: Array.from(overflowing), names};
"""

GRIDS = (("tabPromena", "gridPromene", 0), ("tabRedosled", "gridRedosled", 2))


class GridFitTest(BrowserTestCase):
    window_size = (1366, 800)
    folder_prefix = "stanjomer-fit-"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.old = cls.folder / "staro.htm"
        cls.new = cls.folder / "novo.htm"
        subprocess.run(
            [str(BIN / "generate_pages"), str(HOLDERS), "2026", str(cls.old), str(cls.new)],
            check=True,
            capture_output=True,
        )

    def setUp(self):
        self.browser.driver.set_window_size(1366, 800)
        self.browser.open()

    def compare(self, old, new):
        self.browser.choose(1, old)
        self.browser.choose(2, new)
        self.browser.run()
        self.assertEqual(self.browser.messages_shown(), [])

    def test_no_number_cell_overflows_at_a_desktops_and_a_phones_width(self):
        for width, height in ((1366, 800), (390, 844)):
            self.browser.driver.set_window_size(width, height)
            self.browser.open()
            self.compare(self.old, self.new)
            for tab, grid_id, name_column in GRIDS:
                with self.subTest(width=width, grid=grid_id):
                    self.browser.show_page(tab)
                    scanned = self.browser.scroll_through(SCAN, grid_id, name_column)
                    self.assertGreater(len(scanned["names"]), 500)
                    self.assertEqual(scanned["overflowing"], [])
                    cut_captions = self.browser.js(
                        """
                        return Array.from(document.querySelectorAll(
                            '#' + arguments[0] + ' .grid-header-row:last-child > *'))
                          .filter((cell) => cell.scrollWidth > cell.clientWidth)
                          .map((cell) => cell.textContent);""",
                        grid_id,
                    )
                    self.assertEqual(cut_captions, [])

    def test_cut_names_carry_their_whole_text_as_tooltip(self):
        # At a phone's width the name columns have no width to spare: long names are cut.
        self.browser.driver.set_window_size(390, 844)
        self.browser.open()
        self.compare(OLD_SAMPLE, NEW_SAMPLE)
        for tab, grid_id, name_column in GRIDS:
            with self.subTest(grid=grid_id):
                self.browser.show_page(tab)
                names = self.browser.scroll_through(SCAN, grid_id, name_column)["names"]
                self.assertTrue(any(cut for _, cut, _ in names), "no name is cut")
                for text, cut, title in names:
                    self.assertEqual(title, text if cut else None, text)

    def test_dragging_a_header_edge_widens_its_column(self):
        self.compare(OLD_SAMPLE, NEW_SAMPLE)
        width = "return arguments[0].getBoundingClientRect().width"
        header = self.browser.find("#gridPromene .grid-header-row:last-child > :first-child")
        cell = self.browser.find("#gridPromene .grid-row .grid-cell")
        before = self.browser.js(width, header)
        edge = header.find_element("css selector", ".grid-resizer")
        ActionChains(self.browser.driver).click_and_hold(edge).move_by_offset(
            120, 0
        ).release().perform()
        self.assertAlmostEqual(self.browser.js(width, header), before + 120, delta=2)
        self.assertAlmostEqual(self.browser.js(width, cell), before + 120, delta=2)

    def test_name_column_stays_in_view_while_the_grid_scrolls_sideways(self):
        self.browser.driver.set_window_size(390, 844)
        self.browser.open()
        self.compare(OLD_SAMPLE, NEW_SAMPLE)
        self.browser.show_page("tabRedosled")
        shown = self.browser.js(
            """
            const grid = document.getElementById('gridRedosled');
            grid.scrollLeft = grid.scrollWidth;
            await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
            const name = grid.querySelector('.grid-row .grid-cell.name').getBoundingClientRect();
            const left = grid.getBoundingClientRect().left + grid.clientLeft;
            return {scrolled: grid.scrollLeft, left: name.left - left, right: name.right - left,
                    width: name.width, view: grid.clientWidth};
            """
        )
        self.assertGreater(shown["scrolled"], 100)
        # At the grid's left edge; a name column wider than the grid shows its right part.
        self.assertLessEqual(shown["left"], 1)
        self.assertGreaterEqual(shown["right"], min(shown["width"], shown["view"]) - 1)
        self.browser.screenshot("ime-ostaje")


if __name__ == "__main__":
    unittest.main()
