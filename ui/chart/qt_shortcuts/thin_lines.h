// The chart's thin lines written straight into the image they are painted on.
#pragma once

#include <QLine>
#include <QList>

class QColor;
class QPainter;

// Writes the pixels a 1-pixel cosmetic pen with square caps lights along
// `segments` (device pixels, no antialiasing, cut at the painter's clip)
// straight into the painter's image, picked as Qt's raster engine picks them
// (LinePixels), where that paints what Qt's pen would (see ImageTarget); the
// dots among them go into `leftOver`, for Qt's pen. False, with nothing
// written, where Qt's pen is to draw them all.
bool WriteThinLines(QPainter& painter, const QList<QLine>& segments, const QColor& color, QList<QLine>& leftOver);
