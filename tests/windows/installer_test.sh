#!/usr/bin/env bash
# The installer as a school's IT department runs it, on a fresh Wine prefix
# (tests/windows/windows_test.sh) with the display at 150 %: a silent install
# for the current user, the program started from where the Start menu's
# shortcut points, its window whole on the 1920 x 1080 screen, and a silent
# uninstall that leaves none of our files, shortcuts or registry entries.
# Prints how long the install, the first window and the uninstall took.
# usage: installer_test.sh SETUP WORK_DIR
set -euo pipefail
setup=$(realpath "$1")
work=$2
readonly title="Perceptrón Multicapa"
readonly key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\PerceptronMulticapa'
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || { echo "FAILED: run this under tests/windows/windows_test.sh"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
# Wine reads the names on its command line in the locale's character set.
export LC_ALL=C.UTF-8

status=0
fail() { echo "FAILED: $*"; status=1; }
# shellcheck source=tests/shell_support.sh
. "$(dirname "$0")/../shell_support.sh"
clients() { xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true; }
named() { for id in $(clients); do [ "$(xdotool getwindowname "$id" 2>/dev/null)" != "$1" ] || echo "$id"; done; }
shown() { [ -n "$(named "$1")" ]; }
ms() { echo $((($(date +%s%N) - $1) / 1000000)); }

# 150 %: 144 dots per inch, as Windows' display settings set it.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
screen=$(xwininfo -root | sed -n 's/.*-geometry \([0-9]*x[0-9]*\).*/\1/p')
[ "$screen" = 1920x1080 ] || fail "the screen is $screen, not 1920x1080"

users=$WINEPREFIX/drive_c/users/$(id -un)
installed=$users/AppData/Local/Programs/$title
shortcut=$users/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/$title.lnk

started=$(date +%s%N)
wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the silent install ended with status $?"
install_ms=$(ms "$started")
[ -f "$installed/perceptron.exe" ] && [ -f "$installed/desinstalar.exe" ] || fail "nothing installed in $installed"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r' || true)
for value in DisplayName DisplayVersion Publisher UninstallString QuietUninstallString InstallLocation; do
  grep -q "^ *$value " <<<"$entry" || fail "the entry in the list of installed programs has no $value"
done
echo "installed: $(find "$installed" -type f | wc -l) files in %LOCALAPPDATA%\\Programs\\$title, the Start-menu shortcut, and $(grep -c REG_ <<<"$entry") values in $key"

# The shortcut opened as the Start menu opens it.
window_started=$(date +%s%N)
(exec wine start /unix "$shortcut" </dev/null >"$work/start.log" 2>&1)
retry 60 shown "$title" || fail "the shortcut showed no window titled \"$title\""
window_ms=$(ms "$window_started")
id=$(named "$title" | head -n 1)
if [ -n "$id" ]; then
  pid=$(xprop -id "$id" _NET_WM_PID | sed -n 's/.* = //p')
  program=$(tr '\0' ' ' <"/proc/$pid/cmdline")
  [[ $program == *"Programs\\$title\\perceptron.exe"* ]] || fail "the window is of \"$program\", not of the installed program"
  sleep 1
  info=$(xwininfo -id "$id")
  cx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  cy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  cw=$(sed -n 's/.*Width: *//p' <<<"$info")
  ch=$(sed -n 's/.*Height: *//p' <<<"$info")
  IFS=, read -r left right top bottom <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')"
  echo "at 150 %: client area ${cw}x${ch}+${cx}+${cy}, outer $((cw + left + right))x$((ch + top + bottom))+$((cx - left))+$((cy - top)) on the ${screen} screen"
  # The layout (889 x 433 at 100 %) at one and a half times its size, frame and all on the screen.
  [ "$cw" -ge $((889 * 3 / 2)) ] && [ "$ch" -ge $((433 * 3 / 2)) ] || fail "the client area ${cw}x${ch} is not the layout at 150 %"
  [ $((cx - left)) -ge 0 ] && [ $((cy - top)) -ge 0 ] && [ $((cx + cw + right)) -le 1920 ] && [ $((cy + ch + bottom)) -le 1080 ] ||
    fail "the window is not whole on the screen"
  import -window root "$work/screen-150.png"
  xdotool windowactivate --sync "$id" key alt+F4
  retry 15 bash -c "! kill -0 $pid 2>/dev/null" || fail "the program still runs after its window was closed"
fi

# The uninstaller as the list of installed programs runs it, silently. It
# copies itself to the temporary folder and runs from there, so it is done
# when the folder has gone.
uninstall_started=$(date +%s%N)
wine "$installed/desinstalar.exe" /S >"$work/uninstall.log" 2>&1 || fail "the silent uninstall ended with status $?"
retry 30 test ! -e "$installed" || fail "the uninstall left $(find "$installed" | wc -l) files and folders in $installed"
uninstall_ms=$(ms "$uninstall_started")
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu shortcut"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall left $key"
total_ms=$((install_ms + window_ms + uninstall_ms))
# What is left of us on the prefix, the registry as wineserver writes it out when it ends.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
left=$(grep -il 'perceptr' "$WINEPREFIX"/*.reg 2>/dev/null || true)
files=$(find "$WINEPREFIX/drive_c" -iname '*perceptr*' 2>/dev/null || true)
[ -z "$left" ] || fail "the registry still names us: $(grep -i -n 'perceptr' "$WINEPREFIX"/*.reg | head -n 5)"
[ -z "$files" ] || fail "files of ours are left: $files"
# The uninstaller's copy that ran from the temporary folder stays there, as
# with every NSIS uninstaller: Windows removes it with the temporary files.
temp=$({ find "$users/Temp" "$users/AppData/Local/Temp" -mindepth 1 -type f 2>/dev/null || true; } | sed "s|^$users/||" | paste -sd ' ')
echo "uninstalled: no file, shortcut or registry entry of ours left${temp:+; in the temporary folder: $temp}"
echo "installer $(stat -c %s "$setup") bytes; silent install ${install_ms} ms, the shortcut to the window ${window_ms} ms, silent uninstall ${uninstall_ms} ms; install + first window + uninstall ${total_ms} ms"
exit "$status"
