// The error chart's look: the colours of its lines, title, grid, axes and
// legend, and the range text's font.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPen>

#include <cstddef>
#include <iterator>

// Every colour and font the chart draws with, chosen here and nowhere else.
// The background, the axes and the range text take their colours from the
// palette, so that they follow the window's; the line, the title and the grid
// keep theirs.
class ChartStyle {
public:
    static QColor lineColor() { return Qt::red; }
    // The muted colours of the curves kept for comparison, k from 0 to 3:
    // quieter than the red line drawn over them, and apart from each other.
    static QColor keptColor(std::size_t k)
    {
        static const QColor colors[] = {QColor(0x4f, 0x7f, 0xbf), QColor(0x5f, 0xa0, 0x5f), QColor(0x9a, 0x6f, 0xb8),
                                        QColor(0xc0, 0x8a, 0x3c)};
        return colors[k % std::size(colors)];
    }
    // The legend's box: the window's colour, a little see-through, and a thin frame.
    static QColor legendBackground(const QPalette& palette)
    {
        QColor c = palette.color(QPalette::Window);
        c.setAlpha(0xe0);
        return c;
    }
    static QColor legendFrame(const QPalette& palette) { return palette.color(QPalette::Mid); }
    static QColor legendText(const QPalette& palette) { return palette.color(QPalette::WindowText); }
    static QColor titleColor() { return Qt::darkBlue; }
    // Dotted lines across the plot at every labelled value of either axis.
    static QPen gridPen() { return {QColor(0xd0, 0xd0, 0xd0), 1, Qt::DotLine}; }
    // The dashed line across the plot at the threshold of the crossings:
    // darker than the grid, quieter than any curve, a slate grey that no
    // smoothed edge of black text or of a curve on the background gives.
    static QColor thresholdColor() { return {0x6a, 0x76, 0x88}; }
    static constexpr int kThresholdDash = 4;  // logical pixels of a dash, and of a dash and its gap
    static constexpr int kThresholdPeriod = 7;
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
    // The range text's and the legend's pixel size in the window.
    static constexpr int kRangeTextPixels = 10;
};
