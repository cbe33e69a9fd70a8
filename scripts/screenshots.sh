#!/usr/bin/env bash
# Remakes the README's screenshots in docs/ from a build: the program under
# Xvfb with openbox, both trainers running, then a neuron's popup, a
# value's tooltip, the chart zoomed in and the chart with three kept curves.
# Needs xvfb, openbox, x11-utils, xdotool and imagemagick.
set -euo pipefail
program=${1:-build/app/perceptron}
docs="$(cd "$(dirname "$0")/.." && pwd)/docs"

# On a virtual X session of its own, whatever display the caller has.
# shellcheck source=tests/x_session.sh
. "$(dirname "$0")/../tests/x_session.sh"
new_work_folder
start_x_session

LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
pids+=($!)
until id=$(xdotool search --onlyvisible --name '^Perceptrón Multicapa$' 2>/dev/null | head -n 1) && [ -n "$id" ]; do
    sleep 0.1
done
sleep 1
info=$(xwininfo -id "$id")
cx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
cy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
IFS=, read -r left _ top _ <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')"

# Clicks or points at a place given in the window's client coordinates.
click() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; sleep 0.3; }
point() { xdotool mousemove $((cx + $1)) $((cy + $2)); }
# Takes the screen region of the client area at (x, y), w x h.
shot() { import -window root -crop "$3x$4+$((cx + $1))+$((cy + $2))" +repage "$docs/$5"; }

click 96 356    # Inicializar
click 96 396    # Entrenar (backpropagation)
click 584 356   # Inicializa
click 584 396   # Entrenar (genetic algorithm)
sleep 3
point 700 480
sleep 0.5
import -window root -crop "941x525+$((cx - left))+$((cy - top))" +repage "$docs/window.png"

point 228 129   # the first hidden neuron
sleep 1.5
shot 0 0 540 280 neuron-popup.png

point 305 140   # the value of v1
sleep 0.3
point 310 143
sleep 1.5
shot 0 0 740 230 value-tooltip.png
# Backpropagation alone at 1 ms with the highest rate from a fresh start,
# then the wheel zooms into the first part of the run, where the error falls.
click 96 396    # stop backpropagation
click 584 396   # stop the genetic algorithm
click 210 352; xdotool key Home   # Timer: 1 ms
click 170 400; xdotool key End    # Tasa de Aprendizaje: 4
click 96 356    # Inicializar
click 96 396    # Entrenar
sleep 8
click 96 396
point 558 150
for _ in $(seq 3); do xdotool click 4; sleep 0.05; done
point 700 480
sleep 0.5
import -window root -crop "941x525+$((cx - left))+$((cy - top))" +repage "$docs/chart-zoom.png"

# Three runs kept on the chart and a fourth live over them: backpropagation at
# rates 4 and 1, then the genetic algorithm, each kept from the chart's menu
# ("Conservar la curva", its first entry); then backpropagation at 0.5.
keep() { xdotool mousemove $((cx + 700)) $((cy + 130)) click 3; sleep 0.5; xdotool key Down Return; sleep 0.3; }
run() { click "$1" 356; click "$1" 396; sleep "$2"; click "$1" 396; }
point 700 130
xdotool click --repeat 2 1   # every point again
sleep 0.3
keep
click 170 400; xdotool key --repeat 300 --delay 2 Page_Down   # Tasa de Aprendizaje: 1
run 96 8
keep
run 584 1
keep
click 170 400; xdotool key --repeat 50 --delay 2 Page_Down   # Tasa de Aprendizaje: 0.5
run 96 8
point 700 480
sleep 0.5
shot 520 8 377 249 kept-curves.png
echo "written: $docs/window.png, neuron-popup.png, value-tooltip.png, chart-zoom.png, kept-curves.png"
