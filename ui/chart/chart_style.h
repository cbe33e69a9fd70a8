// The error chart's look: the colours of its line, title, grid and axes, and the range text's font.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPen>

// Every colour and font the chart draws with, chosen here and nowhere else.
// The background, the axes and the range text take their colours from the
// palette, so that they follow the window's; the line, the title and the grid
// keep theirs.
class ChartStyle {
public:
    static QColor lineColor() { return Qt::red; }
    static QColor titleColor() { return Qt::darkBlue; }
    // Dotted lines across the plot at every labelled value of either axis.
    static QPen gridPen() { return {QColor(0xd0, 0xd0, 0xd0), 1, Qt::DotLine}; }
    // The axis lines, their ticks and their labels.
    static QColor axisColor(const QPalette& palette) { return palette.color(QPalette::WindowText); }
    static QBrush background(const QPalette& palette) { return palette.window(); }
    // Which points are on screen, told quietly in a corner of the plot.
    static QColor rangeTextColor(const QPalette& palette) { return palette.color(QPalette::PlaceholderText); }
    // The marks of what changed the run: the backpropagation trainer's, its
    // noise, the genetic trainer's.
    static QColor backpropEventColor() { return {0x1f, 0x5f, 0xbf}; }
    static QColor noiseEventColor() { return {0xd9, 0x7a, 0x00}; }
    static QColor geneticEventColor() { return {0x2e, 0x8b, 0x3e}; }
    // The frame round a chart that has the keyboard focus.
    static QColor focusColor(const QPalette& palette) { return palette.color(QPalette::Highlight); }
    static constexpr int kFocusWidth = 2;
    // A point alone in view, which makes no line: a dot this wide.
    static constexpr qreal kLonePointDiameter = 5;
    static QFont rangeTextFont(QFont font)
    {
        font.setPixelSize(kRangeTextPixels);
        return font;
    }

private:
    static constexpr int kRangeTextPixels = 10;
};
