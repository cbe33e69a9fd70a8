// Runs the window tests inside one QApplication on Qt's offscreen platform.
#include "ui/widgets/qt_texts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#ifdef Q_OS_WIN
#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <qpa/qwindowsysteminterface.h>

#include <windows.h>

namespace {

// QTest moves the mouse over a widget by moving the system's cursor and then
// handling the events queued at that moment. Windows queues the move message
// only later (under Wine 9 to 20 ms later), so a hover had not reached the
// window when the test looked. Each time the event loop wakes with the cursor
// moved over one of the program's windows, this waits (for at most half a
// second) for the move message to the new place and hands it to Qt at once,
// whose windows platform would otherwise deliver it at the next wake; moves
// from places the cursor has left are dropped, as Windows folds moves together.
class CursorWait : public QObject {
public:
    void wait()
    {
        const QPoint pos = QCursor::pos();
        if (pos == m_pos)
            return;
        m_pos = pos;
        if (!QGuiApplication::topLevelAt(pos))
            return;
        const QDeadlineTimer deadline(500);
        MSG msg;
        while (!deadline.hasExpired()) {
            if (!PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline.remainingTime()),
                                          QS_MOUSEMOVE);
                continue;
            }
            PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
            if (msg.pt.x == pos.x() && msg.pt.y == pos.y()) {
                DispatchMessageW(&msg);
                QWindowSystemInterface::flushWindowSystemEvents();
                return;
            }
        }
    }

private:
    QPoint m_pos;
};

}  // namespace
#endif

namespace {

// Whether `name` matches the GoogleTest pattern `pattern`, where '*' stands
// for any text and '?' for any one character.
bool Matches(std::string_view pattern, std::string_view name)
{
    if (pattern.empty())
        return name.empty();
    if (pattern.front() == '*')
        return Matches(pattern.substr(1), name) || (!name.empty() && Matches(pattern, name.substr(1)));
    return !name.empty() && (pattern.front() == '?' || pattern.front() == name.front())
        && Matches(pattern.substr(1), name.substr(1));
}

// A CTest entry picks its tests with --gtest_filter, and GoogleTest runs
// none and passes when a pattern matches nothing: a renamed test would
// silently empty the entry. Every pattern the filter asks for must match at
// least one test; the patterns after '-' only take tests away. Prints each
// pattern that matches none.
bool EveryPatternMatches()
{
    const std::string filter = GTEST_FLAG_GET(filter);
    const std::string_view positive = std::string_view(filter).substr(0, filter.find('-'));
    bool all = true;
    std::size_t begin = 0;
    while (begin <= positive.size()) {
        const std::size_t end = std::min(positive.find(':', begin), positive.size());
        const std::string_view pattern = positive.substr(begin, end - begin);
        begin = end + 1;
        if (pattern.empty())
            continue;
        bool found = false;
        const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
        for (int i = 0; i < tests.total_test_suite_count() && !found; ++i) {
            const testing::TestSuite& suite = *tests.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count() && !found; ++j)
                found = Matches(pattern, std::string(suite.name()) + '.' + suite.GetTestInfo(j)->name());
        }
        if (!found) {
            std::fprintf(stderr, "FAILED: --gtest_filter pattern '%.*s' matches no test\n",
                         static_cast<int>(pattern.size()), pattern.data());
            all = false;
        }
    }
    return all;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    if (!EveryPatternMatches())
        return 1;
    // Wine hands a Windows program no environment variable whose name starts
    // with QT_, so there the scale factor comes as --qt-scale-factor=F.
    const char* const scaleOption = "--qt-scale-factor=";
    double scale = 0;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], scaleOption, std::strlen(scaleOption)) == 0) {
            qputenv("QT_SCALE_FACTOR", argv[i] + std::strlen(scaleOption));
            scale = std::atof(argv[i] + std::strlen(scaleOption));
        }
    QApplication app(argc, argv);
    // As the program does; a window test checks that the texts are there.
    InstallSpanishQtTexts(app);
    if (scale > 0 && std::abs(app.devicePixelRatio() - scale) > 1e-9) {
        std::fprintf(stderr, "FAILED: asked for scale factor %g, the screen has %g\n", scale, app.devicePixelRatio());
        return 1;
    }
#ifdef Q_OS_WIN
    CursorWait cursor;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &cursor,
                     &CursorWait::wait);
#endif
    return RUN_ALL_TESTS();
}
