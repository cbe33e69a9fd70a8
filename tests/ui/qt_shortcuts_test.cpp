// The chart's shortcuts past Qt's own painting (ui/chart/qt_shortcuts), each
// against what Qt's own painting gives.
#include "ui/chart/qt_shortcuts/image_target.h"
#include "ui/chart/qt_shortcuts/layer_cache.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A backdrop of the chart's kind: an opaque ground, a title, dotted grid lines and a label.
void PaintBackdrop(QPainter& painter, QSize size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(0xef, 0xef, 0xef));
    painter.setPen(Qt::darkBlue);
    painter.drawText(QRect(0, 6, size.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Error Abs por iteración (4 ejemplos)"));
    painter.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 1, Qt::DotLine));
    for (int y = 30; y < size.height(); y += 37)
        painter.drawLine(40, y, size.width() - 10, y);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 50, 36, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("2,5"));
}

// The backdrop laid on from its kept picture, frame after frame, lights the
// pixels painting it afresh lights: at every ratio, whole or in parts, copied
// row by row where it can be and drawn by Qt where it cannot.
TEST(LayerCacheTest, LaysOnWhatQtPaints)
{
    const QSize size(361, 233);
    const std::vector<QRegion> clips = {QRegion(), QRegion(20, 30, 100, 80),
                                        QRegion(20, 30, 100, 80) + QRegion(200, 100, 60, 90)};
    for (const bool copies : {true, false})
        for (const qreal dpr : {1.0, 1.25, 1.5, 2.0})
            for (const QRegion& clip : clips) {
                ImageTarget::setEnabled(copies);
                const auto render = [&](bool cached) {
                    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(dpr);
                    image.fill(Qt::white);
                    LayerCache cache;
                    for (int frame = 0; frame < 2; ++frame) {
                        QPainter painter(&image);
                        if (!clip.isEmpty())
                            painter.setClipRegion(clip);
                        if (cached)
                            cache.draw(painter, size, [&](QPainter& picture) { PaintBackdrop(picture, size); });
                        else
                            PaintBackdrop(painter, size);
                    }
                    return image;
                };
                EXPECT_TRUE(render(true) == render(false))
                    << "ratio " << dpr << ", " << clip.rectCount() << " rectangles, copied: " << copies;
            }
    ImageTarget::setEnabled(true);
}

}  // namespace
