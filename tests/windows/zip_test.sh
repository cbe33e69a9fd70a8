#!/usr/bin/env bash
# The Windows zip as a user gets it: unpacked, perceptron.exe started under
# Wine (on the prefix and X server tests/windows/windows_test.sh provides,
# with openbox) with nothing on its path but its own folder. Checks the
# window's title and size from outside, then presses "Inicializar" and Ctrl+E
# as a user would and reads from the screen that the value labels change and
# that the chart grows. Prints the cold start: the time from the start to the
# window on the screen.
# usage: zip_test.sh ZIP WORK_DIR
set -euo pipefail
zip=$1
work=$2
readonly title="Perceptrón Multicapa"
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || { echo "FAILED: run this under tests/windows/windows_test.sh"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
unzip -q "$zip" -d "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -f "$folder/perceptron.exe" ] || { echo "FAILED: no perceptron.exe in the zip's folder"; exit 1; }

# shellcheck source=tests/shell_support.sh
. "$(dirname "$0")/../shell_support.sh"
window() { xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1; }
shown() { test -n "$(window)"; }

# As a double click does: the program's folder is the current one, and no
# DLL comes from anywhere else.
started=$(date +%s%N)
(cd "$folder" && exec env -u WINEPATH wine ./perceptron.exe >"$work/program.log" 2>&1) &
app=$!
trap 'kill "$app" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
retry 60 shown || { cat "$work/program.log"; echo "FAILED: no window titled \"$title\""; exit 1; }
echo "cold start under Wine: $((($(date +%s%N) - started) / 1000000)) ms to the window"
id=$(window)

status=0
fail() { echo "FAILED: $*"; status=1; }

name=$(xdotool getwindowname "$id")
[ "$name" = "$title" ] || fail "the title is \"$name\", not \"$title\""

# Wine gives a Windows program's window its caption and borders in Win32's
# terms (a 23-pixel caption, no borders) and lets openbox draw its own frame
# around the client area (a 20-pixel title bar, 1-pixel borders), so the outer
# geometry seen from X differs from the 941 x 525 at (0, 116) that the program
# asks of Windows by the difference of the two frames: up to 3 pixels. The
# window's fixed frame has 3-pixel sides in Win32's terms, less the invisible
# resize border that Qt expects of Windows 10 (4 pixels by Wine's metrics),
# so Qt counts each side as -1 pixel and makes the client area 4 pixels wider
# than the layout's outer size asks: up to 5 pixels in all.
sleep 1
info=$(xwininfo -id "$id")
cw=$(sed -n 's/.*Width: *//p' <<<"$info")
ch=$(sed -n 's/.*Height: *//p' <<<"$info")
cx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
cy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
IFS=, read -r left right top bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')"
ow=$((cw + left + right))
oh=$((ch + top + bottom))
echo "client area ${cw}x${ch}+${cx}+${cy}, openbox frame (left, right, top, bottom) $left,$right,$top,$bottom, outer ${ow}x${oh}+$((cx - left))+$((cy - top))"
near() { [ "$1" -ge $(($2 - ${3:-3})) ] && [ "$1" -le $(($2 + ${3:-3})) ]; }
near "$ow" 941 5 && near "$oh" 525 || fail "the outer size is ${ow}x${oh}, not 941x525"
near $((cx - left)) 0 && near $((cy - top)) 116 || fail "the outer top-left is $((cx - left)),$((cy - top)), not 0,116"
# The client area holds the whole layout, whose panels reach x = 889 and y = 433.
[ "$cw" -ge 889 ] && [ "$ch" -ge 433 ] || fail "the client area ${cw}x${ch} is smaller than the layout"

# Screen regions in client coordinates: the network's value labels and the chart.
shot() { import -window root -crop "$3x$4+$((cx + $1))+$((cy + $2))" +repage "$work/$5.png"; }
differ() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" != 0 ]; }
labels() { shot 80 60 330 300 "$1"; }
chart() { shot 528 16 361 233 "$1"; }

labels labels-start
chart chart-start
# "Inicializar" is Button1 at (56, 344), 81 x 25.
xdotool mousemove $((cx + 96)) $((cy + 356)) click 1
sleep 1
labels labels-initialised
differ labels-start labels-initialised || fail "\"Inicializar\" left the value labels as they were"

# The pointer off the window, so that no hover view covers what is read.
xdotool mousemove 1200 1000
xdotool key --window "$id" ctrl+e
sleep 2
chart chart-training
sleep 2
chart chart-later
labels labels-training
differ chart-start chart-training || fail "two seconds of Ctrl+E drew nothing on the chart"
differ chart-training chart-later || fail "the chart stopped growing while training"
differ labels-initialised labels-training || fail "training left the value labels as they were"
import -window root "$work/screen.png"

kill -0 "$app" 2>/dev/null || fail "the program stopped"
if [ "$status" -eq 0 ]; then
  echo "the zip's program: window, title and size right; \"Inicializar\" and Ctrl+E change the labels and grow the chart"
else
  cp "$work/screen.png" "${ZIP_TEST_SCREEN:-/tmp/perceptron-zip-test-screen.png}" 2>/dev/null || true
fi
exit "$status"
