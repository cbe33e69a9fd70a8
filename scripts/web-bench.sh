#!/usr/bin/env bash
# The browser edition's figures beside the desktop's, from one run:
#   scripts/web-bench.sh [WEB=build-web] [DESKTOP=build]
# the download raw, gzip -9 and brotli; in Firefox ESR and in Chromium, the first
# drawn window, a right-click's menu and the CPU of all the browser's processes
# with both trainers at 1 ms, and each one's start window against the
# desktop's offscreen render of the same state; the desktop's start-up and CPU;
# one Sigmoid under node and on the desktop; memory per chart point; and the
# first step at which a seeded run's weights differ from the desktop's, for
# each trainer.
set -euo pipefail
cd "$(dirname "$0")/.."
web=${1:-build-web}
desktop=${2:-build}
TARGETS="site sigmoid_probe trajectory_probe series_memory_probe" scripts/web-build.sh "$web" >/dev/null
node=(node --no-experimental-fetch)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== download (bytes: raw, gzip -9, brotli)"
for f in perceptron.wasm perceptron.js qtloader.js index.html; do
  printf '%-16s %9d %9d %9d\n' "$f" "$(stat -c %s "$web/site/$f")" "$(stat -c %s "$web/site/$f.gz")" \
    "$(stat -c %s "$web/site/$f.br")"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== the page in Firefox ESR and Chromium"
# A browser that fails to start or to show its menu still leaves the other's figures.
/usr/bin/python3 tests/web/web_test.py "$web/site" --figures "$work/page.png" | grep -e '^figure:' -e '^browser:' -e '^FAIL:' || true
echo "== the start window's pixels against the desktop's offscreen render"
"$desktop/bench/window_render_probe" "$work/desktop.png" 2>/dev/null
for browser in firefox chromium; do
  [ -f "$work/page-$browser.png" ] || { echo "$browser: no start window"; continue; }
  /usr/bin/python3 - "$work/page-$browser.png" "$work/desktop.png" "$browser" <<'PY'
import sys
from PIL import Image, ImageChops
page = Image.open(sys.argv[1]).convert("RGB")
desktop = Image.open(sys.argv[2]).convert("RGB").crop((0, 0) + page.size)
differing = sum(1 for p in ImageChops.difference(page, desktop).convert("L").getdata() if p)
print(f"{sys.argv[3]}: {differing} of {page.size[0] * page.size[1]} pixels differ "
      f"({100 * differing / (page.size[0] * page.size[1]):.2f} %)")
PY
done
echo "== desktop start-up"
"$desktop/bench/startup_probe" 7 2>/dev/null
echo "== desktop CPU with both trainers at 1 ms (offscreen, then under Xvfb with openbox)"
"$desktop/bench/cpu_probe" 10 0 2>/dev/null
bench/desktop_cpu_probe.sh "$desktop/app/perceptron" 10

echo "== one Sigmoid"
echo "desktop: $("$desktop/bench/sigmoid_probe")"
echo "node:    $("${node[@]}" "$web/bench/sigmoid_probe.js")"

echo "== memory per chart point, 10^7 points"
echo "desktop: $("$desktop/bench/series_memory_probe")"
echo "node:    $("${node[@]}" "$web/bench/series_memory_probe.js")"

echo "== seeded trajectories, 10^6 steps each: the first step at which a weight differs"
for trainer in backprop genetic; do
  "$desktop/bench/trajectory_probe" "$trainer" 1000000 >"$work/desktop"
  "${node[@]}" "$web/bench/trajectory_probe.js" "$trainer" 1000000 >"$work/web"
  first=$(cmp "$work/desktop" "$work/web" 2>/dev/null | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
  echo "$trainer: ${first:-none within 10^6 steps}"
done
