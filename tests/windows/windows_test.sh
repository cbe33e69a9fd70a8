#!/usr/bin/env bash
# `make windows-test`: the Windows build's tests under Wine, then its zip.
# On a virtual X server of its own (tests/with_xvfb.sh) with openbox, each part
# on a fresh Wine prefix with one wineserver kept running for it (`wineserver
# -p`), so that a test program starts in about a second, not several.
#   1. every unit test program, the window tests among them on Qt's windows
#      platform, through CTest, one Wine start per program;
#   2. tests/windows/zip_test.sh: the program from the unpacked zip;
#   3. given the desktop program too, its start timed the same way, for comparison.
# usage: windows_test.sh BUILD_DIR ZIP [DESKTOP_PROGRAM]
set -euo pipefail
[ -n "${WINDOWS_TEST_ON_XVFB:-}" ] || exec env WINDOWS_TEST_ON_XVFB=1 "$(dirname "$0")/../with_xvfb.sh" "$0" "$@"
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
zip=$(realpath "$2")
desktop=${3:-}

for tool in wine wineserver wineboot openbox xdotool xwininfo xprop import; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing; scripts/install-deps.sh installs it"; exit 1; }
done

work=$(mktemp -d)
pids=()
prefixes=()
cleanup() {
  for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp /etc/xdg/openbox/rc.xml "$work/rc.xml"
openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A fresh prefix with its wineserver kept running and Wine's own services
# started, their output to nowhere: a service that inherits a test's output
# would keep CTest waiting for it to end.
fresh_prefix() {
  export WINEPREFIX=$work/$1
  prefixes+=("$WINEPREFIX")
  mkdir -p "$WINEPREFIX"
  wineserver -p
  local start=$SECONDS
  wineboot -i </dev/null >/dev/null 2>&1
  echo "Wine prefix $1 made in $((SECONDS - start)) s"
}

fresh_prefix unit-tests
start=$SECONDS
(cd "$build" && ctest --output-on-failure -j "$(nproc)")
echo "unit tests under Wine: $((SECONDS - start)) s"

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

fresh_prefix zip
"$here/zip_test.sh" "$zip" "$work/unpacked"

