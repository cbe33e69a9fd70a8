#!/usr/bin/env bash
# Runs a command on a virtual X server of its own: Xvfb picks a free display
# itself, so two servers started at the same moment never collide, and it does
# not reset when its last client leaves (the accessibility bus launcher
# connects and leaves before the program starts).
# usage: with_xvfb.sh COMMAND [ARG...]
# XVFB_SCREEN gives the screen's size and depth (1280x1024x24 unless it says).
set -euo pipefail
for tool in Xvfb xprop; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed; scripts/install-deps.sh installs it"; exit 1; }
done

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

deadline=$((SECONDS + 20))
until [ -s "$work/display" ]; do
    if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$server" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        echo "FAILED: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# Ready once a client gets through.
until xprop -root >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
        cat "$work/xvfb.log" >&2
        echo "FAILED: no client can connect to $DISPLAY" >&2
        exit 1
    fi
    sleep 0.1
done
status=0
"$@" || status=$?
exit "$status"
