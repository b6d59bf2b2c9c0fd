#!/usr/bin/env python3
"""Checks every #include of the source tree against the layer table.

usage: check_includes.py LAYERS.TXT SRC_DIR

LAYERS.TXT holds one line per layer: its folder, QT or -, then the folders it uses. A file in
src/<folder> may include "<folder>/..." of its own layer and of every layer its layer uses, directly
or through the layers below; it may include Qt headers only when its layer is marked QT. A folder
without a row is an error too: the table is where a new layer starts. Prints one line per fault and
exits with 1 when there is any.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
QT_HEADER = re.compile(r"^(Q[A-Z]\w*|Qt\w*/.*|q\w+\.h)$")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".in"}


def read_table(path):
    uses, qt = {}, set()
    for line in pathlib.Path(path).read_text().splitlines():
        fields = line.split()
        if not fields:
            continue
        uses[fields[0]] = set(fields[2:])
        if fields[1] == "QT":
            qt.add(fields[0])
    return uses, qt


def reachable(uses):
    """Each layer with everything it may reach: itself, what it uses, and so on down."""
    closure = {}

    def visit(layer, trail):
        if layer in closure:
            return closure[layer]
        if layer in trail:
            raise SystemExit(f"layer table: a cycle through {' -> '.join(trail + [layer])}")
        below = {layer}
        for used in uses.get(layer, ()):
            below |= visit(used, trail + [layer])
        closure[layer] = below
        return below

    for layer in uses:
        visit(layer, [])
    return closure


def faults(table_path, src):
    uses, qt = read_table(table_path)
    closure = reachable(uses)
    found = []
    src = pathlib.Path(src)
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        layer = folder.name
        if layer not in uses:
            found.append(f"src/{layer}: no row in the layer table (cmake/VardeloLayers.cmake)")
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                kind, header = match.groups()
                where = f"{path.relative_to(src.parent)}: #include {kind}{header}"
                first = header.split("/", 1)[0]
                if kind == '"' and "/" in header and first in uses and first not in closure[layer]:
                    found.append(f"{where}: src/{layer} may not use src/{first}")
                if kind == "<" and QT_HEADER.match(header) and layer not in qt:
                    found.append(f"{where}: src/{layer} is below the GUI and may not include Qt")
    return found


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    found = faults(sys.argv[1], sys.argv[2])
    for line in found:
        print(line)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
