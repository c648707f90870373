#!/usr/bin/env python3
"""The naming check finds what breaks the rule and lets the rule's own forms pass."""
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_naming  # noqa: E402

# One source per folder: each line that breaks the rule says so with "// bad: NAME".
SOURCES = {
    "platform/Table.h": """
        #pragma once
        #include <string>
        enum class Kind { Text, Number, bad_kind };            // bad: bad_kind
        enum Edge { kEdgeLeft, EdgeTop };                      // bad: EdgeTop
        class TdxTable {                                       // a stand-in: PascalCase
          public:
            int RecordCount() const { return 0; }
            std::string Caption;
            void storedRows();                                 // bad: storedRows
        };
        struct row_info { int Count = 0; };                    // bad: row_info, Count
        class Cache {
          public:
            int lookUp(int keyValue) const;
            int Find() const;                                  // bad: Find
          private:
            int hits_ = 0;
            int misses = 0;                                    // bad: misses
        };
        constexpr int kMaxRows = 65536;
        constexpr int maxColumns = 256;                        // bad: maxColumns
        inline int half(int Value) { return Value / 2; }       // bad: Value
    """,
    "export/Writer.cpp": """
        namespace cx {
        int PutNumber(int column) { return column; }
        int putText(int column) { return column; }             // bad: putText
        namespace {
        int localHelper(int column) { const int shifted = column + 1; return shifted; }
        int LocalHelper(int column) {                          // bad: LocalHelper
            int Shifted = column; return Shifted; }            // bad: Shifted
        }
        }
    """,
    "fuzz/target_fuzz.cpp": """
        #include <cstddef>
        #include <cstdint>
        static int seen_bytes = 0;                             // bad: seen_bytes
        extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t size) {
            return static_cast<int>(size) * 0;                 // the engine's own name
        }
    """,
    "vendor/Widget.h": """
        #pragma once
        struct Widget { virtual ~Widget() = default; virtual void Paint() = 0; };
    """,
    "workflow/Flow.cpp": """
        void FormCreate() {}                                   // a name the description gives
        void FormDestroy() {}                                  // bad: FormDestroy
        #include "vendor/Widget.h"
        struct Panel : Widget { void Paint() override {} };    // an override keeps the base's name
    """,
}


def expected_bad():
    bad = set()
    for name, text in SOURCES.items():
        for line in text.splitlines():
            if "// bad:" in line:
                bad.update((name, word.strip()) for word in line.split("// bad:")[1].split(","))
    return bad


class Naming(unittest.TestCase):
    def test_every_broken_name_is_found_and_no_other(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder).resolve()
            entries = []
            for name, text in SOURCES.items():
                path = root / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
                if name.startswith("vendor/"):  # not ours, like a framework's header
                    continue
                main = path
                if path.suffix == ".h":  # a header is parsed through a source that includes it
                    main = path.with_suffix(".cpp")
                    main.write_text(f'#include "{name}"\n')
                entries.append(
                    {
                        "directory": str(root),
                        "file": str(main),
                        "command": f"c++ -std=c++20 -I{root} -c {main} -o x.o",
                    }
                )
            (root / "compile_commands.json").write_text(json.dumps(entries))
            found = check_naming.problems(root, root, {"FormCreate"})
        self.assertEqual({(f[0], f[2]) for f in found}, expected_bad())


if __name__ == "__main__":
    unittest.main()
