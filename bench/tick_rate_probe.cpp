// Ticks per second the real window achieves, with the chart already long: the
// genetic timer alone at 1 ms, then both timers together at 1, 2, 5 and 10 ms.
//
// usage: tick_rate_probe [seconds per phase = 3] [points already charted = 1000000]
#include "probe_support.h"

#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/chart/error_chart.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

struct Rates {
    double backprop, genetic;
};

// Clicks the same buttons before and after the timed span, so each phase begins and ends its own
// training and the next call can start from the same state. Ticks are counted by extra slots on
// the timers' own signals.
Rates Measure(TForm1& form, bool withBackprop, int seconds)
{
    long ticks1 = 0, ticks2 = 0;
    const auto c1 = QObject::connect(form.Timer1, &TickTimer::timeout, [&] { ++ticks1; });
    const auto c2 = QObject::connect(form.Timer2, &TickTimer::timeout, [&] { ++ticks2; });
    if (withBackprop)
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    QElapsedTimer clock;
    clock.start();
    RunFor(seconds * 1000);
    // Divides by the time that really passed, since the wait can overrun: 3000 ticks in 3.2 s are
    // 937.5 per second, not 1000.
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (withBackprop)
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    // The slots hold references to this call's local counters, so they must be disconnected before
    // it returns.
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    return {ticks1 / elapsed, ticks2 / elapsed};
}

}  // namespace

int main(int argc, char* argv[])
{
    UseOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 3;
    const long prefill = argc > 2 ? std::atol(argv[2]) : 1'000'000;

    // The form is given both objects, so they are declared first and destroyed after it.
    ProgramState state;
    ClockRandomSource random;
    TForm1 form(state, random);
    if (!Open(form))
        return 1;

    // Filled before the first phase, so all phases run with at least this much history in the
    // chart.
    PrepareLongRun(form, prefill);
    RunFor(100);

    const Rates alone = Measure(form, false, seconds);
    std::printf("Timer2 alone at 1 ms:  %7.1f generations/s = %.3f of requested\n", alone.genetic,
                alone.genetic / 1000);
    for (const int ms : {1, 2, 5, 10}) {
        // Timer2 has no control of its own: the probe sets its interval directly.
        form.TrackBar1->setValue(ms);
        form.Timer2->setInterval(ms);
        // An interval of 5 ms asks for 1000 / 5 = 200 ticks per second; 180 achieved would print
        // as 0.900.
        const double requested = 1000.0 / ms;
        const Rates both = Measure(form, true, seconds);
        std::printf("both timers at %2d ms:  %7.1f ticks/s = %.3f, %7.1f generations/s = %.3f of requested\n", ms,
                    both.backprop, both.backprop / requested, both.genetic, both.genetic / requested);
    }
    std::printf("chart points at the end: %lld (started with %ld)\n",
                static_cast<long long>(form.Chart1->series().size()), prefill);
    return 0;
}
