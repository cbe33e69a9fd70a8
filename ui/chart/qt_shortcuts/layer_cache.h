// A picture of a widget's unchanging parts, kept in device pixels and drawn again frame after frame.
#pragma once

#include <QImage>

#include <functional>

class QPainter;

// Holds what `paint` draws over a widget-sized area at the painter's device
// pixel ratio, and copies those device pixels onto every later frame until
// the size or the ratio changes or the owner calls invalidate(). The copy
// lights the same pixels as painting again would: the picture is drawn by the
// same raster engine at the same scale and laid on pixel for pixel.
// A picture without a transparent pixel is kept in an opaque format, so that
// laying it on is a copy.
class LayerCache {
public:
    // Draws the picture at the painter's origin, painting it first if needed.
    void draw(QPainter& painter, QSize logicalSize, const std::function<void(QPainter&)>& paint);
    // The next draw paints the picture afresh (after a font, palette or text change).
    void invalidate() { m_image = QImage(); }

private:
    QImage m_image;
};
