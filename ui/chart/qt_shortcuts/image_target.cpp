// Writing opaque pixels straight into the image a painter paints on.
#include "ui/chart/qt_shortcuts/image_target.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// The painter already holds the image's only reference: bits() copies nothing.
ImageTarget::ImageTarget(QImage& image, std::vector<QRect> clip)
    : m_image(&image), m_bits(image.bits()), m_stride(image.bytesPerLine()), m_clip(std::move(clip))
{
}

// Each early return covers a case where storing raw pixels could differ from what the painter
// would produce; callers then fall back to Qt's own drawing.
std::optional<ImageTarget> ImageTarget::of(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    // At full opacity, SourceOver with an opaque colour simply replaces the pixel, which is what a
    // plain store does.
    if (!s_enabled || engine == nullptr || engine->type() != QPaintEngine::Raster || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return std::nullopt;
    auto& image = *static_cast<QImage*>(device);
    // With alpha 255 a pixel has the same 32 bits in all three formats, so one QRgb value or row
    // copy suits each.
    const QImage::Format format = image.format();
    // A shared image would be copied by the first write, away from the painter.
    if ((format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32
         && format != QImage::Format_ARGB32)
        || !image.isDetached())
        return std::nullopt;

    // Everything later is intersected with the image's rectangle, so fill() and copy() need no
    // bounds check beyond the clip.
    QRegion clip(image.rect());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty())
        clip &= system;
    if (painter.hasClipping()) {
        // The painter's own clip, as a rectangle in the image's pixels.
        const std::optional<QPoint> origin = wholePixelOrigin(painter);
        // clipRegion() is in the painter's logical coordinates. The origin exists only at scale 1,
        // so moving the rectangle is enough; a scaled painter with a clip gets nothing.
        const QRegion own = painter.clipRegion();
        if (!origin || own.rectCount() != 1)
            return std::nullopt;
        clip &= own.boundingRect().translated(*origin);
    }
    return ImageTarget(image, std::vector<QRect>(clip.begin(), clip.end()));
}

std::optional<QPoint> ImageTarget::wholePixelOrigin(const QPainter& painter, qreal scale)
{
    const QTransform& t = painter.deviceTransform();
    // Transform types are ordered, so anything above TxScale rotates, shears or projects. With
    // scale 2, an offset of 10.0 gives 10, while 10.5 gives nothing.
    if (t.type() > QTransform::TxScale || t.m11() != scale || t.m22() != scale || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy()))
        return std::nullopt;
    return QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
}

QRect ImageTarget::deviceBounds() const
{
    // What the engine's fixed point holds on 64-bit and on 32-bit processors.
    constexpr int limit = sizeof(void*) == 8 ? (1 << 23) - 1 : (1 << 15) - 1;
    return {0, 0, std::min(m_image->width(), limit), std::min(m_image->height(), limit)};
}

void ImageTarget::fill(const PixelRun& run, int dx, int dy, QRgb rgb) const
{
    for (const QRect& clip : m_clip)
        fillWithin(clip, run, dx, dy, rgb);
}

void ImageTarget::fillWithin(const QRect& clip, const PixelRun& run, int dx, int dy, QRgb rgb) const
{
    // Edges are inclusive, hence the - 1 here and the + 1 in the fill below. A run at x 5, 4 wide,
    // moved by 10 covers 15 .. 18; a clip of 12 .. 16 leaves 15 .. 16, two pixels.
    const int left = std::max(run.x + dx, clip.left()), right = std::min(run.x + dx + run.width - 1, clip.right());
    const int top = std::max(run.y + dy, clip.top()), bottom = std::min(run.y + dy + run.height - 1, clip.bottom());
    if (left > right || top > bottom)
        return;
    const qsizetype stride = m_stride;
    uchar* row = m_bits + top * stride + left * qsizetype{sizeof(QRgb)};
    // Steep lines arrive as runs one pixel wide, which need just one store per row.
    if (left == right) {
        for (int y = top; y <= bottom; ++y, row += stride)
            *reinterpret_cast<QRgb*>(row) = rgb;
    } else {
        for (int y = top; y <= bottom; ++y, row += stride)
            std::fill_n(reinterpret_cast<QRgb*>(row), right - left + 1, rgb);
    }
}

void ImageTarget::copy(const QImage& opaque, int dx, int dy) const
{
    const QRect placed = opaque.rect().translated(dx, dy);
    for (const QRect& clip : m_clip) {
        // Target pixel (x, y) comes from source pixel (x - dx, y - dy): with dx 10 and a clip
        // starting at column 12, copying starts at source column 2.
        const QRect r = clip & placed;
        if (r.isEmpty())
            continue;
        const auto bytes = static_cast<std::size_t>(r.width()) * sizeof(QRgb);
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(m_bits + y * m_stride + r.left() * qsizetype{sizeof(QRgb)},
                        opaque.constScanLine(y - dy) + (r.left() - dx) * qsizetype{sizeof(QRgb)}, bytes);
    }
}
