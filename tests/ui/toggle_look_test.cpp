// How a down "Entrenar" looks: sunken and clearly darker than an up one at
// every scale, while an up one is the style's own button and the rest of the
// window does not change.
#include "form_fixture.h"

#include "ui/widgets/toggle_button.h"

#include <QPainter>

namespace {

using ToggleLookTest = FormTest;

QImage Render(QWidget& widget, qreal dpr)
{
    QImage image(widget.size() * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// The mean grey of a band of device-pixel rows, the bevel's columns left out.
double MeanGrey(const QImage& image, int top, int bottom)
{
    double sum = 0;
    int count = 0;
    const int margin = image.width() / 8;
    for (int y = top; y < bottom; ++y)
        for (int x = margin; x < image.width() - margin; ++x) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    return count ? sum / count : 0;
}

TEST_F(ToggleLookTest, UpIsTheStylesButtonAndDownIsSunkenAndClearlyDarkerAtEveryScale)
{
    ToggleButton toggle(QStringLiteral("Entrenar"), form.get());
    QPushButton plain(QStringLiteral("Entrenar"), form.get());
    plain.setCheckable(true);
    for (QWidget* button : {static_cast<QWidget*>(&toggle), static_cast<QWidget*>(&plain)})
        button->setGeometry(56, 384, 81, 25);

    for (const qreal dpr : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        EXPECT_EQ(Render(toggle, dpr), Render(plain, dpr));

        const QImage up = Render(toggle, dpr);
        toggle.setChecked(true);
        plain.setChecked(true);
        const QImage down = Render(toggle, dpr);
        const QImage styleDown = Render(plain, dpr);
        toggle.setChecked(false);
        plain.setChecked(false);

        // The face, between the bevel's rows: at a glance, a grey well apart
        // from an up button's, much more than the style's own down button.
        const int h = up.height();
        const double upFace = MeanGrey(up, h / 4, 3 * h / 4);
        const double downFace = MeanGrey(down, h / 4, 3 * h / 4);
        EXPECT_GE(upFace - downFace, 40) << "up " << upFace << ", down " << downFace << ", the style's down "
                                         << MeanGrey(styleDown, h / 4, 3 * h / 4);
        // Sunken: shaded along the top inside the outline, lit along the bottom.
        const int px = qCeil(dpr);
        const double top = MeanGrey(down, px, 2 * px);
        const double bottom = MeanGrey(down, h - 2 * px, h - px);
        EXPECT_LE(top + 30, bottom) << "top " << top << ", bottom " << bottom;
    }
}

TEST_F(ToggleLookTest, ADownToggleChangesNoPixelOutsideItself)
{
    const QImage up = form->grab().toImage();
    for (QPushButton* toggle : {form->SpeedButton1, form->SpeedButton2}) {
        toggle->setChecked(true);
        const QImage down = form->grab().toImage();
        toggle->setChecked(false);
        ASSERT_EQ(down.size(), up.size());
        const QRect inside =
            QRect(toggle->geometry().topLeft() * down.devicePixelRatio(), toggle->size() * down.devicePixelRatio());
        int changedInside = 0;
        for (int y = 0; y < up.height(); ++y)
            for (int x = 0; x < up.width(); ++x) {
                if (up.pixel(x, y) == down.pixel(x, y))
                    continue;
                ASSERT_TRUE(inside.contains(x, y)) << toggle->objectName().toStdString() << " at " << x << "," << y;
                ++changedInside;
            }
        EXPECT_GT(changedInside, 0);
    }
}

}  // namespace
