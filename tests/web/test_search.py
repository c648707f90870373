"""The "Traži" field above a grid, in headless Chromium: a holder found by a part of the
name among all the rows, read as the pages' names are read, the match selected and shown."""

import pathlib
import shutil
import subprocess
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys

from browser import BIN, SAMPLES, BrowserTestCase, NEW_SAMPLE, OLD_SAMPLE

SELECTED = """
const row = document.querySelector('#' + arguments[0] + ' .grid-row[aria-selected=true]');
return row ? [Number(row.dataset.index), Array.from(row.children, (c) => c.textContent)] : null;
"""


class SearchTest(BrowserTestCase):
    def setUp(self):
        self.browser.open()

    def compare(self, old, new):
        self.browser.choose(1, old)
        self.browser.choose(2, new)
        self.browser.run()
        self.assertEqual(self.browser.messages_shown(), [])

    def type_into(self, field_id, text):
        field = self.browser.find(f"#{field_id}")
        field.clear()
        field.send_keys(text)
        return field

    def test_typed_text_is_read_as_a_name_is(self):
        self.compare(OLD_SAMPLE, NEW_SAMPLE)
        self.browser.show_page("tabRedosled")
        cases = [  # typed, the name selected, or None when nothing is found
            ("petrović", "PETROVIĆ MARKO"),
            ("петровић", "PETROVIĆ MARKO"),
            ("ović ana", "JOVANOVIĆ ANA"),
            ("  žarković ", "ŽARKOVIĆ STEVAN"),
            ("PETROVIC", None),
        ]
        for typed, name in cases:
            with self.subTest(typed=typed):
                self.browser.find("#gridRedosled").click()
                field = self.type_into("searchRedosled", typed)
                selected = self.browser.js(SELECTED, "gridRedosled")
                if name:
                    self.assertEqual(selected[1][2], name)
                    self.assertNotIn("not-found", field.get_attribute("class"))
                else:
                    self.assertIn("not-found", field.get_attribute("class"))

    def test_enter_and_shift_enter_go_to_the_next_and_previous_match(self):
        self.compare(OLD_SAMPLE, NEW_SAMPLE)
        self.browser.show_page("tabRedosled")
        rows = self.browser.grid("gridRedosled")["rows"]
        matches = [index for index, row in enumerate(rows) if "VIĆ" in row[2][0]]
        self.assertGreater(len(matches), 2)
        field = self.type_into("searchRedosled", "vić")
        seen = [self.browser.js(SELECTED, "gridRedosled")[0]]
        for _ in range(len(matches)):
            field.send_keys(Keys.ENTER)
            seen.append(self.browser.js(SELECTED, "gridRedosled")[0])
        self.assertEqual(seen, matches + matches[:1])
        field.send_keys(Keys.SHIFT, Keys.ENTER)
        self.assertEqual(self.browser.js(SELECTED, "gridRedosled")[0], matches[-1])

    def test_both_names_of_a_row_are_searched(self):
        self.compare(OLD_SAMPLE, NEW_SAMPLE)
        rows = [[cell[0] for cell in row] for row in self.browser.grid("gridPromene")["rows"]]
        buying = [row[0] for row in rows]
        for column in (0, 4):  # "Kupovina"'s name, "Prodaja"'s name
            with self.subTest(column=column):
                # A name in this column only, from the second row on.
                index, name = next(
                    (index, row[column])
                    for index, row in enumerate(rows)
                    if index > 0
                    and row[column]
                    and sum(row[column] in other for other in buying + [r[4] for r in rows]) == 1
                )
                self.type_into("searchPromene", name.lower())
                self.assertEqual(self.browser.js(SELECTED, "gridPromene")[0], index)

    def test_ctrl_f_in_a_grid_goes_to_its_field(self):
        self.compare(OLD_SAMPLE, NEW_SAMPLE)
        grid = self.browser.find("#gridPromene")
        self.browser.js("arguments[0].focus()", grid)
        grid.send_keys(Keys.CONTROL, "f")
        self.assertEqual(self.browser.js("return document.activeElement.id"), "searchPromene")
        self.assertEqual(self.browser.find("#searchPromene").get_attribute("type"), "search")

    def test_a_match_far_down_is_scrolled_to_and_drawn(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="stanjomer-search-"))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        old, new = folder / "staro.htm", folder / "novo.htm"
        subprocess.run(
            [str(BIN / "generate_pages"), "5000", "2026", str(old), str(new)],
            check=True,
            capture_output=True,
        )
        self.compare(old, new)
        self.browser.show_page("tabRedosled")
        last = self.browser.js(
            """
            const grid = document.getElementById('gridRedosled');
            grid.scrollTop = grid.scrollHeight;
            grid.dispatchEvent(new Event('scroll'));
            await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
            const rows = Array.from(grid.querySelectorAll('.grid-row'));
            const index = (row) => Number(row.dataset.index);
            const row = rows.reduce((a, b) => (index(a) > index(b) ? a : b));
            grid.scrollTop = 0;
            grid.dispatchEvent(new Event('scroll'));
            return [Number(row.dataset.index), row.children[2].textContent];"""
        )
        self.assertGreater(last[0], 4000)
        self.type_into("searchRedosled", last[1].lower())
        self.browser.js(
            "await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)))"
        )
        selected = self.browser.js(SELECTED, "gridRedosled")
        self.assertIsNotNone(selected, "the match is not drawn")
        self.assertEqual(selected[1][2], last[1])
        self.browser.screenshot("trazi")


class HistorySearchTest(BrowserTestCase):
    """The same field above "Istorija" and "Događaji", with Ctrl+F in each."""

    def setUp(self):
        self.browser.open()
        self.browser.show_page("tabIstorija")
        self.browser.add_history_pages(sorted((SAMPLES / "istorija").glob("*.htm")))

    def test_ctrl_f_and_typing_select_a_holder_in_each_history_grid(self):
        cases = [  # sub-tab, field, grid, the name column
            ("tabIstorijaGrid", "searchIstorija", "gridIstorija", 0),
            ("tabDogadjaji", "searchDogadjaji", "gridDogadjaji", 1),
        ]
        for tab, field_id, grid_id, column in cases:
            with self.subTest(grid=grid_id):
                self.browser.find(f"#{tab}").click()
                rows = [[cell[0] for cell in row] for row in self.browser.grid(grid_id)["rows"]]
                names = [row[column] for row in rows]
                # The last name in no other name and not in the first row, so that no
                # selection left over can pass for the match.
                distinct = set(names)
                name = [
                    n
                    for n in names
                    if n and n not in names[0] and sum(n in other for other in distinct) == 1
                ][-1]
                grid = self.browser.find(f"#{grid_id}")
                self.browser.js("arguments[0].focus()", grid)
                grid.send_keys(Keys.CONTROL, "f")
                self.assertEqual(self.browser.js("return document.activeElement.id"), field_id)
                field = self.browser.find(f"#{field_id}")
                self.assertEqual(field.get_attribute("type"), "search")
                field.send_keys(name.lower())
                self.browser.js(
                    "await new Promise((resolve) =>"
                    " requestAnimationFrame(() => setTimeout(resolve, 0)))"
                )
                selected = self.browser.js(SELECTED, grid_id)
                self.assertIsNotNone(selected, "the match is not drawn")
                self.assertEqual(selected[1][column], name)
                self.assertEqual(rows[selected[0]][column], name)
                field.clear()
                field.send_keys("nema takvog imena")
                self.assertIn("not-found", field.get_attribute("class"))


if __name__ == "__main__":
    unittest.main()
