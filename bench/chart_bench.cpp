// Cost of one frame of the error chart as its series grows, at device pixel
// ratios 1 and 2, zoomed into a short stretch, and while dragging.
#include "ui/error_chart.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <map>
#include <memory>
#include <string>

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
        QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    QMouseEvent release(QEvent::MouseButtonRelease, start, chart.mapToGlobal(start), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&chart, &release);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    chart.showAll();
}
BENCHMARK(BM_DragFrame)
    ->ArgNames({"points", "dpr_percent"})
    ->Args({100'000'000, 100})
    ->Args({100'000'000, 200})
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

// Prints the runs as usual and keeps each one's time (the median when
// repeated), so that the ratios the chart is held to come from one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
    }

    void printRatio(const char* what, const std::string& a, const std::string& b) const
    {
        const auto x = m_times.find(a), y = m_times.find(b);
        if (x != m_times.end() && y != m_times.end())
            GetOutputStream() << "ratio " << what << ": " << a << " / " << b << " = " << std::fixed
                              << std::setprecision(2) << x->second / y->second << std::endl;
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("zoomed 1e3 of 1e8 against full 1e3", "BM_ZoomedFrame/points:100000000/dpr_percent:100",
                        "BM_ChartFrame/points:1000/dpr_percent:100");
    reporter.printRatio("full 1e8 against full 1e3 at ratio 1", "BM_ChartFrame/points:100000000/dpr_percent:100",
                        "BM_ChartFrame/points:1000/dpr_percent:100");
    reporter.printRatio("full 1e8 against full 1e3 at ratio 2", "BM_ChartFrame/points:100000000/dpr_percent:200",
                        "BM_ChartFrame/points:1000/dpr_percent:200");
    reporter.printRatio("zoomed 1e3 of 1e8 against full 1e3 at ratio 2",
                        "BM_ZoomedFrame/points:100000000/dpr_percent:200", "BM_ChartFrame/points:1000/dpr_percent:200");
    benchmark::Shutdown();
    return 0;
}
