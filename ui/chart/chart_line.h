// The error chart's line: the M4 envelope of the visible points as segments in device pixels, and their drawing.
#pragma once

#include <QLine>
#include <QList>

#include <cstdint>
#include <vector>

class ErrorSeries;
class QColor;
class YScale;
class QPainter;
class QPoint;
class QRect;

// Turns points into what the chart draws of them. Whatever the number of
// points, a frame draws at most two segments per pixel column.
class ChartLine {
public:
    // The line through the `count` points from `first` on as segments: in each
    // pixel column a vertical span from its lowest to its highest point, and a
    // segment from the column's last point to the next column's first. Point
    // first + i sits in pixel column i as PlotColumns(count, width) maps it,
    // and on its pixel row, so every point of a column lies on one vertical
    // line and these segments light exactly the pixels of the line through
    // every point. `plot` is in device pixels, `scale` the vertical axis'.
    // A series that ends before first + count (a curve shorter than the
    // view) stops where its points do.
    static QList<QLine> envelopeSegments(const ErrorSeries& series, std::int64_t first, std::int64_t count,
                                         const QRect& plot, const YScale& scale);
    // The same into `segments`, whose storage is reused from frame to frame.
    static void envelopeSegments(const ErrorSeries& series, std::int64_t first, std::int64_t count, const QRect& plot,
                                 const YScale& scale, QList<QLine>& segments);
    // A fingerprint for each device pixel column of `plot` of the segments
    // that light pixels in it: where two frames' prints are equal, their
    // lines lit the same pixels of that column. A segment lights pixels only
    // in the columns from one of its ends to the other.
    static void columnPrints(const QList<QLine>& segments, const QRect& plot, std::vector<std::uint64_t>& prints);
    // Draws segments given in device pixels in the line's colour, cut at the
    // edges of `plot` (device pixels too), on a painter whose logical pixel is
    // `dpr` device pixels.
    static void drawSegments(QPainter& painter, qreal dpr, const QRect& plot, const QList<QLine>& segments);
    // The same in another colour.
    static void drawSegments(QPainter& painter, qreal dpr, const QRect& plot, const QList<QLine>& segments,
                             const QColor& color);
    // Draws a dot in the line's colour centred on device pixel `at`, cut at
    // the top and bottom of `plot` as the line is; a point on the left edge
    // shows whole.
    static void drawLonePoint(QPainter& painter, qreal dpr, const QRect& plot, QPoint at);
};
