#!/usr/bin/env bash
# The unpacked zip's program started as Explorer starts it on a double click:
# through ShellExecute (`wine start`), with no console of the caller's to
# share. Checks that exactly one top-level window appears, the program's;
# that a double click on its title bar and a drag of its frame's corner leave
# its size as it is; that closing it ends the process; and that a program
# that cannot start (its platform plugin missing) says so in a message box.
# Runs on the prefix and X server of tests/windows/windows_test.sh.
# usage: explorer_test.sh ZIP WORK_DIR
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

status=0
fail() { echo "FAILED: $*"; status=1; }
# shellcheck source=tests/shell_support.sh
. "$(dirname "$0")/../shell_support.sh"
# The window manager's list of managed windows: every top-level window shown.
clients() { xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true; }
describe() { echo "\"$(xdotool getwindowname "$1" 2>/dev/null)\" ($(xprop -id "$1" WM_CLASS 2>/dev/null | sed 's/.* = //'))"; }
named() { for id in $(clients); do [ "$(xdotool getwindowname "$id" 2>/dev/null)" != "$1" ] || echo "$id"; done; }
shown() { [ -n "$(named "$1")" ]; }
geometry() { xwininfo -id "$1" | sed -n 's/.*\(Width\|Height\|Absolute upper-left [XY]\): *//p' | tr '\n' ' '; }
# Starts a file as Explorer does: ShellExecute, the file's folder the current one.
explorer_start() { (cd "$(dirname "$1")" && exec env -u WINEPATH wine start "$(basename "$1")" </dev/null >"$work/start.log" 2>&1); }

before=$(clients)
explorer_start "$folder/perceptron.exe"
retry 60 shown "$title" || { cat "$work/start.log"; echo "FAILED: no window titled \"$title\""; exit 1; }
id=$(named "$title" | head -n 1)
pid=$(xprop -id "$id" _NET_WM_PID | sed -n 's/.* = //p')
# A console would open with the program: give it time to show.
sleep 2
new=()
for window in $(clients); do
  grep -qx "$window" <<<"$before" || new+=("$window")
done
echo "top-level windows after the start: ${#new[@]}: $(for w in "${new[@]}"; do describe "$w"; done | paste -sd ' ')"
[ "${#new[@]}" -eq 1 ] || fail "the start opened ${#new[@]} top-level windows, not the program's alone"

# A fixed window: the window manager offers neither resizing nor maximising,
# and the user's gestures for them leave it as it is.
actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS | sed 's/.* = //')
echo "the window manager allows: $actions"
[[ $actions != *_NET_WM_ACTION_RESIZE* && $actions != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "the window can be resized or maximised"
start_geometry=$(geometry "$id")
read -r cx cy cw ch <<<"$start_geometry"
IFS=, read -r left right top bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')"
xdotool mousemove $((cx + cw / 2)) $((cy - top / 2)) click --repeat 2 --delay 80 1
sleep 1
[ "$(geometry "$id")" = "$start_geometry" ] || fail "a double click on the title bar changed the window from $start_geometry to $(geometry "$id")"
xdotool mousemove $((cx + cw + right - 1)) $((cy + ch + bottom - 1)) mousedown 1 mousemove_relative 60 40 mousemove_relative 90 60 mouseup 1
sleep 1
[ "$(geometry "$id")" = "$start_geometry" ] || fail "a drag of the frame's corner changed the window from $start_geometry to $(geometry "$id")"
echo "client area (x, y, width, height) $start_geometry after a double click on the title bar and a drag of the corner"

# Alt+F4, the window manager's close: the process ends.
xdotool mousemove 10 10 windowactivate --sync "$id" key alt+F4
if retry 15 bash -c "! kill -0 $pid 2>/dev/null"; then
  echo "closing the window ended the program's process"
else
  fail "the program's process $pid still runs after its window was closed"
fi
# What stays behind (a console) is ended before the next check.
for window in $(clients); do grep -qx "$window" <<<"$before" || xdotool windowkill "$window" 2>/dev/null || true; done

# Without its platform plugin Qt cannot start, and tells so: in a window
# program in a message box of its own, titled with the program's name; in a
# console program on the console.
rm "$folder/platforms/qwindows.dll"
explorer_start "$folder/perceptron.exe"
if retry 30 shown perceptron; then
  box=$(named perceptron | head -n 1)
  box_pid=$(xprop -id "$box" _NET_WM_PID | sed -n 's/.* = //p')
  echo "without its platform plugin: a message box $(describe "$box")"
  xdotool windowactivate --sync "$box" key Return
  retry 15 bash -c "! kill -0 $box_pid 2>/dev/null" || fail "the program still runs after its message box was closed"
else
  fail "without its platform plugin the program showed no message box"
fi

exit "$status"
