#!/usr/bin/env bash
# Cores used with both trainers at 1 ms by the Windows program under Wine,
# beside the desktop program in the same set-up: one virtual X server with
# openbox, first the desktop program, then the zip's perceptron.exe on a
# fresh Wine prefix, each driven by keys as bench/desktop_cpu_probe.sh drives
# it ("Inicializar", the timer track bar to 1 ms, Ctrl+E, Ctrl+G). Counts the
# program, Wine's own processes (wineserver, explorer.exe and Wine's services
# on that prefix) and the X server; then records the Windows program's
# process with perf for a few seconds and prints its time by shared object,
# and by symbol within the program's own files.
# usage: wine_cpu_probe.sh DESKTOP_PROGRAM ZIP [SECONDS]
set -euo pipefail
desktop=$(realpath "$1")
zip=$(realpath "$2")
seconds=${3:-10}
for tool in xdotool wine wineserver wineboot unzip perf; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

# shellcheck source=tests/x_session.sh
. "$(dirname "$0")/../tests/x_session.sh"
new_work_folder
start_x_session
server=$x_server

hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
sum_ticks() {
  local total=0 pid
  for pid in "$@"; do total=$((total + $(ticks "$pid"))); done
  echo "$total"
}
window() { xdotool search --onlyvisible --name '^Perceptrón Multicapa$' 2>/dev/null | head -n 1; }
drive() {
  until [ -n "$(window)" ]; do sleep 0.1; done
  sleep 2
  xdotool windowactivate --sync "$(window)"
  xdotool key space Tab Home ctrl+e ctrl+g
  sleep 2
}
# Cores of each group of processes over $seconds: "name pid..." per argument.
measure() {
  local label=$1 groups=("${@:2}") before=() after=() t0 t1 i
  for i in "${!groups[@]}"; do before[i]=$(sum_ticks ${groups[i]#* }); done
  t0=$(date +%s.%N)
  sleep "$seconds"
  for i in "${!groups[@]}"; do after[i]=$(sum_ticks ${groups[i]#* }); done
  t1=$(date +%s.%N)
  printf '%s, both trainers at 1 ms for %s s; cores used:' "$label" "$seconds"
  for i in "${!groups[@]}"; do
    awk -v n="${groups[i]%% *}" -v d="$((after[i] - before[i]))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
      'BEGIN { printf " %s %.3f", n, d / hz / (t1 - t0) }'
  done
  echo
}

QT_QPA_PLATFORM=xcb "$desktop" >/dev/null 2>&1 &
app=$!
drive
measure "desktop program under Xvfb with openbox" "program $app" "X-server $server"
kill "$app"
wait "$app" 2>/dev/null || true
while [ -n "$(window)" ]; do sleep 0.1; done

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"
on_exit wineserver -k
wineboot -i </dev/null >/dev/null 2>&1
unzip -q "$zip" -d "$work/unpacked"
folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d)
# Wine's loader says where it put each DLL, for the profile below.
(cd "$folder" && WINEDEBUG=+loaddll exec wine ./perceptron.exe >/dev/null 2>"$work/loaddll.log") &
drive
exe=$(xprop -id "$(window)" _NET_WM_PID | sed -n 's/.* = //p')
# Wine's processes on this prefix, the program's aside.
wine_pids=()
for environ in /proc/[0-9]*/environ; do
  pid=${environ#/proc/}
  pid=${pid%/environ}
  [ "$pid" != "$exe" ] || continue
  tr '\0' '\n' 2>/dev/null <"$environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && wine_pids+=("$pid")
done
names=$(for pid in "${wine_pids[@]}"; do tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | sed 's/ .*//; s/.*[\\/]//'; echo; done | sort | uniq -c | awk '{ printf "%s%s", (NR > 1 ? ", " : ""), $2 ($1 > 1 ? " x" $1 : "") }')
echo "Wine's processes: $names"
measure "perceptron.exe under Wine, Xvfb with openbox" "program $exe" "Wine ${wine_pids[*]}" "X-server $server"

# Wine loads Windows DLLs into memory of no file, where perf names nothing:
# each sample's address is put into the DLL that Wine's loader placed there,
# and into a function by the symbols of the unstripped program and Qt.
perf record -q -F 999 -p "$exe" -o "$work/perf.data" -- sleep 5 >/dev/null 2>&1
perf script -i "$work/perf.data" -F ip,dso 2>/dev/null >"$work/samples.txt"
qt=$(dirname "$0")/../scripts/qt-mingw.sh
python3 - "$work/samples.txt" "$work/loaddll.log" "$(dirname "$(realpath "$0")")/../build-windows/app/perceptron.exe" "$("$qt")" <<'PY'
import collections, os, re, subprocess, sys
samples, loaddll, program, qt = sys.argv[1:5]
modules = []  # (base, end, name, unstripped file or None)
unstripped = {"perceptron.exe": program}
for sub in ("bin", "plugins/platforms", "plugins/styles"):
    folder = os.path.join(qt, sub)
    for name in os.listdir(folder):
        unstripped.setdefault(name.lower(), os.path.join(folder, name))
for line in open(loaddll, errors="replace"):
    m = re.search(r'Loaded L"(.*?)" at ([0-9A-Fa-f]+)', line)
    if not m:
        continue
    path, base = m.group(1), int(m.group(2), 16)
    name = path.replace("\\", "/").split("/")[-1].lower()
    file = unstripped.get(name)
    builtin = os.path.join("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows", name)
    size = 0x1000000
    for candidate in (file, builtin):
        if candidate and os.path.exists(candidate):
            head = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", candidate], capture_output=True, text=True).stdout
            found = re.search(r"SizeOfImage\s+([0-9a-fA-F]+)", head)
            if found:
                size = int(found.group(1), 16)
                break
    modules.append([base, base + size, name, file])
modules.sort()
for i in range(len(modules) - 1):
    modules[i][1] = min(modules[i][1], modules[i + 1][0])
symbols = {}
def symbol_table(file):
    if file not in symbols:
        out = subprocess.run(["x86_64-w64-mingw32-nm", "-C", "--defined-only", file], capture_output=True, text=True).stdout
        head = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", file], capture_output=True, text=True).stdout
        image_base = int(re.search(r"ImageBase\s+([0-9a-fA-F]+)", head).group(1), 16)
        table = sorted((int(a, 16) - image_base, n) for a, t, n in (l.split(" ", 2) for l in out.splitlines() if l.count(" ") >= 2) if t in "tT")
        symbols[file] = table
    return symbols[file]
import bisect
by_dso, by_function, total = collections.Counter(), collections.Counter(), 0
for line in open(samples):
    parts = line.split()
    if len(parts) < 2:
        continue
    ip, dso = int(parts[0], 16), parts[1].strip("()")
    total += 1
    where = os.path.basename(dso)
    if dso in ("[unknown]", "unknown") or dso.startswith(("//anon", "/tmp/perf-")) or not dso.startswith("/"):
        i = bisect.bisect_right([m[0] for m in modules], ip) - 1
        if i >= 0 and ip < modules[i][1]:
            base, _, name, file = modules[i]
            where = name
            if file:
                table = symbol_table(file)
                j = bisect.bisect_right([a for a, _ in table], ip - base) - 1
                if j >= 0:
                    by_function[f"{name}: {table[j][1]}"] += 1
    by_dso[where] += 1
print(f"perf of perceptron.exe's process, 5 s, {total} samples, by module:")
for name, n in by_dso.most_common(14):
    print(f"  {100 * n / total:5.1f} %  {name}")
print("the busiest functions of the program and Qt:")
for name, n in by_function.most_common(15):
    print(f"  {100 * n / total:5.1f} %  {name}")
PY
