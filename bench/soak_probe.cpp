// Both trainers at 1 ms in the real window for a long run: tick rates at the
// start and at the end, chart points against ticks, memory per point, and the
// chart's frame time at the end against the start.
//
// usage: soak_probe [seconds = 600]
#include "probe_support.h"

#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/chart/error_chart.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Median time of 31 renders into an off-screen image, in microseconds. nth_element puts the 16th
// smallest at index 15, with 15 on either side, so a few slow frames do not move the result.
double MedianFrameMicros(ErrorChart& chart)
{
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i < 31; ++i) {
        QElapsedTimer clock;
        clock.start();
        chart.render(&image);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000);
    }
    std::nth_element(times.begin(), times.begin() + 15, times.end());
    return times[15];
}

// Running totals, copied whole at the edges of a measuring window; a window's rate is the
// difference of two copies over the time between them.
struct Counts {
    long ticks = 0, epochs = 0, generations = 0;
};

}  // namespace

// Runs in three stretches, a first window, a middle and a last window, with both timers going
// throughout. The exit code is 0 only when the chart's points equal the epochs and generations
// counted; a mismatch or a window that never opens gives 1.
int main(int argc, char* argv[])
{
    UseOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    // Two windows always fit into the run: 600 s gives windows of 60 s and a middle of 480 s, and
    // the minimum of 10 s gives two of 5 s and a middle of 0.
    const int window = std::max(5, seconds / 10);  // seconds over which a rate is measured

    ProgramState state;
    ClockRandomSource random;
    TForm1 form(state, random);
    if (!Open(form))
        return 1;
    form.TrackBar1->setValue(1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button2, Qt::LeftButton);

    // An epoch ends on a tick that takes the cursor from 4 back to 1; a
    // generation leaves it at 5, so a tick after one starts a new epoch.
    Counts counts;
    // Holds the cursor as the previous handler left it, which is the value the next tick is
    // compared with.
    std::int32_t cursor = state.net.patternCursor;
    QObject::connect(form.Timer1, &TickTimer::timeout, [&] {
        ++counts.ticks;
        counts.epochs += cursor == 4 && state.net.patternCursor == 1;
        cursor = state.net.patternCursor;
    });
    QObject::connect(form.Timer2, &TickTimer::timeout, [&] {
        ++counts.generations;
        // Without this, a generation arriving while the stored cursor is 4 would make the next
        // tick look like a step from 4 to 1, and an epoch that never finished would be counted.
        cursor = state.net.patternCursor;
    });

    const long rssStart = AnonymousResidentBytes();
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();

    RunFor(1000);
    const double frameStart = MedianFrameMicros(*form.Chart1);
    const std::int64_t pointsAtFrameStart = form.Chart1->series().size();

    // The first second of the window has already run, so 60 s leaves 59,000 ms here. Timing the
    // frames came on top of that, which is why the rate divides by the clock's reading and not by
    // the nominal length.
    RunFor(window * 1000 - 1000);
    const Counts first = counts;
    const double firstSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    // Memory is compared from here on, past the one-time growth of the start.
    const long rssWarm = AnonymousResidentBytes();
    const std::int64_t pointsWarm = form.Chart1->series().size();

    RunFor((seconds - 2 * window) * 1000);
    const Counts beforeLast = counts;
    const double beforeLastSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    RunFor(window * 1000);
    const Counts last = counts;
    const double endSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    // Read once the buttons that started the timers have been clicked again, and before the frames
    // are timed, so the closing frame time belongs to this number of points.
    const std::int64_t points = form.Chart1->series().size();
    const double frameEnd = MedianFrameMicros(*form.Chart1);
    const long rssEnd = AnonymousResidentBytes();

    const double lastSeconds = endSeconds - beforeLastSeconds;
    std::printf("soak of %.0f s, both timers at 1 ms\n", endSeconds);
    // The bracketed figure is the share of the 1000 ticks a second that a 1 ms timer asks for: 950
    // ticks/s prints as 0.950.
    std::printf("Timer1 ticks/s:   start %7.1f (%.3f)   end %7.1f (%.3f)\n", first.ticks / firstSeconds,
                first.ticks / firstSeconds / 1000, (last.ticks - beforeLast.ticks) / lastSeconds,
                (last.ticks - beforeLast.ticks) / lastSeconds / 1000);
    std::printf("Timer2 gens/s:    start %7.1f (%.3f)   end %7.1f (%.3f)\n", first.generations / firstSeconds,
                first.generations / firstSeconds / 1000, (last.generations - beforeLast.generations) / lastSeconds,
                (last.generations - beforeLast.generations) / lastSeconds / 1000);
    // The two sides agree only if every finished epoch and every generation added exactly one
    // point.
    std::printf("chart points %lld, epochs + generations %ld (%s)\n", static_cast<long long>(points),
                last.epochs + last.generations, points == last.epochs + last.generations ? "equal" : "DIFFERENT");
    // Both divisors are held to at least 1, so a run that adds no points does not divide by zero.
    std::printf(
        "anonymous resident memory growth per chart point: %.2f bytes after the first %d s (%ld -> %ld bytes), "
        "%.2f bytes from the start (%ld bytes)\n",
        static_cast<double>(rssEnd - rssWarm) / static_cast<double>(std::max<std::int64_t>(1, points - pointsWarm)),
        window, rssWarm, rssEnd,
        static_cast<double>(rssEnd - rssStart) / static_cast<double>(std::max<std::int64_t>(1, points)), rssStart);
    std::printf("chart frame median: %.1f us at %lld points, %.1f us at %lld points, ratio %.2f\n", frameStart,
                static_cast<long long>(pointsAtFrameStart), frameEnd, static_cast<long long>(points),
                frameEnd / frameStart);
    return points == last.epochs + last.generations ? 0 : 1;
}
