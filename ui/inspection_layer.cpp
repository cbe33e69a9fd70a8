// The hover views, what screen readers are told, shortcuts and single steps
// laid over the main window.
#include "ui/inspection_layer.h"

#include "training/program_state.h"
#include "ui/network_diagram.h"
#include "ui/neuron_popup.h"
#include "ui/toggle_button_accessible.h"
#include "ui/unit1.h"
#include "ui/value_format.h"
#include "ui/value_label.h"
#include "ui/value_label_accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kFrameMs = 16;    // one display frame
constexpr int kHeardMs = 1000;  // what a screen reader is told of a running trainer: once a second

// The main window is a plain QWidget, which Qt shows screen readers as a
// filler; shown as a window, it is where a screen reader finds the title.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("TForm1"))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// The neurons with a popup, and the names a screen reader knows them by.
const std::tuple<Shape * TForm1::*, const char*, Neuron> kNeurons[] = {
    {&TForm1::Shape3, "neurona oculta 1", Neuron::Hidden1},
    {&TForm1::Shape4, "neurona oculta 2", Neuron::Hidden2},
    {&TForm1::Shape5, "neurona de salida", Neuron::Output},
};

// A value to 17 significant digits: enough to tell any two doubles apart.
QString Precise(double v, const QString& separator)
{
    return QString::fromStdString(PreciseFormat(v, separator.toStdString()));
}

QString Fixed(double v, int decimals, const QString& separator)
{
    return QString::fromStdString(FixedFormat(v, decimals, separator.toStdString()));
}

QString RateText(double achieved, int intervalMs, const QString& unit, const QString& separator)
{
    const double requested = 1000.0 / intervalMs;
    if (achieved <= 0)
        return QStringLiteral("pedidos %1 %2/s; ahora detenido").arg(Fixed(requested, 1, separator), unit);
    return QStringLiteral("pedidos %1 %2/s, logrados %3 %2/s (%4 %)")
        .arg(Fixed(requested, 1, separator), unit, Fixed(achieved, 1, separator),
             Fixed(100 * achieved / requested, 0, separator));
}

}  // namespace

InspectionLayer::InspectionLayer(TForm1& form, const ProgramState& state) : QObject(&form), m_form(form), m_state(state)
{
    setObjectName(QStringLiteral("InspectionLayer"));
    m_neuronPopup = new NeuronPopup(&form);
    m_popupTimer = new QTimer(this);
    m_popupTimer->setInterval(kFrameMs);
    connect(m_popupTimer, &QTimer::timeout, this, [this] { m_neuronPopup->follow(GetWeights(m_state.net)); });
    connect(form.Timer1, &QTimer::timeout, this, [this] { m_backpropMeter.tick(); });
    connect(form.Timer2, &QTimer::timeout, this, [this] { m_geneticMeter.tick(); });

    m_namesTimer = new QTimer(this);
    m_namesTimer->setSingleShot(true);
    m_namesTimer->setInterval(kFrameMs);
    connect(m_namesTimer, &QTimer::timeout, this, &InspectionLayer::nameNeurons);
    m_announceTimer = new QTimer(this);
    m_announceTimer->setInterval(kHeardMs);
    connect(m_announceTimer, &QTimer::timeout, this, &InspectionLayer::announceCaption);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    QAccessible::installActivationObserver(this);

    watchHovers();
    addShortcuts();
    addStepCommands();
    nameForScreenReaders();
    scheduleNeuronNames(kFrameMs);
}

InspectionLayer::~InspectionLayer()
{
    QAccessible::removeActivationObserver(this);
}

void InspectionLayer::installAccessibleInterfaces()
{
    QAccessible::installFactory(WindowAccessible);
    QAccessible::installFactory(ValueLabelAccessible::create);
    QAccessible::installFactory(ToggleButtonAccessible::create);
}

void InspectionLayer::watchHovers()
{
    const TForm1& f = m_form;
    for (QWidget* shape :
         {static_cast<QWidget*>(f.Shape3), static_cast<QWidget*>(f.Shape4), static_cast<QWidget*>(f.Shape5)})
        shape->installEventFilter(this);
    for (ValueLabel* label :
         {f.lw11, f.lw12, f.lw21, f.lw22, f.lv1, f.lv2, f.lu1, f.lu2, f.lu0, f.lx1, f.lx2, f.ly, f.ls})
        label->installEventFilter(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{f.TrackBar1, f.Bevel1, f.Label16, f.Label17, f.Label15,
                                                           f.Button2, f.SpeedButton2, f.TrackBar3})
        widget->installEventFilter(this);
}

void InspectionLayer::addShortcuts()
{
    // A click on a toggle takes no focus, like the buttons they stand for,
    // and Tab reaches them last: shortcuts make them quick to use from the
    // keyboard. Each toggle owns its shortcut, which is how screen readers learn it.
    m_form.SpeedButton1->setToolTip(QStringLiteral("Entrenar por retropropagación (Ctrl+E); un paso: F7"));
    m_form.SpeedButton2->setToolTip(QStringLiteral("Entrenar por algoritmo genético (Ctrl+G); un paso: F8"));
    // The error box is modal and blocks the window's shortcuts while it is up,
    // so it carries the same two: a trainer that fails on every tick can be
    // stopped from the box itself.
    const std::pair<QPushButton*, QKeySequence> toggles[] = {
        {m_form.SpeedButton1, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {m_form.SpeedButton2, QKeySequence(Qt::CTRL | Qt::Key_G)},
    };
    for (const auto& toggle : toggles) {
        QPushButton* button = toggle.first;
        const QKeySequence& key = toggle.second;
        // A screen reader speaks only of the focused control: the toggle
        // takes the focus, so that the trainer's new state is heard.
        connect(new QShortcut(key, button), &QShortcut::activated, button, [button] {
            button->click();
            if (QAccessible::isActive())
                button->setFocus(Qt::ShortcutFocusReason);
        });
        connect(new QShortcut(key, m_form.errorBox()), &QShortcut::activated, button, &QAbstractButton::click);
    }
}

void InspectionLayer::addStepCommands()
{
    // The text names the key, so the action carries no shortcut of its own
    // (the menu would show it twice); the keys work from anywhere in the window.
    const auto addStep = [this](QPushButton* button, const char* text, Qt::Key key, void (InspectionLayer::*step)()) {
        auto* action = new QAction(QString::fromUtf8(text), button);
        connect(action, &QAction::triggered, this, step);
        button->addAction(action);
        button->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(new QShortcut(QKeySequence(key), &m_form), &QShortcut::activated, this, step);
    };
    addStep(m_form.SpeedButton1, "Un paso (F7)", Qt::Key_F7, &InspectionLayer::stepBackprop);
    addStep(m_form.SpeedButton2, "Un paso (F8)", Qt::Key_F8, &InspectionLayer::stepGenetic);
}

void InspectionLayer::stepBackprop()
{
    if (!m_form.Timer1->isActive())
        m_form.runGuarded(&TForm1::Timer1Timer);
}

void InspectionLayer::stepGenetic()
{
    if (!m_form.Timer2->isActive())
        m_form.runGuarded(&TForm1::Timer2Timer);
}

void InspectionLayer::nameForScreenReaders()
{
    // Buttons and items keep their visible text as their name.
    const TForm1& f = m_form;
    const std::pair<QWidget*, const char*> names[] = {
        {f.lw11, "w11"},
        {f.lw12, "w12"},
        {f.lw21, "w21"},
        {f.lw22, "w22"},
        {f.lv1, "v1"},
        {f.lv2, "v2"},
        {f.lu1, "u1"},
        {f.lu2, "u2"},
        {f.lu0, "u0"},
        {f.lx1, "entrada x1"},
        {f.lx2, "entrada x2"},
        {f.ly, "salida y"},
        {f.ls, "objetivo s"},
        {f.Shape1, "neurona de entrada 1"},
        {f.Shape2, "neurona de entrada 2"},
        {f.Image1, "conexiones de la red"},
        {f.TrackBar1, "Timer"},
        {f.TrackBar2, "Tasa de Aprendizaje"},
        {f.TrackBar3, "Tasa de Mutación"},
        {f.TrackBar4, "Amplitud del ruido"},
        {f.Ltasa, "tasa de aprendizaje"},
        {f.Label15, "genes por mutante"},
    };
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    for (const auto& [shape, name, neuron] : kNeurons)
        (f.*shape)->setAccessibleName(QString::fromUtf8(name));

    // Radio buttons in a group box are heard with the group's title but not
    // their place in it, which Qt tells no screen reader: it goes in their description.
    const auto count = static_cast<int>(f.RadioGroup1Buttons.size());
    for (int i = 0; i < count; ++i)
        f.RadioGroup1Buttons[static_cast<std::size_t>(i)]->setAccessibleDescription(
            QStringLiteral("%1 de %2").arg(i + 1).arg(count));

    for (QSlider* slider : {f.TrackBar1, f.TrackBar2, f.TrackBar3, f.TrackBar4})
        connect(slider, &QSlider::valueChanged, this, &InspectionLayer::describeTrackBars);
    describeTrackBars();
    f.SpeedButton1->setAccessibleDescription(QStringLiteral("retropropagación"));
    f.SpeedButton2->setAccessibleDescription(QStringLiteral("algoritmo genético"));
}

void InspectionLayer::describeTrackBars()
{
    // A screen reader hears a track bar's bare position ("1012"); the
    // description says what it stands for. Setting the text it already has tells nobody.
    const TForm1& f = m_form;
    const int genes = f.TrackBar3->value();
    const std::pair<QSlider*, QString> texts[] = {
        {f.TrackBar1, QStringLiteral("%1 ms").arg(f.TrackBar1->value())},
        {f.TrackBar2,
         QStringLiteral("tasa ")
             + QString::fromStdString(
                 ValueFormat(LearningRateAt(f.TrackBar2->value()), f.decimalSeparator().toStdString()))},
        {f.TrackBar3,
         QStringLiteral("%1 %2").arg(genes).arg(genes == 1 ? QStringLiteral("gen") : QStringLiteral("genes"))},
        {f.TrackBar4, QStringLiteral("amplitud %1").arg(f.TrackBar4->value())},
    };
    for (const auto& [slider, text] : texts)
        if (slider->accessibleDescription() != text)
            slider->setAccessibleDescription(text);
}

void InspectionLayer::recordAction(WeightOrigin::Action action)
{
    if (action == WeightOrigin::Action::InitPopulation)
        m_generation = 0;
    RecordAction(m_origins, action);
    scheduleNeuronNames(kFrameMs);
}

void InspectionLayer::recordBackpropStep(const WeightVector& before, const BackpropTrace& trace)
{
    RecordBackpropStep(m_origins, before, m_state.net, trace, m_state.backprop.learningRate);
    scheduleNeuronNames(m_form.Timer1->isActive() ? kHeardMs : kFrameMs);
}

void InspectionLayer::recordGeneration()
{
    RecordAction(m_origins, WeightOrigin::Action::Generation, ++m_generation);
    scheduleNeuronNames(m_form.Timer2->isActive() ? kHeardMs : kFrameMs);
}

void InspectionLayer::accessibilityActiveChanged(bool active)
{
    // The weights may have moved while nobody listened.
    if (active)
        m_namesTimer->start(kFrameMs);
}

void InspectionLayer::scheduleNeuronNames(int delayMs)
{
    // A pending refresh that comes sooner than asked is kept.
    if (!QAccessible::isActive() || (m_namesTimer->isActive() && m_namesTimer->remainingTime() <= delayMs))
        return;
    m_namesTimer->start(delayMs);
}

void InspectionLayer::nameNeurons()
{
    if (!QAccessible::isActive())
        return;
    // What the popup's table shows, on one line after the neuron's name: a
    // screen reader's review of the window reads names, not descriptions.
    const WeightVector weights = GetWeights(m_state.net);
    for (const auto& [shape, name, neuron] : kNeurons) {
        const QStringList lines = NeuronPopup::tableLines(PatternOutputs(weights, neuron), m_form.decimalSeparator());
        const QString text =
            QString::fromUtf8(name) + QStringLiteral(". Salida en cada ejemplo: ") + lines.join(QStringLiteral("; "));
        if ((m_form.*shape)->accessibleName() != text)
            (m_form.*shape)->setAccessibleName(text);
    }
}

void InspectionLayer::followFocus(QWidget* now)
{
    auto* label = qobject_cast<ValueLabel*>(now);
    m_focusedLabel = label && label->window() == &m_form ? label : nullptr;
    if (!m_focusedLabel) {
        m_announceTimer->stop();
        return;
    }
    // Taking the focus reads the caption out; what follows are its changes.
    m_announcedCaption = m_focusedLabel->caption();
    m_announceTimer->start();
}

void InspectionLayer::announceCaption()
{
    // The name carries the caption; the event only tells that it changed.
    if (!m_focusedLabel || !QAccessible::isActive() || m_focusedLabel->caption() == m_announcedCaption)
        return;
    m_announcedCaption = m_focusedLabel->caption();
    QAccessibleEvent event(m_focusedLabel.data(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void InspectionLayer::showNeuronPopup(const Shape* shape)
{
    const Neuron neuron = shape == m_form.Shape3 ? Neuron::Hidden1
        : shape == m_form.Shape4                 ? Neuron::Hidden2
                                                 : Neuron::Output;
    const QPoint at = shape->mapToGlobal(QPoint(shape->width() + 6, -10));
    m_neuronPopup->showFor(neuron, GetWeights(m_state.net), at, m_form.decimalSeparator());
    m_popupTimer->start();
}

bool InspectionLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form.Shape3 || watched == m_form.Shape4 || watched == m_form.Shape5) {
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
    else if (widget == m_form.TrackBar1)
        text = backpropRateToolTip();
    else
        text = geneticRateToolTip();
    if (!widget->toolTip().isEmpty())  // a control's own hint comes first
        text = widget->toolTip() + QLatin1Char('\n') + text;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
    return true;
}

QString InspectionLayer::valueToolTip(const ValueLabel* label) const
{
    const TForm1& f = m_form;
    const NetworkState& net = m_state.net;
    const QString& separator = f.decimalSeparator();
    const std::array<const ValueLabel*, 9> weights = {f.lw11, f.lw12, f.lw21, f.lw22, f.lv1,
                                                      f.lv2,  f.lu1,  f.lu2,  f.lu0};
    const auto* const found = std::find(weights.begin(), weights.end(), label);
    if (found == weights.end()) {
        const std::pair<const ValueLabel*, std::pair<const char*, double>> others[] = {
            {f.lx1, {"entrada x1", net.x1}},
            {f.lx2, {"entrada x2", net.x2}},
            {f.ly, {"salida y", net.y}},
            {f.ls, {"objetivo s", net.s}},
        };
        for (const auto& [other, value] : others)
            if (other == label)
                return QStringLiteral("%1 = %2").arg(QString::fromUtf8(value.first), Precise(value.second, separator));
        return {};
    }

    const auto i = static_cast<std::size_t>(found - weights.begin());
    const QString name = label->accessibleName();
    QString text = QStringLiteral("%1 = %2\n").arg(name, Precise(GetWeights(net)[i], separator));
    const WeightOrigin& origin = m_origins[i];
    const auto number = [&separator](double v) { return Precise(v, separator); };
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
        return text
            + QStringLiteral("Último cambio: generación %1 (el mejor individuo de la anterior).")
                  .arg(origin.generation);
    case WeightOrigin::Action::Backprop:
        break;
    }
    return text
        + QStringLiteral("Último cambio: retropropagación\n"
                         "δ = %1\nentrada = %2\ntasa = %3\ncambio = tasa · δ · entrada = %4")
              .arg(number(origin.delta), number(origin.input), number(origin.rate), number(origin.change));
}

QString InspectionLayer::backpropRateToolTip() const
{
    const int interval = m_form.Timer1->interval();
    return QStringLiteral("Timer de retropropagación cada %1 ms: %2")
        .arg(interval)
        .arg(RateText(m_backpropMeter.perSecond(), interval, QStringLiteral("ticks"), m_form.decimalSeparator()));
}

QString InspectionLayer::geneticRateToolTip() const
{
    const int interval = m_form.Timer2->interval();
    return QStringLiteral("Algoritmo genético cada %1 ms: %2")
        .arg(interval)
        .arg(RateText(m_geneticMeter.perSecond(), interval, QStringLiteral("generaciones"), m_form.decimalSeparator()));
}
