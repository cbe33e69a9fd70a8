// A window's frame and fonts as the Linux desktop gives them.
#include "ui/platform/platform_window.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void MatchDesktopWindow([[maybe_unused]] QWidget& window)
{
#ifdef Q_OS_WIN
    // A thin frame of a fixed size, with a title, a system menu and the
    // minimise and close buttons.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint);
    // Without a class name this also drops the fonts Qt took from Windows for
    // menus, message boxes and tooltips.
    QApplication::setFont(window.font());
#endif
}

QPoint NearestWholePlace(QPoint wanted, QSize outer, const QRect& available)
{
    // std::max last: a window wider or taller than the area keeps its start on it.
    const auto nearest = [](int want, int size, int start, int length) {
        return std::max(start, std::min(want, start + length - size));
    };
    return {nearest(wanted.x(), outer.width(), available.x(), available.width()),
            nearest(wanted.y(), outer.height(), available.y(), available.height())};
}

void PlaceWhole(QWidget& window, QPoint wanted, QSize outer)
{
    const QScreen* screen = QGuiApplication::screenAt(wanted);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    window.move(screen ? NearestWholePlace(wanted, outer, screen->availableGeometry()) : wanted);
}
