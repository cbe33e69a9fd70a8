# shellcheck shell=bash disable=SC2034,SC2154 # its variables are the sourcing script's
# What scripts/qt-mingw.sh and scripts/qt-wasm.sh share, sourced by both: the
# cache folder, the check for the tools, Debian's qtbase source and its
# version, the parts of Qt the program never uses, the cache key, and the
# configure, build and install of a Qt into its cached folder.
#
# PERCEPTRON_CACHE=/somewhere changes the cache folder; JOBS=n the build's parallelism.

qt_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${PERCEPTRON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/perceptron}

# require TOOL...: each one on the path, or a failure that says where it comes from.
require() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || {
      echo "$tool is missing: run scripts/install-deps.sh first" >&2
      exit 1
    }
  done
}

# The source (fetched and unpacked once) and the version of the Qt the desktop
# build links: Debian's Qt tools in /usr are the cross builds' host tools.
qt_source() {
  src=$("$qt_scripts/qt-source.sh")
  qtver=$(dpkg-query -W -f='${Version}' qt6-base-dev)
}

# Both builds: Core, Gui and Widgets with Debian's tools as host tools, and
# none of the modules, formats, widgets and dialogs the program never shows.
# Its windows are plain widgets with labels, push and radio buttons, group
# boxes, a slider, context menus, tooltips and message boxes; it reads and
# writes no files, and it puts text and an image on the clipboard.
qt_configure=(
  -qt-host-path /usr -release -nomake tests -nomake examples
  # Modules.
  -no-feature-network -no-feature-sql -no-feature-xml -no-feature-dbus
  -no-feature-printsupport -no-feature-concurrent
  # Document and image formats.
  -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-pdf
  -no-feature-jpeg -no-feature-gif -no-feature-imageformat_ppm -no-feature-imageformat_xbm -no-feature-ico
  -no-feature-movie -no-feature-mimetype-database
  # Models and desktop services behind widgets it never shows (QFileSystemModel
  # stays: the header of the browser build's OpenGL widgets module includes it).
  -no-feature-undocommand -no-feature-systemtrayicon -no-feature-sessionmanager
  # Widgets (the ones that need them go with them). Qt's styles need the item
  # views' base and its compatibility file the main window, its tool bar and
  # its menu bar, which stay; the browser's build leaves out more
  # (scripts/qt-wasm.sh), which the Windows style refers to.
  -no-feature-completer -no-feature-datawidgetmapper -no-feature-graphicsview
  -no-feature-mdiarea -no-feature-dockwidget -no-feature-statusbar -no-feature-fontcombobox
  -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber
  -no-feature-progressbar -no-feature-splashscreen -no-feature-splitter -no-feature-toolbox
  -no-feature-keysequenceedit -no-feature-commandlinkbutton -no-feature-rubberband -no-feature-scroller
  -no-feature-style-stylesheet
  # Dialogs.
  -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog -no-feature-progressdialog
  -no-feature-errormessage -no-feature-wizard
)
qt_cmake_args=(-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# qt_prefix NAME: the cached folder of one configuration, prefix=$cache/NAME-KEY,
# KEY made from what comes on standard input (versions, configure line,
# patches), and build=$prefix.build beside it.
qt_prefix() {
  local key
  key=$(sha256sum | cut -c1-12)
  prefix=$cache/$1-$key
  build=$prefix.build
}

# qt_reuse: prints the prefix and ends the script when that Qt is built already.
qt_reuse() {
  if [ -f "$prefix/.built" ]; then
    echo "$prefix"
    exit 0
  fi
}

# qt_start WHAT: an empty build folder (and no half-installed prefix).
qt_start() {
  rm -rf "$build" "$prefix"
  mkdir -p "$build"
  echo "Building Qt $qtver $1 into $prefix" >&2
}

# qt_build TREE DIR: configures the source TREE in DIR with the configure line
# and CMake arguments in configure and cmake_args, builds it and installs it
# into the prefix; all its output goes to standard error.
qt_build() {
  mkdir -p "$2"
  (
    cd "$2" || exit 1
    "$1/configure" -prefix "$prefix" "${configure[@]}" -- "${cmake_args[@]}"
    cmake --build . --parallel "${JOBS:-$(nproc)}"
    cmake --install .
  ) >&2
}

# qt_done LINE...: the build folder removed, the prefix marked as built with
# what it was built from, and its folder printed.
qt_done() {
  rm -rf "$build"
  printf '%s\n' "$@" >"$prefix/.built"
  echo "$prefix"
}
