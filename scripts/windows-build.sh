#!/usr/bin/env bash
# `make windows`: the Windows edition, cross-built with MinGW-w64 against a Qt
# built from Debian's source (scripts/qt-mingw.sh, cached), with its tests, and
# packed as dist/perceptron-VERSION-windows-x64.zip and the installer
# dist/perceptron-VERSION-setup.exe (scripts/windows-pack.sh).
#
#   scripts/windows-build.sh            -> build-windows/, the zip and the installer
#   BUILD_WINDOWS=dir                   another build folder
#   WARNINGS_AS_ERRORS=ON               as CI builds it
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${BUILD_WINDOWS:-build-windows}
cache=${PERCEPTRON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/perceptron}
toolchain=$root/cmake/mingw-w64.cmake
triple=x86_64-w64-mingw32
gccver=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)

qt=$(scripts/qt-mingw.sh)

# GoogleTest for MinGW from the sources Debian ships in /usr/src/googletest,
# cached like Qt and keyed by its version, the compiler and the toolchain file.
gtestver=$(dpkg-query -W -f='${Version}' googletest)
gtest=$cache/gtest-mingw-$(printf '%s\n' "$gtestver" "$gccver" "$(cat "$toolchain")" | sha256sum | cut -c1-12)
if [ ! -f "$gtest/.built" ]; then
  echo "Building GoogleTest $gtestver for Windows into $gtest" >&2
  rm -rf "$gtest" "$gtest.build"
  cmake -S /usr/src/googletest -B "$gtest.build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_INSTALL_PREFIX=$gtest" -DBUILD_GMOCK=OFF >&2
  cmake --build "$gtest.build" >&2
  cmake --install "$gtest.build" >&2
  rm -rf "$gtest.build"
  touch "$gtest/.built"
fi

# The MinGW runtime the program and Qt link: the C++ library, GCC's own and
# winpthreads (the posix threading flavour).
gcclib=$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")
pthreadlib=/usr/$triple/lib

# Tests run through tests/windows/wine-run.sh, which finds the DLLs in these folders.
# No path of this machine in the program: file names start at the checkout,
# the build folder and Qt's folder.
mkdir -p "$build"
maps="-ffile-prefix-map=$root=. -ffile-prefix-map=$(cd "$build" && pwd)=build -ffile-prefix-map=$qt=qt"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=$maps" \
  "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_PREFIX_PATH=$qt;$gtest" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DPERCEPTRON_X11=OFF \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$root/tests/windows/wine-run.sh;$qt/bin;$gcclib;$pthreadlib" \
  "-DCMAKE_COMPILE_WARNING_AS_ERROR=${WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$build" -j "${JOBS:-$(nproc)}"

# The zip and the installer in dist/.
"$root/scripts/windows-pack.sh" "$build" dist
