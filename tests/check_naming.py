#!/usr/bin/env python3
"""Fails when one of our own names breaks the naming rule of the README.

The rule: the stand-in classes of the component library and the platform (Tcx..., Tdx...)
and the functions of the export library's namespace cx are PascalCase throughout;
everything else is lowerCamelCase (functions, methods, variables, parameters), types
are PascalCase, constants kPascalCase and private data members end in '_'. Names the
program's description gives keep their form: they are listed in naming_exceptions.txt.

Reads the compile commands of a build, parses every source of ours with libclang and
looks at each declaration written in our tree. Usage:
  check_naming.py SOURCE_ROOT COMPILE_COMMANDS_DIR [EXCEPTIONS_FILE]
"""
import json
import multiprocessing
import pathlib
import re
import shlex
import sys

import clang.cindex as ci

# The program's folders, its benchmarks and its fuzz targets. The tests are left out: the
# test frameworks' macros declare names of their own form in our files.
FOLDERS = (
    "app",
    "cli",
    "compare",
    "export",
    "grid",
    "gridexport",
    "history",
    "platform",
    "qtgrid",
    "workflow",
    "bench",
    "fuzz",
)
PASCAL = re.compile(r"^[A-Z][A-Za-z0-9]*$")
CAMEL = re.compile(r"^[a-z][A-Za-z0-9]*$")
CONSTANT = re.compile(r"^k[A-Z][A-Za-z0-9]*$")
PRIVATE_MEMBER = re.compile(r"^[a-z][A-Za-z0-9]*_$")
STAND_IN_CLASS = re.compile(r"^(T(cx|dx)?|Icx)[A-Z]")
# Declared by Qt's macros (Q_OBJECT, the resource compiler) inside our classes and files.
QT_GENERATED = re.compile(r"^(qt_|staticMetaObject$|qInitResources_|qCleanupResources_)")
K = ci.CursorKind


def enclosing_stand_in(cursor):
    """The stand-in class or enumeration that declares the cursor, if any."""
    parent = cursor.semantic_parent
    while parent is not None and parent.kind in (
        K.CLASS_DECL,
        K.STRUCT_DECL,
        K.CLASS_TEMPLATE,
        K.ENUM_DECL,
    ):
        if STAND_IN_CLASS.match(parent.spelling or ""):
            return parent.spelling
        parent = parent.semantic_parent
    return None


def in_namespace(cursor, name):
    parent = cursor.semantic_parent
    while parent is not None and parent.kind != K.TRANSLATION_UNIT:
        if parent.kind == K.NAMESPACE and parent.spelling == name:
            return True
        parent = parent.semantic_parent
    return False


def is_override(cursor):
    return any(child.kind == K.CXX_OVERRIDE_ATTR for child in cursor.get_children())


def in_library_header(cursor):
    """A function the export library declares for its callers: namespace cx, not file-local."""
    return in_namespace(cursor, "cx") and cursor.linkage != ci.LinkageKind.INTERNAL


def is_constant(cursor):
    """constexpr anywhere, or const at namespace or class scope (a const local is a variable)."""
    for token in cursor.get_tokens():
        if token.spelling == cursor.spelling:
            break
        if token.spelling == "constexpr":
            return True
    return cursor.type.is_const_qualified() and cursor.semantic_parent.kind in (
        K.NAMESPACE,
        K.TRANSLATION_UNIT,
        K.CLASS_DECL,
        K.STRUCT_DECL,
    )


def expected_form(cursor):
    """The pattern a declaration's name must match and what it is called, or None."""
    kind = cursor.kind
    if kind in (
        K.CLASS_DECL,
        K.STRUCT_DECL,
        K.ENUM_DECL,
        K.TYPEDEF_DECL,
        K.TYPE_ALIAS_DECL,
        K.CLASS_TEMPLATE,
        K.UNION_DECL,
    ):
        return PASCAL, "a type: PascalCase"
    if kind in (K.FUNCTION_DECL, K.CXX_METHOD, K.FUNCTION_TEMPLATE):
        if (
            cursor.spelling.startswith("operator")
            or is_override(cursor)
            or cursor.spelling in ("main", "LLVMFuzzerTestOneInput")
        ):
            return None
        if enclosing_stand_in(cursor) or in_library_header(cursor):
            return PASCAL, "a member of a stand-in class or the export library: PascalCase"
        return CAMEL, "a function: lowerCamelCase"
    if kind == K.FIELD_DECL:
        if enclosing_stand_in(cursor):
            return None
        if cursor.access_specifier == ci.AccessSpecifier.PRIVATE:
            return PRIVATE_MEMBER, "a private data member: lowerCamelCase ending in '_'"
        return CAMEL, "a data member: lowerCamelCase"
    if kind == K.VAR_DECL:
        if enclosing_stand_in(cursor):
            return None
        if is_constant(cursor):
            return CONSTANT, "a constant: kPascalCase"
        return CAMEL, "a variable: lowerCamelCase"
    if kind == K.PARM_DECL:
        return (CAMEL, "a parameter: lowerCamelCase") if cursor.spelling else None
    if kind == K.ENUM_CONSTANT_DECL:
        if enclosing_stand_in(cursor):
            return None
        if cursor.semantic_parent.is_scoped_enum():
            return PASCAL, "an enumerator of a scoped enumeration: PascalCase"
        return CONSTANT, "an enumerator of a plain enumeration (a constant): kPascalCase"
    return None


def check_unit(job):
    root, source, arguments = job
    index = ci.Index.create()
    unit = index.parse(source, args=arguments)
    found = []
    pending = list(unit.cursor.get_children())
    while pending:
        cursor = pending.pop()
        location = cursor.location
        path = location.file.name if location.file else ""
        relative = path[len(root) + 1 :] if path.startswith(root + "/") else ""
        if relative.split("/", 1)[0] not in FOLDERS:
            continue  # a framework's or the library's declarations, and all inside them
        pending.extend(cursor.get_children())
        form = expected_form(cursor)
        if form is None or not cursor.spelling or QT_GENERATED.match(cursor.spelling):
            continue
        pattern, what = form
        if not pattern.match(cursor.spelling):
            found.append((relative, location.line, cursor.spelling, what))
    return found


def compile_jobs(root, build):
    entries = json.loads((pathlib.Path(build) / "compile_commands.json").read_text())
    for entry in entries:
        source = entry["file"]
        if not source.startswith(root + "/"):
            continue
        if source[len(root) + 1 :].split("/", 1)[0] not in FOLDERS:
            continue
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        arguments = [w for w in words[1:] if w != source and not w.startswith(("-o", "-c", "-W"))]
        arguments = [a for a in arguments if not a.endswith(".o")]
        yield root, source, arguments + ["-Wno-unknown-warning-option"]


def read_exceptions(path):
    names = set()
    for line in pathlib.Path(path).read_text().splitlines():
        names.update(line.split("#", 1)[0].split())
    return names


def problems(root, build, exceptions):
    """(file, line, name, what) for every name of ours that breaks the rule, sorted."""
    root = str(pathlib.Path(root).resolve())
    with multiprocessing.Pool() as pool:
        results = pool.map(check_unit, list(compile_jobs(root, build)))
    return sorted({f for result in results for f in result if f[2] not in exceptions})


def main():
    root, build = sys.argv[1], sys.argv[2]
    exceptions = read_exceptions(
        sys.argv[3]
        if len(sys.argv) > 3
        else pathlib.Path(__file__).with_name("naming_exceptions.txt")
    )
    found = problems(root, build, exceptions)
    for relative, line, name, what in found:
        print(f"{relative}:{line}: '{name}' is {what}")
    if not found:
        print("naming: every name of ours follows the rule")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
