#!/usr/bin/env bash
# `make windows`: the Windows edition, cross-built with MinGW-w64 against a Qt
# built from Debian's source (scripts/qt-mingw.sh, cached), with its tests, and
# packed as dist/perceptron-VERSION-windows-x64.zip.
#
#   scripts/windows-build.sh            -> build-windows/ and the zip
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
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_PREFIX_PATH=$qt;$gtest" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DPERCEPTRON_X11=OFF \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$root/tests/windows/wine-run.sh;$qt/bin;$gcclib;$pthreadlib" \
  "-DCMAKE_COMPILE_WARNING_AS_ERROR=${WARNINGS_AS_ERRORS:-OFF}"
cmake --build "$build" -j "${JOBS:-$(nproc)}"

# The zip: the program, the DLLs and plugins it loads, stripped, and the texts.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=perceptron-$version-windows-x64
stage=$build/$name
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations" "$stage/licencias"
cp "$build/app/perceptron.exe" "$stage/"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# Qt's own texts (standard buttons, context menus) in Spanish: Debian's translation.
cp /usr/share/qt6/translations/qtbase_es.qm "$stage/translations/"
# Qt looks for its plugins and translations where qt.conf says, beside the program.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
"$triple-strip" --strip-unneeded "$stage"/*.dll "$stage"/*.exe "$stage"/*/*.dll
# Only the debugging symbols of the MinGW runtime: with --strip-unneeded the
# program hangs at start.
cp "$gcclib/libstdc++-6.dll" "$gcclib/libgcc_s_seh-1.dll" "$pthreadlib/libwinpthread-1.dll" "$stage/"
"$triple-strip" -g "$stage/libstdc++-6.dll" "$stage/libgcc_s_seh-1.dll" "$stage/libwinpthread-1.dll"
# Texts with Windows line ends, which every Windows editor shows right.
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
sed 's/$/\r/' data/windows/LEEME.txt >"$stage/LEEME.txt"
qtsrc=$(scripts/qt-source.sh)
sed 's/$/\r/' "$qtsrc/LICENSES/LGPL-3.0-only.txt" >"$stage/licencias/Qt-LGPL-3.0.txt"
sed 's/$/\r/' "$qtsrc/LICENSES/GPL-3.0-only.txt" >"$stage/licencias/Qt-GPL-3.0.txt"
sed 's/$/\r/' /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright >"$stage/licencias/MinGW-GCC-runtime.txt"
sed 's/$/\r/' /usr/share/doc/mingw-w64-x86-64-dev/copyright >"$stage/licencias/MinGW-w64.txt"
mkdir -p dist
rm -f "dist/$name.zip"
# Fixed times and no extra attributes: the same files give the same zip.
find "$stage" -exec touch -d '2000-01-01 00:00:00' {} +
(cd "$build" && find "$name" -print | LC_ALL=C sort | zip -q -9 -X -D "$root/dist/$name.zip" -@)
echo "dist/$name.zip: $(stat -c %s "dist/$name.zip") bytes"
