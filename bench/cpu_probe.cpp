// Processor time the real window takes with both trainers at 1 ms and the
// chart already long, and the rate each timer achieves meanwhile.
//
// usage: cpu_probe [seconds = 10] [points already charted = 1000000]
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

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// User plus system time of this process so far, in seconds, from /proc/self/stat.
double ProcessorSeconds()
{
    std::ifstream file("/proc/self/stat");
    std::string line;
    std::getline(file, line);
    // The command name in parentheses may hold spaces: fields are counted after it.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i)
        fields >> field;
    long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char* argv[])
{
    UseOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const long prefill = argc > 2 ? std::atol(argv[2]) : 1'000'000;

    ProgramState state;
    ClockRandomSource random;
    TForm1 form(state, random);
    if (!Open(form))
        return 1;

    PrepareLongRun(form, prefill);
    RunFor(200);

    long ticks1 = 0, ticks2 = 0;
    QObject::connect(form.Timer1, &TickTimer::timeout, [&] { ++ticks1; });
    QObject::connect(form.Timer2, &TickTimer::timeout, [&] { ++ticks2; });
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    const double processorStart = ProcessorSeconds();
    QElapsedTimer clock;
    clock.start();
    RunFor(seconds * 1000);
    const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double processor = ProcessorSeconds() - processorStart;
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);

    const double requested1 = 1000.0 / form.Timer1->interval();
    const double requested2 = 1000.0 / form.Timer2->interval();
    std::printf("platform %s, both timers at 1 ms for %.1f s, chart at %ld points\n",
                qPrintable(QGuiApplication::platformName()), wall, prefill);
    std::printf("cores used:   %.3f (user + system %.2f s over %.2f s)\n", processor / wall, processor, wall);
    std::printf("Timer1:       %7.1f ticks/s of %.0f requested = %.3f\n", ticks1 / wall, requested1,
                ticks1 / wall / requested1);
    std::printf("Timer2:       %7.1f generations/s of %.0f requested = %.3f\n", ticks2 / wall, requested2,
                ticks2 / wall / requested2);
    return 0;
}
