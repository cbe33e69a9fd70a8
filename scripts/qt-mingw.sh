#!/usr/bin/env bash
# Prints the install folder of a Qt for 64-bit Windows cross-built from
# Debian's qtbase source with Debian's MinGW-w64, building it first when the
# cache does not have it. Debian's own Qt 6 tools in /usr (moc, uic, rcc) are
# its host tools, which is why the source is the very version the desktop
# build links.
#
# The folder is keyed by the Qt version, the MinGW g++ version, the toolchain
# file and the configure line: a second run reuses it, a change to any of them
# builds a new one beside it.
#
#   scripts/qt-mingw.sh          -> ~/.cache/perceptron/qt-mingw-<key>
#   PERCEPTRON_CACHE=/somewhere  changes the cache folder; JOBS=n the build's parallelism
set -euo pipefail
# shellcheck source=scripts/qt-common.sh
. "$(dirname "$0")/qt-common.sh"
toolchain=$(cd "$qt_scripts/../cmake" && pwd)/mingw-w64.cmake
require x86_64-w64-mingw32-g++-posix

qt_source
gccver=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
# A shared qtbase with what the program and its tests need besides the shared
# line: Test, the windows platform plugin and the windowsvista style.
# - tabletevent: Debian's source leaves out the wintab headers it needs.
# - OpenGL: off, and its dynamic loader with it, or configure turns it back on.
# - direct2d: kept on. The windows plugin's DirectWrite font database is
#   guarded by direct2d as well as directwrite3, so without it qwindows.dll
#   does not link; keeping it costs only a plugin that is not shipped, where
#   turning it off would need a patch of Qt's sources.
# - FreeType: off. The tests run on the windows platform itself (see
#   tests/windows/), so the offscreen plugin, which needs FreeType, is not needed.
# - pkg-config: off, so that nothing of the host's libraries is found; zlib,
#   libpng, PCRE2, HarfBuzz and double-conversion come from Qt's own copies.
# - Fusion: off; the windowsvista style draws the program, and the windows
#   style below it is the fallback.
# - The mimetype database (off in the shared line) would be the
#   freedesktop.org database, which is under the GPL.
configure=(
  "${qt_configure[@]}" -xplatform win32-g++ -shared -no-pkg-config
  -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-doubleconversion -no-freetype
  -no-opengl -no-feature-opengl-dynamic -no-feature-vulkan -no-feature-tabletevent
  -no-feature-style-fusion
)
# No path of this machine in the DLLs: the names that __FILE__ gives Qt's
# checks (Q_CHECK_PTR) start at the source's and the build's own folders.
# @SRC@ and @BUILD@ stand for those folders, which the key does not depend on.
prefix_maps="-ffile-prefix-map=@SRC@=qtbase -ffile-prefix-map=@BUILD@=qtbase-build"
cmake_args=(
  "${qt_cmake_args[@]}"
  "-DCMAKE_TOOLCHAIN_FILE=$toolchain"
  "-DCMAKE_C_FLAGS=$prefix_maps"
  "-DCMAKE_CXX_FLAGS=$prefix_maps"
)
# The toolchain file counts by its contents, not by where the checkout is: a
# fresh clone elsewhere reuses the Qt that another one built.
qt_prefix qt-mingw < <(printf '%s\n' "$qtver" "$gccver" "$(cat "$toolchain")" "${configure[@]}" "${cmake_args[@]/"$toolchain"/toolchain}")
cmake_args=("${cmake_args[@]//@SRC@/$src}")
cmake_args=("${cmake_args[@]//@BUILD@/$build}")
qt_reuse

qt_start "for Windows with MinGW-w64 g++ $gccver"
qt_build "$src" "$build"
# What the licence notices are made from (scripts/windows-licences.py): the
# configure summary, which names the bundled libraries, the build graph,
# which says which objects went into which DLL, and each object's sources
# and headers as the compiler read them.
(
  cd "$build"
  mkdir -p "$prefix/share/qt-build"
  cp config.summary "$prefix/share/qt-build/"
  gzip -9 -n <build.ninja >"$prefix/share/qt-build/build.ninja.gz"
  ninja -t deps | gzip -9 -n >"$prefix/share/qt-build/deps.txt.gz"
  printf '%s\n' "${configure[@]}" >"$prefix/share/qt-build/configure-line.txt"
)
qt_done "Qt $qtver" "MinGW-w64 g++ $gccver" "${configure[@]}" "${cmake_args[@]}"
