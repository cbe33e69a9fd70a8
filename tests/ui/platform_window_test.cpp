// The window's frame and fonts after MatchDesktopWindow: on Windows a fixed
// frame without sizing border or maximise button, and the window's font in
// its message boxes, menus and tooltips; elsewhere all as it was. A program
// of its own, since it changes the application's fonts.
#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/platform/platform_window.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

TEST(PlatformWindowTest, KeepsTheFrameFixedAndTheFontsTheWindows)
{
    ProgramState state;
    ClockRandomSource random;
    TForm1 form(state, random);
    [[maybe_unused]] const Qt::WindowFlags flagsBefore = form.windowFlags();
    [[maybe_unused]] const QFont appFontBefore = QApplication::font();
    MatchDesktopWindow(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QMessageBox box(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("t"), QMessageBox::Ok, &form);
    QMenu menu(&form);
#ifdef Q_OS_WIN
    // What Windows was asked for: a frame with a caption, a system menu and
    // the minimise button, and neither a sizing border nor a maximise button.
    const auto style = GetWindowLongPtrW(reinterpret_cast<HWND>(form.winId()), GWL_STYLE);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0);
    // Still the desktop's outer size with Windows' thinner frame.
    EXPECT_EQ(form.frameGeometry().size(), TForm1::kOuterSize);
    const struct {
        const char* what;
        QFont font;
    } fonts[] = {{"message box", box.font()}, {"menu", menu.font()}, {"tooltip", QToolTip::font()}};
    for (const auto& [what, font] : fonts) {
        EXPECT_EQ(font.family(), form.font().family()) << what;
        EXPECT_EQ(font.pixelSize(), form.font().pixelSize()) << what;
    }
#else
    EXPECT_EQ(form.windowFlags(), flagsBefore);
    EXPECT_EQ(QApplication::font(), appFontBefore);
    EXPECT_EQ(box.font(), QApplication::font("QMessageBox"));
#endif
}

}  // namespace
