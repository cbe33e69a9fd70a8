// Time from process start to the first painted frame, and resident memory
// when idle: the program's window against a bare window with one label.
//
// usage: startup_probe [runs = 7]          measures both, prints medians and ratios
//        startup_probe --child form|bare   one start-up, reports to stdout
#include "probe_support.h"

#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// Monotonic time has one origin for all processes of a running system, so the parent's start stamp
// and a child's paint stamp can be subtracted from each other.
std::int64_t NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Prints the monotonic time of the window's first paint, then, after a second
// of idling, the resident memory, and quits.
class FirstPaint : public QObject {
public:
    // An event filter runs before the window handles the event, so the stamp marks the start of
    // the first paint, not its end. Returning false lets the paint go on to the window, and m_seen
    // makes later repaints pass without a second report.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            std::printf("painted %lld\n", static_cast<long long>(NowNs()));
            // The delay runs in the event loop, so the window keeps working until memory is read.
            // The flush pushes out both report lines, since output to a pipe is buffered, and
            // quit() then ends the exec() in Child.
            QTimer::singleShot(1000, [] {
                std::printf("rss %ld\n", ResidentBytes() / 1024);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int Child(int argc, char* argv[], bool form)
{
    QApplication app(argc, argv);
    // Declared before the window, so it is destroyed after it and the window never outlives its
    // filter.
    FirstPaint probe;
    static ProgramState state;
    static ClockRandomSource random;
    std::unique_ptr<QWidget> window;
    if (form) {
        window = std::make_unique<TForm1>(state, random);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(925, 487);
        new QLabel(QStringLiteral("Perceptrón Multicapa"), window.get());
    }
    // The filter has to be in place before show(), or the first paint could go by unseen.
    window->installEventFilter(&probe);
    window->show();
    return QApplication::exec();
}

struct Sample {
    double ms;
    long rssKiB;
};

// Starts this same program again in child mode and turns its report into a sample. The clock is
// read before the start, so creating the process and loading its libraries count too. A start at
// 5,000,000,000 ns and a paint at 5,250,000,000 ns give 250 ms.
Sample RunChild(const char* self, const char* mode)
{
    QProcess child;
    const std::int64_t started = NowNs();
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--child"), QString::fromLatin1(mode)});
    child.waitForFinished(20000);
    long long painted = 0;
    long rss = 0;
    // Every line is tried against both patterns; sscanf leaves the variable as it was when the
    // leading word differs, so the order of the lines doesn't matter.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        std::sscanf(line.constData(), "painted %lld", &painted);
        std::sscanf(line.constData(), "rss %ld", &rss);
    }
    return {static_cast<double>(painted - started) / 1e6, rss};
}

// Takes its own copy because nth_element reorders the values. Seven values give index 3, the
// fourth smallest; four give index 2, the upper of the middle two. The vector must not be empty.
template <typename T>
T Median(std::vector<T> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    UseOffscreenPlatformByDefault();
    // Child mode branches off before the QCoreApplication below is made, because Child builds its
    // own QApplication and a process may hold only one.
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return Child(argc, argv, std::strcmp(argv[2], "form") == 0);

    QCoreApplication app(argc, argv);
    // Text that isn't a number becomes 0 and is raised to 1, so Median has at least one value.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<double> formMs, bareMs;
    std::vector<long> formRss, bareRss;
    for (int i = 0; i < runs; ++i) {  // interleaved, so both see the same machine
        const Sample f = RunChild(argv[0], "form");
        const Sample b = RunChild(argv[0], "bare");
        formMs.push_back(f.ms);
        formRss.push_back(f.rssKiB);
        bareMs.push_back(b.ms);
        bareRss.push_back(b.rssKiB);
    }
    const double fm = Median(formMs), bm = Median(bareMs);
    const long fr = Median(formRss), br = Median(bareRss);
    std::printf("start to first paint, median of %d: window %.1f ms, bare window %.1f ms, ratio %.2f\n", runs, fm, bm,
                fm / bm);
    std::printf("resident when idle, median of %d: window %ld KiB, bare window %ld KiB, ratio %.2f\n", runs, fr, br,
                static_cast<double>(fr) / static_cast<double>(br));
    return 0;
}
