// The cached picture behind the error chart's changing parts.
#include "ui/chart/layer_cache.h"

#include <QPainter>

#include <cmath>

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
    }
    painter.drawImage(QPoint(0, 0), m_image);
}
