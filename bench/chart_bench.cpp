// Cost of one full frame of the error chart as its series grows.
#include "ui/error_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// A training-like curve: decaying error with some noise, built once per size.
ErrorChart& ChartWith(std::int64_t n)
{
    static std::map<std::int64_t, std::unique_ptr<ErrorChart>> charts;
    auto& chart = charts[n];
    if (!chart) {
        chart = std::make_unique<ErrorChart>(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
        std::uint64_t seed = 1;
        for (std::int64_t i = 0; i < n; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const double noise = static_cast<double>(seed >> 11) * 0x1.0p-53;
            chart->append(3.5 * std::exp(-8.0 * static_cast<double>(i) / static_cast<double>(n)) + 0.3 * noise);
        }
    }
    return *chart;
}

void BM_ChartFrame(benchmark::State& state)
{
    ErrorChart& chart = ChartWith(state.range(0));
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ChartFrame)->Arg(1'000)->Arg(100'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

// Appending one point and painting the frame that shows it.
void BM_AppendAndFrame(benchmark::State& state)
{
    ErrorChart& chart = ChartWith(state.range(0));
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.append(1.0);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AppendAndFrame)->Arg(1'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
