// The chart's thin lines written straight into the image they are painted on.
#include "ui/chart/qt_shortcuts/thin_lines.h"

#include "ui/chart/qt_shortcuts/image_target.h"
#include "ui/chart/qt_shortcuts/line_pixels.h"

#include <QColor>
#include <QPainter>

#include <optional>

bool WriteThinLines(QPainter& painter, const QList<QLine>& segments, const QColor& color, QList<QLine>& leftOver)
{
    const std::optional<ImageTarget> target = ImageTarget::of(painter);
    const std::optional<QPoint> origin = ImageTarget::wholePixelOrigin(painter);
    if (!target || !origin || color.alpha() != 255)
        return false;
    const int dx = origin->x(), dy = origin->y();

    // Qt cuts a line at the edges of the whole device, not at the clip.
    const QRect bounds = target->deviceBounds();
    thread_local LinePixels pixels;
    pixels.clear();
    leftOver.clear();
    for (const QLine& s : segments) {
        if (s.p1() == s.p2())
            leftOver.append(s);  // a dot, not a line
        else
            pixels.add(s.x1() + dx, s.y1() + dy, s.x2() + dx, s.y2() + dy, bounds.left(), bounds.top(), bounds.right(),
                       bounds.bottom());
    }
    const QRgb rgb = color.rgba();
    for (const PixelRun& run : pixels.runs())
        target->fill(run, 0, 0, rgb);
    return true;
}
