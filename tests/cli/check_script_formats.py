#!/usr/bin/python3
"""Reads stanjomer-cli's output for scripts back with Python's csv and json modules.

Every command in each of tsv, csv and json: the keys exactly, the same rows in all three,
numbers whole and ungrouped, percents with "." and four decimals, ISO dates, empty CSV/TSV
fields and JSON nulls where the grid shows nothing or "-", quoting that survives a name with
a comma and quotes. Usage: check_script_formats.py PATH/TO/stanjomer-cli
"""

import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "samples")
HISTORY = os.path.join(SAMPLES, "istorija")
TOOL = None

KINDS = ["custody", "fund", "bank", "state", "company", "person"]
STRUCTURE_KEYS = [
    "date",
    "holders",
    "shares",
    "top1",
    "top5",
    "top10",
    "hhi",
    "major",
    "below5",
] + [f"kind_{k}_{f}" for k in KINDS for f in ("holders", "shares")]
CHANGES_KEYS = [
    "buy_name",
    "buy_old",
    "buy_new",
    "buy_diff",
    "sell_name",
    "sell_old",
    "sell_new",
    "sell_diff",
]
RANKING_KEYS = ["old_position", "new_position", "name", "old_shares", "new_shares", "diff"]
EVENT_KEYS = ["date", "name", "event", "old_shares", "new_shares", "old_share", "new_share"]

WHOLE = re.compile(r"^-?\d+$")
PERCENT = re.compile(r"^-?\d+\.\d{4}$")
INDEX = re.compile(r"^\d+\.\d{2}$")
DATE = re.compile(r"^\d{4}-\d{2}-\d{2}$")


def page(*names):
    return [os.path.join(HISTORY, name) for name in names]


def run(args):
    env = dict(os.environ, LC_ALL="C")
    done = subprocess.run(
        [TOOL] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=120
    )
    return done.returncode, done.stdout, done.stderr


def read_all(testcase, args):
    """The rows of each format, as lists of dicts with None for an empty cell."""
    tables = {}
    for fmt in ("csv", "tsv", "json"):
        status, out, err = run(
            ["--format", fmt] + args
            if not args[0].isalpha()
            else [args[0], "--format", fmt] + args[1:]
        )
        testcase.assertEqual(status, 0, err.decode())
        text = out.decode("utf-8")
        if fmt == "json":
            rows = json.loads(text)
            testcase.assertIsInstance(rows, list)
            tables[fmt] = (list(rows[0].keys()) if rows else None, rows)
            continue
        testcase.assertIn(b"\r\n", out)
        reader = csv.reader(io.StringIO(text, newline=""), delimiter="," if fmt == "csv" else "\t")
        lines = list(reader)
        keys, body = lines[0], lines[1:]
        for line in body:
            testcase.assertEqual(len(line), len(keys))
        tables[fmt] = (
            keys,
            [{k: (v if v != "" else None) for k, v in zip(keys, line)} for line in body],
        )
    keys = tables["csv"][0]
    testcase.assertEqual(tables["tsv"], tables["csv"])
    json_rows = tables["json"][1]
    testcase.assertEqual(len(json_rows), len(tables["csv"][1]))
    for json_row, csv_row in zip(json_rows, tables["csv"][1]):
        testcase.assertEqual(list(json_row.keys()), keys)
        for key in keys:
            if csv_row[key] is None:
                testcase.assertIsNone(json_row[key], key)
            elif isinstance(json_row[key], str):
                testcase.assertEqual(json_row[key], csv_row[key])
            else:
                testcase.assertEqual(json_row[key], json.loads(csv_row[key]), key)
    return keys, tables["csv"][1], json_rows


class ScriptFormats(unittest.TestCase):
    def check_cells(self, rows, kinds):
        for row in rows:
            for key, value in row.items():
                if value is None:
                    continue
                pattern = kinds(key)
                if pattern:
                    self.assertRegex(value, pattern, key)

    def test_structure(self):
        keys, rows, json_rows = read_all(
            self,
            ["structure"]
            + page(
                "2026-03-01.htm",
                "2026-01-01.htm",
                "2026-02-01.htm",
                "2026-04-01.htm",
                "2026-05-01.htm",
                "2026-06-01.htm",
            ),
        )
        self.assertEqual(keys, STRUCTURE_KEYS)
        self.assertEqual([r["date"] for r in rows], ["2026-0%d-01" % m for m in range(1, 7)])
        first = rows[0]
        self.assertEqual(
            (
                first["holders"],
                first["shares"],
                first["top1"],
                first["top5"],
                first["top10"],
                first["hhi"],
                first["major"],
                first["below5"],
            ),
            ("13", "1000000", "41.4100", "81.6150", "99.3300", "2230.70", "5", "18.3850"),
        )
        self.assertEqual(
            (
                first["kind_custody_shares"],
                first["kind_fund_holders"],
                first["kind_bank_holders"],
                first["kind_person_shares"],
            ),
            ("414100", "2", "0", "306060"),
        )
        self.assertEqual(json_rows[0]["shares"], 1000000)
        self.assertEqual(json_rows[0]["top1"], 41.41)
        self.check_cells(
            rows,
            lambda k: DATE
            if k == "date"
            else INDEX
            if k == "hhi"
            else PERCENT
            if k.startswith(("top", "below"))
            else WHOLE,
        )

    def test_history_with_absent_holders(self):
        keys, rows, json_rows = read_all(
            self, ["history"] + page("2026-03-01.htm", "2026-04-01.htm", "2026-05-01.htm")
        )
        self.assertEqual(
            keys, ["name", "d_2026_03_01", "d_2026_04_01", "d_2026_05_01", "change", "share"]
        )
        by_name = {r["name"]: r for r in rows}
        self.assertEqual(
            by_name["INVESTICIONI FOND MORAVA A.D."],
            {
                "name": "INVESTICIONI FOND MORAVA A.D.",
                "d_2026_03_01": "120000",
                "d_2026_04_01": "180000",
                "d_2026_05_01": "260000",
                "change": "140000",
                "share": "26.0000",
            },
        )
        gone = by_name["\u010cOLI\u0106 DRAGAN"]
        self.assertIsNone(gone["d_2026_04_01"])
        self.assertIsNone(gone["share"])
        self.assertEqual(gone["change"], "-45000")
        gone_json = [r for r in json_rows if r["name"] == "\u010cOLI\u0106 DRAGAN"][0]
        self.assertIsNone(gone_json["d_2026_05_01"])
        self.check_cells(
            rows, lambda k: None if k == "name" else PERCENT if k == "share" else WHOLE
        )

    def test_events(self):
        keys, rows, _ = read_all(
            self,
            ["history", "--events", "--thresholds", "25"]
            + page("2026-04-01.htm", "2026-05-01.htm"),
        )
        self.assertEqual(keys, EVENT_KEYS)
        self.assertEqual(
            rows[0],
            {
                "date": "2026-05-01",
                "name": "INVESTICIONI FOND MORAVA A.D.",
                "event": "pre\u0161ao 25 %",
                "old_shares": "180000",
                "new_shares": "260000",
                "old_share": "18.0000",
                "new_share": "26.0000",
            },
        )

    def test_two_pages(self):
        two = [os.path.join(SAMPLES, "staro-stanje.htm"), os.path.join(SAMPLES, "novo-stanje.htm")]
        keys, rows, _ = read_all(self, ["--page", "changes"] + two)
        self.assertEqual(keys, CHANGES_KEYS)
        self.assertTrue(rows)
        self.check_cells(rows, lambda k: None if k.endswith("name") else WHOLE)
        keys, rows, _ = read_all(self, ["--page", "ranking", "--first-12"] + two)
        self.assertEqual(keys, RANKING_KEYS)
        self.assertEqual(len(rows), 12)
        self.check_cells(rows, lambda k: None if k == "name" else WHOLE)
        self.assertTrue(any(None in r.values() for r in rows), "a blank or '-' cell is empty")

    def test_quoting_survives_commas_and_quotes(self):
        name = 'FIRMA "ALFA", D.O.O.'
        with tempfile.TemporaryDirectory() as folder:
            pages = []
            for day, shares in (("01.01.2026", 10), ("01.02.2026", 20)):
                path = os.path.join(folder, day + ".htm")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(
                        "<html><body>\n<p>Emitent: <b>PRIMER A.D.</b>, stanje na dan %s</p>\n"
                        "<table>\n<tr>\n<th>Red. br.</th>\n<th>%% od ukupne emisije</th>\n"
                        "</tr>\n<tr>\n<td>1.</td>\n<td>%s</td>\n<td>%d</td>\n"
                        "<td>100,0000</td>\n</tr>\n</table>\n<a>[Povratak</a>\n"
                        "</body></html>\n" % (day, name.replace('"', "&quot;"), shares)
                    )
                pages.append(path)
            _, rows, json_rows = read_all(self, ["history"] + pages)
        self.assertEqual(rows[0]["name"], name)
        self.assertEqual(json_rows[0]["name"], name)
        self.assertEqual(json_rows[0]["change"], 10)

    def test_format_with_xls_or_unknown_is_a_usage_error(self):
        for args in (
            ["structure", "--format", "csv", "--xls", "x.xls", "a.htm"],
            ["history", "--format=json", "--xls=x", "a.htm", "b.htm"],
            ["--format", "tsv", "--xls", "x", "a.htm", "b.htm"],
            ["structure", "--format", "xml", "a.htm"],
        ):
            with self.subTest(args=args):
                status, out, _ = run(args)
                self.assertEqual(status, 2)
                self.assertEqual(out, b"")


if __name__ == "__main__":
    TOOL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
