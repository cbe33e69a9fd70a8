#!/usr/bin/env bash
# Runs every benchmark of a build folder, reporting medians of a few repetitions.
set -euo pipefail
build=${1:-build}
for b in series_bench training_bench chart_bench; do
  echo "== $b"
  "$build/bench/$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true 2>&1 | grep -E '^(BM_|Run on|-)|_median' || true
done
