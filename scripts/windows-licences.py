#!/usr/bin/env python3
"""Writes the notices of the third-party code inside the Windows edition's Qt DLLs.

usage: windows-licences.py QT_PREFIX QT_SOURCE OUT_DIR

Which code went into which DLL comes from the Qt build itself, kept in
QT_PREFIX/share/qt-build/ by scripts/qt-mingw.sh: the build graph says which
objects and static libraries each shipped DLL links, and the compiler's
dependency list says which files each object was made from, headers and
included sources too. Qt's source names its third-party code in
qt_attribution.json files (what it is, its version, licence, copyright and
licence text); each one whose sources were compiled into a shipped DLL (or,
for data kept in headers alone, whose headers it read) gets a notice
OUT_DIR/Qt-<Id>.txt, and OUT_DIR/Qt-terceros.txt lists them all. The code of
Qt's generators in util/ reaches the module their entry names.
"""

import gzip
import json
import os
import re
import sys

# The DLLs the zip and the installer carry, as the Qt build names them.
SHIPPED = {
    "bin/Qt6Core.dll": "Qt6Core.dll",
    "bin/Qt6Gui.dll": "Qt6Gui.dll",
    "bin/Qt6Widgets.dll": "Qt6Widgets.dll",
    "plugins/platforms/qwindows.dll": "platforms/qwindows.dll",
    "plugins/styles/qwindowsvistastyle.dll": "styles/qwindowsvistastyle.dll",
}
# The module a generator's entry names, by its QDocModule.
MODULE_DLL = {"qtcore": "Qt6Core.dll", "qtgui": "Qt6Gui.dll", "qtwidgets": "Qt6Widgets.dll"}


def unescape(path):
    return re.sub(r"\$(.)", r"\1", path)


def split_ninja(text):
    """Yields (outputs, rule, explicit inputs, implicit inputs, variables) for each build edge."""
    text = text.replace("$\n", "")
    edge = None
    for line in text.split("\n"):
        if line.startswith("build "):
            if edge:
                yield edge
            head, body = re.split(r"(?<!\$):", line[6:], maxsplit=1)
            outputs = [unescape(p) for p in re.split(r"(?<!\$) ", head) if p and p != "|"]
            parts = re.split(r"(?<!\$) ", body.strip())
            rule, inputs = parts[0], parts[1:]
            explicit, implicit, mode = [], [], 0
            for p in inputs:
                if p == "|":
                    mode = 1
                elif p == "||":
                    mode = 2
                elif p:
                    (explicit if mode == 0 else implicit if mode == 1 else []).append(unescape(p))
            edge = (outputs, rule, explicit, implicit, {})
        elif edge and line.startswith("  ") and " = " in line:
            key, _, value = line.strip().partition(" = ")
            edge[4][key] = value
        elif edge and not line.startswith(" "):
            yield edge
            edge = None
    if edge:
        yield edge


def read_deps(text):
    """Maps each object to the files the compiler read for it (ninja -t deps)."""
    deps, current = {}, None
    for line in text.split("\n"):
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = []
        elif current is not None:
            deps[current].append(line.strip())
    return deps


def main():
    qt, src, out = sys.argv[1:4]
    src = os.path.realpath(src)
    info = os.path.join(qt, "share", "qt-build")
    with gzip.open(os.path.join(info, "build.ninja.gz"), "rt", encoding="utf-8") as f:
        edges = list(split_ninja(f.read()))
    with gzip.open(os.path.join(info, "deps.txt.gz"), "rt", encoding="utf-8") as f:
        deps = read_deps(f.read())
    by_output = {}
    for edge in edges:
        for output in edge[0]:
            by_output[output] = edge
    # Objects are named relative to the build folder; the sources absolutely.
    def objects_of(target, seen):
        edge = by_output.get(target)
        if not edge or target in seen:
            return set()
        seen.add(target)
        found = {p for p in edge[2] if p.endswith(".obj")}
        # Static libraries bring their objects; import libraries of other DLLs do not.
        libraries = re.split(r"\s+", edge[4].get("LINK_LIBRARIES", "")) + edge[2]
        for lib in libraries:
            if lib.endswith(".a") and "STATIC_LIBRARY" in by_output.get(lib, ((), ""))[1]:
                found |= objects_of(lib, seen)
        return found

    read_by = {}  # source-relative file -> DLLs whose objects read it
    relative = {}  # each path as the compiler read it -> relative to the source, or None
    for target, dll in SHIPPED.items():
        if target not in by_output:
            sys.exit(f"the Qt build has no {target}")
        for obj in objects_of(target, set()):
            for path in deps.get(obj, []):
                if path not in relative:
                    real = os.path.normpath(path) if os.path.isabs(path) else ""
                    relative[path] = os.path.relpath(real, src) if real.startswith(src + os.sep) else None
                if relative[path]:
                    read_by.setdefault(relative[path], set()).add(dll)

    entries = []
    for root, dirs, files in os.walk(src):
        rel_root = os.path.relpath(root, src)
        if rel_root.split(os.sep)[0] in ("tests", "examples", "debian", "doc"):
            dirs[:] = []
            continue
        if "qt_attribution.json" not in files:
            continue
        with open(os.path.join(root, "qt_attribution.json"), encoding="utf-8") as f:
            data = json.loads(f.read(), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            if "Files" in entry:
                covered = [p for p in re.split(r"[\s,]+", entry["Files"]) if p]
            elif "Path" in entry:
                covered = [entry["Path"]]
            else:
                covered = ["."]
            covered = [os.path.normpath(os.path.join(rel_root, p)) for p in covered]
            # Files: and Path: name what the entry covers; without them, its folder.
            # Code is in a DLL that compiled one of its sources; an entry
            # that is headers alone (data tables) is in each DLL that read them.
            headers_only = all(c.endswith((".h", ".hpp")) for c in covered)
            dlls = set()
            for path, into in read_by.items():
                if not headers_only and path.endswith((".h", ".hpp", ".hh")):
                    continue
                if any(path == c or path.startswith(c + os.sep) for c in covered):
                    dlls |= into
            if rel_root.split(os.sep)[0] == "util" and entry.get("QDocModule") in MODULE_DLL:
                dlls.add(MODULE_DLL[entry["QDocModule"]])
            if dlls:
                entries.append((entry, root, sorted(dlls)))

    os.makedirs(out, exist_ok=True)
    index = [
        "Código de terceros dentro de las DLL de Qt de este programa",
        "",
        "Cada línea: la biblioteca, su versión, la DLL que la lleva, su licencia",
        "y el archivo de esta carpeta con su aviso y el texto de su licencia.",
        "",
    ]
    for entry, root, dlls in sorted(entries, key=lambda e: e[0]["Id"].lower()):
        name = f"Qt-{entry['Id']}.txt"
        lines = [
            f"{entry['Name']}",
            "",
            f"Dentro de: {', '.join(dlls)}",
        ]
        if entry.get("Version"):
            lines.append(f"Versión: {entry['Version']}")
        if entry.get("Homepage"):
            lines.append(f"Página: {entry['Homepage']}")
        lines.append(f"Licencia: {entry.get('License', '')} ({entry.get('LicenseId', '')})")
        copyright_text = entry.get("Copyright", "")
        if entry.get("CopyrightFile"):
            with open(os.path.join(root, entry["CopyrightFile"]), encoding="utf-8", errors="replace") as f:
                copyright_text = f.read().strip()
        lines += ["", "Copyright:", copyright_text.strip(), ""]
        licence_files = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
        for licence in licence_files:
            with open(os.path.join(root, licence), encoding="utf-8", errors="replace") as f:
                lines += ["-" * 72, f.read().rstrip(), ""]
        with open(os.path.join(out, name), "w", encoding="utf-8", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
        version = f" {entry['Version']}" if entry.get("Version") else ""
        index.append(f"{entry['Name']}{version}: {', '.join(dlls)}; {entry.get('LicenseId') or entry.get('License', '')}; {name}")
    with open(os.path.join(out, "Qt-terceros.txt"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(index) + "\n")
    for entry, _, dlls in sorted(entries, key=lambda e: e[0]["Id"].lower()):
        print(f"{entry['Id']}: {', '.join(dlls)}")


if __name__ == "__main__":
    main()
