// The X11 side of fitting a window to its frame: the window manager's
// _NET_FRAME_EXTENTS, which Qt's own events do not always follow.
#include "ui/platform/frame_fit.h"

#include <QTimer>
#include <QWidget>

#include <xcb/xproto.h>

bool FrameFit::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // On X11 the window manager announces a new frame in a property of the
    // window (_NET_FRAME_EXTENTS), at times only after the client area has
    // moved. Qt reads it after this filter has seen the event, so the fit
    // waits for the event loop.
    if (eventType != "xcb_generic_event_t" || m_fitQueued)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || !m_window->testAttribute(Qt::WA_WState_Created))
        return false;
    if (static_cast<const xcb_property_notify_event_t*>(message)->window != m_window->winId())
        return false;
    m_fitQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_fitQueued = false;
        fit();
    });
    return false;
}
