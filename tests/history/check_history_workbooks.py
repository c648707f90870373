#!/usr/bin/python3
"""The history grids saved by "stanjomer-cli history --xls", read back by xlrd and LibreOffice.

    check_history_workbooks.py <stanjomer-cli> <folder of pages>
"""
import glob
import os
import subprocess
import sys
import tempfile

import xlrd

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xls_readers import check, check_container, failures, libreoffice_rows, open_book  # noqa: E402


def cli(tool, *arguments):
    return subprocess.run(
        [tool, "history"] + list(arguments),
        capture_output=True,
        text=True,
        timeout=300,
        env=dict(os.environ, LC_ALL="C"),
    )


def check_grid(tool, work, pages, name, *options):
    result = cli(tool, *options, "--xls", os.path.join(work, name), *pages)
    check(result.returncode == 0, "%s: exit %d %s" % (name, result.returncode, result.stderr))
    path = result.stdout.strip()
    check_container(path)
    book = open_book(path)
    check(book.sheet_names() == [os.path.splitext(name)[0]], "sheet name %r" % book.sheet_names())
    sheet = book.sheet_by_index(0)
    text = cli(tool, *options, *pages).stdout.rstrip("\n").split("\n")
    expected = [line.split("\t") for line in text]
    check(
        (sheet.nrows, sheet.ncols) == (len(expected), len(expected[0])),
        "%s: size %r for %d x %d"
        % (name, (sheet.nrows, sheet.ncols), len(expected), len(expected[0])),
    )
    check(sheet.row_values(0) == expected[0], "%s: captions %r" % (name, sheet.row_values(0)))
    for r, row in enumerate(expected[1:], start=1):
        for c, want in enumerate(row):
            cell = sheet.cell(r, c)
            if want == "-":  # the holder is absent: an empty cell
                check(
                    cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK),
                    "%s %d,%d %r" % (name, r, c, cell),
                )
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                if (
                    "," in want and len(want.split(",")[-1]) == 2
                ):  # a percent shown with two decimals after a decimal comma
                    check(
                        abs(cell.value - float(want.replace(",", "."))) < 0.005,
                        "%s %d,%d %r vs %r" % (name, r, c, cell, want),
                    )
                else:
                    check(
                        cell.value == int(want.replace(".", "")),
                        "%s %d,%d %r vs %r" % (name, r, c, cell, want),
                    )
            else:
                check(
                    cell.ctype == xlrd.XL_CELL_TEXT and cell.value == want,
                    "%s %d,%d %r vs %r" % (name, r, c, cell, want),
                )
    return path, expected, book, sheet


def colour(book, sheet, r, c):
    xf = book.xf_list[sheet.cell_xf_index(r, c)]
    return book.colour_map.get(book.font_list[xf.font_index].colour_index)


def main():
    tool, folder = sys.argv[1], sys.argv[2]
    pages = sorted(glob.glob(os.path.join(folder, "*.htm")))
    with tempfile.TemporaryDirectory() as work:
        # The cell-drawing colours are the screen's; the workbook keeps the styles' (as the
        # ranking grid's workbook does), so its text is black.
        history, rows, book, sheet = check_grid(tool, work, pages, "Istorija.xls")
        check(
            colour(book, sheet, 1, rows[0].index("Promena")) in (None, (0, 0, 0)),
            "Promena text black",
        )
        events, event_rows, _, _ = check_grid(tool, work, pages, "Dogadjaji.xls", "--events")
        check_grid(tool, work, pages, "Promene.xls", "--changed-only", "--first-12")

        read = libreoffice_rows(work, [history, events])
        for path, expected in ((history, rows), (events, event_rows)):
            got = read[path]
            check(len(got) == len(expected), "LibreOffice: %d rows of %s" % (len(got), path))
            if not got:
                continue
            check(got[0] == expected[0], "LibreOffice captions %r" % got[0])
            names = [row[1 if path == events else 0] for row in got[1:]]
            check(
                names == [row[1 if path == events else 0] for row in expected[1:]],
                "LibreOffice names",
            )
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
