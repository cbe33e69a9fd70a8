// The window's frame and fonts after MatchDesktopWindow: on Windows a fixed
// frame without sizing border or maximise button, and the window's font in
// its message boxes, menus and tooltips; elsewhere all as it was. A program
// of its own, since it changes the application's fonts. And the window whole
// on its screen at any scale factor (CTest runs it on screens of several sizes).
#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/platform/platform_window.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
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

TEST(PlaceWholeTest, NearestPlaceWhereTheWindowFitsWhole)
{
    const QSize outer(941, 525);
    const struct {
        const char* what = nullptr;
        QRect available;
        QPoint place;
    } cases[] = {
        {"fits at its place", {0, 0, 1920, 1080}, {0, 116}},
        {"at 2 on 1920 x 1080: up to the bottom edge", {0, 0, 960, 540}, {0, 15}},
        {"at 1.25 on 1366 x 768", {0, 0, 1093, 614}, {0, 89}},
        {"a panel at the top", {0, 150, 1920, 900}, {0, 150}},
        {"a panel on the left", {60, 0, 1860, 1080}, {60, 116}},
        {"narrower and lower than the window: its top-left corner on the area", {0, 0, 800, 500}, {0, 0}},
        {"a second screen to the right", {1920, 0, 1280, 1024}, {1920, 116}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestWholePlace({0, 116}, outer, c.available), c.place) << c.what;
}

TEST(PlaceWholeTest, TheWindowOpensWholeOnItsScreen)
{
    ProgramState state;
    ClockRandomSource random;
    TForm1 form(state, random);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    // Offscreen windows have no frame: their outer corner is the client's.
    const QRect outer(form.frameGeometry().topLeft(), TForm1::kOuterSize);
    // The plain offscreen screen, 800 pixels wide, is narrower than the window.
    if (available.width() >= outer.width()) {
        EXPECT_TRUE(available.contains(outer)) << "outer " << outer.x() << "," << outer.y() << " on a screen of "
                                               << available.width() << " x " << available.height();
    }
    // At its place where that fits; otherwise as near to it as fits, at the
    // bottom edge, or at the left one where the screen is narrower than the window.
    if (TForm1::kScreenPosition.y() + outer.height() <= available.bottom() + 1)
        EXPECT_EQ(outer.top(), TForm1::kScreenPosition.y());
    else
        EXPECT_EQ(outer.bottom(), available.bottom());
#ifdef Q_OS_WIN
    // Windows (Wine here) puts a fixed frame a pixel right of where it was
    // moved: Qt counts its sides as -1 pixel, less the invisible resize border
    // it expects of Windows 10, and Wine draws none.
    EXPECT_NEAR(outer.left(), available.left(), 1);
#else
    EXPECT_EQ(outer.left(), available.left());
#endif
}

}  // namespace
