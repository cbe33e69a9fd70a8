// Helpers the window probes share: running the event loop, reading memory.
#pragma once

#include "ui/window/unit1.h"

#include <QEventLoop>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <string>

// Runs on Qt's offscreen platform unless the caller chose another.
inline void UseOffscreenPlatformByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Shows a window and waits until it can be drawn; false if it never can.
inline bool Open(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Runs the event loop for `ms` milliseconds. (QTest::qWait sleeps between its
// rounds of events, which would hold the timers back.)
inline void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Both trainers initialised, backpropagation at 1 ms, and a chart already
// `points` long with a falling error, as after a long run.
inline void PrepareLongRun(TForm1& form, long points)
{
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    form.TrackBar1->setValue(1);
    for (long i = 0; i < points; ++i)
        form.AppendError(2.0 * static_cast<double>(points - i) / static_cast<double>(points));
}

// The process's resident memory in bytes.
inline long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// The process's anonymous resident memory in bytes: its own data, without the
// pages of shared libraries that are read in as their code comes into use.
inline long AnonymousResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "RssAnon:") {
            long kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return 0;
}
