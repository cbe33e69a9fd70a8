// The main window's fixed layout: every control with its name, place, size
// and settings, as the window was designed.
#include "ui/window/unit1.h"

#include "ui/widgets/network_diagram.h"
#include "ui/widgets/value_label.h"
#include "ui/window/form_controls.h"
#include "ui/window/trainer_unit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <string>

// Builds the controls of the diagram, the evaluation panel and both trainers' panels at fixed
// pixel positions, and leaves pointers to them in the form's members. The form's constructor runs
// these functions once, after the error box and the panel frames exist and before the handlers are
// connected, the tab order is set and the inspection layer is built, since those steps read the
// pointers. Each trainer's buttons and timer come from a TrainerUnit, which calls back into the
// form's handlers. Controls are children of the window, which deletes them.
void TForm1::createDiagram()
{
    // Made before the circles because a later sibling is stacked above an earlier one: the circles
    // then cover the ends of the lines.
    Image1 = new ConnectionLines(QStringLiteral("Image1"), {64, 72, 321, 185}, this);
    Shape1 = new Shape(QStringLiteral("Shape1"), {48, 64, 25, 25}, QColor(0x80, 0, 0), this);
    Shape2 = new Shape(QStringLiteral("Shape2"), {48, 240, 25, 25}, QColor(0x80, 0, 0), this);
    Shape3 = new Shape(QStringLiteral("Shape3"), {208, 109, 41, 41}, Qt::red, this);
    Shape4 = new Shape(QStringLiteral("Shape4"), {208, 177, 41, 41}, Qt::red, this);
    Shape5 = new Shape(QStringLiteral("Shape5"), {383, 153, 41, 41}, Qt::red, this);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Capa de Entrada"), {8, 32}, true);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Capa Oculta"), {184, 56}, true);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Capa de Salida"), {352, 128}, true);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("w11:"), {104, 80}, true, {33, 16});
    Label5 = MakeLabel(this, "Label5", QStringLiteral("w12:"), {88, 120}, true, {33, 16});
    Label6 = MakeLabel(this, "Label6", QStringLiteral("w21:"), {96, 192}, true, {35, 16});
    Label7 = MakeLabel(this, "Label7", QStringLiteral("w22:"), {112, 224}, true, {33, 16});
    Label10 = MakeLabel(this, "Label10", QStringLiteral("v1:"), {272, 136}, true, {25, 16});
    Label11 = MakeLabel(this, "Label11", QStringLiteral("v2:"), {280, 184}, true, {25, 16});
    Label9 = MakeLabel(this, "Label9", QStringLiteral("u1:"), {208, 152}, true, {17, 16});
    Label8 = MakeLabel(this, "Label8", QStringLiteral("u2:"), {208, 224}, true, {17, 16});
    Label12 = MakeLabel(this, "Label12", QStringLiteral("u0:"), {384, 200}, true);

    const auto value = [this](const char* name, QPoint topLeft, const char* caption) {
        auto* label = new ValueLabel(QString::fromLatin1(name), QString::fromLatin1(caption), topLeft, this);
        // The size is taken again after the bold font is set, as the text may need more room in
        // it.
        label->setFont(BoldFont(this));
        label->adjustSize();
        return label;
    };
    // A weight's label is named, and at first captioned, "l" and the weight's name.
    const auto weight = [this, &value](double NetworkState::*member, QPoint topLeft) {
        // The index comes from the weight itself, not from the order of the calls below.
        // ShowWeights writes weights[i] into m_weightLabels[i], so a wrong slot would show one
        // weight's number under another's caption.
        const std::size_t i = WeightIndex(member);
        const std::string name = std::string("l") + kWeights[i].name;
        // The string dies with this call, which is fine because fromLatin1 copies the characters.
        // For w11 both name and caption are "lw11".
        m_weightLabels[i] = value(name.c_str(), topLeft, name.c_str());
        return m_weightLabels[i];
    };
    lw11 = weight(&NetworkState::w11, {136, 80});
    lw12 = weight(&NetworkState::w12, {120, 120});
    lw21 = weight(&NetworkState::w21, {128, 192});
    lw22 = weight(&NetworkState::w22, {144, 224});
    lv1 = weight(&NetworkState::v1, {296, 136});
    lv2 = weight(&NetworkState::v2, {304, 184});
    lu1 = weight(&NetworkState::u1, {232, 152});
    lu2 = weight(&NetworkState::u2, {232, 224});
    lu0 = weight(&NetworkState::u0, {408, 200});
    // These four stay out of m_weightLabels: ShowNetwork fills them, ShowWeights alone does not.
    lx1 = value("lx1", {8, 64}, "?");
    lx2 = value("lx2", {8, 240}, "?");
    ly = value("ly", {440, 160}, "?");
    ls = value("ls", {440, 144}, "?");
}

void TForm1::createEvaluationPanel()
{
    RadioGroup1 = new QGroupBox(QStringLiteral("Ejemplos para XOR:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(352, 8, 121, 89);
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    const std::array<QString, 4> items = {QStringLiteral("Ej 1:  [ 0  0]"), QStringLiteral("Ej 2:  [ 1  0]"),
                                          QStringLiteral("Ej 3:  [ 0  1]"), QStringLiteral("Ej 4:  [ 1  1]")};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(items[static_cast<std::size_t>(i)], RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        // Rows are 17 pixels apart: the tops are 16, 33, 50 and 67, so the last ends at 84, inside
        // the box's height of 89.
        item->setGeometry(8, 16 + 17 * i, 109, 17);
        // The id is given explicitly because Button3Click passes checkedId() to the session as the
        // example's index. Ids that Qt assigns itself are negative, and the click would then
        // announce nothing. Id 0 is "Ej 1", hence the + 1 in what is spoken.
        RadioGroup1Items->addButton(item, i);
        RadioGroup1Buttons[static_cast<std::size_t>(i)] = item;
    }
    // With one example checked from the start, checkedId() does not return -1 on the first
    // "Evaluar".
    RadioGroup1Buttons[0]->setChecked(true);
    Button3 = MakeButton(this, "Button3", QStringLiteral("Evaluar"), {352, 96, 121, 17});
}

void TForm1::createBackpropPanel()
{
    Label18 = MakeLabel(this, "Label18", QStringLiteral("Entrenamiento por BACKPROPAGATION:"), {48, 304}, true);
    // Needs m_errorBox, on which the unit puts its run key. The actions are matched by position:
    // init, tick, toggled, repeat, canRepeat, stepped. Several share a type, so swapping two still
    // compiles. They use sliders and pointers set further down, which works because they run only
    // on later events.
    m_backprop = new TrainerUnit(
        *this, *this, {"Button1", "Inicializar", {56, 344, 81, 25}, "SpeedButton1", {56, 384, 81, 25}, "Timer1", 200},
        {"retropropagación", "Entrenamiento por BACKPROPAGATION", "Entrenar por retropropagación",
         "Timer de retropropagación cada %1 ms: %2", "ticks"},
        {QKeySequence(Qt::CTRL | Qt::Key_E), Qt::Key_F7},
        {[this] { Button1Click(); }, [this] { Timer1Timer(); }, [this] { SpeedButton1Click(); },
         [this] { RepeatBackpropStart(); }, [this] { return m_session.canRepeatBackpropStart(); },
         [this] { tellBackpropStep(); }});
    addLessonStarts(m_backprop, LessonStart::Trainer::Backprop);
    // Second pointers to controls the unit made, under the names the handlers, tab order and
    // inspection layer use.
    Button1 = m_backprop->initButton();
    SpeedButton1 = m_backprop->toggle();
    Timer1 = m_backprop->timer();
    Label13 = MakeLabel(this, "Label13", QStringLiteral("Timer:"), {168, 336}, false);
    // The 200 repeats the timer's starting interval above. TrackBar1Change is not connected yet,
    // so nothing here would bring the two into line if only one were changed.
    TrackBar1 = MakeTrackBar(this, "TrackBar1", {200, 336, 161, 33}, 1, 1000, 200, 100);
    Label14 = MakeLabel(this, "Label14", QStringLiteral("Tasa de Aprendizaje:"), {168, 368}, false);
    TrackBar2 = MakeTrackBar(this, "TrackBar2", {160, 384, 201, 33}, 0, 4000, 1000, 50);
    // Written by hand, as TrackBar2Change replaces it only once the slider moves.
    Ltasa = MakeLabel(this, "Ltasa", QStringLiteral("1"), {368, 384}, false);
    // connectHandlers routes nothing from this slider: Button4Click reads its position when the
    // noise is added.
    TrackBar4 = MakeTrackBar(this, "TrackBar4", {40, 440, 97, 33}, 1, 50, 20, 5);
    Button4 = MakeButton(this, "Button4", QStringLiteral("Añadir Ruido"), {152, 440, 89, 25});
}

void TForm1::createGeneticPanel()
{
    Label16 = MakeLabel(this, "Label16", QStringLiteral("Entrenamiento por ALGORITMO GENETICO:"), {536, 304}, true);
    // Same order of actions as for backpropagation. The interval of 1 ms asks for 1000.0 / 1 =
    // 1000 generations per second; rateText sets the achieved rate beside it.
    m_genetic = new TrainerUnit(
        *this, *this, {"Button2", "Inicializa", {544, 344, 81, 25}, "SpeedButton2", {544, 384, 81, 25}, "Timer2", 1},
        {"algoritmo genético", "Entrenamiento por ALGORITMO GENETICO", "Entrenar por algoritmo genético",
         "Algoritmo genético cada %1 ms: %2", "generaciones"},
        {QKeySequence(Qt::CTRL | Qt::Key_G), Qt::Key_F8},
        {[this] { Button2Click(); }, [this] { Timer2Timer(); }, [this] { SpeedButton2Click(); },
         [this] { RepeatPopulationStart(); }, [this] { return m_session.canRepeatPopulationStart(); },
         [this] { tellGeneration(); }});
    addLessonStarts(m_genetic, LessonStart::Trainer::Genetic);
    Button2 = m_genetic->initButton();
    SpeedButton2 = m_genetic->toggle();
    Timer2 = m_genetic->timer();
    Label17 = MakeLabel(this, "Label17", QStringLiteral("Tasa de Mutación"), {648, 352}, false);
    // Unlike TrackBar1, this slider leaves its timer alone: Timer2Timer reads it on every tick, so
    // a move during a run counts from the next generation.
    TrackBar3 = MakeTrackBar(this, "TrackBar3", {640, 384, 201, 25}, 1, 9, 1, 1);
    // Once the slider moves, TrackBar3Change writes the longer form, for example "Genes:3", and
    // resizes the label.
    Label15 = MakeLabel(this, "Label15", QStringLiteral("1"), {848, 384}, false);
}
