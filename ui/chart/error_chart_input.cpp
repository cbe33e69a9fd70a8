// The error chart's input: the view keys, the wheel, drags and double-clicks
// over the plot, and the hover text of the curve under the cursor.
#include "ui/chart/error_chart.h"

#include "ui/chart/chart_events.h"
#include "ui/core/chart_columns.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kZoomStep = 1.25;  // one wheel notch (120 eighths of a degree), or one press of + or -
constexpr double kKeyPan = 0.1;     // the arrows pan by a tenth of the span

}  // namespace

void ErrorChart::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
        zoomCentre(kZoomStep);
        break;
    case Qt::Key_Minus:
        zoomCentre(1 / kZoomStep);
        break;
    case Qt::Key_Left:
        panBySpan(-kKeyPan);
        break;
    case Qt::Key_Right:
        panBySpan(kKeyPan);
        break;
    case Qt::Key_Home:
        showAll();
        break;
    case Qt::Key_End:
        showNewest();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ErrorChart::focusInEvent(QFocusEvent* event)
{
    update();  // the focus frame
    QWidget::focusInEvent(event);
}

void ErrorChart::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void ErrorChart::wheelEvent(QWheelEvent* event)
{
    // Fine-grained wheels and touchpads send fractions of a notch; each
    // zooms by its share, so the steps add up to whole notches.
    const int delta = event->angleDelta().y();
    if (delta == 0 || !plotArea().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    zoomAt(std::pow(kZoomStep, delta / 120.0), event->position().x());
    event->accept();
}

void ErrorChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !plotArea().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragX = event->position().x();
    if (!visibleRange().isFull())
        setCursor(Qt::ClosedHandCursor);
}

void ErrorChart::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragX) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The points follow the cursor: dragging right brings earlier points in.
    const double x = event->position().x();
    m_viewport.panByPixels(*m_dragX - x, plotArea().width());
    m_dragX = x;
    viewChanged();
}

void ErrorChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragX) {
        m_dragX.reset();
        unsetCursor();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ErrorChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && plotArea().contains(event->position().toPoint()))
        showAll();
    else
        QWidget::mouseDoubleClickEvent(event);
}

bool ErrorChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QString text = m_eventMarks->toolTipAt(help->pos());
        if (text.isEmpty())
            text = pointToolTip(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

QString ErrorChart::pointToolTip(QPoint pos) const
{
    const ErrorSeries& live = m_model->series();
    const KeptCurves& kept = m_model->keptCurves();
    const QRect plot = plotArea();
    // With curves kept, the one under the cursor is named first.
    const KeptCurve* curve = nullptr;
    if (!kept.empty()) {
        const std::int64_t first = visibleRange().first(), count = visibleRange().size();
        if (count > 0) {
            const int column = std::clamp(pos.x() - plot.left(), 0, plot.width() - 1);
            const PlotColumns columns(count, plot.width());
            const std::int64_t begin = first + columns.firstIndexOf(column);
            const std::int64_t end =
                first + std::max(columns.firstIndexOf(column + 1), columns.firstIndexOf(column) + 1);
            const YScale scale = yScale();
            // How far the cursor is from the span a curve draws in its column.
            const auto distance = [&](const ErrorSeries& series) {
                const std::int64_t stop = std::min(end, series.size());
                const std::int64_t start = std::min(begin, stop - 1);
                if (start < first || stop <= start)
                    return std::numeric_limits<int>::max();
                const ErrorSeries::Range r = series.range(start, stop);
                const int top = ChartGeometry::rowOf(r.max, plot, scale);
                const int bottom = ChartGeometry::rowOf(r.min, plot, scale);
                return pos.y() < top ? top - pos.y() : pos.y() > bottom ? pos.y() - bottom : 0;
            };
            // The live line is drawn on top: it wins a tie.
            int nearest = distance(live);
            for (const KeptCurve& k : kept.curves()) {
                const int d = distance(k.series);
                if (d < nearest) {
                    nearest = d;
                    curve = &k;
                }
            }
        }
    }
    const ErrorSeries& series = curve ? curve->series : live;
    if (series.empty() || !plot.adjusted(-2, -2, 2, 2).contains(pos))
        return {};
    const int column = std::clamp(pos.x() - plot.left(), 0, plot.width() - 1);
    const ChartViewport::Hover hover = m_viewport.hoverAt(series, column, plot.width());
    if (hover.point < 0)
        return {};
    QString text = QStringLiteral("X = %1, Y = %2")
                       .arg(NumberFormat::grouped(hover.point), m_format.value(series.at(hover.point)));
    if (hover.end - hover.begin > 1) {
        const ErrorSeries::Range range = series.range(hover.begin, hover.end);
        text += QStringLiteral("\nEsta columna: %1 puntos, de %2 a %3")
                    .arg(hover.end - hover.begin)
                    .arg(m_format.value(range.min), m_format.value(range.max));
    }
    if (kept.empty())
        return text;
    return (curve ? QString::fromStdString(curve->name) : QStringLiteral("Actual")) + QLatin1Char('\n') + text;
}
