#!/usr/bin/env bash
# Runs a Windows program under Wine, for CTest (CMAKE_CROSSCOMPILING_EMULATOR).
# usage: wine-run.sh DLL_FOLDER... PROGRAM.exe [ARG...]
# The folders (the Qt and MinGW runtime DLLs) go on Wine's PATH. The Wine prefix
# is $WINEPREFIX, which tests/windows/windows_test.sh makes fresh and keeps a
# wineserver running for, so that a test program starts in about a second.
set -euo pipefail
command -v wine >/dev/null || { echo "FAILED: wine is not installed; scripts/install-deps.sh installs it"; exit 1; }
path=
while [ $# -gt 0 ] && [ -d "$1" ]; do
  path+="Z:${1//\//\\};"
  shift
done
export WINEPATH="$path${WINEPATH:-}"
export WINEDEBUG=${WINEDEBUG:--all}
# Neither Mono nor Gecko: a fresh prefix would offer to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
