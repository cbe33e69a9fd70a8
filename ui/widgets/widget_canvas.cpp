// An opaque widget's picture, painted by a painter that stays open.
#include "ui/widgets/widget_canvas.h"

#include <QPaintDevice>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

// Each part of `region` (in the widget's logical pixels, within `bounds`)
// as device pixels on an image where the widget's corner is at device pixel
// `at`, and on the canvas: `f(onImage, onCanvas)`, until f returns false.
template <class F>
bool ForEachPart(const QImage& image, const QRect& bounds, QPoint at, const QRegion& region, int scale, F f)
{
    return std::all_of(region.begin(), region.end(), [&](const QRect& logical) {
        const QRect part = logical & bounds;
        if (part.isEmpty())
            return true;
        const QRect onImage = QRect(at + part.topLeft() * scale, part.size() * scale) & image.rect();
        return onImage.isEmpty() || f(onImage, onImage.translated(-at));
    });
}

}  // namespace

bool WidgetCanvas::paint(QWidget& widget, QPaintDevice& device, QPoint origin, const QRegion& region,
                         const Paint& paint)
{
    if (!m_usable || device.devType() != QInternal::Image)
        return false;
    auto& image = static_cast<QImage&>(device);
    const QImage::Format format = image.format();
    const qreal dpr = image.devicePixelRatio();
    const int scale = static_cast<int>(dpr);
    // A shared image would be copied by the first write, away from the window.
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || scale != dpr || scale < 1
        || !image.isDetached())
        return false;

    // The canvas only grows: what the widget paints beyond its rectangle is
    // never copied, and a label that widens and narrows with its text keeps one.
    const QSize size = widget.size() * scale;
    const bool alike = m_image.format() == format && m_image.devicePixelRatio() == dpr;
    if (!alike || m_image.width() < size.width() || m_image.height() < size.height()) {
        m_painter.reset();
        m_image = QImage(alike ? size.expandedTo(m_image.size()) : size, format);
        m_image.setDevicePixelRatio(dpr);
        m_painter = std::make_unique<QPainter>(&m_image);
    }
    paint(*m_painter);
    const QPoint at = origin * scale;
    if (m_agreed < kChecks) {
        // Qt's own painter, into the device; the canvas is kept only if it
        // gave the same pixels.
        QPainter painter(&widget);
        paint(painter);
        painter.end();
        if (!same(image, widget.rect(), at, region, scale)) {
            m_usable = false;
            m_painter.reset();
            m_image = QImage();
        } else if (region.contains(widget.rect())) {
            ++m_agreed;
        }
        return true;
    }
    copy(image, widget.rect(), at, region, scale);
    return true;
}

bool WidgetCanvas::same(const QImage& image, const QRect& bounds, QPoint at, const QRegion& region, int scale) const
{
    return ForEachPart(image, bounds, at, region, scale, [&](const QRect& onImage, const QRect& onCanvas) {
        const auto bytes = static_cast<std::size_t>(onImage.width()) * sizeof(QRgb);
        for (int y = 0; y < onImage.height(); ++y)
            if (std::memcmp(image.constScanLine(onImage.top() + y) + onImage.left() * qsizetype{sizeof(QRgb)},
                            m_image.constScanLine(onCanvas.top() + y) + onCanvas.left() * qsizetype{sizeof(QRgb)},
                            bytes)
                != 0)
                return false;
        return true;
    });
}

void WidgetCanvas::copy(QImage& image, const QRect& bounds, QPoint at, const QRegion& region, int scale) const
{
    // bits() copies nothing: the window's image is held by the window alone.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    ForEachPart(image, bounds, at, region, scale, [&](const QRect& onImage, const QRect& onCanvas) {
        const auto bytes = static_cast<std::size_t>(onImage.width()) * sizeof(QRgb);
        for (int y = 0; y < onImage.height(); ++y)
            std::memcpy(bits + (onImage.top() + y) * stride + onImage.left() * qsizetype{sizeof(QRgb)},
                        m_image.constScanLine(onCanvas.top() + y) + onCanvas.left() * qsizetype{sizeof(QRgb)}, bytes);
        return true;
    });
}
