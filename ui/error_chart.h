// The error chart: one red line of error values against their running number.
#pragma once

#include "ui/error_series.h"

#include <QLine>
#include <QList>
#include <QTimer>
#include <QWidget>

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

    // The hover text at `pos`: the point drawn in that pixel column nearest to
    // it, and the spread of the column when it holds several; O(log n).
    QString pointToolTip(QPoint pos) const;

    // The area inside the axes, in the widget's coordinates.
    QRect plotArea() const;
    // The pixel row of value y: 3 on the top row of the plot, 0 on the bottom one.
    static int rowOf(double y, const QRect& plot);
    // The line as segments: in each pixel column a vertical span from its
    // lowest to its highest point, and a segment from the column's last point
    // to the next column's first. Point i sits in its pixel column (as
    // PlotColumns maps it) and on its pixel row, so every point of a column lies
    // on one vertical line and these segments light exactly the pixels of the
    // line through every point.
    static QList<QLine> envelopeSegments(const ErrorSeries& series, const QRect& plot);
    // Draws segments with the series' pen, cut at the edges of `plot`.
    static void drawSegments(QPainter& painter, const QRect& plot, const QList<QLine>& segments);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void scheduleRepaint();
    void showFrame();
    QString number(double v) const;
    void drawAxes(QPainter& painter, const QRect& plot) const;

    ErrorSeries m_series;
    QString m_title = QStringLiteral("Error Abs por iteración (4 ejemplos)");
    QString m_separator = QStringLiteral(".");
    QTimer m_frameTimer;
};
