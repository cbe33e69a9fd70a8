#!/usr/bin/env bash
# Opens the program's context menus on a virtual X server with openbox as a
# user does, with a real right click, the Menu key and Shift+F10, and checks
# from outside that each opens one menu window where it should: at the
# pointer, or at the focused control (the middle of the chart's plot, the
# middle of "Inicializar"); Escape closes it, and the program goes on.
set -euo pipefail
program=$1

for tool in xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed; scripts/install-deps.sh installs it"; exit 1; }
done

# shellcheck source=tests/x_session.sh
. "$(dirname "$0")/../x_session.sh"
new_work_folder
start_x_session

open_program_window "$program"
# The client area's top-left corner on the screen, as "X Y".
origin() { xwininfo -id "$id" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' '; }
# The program fits its window to openbox's frame once the frame has come: the
# frame's top-left corner is at (0, 116) then.
fitted() {
    local left right top bottom x y
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')"
    read -r x y <<<"$(origin)"
    [ -n "$top" ] && [ "$((x - left))" = 0 ] && [ "$((y - top))" = 116 ]
}
retry 10 fitted || { echo "FAILED: the window was not fitted to its frame"; exit 1; }

# The program's menus on screen, one "X Y" line each: its mapped override-redirect
# windows, tooltips left out.
menus() {
    local w info
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        info=$(xwininfo -id "$w")
        grep -q 'Override Redirect State: yes' <<<"$info" || continue
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && continue
        sed -n 's/.*Absolute upper-left [XY]: *//p' <<<"$info" | tr '\n' ' ' | sed 's/ $/\n/'
    done
}

status=0
# Expects one menu after $1, its top-left corner at the client point ($2, $3),
# or inside the client area's box from ($2, $3) to ($4, $5); Escape then closes it.
expect_menu() {
    local what=$1 x y got gx gy
    read -r x y <<<"$(origin)"
    local left=$((x + $2)) top=$((y + $3)) right=$((x + ${4:-$2})) bottom=$((y + ${5:-$3}))
    some_menu() { test -n "$(menus)"; }
    retry 5 some_menu || true
    sleep 0.3  # a second menu, if one event opened two, has come by now
    got=$(menus)
    read -r gx gy <<<"$got"
    if [ "$(wc -l <<<"$got")" = 1 ] && [ -n "$gx" ] && [ "$gx" -ge "$left" ] && [ "$gx" -le "$right" ] \
        && [ "$gy" -ge "$top" ] && [ "$gy" -le "$bottom" ]; then
        echo "$what: one menu, at $got"
    else
        echo "FAILED: $what: menus at [${got//$'\n'/; }], not one at ($left, $top) to ($right, $bottom)"
        status=1
    fi
    xdotool key Escape
    no_menu() { test -z "$(menus)"; }
    retry 5 no_menu || { echo "FAILED: $what: Escape left the menu open"; status=1; }
}

# A right click opens the chart's menu at the pointer; a key, inside the chart
# ((528, 16), 361 x 233) at the middle of its plot, which the fonts place.
xdotool mousemove --window "$id" 600 60 click 3
expect_menu "right click on the chart" 600 60
xdotool click 1  # focuses the chart
xdotool mousemove --window "$id" 900 470  # away from the controls, and no tooltip
xdotool key Menu
expect_menu "Menu key on the chart" 600 80 820 200
xdotool key shift+F10
expect_menu "Shift+F10 on the chart" 600 80 820 200

# "Inicializar" is (56, 344), 81 x 25: its middle is (96, 356).
xdotool mousemove --window "$id" 70 350 click 3
expect_menu "right click on Inicializar" 70 350
xdotool click 1  # presses it, which focuses it
xdotool mousemove --window "$id" 900 470
xdotool key Menu
expect_menu "Menu key on Inicializar" 96 356
xdotool key shift+F10
expect_menu "Shift+F10 on Inicializar" 96 356

if ! kill -0 "$app" 2>/dev/null; then
    cat "$work/program.log"
    echo "FAILED: the program stopped"
    status=1
fi
exit "$status"
