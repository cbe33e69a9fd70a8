// Keeps a window's outer size, frame included, whatever frame the window manager draws.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <optional>

class QWidget;

// Fits a top-level widget's client area to `outer` less the window manager's
// frame, as soon as the frame is known and again whenever it changes; where
// nothing draws a frame, `typical` is assumed. The client area never gets
// smaller than the widget's children need.
class FrameFit : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    FrameFit(QWidget* window, QSize outer, QMargins typical);
    ~FrameFit() override;

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void settle();

    QWidget* m_window = nullptr;
    QSize m_outer;
    QMargins m_typical;
    std::optional<QMargins> m_frame;  // the window manager's frame, once it is known
    QPoint m_corner;                  // the outer top-left under that frame
    QTimer m_settle;
    bool m_fitQueued = false;
};
