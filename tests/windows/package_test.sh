#!/usr/bin/env bash
# The Windows zip and installer as an IT department inspects them, on the
# build machine (no Wine): a window program with its icon, version
# information and manifest; the same bytes from a second packing; no time
# stamp and no path of the build machine in any binary; a notice for every
# library that Qt's configure summary says it bundles, and the MinGW
# runtime's licences as full texts. Prints what it checked and how long the
# second packing took.
# usage: package_test.sh BUILD_DIR ZIP SETUP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
zip=$(realpath "$2")
setup=$(realpath "$3")
for tool in wrestool icotool x86_64-w64-mingw32-objdump strings unzip python3; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing; scripts/install-deps.sh windows installs it"; exit 1; }
done
[ -f "$zip" ] && [ -f "$setup" ] || { echo "FAILED: no $zip or no $setup"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }

unzip -q "$zip" -d "$work/zip"
folder=$(find "$work/zip" -mindepth 1 -maxdepth 1 -type d)
exe=$folder/perceptron.exe
mapfile -t binaries < <(cd "$folder" && find . -name '*.exe' -o -name '*.dll' | LC_ALL=C sort)

# ---- A window program with its resources -----------------------------------
subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^Subsystem[[:space:]]*//p')
[[ $subsystem == *"Windows GUI"* ]] || fail "perceptron.exe's subsystem is \"$subsystem\", not Windows GUI: a double click opens a console"
wrestool -x -t 14 "$exe" >"$work/icon.ico" 2>/dev/null || true
sizes=$(icotool -l "$work/icon.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
for size in 16 24 32 48 256; do
  [[ " $sizes" == *" $size "* ]] || fail "the icon has no $size px image (it has: ${sizes:-none})"
done
wrestool -x --raw -t 16 "$exe" >"$work/version.bin" 2>/dev/null || true
wrestool -x --raw -t 24 "$exe" >"$work/manifest.xml" 2>/dev/null || true
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
python3 - "$work/version.bin" "$work/manifest.xml" "$version" <<'EOF' || status=1
import sys
blob = open(sys.argv[1], "rb").read()
manifest = open(sys.argv[2], "rb").read().decode("utf-8", "replace")
version = sys.argv[3]
# The version resource's strings: each key, then its value, in UTF-16.
words = [w for w in blob.decode("utf-16-le", "replace").split("\0") if w.strip()]
def value(key):
    return next((words[i + 1].lstrip("\x01\x02\x03") for i, w in enumerate(words[:-1]) if w.endswith(key)), None)
wanted = {
    "ProductName": "Perceptrón Multicapa",
    "ProductVersion": version,
    "FileVersion": version,
    "OriginalFilename": "perceptron.exe",
}
bad = 0
for key, text in wanted.items():
    if value(key) != text:
        print(f"FAILED: version information {key} is {value(key)!r}, not {text!r}")
        bad = 1
for key in ("FileDescription", "LegalCopyright", "CompanyName"):
    if not value(key):
        print(f"FAILED: version information has no {key}")
        bad = 1
print(f"version information: {value('ProductName')} {value('FileVersion')}, {value('FileDescription')!r}, {value('LegalCopyright')!r}")
for what, text in {
    "per-monitor DPI awareness v2": "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2<",
    "Windows 10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
    "common controls 6": "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
    "no elevation": "level=\"asInvoker\"",
}.items():
    if text not in manifest:
        print(f"FAILED: the manifest does not declare {what}")
        bad = 1
sys.exit(bad)
EOF
echo "perceptron.exe: subsystem $subsystem; icon sizes $sizes; manifest $(wc -c <"$work/manifest.xml") bytes"

# ---- No time stamps, no build paths -------------------------------------------
# The link time in each PE header and export table: none, as the linker and
# strip were told. The MinGW runtime's export tables keep the time of
# Debian's build of them, the same in every packing.
stamped=0
for binary in "${binaries[@]}"; do
  header=$(TZ=UTC x86_64-w64-mingw32-objdump -p "$folder/$binary")
  coff=$(sed -n '/^Time\/Date stamp/!s/^Time\/Date[[:space:]]*//p' <<<"$header")
  exports=$(sed -n 's/^Time\/Date stamp[[:space:]]*//p' <<<"$header")
  case $binary in ./libstdc++-6.dll | ./libgcc_s_seh-1.dll | ./libwinpthread-1.dll) exports= ;; esac
  if [ "$coff" != "Thu Jan  1 00:00:00 1970" ] || [ -n "${exports//0/}" ]; then
    fail "$binary carries a time stamp: header ${coff}, export table ${exports:-none}"
    stamped=$((stamped + 1))
  fi
done
# Where this machine's files are: the checkout, the caches, the home folder,
# and the compilers' and Debian's build folders.
cache=${PERCEPTRON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/perceptron}
paths=("$root" "$(realpath "$cache")" "$HOME/" /tmp/ /build/ /usr/src/ /usr/include/ /usr/lib/gcc /usr/share/mingw /usr/x86_64-w64-mingw32 /usr/lib/x86_64-linux-gnu)
found=0
for file in "${binaries[@]/#/$folder/}" "$setup"; do
  hits=$({ strings -a "$file"; strings -a -e l "$file"; } | grep -F "${paths[@]/#/-e}" || true)
  if [ -n "$hits" ]; then
    fail "$(basename "$file") names paths of the build machine: $(head -n 3 <<<"$hits" | tr '\n' ' ')"
    found=$((found + $(wc -l <<<"$hits")))
  fi
done
echo "binaries: ${#binaries[@]} in the zip and the installer; $stamped with a time stamp; $found build paths"

# ---- The same bytes from a second packing -------------------------------------
sleep 2
start=$(date +%s%N)
"$root/scripts/windows-pack.sh" "$build" "$work/again" >/dev/null 2>"$work/pack.log" || { cat "$work/pack.log"; fail "packing again failed"; }
echo "packed again in $((($(date +%s%N) - start) / 1000000)) ms"
for file in "$zip" "$setup"; do
  if cmp -s "$file" "$work/again/$(basename "$file")"; then
    echo "$(basename "$file"): the same $(stat -c %s "$file") bytes from a second packing"
  else
    fail "$(basename "$file") differs from a second packing ($(stat -c %s "$file") and $(stat -c %s "$work/again/$(basename "$file")" 2>/dev/null || echo no) bytes)"
  fi
done

# ---- Every licence ------------------------------------------------------------
qt=$("$root/scripts/qt-mingw.sh")
qtsrc=$("$root/scripts/qt-source.sh")
python3 - "$qt/share/qt-build/config.summary" "$qtsrc" "$folder" <<'EOF' || status=1
import json, os, re, sys
summary, src, folder = sys.argv[1:4]
licences = os.path.join(folder, "licencias")
# Each library the summary says comes from Qt's own copy ("Using system X ...
# no" under a feature that is on), and the qt_attribution.json entry that
# describes that copy in Qt's source.
ATTRIBUTION = {
    "zlib": "zlib", "DoubleConversion": "doubleconversion", "libb2": "blake2", "PCRE2": "pcre2",
    "FreeType": "freetype", "HarfBuzz": "harfbuzz-ng", "libjpeg": "libjpeg", "libpng": "libpng", "libmd4c": "md4c",
}
entries = {}
for root, _, files in os.walk(os.path.join(src, "src")):
    if "qt_attribution.json" in files:
        data = json.loads(open(os.path.join(root, "qt_attribution.json"), encoding="utf-8").read(), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            entries[entry["Id"]] = (entry, root)
bundled, parent = [], {}
for line in open(summary, encoding="utf-8"):
    line = line.rstrip("\n")
    indent = len(line) - len(line.lstrip(" "))
    m = re.match(r"^ *(.*?) \.+ (.*)$", line)
    # A heading without dots groups the lines under it, as a feature that is on.
    parent[indent] = m.group(2).strip() if m else "yes"
    system = re.match(r"Using system (\S+)$", m.group(1)) if m else None
    if system and parent[indent] == "no" and (indent <= 2 or parent.get(indent - 2) == "yes"):
        bundled.append(system.group(1))
    # Data Qt copies in whole ("Built-in copy of the MIME database").
    if m and m.group(1).startswith("Built-in copy of") and parent[indent] == "yes":
        bundled.append(m.group(1))
bad = 0
shown = []
for name in bundled:
    key = ATTRIBUTION.get(name)
    if key is None or key not in entries:
        print(f"FAILED: the configure summary bundles {name}, and no notice is known for it")
        bad = 1
        continue
    entry, root = entries[key]
    path = os.path.join(licences, f"Qt-{key}.txt")
    if not os.path.exists(path):
        print(f"FAILED: no notice of {name} ({entry['Name']}) in licencias/")
        bad = 1
        continue
    text = open(path, encoding="utf-8").read().replace("\r\n", "\n")
    for licence in entry.get("LicenseFiles") or [entry["LicenseFile"]]:
        body = open(os.path.join(root, licence), encoding="utf-8", errors="replace").read().strip()
        if body not in text:
            print(f"FAILED: the notice of {name} lacks the text of {licence}")
            bad = 1
    if entry.get("Version") and entry["Version"] not in text:
        print(f"FAILED: the notice of {name} does not name version {entry['Version']}")
        bad = 1
    shown.append(f"{name} {entry.get('Version', '')}".strip())
print(f"configure summary bundles {len(bundled)}: {', '.join(shown)}; notices in licencias/: {len(os.listdir(licences))} files")
# The MinGW runtime's licences are whole texts in the folder, not Debian paths.
for name in sorted(os.listdir(licences)):
    text = open(os.path.join(licences, name), encoding="utf-8", errors="replace").read()
    if "/usr/share/common-licenses" in text:
        print(f"FAILED: licencias/{name} points to a Debian path")
        bad = 1
    if name.startswith("MinGW"):
        for ref in sorted(set(re.findall(r"\b([A-Za-z][A-Za-z0-9.+-]*[A-Za-z0-9])\.txt\b", text))):
            if not os.path.exists(os.path.join(licences, ref + ".txt")):
                print(f"FAILED: licencias/{name} names {ref}.txt, which is not there")
                bad = 1
runtime = open(os.path.join(licences, "MinGW-GCC-runtime.txt"), encoding="utf-8").read()
if "GCC RUNTIME LIBRARY EXCEPTION" not in runtime or "GPL-3.txt" not in runtime:
    print("FAILED: the GCC runtime's licence has no runtime library exception or no GPL-3.txt")
    bad = 1
sys.exit(bad)
EOF
qtver=$(dpkg-query -W -f='${Version}' qt6-base-dev)
leeme=$(tr -d '\r' <"$folder/LEEME.txt" | tr '\n' ' ' | tr -s ' ')
[[ $leeme == *"apt-get source qt6-base=$qtver"* ]] || fail "LEEME.txt does not say how to get Qt's source (qt6-base $qtver)"
[[ $leeme == *"$(head -n 3 "$qt/share/qt-build/configure-line.txt" | tr '\n' ' ')"* ]] || fail "LEEME.txt does not give Qt's configure line"

[ "$status" -eq 0 ] && echo "the packages: a window program with icon, version and manifest; the same bytes twice; no time stamp or build path; every licence"
exit "$status"
