#!/usr/bin/python3
"""Every shared library the given programs load (ldd) must belong to a package that the
.deb depends on, directly or through the dependencies of its dependencies."""

import os
import re
import subprocess
import sys


def installed_dependencies():
    """Package -> names it depends on (alternatives included), and virtual -> providers."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f", "${Package}\t${Depends}, ${Pre-Depends}\t${Provides}\n"],
        check=True,
        capture_output=True,
        text=True,
    ).stdout
    depends, providers = {}, {}
    for line in out.splitlines():
        package, needs, provides = line.split("\t")
        depends[package] = names(needs)
        for virtual in names(provides):
            providers.setdefault(virtual, set()).add(package)
    return depends, providers


def names(field):
    return {re.split(r"[\s(:]", alt.strip())[0] for alt in re.split(r"[,|]", field) if alt.strip()}


def closure(roots, depends, providers):
    seen, todo = set(), list(roots)
    while todo:
        package = todo.pop()
        if package in seen:
            continue
        seen.add(package)
        todo.extend(depends.get(package, ()))
        todo.extend(providers.get(package, ()))
    return seen


def owner(path):
    """The package that ships a library, trying the path both with and without /usr."""
    real = os.path.realpath(path)
    candidates = {path, real}
    for p in list(candidates):
        candidates.add(p[4:] if p.startswith("/usr/") else "/usr" + p)
    for p in candidates:
        r = subprocess.run(["dpkg-query", "-S", p], capture_output=True, text=True)
        if r.returncode == 0:
            return r.stdout.split(":")[0]
    return None


def main():
    deb, programs = sys.argv[1], sys.argv[2:]
    roots = names(
        subprocess.run(
            ["dpkg-deb", "-f", deb, "Depends"], check=True, capture_output=True, text=True
        ).stdout
    )
    covered = closure(roots, *installed_dependencies())
    problems = []
    for program in programs:
        ldd = subprocess.run(["ldd", program], check=True, capture_output=True, text=True).stdout
        for line in ldd.splitlines():
            if "not found" in line:
                problems.append("%s: %s" % (program, line.strip()))
                continue
            m = re.search(r"=> (/\S+)", line) or re.match(r"\s*(/\S+)", line)
            if not m:
                continue  # the vDSO
            package = owner(m.group(1))
            if package not in covered:
                problems.append(
                    "%s: %s from %s"
                    % (os.path.basename(program), m.group(1), package or "no package")
                )
    for p in problems:
        print("  " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
