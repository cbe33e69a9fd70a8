// The window as it opens: caption, size, layout and the untouched state.
#include "form_fixture.h"

#include "ui/widgets/network_diagram.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

using WindowTest = FormTest;

TEST_F(WindowTest, OpensWithItsCaptionAndOuterSize)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Perceptrón Multicapa"));
    // Margins between the client area and the window manager's frame. QRect's right() and bottom()
    // name the last pixel inside, one less than x + width, but that offset cancels because both
    // sides of each subtraction have it.
    QMargins frame(form->geometry().left() - form->frameGeometry().left(),
                   form->geometry().top() - form->frameGeometry().top(),
                   form->frameGeometry().right() - form->geometry().right(),
                   form->frameGeometry().bottom() - form->geometry().bottom());
    // Where the platform draws no frame the two rectangles coincide and all four margins are 0. A
    // typical frame then stands in, so the outer size below can still be compared.
    if (frame.isNull())
        frame = TForm1::kTypicalFrame;
    // The outer size is the client size plus the margins on both sides: with margins of 8, 30, 8
    // and 8 the client area would have to be 925 x 487.
    EXPECT_EQ(form->size().grownBy(frame), QSize(941, 525));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());  // fixed: no resizing

    // Every control lies inside the client area.
    for (const QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own has its geometry in screen coordinates, which can't
        // be compared with the form's rect().
        if (child->isWindow())
            continue;
        EXPECT_TRUE(form->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
}

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThem)
{
    // An object name and the expected x, y, width and height, relative to the widget's parent.
    struct Place {
        const char* name = nullptr;
        QRect geometry;
    };
    const Place places[] = {
        {"Image1", {64, 72, 321, 185}},     {"Shape1", {48, 64, 25, 25}},    {"Shape2", {48, 240, 25, 25}},
        {"Shape3", {208, 109, 41, 41}},     {"Shape4", {208, 177, 41, 41}},  {"Shape5", {383, 153, 41, 41}},
        {"RadioGroup1", {352, 8, 121, 89}}, {"Button3", {352, 96, 121, 17}},
    };
    for (const Place& place : places) {
        const auto* widget = form->findChild<QWidget*>(QString::fromLatin1(place.name));
        // ASSERT rather than EXPECT, since the next line dereferences the pointer; a missing
        // widget ends the test and leaves the later entries unchecked.
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->geometry(), place.geometry) << place.name;
    }
    // The name labels' boxes: a box too narrow for its text grows to the right.
    const Place nameLabels[] = {
        {"Label1", {104, 80, 33, 16}},  {"Label5", {88, 120, 33, 16}},   {"Label6", {96, 192, 35, 16}},
        {"Label7", {112, 224, 33, 16}}, {"Label10", {272, 136, 25, 16}}, {"Label11", {280, 184, 25, 16}},
        {"Label9", {208, 152, 17, 16}}, {"Label8", {208, 224, 17, 16}},
    };
    for (const Place& place : nameLabels) {
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(place.name));
        ASSERT_NE(label, nullptr) << place.name;
        EXPECT_EQ(label->pos(), place.geometry.topLeft()) << place.name;
        EXPECT_EQ(label->height(), place.geometry.height()) << place.name;
        // Text width depends on the font, so only the minimum is fixed: a box of 17 stays 17 for a
        // text 12 wide and becomes 24 for one 24 wide.
        EXPECT_EQ(label->width(), std::max(place.geometry.width(), label->sizeHint().width())) << place.name;
    }
    // For these labels only the top left corner is pinned; their size may follow the text.
    const struct {
        const char* name = nullptr;
        QPoint topLeft;
    } labels[] = {
        {"Label2", {8, 32}}, {"Label3", {184, 56}}, {"Label4", {352, 128}}, {"Label12", {384, 200}},
        {"lw11", {136, 80}}, {"lw12", {120, 120}},  {"lw21", {128, 192}},   {"lw22", {144, 224}},
        {"lv1", {296, 136}}, {"lv2", {304, 184}},   {"lu1", {232, 152}},    {"lu2", {232, 224}},
        {"lu0", {408, 200}}, {"lx1", {8, 64}},      {"lx2", {8, 240}},      {"ly", {440, 160}},
        {"ls", {440, 144}},
    };
    for (const auto& label : labels) {
        const auto* widget = form->findChild<QLabel*>(QString::fromLatin1(label.name));
        ASSERT_NE(widget, nullptr) << label.name;
        EXPECT_EQ(widget->pos(), label.topLeft) << label.name;
        // No text is cut: each label is at least as large as its text.
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << label.name;
    }
    // The two fills differ in the red channel alone, 128 against 255.
    EXPECT_EQ(form->Shape1->fill(), QColor(0x80, 0, 0));
    EXPECT_EQ(form->Shape3->fill(), QColor(Qt::red));
}

TEST_F(WindowTest, ShowsInitialCaptionsBeforeAnyRefresh)
{
    // Each of these labels starts with its own object name as text, so one string is both the
    // lookup key and the expected caption.
    const char* names[] = {"lw11", "lw12", "lw21", "lw22", "lv1", "lv2", "lu1", "lu2", "lu0"};
    for (const char* name : names)
        EXPECT_EQ(caption(name), QString::fromLatin1(name));
    for (const char* name : {"lx1", "lx2", "ly", "ls"})
        EXPECT_EQ(caption(name), QStringLiteral("?")) << name;
    EXPECT_EQ(caption("Label2"), QStringLiteral("Capa de Entrada"));
    EXPECT_EQ(caption("Label3"), QStringLiteral("Capa Oculta"));
    EXPECT_EQ(caption("Label4"), QStringLiteral("Capa de Salida"));
    EXPECT_EQ(form->RadioGroup1->title(), QStringLiteral("Ejemplos para XOR:"));
    EXPECT_TRUE(form->RadioGroup1Buttons[0]->isChecked());
    // Button index 2 is pattern 3, inputs 0 and 1. EvaluateExample relies on this order, index + 1
    // being the pattern.
    EXPECT_EQ(form->RadioGroup1Buttons[2]->text(), QStringLiteral("Ej 3:  [ 0  1]"));
    EXPECT_EQ(form->Button3->text(), QStringLiteral("Evaluar"));

    // Nothing ran while the window was built.
    EXPECT_EQ(caption("Ltasa"), QStringLiteral("1"));
    EXPECT_EQ(caption("Label15"), QStringLiteral("1"));
    // InitBackprop would leave the cursor at 1, a backpropagation tick at 1 to 4 and a generation
    // at 5, so 0 shows that none of them ran.
    EXPECT_EQ(state.backprop.learningRate, 0.0);
    EXPECT_EQ(state.net.patternCursor, 0);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Timer2->isActive());
}

TEST_F(WindowTest, TabVisitsTheControlsInTheirOrder)
{
    // QApplication::focusWidget() is null unless a window of the application is active, so
    // activation comes before the first key.
    form->activateWindow();
    form->Button1->setFocus();
    // Only the checked radio button of the group is a Tab stop. The list ends on its first entry
    // to check that the chain wraps round.
    const std::vector<QWidget*> expected = {
        form->Button1,
        form->TrackBar1,
        form->TrackBar2,
        form->Chart1,
        form->Button2,
        form->Button3,
        form->RadioGroup1Buttons[0],
        form->TrackBar3,
        form->Button4,
        form->TrackBar4,
        // The two "Entrenar" toggles come after the layout's own order.
        form->SpeedButton1,
        form->SpeedButton2,
        form->Button1,
    };
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // The key goes to whichever widget has the focus now, so one wrong stop can shift the ones
        // after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "stop " << i;
    }

    // A click on a toggle leaves the focus where it was, as before.
    form->Button3->setFocus();
    // Tab reaches this toggle, but a mouse click must not move the focus to it. Button3 is not
    // where the loop ended, so the check can't pass on leftover focus.
    click(form->SpeedButton1);
    EXPECT_EQ(QApplication::focusWidget(), form->Button3);
    // The second click switches the toggle back.
    click(form->SpeedButton1);
}

}  // namespace
