#!/usr/bin/env python3
"""The include check on a small made-up tree: it must catch each kind of fault and pass a clean one.

usage: check_includes_test.py CHECK_INCLUDES.PY
"""
import importlib.util
import pathlib
import sys
import tempfile

module_source = importlib.util.spec_from_file_location("check_includes", sys.argv[1])
check = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(check)

TABLE = "core -\ndocument - core\ngui QT document\n"

# (case, file, text, expected fault fragment or None)
CASES = [
    ("own layer and below", "document/a.cpp", '#include "document/a.h"\n#include "core/b.h"\n', None),
    ("through a used layer", "gui/w.cpp", '#include "core/b.h"\n#include <QWidget>\n', None),
    ("standard and local headers", "core/b.cpp", "#include <vector>\n#include \"b.h\"\n", None),
    ("upward include", "core/b.cpp", '#include "document/a.h"\n', "may not use src/document"),
    ("Qt below the GUI", "document/a.cpp", "#include <QString>\n", "may not include Qt"),
    ("Qt module path below the GUI", "core/b.cpp", "#  include <QtCore/QList>\n", "may not include Qt"),
    ("folder without a row", "extra/x.cpp", "", "no row in the layer table"),
]

failed = 0
for name, file, text, expected in CASES:
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for layer in ("core", "document", "gui"):
            (src / layer).mkdir(parents=True)
        target = src / file
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)
        table = pathlib.Path(root) / "layers.txt"
        table.write_text(TABLE)
        found = check.faults(table, src)
        ok = not found if expected is None else len(found) == 1 and expected in found[0]
        if not ok:
            failed += 1
            print(f"FAIL {name}: {found}")
sys.exit(1 if failed else 0)
