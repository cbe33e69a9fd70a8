// What a top-level window needs on each platform to look and behave as on the Linux desktop.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// On Windows: a frame without a sizing border or maximise button, since the
// layout is fixed (Qt's fixed size alone keeps the sizing border, and under
// Wine the window manager then resizes and maximises the window into an
// unpainted area), and the window's font for tooltips, menus and message
// boxes, which Qt would otherwise take from Windows' own settings (under
// Wine, a serif). Call it before the window is shown. Elsewhere it does
// nothing: X11 window managers keep a fixed-size window fixed, and the
// desktop's fonts already match the window's.
void MatchDesktopWindow(QWidget& window);

// The top-left corner nearest to `wanted` at which a window of `outer` size
// lies whole within `available`. Where the window is larger than the area
// along an axis, it starts at the area's start there: its title bar and its
// left edge stay reachable.
QPoint NearestWholePlace(QPoint wanted, QSize outer, const QRect& available);

// Moves a top-level window, frame included, to `wanted` when a window of
// `outer` size fits there in the available area of the screen under
// `wanted`, and otherwise to the nearest place where it fits whole. The area
// is in the window's device-independent pixels, so a scale factor that
// makes the screen smaller moves the window rather than pushing it off.
void PlaceWhole(QWidget& window, QPoint wanted, QSize outer);
