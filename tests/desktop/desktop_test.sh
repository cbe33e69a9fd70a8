#!/usr/bin/env bash
# Runs the program on a virtual X server with the openbox window manager and checks its
# window from outside: title, outer size 941 x 525 and outer top-left (0, 116),
# frame included, first with openbox's stock theme and again after a switch to
# a theme with another frame. Fails where the X tools are missing.
set -euo pipefail
program=$1
readonly title="Perceptrón Multicapa" want_geometry="941x525+0+116"

for tool in xwininfo xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAILED: $tool is not installed; scripts/install-deps.sh installs it (x11-utils, xdotool)"
        exit 1
    fi
done

# shellcheck source=tests/x_session.sh
. "$(dirname "$0")/../x_session.sh"
new_work_folder
# openbox in its stock configuration, $work/rc.xml, not the user's own.
start_x_session

open_program_window "$program"

# The frame as left,right,top,bottom; the client area as WxH+X+Y on the screen, and the outer geometry: the
# client area grown by the frame.
extents() { xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' '; }
client() {
    local info
    info=$(xwininfo -id "$id")
    printf '%sx%s+%s+%s\n' "$(sed -n 's/.*Width: *//p' <<<"$info")" "$(sed -n 's/.*Height: *//p' <<<"$info")" \
        "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")" "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
}
outer() {
    local left right top bottom w h x y
    IFS=, read -r left right top bottom <<<"$(extents)"
    IFS='x+' read -r w h x y <<<"$(client)"
    echo "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))"
}
# The window manager sets the frame after it maps the window, and the program
# fits itself to it a moment later: wait for the frame, then for the fit.
framed() { test -n "$(extents)"; }
fitted() { test "$(outer)" = "$want_geometry"; }
retry 10 framed || { echo "FAILED: the window manager set no _NET_FRAME_EXTENTS"; exit 1; }

status=0
# Waits for the program to fit the frame, then checks and reports.
check() {
    retry 10 fitted || true
    local name
    name=$(xdotool getwindowname "$id")
    echo "$1: frame extents (left, right, top, bottom) $(extents), client area $(client), outer $(outer)"
    if [ "$name" != "$title" ]; then
        echo "FAILED: the title is \"$name\", not \"$title\""
        status=1
    fi
    if [ "$(outer)" != "$want_geometry" ]; then
        echo "FAILED: the outer geometry is $(outer), not $want_geometry"
        status=1
    fi
}
check "stock theme"
echo "title: $(xdotool getwindowname "$id")"

# Another frame: two pixels of border and a 17-pixel title bar.
sed -i '0,/<name>/ s#<name>[^<]*</name>#<name>Artwiz-boxed</name>#' "$work/rc.xml"
before=$(extents)
openbox --reconfigure
changed() { test "$(extents)" != "$before"; }
retry 10 changed || { echo "FAILED: openbox kept its frame after a change of theme"; exit 1; }
check "after a change of theme"

if ! kill -0 "$app" 2>/dev/null; then
    cat "$work/program.log"
    echo "FAILED: the program stopped"
    status=1
fi
exit "$status"
