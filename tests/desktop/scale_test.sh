#!/usr/bin/env bash
# Runs the program at a scale factor on a virtual X server with openbox and
# checks from outside, with xwininfo and the frame openbox announces, that
# its window opens whole on the screen, frame included: at its place (0, 116)
# scaled when it fits there, otherwise as near to it as it fits.
# usage: scale_test.sh PROGRAM SCALE SCREEN (the screen as WxHxD)
set -euo pipefail
program=$1 scale=$2 screen=$3

for tool in xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed; scripts/install-deps.sh installs it"; exit 1; }
done

# shellcheck source=tests/x_session.sh
. "$(dirname "$0")/../x_session.sh"
new_work_folder
start_x_session "$screen"

open_program_window "$program" QT_SCALE_FACTOR="$scale"

read -r screen_w screen_h <<<"$(xwininfo -root | sed -n 's/.*\(Width\|Height\): *//p' | tr '\n' ' ')"
# The outer geometry in device pixels, "W H X Y": the client area that
# xwininfo reads, grown by the frame of _NET_FRAME_EXTENTS.
extents() { xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' '; }
outer() {
    local left right top bottom info
    IFS=, read -r left right top bottom <<<"$(extents)"
    info=$(xwininfo -id "$id")
    echo "$(($(sed -n 's/.*Width: *//p' <<<"$info") + left + right))" \
        "$(($(sed -n 's/.*Height: *//p' <<<"$info") + top + bottom))" \
        "$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") - left))" \
        "$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") - top))"
}
framed() { test -n "$(extents)"; }
retry 10 framed || { echo "FAILED: the window manager set no _NET_FRAME_EXTENTS"; exit 1; }
# The program fits its client area to the frame a moment after the frame
# comes; the geometry is read once it has stayed the same for half a second.
last=""
settled() {
    local now
    now=$(outer)
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.5
    return 1
}
retry 10 settled || { echo "FAILED: the window kept moving or resizing: $last"; exit 1; }
read -r w h x y <<<"$(outer)"
echo "screen ${screen_w}x${screen_h} at scale $scale: outer ${w}x${h}+${x}+${y}"

status=0
fail() {
    echo "FAILED: $1"
    status=1
}
if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$screen_w" ] || [ $((y + h)) -gt "$screen_h" ]; then
    fail "the window is not whole on the ${screen_w}x${screen_h} screen: it spans x $x..$((x + w)), y $y..$((y + h))"
fi
# Its place in device pixels, and what a device-independent pixel rounds to.
place_y=$(awk -v s="$scale" 'BEGIN { printf "%d", 116 * s + 0.5 }')
slack=$(awk -v s="$scale" 'BEGIN { printf "%d", s + 0.999 }')
if [ $((place_y + h)) -le "$screen_h" ]; then
    [ "$y" -eq "$place_y" ] || fail "the window fits at its place, y = $place_y, but opened at y = $y"
elif [ $((screen_h - y - h)) -gt "$slack" ]; then
    fail "the window does not reach down to the screen's bottom edge ($screen_h) as near to its place as fits: y = $y"
fi
[ "$x" -le "$slack" ] || fail "the window opened at x = $x, not at the screen's left edge"

kill -0 "$app" 2>/dev/null || { cat "$work/program.log"; fail "the program stopped"; }
exit "$status"
