// Cost of one frame of the error chart as its series grows, at device pixel
// ratios 1 and 2, zoomed into a short stretch, and while dragging; and frames
// at 10^8 points against frames at 10^3 measured in pairs.
#include "ui/chart/error_chart.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    chart->showAll();
    return *chart;
}

// An image of the chart's size at a device pixel ratio of `percent` / 100.
QImage ImageFor(const ErrorChart& chart, std::int64_t percent)
{
    const qreal dpr = static_cast<qreal>(percent) / 100;
    QImage image(chart.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    return image;
}

void RenderFrames(benchmark::State& state, ErrorChart& chart, QImage& image)
{
    for (auto _ : state) {
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The full span of n points at a device pixel ratio.
void BM_ChartFrame(benchmark::State& state)
{
    ErrorChart& chart = ChartWith(state.range(0));
    QImage image = ImageFor(chart, state.range(1));
    RenderFrames(state, chart, image);
    state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ChartFrame)
    ->ArgNames({"points", "dpr_percent"})
    ->Args({1'000, 100})
    ->Args({100'000, 100})
    ->Args({10'000'000, 100})
    ->Args({100'000'000, 100})
    ->Args({1'000, 200})
    ->Args({100'000'000, 200})
    ->Unit(benchmark::kMicrosecond);

// A stretch of about a thousand points in the middle of n.
void BM_ZoomedFrame(benchmark::State& state)
{
    ErrorChart& chart = ChartWith(state.range(0));
    chart.zoomCentre(static_cast<double>(state.range(0)) / 1000);
    QImage image = ImageFor(chart, state.range(1));
    RenderFrames(state, chart, image);
    state.counters["visible"] = static_cast<double>(chart.visibleRange().size());
    chart.showAll();
}
BENCHMARK(BM_ZoomedFrame)
    ->ArgNames({"points", "dpr_percent"})
    ->Args({100'000'000, 100})
    ->Args({100'000'000, 200})
    ->Unit(benchmark::kMicrosecond);

// A drag over a view of a tenth of n: one mouse move of 3 pixels and the
// frame that shows it, back and forth so the view never reaches an end.
void BM_DragFrame(benchmark::State& state)
{
    ErrorChart& chart = ChartWith(state.range(0));
    chart.zoomCentre(10);
    QImage image = ImageFor(chart, state.range(1));
    const QPoint start = chart.plotArea().center();
    QMouseEvent press(QEvent::MouseButtonPress, start, chart.mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&chart, &press);
    int step = 0;
    for (auto _ : state) {
        const int phase = step++ % 40;
        const QPoint at = start + QPoint(3 * (phase < 20 ? phase : 40 - phase), 0);
        QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    QMouseEvent release(QEvent::MouseButtonRelease, start, chart.mapToGlobal(start), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&chart, &release);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    chart.showAll();
}
BENCHMARK(BM_DragFrame)
    ->ArgNames({"points", "dpr_percent"})
    ->Args({100'000'000, 100})
    ->Args({100'000'000, 200})
    ->Unit(benchmark::kMicrosecond);

double MedianOf(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Microseconds of one frame.
double TimeFrame(ErrorChart& chart, QImage& image)
{
    const auto start = std::chrono::steady_clock::now();
    chart.render(&image);
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// A frame of 10^8 points (the full span, or zoomed into a thousand of them)
// and a frame of the full span of 10^3 points, one after the other, so that
// both see the same load on a shared machine. Counters: the median frame of
// each and the median of their ratios.
void BM_FramePair(benchmark::State& state)
{
    const bool zoomed = state.range(0) != 0;
    ErrorChart& large = ChartWith(100'000'000);
    ErrorChart& small = ChartWith(1'000);
    if (zoomed)
        large.zoomCentre(1e5);
    QImage largeImage = ImageFor(large, state.range(1)), smallImage = ImageFor(small, state.range(1));
    std::vector<double> largeUs, smallUs, ratios;
    for (auto _ : state) {
        largeUs.push_back(TimeFrame(large, largeImage));
        smallUs.push_back(TimeFrame(small, smallImage));
        ratios.push_back(largeUs.back() / smallUs.back());
    }
    state.counters["large_us"] = MedianOf(largeUs);
    state.counters["small_us"] = MedianOf(smallUs);
    state.counters["ratio"] = MedianOf(ratios);
    state.counters["large_visible"] = static_cast<double>(large.visibleRange().size());
    large.showAll();
}
BENCHMARK(BM_FramePair)
    ->ArgNames({"zoomed", "dpr_percent"})
    ->Args({0, 100})
    ->Args({0, 200})
    ->Args({1, 100})
    ->Args({1, 200})
    ->Unit(benchmark::kMicrosecond);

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

}  // namespace
