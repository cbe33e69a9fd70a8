#!/usr/bin/env bash
# `make windows-test`: the Windows build's tests under Wine, then its zip and
# its installer.
# On a virtual X session of its own (tests/x_session.sh) of 1920 x 1080 with
# openbox, each part on a fresh Wine prefix with one wineserver kept running
# for it (`wineserver -p`), so that a test program starts in about a second.
#   1. tests/windows/package_test.sh: the zip's and the installer's files
#      (resources, the same bytes when packed again, no time stamps or build
#      paths, every licence), without Wine;
#   2. every unit test program, the window tests among them on Qt's windows
#      platform, through CTest, one Wine start per program;
#   3. tests/windows/explorer_test.sh: the unpacked program started as
#      Explorer starts it;
#   4. tests/windows/zip_test.sh: the program from the unpacked zip, driven;
#   5. tests/windows/installer_test.sh: install, start, uninstall at 150 %;
#   6. given the desktop program too, its start timed the same way, for comparison.
# A part that fails does not stop the others; the run fails at the end.
# usage: windows_test.sh BUILD_DIR ZIP SETUP [DESKTOP_PROGRAM]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
zip=$(realpath "$2")
setup=$(realpath "$3")
desktop=${4:-}

for tool in wine wineserver wineboot xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing; scripts/install-deps.sh installs it"; exit 1; }
done

# shellcheck source=tests/x_session.sh
. "$here/../x_session.sh"
new_work_folder
start_x_session 1920x1080x24

# No Mono or Gecko to offer, and no menu entries or icons of the Windows
# programs' shortcuts written into this machine's desktop (winemenubuilder).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A fresh prefix with its wineserver kept running and Wine's own services
# started, their output to nowhere: a service that inherits a test's output
# would keep CTest waiting for it to end. The prefix is brought fully up to
# date here (--update, not just --init): otherwise the first program run in it
# does that, starting a second set of services and a desktop that hold the
# next test's output for 20 s, and a program under the Spanish locale started
# after it was given "." as its decimal separator.
fresh_prefix() {
  export WINEPREFIX=$work/$1
  on_exit env WINEPREFIX="$WINEPREFIX" wineserver -k
  mkdir -p "$WINEPREFIX"
  wineserver -p
  local start=$SECONDS
  wineboot -u </dev/null >/dev/null 2>&1
  echo "Wine prefix $1 made in $((SECONDS - start)) s"
}

failed=()
# Runs one part, timed, and notes it when it fails.
part() {
  local name=$1 start=$SECONDS
  shift
  echo "---- $name"
  if "$@"; then
    echo "$name: passed in $((SECONDS - start)) s"
  else
    echo "$name: FAILED after $((SECONDS - start)) s"
    failed+=("$name")
  fi
}

part "the zip's and the installer's files" "$here/package_test.sh" "$build" "$zip" "$setup"

fresh_prefix unit-tests
part "unit tests under Wine" bash -c 'cd "$1" && ctest --output-on-failure -j "$(nproc)"' _ "$build"

# Nothing of the tests on the screen any more, so that only the new window counts.
titled() { xdotool search --onlyvisible --name '^Perceptrón Multicapa$' >/dev/null 2>&1; }
gone() {
  local deadline=$((SECONDS + 10))
  while titled; do
    if [ "$SECONDS" -ge "$deadline" ]; then echo "FAILED: a window of the tests stayed open"; exit 1; fi
    sleep 0.1
  done
}
if [ -n "$desktop" ]; then
  gone
  started=$(date +%s%N)
  QT_QPA_PLATFORM=xcb "$desktop" >/dev/null 2>&1 &
  program=$!
  until titled; do
    if [ $((($(date +%s%N) - started) / 1000000000)) -ge 30 ]; then echo "FAILED: the desktop program showed no window"; exit 1; fi
    sleep 0.01
  done
  echo "cold start of the desktop program: $((($(date +%s%N) - started) / 1000000)) ms to the window"
  kill "$program"
  wait "$program" 2>/dev/null || true
  gone
fi

fresh_prefix explorer
part "started as Explorer starts it" "$here/explorer_test.sh" "$zip" "$work/explorer-test"
wineserver -k 2>/dev/null || true

fresh_prefix zip
part "the zip's program" "$here/zip_test.sh" "$zip" "$work/unpacked"
wineserver -k 2>/dev/null || true

fresh_prefix installer
part "the installer" "$here/installer_test.sh" "$setup" "$work/installer-test"

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "the Windows edition: every part passed"

