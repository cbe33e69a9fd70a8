#!/usr/bin/env bash
# Packs the Windows edition from its build folder: the program, the DLLs and
# plugins it loads, stripped, Qt's Spanish texts and every licence, as
# OUT/perceptron-VERSION-windows-x64.zip and as the installer
# OUT/perceptron-VERSION-setup.exe (data/windows/perceptron.nsi).
# The same build gives the same bytes: no time stamp in any binary, fixed
# dates, order and permissions in the zip, no file time in the installer.
# usage: windows-pack.sh BUILD_DIR OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
triple=x86_64-w64-mingw32
qt=$("$root/scripts/qt-mingw.sh")
qtsrc=$("$root/scripts/qt-source.sh")
gcclib=$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")
pthreadlib=/usr/$triple/lib
for tool in makensis python3 zip; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh windows" >&2; exit 1; }
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=perceptron-$version-windows-x64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/$name
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations" "$stage/licencias"
cp "$build/app/perceptron.exe" "$stage/"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# Qt's own texts (standard buttons, context menus) in Spanish: Debian's translation.
cp /usr/share/qt6/translations/qtbase_es.qm "$stage/translations/"
# Qt looks for its plugins and translations where qt.conf says, beside the program.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
# strip writes the time into a PE header it rewrites, unless SOURCE_DATE_EPOCH
# gives one: 0, as the linker leaves it with --no-insert-timestamp.
export SOURCE_DATE_EPOCH=0
"$triple-strip" --strip-unneeded "$stage"/*.dll "$stage"/*.exe "$stage"/*/*.dll
# Only the debugging symbols of the MinGW runtime: with --strip-unneeded the
# program hangs at start.
cp "$gcclib/libstdc++-6.dll" "$gcclib/libgcc_s_seh-1.dll" "$pthreadlib/libwinpthread-1.dll" "$stage/"
"$triple-strip" -g "$stage/libstdc++-6.dll" "$stage/libgcc_s_seh-1.dll" "$stage/libwinpthread-1.dll"

# Texts with Windows line ends, which every Windows editor shows right.
crlf() { sed 's/\r*$/\r/' "$@"; }
crlf "$root/LICENSE" >"$stage/LICENSE.txt"
# LEEME.txt ends with where Qt's source is and how this Qt was configured.
qtver=$(dpkg-query -W -f='${Version}' qt6-base-dev)
{
  cat "$root/data/windows/LEEME.txt"
  printf '\nEl código fuente de Qt\n----------------------\n'
  printf 'Qt %s se usa bajo la LGPL 3 (licencias/Qt-LGPL-3.0.txt). Su código\n' "${qtver%%+*}"
  printf 'fuente es el del paquete de fuentes qt6-base de Debian 12, versión\n%s: en Debian se obtiene con\n\n' "$qtver"
  printf '    apt-get source qt6-base=%s\n\n' "$qtver"
  printf 'y está en el archivo de Debian y en sus réplicas. Estas DLL se\n'
  printf 'compilaron de él con MinGW-w64, configurado así:\n\n'
  printf '    configure %s\n' "$(tr '\n' ' ' <"$qt/share/qt-build/configure-line.txt" | sed 's/ $//')"
} | fold -s -w 76 | sed 's/ *$//' | crlf >"$stage/LEEME.txt"
crlf "$qtsrc/LICENSES/LGPL-3.0-only.txt" >"$stage/licencias/Qt-LGPL-3.0.txt"
crlf "$qtsrc/LICENSES/GPL-3.0-only.txt" >"$stage/licencias/Qt-GPL-3.0.txt"
# The third-party code inside Qt's DLLs, each with its notice.
python3 "$root/scripts/windows-licences.py" "$qt" "$qtsrc" "$stage/licencias" >/dev/null
# The MinGW runtime's copyright files, whose licences Debian keeps in
# /usr/share/common-licenses: those texts come along, named as in the files.
licences=()
for doc in gcc-mingw-w64-x86-64-posix-runtime:MinGW-GCC-runtime mingw-w64-x86-64-dev:MinGW-w64; do
  file=/usr/share/doc/${doc%%:*}/copyright
  mapfile -t -O "${#licences[@]}" licences < <(grep -o '/usr/share/common-licenses/[A-Za-z][A-Za-z0-9.+-]*[A-Za-z0-9]' "$file")
  sed -E 's|/usr/share/common-licenses/([A-Za-z][A-Za-z0-9.+-]*[A-Za-z0-9])|\1.txt|g' "$file" | crlf >"$stage/licencias/${doc#*:}.txt"
done
for licence in $(printf '%s\n' "${licences[@]}" | sort -u); do
  crlf "$(realpath "$licence")" >"$stage/licencias/$(basename "$licence").txt"
done

# Fixed dates (in UTC, which zip's local times are then read in), plain
# permissions, and the files in one order.
find "$stage" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
export TZ=UTC
find "$stage" -exec touch -h -d '2000-01-01 00:00:00' {} +
rm -f "$out/$name.zip"
(cd "$work" && find "$name" -print | LC_ALL=C sort | zip -q -9 -X -D "$out/$name.zip" -@)
echo "$out/$name.zip: $(stat -c %s "$out/$name.zip") bytes"

# The installer: File lines for the folder, and the Delete and RMDir lines
# that undo them, deepest first.
(
  cd "$stage"
  find . -type f | LC_ALL=C sort | sed 's|^\./||' | while read -r f; do
    dir=$(dirname "$f")
    if [ "$dir" = . ]; then echo "SetOutPath \"\$INSTDIR\""; else echo "SetOutPath \"\$INSTDIR\\${dir//\//\\}\""; fi
    echo "File \"$stage/$f\""
  done >"$work/files.nsh"
  find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|' >"$work/removals.nsh"
  find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|' >>"$work/removals.nsh"
)
echo 'SetOutPath "$INSTDIR"' >>"$work/files.nsh"
copyright=$(sed -n 's/^Copyright (c) /© /p' "$root/LICENSE" | head -n 1)
setup=$out/perceptron-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DCOPYRIGHT=$copyright" \
  "-DSIZE_KB=$(find "$stage" -type f -printf '%s\n' | awk '{ n += $1 } END { print int(n / 1024) }')" "-DICON=$build/app/perceptron.ico" \
  "-DOUTFILE=$setup" "-DFILES=$work/files.nsh" "-DREMOVALS=$work/removals.nsh" \
  "$root/data/windows/perceptron.nsi" >&2
echo "$setup: $(stat -c %s "$setup") bytes"
