"""The page with an English browser language: the grids group digits with ",", as the
desktop does under a regional setting whose separator is a comma."""

import unittest

from browser import BrowserTestCase, NEW_SAMPLE, OLD_SAMPLE, desktop_grids


class EnglishPageTest(BrowserTestCase):
    language = "en-US"

    def test_grids_group_digits_with_commas(self):
        desktop = desktop_grids(",", OLD_SAMPLE, NEW_SAMPLE)
        self.browser.choose(1, OLD_SAMPLE)
        self.browser.choose(2, NEW_SAMPLE)
        self.browser.run()
        for grid_id, tab, expected in (
            ("gridPromene", "tabPromena", desktop["gridPromene"]),
            ("gridRedosled", "tabRedosled", desktop["gridRedosled"]),
        ):
            with self.subTest(grid=grid_id):
                self.browser.show_page(tab)
                shown = self.browser.grid(grid_id)
                texts = [[text for text, _ in row] for row in shown["rows"]]
                self.assertEqual(texts, [[text for text, _ in row] for row in expected["rows"]])
        self.assertIn("152,340", texts[0])


if __name__ == "__main__":
    unittest.main()
