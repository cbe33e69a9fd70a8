// The error chart's line: segments from the envelope of its points, and their drawing.
#include "ui/chart/chart_line.h"

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_style.h"
#include "ui/core/chart_columns.h"
#include "ui/core/error_series.h"
#include "ui/core/line_pixels.h"
#include "ui/core/y_scale.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <algorithm>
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
    envelopeSegments(series, first, count, plot, YScale::fixed(), segments);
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
    if (!s_qtPenOnly && paintOwnPixels(painter, plot, segments, color, leftOver)) {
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

void ChartLine::setQtPenOnly(bool only)
{
    s_qtPenOnly = only;
}

namespace {
// The largest device Qt's raster engine steps lines over: what its fixed
// point holds on 64-bit and on 32-bit processors.
constexpr int kRasterLimit = sizeof(void*) == 8 ? (1 << 23) - 1 : (1 << 15) - 1;
}  // namespace

// Qt lights a thin line one pixel at a time, through a blend for each line;
// writing the same pixels into the image, about one run per column, costs a
// fraction of that. That holds where the painter paints on an image that it
// alone holds, with whole device pixels, an opaque colour and a clip that is
// one rectangle. The segments this leaves to Qt go into `leftOver`; false if
// all are left.
bool ChartLine::paintOwnPixels(QPainter& painter, const QRect& plot, const QList<QLine>& segments, const QColor& color,
                               QList<QLine>& leftOver)
{
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || color.alpha() != 255 || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32
         && format != QImage::Format_ARGB32)
        || !image->isDetached())
        return false;
    const QTransform toImage = painter.deviceTransform();
    if (toImage.type() > QTransform::TxTranslate || toImage.dx() != std::floor(toImage.dx())
        || toImage.dy() != std::floor(toImage.dy()))
        return false;
    const QPoint offset(static_cast<int>(toImage.dx()), static_cast<int>(toImage.dy()));
    QRect clip = plot.translated(offset) & image->rect();
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() != 1)
            return false;
        clip &= system.boundingRect();
    }

    // Qt cuts a line at the edges of the whole device, not at the clip.
    const QRect bounds(0, 0, std::min(image->width(), kRasterLimit), std::min(image->height(), kRasterLimit));
    thread_local LinePixels pixels;
    pixels.clear();
    leftOver.clear();
    for (const QLine& s : segments) {
        if (s.p1() == s.p2())
            leftOver.append(s);  // a dot, not a line
        else
            pixels.add(s.x1() + offset.x(), s.y1() + offset.y(), s.x2() + offset.x(), s.y2() + offset.y(),
                       bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
    }
    if (clip.isEmpty())
        return true;
    // The painter already holds the image's only reference: this copies nothing.
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const QRgb rgb = color.rgba();
    const int clipLeft = clip.left(), clipTop = clip.top(), clipRight = clip.right(), clipBottom = clip.bottom();
    for (const PixelRun& run : pixels.runs()) {
        const int left = std::max(run.x, clipLeft), right = std::min(run.x + run.width - 1, clipRight);
        const int top = std::max(run.y, clipTop), bottom = std::min(run.y + run.height - 1, clipBottom);
        if (left > right || top > bottom)
            continue;
        auto* line = reinterpret_cast<QRgb*>(bits + top * stride) + left;
        if (left == right) {
            // A column: one pixel a row.
            for (int y = top; y <= bottom; ++y, line = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(line) + stride))
                *line = rgb;
        } else {
            for (int y = top; y <= bottom; ++y, line = reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(line) + stride))
                std::fill(line, line + (right - left + 1), rgb);
        }
    }
    return true;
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
