// The error chart's line: segments from the envelope of its points, and their drawing.
#include "ui/chart/chart_line.h"

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_style.h"
#include "ui/core/chart_columns.h"
#include "ui/core/error_series.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <cmath>
#include <vector>

QList<QLine> ChartLine::envelopeSegments(const ErrorSeries& series, std::int64_t first, std::int64_t count,
                                         const QRect& plot)
{
    QList<QLine> segments;
    envelopeSegments(series, first, count, plot, segments);
    return segments;
}

void ChartLine::envelopeSegments(const ErrorSeries& series, std::int64_t first, std::int64_t count, const QRect& plot,
                                 QList<QLine>& segments)
{
    segments.clear();
    const std::vector<ColumnEnvelope> columns = Envelope(series, first, count, plot.width());
    segments.reserve(2 * static_cast<qsizetype>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnEnvelope& column = columns[c];
        const int x = plot.left() + column.column;
        // Rows grow downwards: the highest value has the smallest row.
        const int top = ChartGeometry::rowOf(column.max, plot);
        const int bottom = ChartGeometry::rowOf(column.min, plot);
        if (top != bottom)
            segments.append(QLine(x, top, x, bottom));
        if (c + 1 < columns.size()) {
            const ColumnEnvelope& next = columns[c + 1];
            segments.append(QLine(x, ChartGeometry::rowOf(column.last, plot), plot.left() + next.column,
                                  ChartGeometry::rowOf(next.first, plot)));
        }
    }
}

void ChartLine::drawSegments(QPainter& painter, qreal dpr, const QRect& plot, const QList<QLine>& segments)
{
    painter.save();
    // Undo the scale to logical pixels: the segments are in device pixels.
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(plot);
    // A 1-pixel cosmetic pen with square caps draws both end pixels of every
    // segment, so what a segment lights depends on its end points alone.
    QPen pen(ChartStyle::lineColor(), 1, Qt::SolidLine, Qt::SquareCap);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(segments);
    painter.restore();
}

void ChartLine::drawLonePoint(QPainter& painter, qreal dpr, const QRect& plot, QPoint at)
{
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal radius = ChartStyle::kLonePointDiameter * dpr / 2;
    const int reach = static_cast<int>(std::ceil(radius));
    painter.setClipRect(plot.adjusted(-reach, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChartStyle::lineColor());
    painter.drawEllipse(QPointF(at) + QPointF(0.5, 0.5), radius, radius);
    painter.restore();
}
