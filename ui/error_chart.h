// The error chart: one red line of error values against their running number.
#pragma once

#include "ui/error_series.h"

#include <QPolygon>
#include <QTimer>
#include <QWidget>

#include <vector>

// Draws its series with the vertical axis fixed at 0 to 3 and the horizontal
// one spanning every point. Only the M4 envelope of the series is drawn, so a
// frame costs the same at a thousand points and at a hundred million.
class ErrorChart : public QWidget {
    Q_OBJECT
public:
    static constexpr double kAxisMax = 3.0;

    ErrorChart(const QString& objectName, const QRect& geometry, QWidget* parent);

    const ErrorSeries& series() const { return m_series; }
    const QString& title() const { return m_title; }
    // Adds a point with X = the number of points so far, or removes them all;
    // either way the chart repaints at the next display frame.
    void append(double y);
    void clear();
    void setDecimalSeparator(const QString& separator);

    // The area inside the axes, in the widget's coordinates.
    QRect plotArea() const;
    // Where point i of the series is drawn within `plot`. X is snapped to the
    // point's pixel column and Y to a pixel row, so every point of one column
    // lies on one vertical line.
    static QPolygon linePoints(const ErrorSeries& series, const QRect& plot,
                               const std::vector<std::int64_t>& indices);
    // The line through `points`, cut at the edges of `plot`.
    static void drawLine(QPainter& painter, const QRect& plot, const QPolygon& points);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void scheduleRepaint();
    void drawAxes(QPainter& painter, const QRect& plot) const;

    ErrorSeries m_series;
    QString m_title = QStringLiteral("Error Abs por iteración (4 ejemplos)");
    QString m_separator = QStringLiteral(".");
    QTimer m_frameTimer;
};
