// The error chart's kept curves, crossings and vertical scales: what they add
// to a frame, how they are drawn, heard and hovered.
#include "ui/chart/error_chart.h"

#include "ui/chart/chart_line.h"
#include "ui/chart/chart_style.h"
#include "ui/core/chart_columns.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Adds kept curves, the threshold and the crossings to the chart's live series: the span and
// vertical scale they need, their drawing, legend, spoken text and hit test. Changes to them end
// in overlaysChanged(), which renews the point count and marks the kept curves' picture as stale.
// For a frame, overlaysAt() first stores the scale, labels and legend in it, and the draw methods
// then read that frame, so they agree on one scale. The kept lines and the legend are painted into
// images that are reused while their keys stay equal.
constexpr int kMarkRadius = 3;          // logical pixels of a crossing's circle
constexpr int kSwatch = 12;             // logical pixels of a legend line's sample of its curve
constexpr int kLegendPad = 3;           // between the legend's frame and its lines
constexpr int kLegendDecadeDigits = 3;  // decades labelled as decimals: 0,001 and above

// A decade of a logarithmic axis: "10", "1", "0,1" ... "0,001", then "1e−4".
QString DecadeLabel(double value, const NumberFormat& format)
{
    // Rounded because log10 may land a hair off a whole number. 0.001 gives -3 and is written with
    // three decimals; 0.0001 gives -4 and takes the exponent form. The value must be above zero.
    const auto exponent = static_cast<int>(std::lround(std::log10(value)));
    if (exponent >= 0)
        return format.shortest(value);
    if (exponent >= -kLegendDecadeDigits)
        return format.fixed(value, -exponent);
    return QStringLiteral("1e\u2212%1").arg(-exponent);
}

}  // namespace

// The longest curve sets the span: with 200 live points and a kept curve of 1000 it is 1000, so
// the kept curve's tail stays reachable.
std::int64_t ErrorChart::spanCount() const
{
    return std::max(m_series.size(), m_kept.longest());
}

void ErrorChart::overlaysChanged()
{
    // Part of the key of the kept curves' picture: without a new number drawKeptLines() could go
    // on showing the old curves when view and scale are the same.
    ++m_overlays;
    m_range.setCount(spanCount());
    viewChanged();
}

QString ErrorChart::curveName() const
{
    return m_curveName ? m_curveName() : QStringLiteral("Curva");
}

void ErrorChart::keepCurve()
{
    if (m_series.empty())
        return;
    // Name, unit and threshold are taken as they stand now, so the kept curve's legend line no
    // longer depends on what m_curveName answers later.
    m_kept.keep(m_series.kept(), curveName(), curveUnit(), m_threshold);
    overlaysChanged();
}

void ErrorChart::removeKeptCurves()
{
    if (m_kept.empty())
        return;
    m_kept.clear();
    // The full span shrinks back to the live points: a view past them goes.
    if (m_range.first() >= m_series.size())
        m_range.showAll();
    overlaysChanged();
}

void ErrorChart::setCrossingThreshold(double threshold)
{
    m_thresholdPicked = true;
    m_threshold = threshold;
    // The live crossing and the kept ones must move to the same threshold together, since the
    // legend and the description quote one m_threshold for all of them.
    m_liveCrossing.reset(threshold);
    m_kept.setThreshold(threshold);
    overlaysChanged();
}

std::int64_t ErrorChart::liveCrossing() const
{
    return m_liveCrossing.of(m_series);
}

void ErrorChart::setYAxisMode(YAxisMode mode)
{
    if (mode == m_yMode)
        return;
    m_yMode = mode;
    // overlaysAt() only ever raises this width, so a new mode has to start from zero, or the plot
    // would stay as narrow as the old mode's widest label made it.
    m_yLabelWidth = 0;
    m_geometry = {};
    overlaysChanged();
}

YScale ErrorChart::yScale() const
{
    if (m_yMode == YAxisMode::Fixed)
        return YScale::fixed();
    // The lowest and highest of every curve's points in view.
    const std::int64_t first = m_range.first(), count = m_range.size();
    // Starts as an inverted range, so the first curve with points in view replaces both ends. If
    // none has any, YScale::of() receives plus and minus infinity.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    const auto take = [&](const ErrorSeries& series) {
        // A curve may end inside the view or before it. For a view of 200 points from 900, a curve
        // of 1000 gives 100 and is read from 900 to 1000; one of 600 gives -300 and is skipped.
        const std::int64_t held = std::min(count, series.size() - first);
        if (held <= 0)
            return;
        const ErrorSeries::Range r = series.range(first, first + held);
        lo = std::min(lo, r.min);
        hi = std::max(hi, r.max);
    };
    take(m_series);
    for (const KeptCurve& curve : m_kept.curves())
        take(curve.series);
    return YScale::of(m_yMode, lo, hi);
}

QStringList ErrorChart::legendLines() const
{
    QStringList lines;
    if (!showsCrossings())
        return lines;
    // The live curve must come first and the kept ones in their stored order: drawLegend() picks
    // each line's colour by its position here.
    lines.append(
        CurveLegendText(QStringLiteral("Actual"), m_series.size(), liveCrossing(), m_threshold, curveUnit(), m_format));
    for (const KeptCurve& curve : m_kept.curves())
        lines.append(
            CurveLegendText(curve.name, curve.series.size(), curve.crossing, m_threshold, curve.unit, m_format));
    return lines;
}

QStringList ErrorChart::yLabelsOf(const YScale& scale) const
{
    // The fixed scale's labels belong to the layout; the other scales get theirs from their ticks,
    // which change with the points in view.
    if (scale == YScale::fixed())
        return geometry().yLabels();
    QStringList labels;
    for (const double v : scale.ticks())
        labels.append(scale.mode() == YAxisMode::Log ? DecadeLabel(v, m_format) : m_format.fixed(v, scale.decimals()));
    return labels;
}

void ErrorChart::overlaysAt(Frame& frame) const
{
    // The scale comes first because the labels are made from it, and the draw methods use this
    // stored copy rather than working out their own.
    frame.scale = yScale();
    frame.yLabels = yLabelsOf(frame.scale);
    if (frame.scale != YScale::fixed()) {
        const QFontMetrics metrics(font());
        int widest = 0;
        for (const QString& label : frame.yLabels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        // The plot only ever narrows for wider labels, so that it stays put
        // while the labels come and go with the view.
        if (widest > m_yLabelWidth) {
            m_yLabelWidth = widest;
            // Drops the stored layout, which was fitted to narrower labels.
            m_geometry = {};
        }
    }
    frame.kept = m_kept.size();
    frame.legend = legendLines();
}

void ErrorChart::drawKeptLines(QPainter& painter, qreal dpr, const Frame& frame)
{
    if (m_kept.empty() || frame.count == 0 || frame.device.isEmpty())
        return;
    // Worked out and drawn again only for another view, scale or set of
    // curves; the picture is laid on in device pixels, so it lights exactly
    // the pixels drawing the lines would.
    const KeptPicture of{frame.first, frame.count, m_overlays, frame.device, frame.scale};
    if (!(of == m_keptPictureOf) || m_keptPicture.isNull()) {
        m_keptPictureOf = of;
        // The image is reused while its size fits, which is why it must be cleared below: old
        // lines would otherwise show through.
        if (m_keptPicture.size() != frame.device.size())
            m_keptPicture = QImage(frame.device.size(), QImage::Format_ARGB32_Premultiplied);
        m_keptPicture.fill(Qt::transparent);
        QPainter picture(&m_keptPicture);
        // Segments are in the device pixels of the whole widget, while the picture begins at the
        // plot's corner.
        picture.translate(-frame.device.topLeft());
        QList<QLine> segments;
        for (const KeptCurve& curve : m_kept.curves()) {
            ChartLine::envelopeSegments(curve.series, frame.first, frame.count, frame.device, frame.scale, segments);
            ChartLine::drawSegments(picture, 1.0, frame.device, segments, curve.color);
        }
    }
    painter.save();
    // Undoes the device pixel ratio, so that one painter unit is one device pixel from here to
    // restore().
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    painter.drawImage(frame.device.topLeft(), m_keptPicture);
    painter.restore();
}

void ErrorChart::drawThreshold(QPainter& painter, qreal dpr, const Frame& frame) const
{
    // Shown with the crossings: a user who neither picked a threshold nor
    // kept a curve sees the chart without it.
    if (!showsCrossings() || frame.device.isEmpty())
        return;
    // In whole device pixels, a logical pixel thick, so that its dashes stay
    // crisp at every ratio; a threshold beyond the axis is not drawn.
    const int thick = std::max(1, static_cast<int>(std::lround(dpr)));
    const int row = ChartGeometry::rowOf(m_threshold, frame.device, frame.scale);
    if (row < frame.device.top() || row > frame.device.bottom())
        return;
    const int dash = ChartStyle::kThresholdDash * thick, period = ChartStyle::kThresholdPeriod * thick;
    const QRect band = QRect(frame.device.left(), row, frame.device.width(), thick).intersected(frame.device);
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    for (int x = band.left(); x <= band.right(); x += period)
        painter.fillRect(QRect(x, band.top(), dash, band.height()).intersected(band), ChartStyle::thresholdColor());
    painter.restore();
}

void ErrorChart::drawCrossings(QPainter& painter, qreal dpr, const Frame& frame) const
{
    if (!showsCrossings() || frame.count == 0)
        return;
    const PlotColumns columns(frame.count, frame.device.width());
    const auto mark = [&](const ErrorSeries& series, std::int64_t at, const QColor& color) {
        // Also keeps series.at() within the series: a negative index, one outside the view or one
        // past the curve's end draws no circle.
        if (at < frame.first || at >= frame.first + frame.count || at >= series.size())
            return;
        const QPointF centre(frame.device.left() + columns.columnOf(at - frame.first),
                             ChartGeometry::rowOf(series.at(at), frame.device, frame.scale));
        painter.save();
        painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
        // A circle around a point at the plot's edge would otherwise spill over the axes.
        painter.setClipRect(frame.device);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(color, 1.5 * dpr));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, kMarkRadius * dpr, kMarkRadius * dpr);
        painter.restore();
    };
    for (const KeptCurve& curve : m_kept.curves())
        mark(curve.series, curve.crossing, curve.color);
    // Drawn last, so the live curve's circle lies over the kept ones.
    mark(m_series, liveCrossing(), ChartStyle::lineColor());
}

void ErrorChart::drawLegend(QPainter& painter, qreal dpr, const Frame& frame)
{
    if (frame.legend.isEmpty())
        return;
    const QFont small = ChartStyle::rangeTextFont(font());
    const QFontMetrics metrics(small);
    const QRect plot = plotArea();
    // In the plot's top right corner, under the range text when there is one.
    const int top = plot.top() + 2 + (frame.rangeText.isEmpty() ? 0 : metrics.height() + 1);
    QStringList lines = frame.legend;
    // The top edge joins the key as an extra line, because the box moves down when the range text
    // appears even if its own lines are unchanged. It is removed again before drawing.
    lines.append(QString::number(top));
    if (lines != m_legendPictureOf || dpr != m_legendDpr || m_legendPicture.isNull()) {
        m_legendPictureOf = lines;
        m_legendDpr = dpr;
        lines.removeLast();
        // Leaves room for padding, sample, gaps and margin: in a plot 400 wide the text gets at
        // most 370, the box 392, and its left edge stays 4 pixels inside the plot.
        const int maxText = plot.width() - 2 * kLegendPad - kSwatch - 12;
        int widest = 0;
        for (QString& line : lines) {
            line = metrics.elidedText(line, Qt::ElideMiddle, maxText);
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const int lineHeight = metrics.height();
        const QSize size(widest + kSwatch + 4 + 2 * kLegendPad,
                         static_cast<int>(lines.size()) * lineHeight + 2 * kLegendPad);
        // Placed on whole device pixels, so that the picture is laid on unscaled.
        const QPoint at(plot.right() - 3 - size.width(), top);
        // The position is rounded but the size is rounded up, so a fractional ratio never cuts off
        // the right or bottom edge: 101 logical pixels at 1.5 become 152.
        m_legendPlace = QRect(
            QPoint(static_cast<int>(std::lround(at.x() * dpr)), static_cast<int>(std::lround(at.y() * dpr))),
            QSize(static_cast<int>(std::ceil(size.width() * dpr)), static_cast<int>(std::ceil(size.height() * dpr))));
        m_legendPicture = QImage(m_legendPlace.size(), QImage::Format_ARGB32_Premultiplied);
        // Lets the code below paint in logical pixels into an image sized in device pixels.
        m_legendPicture.setDevicePixelRatio(dpr);
        m_legendPicture.fill(Qt::transparent);
        QPainter picture(&m_legendPicture);
        picture.setFont(small);
        const QRect box(QPoint(0, 0), size);
        picture.fillRect(box, ChartStyle::legendBackground(palette()));
        picture.setPen(ChartStyle::legendFrame(palette()));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so without
        // the adjustment its right and bottom sides would fall outside the box.
        picture.drawRect(box.adjusted(0, 0, -1, -1));
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const int y = kLegendPad + static_cast<int>(k) * lineHeight;
            const QColor color =
                k == 0 ? ChartStyle::lineColor() : m_kept.curves()[static_cast<std::size_t>(k - 1)].color;
            picture.setPen(QPen(color, 2));
            const int mid = y + lineHeight / 2;
            picture.drawLine(kLegendPad, mid, kLegendPad + kSwatch, mid);
            picture.setPen(ChartStyle::legendText(palette()));
            picture.drawText(QRect(kLegendPad + kSwatch + 4, y, widest, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             lines[k]);
        }
    }
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    // The painter is already scaled down by the ratio; an image still carrying its own would be
    // shrunk twice. Changing a copy leaves the stored picture's ratio alone.
    QImage unscaled = m_legendPicture;
    unscaled.setDevicePixelRatio(1);
    painter.drawImage(m_legendPlace.topLeft(), unscaled);
    painter.restore();
}

// Empty while crossings are not shown; otherwise it opens with a separator, so it can be appended
// to a description already begun.
QString ErrorChart::curvesDescription() const
{
    if (!showsCrossings())
        return {};
    QString text = QStringLiteral("; curva actual: ")
        + CurveDescription(curveName(), m_series.size(), liveCrossing(), m_threshold, curveUnit(), m_format);
    if (!m_kept.empty()) {
        text += QStringLiteral("; curvas conservadas: ");
        for (std::size_t k = 0; k < m_kept.size(); ++k) {
            const KeptCurve& curve = m_kept.curves()[k];
            if (k > 0)
                text += QStringLiteral("; ");
            text +=
                CurveDescription(curve.name, curve.series.size(), curve.crossing, m_threshold, curve.unit, m_format);
        }
    }
    return text;
}

// Returns an index into the kept curves, or -1 for the live one, which is also the answer when
// nothing is kept or in view.
int ErrorChart::curveAt(QPoint pos) const
{
    if (m_kept.empty())
        return -1;
    const QRect plot = plotArea();
    const std::int64_t first = m_range.first(), count = m_range.size();
    if (count == 0)
        return -1;
    const int column = std::clamp(pos.x() - plot.left(), 0, plot.width() - 1);
    const PlotColumns columns(count, plot.width());
    const std::int64_t begin = first + columns.firstIndexOf(column);
    // With fewer points than columns, two neighbouring columns can start at the same index; the
    // second term makes the range hold at least one point.
    const std::int64_t end = first + std::max(columns.firstIndexOf(column + 1), columns.firstIndexOf(column) + 1);
    const YScale scale = yScale();
    // How far the cursor is from the span a curve draws in its column.
    const auto distance = [&](const ErrorSeries& series) {
        const std::int64_t stop = std::min(end, series.size());
        // A curve that ends before this column is measured at its last point: for points 500 to
        // 510 and a curve of 300, that is point 299. If even that lies left of the view, or the
        // curve is empty, the distance is the largest int and it cannot win.
        const std::int64_t start = std::min(begin, stop - 1);
        if (start < first || stop <= start)
            return std::numeric_limits<int>::max();
        const ErrorSeries::Range r = series.range(start, stop);
        // Rows grow downwards, so the highest value gives the top row. A cursor between both rows
        // is at distance 0.
        const int top = ChartGeometry::rowOf(r.max, plot, scale), bottom = ChartGeometry::rowOf(r.min, plot, scale);
        return pos.y() < top ? top - pos.y() : pos.y() > bottom ? pos.y() - bottom : 0;
    };
    // The live line is drawn on top: it wins a tie.
    int best = -1;
    int nearest = distance(m_series);
    for (std::size_t k = 0; k < m_kept.size(); ++k) {
        const int d = distance(m_kept.curves()[k].series);
        if (d < nearest) {
            nearest = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}
