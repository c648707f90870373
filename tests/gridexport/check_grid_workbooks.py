#!/usr/bin/python3
"""The program's two result grids saved by stanjomer-cli --xls, read back by real readers.

    check_grid_workbooks.py <stanjomer-cli> <samples folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile

import xlrd

GREEN, RED, BUTTON_FACE = (0, 160, 0), (160, 0, 0), (240, 240, 240)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xls_readers import (  # noqa: E402
    check,
    check_container,
    check_with_poi,
    failures,
    libreoffice_rows,
    libreoffice_sheets,
    open_book,
)


def font_and_fill(book, sheet, r, c):
    xf = book.xf_list[sheet.cell_xf_index(r, c)]
    font = book.font_list[xf.font_index]
    return (
        book.colour_map.get(font.colour_index),
        font.name,
        font.height // 20,
        book.colour_map.get(xf.background.pattern_colour_index),
    )


def width_units(pixels):
    """Column width in 1/256 of a character for a pixel width at 96 dpi."""
    return int(round(pixels * 36.6))


def cli(tool, *arguments):
    return subprocess.run(
        [tool] + list(arguments),
        capture_output=True,
        text=True,
        timeout=850,  # under the test's own limit: a sanitized build on a busy machine is slow
        env=dict(os.environ, LC_ALL="C"),
    )


def saved(tool, work, name, *options):
    old, new = SAMPLES
    result = cli(tool, *options, "--xls", os.path.join(work, name), old, new)
    check(result.returncode == 0, "%s: exit %d %s" % (name, result.returncode, result.stderr))
    path = result.stdout.strip()
    check(
        path == os.path.join(work, os.path.splitext(name)[0] + ".xls"),
        "%s: printed %r" % (name, path),
    )
    return path


def clipboard_rows(tool, *options):
    old, new = SAMPLES
    result = cli(tool, *options, old, new)
    return [line.split("\t") for line in result.stdout.rstrip("\n").split("\n")]


def check_changes(tool, work):
    path = saved(tool, work, "Promena broja akcija.xls")
    check_container(path)
    book = open_book(path)
    check(book.sheet_names() == ["Promena broja akcija"], "sheet name %r" % book.sheet_names())
    sh = book.sheet_by_index(0)
    expected = clipboard_rows(tool)
    check(sh.ncols == 8, "changes: %d columns (the hidden row number must not be there)" % sh.ncols)
    check(
        sh.nrows == len(expected) + 1,
        "changes: %d rows for %d records" % (sh.nrows, len(expected) - 1),
    )
    check(sh.cell_value(0, 0) == "Kupovina" and sh.cell_value(0, 4) == "Prodaja", "band captions")
    check(
        sorted(sh.merged_cells) == [(0, 1, 0, 4), (0, 1, 4, 8)], "band merges %r" % sh.merged_cells
    )
    check(
        font_and_fill(book, sh, 0, 0) == (GREEN, "Tahoma", 9, BUTTON_FACE),
        "Kupovina look %r" % (font_and_fill(book, sh, 0, 0),),
    )
    check(font_and_fill(book, sh, 0, 4) == (RED, "Tahoma", 9, BUTTON_FACE), "Prodaja look")
    check(
        [sh.cell_value(1, c) for c in range(8)] == expected[0],
        "column captions %r" % sh.row_values(1),
    )
    for r, row in enumerate(expected[1:], start=2):
        for c in range(8):
            cell = sh.cell(r, c)
            if row[c] == "":  # a side with fewer entries: no name, no numbers
                check(cell.value == "", "empty %d,%d %r" % (r, c, cell))
            elif c in (0, 4):
                check(
                    cell.ctype == xlrd.XL_CELL_TEXT and cell.value == row[c],
                    "name %d,%d %r" % (r, c, cell),
                )
            elif row[c] == "":
                check(
                    cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK),
                    "empty %d,%d %r" % (r, c, cell),
                )
            else:
                check(
                    cell.ctype == xlrd.XL_CELL_NUMBER
                    and cell.value == int(row[c].replace(".", "")),
                    "number %d,%d %r vs %r" % (r, c, cell, row[c]),
                )
    check(
        font_and_fill(book, sh, 2, 3)[0] == GREEN and font_and_fill(book, sh, 2, 7)[0] == RED,
        "Razlika colours",
    )
    check(font_and_fill(book, sh, 2, 1)[0] in (None, (0, 0, 0)), "other text black")
    widths = [sh.colinfo_map[c].width for c in range(8)]
    check(widths == [width_units(p) for p in (208, 58, 58, 58) * 2], "changes widths %r" % widths)


def check_ranking(tool, work):
    path = saved(tool, work, "Promena redosleda.xls", "--page", "ranking")
    check_container(path)
    book = open_book(path)
    sh = book.sheet_by_index(0)
    expected = clipboard_rows(tool, "--page", "ranking")
    check((sh.nrows, sh.ncols) == (len(expected), 6), "ranking size %r" % ((sh.nrows, sh.ncols),))
    check(sh.row_values(0) == expected[0], "ranking captions %r" % sh.row_values(0))
    for r, row in enumerate(expected[1:], start=1):
        for c in (0, 1, 2):  # positions and names as text, a position of 0 as the grid's "-"
            want = "-" if c < 2 and row[c] == "0" else row[c]
            check(
                sh.cell(r, c).ctype == xlrd.XL_CELL_TEXT and sh.cell_value(r, c) == want,
                "ranking text %d,%d %r vs %r" % (r, c, sh.cell(r, c), want),
            )
        for c in (3, 4, 5):  # holdings and difference as numbers, zeros as 0
            check(
                sh.cell(r, c).ctype == xlrd.XL_CELL_NUMBER
                and sh.cell_value(r, c) == int(row[c].replace(".", "")),
                "ranking number %d,%d %r vs %r" % (r, c, sh.cell(r, c), row[c]),
            )
        check(font_and_fill(book, sh, r, 2)[0] in (None, (0, 0, 0)), "ranking row %d not black" % r)
    widths = [sh.colinfo_map[c].width for c in range(6)]
    check(
        widths == [width_units(p) for p in (80, 80, 360, 80, 80, 80)], "ranking widths %r" % widths
    )

    first12 = open_book(
        saved(tool, work, "prvih12.xls", "--page", "ranking", "--first-12")
    ).sheet_by_index(0)
    check(first12.nrows == 13, "first 12: %d rows" % first12.nrows)
    changed = open_book(
        saved(tool, work, "promene12.xls", "--page", "ranking", "--changed-only", "--first-12")
    ).sheet_by_index(0)
    expected = clipboard_rows(tool, "--page", "ranking", "--changed-only", "--first-12")
    check(
        changed.nrows == 13
        and [changed.cell_value(r, 2) for r in range(13)] == [row[2] for row in expected],
        "first 12 changed rows",
    )
    check(
        all(changed.cell_value(r, 5) != 0 for r in range(1, 13)),
        "an unchanged row among the first 12",
    )


def register_page(path, holders):
    with open(path, "w", encoding="utf-8") as f:
        f.write("<table>\n<tr><th>Naziv</th><th>% od ukupne emisije</th>\n</tr>\n")
        for i, (name, count) in enumerate(holders, 1):
            f.write(
                "<tr>\n<td>%d.</td>\n<td>%s</td>\n<td>%d</td>\n<td>0,1</td>\n</tr>\n"
                % (i, name, count)
            )
        f.write("</table><a>[Povratak</a>\n")


def check_sheet_limit(tool, work):
    """65,535 records and a header fill a sheet; one record more goes on a second sheet."""
    results = {}
    for count in (65535, 65536):
        page = os.path.join(work, "holders-%d.htm" % count)
        register_page(page, [("HOLDER %d" % i, 100000 - i) for i in range(count)])
        target = os.path.join(work, "limit-%d.xls" % count)
        results[count] = cli(tool, "--page", "ranking", "--xls", target, page, page)
    for count, result in results.items():
        check(result.returncode == 0, "%d records: %s" % (count, result.stderr))
    book = open_book(os.path.join(work, "limit-65535.xls"))
    check(book.sheet_names() == ["limit-65535"], "65,535 records: %r" % book.sheet_names())
    book = open_book(os.path.join(work, "limit-65536.xls"))
    check(
        book.sheet_names() == ["limit-65536", "limit-65536 (2)"]
        and book.sheet_by_index(1).nrows == 2
        and book.sheet_by_index(1).cell_value(1, 2) == "HOLDER 65535",
        "65,536 records: %r" % book.sheet_names(),
    )
    leftovers = [n for n in os.listdir(work) if n.endswith(".tmp")]
    check(not leftovers, "temporary files left: %r" % leftovers)
    return os.path.join(work, "limit-65535.xls")


SPLIT_HOLDERS = 150000


def split_workbooks(tool, work):
    """Both grids of 150,000 holders who all bought, the first the most: the ranking (a
    header line and 150,000 records) and the changes (band captions, column captions and
    150,000 buyers)."""
    old = os.path.join(work, "split-old.htm")
    new = os.path.join(work, "split-new.htm")
    register_page(old, [("HOLDER %d" % i, 1000000 - 2 * i) for i in range(SPLIT_HOLDERS)])
    register_page(
        new, [("HOLDER %d" % i, 1000000 - 2 * i + SPLIT_HOLDERS - i) for i in range(SPLIT_HOLDERS)]
    )
    paths = []
    for name, options in (("Rang.xls", ["--page", "ranking"]), ("Kupci.xls", [])):
        path = os.path.join(work, name)
        result = cli(tool, *options, "--xls", path, old, new)
        check(result.returncode == 0, "%s: exit %d %s" % (name, result.returncode, result.stderr))
        paths.append(path)
    return paths


def check_split(path, header_lines, captions):
    """Every sheet: at most 65,536 rows, the header lines of the first sheet, then whole
    records continuing where the sheet before ended; the names cut to fit their number."""
    check_container(path)
    book = open_book(path)
    base = os.path.splitext(os.path.basename(path))[0]
    per_sheet = 65536 - header_lines
    sheets = -(-SPLIT_HOLDERS // per_sheet)
    names = [base] + ["%s (%d)" % (base, n) for n in range(2, sheets + 1)]
    check(book.sheet_names() == names, "%s sheets %r" % (base, book.sheet_names()))
    first = book.sheet_by_index(0)
    name_column = 2 if header_lines == 1 else 0
    for index in range(book.nsheets):
        sh = book.sheet_by_index(index)
        records = min(per_sheet, SPLIT_HOLDERS - index * per_sheet)
        check(sh.nrows == header_lines + records, "%s sheet %d: %d rows" % (base, index, sh.nrows))
        check(
            [sh.row_values(r) for r in range(header_lines)]
            == [first.row_values(r) for r in range(header_lines)],
            "%s sheet %d header %r" % (base, index, sh.row_values(0)),
        )
        check(sh.row_values(header_lines - 1)[:4] == captions, "%s captions" % base)
        check(
            sorted(m for m in sh.merged_cells if m[0] < header_lines)
            == sorted(m for m in first.merged_cells if m[0] < header_lines),
            "%s sheet %d merges" % (base, index),
        )
        check(
            sh.colinfo_map.keys() == first.colinfo_map.keys(), "%s sheet %d widths" % (base, index)
        )
        top = index * per_sheet
        check(
            sh.cell_value(header_lines, name_column) == "HOLDER %d" % top
            and sh.cell_value(sh.nrows - 1, name_column) == "HOLDER %d" % (top + records - 1),
            "%s sheet %d records %r..%r"
            % (
                base,
                index,
                sh.cell_value(header_lines, name_column),
                sh.cell_value(sh.nrows - 1, name_column),
            ),
        )
        # The closing edges: the last row's bottom edge and the last column's right edge.
        last_xf = book.xf_list[sh.cell_xf_index(sh.nrows - 1, sh.ncols - 1)]
        check(
            last_xf.border.bottom_line_style != 0 and last_xf.border.right_line_style != 0,
            "%s sheet %d closing edges" % (base, index),
        )
    return sheets


def check_split_with_libreoffice(work, path, header_lines):
    sheets = libreoffice_sheets(work, path)
    base = os.path.splitext(os.path.basename(path))[0]
    name_column = 2 if header_lines == 1 else 0
    total = 0
    for name, rows in sheets.items():
        records = rows[header_lines:]
        total += len(records)
        check(len(rows) <= 65536, "LO %s: %d rows" % (name, len(rows)))
        check(
            rows[:header_lines] == next(iter(sheets.values()))[:header_lines], "LO %s header" % name
        )
    check(
        len(sheets) > 1 and total == SPLIT_HOLDERS,
        "LO %s: %d sheets, %d records" % (base, len(sheets), total),
    )
    last = sheets.get(base + " (3)", [[""] * 3])
    check(
        last[-1][name_column] == "HOLDER %d" % (SPLIT_HOLDERS - 1),
        "LO %s last record %r" % (base, last[-1][:3]),
    )


def main():
    global SAMPLES
    tool, samples = sys.argv[1], sys.argv[2]
    SAMPLES = (os.path.join(samples, "staro-stanje.htm"), os.path.join(samples, "novo-stanje.htm"))
    work = tempfile.mkdtemp(prefix="grid-workbooks-")
    try:
        check_changes(tool, work)
        check_ranking(tool, work)
        limit = check_sheet_limit(tool, work)
        ranking_split, changes_split = split_workbooks(tool, work)
        check_split(ranking_split, 1, ["Stari red.br.", "Novi red.br.", "Akcionar", "Staro stanje"])
        check_split(changes_split, 2, ["Akcionar", "Staro", "Novo", "Razlika"])
        check_split_with_libreoffice(work, ranking_split, 1)
        check_split_with_libreoffice(work, changes_split, 2)
        changes = os.path.join(work, "Promena broja akcija.xls")
        ranking = os.path.join(work, "Promena redosleda.xls")
        check_with_poi([changes, ranking])
        rows = libreoffice_rows(work, [changes, ranking, limit])
        check(
            rows[changes][:2]
            and rows[changes][0][0] == "Kupovina"
            and rows[changes][0][4] == "Prodaja"
            and rows[changes][1] == ["Akcionar", "Staro", "Novo", "Razlika"] * 2,
            "LO changes %r" % rows[changes][:2],
        )
        expected = clipboard_rows(tool, "--page", "ranking")
        check(
            len(rows[ranking]) == len(expected) and rows[ranking][1][2] == expected[1][2],
            "LO ranking %d rows" % len(rows[ranking]),
        )
        check(
            len(rows[limit]) == 65536 and rows[limit][65535][2] == "HOLDER 65534",
            "LO 65,535 records: %d rows" % len(rows[limit]),
        )
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    print("%d passed, %d failed" % (0 if failures else 1, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
