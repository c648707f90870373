#!/usr/bin/python3
"""Holds stanjomer-cli's text, exit status, messages and --xls workbooks to recorded ones.

Usage:
    outputs_unchanged.py check  CLI GENERATE_PAGES MANIFEST
    outputs_unchanged.py record CLI GENERATE_PAGES MANIFEST

The cases are the sample pages, pairs from the generator of check_against_reference.py
(small lists, more than twelve changes, odd page shapes), pages from the benchmarks'
generator and a few error cases, each with every option combination; every workbook
kind is written as well. A case's line in MANIFEST holds the exit status and SHA-256
digests of standard output, standard error and the workbook; temporary paths are
replaced by "<work>" first. The committed manifest was recorded from the tool as it was
before the code-health changes (see reference-outputs-e147a5a.txt's first line), so a
difference here is a change of behaviour, not of code. The usage message is left out
of the comparison (only its status counts): it lists the tool's commands, which grow.
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import check_against_reference as gen  # noqa: E402

TEXT_OPTIONS = gen.OPTION_SETS + [[]]
XLS_OPTIONS = [["--page", p] + c for p in ("changes", "ranking") for c in ([], ["--changed-only"])]


def digest(data):
    return hashlib.sha256(data).hexdigest()[:20]


def run(cli, work, args, xls=None):
    env = dict(os.environ)
    env["LC_ALL"] = "C"
    extra = ["--xls", xls] if xls else []
    p = subprocess.run(
        [cli] + extra + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=120
    )
    out = p.stdout.replace(work.encode(), b"<work>")
    err = p.stderr.replace(work.encode(), b"<work>")
    book = b""
    if xls and os.path.exists(xls):
        with open(xls, "rb") as f:
            book = f.read()
        os.remove(xls)
    return "%d %s %s %s" % (p.returncode, digest(out), digest(err), digest(book) if book else "-")


def page_pairs(work, generate_pages):
    pairs = [
        (
            "samples",
            os.path.join(SOURCE, "samples/staro-stanje.htm"),
            os.path.join(SOURCE, "samples/novo-stanje.htm"),
        )
    ]
    for name, old, new in gen.generated_pairs(20261001, 40):
        op, np_ = os.path.join(work, name + "-old.htm"), os.path.join(work, name + "-new.htm")
        with open(op, "wb") as f:
            f.write(old)
        with open(np_, "wb") as f:
            f.write(new)
        pairs.append((name, op, np_))
    for n, seed in ((1000, 2026), (20000, 7)):
        op, np_ = os.path.join(work, "big%d-old.htm" % n), os.path.join(work, "big%d-new.htm" % n)
        subprocess.run(
            [generate_pages, str(n), str(seed), op, np_], check=True, stdout=subprocess.DEVNULL
        )
        pairs.append(("big%d" % n, op, np_))
    return pairs


def cases(work, generate_pages):
    pairs = page_pairs(work, generate_pages)
    for index, (name, op, np_) in enumerate(pairs):
        for opts in TEXT_OPTIONS:
            yield name + " " + " ".join(opts), opts + [op, np_], None
        # Workbooks of every kind for the samples, the large pages and every fifth pair.
        if name == "samples" or name.startswith("big") or index % 5 == 0:
            for opts in XLS_OPTIONS:
                yield name + " --xls " + " ".join(opts), opts + [op, np_], "book.xls"
    some_old, some_new = pairs[0][1], pairs[0][2]
    missing = os.path.join(work, "nema-je.htm")
    for label, args in (
        ("error empty old", ["", some_new]),
        ("error missing new", [some_old, missing]),
        ("error usage", ["--page", "x", some_old, some_new]),
        ("error same page", [some_new, some_new]),
    ):
        yield label, args, None
    yield "error bad xls name", [some_old, some_new], os.path.join("nema-folder", "a.xls")


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("check", "record"):
        sys.stderr.write(__doc__)
        return 2
    mode, cli, generate_pages, manifest = sys.argv[1:]
    cli, generate_pages = os.path.abspath(cli), os.path.abspath(generate_pages)
    work = tempfile.mkdtemp(prefix="stanjomer-outputs-")
    try:
        lines = []
        for label, args, xls in cases(work, generate_pages):
            book = os.path.join(work, xls) if xls else None
            line = run(cli, work, args, book)
            if label == "error usage":  # the usage text grows with the tool's commands
                status, out, _, workbook = line.split(" ")
                line = " ".join((status, out, "-", workbook))
            lines.append(label + "\t" + line)
    finally:
        shutil.rmtree(work)

    if mode == "record":
        commit = os.environ.get("STANJOMER_RECORDED_FROM", "unknown commit")
        with open(manifest, "w") as f:
            f.write("# recorded from %s: label<TAB>status stdout stderr workbook\n" % commit)
            f.write("\n".join(lines) + "\n")
        print("recorded %d cases" % len(lines))
        return 0

    with open(manifest) as f:
        expected = [line.rstrip("\n") for line in f if not line.startswith("#")]
    if len(expected) != len(lines):
        print("case count differs: recorded %d, now %d" % (len(expected), len(lines)))
    bad = [(e, n) for e, n in zip(expected, lines) if e != n]
    for e, n in bad[:20]:
        print("differs:\n  recorded %s\n  now      %s" % (e, n))
    print("%d of %d cases as recorded" % (len(lines) - len(bad), len(lines)))
    return 0 if not bad and len(expected) == len(lines) else 1


if __name__ == "__main__":
    sys.exit(main())
