// Cost of one frame of the error chart as its series grows, at device pixel
// ratios 1 and 2, with four kept curves, zoomed into a short stretch, and
// while dragging; frames at 10^8 points against frames at 10^3, and frames
// with four kept curves against frames with none, measured in pairs; the
// memory keeping curves adds, and the longest slice of copying them out; the
// large view at 1920 x 1080 as points come.
#include "ui/chart/chart_copy.h"
#include "ui/chart/error_chart.h"
#include "ui/chart/large_chart_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A training-like curve into the chart: decaying error with some noise,
// falling faster for a higher `speed`.
void Fill(ErrorChart& chart, std::int64_t n, double speed = 8.0)
{
    std::uint64_t seed = 1;
    for (std::int64_t i = 0; i < n; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double noise = static_cast<double>(seed >> 11) * 0x1.0p-53;
        chart.append(3.5 * std::exp(-speed * static_cast<double>(i) / static_cast<double>(n)) + 0.3 * noise);
    }
}

// A chart of n live points and `kept` kept curves of n points each (each
// kept, then the live series cleared, as "Conservar la curva" and
// "Inicializar" do), built once per size.
ErrorChart& ChartWith(std::int64_t n, std::int64_t kept = 0)
{
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<ErrorChart>> charts;
    auto& chart = charts[{n, kept}];
    if (!chart) {
        chart = std::make_unique<ErrorChart>(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
        for (std::int64_t k = 0; k < kept; ++k) {
            Fill(*chart, n, 4.0 + 3.0 * static_cast<double>(k));
            chart->keepCurve();
            chart->clear();
        }
        Fill(*chart, n);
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

// The full span of n points at a device pixel ratio, with as many kept curves of n points.
void BM_ChartFrame(benchmark::State& state)
{
    ErrorChart& chart = ChartWith(state.range(0), state.range(2));
    QImage image = ImageFor(chart, state.range(1));
    RenderFrames(state, chart, image);
    state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ChartFrame)
    ->ArgNames({"points", "dpr_percent", "kept"})
    ->Args({1'000, 100, 0})
    ->Args({100'000, 100, 0})
    ->Args({10'000'000, 100, 0})
    ->Args({10'000'000, 100, 4})
    ->Args({100'000'000, 100, 0})
    ->Args({1'000, 200, 0})
    ->Args({10'000'000, 200, 4})
    ->Args({100'000'000, 200, 0})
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

// Frames of 10^7 live points with four kept curves of 10^7 points and
// without any, one after the other, so that both see the same load: on the
// full span (view 0), zoomed into a thousand points (1), or over a tenth of
// the points panned by a pixel before every frame, as a drag does (2), so
// that the kept curves are worked out again each time. Counters: the median
// frame of each and the median of their ratios.
void BM_KeptFramePair(benchmark::State& state)
{
    const std::int64_t view = state.range(0);
    ErrorChart& kept = ChartWith(10'000'000, 4);
    ErrorChart& none = ChartWith(10'000'000, 0);
    for (ErrorChart* chart : {&kept, &none})
        if (view != 0)
            chart->zoomCentre(view == 1 ? 1e4 : 10);
    QImage keptImage = ImageFor(kept, state.range(1)), noneImage = ImageFor(none, state.range(1));
    std::vector<double> keptUs, noneUs, ratios;
    int step = 0;
    for (auto _ : state) {
        if (view == 2) {
            const double pan = (step++ % 40 < 20 ? 1.0 : -1.0) / kept.plotArea().width();
            kept.panBySpan(pan);
            none.panBySpan(pan);
        }
        keptUs.push_back(TimeFrame(kept, keptImage));
        noneUs.push_back(TimeFrame(none, noneImage));
        ratios.push_back(keptUs.back() / noneUs.back());
    }
    state.counters["kept4_us"] = MedianOf(keptUs);
    state.counters["none_us"] = MedianOf(noneUs);
    state.counters["ratio"] = MedianOf(ratios);
    kept.showAll();
    none.showAll();
}
BENCHMARK(BM_KeptFramePair)
    ->ArgNames({"view", "dpr_percent"})
    ->Args({0, 100})
    ->Args({0, 200})
    ->Args({1, 100})
    ->Args({2, 100})
    ->Args({2, 200})
    ->Unit(benchmark::kMicrosecond);

// Bytes the allocator has handed out and not had back.
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Keeping four curves of 10^7 points, each after its own run: what the heap
// grows by over keeping them and drawing a frame with them, against the
// bytes of their points (8 a point). The runs' own storage, which the live
// series held already, is not what keeping adds.
void BM_KeepCurvesMemory(benchmark::State& state)
{
    constexpr std::int64_t n = 10'000'000;
    double added = 0;
    double storage = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ErrorChart chart(QStringLiteral("Chart1"), QRect(0, 0, 361, 233), nullptr);
        QImage image = ImageFor(chart, 100);
        added = 0;
        storage = 0;
        for (int k = 0; k < 4; ++k) {
            Fill(chart, n, 4.0 + k);
            chart.render(&image);
            const double before = HeapInUse();
            state.ResumeTiming();
            chart.keepCurve();
            state.PauseTiming();
            chart.render(&image);
            added += HeapInUse() - before;
            storage += static_cast<double>(chart.series().allocatedBytes());
            chart.clear();
        }
        state.ResumeTiming();
    }
    const double points = 4.0 * n * sizeof(double);
    state.counters["added_bytes"] = added;
    state.counters["added_percent_of_points"] = 100 * added / points;
    state.counters["storage_percent_of_points"] = 100 * storage / points;
}
BENCHMARK(BM_KeepCurvesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// "Copiar datos" over 10^7 live points and one kept curve of 10^7: the whole
// copy and its longest slice, against one display frame (16.7 ms).
void BM_CopyData(benchmark::State& state)
{
    ErrorChart& chart = ChartWith(10'000'000, 1);
    std::int64_t longest = 0;
    int slices = 0;
    for (auto _ : state) {
        chart.copyData();
        QElapsedTimer clock;
        clock.start();
        while (chart.isCopyingData())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(QGuiApplication::clipboard()->text().size());
        const auto* copy = chart.findChild<CurveCopy*>();
        longest = std::max(longest, copy->longestSliceUs());
        slices = copy->slices();
    }
    QGuiApplication::clipboard()->clear();
    state.counters["longest_slice_ms"] = static_cast<double>(longest) / 1000;
    state.counters["slices"] = slices;
}
BENCHMARK(BM_CopyData)->Iterations(3)->Unit(benchmark::kMillisecond);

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

// "Ampliar gráfica" at 1920 x 1080 over the main chart's model of n points
// with as many kept curves of n points and the threshold's crossings shown:
// one point appended and the large view's frame painted, at its own text size.
void BM_LargeViewFrame(benchmark::State& state)
{
    ErrorChart& source = ChartWith(state.range(0), state.range(1));
    source.setCrossingThreshold(0.5);
    LargeChartWindow view(source, QStringLiteral("Perceptrón Multicapa"), nullptr);
    view.resize(1920, 1080);
    view.show();
    ErrorChart& chart = *view.chart();
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.append(1.0);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["width"] = chart.width();
    state.counters["height"] = chart.height();
    state.counters["font_px"] = chart.font().pixelSize();
}
BENCHMARK(BM_LargeViewFrame)
    ->ArgNames({"points", "kept"})
    ->Args({1'000, 0})
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 4})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
