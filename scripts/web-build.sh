#!/usr/bin/env bash
# Builds the browser edition into a build folder (default build-web) with the
# Qt for WebAssembly of scripts/qt-wasm.sh. TARGETS names what to build
# (default: the page in site/), WARNINGS_AS_ERRORS=ON as in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
qt=$(scripts/qt-wasm.sh)
EMSDK=$(scripts/qt-wasm.sh --emsdk)
export EMSDK
# emcc's JavaScript passes need Debian's acorn, which a node from elsewhere does not find.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# A build folder keeps the toolchain it was configured with: one made with
# another Qt (a new cache key) is started afresh.
if [ -f "$build/CMakeCache.txt" ] \
  && ! grep -q "^CMAKE_TOOLCHAIN_FILE:[A-Z]*=$qt/lib/cmake/Qt6/qt.toolchain.cmake\$" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
# A page has no window manager: nothing draws a frame whose size the window
# would have to fit, so the X11 frame watching stays out (PERCEPTRON_X11=OFF).
# The test programs run under node; emscripten 3.1.6's loader reads its .wasm
# as a file only where node's own fetch is off.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release \
  -DPERCEPTRON_X11=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${WARNINGS_AS_ERRORS:-OFF}" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"
# shellcheck disable=SC2086
cmake --build "$build" --target ${TARGETS:-site}
