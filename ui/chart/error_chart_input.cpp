// The error chart's input: the view keys, the wheel, drags and double-clicks
// over the plot, and the hover text.
#include "ui/chart/error_chart.h"

#include "ui/chart/chart_events.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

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
    m_dragging = true;
    m_dragX = event->position().x();
    if (!m_range.isFull())
        setCursor(Qt::ClosedHandCursor);
}

void ErrorChart::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The points follow the cursor: dragging right brings earlier points in.
    const double x = event->position().x();
    const double pointsPerPixel = m_range.span() / std::max(1, plotArea().width() - 1);
    m_range.pan((m_dragX - x) * pointsPerPixel);
    m_dragX = x;
    viewChanged();
}

void ErrorChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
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

void ErrorChart::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    m_eventMarks->addEventItems(menu);
    menu.exec(event->globalPos());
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
