#!/usr/bin/env python3
"""Fails when a source folder includes one above it, another folder's internals, or Qt
outside the window's code.

The layers, from the bottom: platform; grid; compare, export and qtgrid; gridexport;
history; workflow; then the front ends app, cli and web. A folder may include its own
headers and those of lower layers only (folders of one layer stay apart), and no other
folder's detail/ headers: those are its internals, for itself and its tests. Qt belongs to
app/, qtgrid/ and platform/qt/, and qtgrid/ (Qt widgets only the window uses) is included
only from those. Usage: check_layering.py SOURCE_ROOT
"""
import pathlib
import re
import sys

LAYERS = {
    "platform": 0,
    "grid": 1,
    "compare": 2,
    "export": 2,
    "qtgrid": 2,
    "gridexport": 3,
    "history": 4,
    "workflow": 5,
    "app": 6,
    "cli": 6,
    "web": 6,
}
QT_FOLDERS = ("app/", "qtgrid/", "platform/qt/")
QT_ONLY_FOLDERS = ("qtgrid",)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9]+|Qt[A-Za-z]+/.*|q[a-z]+\.h)$")
# "X/detail/...": the folder X whose internals the header is.
DETAIL_HEADER = re.compile(r"^(.+?)/detail/")


def problems(root):
    for folder, layer in LAYERS.items():
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            relative = source.relative_to(root).as_posix()
            text = source.read_text(encoding="utf-8", errors="replace")
            for bracket, header in INCLUDE.findall(text):
                if bracket == "<" and QT_HEADER.match(header):
                    if not relative.startswith(QT_FOLDERS):
                        yield f"{relative}: includes Qt ({header})"
                    continue
                detail = DETAIL_HEADER.match(header)
                if bracket == '"' and detail and not relative.startswith(detail[1] + "/"):
                    yield f"{relative}: includes {header}, internals of {detail[1]}/"
                top = header.split("/", 1)[0]
                if bracket != '"' or top not in LAYERS or top == folder:
                    continue
                if LAYERS[top] >= layer:
                    yield f"{relative}: {folder}/ includes {header}, which is not below it"
                elif top in QT_ONLY_FOLDERS and not relative.startswith(QT_FOLDERS):
                    yield f"{relative}: includes {header}, which only the window's code may use"


def main():
    root = pathlib.Path(sys.argv[1])
    found = list(problems(root))
    for problem in found:
        print(problem)
    if not found:
        print("layering: no folder includes one above it or another's internals")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
