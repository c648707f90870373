"""What the reader checks of our workbooks share: collected failures, opening a workbook
with xlrd (any warning it logs is a failure), the strict compound-file check, LibreOffice's
reading as CSV and Apache POI's reading compared with xlrd's."""
import csv
import io
import os
import re
import subprocess
import tempfile

import olefile
import xlrd

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def open_book(path):
    """Opens a workbook with formatting info; any xlrd warning is a failure."""
    log = io.StringIO()
    book = xlrd.open_workbook(path, formatting_info=True, logfile=log)
    for line in log.getvalue().splitlines():
        if "WARNING ***" in line:
            failures.append("%s: xlrd: %s" % (os.path.basename(path), line))
    return book


# LibreOffice's CSV filter: comma, double quote, UTF-8, from row 1; the longer form adds
# "every sheet, each to a file of its own" (the last field, -1).
_CSV_FIRST_SHEET = "csv:Text - txt - csv (StarCalc):44,34,76,1"
_CSV_EVERY_SHEET = _CSV_FIRST_SHEET + ",,0,false,true,false,false,false,-1"


def _libreoffice_csv(work, out, paths, every_sheet):
    subprocess.run(
        [
            "soffice",
            "-env:UserInstallation=file://" + os.path.join(work, "profile"),
            "--headless",
            "--infilter=MS Excel 97",
            "--convert-to",
            _CSV_EVERY_SHEET if every_sheet else _CSV_FIRST_SHEET,
            "--outdir",
            out,
        ]
        + list(paths),
        check=True,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        timeout=600,
    )


def _csv_rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.reader(f))


def libreoffice_rows(work, paths):
    """The first sheet of each workbook as LibreOffice reads it: {path: rows}; a workbook
    LibreOffice wrote nothing for is a failure and has no rows."""
    out = os.path.join(work, "csv")
    _libreoffice_csv(work, out, paths, every_sheet=False)
    result = {}
    for path in paths:
        name = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".csv")
        if not os.path.exists(name):
            failures.append("LibreOffice wrote no %s" % name)
            result[path] = []
            continue
        result[path] = _csv_rows(name)
    return result


def libreoffice_sheets(work, path):
    """Every sheet of a workbook as LibreOffice reads it: {sheet name: rows}."""
    out = os.path.join(work, "csv-all")
    _libreoffice_csv(work, out, [path], every_sheet=True)
    base = os.path.splitext(os.path.basename(path))[0]
    result = {}
    for name in sorted(os.listdir(out)):
        if name.startswith(base + "-") and name.endswith(".csv"):
            result[name[len(base) + 1 : -4]] = _csv_rows(os.path.join(out, name))
    return result


def check_container(path):
    """olefile in strict mode must accept the compound file."""
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    try:
        check(ole.exists("Workbook"), "%s: no Workbook stream" % path)
        size = ole.get_size("Workbook")
        check(size == len(ole.openstream("Workbook").read()), "%s: stream size" % path)
    finally:
        ole.close()


POI_CLASSPATH = [
    "/usr/share/java/poi.jar",
    "/usr/share/java/commons-collections4.jar",
    "/usr/share/java/commons-math3.jar",
]


def _unescape(text):
    return re.sub(
        r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), text
    )


def poi_books(paths):
    """Reads the workbooks with Apache POI (Debian's JRE): {path: [(sheet name, cells,
    fills, merges)]}, cells {(r, c): (kind, value)}, fills {(r, c): (r, g, b) or None},
    merges [(first row, row after, first column, column after)] as xlrd gives them."""
    with tempfile.TemporaryDirectory(prefix="poi-") as classes:
        classpath = ":".join(POI_CLASSPATH)
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "PoiCells.java")
        subprocess.run(["javac", "-nowarn", "-cp", classpath, "-d", classes, source], check=True)
        result = subprocess.run(
            ["java", "-cp", classes + ":" + classpath, "PoiCells"] + paths,
            capture_output=True,
            timeout=600,
        )
    books, sheets = {}, None
    for line in result.stdout.decode("utf-8").splitlines():
        fields = line.split("\t")
        if fields[0] == "book":
            sheets = books.setdefault(_unescape(fields[1]), [])
        elif fields[0] == "sheet":
            sheets.append((_unescape(fields[1]), {}, {}, []))
        elif fields[0] == "cell":
            r, c, kind, value = int(fields[1]), int(fields[2]), fields[3], fields[4]
            sheets[-1][1][(r, c)] = (kind, float(value) if kind in ("n", "b") else _unescape(value))
        elif fields[0] == "fill":
            colour = fields[3]
            sheets[-1][2][(int(fields[1]), int(fields[2]))] = (
                None if colour == "none" else tuple(int(colour[i : i + 2], 16) for i in (0, 2, 4))
            )
        elif fields[0] == "merge":
            r1, r2, c1, c2 = map(int, fields[1:])
            sheets[-1][3].append((r1, r2 + 1, c1, c2 + 1))
    reasons = [line for line in result.stderr.decode("utf-8").splitlines() if "Exception" in line]
    check(result.returncode == 0, "POI refused a workbook: %s" % (reasons[:1] or result.returncode))
    return books


def check_with_poi(paths):
    """POI must read every workbook cell for cell as xlrd does: values, kinds, fills, merges."""
    books = poi_books(paths)
    for path in paths:
        name = os.path.basename(path)
        if path not in books:
            failures.append("%s: POI read nothing" % name)
            continue
        book = open_book(path)
        poi = books[path]
        check(
            [s[0] for s in poi] == book.sheet_names(),
            "%s: POI sheets %r" % (name, [s[0] for s in poi]),
        )
        for index, (_, cells, fills, merges) in enumerate(poi[: book.nsheets]):
            sh = book.sheet_by_index(index)
            check(sorted(merges) == sorted(sh.merged_cells), "%s: POI merges %r" % (name, merges))
            wrong = 0
            for r in range(sh.nrows):
                for c in range(sh.ncols):
                    cell = sh.cell(r, c)
                    if cell.ctype == xlrd.XL_CELL_EMPTY:
                        want = None
                    elif cell.ctype == xlrd.XL_CELL_BLANK:
                        want = ("blank", "")
                    elif cell.ctype == xlrd.XL_CELL_TEXT:
                        want = ("s", cell.value)
                    elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                        want = ("b", float(cell.value))
                    else:
                        want = ("n", float(cell.value))
                    got = cells.get((r, c))
                    if got != want and wrong < 5:
                        wrong += 1
                        failures.append("%s: POI cell %d,%d %r, xlrd %r" % (name, r, c, got, want))
                    if want is None:
                        continue
                    xf = book.xf_list[sh.cell_xf_index(r, c)]
                    fill = (
                        book.colour_map.get(xf.background.pattern_colour_index)
                        if xf.background.fill_pattern == 1
                        else None
                    )
                    if fills.get((r, c)) != fill and wrong < 5:
                        wrong += 1
                        failures.append(
                            "%s: POI fill %d,%d %r, xlrd %r" % (name, r, c, fills.get((r, c)), fill)
                        )
            check(
                len(cells)
                == sum(
                    1
                    for r in range(sh.nrows)
                    for c in range(sh.ncols)
                    if sh.cell(r, c).ctype != xlrd.XL_CELL_EMPTY
                ),
                "%s: POI found %d cells" % (name, len(cells)),
            )
