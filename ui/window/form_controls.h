// The controls of the window's fixed layout, made as the layout gives them:
// name, place, size and settings.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QFont;
class QFrame;
class QLabel;
class QObject;
class QPushButton;
class QSlider;
class TickTimer;
class QWidget;

// The window's font at the bold size of its headings and value labels.
QFont BoldFont(const QWidget* window);

// A text label at `topLeft`, sized to its text unless a size is given; a box
// too narrow for its text in this font grows to the right.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft, bool bold, QSize size = {});
// A push button, or a toggle button that stays down until clicked again.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                        bool toggle = false);
// A horizontal track bar with its ticks below.
QSlider* MakeTrackBar(QWidget* parent, const char* name, const QRect& geometry, int min, int max, int position,
                      int tickEvery);
// A sunken frame around a panel.
QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& geometry);
// A trainer's timer: its ticks keep to a grid and late ones are caught up.
TickTimer* MakeTimer(QObject* parent, const char* name, int interval);

// Starts or stops a timer; one that already runs is not restarted.
void SetTimerEnabled(TickTimer* timer, bool enabled);
// Sets an interval; a running timer restarts only when the interval changes.
void SetTimerInterval(TickTimer* timer, int interval);
// Sets a label's text and sizes the label to it, keeping its top-left corner.
void SetAutoSizedText(QLabel* label, const QString& text);
