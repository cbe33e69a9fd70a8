// Value labels keep the newest value and show its caption once per display frame.
#include "form_fixture.h"

#include "ui/core/value_format.h"
#include "ui/widgets/value_label.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <string>

#include <utility>
#include <vector>

namespace {

// Fixture with one label inside a window that is really on screen. The label is a Qt child of the
// window, so the window deletes it, and the window must stay declared first so that it exists when
// the label is constructed.
class ValueLabelTest : public testing::Test {
protected:
    ValueLabelTest() : label(new ValueLabel(QStringLiteral("lw11"), QStringLiteral("lw11"), {136, 80}, &window))
    {
        window.show();
        // EXPECT rather than ASSERT, because ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Runs the event loop until the shown text has caught up with the caption, for at most a
    // second. It returns at once if the two already match, so it proves that a frame came only
    // after a call that changed the caption.
    bool waitForFrame()
    {
        return QTest::qWaitFor([this] { return label->text() == label->caption(); }, 1000);
    }

    QWidget window;
    ValueLabel* label;
};

TEST_F(ValueLabelTest, ShowsOnlyTheNewestValueAtTheNextFrame)
{
    // No events run inside the loop, so no frame can come between the values. The last one is 1000
    // / 8 = 125, exact in binary.
    for (int i = 1; i <= 1000; ++i)
        label->setValue(i / 8.0, NumberFormat(QStringLiteral(",")));
    // Read before the frame: the caption is already the newest, the text not yet.
    EXPECT_EQ(label->caption(), QStringLiteral("125,000"));
    EXPECT_EQ(label->text(), QStringLiteral("lw11"));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(label->text(), QStringLiteral("125,000"));
    // The frame also resized the label to fit its new text, while the position given at
    // construction stayed.
    EXPECT_EQ(label->width(), label->sizeHint().width());
    EXPECT_EQ(label->pos(), QPoint(136, 80));
}

TEST_F(ValueLabelTest, ChangesWithinAFrameWaitForTheNextOne)
{
    label->setValue(1, NumberFormat(QStringLiteral(".")));
    ASSERT_TRUE(waitForFrame());
    label->setValue(2, NumberFormat(QStringLiteral(".")));
    // The event loop has not run since the second value, so the first is still on screen.
    EXPECT_EQ(label->text(), QStringLiteral("1.000"));
    EXPECT_EQ(label->caption(), QStringLiteral("2.000"));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(label->text(), QStringLiteral("2.000"));
}

TEST_F(ValueLabelTest, BackToTheShownTextChangesNothing)
{
    label->setValue(-0.0004, NumberFormat(QStringLiteral(".")));
    ASSERT_TRUE(waitForFrame());
    const QSize size = label->size();
    // A much wider caption, replaced before a frame can show it. If it had been applied even
    // briefly, the size compared below could differ.
    label->setValue(-1234.5, NumberFormat(QStringLiteral(".")));
    label->setValue(0, NumberFormat(QStringLiteral(".")));  // the same text as shown: 0.000
    EXPECT_EQ(label->caption(), QStringLiteral("0.000"));
    // waitForFrame() would return immediately here, as text and caption already agree, so a fixed
    // wait gives any stray update time to arrive.
    QTest::qWait(40);
    EXPECT_EQ(label->text(), QStringLiteral("0.000"));
    EXPECT_EQ(label->size(), size);
}

TEST_F(ValueLabelTest, KeepsTheSeparatorItWasGiven)
{
    label->setValue(0.5, NumberFormat(QStringLiteral(",")));
    EXPECT_EQ(label->caption(), QStringLiteral("0,500"));
    // The number is unchanged, but the new separator alone must produce a new caption.
    label->setValue(0.5, NumberFormat(QStringLiteral(".")));
    EXPECT_EQ(label->caption(), QStringLiteral("0.500"));
}

// The label drawn into an image at a device pixel ratio, on green.
QImage Render(QWidget& widget, qreal dpr)
{
    // The image is sized in device pixels, the widget in logical ones: 40 wide at 1.25 gives 50.
    QImage image(widget.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    // A new QImage is uninitialised. The fill makes two renders comparable and lets pixels the
    // widget left unpainted show up as green.
    image.fill(Qt::green);
    image.setDevicePixelRatio(dpr);
    widget.render(&image);
    return image;
}

// Puts a real QLabel with tooltip colours into the same state as the value label and compares the
// two pixel by pixel, so a difference in font, alignment, size or ground fails.
TEST_F(ValueLabelTest, LooksAsAQLabelWithTheSameTextLooks)
{
    QLabel reference(&window);
    reference.setAutoFillBackground(true);
    reference.setBackgroundRole(QPalette::ToolTipBase);
    reference.setForegroundRole(QPalette::ToolTipText);
    // Copies font, enabled state and text to the reference, but not the palette. A size mismatch
    // leaves only this lambda, skipping the renders, and the test goes on with its next case.
    const auto expectSame = [&](const std::string& what) {
        reference.setFont(label->font());
        reference.setEnabled(label->isEnabled());
        reference.setText(label->text());
        reference.adjustSize();
        ASSERT_EQ(label->size(), reference.size()) << what;
        // The fractional ratios matter most, since edges and glyphs then fall between whole device
        // pixels.
        for (const qreal dpr : {1.0, 1.1, 1.25, 1.33, 1.5, 1.75, 2.0, 2.5})
            EXPECT_EQ(Render(*label, dpr), Render(reference, dpr)) << what << " at " << dpr;
    };
    const std::vector<std::pair<double, const char*>> values = {
        {0, "."},   {-0.0004, "."}, {1, ","},     {-5.596, "."}, {3.454, ","}, {-1234.5, "."},
        {1e6, ","}, {-1e300, "."},  {0.111, "."}, {7.777, ","},  {-0.25, "."}, {12.34, ","},
    };
    for (const auto& [v, separator] : values) {
        label->setValue(v, NumberFormat(QString::fromLatin1(separator)));
        ASSERT_TRUE(waitForFrame());
        expectSame(label->text().toStdString());
    }
    // Set from outside, in another font, on another ground, disabled: still
    // what a QLabel shows.
    label->setText(QStringLiteral("u1: texto"));
    label->adjustSize();
    expectSame("text set from outside");
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.7);
    label->setFont(bold);
    label->adjustSize();
    expectSame("another font");
    label->setValue(-2.5, NumberFormat(QStringLiteral(",")));
    ASSERT_TRUE(waitForFrame());
    expectSame("another font, a value");
    // A ground that is not one plain colour is filled as Qt fills it.
    QPalette patterned = label->palette();
    // Set on both widgets by hand, because expectSame does not carry the palette over.
    patterned.setBrush(QPalette::ToolTipBase, QBrush(Qt::darkCyan, Qt::Dense4Pattern));
    label->setPalette(patterned);
    reference.setPalette(patterned);
    expectSame("a patterned ground");
    label->setEnabled(false);
    expectSame("disabled");
}

using ValueLabelWindowTest = FormTest;

TEST_F(ValueLabelWindowTest, TrainingShowsTheNewestCaptionsEveryFrame)
{
    click(form->Button1);
    slide(form->TrackBar1, 1);
    click(form->Button2);
    click(form->SpeedButton1);
    click(form->SpeedButton2);
    ASSERT_TRUE(waitFor([&] { return points() >= 50; }));
    // Both trainers must stop before the comparison: the weights are copied into the list once,
    // and a further tick would move the captions away from them.
    click(form->SpeedButton1);
    click(form->SpeedButton2);
    // Stopped: each weight label's caption is the text of its weight (either
    // trainer's tick shows the weights it leaves), and the next frame shows it.
    const auto expectShown = [&](const std::vector<std::pair<const ValueLabel*, double>>& labels) {
        for (const auto& entry : labels) {
            // Named by hand rather than with a structured binding, which a lambda such as the one
            // below cannot portably capture in C++17.
            const ValueLabel* label = entry.first;
            const std::string name = label->objectName().toStdString();
            const std::string separator = form->decimalSeparator().toStdString();
            const QString expected = QString::fromStdString(ValueFormat(entry.second, separator));
            // The caption must be right without waiting; only the text may need another frame.
            EXPECT_EQ(label->caption(), expected) << name;
            EXPECT_TRUE(waitFor([&] { return label->text() == expected; })) << name;
        }
    };
    const NetworkState& net = state.net;
    expectShown({{form->lw11, net.w11},
                 {form->lw12, net.w12},
                 {form->lw21, net.w21},
                 {form->lw22, net.w22},
                 {form->lv1, net.v1},
                 {form->lv2, net.v2},
                 {form->lu1, net.u1},
                 {form->lu2, net.u2},
                 {form->lu0, net.u0}});
    // "Evaluar" refreshes all thirteen.
    click(form->Button3);
    // The four labels not checked above, plus two of the weights again.
    expectShown({{form->lx1, net.x1},
                 {form->lx2, net.x2},
                 {form->ly, net.y},
                 {form->ls, net.s},
                 {form->lw11, net.w11},
                 {form->lu0, net.u0}});
}

}  // namespace
