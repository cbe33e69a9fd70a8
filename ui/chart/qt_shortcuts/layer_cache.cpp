// The cached picture behind the error chart's changing parts.
#include "ui/chart/qt_shortcuts/layer_cache.h"

#include "ui/chart/qt_shortcuts/image_target.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <optional>

namespace {

// Whether every pixel of a premultiplied image is fully opaque.
bool isOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0xff)
                return false;
    }
    return true;
}

}  // namespace

void LayerCache::draw(QPainter& painter, QSize logicalSize, const std::function<void(QPainter&)>& paint)
{
    // The painter's own scale is the device pixel ratio of whatever it paints on.
    const qreal dpr = painter.deviceTransform().m11();
    const QSize device(static_cast<int>(std::ceil(logicalSize.width() * dpr)),
                       static_cast<int>(std::ceil(logicalSize.height() * dpr)));
    if (m_image.size() != device || m_image.devicePixelRatio() != dpr) {
        m_image = QImage(device, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(dpr);
        // Pixels the picture leaves alone stay transparent, so the copy leaves them alone too.
        m_image.fill(Qt::transparent);
        QPainter picture(&m_image);
        picture.setFont(painter.font());
        picture.setLayoutDirection(painter.layoutDirection());
        paint(picture);
        picture.end();
        // A picture that covers every pixel opaquely is kept without alpha,
        // so that laying it on is a plain copy rather than a blend; its
        // pixels were painted as before, so they stay the same.
        if (isOpaque(m_image))
            m_image.convertTo(QImage::Format_RGB32);
    }
    // An opaque picture on whole device pixels is copied row by row: Qt's
    // own copy of a picture this large hands it to other threads and waits
    // for them, which costs more than the copy.
    if (m_image.format() == QImage::Format_RGB32)
        if (const std::optional<QPoint> origin = ImageTarget::wholePixelOrigin(painter, dpr))
            if (const std::optional<ImageTarget> target = ImageTarget::of(painter)) {
                target->copy(m_image, origin->x(), origin->y());
                return;
            }
    painter.drawImage(QPoint(0, 0), m_image);
}
