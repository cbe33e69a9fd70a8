// What a top-level window needs on each platform to look and behave as on the Linux desktop.
#pragma once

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
