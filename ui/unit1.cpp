// The main window: layout, value display and the handlers of every control.
#include "ui/unit1.h"

#include "training/backprop.h"
#include "training/evaluate.h"
#include "training/genetic.h"
#include "ui/error_chart.h"
#include "ui/network_diagram.h"
#include "ui/neuron_popup.h"
#include "ui/value_format.h"
#include "ui/value_label.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

namespace {

const QString kCaption = QStringLiteral("Perceptrón Multicapa");
constexpr int kFontPixels = 11;
constexpr int kBoldPixels = 13;

// A free sans with the metrics the fixed label boxes were laid out for.
QFont WindowFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kFontPixels);
    return font;
}

QFont BoldFont(const QWidget* window)
{
    QFont font = window->font();
    font.setPixelSize(kBoldPixels);
    font.setBold(true);
    return font;
}

// A text label at `topLeft`, sized to its text unless a size is given.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft,
                  bool bold, QSize size = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (bold)
        label->setFont(BoldFont(parent));
    label->move(topLeft);
    if (size.isValid())
        label->resize(size);
    else
        label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                        bool toggle = false)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    if (toggle) {
        // A toggle that stays down until clicked again; like the speed buttons
        // it stands for, it takes no keyboard focus.
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    return button;
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, const QRect& geometry, int min, int max,
                      int position, int tickEvery)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setGeometry(geometry);
    slider->setRange(min, max);
    slider->setValue(position);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickEvery);
    return slider;
}

QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

QTimer* MakeTimer(QObject* parent, const char* name, int interval)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    return timer;
}

// Starts or stops a timer; one that already runs is not restarted.
void SetTimerEnabled(QTimer* timer, bool enabled)
{
    if (enabled == timer->isActive())
        return;
    if (enabled)
        timer->start();
    else
        timer->stop();
}

// Sets an interval; a running timer restarts only when the interval changes.
void SetTimerInterval(QTimer* timer, int interval)
{
    if (timer->interval() != interval)
        timer->setInterval(interval);
}

void SetAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

TForm1::TForm1(ProgramState& state, RandomSource& random, QWidget* parent)
    : QWidget(parent), m_state(state), m_random(random)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose);

    // The panels' frames go first so that everything else lies on top of them.
    Bevel2 = MakeBevel(this, "Bevel2", {32, 296, 369, 137});
    Bevel1 = MakeBevel(this, "Bevel1", {528, 296, 361, 137});
    createDiagram();
    createEvaluationPanel();
    createBackpropPanel();
    createGeneticPanel();
    Chart1 = new ErrorChart(QStringLiteral("Chart1"), {528, 16, 361, 233}, this);

    m_errorBox = new QMessageBox(QMessageBox::Critical, kCaption, QString(), QMessageBox::Ok, this);
    m_errorBox->setObjectName(QStringLiteral("ErrorBox"));
    m_errorBox->setWindowModality(Qt::ApplicationModal);

    readDecimalSeparator();
    connectHandlers();
    setTabOrder();
    setUpInspection();

    setFixedSize(kOuterSize.shrunkBy(kTypicalFrame));
    move(kScreenPosition);
}

TForm1::~TForm1() = default;

void TForm1::createDiagram()
{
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
        label->setFont(BoldFont(this));
        label->adjustSize();
        return label;
    };
    lw11 = value("lw11", {136, 80}, "lw11");
    lw12 = value("lw12", {120, 120}, "lw12");
    lw21 = value("lw21", {128, 192}, "lw21");
    lw22 = value("lw22", {144, 224}, "lw22");
    lv1 = value("lv1", {296, 136}, "lv1");
    lv2 = value("lv2", {304, 184}, "lv2");
    lu1 = value("lu1", {232, 152}, "lu1");
    lu2 = value("lu2", {232, 224}, "lu2");
    lu0 = value("lu0", {408, 200}, "lu0");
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
    const std::array<QString, 4> items = {
        QStringLiteral("Ej 1:  [ 0  0]"), QStringLiteral("Ej 2:  [ 1  0]"),
        QStringLiteral("Ej 3:  [ 0  1]"), QStringLiteral("Ej 4:  [ 1  1]"),
    };
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(items[static_cast<std::size_t>(i)], RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        item->setGeometry(8, 16 + 17 * i, 109, 17);
        RadioGroup1Items->addButton(item, i);
        RadioGroup1Buttons[static_cast<std::size_t>(i)] = item;
    }
    RadioGroup1Buttons[0]->setChecked(true);
    Button3 = MakeButton(this, "Button3", QStringLiteral("Evaluar"), {352, 96, 121, 17});
}

void TForm1::createBackpropPanel()
{
    Label18 = MakeLabel(this, "Label18", QStringLiteral("Entrenamiento por BACKPROPAGATION:"), {48, 304}, true);
    Button1 = MakeButton(this, "Button1", QStringLiteral("Inicializar"), {56, 344, 81, 25});
    SpeedButton1 = MakeButton(this, "SpeedButton1", QStringLiteral("Entrenar"), {56, 384, 81, 25}, true);
    Label13 = MakeLabel(this, "Label13", QStringLiteral("Timer:"), {168, 336}, false);
    TrackBar1 = MakeTrackBar(this, "TrackBar1", {200, 336, 161, 33}, 1, 1000, 200, 100);
    Label14 = MakeLabel(this, "Label14", QStringLiteral("Tasa de Aprendizaje:"), {168, 368}, false);
    TrackBar2 = MakeTrackBar(this, "TrackBar2", {160, 384, 201, 33}, 0, 4000, 1000, 50);
    Ltasa = MakeLabel(this, "Ltasa", QStringLiteral("1"), {368, 384}, false);
    TrackBar4 = MakeTrackBar(this, "TrackBar4", {40, 440, 97, 33}, 1, 50, 20, 5);
    Button4 = MakeButton(this, "Button4", QStringLiteral("Añadir Ruido"), {152, 440, 89, 25});
    Timer1 = MakeTimer(this, "Timer1", 200);
}

void TForm1::createGeneticPanel()
{
    Label16 = MakeLabel(this, "Label16", QStringLiteral("Entrenamiento por ALGORITMO GENETICO:"), {536, 304}, true);
    Button2 = MakeButton(this, "Button2", QStringLiteral("Inicializa"), {544, 344, 81, 25});
    SpeedButton2 = MakeButton(this, "SpeedButton2", QStringLiteral("Entrenar"), {544, 384, 81, 25}, true);
    Label17 = MakeLabel(this, "Label17", QStringLiteral("Tasa de Mutación"), {648, 352}, false);
    TrackBar3 = MakeTrackBar(this, "TrackBar3", {640, 384, 201, 25}, 1, 9, 1, 1);
    Label15 = MakeLabel(this, "Label15", QStringLiteral("1"), {848, 384}, false);
    Timer2 = MakeTimer(this, "Timer2", 1);
}

template <typename Sender, typename Signal>
void TForm1::route(Sender* sender, Signal signal, void (TForm1::*handler)())
{
    connect(sender, signal, this, [this, handler] { runGuarded(handler); });
}

void TForm1::connectHandlers()
{
    // Connected only now that every control holds its initial setting, so no
    // handler runs while the window is being built.
    route(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    route(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    route(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    route(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    route(SpeedButton1, &QPushButton::clicked, &TForm1::SpeedButton1Click);
    route(SpeedButton2, &QPushButton::clicked, &TForm1::SpeedButton2Click);
    route(TrackBar1, &QSlider::valueChanged, &TForm1::TrackBar1Change);
    route(TrackBar2, &QSlider::valueChanged, &TForm1::TrackBar2Change);
    route(TrackBar3, &QSlider::valueChanged, &TForm1::TrackBar3Change);
    route(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    route(Timer2, &QTimer::timeout, &TForm1::Timer2Timer);
}

void TForm1::setTabOrder()
{
    const std::array<QWidget*, 13> order = {
        Button1, TrackBar1, TrackBar2, Chart1, Button2, Button3,
        RadioGroup1Buttons[0], RadioGroup1Buttons[1], RadioGroup1Buttons[2], RadioGroup1Buttons[3],
        TrackBar3, Button4, TrackBar4,
    };
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TForm1::runGuarded(void (TForm1::*handler)())
{
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        showError(error.what());
    }
}

void TForm1::showError(const char* message)
{
    // With a 1 ms timer a failing tick repeats a thousand times a second: one
    // box at a time is shown, and the ticks behind it fail quietly.
    if (m_errorBox->isVisible())
        return;
    m_errorBox->setText(QString::fromUtf8(message) + QLatin1Char('.'));
    m_errorBox->show();
}

QString TForm1::format(double v) const
{
    return QString::fromStdString(ValueFormat(v, m_decimalSeparatorUtf8));
}

void TForm1::readDecimalSeparator()
{
    // The default locale is the user's own unless the application set another.
    const QString point = QLocale().decimalPoint();
    m_decimalSeparator = point.size() == 1 ? point : QStringLiteral(".");
    m_decimalSeparatorUtf8 = m_decimalSeparator.toStdString();
    Chart1->setDecimalSeparator(m_decimalSeparator);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitToFrame();
}

void TForm1::fitToFrame()
{
    // Where the window manager draws a frame, the client area is what is left
    // of the outer size inside it; the controls always keep their room.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (frame == client)
        return;
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect used = childrenRect();
    setFixedSize(kOuterSize.shrunkBy(margins).expandedTo(QSize(used.right() + 1, used.bottom() + 1)));
}

void TForm1::ShowNetwork()
{
    ShowWeights();
    const NetworkState& net = m_state.net;
    lx1->setCaption(format(net.x1));
    lx2->setCaption(format(net.x2));
    ly->setCaption(format(net.y));
    ls->setCaption(format(net.s));
}

void TForm1::ShowWeights()
{
    const std::array<ValueLabel*, 9> labels = {lw11, lw12, lw21, lw22, lv1, lv2, lu1, lu2, lu0};
    const WeightVector weights = GetWeights(m_state.net);
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setCaption(format(weights[i]));
}

void TForm1::AppendError(double e)
{
    Chart1->append(e);
}

void TForm1::ClearErrors()
{
    Chart1->clear();
}

void TForm1::Button3Click()
{
    EvaluateExample(m_state.net, RadioGroup1Items->checkedId(), *this);
}

void TForm1::Button1Click()
{
    InitBackprop(m_state.net, m_state.backprop, m_random, *this, TrackBar2->value());
    SetTimerInterval(Timer1, TrackBar1->value());
    RecordAction(m_origins, WeightOrigin::Action::InitBackprop);
}

void TForm1::Button4Click()
{
    AddNoise(m_state.net, m_random, TrackBar4->value());
    RecordAction(m_origins, WeightOrigin::Action::Noise);
}

void TForm1::SpeedButton1Click()
{
    SetTimerEnabled(Timer1, SpeedButton1->isChecked());
}

void TForm1::TrackBar1Change()
{
    SetTimerInterval(Timer1, TrackBar1->value());
}

void TForm1::TrackBar2Change()
{
    m_state.backprop.learningRate = LearningRateAt(TrackBar2->value());
    SetAutoSizedText(Ltasa, format(m_state.backprop.learningRate));
}

void TForm1::Timer1Timer()
{
    const WeightVector before = GetWeights(m_state.net);
    BackpropTrace trace;
    BackpropTick(m_state.net, m_state.backprop, *this, &trace);
    RecordBackpropStep(m_origins, before, m_state.net, trace, m_state.backprop.learningRate);
}

void TForm1::Button2Click()
{
    InitPopulation(m_state.net, m_state.genetic, m_random, *this);
    ShowNetwork();
    ClearErrors();
    m_generation = 0;
    RecordAction(m_origins, WeightOrigin::Action::InitPopulation);
}

void TForm1::SpeedButton2Click()
{
    SetTimerEnabled(Timer2, SpeedButton2->isChecked());
}

void TForm1::TrackBar3Change()
{
    SetAutoSizedText(Label15, QStringLiteral("Genes:%1").arg(TrackBar3->value()));
}

void TForm1::Timer2Timer()
{
    GeneticTick(m_state.net, m_state.genetic, m_random, *this, TrackBar3->value());
    RecordAction(m_origins, WeightOrigin::Action::Generation, ++m_generation);
}

namespace {

// A value to 17 significant digits: enough to tell any two doubles apart.
QString Precise(double v, const QString& separator)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return QString::fromLatin1(buffer).replace(QLatin1Char('.'), separator);
}

QString RateText(double achieved, int intervalMs, const QString& unit)
{
    const double requested = 1000.0 / intervalMs;
    if (achieved <= 0)
        return QStringLiteral("pedidos %1 %2/s; ahora detenido").arg(requested, 0, 'f', 1).arg(unit);
    return QStringLiteral("pedidos %1 %2/s, logrados %3 %2/s (%4 %)")
        .arg(requested, 0, 'f', 1)
        .arg(unit)
        .arg(achieved, 0, 'f', 1)
        .arg(100 * achieved / requested, 0, 'f', 0);
}

} // namespace

void TForm1::setUpInspection()
{
    m_neuronPopup = new NeuronPopup(this);
    m_popupTimer = new QTimer(this);
    m_popupTimer->setInterval(16);
    connect(m_popupTimer, &QTimer::timeout, this, [this] { m_neuronPopup->follow(GetWeights(m_state.net)); });
    connect(Timer1, &QTimer::timeout, this, [this] { m_backpropMeter.tick(); });
    connect(Timer2, &QTimer::timeout, this, [this] { m_geneticMeter.tick(); });

    for (QWidget* shape : {static_cast<QWidget*>(Shape3), static_cast<QWidget*>(Shape4), static_cast<QWidget*>(Shape5)})
        shape->installEventFilter(this);
    for (ValueLabel* label : {lw11, lw12, lw21, lw22, lv1, lv2, lu1, lu2, lu0, lx1, lx2, ly, ls})
        label->installEventFilter(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{TrackBar1, Bevel1, Label16, Label17, Label15, Button2,
                                                             SpeedButton2, TrackBar3})
        widget->installEventFilter(this);

    // The toggles take no focus, like the buttons they stand for: shortcuts
    // make them usable from the keyboard.
    SpeedButton1->setToolTip(QStringLiteral("Entrenar por retropropagación (Ctrl+E)"));
    SpeedButton2->setToolTip(QStringLiteral("Entrenar por algoritmo genético (Ctrl+G)"));
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this), &QShortcut::activated, SpeedButton1,
            &QAbstractButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, SpeedButton2,
            &QAbstractButton::click);

    // Names for screen readers: buttons and items keep their visible text.
    const std::pair<QWidget*, const char*> names[] = {
        {lw11, "w11"}, {lw12, "w12"}, {lw21, "w21"}, {lw22, "w22"}, {lv1, "v1"}, {lv2, "v2"},
        {lu1, "u1"}, {lu2, "u2"}, {lu0, "u0"}, {lx1, "entrada x1"}, {lx2, "entrada x2"},
        {ly, "salida y"}, {ls, "objetivo s"}, {Shape1, "neurona de entrada 1"}, {Shape2, "neurona de entrada 2"},
        {Shape3, "neurona oculta 1"}, {Shape4, "neurona oculta 2"}, {Shape5, "neurona de salida"},
        {Image1, "conexiones de la red"}, {TrackBar1, "Timer"}, {TrackBar2, "Tasa de Aprendizaje"},
        {TrackBar3, "Tasa de Mutación"}, {TrackBar4, "Amplitud del ruido"}, {Ltasa, "tasa de aprendizaje"},
        {Label15, "genes por mutante"},
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    SpeedButton1->setAccessibleDescription(QStringLiteral("retropropagación"));
    SpeedButton2->setAccessibleDescription(QStringLiteral("algoritmo genético"));
}

void TForm1::showNeuronPopup(const Shape* shape)
{
    const Neuron neuron = shape == Shape3 ? Neuron::Hidden1 : shape == Shape4 ? Neuron::Hidden2 : Neuron::Output;
    const QPoint at = shape->mapToGlobal(QPoint(shape->width() + 6, -10));
    m_neuronPopup->showFor(neuron, GetWeights(m_state.net), at, m_decimalSeparator);
    m_popupTimer->start();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Shape3 || watched == Shape4 || watched == Shape5) {
        if (event->type() == QEvent::Enter)
            showNeuronPopup(static_cast<const Shape*>(watched));
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            m_popupTimer->stop();
            m_neuronPopup->hide();
        }
        return false;
    }
    if (event->type() != QEvent::ToolTip)
        return false;

    auto* widget = static_cast<QWidget*>(watched);
    QString text;
    if (auto* label = qobject_cast<ValueLabel*>(widget))
        text = valueToolTip(label);
    else if (widget == TrackBar1)
        text = backpropRateToolTip();
    else
        text = geneticRateToolTip();
    if (!widget->toolTip().isEmpty())  // a control's own hint comes first
        text = widget->toolTip() + QLatin1Char('\n') + text;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
    return true;
}

QString TForm1::valueToolTip(const ValueLabel* label) const
{
    const NetworkState& net = m_state.net;
    const std::array<const ValueLabel*, 9> weights = {lw11, lw12, lw21, lw22, lv1, lv2, lu1, lu2, lu0};
    const auto found = std::find(weights.begin(), weights.end(), label);
    if (found == weights.end()) {
        const std::pair<const ValueLabel*, std::pair<const char*, double>> others[] = {
            {lx1, {"entrada x1", net.x1}}, {lx2, {"entrada x2", net.x2}},
            {ly, {"salida y", net.y}},     {ls, {"objetivo s", net.s}},
        };
        for (const auto& [other, value] : others)
            if (other == label)
                return QStringLiteral("%1 = %2").arg(QString::fromUtf8(value.first),
                                                     Precise(value.second, m_decimalSeparator));
        return {};
    }

    const auto i = static_cast<std::size_t>(found - weights.begin());
    const QString name = label->accessibleName();
    QString text = QStringLiteral("%1 = %2\n").arg(name, Precise(GetWeights(net)[i], m_decimalSeparator));
    const WeightOrigin& origin = m_origins[i];
    const auto number = [this](double v) { return Precise(v, m_decimalSeparator); };
    switch (origin.action) {
    case WeightOrigin::Action::None:
        return text + QStringLiteral("Ninguna acción lo ha cambiado todavía.");
    case WeightOrigin::Action::InitBackprop:
        return text + QStringLiteral("Último cambio: «Inicializar».");
    case WeightOrigin::Action::Noise:
        return text + QStringLiteral("Último cambio: «Añadir Ruido».");
    case WeightOrigin::Action::InitPopulation:
        return text + QStringLiteral("Último cambio: «Inicializa» (individuo 1).");
    case WeightOrigin::Action::Generation:
        return text + QStringLiteral("Último cambio: generación %1 (el mejor individuo de la anterior).")
                          .arg(origin.generation);
    case WeightOrigin::Action::Backprop:
        break;
    }
    return text + QStringLiteral("Último cambio: retropropagación\n"
                                 "δ = %1\nentrada = %2\ntasa = %3\ncambio = tasa · δ · entrada = %4")
                      .arg(number(origin.delta), number(origin.input), number(origin.rate), number(origin.change));
}

QString TForm1::backpropRateToolTip() const
{
    return QStringLiteral("Timer de retropropagación cada %1 ms: %2")
        .arg(Timer1->interval())
        .arg(RateText(m_backpropMeter.perSecond(), Timer1->interval(), QStringLiteral("ticks")));
}

QString TForm1::geneticRateToolTip() const
{
    return QStringLiteral("Algoritmo genético cada %1 ms: %2")
        .arg(Timer2->interval())
        .arg(RateText(m_geneticMeter.perSecond(), Timer2->interval(), QStringLiteral("generaciones")));
}
