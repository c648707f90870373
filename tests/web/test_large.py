"""A pair of 100,000-holder pages: the result is shown with only the visible rows in the
document, and the last rows are reached by scrolling."""

import subprocess
import unittest

from browser import BIN, BrowserTestCase

HOLDERS = 100000


def generate_pair(folder):
    old = folder / "staro-100000.htm"
    new = folder / "novo-100000.htm"
    subprocess.run(
        [str(BIN / "generate_pages"), str(HOLDERS), "2026", str(old), str(new)],
        check=True,
        capture_output=True,
    )
    return old, new


class LargePageTest(BrowserTestCase):
    folder_prefix = "stanjomer-large-"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.old, cls.new = generate_pair(cls.folder)

    def test_result_keeps_fewer_than_300_rows_in_the_document(self):
        self.browser.choose(1, self.old)
        self.browser.choose(2, self.new)
        self.browser.run()
        self.browser.messages_shown()
        count_rows = "return document.querySelectorAll('.grid-row').length"
        for tab, grid_id in (("tabPromena", "gridPromene"), ("tabRedosled", "gridRedosled")):
            with self.subTest(grid=grid_id):
                self.browser.show_page(tab)
                total = self.browser.js(
                    "const grid = document.getElementById(arguments[0]);"
                    " return Number(grid.getAttribute('aria-rowcount'))",
                    grid_id,
                )
                self.assertGreater(total, HOLDERS if grid_id == "gridRedosled" else 1000)
                self.browser.js(
                    """
                    const grid = document.getElementById(arguments[0]);
                    grid.scrollTop = grid.scrollHeight;
                    grid.dispatchEvent(new Event('scroll'));""",
                    grid_id,
                )
                last = self.browser.wait_for(
                    lambda: self.browser.js(
                        """
                    const rows = document.querySelectorAll('#' + arguments[0] + ' .grid-row');
                    return Math.max(
                      ...Array.from(rows, (row) => Number(row.getAttribute('aria-rowindex'))));""",
                        grid_id,
                    )
                    == total
                )
                self.assertTrue(last)
                self.assertGreater(self.browser.js(count_rows), 0)
                self.assertLess(self.browser.js(count_rows), 300)


if __name__ == "__main__":
    unittest.main()
