// The inspection side over a bare widget of its own: it needs the widgets it
// looks at and the session, nothing else of the main window.
#include "model/random_source.h"
#include "training/session.h"
#include "ui/inspection/inspection_layer.h"
#include "ui/widgets/network_diagram.h"
#include "ui/widgets/number_format.h"
#include "ui/widgets/value_label.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// Checks the inspection layer over bare widgets: the test fills an InspectedWidgets with them,
// builds the layer on it and compares the names, descriptions and hover texts it gives with exact
// strings. The session demands a view, and this one ignores every call, so the texts can come only
// from the widgets, the program state and the session. The layer is built last, once every slot is
// filled. The second test needs no widgets: it hands made-up numbers to the static function that
// words a backpropagation step.
class NoView : public NetworkView {
public:
    void ShowNetwork() override {}
    void ShowWeights() override {}
    void AppendError(double) override {}
    void ClearErrors() override {}
};

TEST(InspectionLayerAlone, NamesAndHoverTextsFromTheWidgetsItIsGiven)
{
    QWidget window;
    InspectedWidgets widgets;
    widgets.window = &window;
    // The loop variable refers to the pointer itself, so the assignment fills the array's slot;
    // the window, as parent, deletes the widget.
    for (ValueLabel*& label : widgets.weights)
        label = new ValueLabel(QStringLiteral("weight"), QStringLiteral("?"), {}, &window);
    for (ValueLabel*& label : widgets.values)
        label = new ValueLabel(QStringLiteral("value"), QStringLiteral("?"), {}, &window);
    for (QWidget*& input : widgets.inputs)
        input = new QWidget(&window);
    for (Shape*& shape : widgets.neurons)
        shape = new Shape(QStringLiteral("neuron"), {0, 0, 10, 10}, Qt::red, &window);
    widgets.connections = new QWidget(&window);
    for (QSlider*& slider : widgets.trackBars)
        slider = new QSlider(Qt::Horizontal, &window);
    for (QLabel*& caption : widgets.captions)
        caption = new QLabel(&window);
    for (QRadioButton*& example : widgets.examples)
        example = new QRadioButton(&window);
    auto* rated = new QWidget(&window);
    widgets.rates = {{{rated}, [] { return QStringLiteral("cada 5 ms"); }}};
    const NumberFormat format(QStringLiteral(","));
    widgets.format = &format;

    ProgramState state;
    ClockRandomSource random;
    NoView view;
    Session session(state, random, view);
    InspectionLayer layer(widgets, session, nullptr);

    EXPECT_EQ(widgets.weights[4]->accessibleName(), QStringLiteral("v1"));
    EXPECT_EQ(widgets.values[2]->accessibleName(), QStringLiteral("salida y"));
    EXPECT_EQ(widgets.neurons[2]->accessibleName(), QStringLiteral("neurona de salida"));
    EXPECT_EQ(widgets.examples[3]->accessibleDescription(), QStringLiteral("4 de 4"));
    // The range comes first, because a slider clamps its value and its default maximum is 99.
    // Position 1250 is then read as thousandths: 1,250.
    widgets.trackBars[1]->setRange(0, 4000);
    widgets.trackBars[1]->setValue(1250);
    EXPECT_EQ(widgets.trackBars[1]->accessibleDescription(), QStringLiteral("tasa 1,250"));

    // A value label that has shown nothing yet tells so, whatever the network holds.
    EXPECT_EQ(layer.valueToolTip(widgets.values[2]),
              QStringLiteral("salida y: todavía sin valor («Evaluar» lo muestra)"));
    state.net.y = 0.5;
    widgets.values[2]->setValue(state.net.y, format);
    EXPECT_EQ(layer.valueToolTip(widgets.values[2]), QStringLiteral("salida y = 0,5"));
    EXPECT_NE(layer.valueToolTip(widgets.weights[0]).indexOf(QStringLiteral("Ninguna acción")), -1);
    // Until here no action had set a weight; noise added through the session, with no button
    // involved, must change what the text names as the origin.
    session.addNoise(1);
    EXPECT_NE(layer.valueToolTip(widgets.weights[0]).indexOf(QStringLiteral("«Añadir Ruido»")), -1);

    window.show();
    // Sending the event directly spares the wait for a resting mouse. The tooltip belongs to the
    // whole application, so it is hidden again afterwards.
    QHelpEvent help(QEvent::ToolTip, {1, 1}, rated->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(rated, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("cada 5 ms"));
    QToolTip::hideText();
}

TEST(InspectionLayerAlone, ABackpropagationStepShowsOnlyEquationsItsNumbersSatisfy)
{
    // The weight's change is the sum rounded to double, not the product:
    // each is shown under its own name.
    WeightOrigin origin;
    // With input and rate both 1 the product is exactly δ, so only the stored change differs, by
    // about 1.7e-16, and only seventeen digits reveal it.
    origin.action = WeightOrigin::Action::Backprop;
    origin.delta = 5.4599255995219208e-05;
    origin.input = 1;
    origin.rate = 1;
    origin.product = origin.delta;
    origin.change = 5.4599255995047002e-05;
    EXPECT_EQ(InspectionLayer::backpropStepText(origin, NumberFormat(QStringLiteral(","))),
              QStringLiteral("Último cambio: retropropagación\n"
                             "δ = 5,4599255995219208e-05\nentrada = 1\ntasa = 1\n"
                             "tasa · δ · entrada = 5,4599255995219208e-05\n"
                             "cambio guardado (peso nuevo − anterior) = 5,4599255995047002e-05"));
}

}  // namespace
