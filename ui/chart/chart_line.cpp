// The error chart's line: segments from the envelope of its points, and their drawing.
#include "ui/chart/chart_line.h"

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_style.h"
#include "ui/chart/qt_shortcuts/thin_lines.h"
#include "ui/core/chart_columns.h"
#include "ui/core/error_series.h"
#include "ui/core/y_scale.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

QList<QLine> ChartLine::envelopeSegments(const ErrorSeries& series, std::int64_t first, std::int64_t count,
                                         const QRect& plot, const YScale& scale)
{
    QList<QLine> segments;
    envelopeSegments(series, first, count, plot, scale, segments);
    return segments;
}

void ChartLine::envelopeSegments(const ErrorSeries& series, std::int64_t first, std::int64_t count, const QRect& plot,
                                 const YScale& scale, QList<QLine>& segments)
{
    segments.clear();
    const std::vector<ColumnEnvelope> columns = Envelope(series, first, count, plot.width());
    segments.reserve(2 * static_cast<qsizetype>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnEnvelope& column = columns[c];
        const int x = plot.left() + column.column;
        // Rows grow downwards: the highest value has the smallest row.
        const int top = ChartGeometry::rowOf(column.max, plot, scale);
        const int bottom = ChartGeometry::rowOf(column.min, plot, scale);
        if (top != bottom)
            segments.append(QLine(x, top, x, bottom));
        if (c + 1 < columns.size()) {
            const ColumnEnvelope& next = columns[c + 1];
            segments.append(QLine(x, ChartGeometry::rowOf(column.last, plot, scale), plot.left() + next.column,
                                  ChartGeometry::rowOf(next.first, plot, scale)));
        }
    }
}

namespace {

// splitmix64's finaliser: every bit of the input moves about half the output's.
std::uint64_t Mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Word(int a, int b)
{
    return (std::uint64_t{static_cast<std::uint32_t>(a)} << 32) | static_cast<std::uint32_t>(b);
}

}  // namespace

void ChartLine::columnPrints(const QList<QLine>& segments, const QRect& plot, std::vector<std::uint64_t>& prints)
{
    prints.assign(static_cast<std::size_t>(std::max(0, plot.width())), 0);
    for (const QLine& s : segments) {
        const std::uint64_t print = Mix(Mix(Word(s.x1(), s.y1())) ^ Word(s.x2(), s.y2()));
        const int from = std::max(std::min(s.x1(), s.x2()), plot.left());
        const int to = std::min(std::max(s.x1(), s.x2()), plot.right());
        // Folded in order: the same segments in another order give another
        // print, which only costs a column painted again.
        for (int x = from; x <= to; ++x) {
            std::uint64_t& column = prints[static_cast<std::size_t>(x - plot.left())];
            column = Mix(column + print);
        }
    }
}

void ChartLine::drawSegments(QPainter& painter, qreal dpr, const QRect& plot, const QList<QLine>& segments)
{
    drawSegments(painter, dpr, plot, segments, ChartStyle::lineColor());
}

void ChartLine::drawSegments(QPainter& painter, qreal dpr, const QRect& plot, const QList<QLine>& segments,
                             const QColor& color)
{
    painter.save();
    // Undo the scale to logical pixels: the segments are in device pixels.
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(plot);
    // A 1-pixel cosmetic pen with square caps draws both end pixels of every
    // segment, so what a segment lights depends on its end points alone.
    QPen pen(color, 1, Qt::SolidLine, Qt::SquareCap);
    pen.setCosmetic(true);

    thread_local QList<QLine> leftOver;
    if (WriteThinLines(painter, segments, color, leftOver)) {
        if (!leftOver.isEmpty()) {
            painter.setPen(pen);
            painter.drawLines(leftOver);
        }
    } else {
        painter.setPen(pen);
        painter.drawLines(segments);
    }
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
