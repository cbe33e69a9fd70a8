// Painting the error chart's layers, and the pictures kept of them.
#include "ui/chart/chart_layers.h"

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_line.h"
#include "ui/chart/chart_style.h"
#include "ui/core/chart_columns.h"
#include "ui/core/chart_model.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarkRadius = 3;  // logical pixels of a crossing's circle
// Sizes at ChartStyle::kRangeTextPixels; legendLayout scales this and kLegendPad for another small
// text size.
constexpr int kSwatch = 12;     // logical pixels of a legend line's sample of its curve
constexpr int kLegendPad = 3;   // between the legend's frame and its lines

// A negative number stands for the chart's own line, and zero or more picks a kept curve's colour.
// Legend samples and crossing circles both go through here, so they match the curves they belong
// to.
QColor CurveColor(int colour)
{
    return colour < 0 ? ChartStyle::lineColor() : ChartStyle::keptColor(static_cast<std::size_t>(colour));
}

}  // namespace

// The order of the calls is the stacking order: each layer covers those before it, so the
// crossings lie over the lines and the legend over the range text. The layers share one painter.
// Those working in device pixels save and restore it round their change of scale, and the rest
// leave their pen behind, so each layer sets its own.
void ChartLayers::paint(const ChartPaint& at, const ChartFrame& frame, ChartModel& model, XLabelTexts& xTexts,
                        const QString& title, bool focused)
{
    QPainter& painter = at.painter;
    // The vertical axis is part of the backdrop: a new scale paints it afresh.
    if (frame.scale != m_backdropScale || frame.yLabels != m_backdropLabels) {
        // Stored before the backdrop is drawn, because drawBackdrop takes the scale and the labels
        // from these members and not from the frame.
        m_backdropScale = frame.scale;
        m_backdropLabels = frame.yLabels;
        m_backdrop.invalidate();
    }
    m_backdrop.draw(painter, at.geometry.size(),
                    [this, &at, &title](QPainter& backdrop) { drawBackdrop(backdrop, at, title); });
    ChartAxes::drawXAxis(painter, at.geometry, xTexts, at.palette, frame.xLabels);
    drawThreshold(at, frame, model);
    drawKeptLines(at, frame, model);
    if (!frame.segments.isEmpty())
        ChartLine::drawSegments(painter, at.dpr, frame.device, frame.segments);
    if (frame.lonePoint)
        ChartLine::drawLonePoint(painter, at.dpr, frame.device, *frame.lonePoint);
    drawCrossings(at, frame, model);
    drawRangeText(at, frame.rangeText);
    drawLegend(at, frame, model);
    if (focused)
        drawFocusFrame(at, at.geometry.size());
}

// Paints on the painter handed to it, not on at.painter. The fill comes first and covers the
// chart's whole area, so that the title and the axis lie on a clean ground.
void ChartLayers::drawBackdrop(QPainter& painter, const ChartPaint& at, const QString& title) const
{
    painter.fillRect(QRect(QPoint(0, 0), at.geometry.size()), ChartStyle::background(at.palette));
    const QFontMetrics metrics(at.font);
    painter.setPen(ChartStyle::titleColor());
    painter.drawText(at.geometry.titleArea(), Qt::AlignHCenter | Qt::AlignTop, title);
    ChartAxes::drawYAxis(painter, at.geometry, metrics, at.palette, m_backdropScale, m_backdropLabels);
}

void ChartLayers::drawThreshold(const ChartPaint& at, const ChartFrame& frame, const ChartModel& model)
{
    // Shown with the crossings: a user who neither picked a threshold nor
    // kept a curve sees the chart without it.
    if (!model.showsCrossings() || frame.device.isEmpty())
        return;
    // In whole device pixels, a logical pixel thick, so that its dashes stay
    // crisp at every ratio; a threshold beyond the axis is not drawn.
    const qreal dpr = at.dpr;
    // At least one pixel, even where the ratio rounds to zero: 1.25 gives 1, and 1.5 gives 2.
    const int thick = std::max(1, static_cast<int>(std::lround(dpr)));
    const int row = ChartGeometry::rowOf(model.crossingThreshold(), frame.device, frame.scale);
    if (row < frame.device.top() || row > frame.device.bottom())
        return;
    // Both lengths grow with the same whole number as the thickness, so the pattern keeps its
    // proportions at every ratio.
    const int dash = ChartStyle::kThresholdDash * thick, period = ChartStyle::kThresholdPeriod * thick;
    // Cut to the plot: with a thickness of 2 and the threshold on the bottom row, the second row
    // would fall below the plot, and only one is painted.
    const QRect band = QRect(frame.device.left(), row, frame.device.width(), thick).intersected(frame.device);
    QPainter& painter = at.painter;
    painter.save();
    // Combined with the painter's own scale, this cancels the ratio, so one unit is one device
    // pixel until restore().
    painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    // The dashes start at the plot's left edge, and the last is cut at the right edge.
    for (int x = band.left(); x <= band.right(); x += period)
        painter.fillRect(QRect(x, band.top(), dash, band.height()).intersected(band), ChartStyle::thresholdColor());
    painter.restore();
}

// Draws all the kept curves into one transparent image the size of the plot, then lays that image
// on. With no curves, no points in view or an empty plot it returns early and leaves the image and
// its key as they were.
void ChartLayers::drawKeptLines(const ChartPaint& at, const ChartFrame& frame, const ChartModel& model)
{
    const KeptCurves& kept = model.keptCurves();
    if (kept.empty() || frame.count == 0 || frame.device.isEmpty())
        return;
    // Worked out and drawn again only for another view, scale or set of curves.
    const KeptPicture of{frame.first, frame.count, model.overlays(), frame.device, frame.scale};
    if (!(of == m_keptPictureOf) || m_keptPicture.isNull()) {
        m_keptPictureOf = of;
        // An image of the right size is used again, which is why it has to be cleared next: the
        // former view's lines are still in it.
        if (m_keptPicture.size() != frame.device.size())
            m_keptPicture = QImage(frame.device.size(), QImage::Format_ARGB32_Premultiplied);
        m_keptPicture.fill(Qt::transparent);
        QPainter picture(&m_keptPicture);
        // Segments come in the chart's device pixels, while the image starts at the plot's corner.
        // With the plot at (80, 40), the pixel (80, 40) lands on (0, 0) of the image.
        picture.translate(-frame.device.topLeft());
        QList<QLine> segments;
        for (const KeptCurve& curve : kept.curves()) {
            // The one list serves all the curves: envelopeSegments empties it before filling it. A
            // curve that ends before the view does simply stops there.
            ChartLine::envelopeSegments(curve.series, frame.first, frame.count, frame.device, frame.scale, segments);
            // The ratio is 1 because the image is already in device pixels; the chart's own ratio
            // would shrink the lines. Later curves are painted over earlier ones.
            ChartLine::drawSegments(picture, 1.0, frame.device, segments, CurveColor(static_cast<int>(curve.colour)));
        }
    }
    at.painter.save();
    at.painter.setWorldTransform(QTransform::fromScale(1 / at.dpr, 1 / at.dpr), true);
    at.painter.drawImage(frame.device.topLeft(), m_keptPicture);
    at.painter.restore();
}

void ChartLayers::drawCrossings(const ChartPaint& at, const ChartFrame& frame, ChartModel& model)
{
    const qreal dpr = at.dpr;
    // The same mapping from points to columns as the line's, so that a circle sits on the column
    // where its curve passes.
    const PlotColumns columns(frame.count, frame.device.width());
    for (const ChartModel::CrossingMark& mark : model.crossingsIn(frame.first, frame.count)) {
        // A mark holds the point's place in the series, and the columns count from the first point
        // in view: with first at 1000, point 1250 is looked up as 250. The row comes from the
        // curve's own value there, not from the threshold.
        const QPointF centre(frame.device.left() + columns.columnOf(mark.point - frame.first),
                             ChartGeometry::rowOf(mark.series->at(mark.point), frame.device, frame.scale));
        QPainter& painter = at.painter;
        painter.save();
        painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
        // Set after the scale is undone, since the plot is in device pixels. A circle near the
        // edge is cut there.
        painter.setClipRect(frame.device);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // With the scale undone, logical sizes have to be multiplied by the ratio: at 2 the pen is
        // 3 device pixels wide and the radius 6.
        painter.setPen(QPen(CurveColor(mark.colour), 1.5 * dpr));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, kMarkRadius * dpr, kMarkRadius * dpr);
        painter.restore();
    }
}

QFont ChartLayers::smallFont(const QFont& font) const
{
    QFont small = ChartStyle::rangeTextFont(font);
    // Set last, so that it overrides whatever size rangeTextFont gave.
    small.setPixelSize(m_smallTextPixels);
    return small;
}

void ChartLayers::drawRangeText(const ChartPaint& at, const QString& text) const
{
    if (text.isEmpty())
        return;
    // Over the line, on a patch of the background, so that it always reads.
    const QRect plot = at.geometry.plot();
    const QFont font = smallFont(at.font);
    const QRect area = plot.adjusted(3, 2, -3, -2);
    // Measured with the same area, font and alignment as the drawing below, so the patch lies
    // exactly behind the text.
    const QRect box = QFontMetrics(font).boundingRect(area, Qt::AlignRight | Qt::AlignTop, text);
    QPainter& painter = at.painter;
    // Two pixels wider than the text on either side, but kept off the plot's leftmost column and
    // bottom row.
    painter.fillRect(box.adjusted(-2, 0, 2, 0).intersected(plot.adjusted(1, 0, 0, -1)),
                     ChartStyle::background(at.palette));
    painter.setFont(font);
    painter.setPen(ChartStyle::rangeTextColor(at.palette));
    painter.drawText(area, Qt::AlignRight | Qt::AlignTop, text);
    // The painter is not saved here, so the chart's font is put back by hand for what is drawn
    // next.
    painter.setFont(at.font);
}

ChartLayers::LegendLayout ChartLayers::legendLayout(const QStringList& texts, const QRect& plot, bool rangeText,
                                                    const QFont& font) const
{
    const QFontMetrics metrics(smallFont(font));
    LegendLayout layout;
    // The sample of the curve and the padding grow with the text.
    layout.swatch = kSwatch * m_smallTextPixels / ChartStyle::kRangeTextPixels;
    layout.pad = kLegendPad * m_smallTextPixels / ChartStyle::kRangeTextPixels;
    layout.lineHeight = metrics.height();
    // Of the 12, 4 are the gap between sample and text and 8 keep the box 4 pixels off each side
    // of the plot. In a plot 300 wide at the usual text size, a text gets 270 and the box is at
    // most 292.
    const int maxText = plot.width() - 2 * layout.pad - layout.swatch - 12;
    int widest = 0;
    for (const QString& text : texts) {
        layout.lines.append(metrics.elidedText(text, Qt::ElideMiddle, maxText));
        widest = std::max(widest, metrics.horizontalAdvance(layout.lines.back()));
    }
    const QSize size(widest + layout.textLeft() + layout.pad,
                     static_cast<int>(texts.size()) * layout.lineHeight + 2 * layout.pad);
    // A top corner leaves room for the range text when there is one.
    const int top = plot.top() + 2 + (rangeText ? metrics.height() + 1 : 0);
    const bool left = m_legendCorner == LegendCorner::TopLeft || m_legendCorner == LegendCorner::BottomLeft;
    const bool bottom = m_legendCorner == LegendCorner::BottomLeft || m_legendCorner == LegendCorner::BottomRight;
    // A QRect's right() and bottom() are its last pixels, so taking off 3 and the size leaves 4
    // pixels free, as the 4 does on the left.
    layout.box = QRect(QPoint(left ? plot.left() + 4 : plot.right() - 3 - size.width(),
                              bottom ? plot.bottom() - 3 - size.height() : top),
                       size);
    return layout;
}

void ChartLayers::drawLegend(const ChartPaint& at, const ChartFrame& frame, const ChartModel& model)
{
    if (frame.legend.isEmpty() || m_legendCorner == LegendCorner::Hidden) {
        // Only the reported area is emptied. The picture and its key stay, ready for when the
        // legend shows again.
        m_legendArea = QRect();
        return;
    }
    const qreal dpr = at.dpr;
    const QRect plot = at.geometry.plot();
    // The picture is drawn again for other texts, another place or size, or another ratio.
    const LegendKey key{!frame.rangeText.isEmpty(), plot, m_legendCorner, m_smallTextPixels, dpr};
    if (frame.legend != m_legendPictureOf || key != m_legendKey || m_legendPicture.isNull()) {
        m_legendPictureOf = frame.legend;
        m_legendKey = key;
        const LegendLayout layout = legendLayout(frame.legend, plot, !frame.rangeText.isEmpty(), at.font);
        m_legendLogical = layout.box;
        // Placed on whole device pixels, so that the picture is laid on unscaled.
        const QRect& box = layout.box;
        // The corner is rounded and the size rounded up, so that the picture holds the whole box:
        // at 1.5, an x of 101 goes to 152 and a width of 75 to 113.
        m_legendPlace = QRect(
            QPoint(static_cast<int>(std::lround(box.x() * dpr)), static_cast<int>(std::lround(box.y() * dpr))),
            QSize(static_cast<int>(std::ceil(box.width() * dpr)), static_cast<int>(std::ceil(box.height() * dpr))));
        m_legendPicture = QImage(m_legendPlace.size(), QImage::Format_ARGB32_Premultiplied);
        // Lets the code below draw in logical pixels, relative to the box's corner.
        m_legendPicture.setDevicePixelRatio(dpr);
        m_legendPicture.fill(Qt::transparent);
        QPainter picture(&m_legendPicture);
        picture.setFont(smallFont(at.font));
        const QRect inside(QPoint(0, 0), box.size());
        picture.fillRect(inside, ChartStyle::legendBackground(at.palette));
        picture.setPen(ChartStyle::legendFrame(at.palette));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is
        // made one smaller to keep them in the picture.
        picture.drawRect(inside.adjusted(0, 0, -1, -1));
        const std::vector<KeptCurve>& kept = model.keptCurves().curves();
        for (qsizetype k = 0; k < layout.lines.size(); ++k) {
            const int y = layout.lineTop(k);
            // The first text belongs to the chart's own line and text k to kept curve k - 1. The
            // frame must list its legend in the order of the kept curves, with no more texts than
            // curves plus one, as the index is not checked.
            const int colour = k == 0 ? -1 : static_cast<int>(kept[static_cast<std::size_t>(k - 1)].colour);
            picture.setPen(QPen(CurveColor(colour), 2));
            const int mid = y + layout.lineHeight / 2;
            picture.drawLine(layout.swatchLeft(), mid, layout.swatchLeft() + layout.swatch, mid);
            picture.setPen(ChartStyle::legendText(at.palette));
            picture.drawText(
                QRect(layout.textLeft(), y, box.width() - layout.textLeft() - layout.pad, layout.lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, layout.lines[k]);
        }
    }
    // Set on every paint, also when the picture is reused, since hiding the legend empties it.
    m_legendArea = m_legendLogical;
    at.painter.save();
    at.painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr), true);
    QImage unscaled = m_legendPicture;
    // The painter now counts in device pixels, so a picture still carrying its ratio would be
    // drawn too small. The change is made on a copy, and the kept picture retains its ratio.
    unscaled.setDevicePixelRatio(1);
    at.painter.drawImage(m_legendPlace.topLeft(), unscaled);
    at.painter.restore();
}

void ChartLayers::drawFocusFrame(const ChartPaint& at, QSize size)
{
    // The keys zoom and pan only while the chart has the focus: a frame round it says so.
    QPen pen(ChartStyle::focusColor(at.palette), ChartStyle::kFocusWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    at.painter.setPen(pen);
    at.painter.setBrush(Qt::NoBrush);
    // A pen is centred on the outline, so moving in by half its width keeps the whole frame inside
    // the chart: a width of 3 needs 1.5.
    const qreal inset = ChartStyle::kFocusWidth / 2.0;
    at.painter.drawRect(QRectF(QRect(QPoint(0, 0), size)).adjusted(inset, inset, -inset, -inset));
}
