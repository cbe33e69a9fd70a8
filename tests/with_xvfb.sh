#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, without a window manager
# (tests/x_session.sh starts it; `x_session.sh COMMAND` adds openbox).
# usage: with_xvfb.sh COMMAND [ARG...]
# XVFB_SCREEN gives the screen's size and depth (1280x1024x24 unless it says).
set -euo pipefail
# shellcheck source=tests/x_session.sh
. "$(dirname "$0")/x_session.sh"
new_work_folder
start_xvfb "${XVFB_SCREEN:-1280x1024x24}"
status=0
"$@" || status=$?
exit "$status"
