#!/usr/bin/env bash
# Prints the install folder of a Qt for WebAssembly built from Debian's qtbase
# source with Debian's emscripten, building it first when the cache does not
# have it.
#
# The folder is keyed by the Qt version, the emscripten version and the
# configure line, so a second run (or a second checkout) reuses it and a change
# to any of them builds a new one beside it.
#
#   scripts/qt-wasm.sh         -> ~/.cache/perceptron/qt-wasm-<key>
#   scripts/qt-wasm.sh --emsdk -> the emsdk folder of links that Qt's CMake files read
#   PERCEPTRON_CACHE=/somewhere changes the cache folder; JOBS=n the build's parallelism
set -euo pipefail
# shellcheck source=scripts/qt-common.sh
. "$(dirname "$0")/qt-common.sh"

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
require emcc em++ node
# emcc runs node scripts that need Debian's acorn, which a node from elsewhere does not find by itself.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Qt's wasm CMake files expect an emsdk: $EMSDK/.emscripten naming the root
# below $EMSDK, and emcc in that root. Debian's emscripten lives in /usr, so a
# small folder of links stands in for one.
emver=$(emcc --version | sed -n 's/.* \([0-9]\+\.[0-9]\+\.[0-9]\+\).*/\1/p' | head -n 1)
emsdk=$cache/emsdk-$emver
if [ ! -x "$emsdk/emscripten/emcc" ]; then
  mkdir -p "$emsdk/emscripten"
  echo "EMSCRIPTEN_ROOT = emsdk_path + '/emscripten'" >"$emsdk/.emscripten"
  for tool in emcc em++ emar emranlib em-config; do
    ln -sfn "/usr/bin/$tool" "$emsdk/emscripten/$tool"
  done
  ln -sfn /usr/share/emscripten/cmake "$emsdk/emscripten/cmake"
fi
if [ "${1:-}" = --emsdk ]; then
  echo "$emsdk"
  exit 0
fi

qt_source
# The browser's build is static and small: threads are off there by default,
# and size matters more than speed for a download, hence -optimize-size. No
# Test library: the tests of this edition are Qt-free. Nor the widgets that
# only Qt's windowsvista style (in the Windows build) needs beside those of
# the shared line: list, tree and table views, text edits, combo and spin
# boxes, tab bars, stacked widgets and the input dialog.
configure=(
  "${qt_configure[@]}" -platform wasm-emscripten -static -optimize-size -no-feature-testlib
  -no-feature-listview -no-feature-treeview -no-feature-tableview -no-feature-textedit -no-feature-combobox -no-feature-spinbox
  -no-feature-tabbar -no-feature-stackedwidget -no-feature-inputdialog -no-feature-standarditemmodel
)
cmake_args=("${qt_cmake_args[@]}" "-DCMAKE_TOOLCHAIN_FILE=$toolchain")
# Our own changes to Qt's wasm platform, applied in this order; each file says
# what it changes and why.
patches=("$qt_scripts"/qt-wasm-patches/*.patch)
qt_prefix qt-wasm < <(printf '%s\n' "$qtver" "$emver" "${configure[@]}" "${cmake_args[@]}" && cat "${patches[@]}")
qt_reuse

qt_start "for WebAssembly with emscripten $emver"
# The patched tree is Debian's, hard-linked, with a file of its own for each
# file a patch changes: the shared source stays as Debian ships it.
tree=$build/src
cp -al "$src" "$tree"
sed -n 's|^+++ b/\([^[:space:]]*\).*|\1|p' "${patches[@]}" | sort -u | while read -r file; do
  cp --remove-destination "$src/$file" "$tree/$file"
done
for patch in "${patches[@]}"; do
  patch -d "$tree" -p1 --quiet --forward <"$patch" >&2
done
export EMSDK=$emsdk
qt_build "$tree" "$build/qt"
qt_done "Qt $qtver" "emscripten $emver" "${configure[@]}" "${cmake_args[@]}" "${patches[@]##*/}"
