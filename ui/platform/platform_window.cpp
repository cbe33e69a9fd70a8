// A window's frame and fonts as the Linux desktop gives them.
#include "ui/platform/platform_window.h"

#include <QApplication>
#include <QWidget>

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
