// The error chart: its points, view commands, frame scheduling and painting.
#include "ui/chart/error_chart.h"

#include "ui/chart/chart_axes.h"
#include "ui/chart/chart_events.h"
#include "ui/chart/chart_line.h"
#include "ui/chart/chart_style.h"
#include "ui/core/chart_columns.h"
#include "ui/core/value_format.h"

#include <QBackingStore>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kDescribeMs = 1000;  // a screen reader hears new points at most once a second

}  // namespace

ErrorChart::ErrorChart(const QString& objectName, const QRect& geometry, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setFocusPolicy(Qt::StrongFocus);
    // Every frame fills the whole widget: nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_describeTimer.setSingleShot(true);
    m_describeTimer.setInterval(kDescribeMs);
    connect(&m_describeTimer, &QTimer::timeout, this, &ErrorChart::describe);
    setAccessibleName(m_title);
    describe();
    m_eventMarks = new ChartEventMarks(this);
}

void ErrorChart::append(double y)
{
    m_series.append(y);
    m_range.setCount(spanCount());
    scheduleRepaint();
    if (!m_describeTimer.isActive())
        m_describeTimer.start();
}

void ErrorChart::clear()
{
    m_series.clear();
    m_range.clear();
    m_range.setCount(spanCount());
    m_liveCrossing.reset();
    ++m_clears;
    scheduleRepaint();
    describe();
}

QString ErrorChart::rangeText() const
{
    if (m_range.isFull())
        return {};
    // Numbered from 0, as the axis, the readout, the legend and the copied data number them.
    return QStringLiteral("puntos %1 – %2 de %3")
        .arg(NumberFormat::grouped(m_range.first()), NumberFormat::grouped(m_range.last()),
             NumberFormat::grouped(m_range.count()));
}

double ErrorChart::positionAt(double x) const
{
    const QRect plot = plotArea();
    const double fraction = std::clamp((x - plot.left()) / std::max(1, plot.width() - 1), 0.0, 1.0);
    return m_range.firstX() + fraction * m_range.span();
}

void ErrorChart::zoomAt(double factor, double x)
{
    m_range.zoom(factor, positionAt(x));
    viewChanged();
}

void ErrorChart::zoomCentre(double factor)
{
    m_range.zoom(factor, m_range.firstX() + m_range.span() / 2);
    viewChanged();
}

void ErrorChart::panBySpan(double fraction)
{
    m_range.pan(fraction * m_range.span());
    viewChanged();
}

void ErrorChart::showAll()
{
    m_range.showAll();
    viewChanged();
}

void ErrorChart::showNewest()
{
    m_range.showNewest();
    viewChanged();
}

void ErrorChart::setNumberFormat(const NumberFormat& format)
{
    if (format == m_format)
        return;
    m_format = format;
    m_eventMarks->setNumberFormat(format);
    m_geometry = {};
    m_backdrop.invalidate();
    update();
}

void ErrorChart::scheduleRepaint()
{
    // Nobody sees a hidden or minimized chart: its frame waits until it is back.
    if (!isOnScreen()) {
        m_framePutOff = true;
        return;
    }
    m_nextFrame.request();
}

bool ErrorChart::isOnScreen() const
{
    return isVisible() && !window()->isMinimized();
}

void ErrorChart::catchUp()
{
    if (!m_framePutOff || !isOnScreen())
        return;
    m_framePutOff = false;
    m_nextFrame.request();
}

void ErrorChart::showEvent(QShowEvent* event)
{
    catchUp();
    QWidget::showEvent(event);
}

void ErrorChart::showFrame()
{
    if (!isOnScreen()) {
        m_framePutOff = true;
        return;
    }
    // New points often light no new pixel: then the screen is already right.
    if (isShownView(devicePixelRatioF())) {
        // The same points in the same columns (zoomed in while points pour
        // in): only the range text can have changed.
        QString text = rangeText();
        QStringList legend = legendLines();
        if (text != m_shown.rangeText || legend != m_shown.legend) {
            m_shown.rangeText = std::move(text);
            m_shown.legend = std::move(legend);
            update();
        }
        return;
    }
    frameAt(devicePixelRatioF(), m_next);
    const bool same = m_next.drawsAs(m_shown);
    std::swap(m_next, m_shown);
    if (!same)
        update(changedArea(m_next, m_shown));
}

QRegion ErrorChart::changedArea(const Frame& before, const Frame& now) const
{
    // The backdrop and the vertical axis change with the plot's place and
    // the scale: then everything is painted afresh.
    if (!before.valid || before.device != now.device || !(before.scale == now.scale) || before.yLabels != now.yLabels)
        return rect();
    if (onlyLineAndAxisMoved(before, now))
        return changedColumns(before, now);
    // Everything else a frame draws is in the plot, but for what reaches past
    // its sides: a lone point on its left edge (half a dot out) and the event
    // marks, which move with their points (half a mark out); and the axis's
    // numbers and ticks under it.
    const QRect plot = plotArea();
    const int reach =
        std::max(static_cast<int>(std::ceil(ChartStyle::kLonePointDiameter / 2)), ChartEventMarks::kHalfWidth) + 1;
    QRegion area(plot.adjusted(-reach, -1, reach, 1));
    if (before.xLabels != now.xLabels)
        area += QRect(0, plot.bottom() + 1, width(), height() - plot.bottom() - 1);
    return area;
}

bool ErrorChart::onlyLineAndAxisMoved(const Frame& before, const Frame& now) const
{
    // The crossings' rings, the kept curves and the event marks follow the
    // view; the lone point, the range text and the legend are compared as a
    // whole.
    return !showsCrossings() && !m_eventMarks->isShown() && before.kept == 0 && now.kept == 0 && !before.lonePoint
        && !now.lonePoint && before.rangeText == now.rangeText && before.legend == now.legend;
}

QRect ErrorChart::changedColumns(const Frame& before, const Frame& now) const
{
    // One rectangle, however scattered the changes: every rectangle of an
    // update is painted, and sent to the screen, on its own.
    const QRect plot = plotArea();
    const qreal dpr = devicePixelRatioF();
    QRect area;
    // The same device plot (changedArea): as many prints in both.
    const auto n = now.columnPrints.size();
    std::size_t first = 0, last = n;
    while (first < n && before.columnPrints[first] == now.columnPrints[first])
        ++first;
    while (last > first && before.columnPrints[last - 1] == now.columnPrints[last - 1])
        --last;
    if (first < last) {
        // Device column c lies within logical columns c / dpr rounded down
        // and up; one more on either side covers rounding at fractional ratios.
        const int from = static_cast<int>(std::floor((now.device.left() + static_cast<int>(first)) / dpr)) - 1;
        const int to = static_cast<int>(std::ceil((now.device.left() + static_cast<int>(last)) / dpr)) + 1;
        area = QRect(from, plot.top() - 1, to - from, plot.height() + 2);
    }
    if (before.xLabels == now.xLabels)
        return area;
    // A label that moved: its grid line and tick where they were and where
    // they are, and its number under the plot.
    const auto moved = [&](const XLabel& label) {
        area |= QRect(label.x - 2, plot.top() - 1, 5, plot.height() + 2);
        const int textWidth = m_xTexts.of(label.value).width;
        const QPoint text = ChartAxes::xLabelTextAt(geometry(), label, textWidth);
        area |= QRect(text.x() - 2, plot.bottom() + 1, textWidth + 4, height() - plot.bottom() - 1);
    };
    for (const XLabel& label : before.xLabels)
        if (std::find(now.xLabels.begin(), now.xLabels.end(), label) == now.xLabels.end())
            moved(label);
    for (const XLabel& label : now.xLabels)
        if (std::find(before.xLabels.begin(), before.xLabels.end(), label) == before.xLabels.end())
            moved(label);
    return area.intersected(rect());
}

void ErrorChart::viewChanged()
{
    // A view command comes from the user, one at a time: shown at once.
    describe();
    m_shown.valid = false;
    update();
}

void ErrorChart::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        m_geometry = {};
        m_backdrop.invalidate();
        m_shown.valid = false;
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void ErrorChart::describe()
{
    // Screen readers hear how many points there are, the latest value and,
    // while zoomed in, which points are on screen: at once after a clear or
    // a view command, once a second at most while points pour in, as a
    // focused chart announces each change.
    const std::int64_t n = m_series.size();
    QString text = QStringLiteral("sin puntos");
    if (n > 0) {
        // Counts spelled as rangeText() spells them: one spelling in one sentence.
        text = QStringLiteral("%1 %2, último valor %3")
                   .arg(NumberFormat::grouped(n), n == 1 ? QStringLiteral("punto") : QStringLiteral("puntos"),
                        number(m_series.at(n - 1)));
        if (!m_range.isFull())
            text += QStringLiteral("; a la vista: ") + rangeText();
    }
    text += curvesDescription();
    // The event marks, which only hovering names, while they are shown.
    if (m_eventMarks && m_eventMarks->isShown())
        text += QStringLiteral("; sucesos: ") + m_eventMarks->accessibleDescription();
    if (text != accessibleDescription())
        setAccessibleDescription(text);
}

QString ErrorChart::number(double v) const
{
    return m_format.value(v);
}

QString ErrorChart::pointToolTip(QPoint pos) const
{
    if (m_kept.empty())
        return pointToolTip(m_series, pos);
    // With curves kept, the one under the cursor is named first.
    const int curve = curveAt(pos);
    const KeptCurve* kept = curve < 0 ? nullptr : &m_kept.curves()[static_cast<std::size_t>(curve)];
    const QString text = pointToolTip(kept ? kept->series : m_series, pos);
    return text.isEmpty() ? text : (kept ? kept->name : QStringLiteral("Actual")) + QLatin1Char('\n') + text;
}

QString ErrorChart::pointToolTip(const ErrorSeries& series, QPoint pos) const
{
    const QRect plot = plotArea();
    if (series.empty() || !plot.adjusted(-2, -2, 2, 2).contains(pos))
        return {};
    const std::int64_t first = m_range.first(), n = m_range.size();
    const int width = plot.width();
    const int column = std::clamp(pos.x() - plot.left(), 0, width - 1);
    const PlotColumns columns = geometry().columns(n);
    // The point whose X is nearest the cursor, kept within the column's points.
    std::int64_t i = n == 1 ? 0 : (2 * std::int64_t{column} * (n - 1) + (width - 1)) / (2 * std::int64_t{width - 1});
    // A curve shorter than the view ends inside it: its last point is the nearest.
    const std::int64_t held = series.size() - first;
    if (held <= 0)
        return {};
    const std::int64_t begin = std::min(columns.firstIndexOf(column), held - 1);
    const std::int64_t end = std::min(columns.firstIndexOf(column + 1), held);
    if (begin < end)
        i = std::clamp(i, begin, end - 1);
    i = std::min(i, held - 1);
    i += first;
    QString text = QStringLiteral("X = %1, Y = %2").arg(NumberFormat::grouped(i), number(series.at(i)));
    if (end - begin > 1) {
        const ErrorSeries::Range range = series.range(first + begin, first + end);
        text += QStringLiteral("\nEsta columna: %1 puntos, de %2 a %3")
                    .arg(end - begin)
                    .arg(number(range.min), number(range.max));
    }
    return text;
}

const ChartGeometry& ErrorChart::geometry() const
{
    // Measuring the labels takes text shaping: done again only after a
    // resize or a font or separator change, or for wider vertical labels.
    if (m_geometry.size() != size())
        m_geometry = ChartGeometry(size(), QFontMetrics(font()), m_format, m_yLabelWidth);
    return m_geometry;
}

void ErrorChart::frameAt(qreal dpr, Frame& frame) const
{
    ++m_framesWorkedOut;
    frame.first = m_range.first();
    frame.count = m_range.size();
    frame.clears = m_clears;
    frame.live = std::min(m_series.size(), m_range.first() + m_range.size());
    frame.overlays = m_overlays;
    // The vertical scale can widen the plot's labels: worked out first.
    overlaysAt(frame);
    frame.device = geometry().devicePlot(dpr);
    frame.valid = true;
    frame.rangeText = rangeText();
    frame.xLabels.clear();
    frame.segments.clear();
    frame.lonePoint.reset();
    if (frame.count > 0)
        ChartLine::envelopeSegments(m_series, frame.first, frame.count, frame.device, frame.scale, frame.segments);
    ChartLine::columnPrints(frame.segments, frame.device, frame.columnPrints);
    if (frame.count == 0)
        return;
    // One point makes no line at all: it is marked where the line will begin.
    if (frame.first < m_series.size() && std::min(frame.count, m_series.size() - frame.first) == 1)
        frame.lonePoint =
            QPoint(frame.device.left(), ChartGeometry::rowOf(m_series.at(frame.first), frame.device, frame.scale));
    // Horizontal axis: the running numbers of the visible points.
    m_xTexts.setFont(font());
    ChartAxes::xLabels(m_range.first(), m_range.last(), geometry(), m_xTexts, frame.xLabels);
}

bool ErrorChart::isShownView(qreal dpr) const
{
    return m_shown.valid && m_shown.first == m_range.first() && m_shown.count == m_range.size()
        && m_shown.clears == m_clears && m_shown.device == geometry().devicePlot(dpr)
        && m_shown.live == std::min(m_series.size(), m_range.first() + m_range.size())
        && m_shown.overlays == m_overlays;
}

void ErrorChart::drawBackdrop(QPainter& painter) const
{
    painter.fillRect(rect(), ChartStyle::background(palette()));

    const QFontMetrics metrics(font());
    painter.setPen(ChartStyle::titleColor());
    painter.drawText(geometry().titleArea(), Qt::AlignHCenter | Qt::AlignTop, m_title);

    // Vertical axis: 0 to 3 every half unit, or the scale chosen in the menu.
    if (m_backdropScale == YScale::fixed())
        ChartAxes::drawYAxis(painter, geometry(), metrics, palette());
    else
        ChartAxes::drawYAxis(painter, geometry(), metrics, palette(), m_backdropScale, m_backdropLabels);
}

void ErrorChart::drawRangeText(QPainter& painter, const QRect& plot, const QString& text) const
{
    if (text.isEmpty())
        return;
    // Over the line, on a patch of the background, so that it always reads.
    const QFont font = ChartStyle::rangeTextFont(this->font());
    const QRect area = plot.adjusted(3, 2, -3, -2);
    const QRect box = QFontMetrics(font).boundingRect(area, Qt::AlignRight | Qt::AlignTop, text);
    painter.fillRect(box.adjusted(-2, 0, 2, 0).intersected(plot.adjusted(1, 0, 0, -1)),
                     ChartStyle::background(palette()));
    painter.setFont(font);
    painter.setPen(ChartStyle::rangeTextColor(palette()));
    painter.drawText(area, Qt::AlignRight | Qt::AlignTop, text);
    painter.setFont(this->font());
}

void ErrorChart::drawFocusFrame(QPainter& painter) const
{
    // The keys zoom and pan only while the chart has the focus: a frame round
    // it says so, and nothing is drawn without it.
    if (!hasFocus() || m_paintingCopy)
        return;
    QPen pen(ChartStyle::focusColor(palette()), ChartStyle::kFocusWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = ChartStyle::kFocusWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void ErrorChart::paintEvent(QPaintEvent* event)
{
    // A window back from being minimized repaints first: the frames its
    // chart put off follow at the next display frame.
    catchUp();
    QPainter painter(this);

    // The painter's own scale is the device pixel ratio of whatever it
    // paints on: the screen, or an image the chart is rendered into.
    const qreal dpr = painter.deviceTransform().m11();
    const Frame* frame = &m_shown;
    if (!isShownView(dpr)) {
        frameAt(dpr, m_next);
        frame = &m_next;
        // On the screen this frame now shows where it is painted, and the
        // one before elsewhere. Painted whole, it is the frame shown; else
        // the next frame is painted whole.
        QBackingStore* store = window()->backingStore();
        if (store && painter.paintEngine()->paintDevice() == store->paintDevice()) {
            if ((QRegion(rect()) - event->region()).isEmpty()) {
                std::swap(m_next, m_shown);
                frame = &m_shown;
            } else {
                m_shown.valid = false;
            }
        }
    }
    // The vertical axis is part of the backdrop: a new scale paints it afresh.
    if (frame->scale != m_backdropScale || frame->yLabels != m_backdropLabels) {
        m_backdropScale = frame->scale;
        m_backdropLabels = frame->yLabels;
        m_backdrop.invalidate();
    }
    m_backdrop.draw(painter, size(), [this](QPainter& backdrop) { drawBackdrop(backdrop); });
    m_xTexts.setFont(font());
    ChartAxes::drawXAxis(painter, geometry(), m_xTexts, m_xMarks, palette(), frame->xLabels);
    drawThreshold(painter, dpr, *frame);
    drawKeptLines(painter, dpr, *frame);
    if (!frame->segments.isEmpty())
        ChartLine::drawSegments(painter, dpr, frame->device, frame->segments);
    if (frame->lonePoint)
        ChartLine::drawLonePoint(painter, dpr, frame->device, *frame->lonePoint);
    drawCrossings(painter, dpr, *frame);
    drawRangeText(painter, plotArea(), frame->rangeText);
    drawLegend(painter, dpr, *frame);
    drawFocusFrame(painter);
}
