// An opaque widget's picture, painted by a painter that stays open.
#pragma once

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

class QPaintDevice;
class QPoint;
class QRect;
class QRegion;
class QWidget;

// Qt begins a painter on the window's image for every widget it paints, and
// for a small widget that costs more than its paint. A widget that paints
// every pixel of its rectangle the same way on any image can paint on an
// image of its own whose painter never ends, and have the pixels Qt asked
// for copied into the window's image.
//
// It serves an image of 32-bit pixels at a whole device pixel ratio, and only
// once it has seen Qt's own painter give the same pixels a few times: Qt
// draws text on a widget in the glyphs of the screen (which may be subpixel),
// on an image in grey ones. One difference and the widget is painted by Qt's
// painter for good.
class WidgetCanvas {
public:
    using Paint = std::function<void(QPainter&)>;

    // In `widget`'s paint event: paints `paint` and lays `region` of it onto
    // `device`, the device the widget is painted on, where the widget's
    // top-left corner stands at `origin` (in its logical pixels). False where
    // it cannot: the caller then paints the widget as usual.
    //
    // `paint` paints every pixel of the widget's rectangle and sets what it
    // uses of the painter's state: the painter it is given may have painted
    // before, on a canvas that may be larger than the widget.
    bool paint(QWidget& widget, QPaintDevice& device, QPoint origin, const QRegion& region, const Paint& paint);
    // The next paints are compared with Qt's again: after a font or palette change.
    void recheck() { m_agreed = 0; }
    // Whether it paints from the canvas now (where the device lets it): it
    // has seen Qt's pixels often enough, and never others; for tests.
    bool serves() const { return m_usable && m_agreed >= kChecks && !m_image.isNull(); }

private:
    // Whole paints compared with Qt's before the canvas is trusted.
    static constexpr int kChecks = 3;

    // Whether the image holds the canvas's pixels within `region` of the
    // widget (of rectangle `bounds`) placed at device pixel `at`; and copies them there.
    bool same(const QImage& image, const QRect& bounds, QPoint at, const QRegion& region, int scale) const;
    void copy(QImage& image, const QRect& bounds, QPoint at, const QRegion& region, int scale) const;

    QImage m_image;
    std::unique_ptr<QPainter> m_painter;  // open on m_image for as long as it is kept
    int m_agreed = 0;                     // whole paints seen to give Qt's pixels
    bool m_usable = true;
};
