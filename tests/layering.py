#!/usr/bin/env python3
"""Checks the #include lines of the program's own folders against its layers.

Layers, lowest first: model/, training/, ui/ (with its subfolders), app/. A file
may include its own layer and lower ones. model/, training/ and the Qt-free
files of ui/ (the ui_core target's sources and the headers beside them)
include no Qt header, and no ui header outside that set either.

Usage: layering.py SOURCE_ROOT UI_CORE_DIR UI_CORE_SOURCE...
CMake passes the ui_core target's own SOURCE_DIR and SOURCES, so the Qt-free
set follows the target wherever its files are listed.
"""

import pathlib
import re
import sys

LAYERS = ["model", "training", "ui", "app"]
SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The layer a root-relative path belongs to, or None outside the layers."""
    first = path.parts[0] if path.parts else ""
    return first if first in LAYERS else None


def resolve(root, including, name, quoted):
    """The root-relative path an include names, as the compiler finds it:
    a quoted name beside the including file first, then from the root."""
    candidates = [including.parent / name] if quoted else []
    candidates.append(pathlib.Path(name))
    for candidate in candidates:
        full = (root / candidate).resolve()
        if full.is_file() and full.is_relative_to(root):
            return full.relative_to(root)
    # Not there (yet): judged by its name alone.
    return pathlib.Path(name)


def qt_free_set(root, core_dir, core_sources):
    """The ui_core sources, and for each the header of the same name beside it."""
    files = set()
    for source in core_sources:
        full = (core_dir / source).resolve()
        if not full.is_file():
            sys.exit(f"layering: ui_core source {full} does not exist")
        if layer_of(full.relative_to(root)) != "ui":
            sys.exit(f"layering: ui_core source {full} lies outside ui/")
        files.add(full.relative_to(root))
        header = full.with_suffix(".h")
        if header.is_file():
            files.add(header.relative_to(root))
    return files


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: layering.py SOURCE_ROOT UI_CORE_DIR UI_CORE_SOURCE...")
    root = pathlib.Path(sys.argv[1]).resolve()
    qt_free = qt_free_set(root, pathlib.Path(sys.argv[2]), sys.argv[3:])

    problems = []
    checked = 0
    for layer in LAYERS:
        files = sorted(p for p in (root / layer).rglob("*") if p.suffix in SUFFIXES and p.is_file())
        # An empty or missing layer means the script looks in the wrong place.
        if not files:
            sys.exit(f"layering: no sources under {root / layer}")
        for full in files:
            path = full.relative_to(root)
            checked += 1
            rank = LAYERS.index(layer)
            must_be_qt_free = rank < LAYERS.index("ui") or path in qt_free
            lines = full.read_text(encoding="utf-8").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted = match.group(1) == '"'
                name = match.group(2)
                shown = f'"{name}"' if quoted else f"<{name}>"
                where = f"{path}:{number}: includes {shown}"
                target = resolve(root, path, name, quoted)
                target_layer = layer_of(target)
                if target_layer and LAYERS.index(target_layer) > rank:
                    allowed = ", ".join(f"{lower}/" for lower in LAYERS[: rank + 1])
                    problems.append(f"{where} from {target_layer}/, but {layer}/ may include only {allowed}")
                    continue
                if not must_be_qt_free:
                    continue
                what = "ui_core" if layer == "ui" else f"{layer}/"
                if name.startswith("Q"):
                    problems.append(f"{where}, a Qt header, but {what} is Qt-free")
                elif target_layer == "ui" and target not in qt_free:
                    problems.append(f"{where}, which is outside ui_core, but {what} is Qt-free")

    for problem in problems:
        print(problem)
    if problems:
        print(f"layering: {len(problems)} include(s) cross the layers the wrong way")
        return 1
    print(f"layering: {checked} files follow the layers; Qt-free in ui/: {', '.join(map(str, sorted(qt_free)))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
