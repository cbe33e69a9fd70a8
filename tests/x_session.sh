#!/usr/bin/env bash
# A virtual X session: Xvfb on a free display with the openbox window manager
# in its stock configuration.
#
# Sourced (after tests/shell_support.sh's new_work_folder, whose clean-up ends
# them): `start_x_session [WxHxD]` starts both, exports DISPLAY and sets
# x_display (":N"), x_server (Xvfb's pid) and x_wm (openbox's pid); openbox
# reads $work/rc.xml, which a test may change and reload. `start_xvfb [WxHxD]`
# starts the X server alone. The screen is 1280x1024x24 unless said.
#
# Run: `x_session.sh COMMAND [ARG...]` runs COMMAND in a session of its own
# (for a program that cannot source this, a Python test say) and ends the
# session after it; XVFB_SCREEN gives the screen.
#
# Xvfb picks a free display itself (-displayfd), so two servers started at the
# same moment never collide, and it does not reset when its last client leaves
# (the accessibility bus launcher connects and leaves before the program starts).
# A tool that is missing, or a server or window manager that does not come up,
# is a failure with what it said.

# shellcheck source=tests/shell_support.sh
. "$(dirname "${BASH_SOURCE[0]}")/shell_support.sh"

x_session_require() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null ||
            { echo "FAILED: $tool is not installed; scripts/install-deps.sh installs it"; exit 1; }
    done
}

start_xvfb() {
    x_session_require Xvfb xprop
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$work/xvfb.display" 2>"$work/xvfb.log" &
    x_server=$!
    pids+=("$x_server")
    local deadline=$((SECONDS + 20))
    until [ -s "$work/xvfb.display" ]; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$x_server" 2>/dev/null; then
            cat "$work/xvfb.log" >&2
            echo "FAILED: Xvfb did not start"
            exit 1
        fi
        sleep 0.05
    done
    x_display=":$(cat "$work/xvfb.display")"
    export DISPLAY=$x_display
    # Ready once a client gets through.
    until xprop -root >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            cat "$work/xvfb.log" >&2
            echo "FAILED: no client can connect to $DISPLAY"
            exit 1
        fi
        sleep 0.05
    done
}

start_x_session() {
    x_session_require openbox
    start_xvfb "$@"
    cp /etc/xdg/openbox/rc.xml "$work/rc.xml"
    openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
    x_wm=$!
    pids+=("$x_wm")
    x_session_managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
    retry 20 x_session_managed || { cat "$work/openbox.log"; echo "FAILED: openbox did not start"; exit 1; }
}

# `open_program_window PROGRAM [NAME=VALUE...]`: starts PROGRAM on the
# session with Qt's X11 platform and the environment given, its output in
# $work/program.log, and sets `app` to its pid and `id` to its window once
# the window titled "Perceptrón Multicapa" is shown.
program_window() { xdotool search --onlyvisible --name '^Perceptrón Multicapa$' 2>/dev/null | head -n 1; }
program_window_shown() { test -n "$(program_window)"; }
open_program_window() {
    local program=$1
    shift
    env QT_QPA_PLATFORM=xcb "$@" "$program" >"$work/program.log" 2>&1 &
    app=$!
    pids+=("$app")
    retry 30 program_window_shown || {
        cat "$work/program.log"
        echo "FAILED: no window titled \"Perceptrón Multicapa\""
        exit 1
    }
    id=$(program_window)
}

# Run rather than sourced: `return` works only in a sourced file.
if ! (return 0 2>/dev/null); then
    set -euo pipefail
    new_work_folder
    start_x_session "${XVFB_SCREEN:-1280x1024x24}"
    status=0
    "$@" || status=$?
    exit "$status"
fi
