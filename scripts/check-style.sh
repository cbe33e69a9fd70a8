#!/usr/bin/env bash
# Checks the project's own C++ sources: clang-format must leave them as they
# are, and clang-tidy (with .clang-tidy) must find nothing. Needs a configured
# build folder for compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files as formatted"

# Every translation unit of our own folders; generated files live in the build folder.
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/(model|training|ui|app|tests|bench)/" >"$build/clang-tidy.log" 2>&1 || {
  cat "$build/clang-tidy.log"
  echo "clang-tidy found problems (above)" >&2
  exit 1
}
echo "clang-tidy: no findings"
