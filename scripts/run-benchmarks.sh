#!/usr/bin/env bash
# Runs every benchmark of a build folder (medians of a few repetitions), then
# the window probes in their quick form. Long runs: `soak_probe 600`,
# `random_use_probe 1000000 SEED`.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for b in series_bench training_bench chart_bench; do
  echo "== $b"
  "$build/bench/$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true 2>&1 | grep -E '^(Run on|-)|_median' || true
done
echo "== tick_rate_probe";  "$build/bench/tick_rate_probe" 3 1000000 2>/dev/null
echo "== cpu_probe";        "$build/bench/cpu_probe" 10 1000000 2>/dev/null
echo "== startup_probe";    "$build/bench/startup_probe" 7 2>/dev/null
echo "== soak_probe";       "$build/bench/soak_probe" 60 2>/dev/null
echo "== random_use_probe"; "$build/bench/random_use_probe" 100000 1 2>/dev/null
