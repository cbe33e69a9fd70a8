// Fitting a window to its frame, watching the frame through Qt's events.
#include "ui/platform/frame_fit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A frame change reaches the window as a burst of moves and property changes
// within a few milliseconds; the corner is put back once they have settled.
constexpr int kSettleMs = 100;

QMargins FrameOf(const QWidget* window)
{
    // The platform window's margins, not the widget's frame geometry: the
    // widget takes a new frame into account only at its next move.
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

}  // namespace

FrameFit::FrameFit(QWidget* window, QSize outer, QMargins typical)
    : QObject(window), m_window(window), m_outer(outer), m_typical(typical)
{
    m_window->setFixedSize(m_outer.shrunkBy(m_typical));
    m_window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FrameFit::settle);
}

FrameFit::~FrameFit()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameFit::eventFilter(QObject* watched, QEvent* event)
{
    // The frame is known once the window manager has taken the window in,
    // and moves the client area when it changes.
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::WindowStateChange:
            fit();
            break;
        default:
            break;
        }
    }
    return false;
}

void FrameFit::fit()
{
    const QMargins frame = FrameOf(m_window);
    const QRect used = m_window->childrenRect();
    const QSize size =
        m_outer.shrunkBy(frame.isNull() ? m_typical : frame).expandedTo(QSize(used.right() + 1, used.bottom() + 1));
    if (size != m_window->size())
        m_window->setFixedSize(size);
    m_settle.start();
}

void FrameFit::settle()
{
    // A window manager that changes its frame keeps the client area in place;
    // the outer corner goes back to where it was under the old frame.
    const QMargins frame = FrameOf(m_window);
    const QPoint client = m_window->geometry().topLeft();
    if (!frame.isNull() && m_frame && *m_frame != frame)
        m_window->move(m_corner);
    else
        m_corner = client - QPoint(frame.left(), frame.top());
    m_frame = frame.isNull() ? std::nullopt : std::optional<QMargins>(frame);
}
