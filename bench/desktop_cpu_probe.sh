#!/usr/bin/env bash
# Cores used by the program and by the X server with both trainers at 1 ms,
# on a virtual X server with the openbox window manager, driven by keys as a
# user would: "Inicializar", the timer track bar to 1 ms, Ctrl+E, Ctrl+G.
# usage: desktop_cpu_probe.sh PROGRAM [SECONDS] [only-backprop]
set -euo pipefail
program=$1
seconds=${2:-10}
only_backprop=${3:-}
for tool in xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; scripts/install-deps.sh installs it" >&2; exit 1; }
done

# shellcheck source=tests/x_session.sh
. "$(dirname "$0")/../tests/x_session.sh"
new_work_folder
start_x_session
server=$x_server
QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
app=$!
pids+=("$app")
until xdotool search --onlyvisible --name '^Perceptrón Multicapa$' >/dev/null 2>&1; do sleep 0.1; done
sleep 1
xdotool key space Tab Home ctrl+e
[ -n "$only_backprop" ] || xdotool key ctrl+g
sleep 1

# Clock ticks of user and system time of a process.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
a0=$(ticks "$app") x0=$(ticks "$server") t0=$(date +%s.%N)
sleep "$seconds"
a1=$(ticks "$app") x1=$(ticks "$server") t1=$(date +%s.%N)
awk -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v what="${only_backprop:+backpropagation alone}" 'BEGIN {
    wall = t1 - t0
    printf "Xvfb with openbox, %s at 1 ms for %.1f s\n", (what == "" ? "both trainers" : what), wall
    printf "cores used: program %.3f, X server %.3f\n", a / hz / wall, x / hz / wall
}'
