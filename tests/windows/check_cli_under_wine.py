#!/usr/bin/python3
"""stanjomer-cli.exe under Wine held against the plain second implementation.

The same generated register page pairs, option combinations and error cases as
tests/cli/check_against_reference.py, but every run of the Windows tool goes into one
batch file that a single Wine start executes (a Wine start costs far more than a run).
Wine runs as a Serbian user (code page 1250, "." between thousands), as the reference
assumes. Standard output is compared after removing the CR of CR LF line ends, and so are
the warnings both print on standard error.

Usage: check_cli_under_wine.py PATH/TO/stanjomer-cli.exe WINE-COMMAND...
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "cli"))
import check_against_reference as checks  # noqa: E402

PAIRS = int(os.environ.get("STANJOMER_WINE_PAIRS", "30"))


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def batch_argument(argument):
    # cmd.exe passes the quotes on; the C runtime removes them again.
    return '"%s"' % argument.replace("%", "%%")


def main():
    if len(sys.argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    tool, wine = os.path.abspath(sys.argv[1]), sys.argv[2:]
    work = tempfile.mkdtemp(prefix="stanjomer-wine-")
    try:
        jobs = []
        head_pairs = checks.page_head_pairs(random.Random(20261001 + 3))
        for name, old, new in checks.generated_pairs(20261001, PAIRS) + head_pairs:
            files = []
            for side, data in (("old", old), ("new", new)):
                path = os.path.join(work, "%s-%s.htm" % (name, side))
                with open(path, "wb") as f:
                    f.write(data)
                files.append(path)
            for opts in checks.OPTION_SETS:
                jobs.append((name, opts, files))
            jobs.append((name, [], files))
        some_old, some_new = jobs[0][2]
        missing = os.path.join(work, "nema-je.htm")
        folder = os.path.join(work, "folder.htm")
        os.mkdir(folder)
        for files in (
            [missing, some_new],
            [some_old, ""],
            [folder, some_new],
            [some_old],
            [some_old, some_new, some_new],
        ):
            jobs.append(("error", [], files))
        jobs.append(("error", ["--bogus"], [some_old, some_new]))
        jobs.append(("error", ["--page", "x"], [some_old, some_new]))

        env = dict(os.environ, WINEDEBUG="-all")

        def run_batch(indices):
            lines = ["@echo off"]
            for i in indices:
                _, opts, files = jobs[i]
                args = opts + [windows_path(f) if f else "" for f in files]
                out = windows_path(os.path.join(work, "run%d" % i))
                lines.append(
                    "%s %s >%s.out 2>%s.err"
                    % (
                        batch_argument(windows_path(tool)),
                        " ".join(map(batch_argument, args)),
                        out,
                        out,
                    )
                )
                lines.append(">%s.rc echo %%ERRORLEVEL%%" % out)
            batch = os.path.join(work, "runs.bat")
            with open(batch, "w", newline="\r\n") as f:
                f.write("\n".join(lines) + "\n")
            # cmd passes on the status of the last run; the results are in the files.
            subprocess.run(
                wine + ["cmd", "/c", windows_path(batch)],
                env=env,
                stdout=subprocess.DEVNULL,
                timeout=1800,
            )

        def not_started(i):
            # 9009: cmd could not start the program (Wine, rarely, under load); the run
            # says nothing of the tool, so it is made once more.
            try:
                with open(os.path.join(work, "run%d.rc" % i)) as f:
                    return f.read().strip() == "9009"
            except OSError:
                return False

        run_batch(range(len(jobs)))
        again = [i for i in range(len(jobs)) if not_started(i)]
        if again:
            run_batch(again)

        failures = []
        for i, (label, opts, files) in enumerate(jobs):
            base = os.path.join(work, "run%d" % i)
            # The reference sees the names the Windows tool was given.
            args = opts + [windows_path(f) if f else "" for f in files]
            ref_status, ref_out, ref_err = checks.run_reference(opts + files)
            try:
                with open(base + ".rc") as f:
                    status = int(f.read().strip())
                with open(base + ".out", "rb") as f:
                    out = f.read().replace(b"\r\n", b"\n")
                with open(base + ".err", "rb") as f:
                    err = f.read()
            except (OSError, ValueError) as e:
                failures.append((label, args, ["no result: %s" % e]))
                continue
            problems = []
            if status != ref_status:
                problems.append("exit status: tool %d, reference %d" % (status, ref_status))
            if out != ref_out:
                problems.append("stdout differs, " + checks.first_difference(out, ref_out))
            if status in (1, 2, 3) and not err:
                problems.append("exit status %d with an empty stderr" % status)
            if checks.checked_warnings(err) != checks.checked_warnings(ref_err):
                problems.append(
                    "warnings: tool %r, reference %r"
                    % (checks.checked_warnings(err), checks.checked_warnings(ref_err))
                )
            if problems:
                failures.append((label, args, problems))
        for label, args, problems in failures[:20]:
            print("MISMATCH %s %s" % (label, " ".join(repr(a) for a in args)))
            for p in problems:
                print("    " + p)
        print(
            "%d runs under Wine: %d passed, %d failed"
            % (len(jobs), len(jobs) - len(failures), len(failures))
        )
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
