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
here=$(cd "$(dirname "$0")" && pwd)

cache=${PERCEPTRON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/perceptron}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
for tool in emcc em++ node; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing: run scripts/install-deps.sh first" >&2
    exit 1
  }
done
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

src=$("$here/qt-source.sh")
qtver=$(dpkg-query -W -f='${Version}' qt6-base-dev)
# The smallest qtbase the program needs: Core, Gui and Widgets. Threads are off
# there by default. Size matters more than speed for a download, hence
# -optimize-size.
configure=(
  -platform wasm-emscripten -qt-host-path /usr -release -static -optimize-size
  -nomake tests -nomake examples
  -no-feature-network -no-feature-sql -no-feature-xml -no-feature-testlib
  -no-feature-printsupport -no-feature-concurrent -no-feature-dbus
  -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
  -no-feature-jpeg -no-feature-gif -no-feature-ico
)
cmake_args=(
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  "-DCMAKE_TOOLCHAIN_FILE=$toolchain"
)
# Our own changes to Qt's wasm platform, applied in this order; each file says
# what it changes and why.
patches=("$here"/qt-wasm-patches/*.patch)
key=$( (printf '%s\n' "$qtver" "$emver" "${configure[@]}" "${cmake_args[@]}" && cat "${patches[@]}") | sha256sum | cut -c1-12)
prefix=$cache/qt-wasm-$key
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi

build=$prefix.build
rm -rf "$build" "$prefix"
mkdir -p "$build"
echo "Building Qt $qtver for WebAssembly with emscripten $emver into $prefix" >&2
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
mkdir -p "$build/qt"
(
  cd "$build/qt"
  export EMSDK=$emsdk
  "$tree/configure" -prefix "$prefix" "${configure[@]}" -- "${cmake_args[@]}" >&2
  cmake --build . --parallel "${JOBS:-$(nproc)}" >&2
  cmake --install . >&2
)
rm -rf "$build"
printf '%s\n' "Qt $qtver" "emscripten $emver" "${configure[@]}" "${cmake_args[@]}" "${patches[@]##*/}" >"$prefix/.built"
echo "$prefix"
