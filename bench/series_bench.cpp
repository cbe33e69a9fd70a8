// Cost of growing the error series and of taking a chart's per-column envelope of it.
#include "ui/core/chart_columns.h"
#include "ui/core/error_series.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

// A falling error curve with noise, like training produces, repeated every
// 2^16 points so that generating values costs next to nothing.
const std::vector<double>& sampleValues()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> noise(0.0, 0.05);
        std::vector<double> v(std::size_t{1} << 16);
        for (std::size_t k = 0; k < v.size(); ++k)
            v[k] = 0.5 / (1.0 + 1e-3 * static_cast<double>(k)) + noise(rng);
        return v;
    }();
    return values;
}

void fill(ErrorSeries& series, std::int64_t n)
{
    const std::vector<double>& values = sampleValues();
    const std::size_t mask = values.size() - 1;
    for (std::int64_t i = 0; i < n; ++i)
        series.append(values[static_cast<std::size_t>(i) & mask]);
}

// Appends n points to a new series per iteration; reports time per point and
// the memory the series holds per point once full.
void BM_Append(benchmark::State& state)
{
    const std::int64_t n = state.range(0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        ErrorSeries series;
        fill(series, n);
        benchmark::DoNotOptimize(series.size());
        bytes = series.allocatedBytes();
    }
    const auto points = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.SetItemsProcessed(static_cast<std::int64_t>(points));
    // Seconds per point; printed with an SI prefix, e.g. "4.1ns".
    state.counters["time_per_point"] =
        benchmark::Counter(points, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_point"] = static_cast<double>(bytes) / static_cast<double>(n);
}
BENCHMARK(BM_Append)->Arg(1'000)->Arg(100'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// One series per size, built the first time it is asked for and kept for the
// rest of the run, so that only the envelope itself is timed: the noisy curve
// of fill(), or a smooth falling one, whose every run has its extremes at its
// two ends.
const ErrorSeries& seriesOfSize(std::int64_t n, bool smooth = false)
{
    static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<ErrorSeries>> cache;
    auto& slot = cache[{n, smooth}];
    if (!slot) {
        slot = std::make_unique<ErrorSeries>();
        if (smooth) {
            for (std::int64_t i = 0; i < n; ++i)
                slot->append(0.5 / (1.0 + 1e-6 * static_cast<double>(i)));
        } else {
            fill(*slot, n);
        }
    }
    return *slot;
}

// The per-column extremes a 300-pixel-wide chart draws.
void BM_Envelope300(benchmark::State& state)
{
    const ErrorSeries& series = seriesOfSize(state.range(0));
    std::size_t columns = 0;
    for (auto _ : state) {
        const std::vector<ColumnEnvelope> envelope = Envelope(series, 300);
        columns = envelope.size();
        benchmark::DoNotOptimize(envelope.data());
    }
    state.counters["columns"] = static_cast<double>(columns);
}
BENCHMARK(BM_Envelope300)->Arg(1'000)->Arg(100'000)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMicrosecond);

// The envelope of the chart's 361 columns as a frame meets it, of the noisy
// curve or the smooth one: the frame's
// painting has just gone through as much memory as the core's own cache holds,
// so the series' blocks come from the shared cache. Only the envelope is timed.
void BM_EnvelopeAfterPaint(benchmark::State& state)
{
    const ErrorSeries& series = seriesOfSize(state.range(0), state.range(1) != 0);
    std::vector<std::uint64_t> painted(std::size_t{1} << 16);  // 512 KiB
    std::uint64_t stroke = 0;
    for (auto _ : state) {
        for (std::uint64_t& word : painted)
            word += ++stroke;
        benchmark::ClobberMemory();
        const auto start = std::chrono::steady_clock::now();
        const std::vector<ColumnEnvelope> envelope = Envelope(series, 361);
        benchmark::DoNotOptimize(envelope.data());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_EnvelopeAfterPaint)
    ->ArgNames({"points", "smooth"})
    ->Args({1'000, 0})
    ->Args({100'000'000, 0})
    ->Args({100'000'000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
