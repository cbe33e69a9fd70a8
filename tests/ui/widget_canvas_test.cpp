// A widget painted on a canvas of its own shows in the window what Qt's painter shows there.
#include "ui/widgets/widget_canvas.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <qpa/qplatformbackingstore.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A patch of colour painted through its canvas. It paints `onImage` where its
// painter paints on an image rather than on the widget: another colour
// stands for text, which Qt draws in other glyphs on the two.
class Patch : public QWidget {
public:
    Patch(QWidget* parent, const QRect& geometry, QColor onWidget, QColor onImage)
        : QWidget(parent), onWidget(onWidget), onImage(onImage)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(geometry);
    }

    QColor onWidget, onImage;
    WidgetCanvas canvas;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const auto paint = [this](QPainter& painter) {
            painter.fillRect(rect(), painter.device()->devType() == QInternal::Widget ? onWidget : onImage);
        };
        QPoint offset;
        if (QPaintDevice* device = redirected(&offset))
            if (canvas.paint(*this, *device, -offset, event->region(), paint))
                return;
        QPainter painter(this);
        paint(painter);
    }
};

class WidgetCanvasTest : public testing::Test {
protected:
    WidgetCanvasTest()
    {
        window.resize(200, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // How many of the window buffer's pixels within `logical` (in the
    // window's logical pixels) are `colour`, and how many there are.
    std::pair<int, int> pixels(const QRect& logical, QColor colour) const
    {
        const QImage buffer = window.backingStore()->handle()->toImage();
        const qreal dpr = window.devicePixelRatio();
        const QRect device(QPoint(std::lround(logical.left() * dpr), std::lround(logical.top() * dpr)),
                           logical.size() * dpr);
        int same = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                same += buffer.pixelColor(x, y) == colour;
        return {same, device.width() * device.height()};
    }

    bool whole() const
    {
        const qreal dpr = window.devicePixelRatio();
        return dpr == std::floor(dpr);
    }

    QWidget window;
};

TEST_F(WidgetCanvasTest, CopiesOnlyOnceQtsPainterGaveTheSamePixels)
{
    Patch alike(&window, QRect(10, 10, 40, 20), Qt::red, Qt::red);
    Patch unlike(&window, QRect(60, 10, 40, 20), Qt::red, Qt::blue);
    alike.show();
    unlike.show();
    for (int i = 0; i < 8; ++i) {
        alike.repaint();
        unlike.repaint();
        const auto [red, all] = pixels(alike.geometry(), Qt::red);
        EXPECT_EQ(red, all) << "paint " << i;
        const auto [unlikeRed, unlikeAll] = pixels(unlike.geometry(), Qt::red);
        EXPECT_EQ(unlikeRed, unlikeAll) << "paint " << i;
    }
    // Not at a ratio whose pixels are not whole: Qt paints it then.
    EXPECT_EQ(alike.canvas.serves(), whole());
    EXPECT_FALSE(unlike.canvas.serves());
}

TEST_F(WidgetCanvasTest, CopiesOnlyWhatQtAsksFor)
{
    Patch patch(&window, QRect(30, 20, 60, 40), Qt::red, Qt::red);
    patch.show();
    for (int i = 0; i < 4; ++i)
        patch.repaint();
    ASSERT_EQ(patch.canvas.serves(), whole());
    patch.onWidget = patch.onImage = Qt::darkGreen;
    // Two parts, one of them reaching beyond the patch.
    const QRect part(5, 5, 10, 4), beyond(50, 30, 30, 30);
    patch.repaint(QRegion(part) + beyond);
    const auto [green, partAll] = pixels(part.translated(patch.pos()), Qt::darkGreen);
    EXPECT_EQ(green, partAll);
    const QRect within = (beyond & patch.rect()).translated(patch.pos());
    const auto [greenWithin, withinAll] = pixels(within, Qt::darkGreen);
    EXPECT_EQ(greenWithin, withinAll);
    // The rest of the patch, and the window beside it, are what they were.
    const auto [red, all] = pixels(patch.geometry(), Qt::red);
    EXPECT_EQ(red, all - partAll - withinAll);
    const auto [besideGreen, besideAll] = pixels(QRect(patch.geometry().right() + 1, 50, 20, 5), Qt::darkGreen);
    EXPECT_EQ(besideGreen, 0);
    EXPECT_GT(besideAll, 0);
}

}  // namespace
