"""A watch list on "Istorija" in headless Chromium: the watched holders marked in the history
grid, "Samo praćeni" limiting "Događaji" (and its clipboard text) to them, and a file that
is not UTF-8 named by its line."""

import unittest

from browser import SAMPLES, BrowserTestCase, cli, console_text

PAGES = sorted((SAMPLES / "istorija").glob("*.htm"))
WATCHED = "# praćeni\nPETROVIĆ MARKO\n\njovanović *\nčolić *\nINVESTICIONI FOND MORAVA A.D.\n"


def is_watched(name):
    return name in ("PETROVIĆ MARKO", "INVESTICIONI FOND MORAVA A.D.") or name.startswith(
        ("JOVANOVIĆ ", "ČOLIĆ ")
    )


# Every row of a grid as (name cell's text, whether the row is marked watched), scrolled through.
MARKS = """
const grid = document.getElementById(arguments[0]);
const name = Number(arguments[1]);
const rows = new Map();
await scrollThrough(grid, (row) => rows.set(Number(row.dataset.index),
  [row.children[name].textContent, row.classList.contains('watched')]));
return Array.from(rows.keys()).sort((a, b) => a - b).map((i) => rows.get(i));"""


class WatchListTest(BrowserTestCase):
    folder_prefix = "stanjomer-praceni-"

    def setUp(self):
        self.browser.open()
        self.browser.show_page("tabIstorija")
        self.browser.add_history_pages(PAGES)
        self.assertEqual(self.browser.messages_shown(), [])

    def choose_watch_list(self, data, name="praceni.txt"):
        path = self.folder / name
        path.write_bytes(data)
        self.browser.pick_for_history("watchPicker", [path])
        return path

    def marks(self, grid_id, name_column):
        return self.browser.scroll_through(MARKS, grid_id, name_column)

    def test_watched_holders_are_marked_in_the_history_grid(self):
        self.assertFalse(any(marked for _, marked in self.marks("gridIstorija", 0)))
        path = self.choose_watch_list(WATCHED.encode("utf-8"))
        self.assertEqual(self.browser.messages_shown(), [])
        self.assertEqual(self.browser.find("#watchName").text, path.name)
        rows = self.marks("gridIstorija", 0)
        self.assertEqual([marked for _, marked in rows], [is_watched(name) for name, _ in rows])
        self.assertEqual(sum(marked for _, marked in rows), 5)  # PETROVIĆ MARKO twice
        # The grid's text and the tool's stay as they were: the mark is no text.
        text, _ = self.browser.copy()
        self.assertEqual(console_text(text), cli("history", "--first-12", *PAGES))
        self.browser.screenshot("istorija-praceni")
        self.browser.find("#btnWatchClear").click()
        self.browser.wait_for(lambda: not any(m for _, m in self.marks("gridIstorija", 0)))
        self.assertEqual(self.browser.find("#watchName").text, "")

    def test_samo_praceni_limits_the_events_and_their_clipboard_text(self):
        self.choose_watch_list(WATCHED.encode("utf-8"))
        self.browser.messages_shown()
        self.browser.find("#tabDogadjaji").click()
        every = self.marks("gridDogadjaji", 1)
        self.browser.set_first_twelve(False)
        all_text, _ = self.browser.copy()
        self.browser.find("#checkSamoPraceni").click()
        limited = self.marks("gridDogadjaji", 1)
        self.assertEqual(
            [name for name, _ in limited], [name for name, _ in every if is_watched(name)]
        )
        self.assertGreater(len(limited), 0)
        self.assertLess(len(limited), len(every))
        text, _ = self.browser.copy()
        lines = all_text.split("\r\n")
        # The captions' line, then the watched holders' events in the grid's order.
        expected = [lines[0]] + [line for line in lines[1:] if is_watched(line.split("\t")[1])]
        self.assertEqual(text.split("\r\n"), expected)
        self.browser.screenshot("dogadjaji-samo-praceni")
        self.browser.find("#checkSamoPraceni").click()
        self.assertEqual(len(self.marks("gridDogadjaji", 1)), len(every))

    def test_a_watch_list_that_is_not_utf8_is_named_by_its_line(self):
        self.choose_watch_list(WATCHED.encode("utf-8"))
        watched = self.marks("gridIstorija", 0)
        self.choose_watch_list(
            "PETROVIĆ MARKO\n".encode("utf-8") + "JOVANOVIĆ ANA\n".encode("cp1250"),
            "stara-lista.txt",
        )
        # The window's words: the file, then the parser's line on a line of its own.
        self.assertEqual(
            self.browser.messages_shown(),
            [("warning", "Lista praćenja nije učitana: stara-lista.txt\nline 2: not UTF-8 text")],
        )
        # The list in use stays, as in the window.
        self.assertEqual(self.browser.find("#watchName").text, "praceni.txt")
        self.assertEqual(self.marks("gridIstorija", 0), watched)
        self.assertTrue(any(marked for _, marked in watched))


if __name__ == "__main__":
    unittest.main()
