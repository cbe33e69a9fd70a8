// The image a painter paints on, for writing opaque pixels straight into it.
#pragma once

#include "ui/chart/qt_shortcuts/line_pixels.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <optional>
#include <vector>

class QPainter;

// Qt paints thin lines a pixel at a time through its blending; where the
// pixels are opaque and known, writing them into the image is a fraction of
// that and lands on the same pixels. That holds only where the painter
// paints at once onto an image of 32-bit pixels that it alone holds, fully
// opaque and over what is there.
class ImageTarget {
public:
    // The painter's image, or nothing where writing into it would not give
    // what the painter gives. The clip is the device's (any region) and the
    // one set on the painter, which must be a rectangle in device pixels or none.
    static std::optional<ImageTarget> of(QPainter& painter);
    // Where the painter's pixel (0, 0) lands in the image, when the painter
    // only scales by `scale` and then moves by whole pixels; nothing otherwise.
    static std::optional<QPoint> wholePixelOrigin(const QPainter& painter, qreal scale = 1);
    // Whether any pixel is written straight into an image, or Qt paints
    // them all; for tests that compare the two.
    static void setEnabled(bool enabled) { s_enabled = enabled; }

    // The device as Qt's raster engine bounds it, in the image's pixels: the
    // image, up to the size its fixed point holds.
    QRect deviceBounds() const;
    // Writes `rgb` (opaque) over the run moved by (dx, dy), within the clip.
    void fill(const PixelRun& run, int dx, int dy, QRgb rgb) const;

    // Copies an opaque 32-bit image (RGB32) with its top left corner on pixel (dx, dy).
    void copy(const QImage& opaque, int dx, int dy) const;

private:
    ImageTarget(QImage& image, std::vector<QRect> clip);
    void fillWithin(const QRect& clip, const PixelRun& run, int dx, int dy, QRgb rgb) const;

    static inline bool s_enabled = true;
    QImage* m_image;
    uchar* m_bits;
    qsizetype m_stride;
    std::vector<QRect> m_clip;  // what may be painted, in the image's pixels
};
