#!/usr/bin/env python3
"""The include layering of the source tree, and that the check sees what it must."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layering  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent


class Layering(unittest.TestCase):
    def test_the_tree_keeps_its_layers(self):
        self.assertEqual(list(check_layering.problems(ROOT)), [])

    def test_an_upward_include_stray_qt_or_other_internals_are_found(self):
        cases = {
            "compare/A.cpp": ('#include "workflow/Messages.h"\n', True),
            "compare/B.cpp": ('#include "export/cxExport.h"\n', True),  # same layer
            "export/C.h": ("#include <QString>\n", True),
            "history/D.cpp": ('#include "compare/ResultTables.h"\n#include <vector>\n', False),
            "platform/qt/E.cpp": ("#include <QtGui/QColor>\n", False),
            "web/F.cpp": ('#include "workflow/MainWorkflow.h"\n', False),
            "platform/G.h": ('#  include "history/History.h"\n', True),
            "qtgrid/H.cpp": ('#include <QTableView>\n#include "grid/GridView.h"\n', False),
            "app/I.cpp": ('#include "qtgrid/GridControl.h"\n', False),
            "workflow/J.cpp": ('#include "qtgrid/GridControl.h"\n', True),  # Qt-only room
            "grid/K.h": ('#include "compare/ResultTables.h"\n', True),
            "qtgrid/L.h": ('#include "compare/ResultTables.h"\n', True),  # same layer
            "history/M.cpp": ('#include "compare/detail/TwoListNames.h"\n', True),  # below
            "compare/N.cpp": ('#include "compare/detail/TwoListNames.h"\n', False),  # its own
            "gridexport/O.cpp": ('#include "grid/detail/Rows.h"\n', True),  # not under grid/
        }
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for name, (text, _) in cases.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            found = {problem.split(":")[0] for problem in check_layering.problems(root)}
        self.assertEqual(found, {name for name, (_, bad) in cases.items() if bad})


if __name__ == "__main__":
    unittest.main()
