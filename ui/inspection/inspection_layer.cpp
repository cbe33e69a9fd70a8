// The hover views and what screen readers are told, laid over the main window.
#include "ui/inspection/inspection_layer.h"

#include "training/program_state.h"
#include "training/session.h"
#include "ui/core/spoken_text.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/network_diagram.h"
#include "ui/widgets/neuron_popup.h"
#include "ui/widgets/next_frame.h"
#include "ui/widgets/number_format.h"
#include "ui/widgets/toggle_button_accessible.h"
#include "ui/widgets/value_label.h"
#include "ui/widgets/value_label_accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kHeardMs = 1000;    // what a screen reader is told of a running trainer: once a second
constexpr int kTrackBarMs = 100;  // a held arrow key is told at most this often

// The main window is a plain QWidget, which Qt shows screen readers as a
// filler; shown as a window, it is where a screen reader finds the title.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("TForm1"))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// The neurons with a popup, in the order of InspectedWidgets::neurons, and the
// names a screen reader knows them by.
const std::pair<const char*, Neuron> kNeurons[] = {
    {"neurona oculta 1", Neuron::Hidden1},
    {"neurona oculta 2", Neuron::Hidden2},
    {"neurona de salida", Neuron::Output},
};
// The names of the value labels that are not weights, in the order of InspectedWidgets.
const std::array<const char*, 4> kValueNames = {"entrada x1", "entrada x2", "salida y", "objetivo s"};

}  // namespace

InspectionLayer::InspectionLayer(const InspectedWidgets& widgets, const Session& session, QObject* parent)
    : QObject(parent), m_widgets(widgets), m_session(session)
{
    setObjectName(QStringLiteral("InspectionLayer"));
    m_neuronPopup = new NeuronPopup(widgets.window);
    m_popupTimer = new QTimer(this);
    m_popupTimer->setInterval(kFrameMs);
    connect(m_popupTimer, &QTimer::timeout, this, [this] { m_neuronPopup->follow(GetWeights(net())); });

    m_namesTimer = new QTimer(this);
    m_namesTimer->setSingleShot(true);
    m_namesTimer->setInterval(kFrameMs);
    connect(m_namesTimer, &QTimer::timeout, this, &InspectionLayer::nameNeurons);
    m_announceTimer = new QTimer(this);
    m_announceTimer->setInterval(kHeardMs);
    connect(m_announceTimer, &QTimer::timeout, this, &InspectionLayer::announceCaption);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        markPanelEntry(old, now);
        followFocus(now);
    });
    m_announcer = new Announcer(widgets.window);
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(kProgressMs);
    connect(m_progressTimer, &QTimer::timeout, this, &InspectionLayer::tellProgress);
    m_trackBarTimer = new QTimer(this);
    m_trackBarTimer->setSingleShot(true);
    m_trackBarTimer->setInterval(kTrackBarMs);
    connect(m_trackBarTimer, &QTimer::timeout, this, [this] { tell(trackBarTexts()[m_movedTrackBar]); });
    QAccessible::installActivationObserver(this);

    watchHovers();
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
    QAccessible::installFactory(AnnouncerAccessible::create);
}

void InspectionLayer::watchHovers()
{
    for (Shape* shape : m_widgets.neurons)
        shape->installEventFilter(this);
    for (ValueLabel* label : m_widgets.weights)
        label->installEventFilter(this);
    for (ValueLabel* label : m_widgets.values)
        label->installEventFilter(this);
    for (const InspectedWidgets::Hover& rate : m_widgets.rates)
        for (QWidget* widget : rate.widgets)
            widget->installEventFilter(this);
    if (m_widgets.chart)
        m_widgets.chart->installEventFilter(this);
}

void InspectionLayer::nameForScreenReaders()
{
    // Buttons and items keep their visible text as their name.
    const InspectedWidgets& w = m_widgets;
    for (std::size_t i = 0; i < w.weights.size(); ++i)
        w.weights[i]->setAccessibleName(QString::fromUtf8(kWeights[i].name));
    for (std::size_t i = 0; i < w.values.size(); ++i)
        w.values[i]->setAccessibleName(QString::fromUtf8(kValueNames[i]));
    w.inputs[0]->setAccessibleName(QStringLiteral("neurona de entrada 1"));
    w.inputs[1]->setAccessibleName(QStringLiteral("neurona de entrada 2"));
    for (std::size_t i = 0; i < w.neurons.size(); ++i)
        w.neurons[i]->setAccessibleName(QString::fromUtf8(kNeurons[i].first));
    w.connections->setAccessibleName(QStringLiteral("conexiones de la red"));
    const std::array<const char*, 4> trackBars = {"Timer", "Tasa de Aprendizaje", "Tasa de Mutación",
                                                  "Amplitud del ruido"};
    for (std::size_t i = 0; i < trackBars.size(); ++i)
        w.trackBars[i]->setAccessibleName(QString::fromUtf8(trackBars[i]));
    // The frames are heard as the panels they hold, not as two bare frames.
    if (w.bevels[0])
        w.bevels[0]->setAccessibleName(QStringLiteral("panel de retropropagación"));
    if (w.bevels[1])
        w.bevels[1]->setAccessibleName(QStringLiteral("panel del algoritmo genético"));
    w.captions[0]->setAccessibleName(QStringLiteral("tasa de aprendizaje"));
    w.captions[1]->setAccessibleName(QStringLiteral("genes por mutante"));

    // Radio buttons in a group box are heard with the group's title but not
    // their place in it, which Qt tells no screen reader: it goes in their description.
    const auto count = static_cast<int>(w.examples.size());
    for (int i = 0; i < count; ++i)
        w.examples[static_cast<std::size_t>(i)]->setAccessibleDescription(
            QStringLiteral("%1 de %2").arg(i + 1).arg(count));

    for (std::size_t i = 0; i < w.trackBars.size(); ++i)
        connect(w.trackBars[i], &QSlider::valueChanged, this, [this, i] {
            describeTrackBars();
            trackBarMoved(i);
        });
    describeTrackBars();
}

std::array<QString, 4> InspectionLayer::trackBarTexts() const
{
    const std::array<QSlider*, 4>& bars = m_widgets.trackBars;
    const std::string separator = format().separator().toStdString();
    return {
        QString::fromStdString(spoken::IntervalValue(bars[0]->value())),
        QString::fromStdString(spoken::RateValue(LearningRateAt(bars[1]->value()), separator)),
        QString::fromStdString(spoken::GenesValue(bars[2]->value())),
        QString::fromStdString(spoken::AmplitudeValue(bars[3]->value())),
    };
}

void InspectionLayer::describeTrackBars()
{
    // A screen reader hears a track bar's bare position ("1012"); the
    // description says what it stands for. Setting the text it already has tells nobody.
    const std::array<QSlider*, 4>& bars = m_widgets.trackBars;
    const std::array<QString, 4> texts = trackBarTexts();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const QString text = panelPrefix(bars[i]) + texts[i];
        if (bars[i] == m_enteredPanel)
            m_enteredBase = texts[i];
        if (bars[i]->accessibleDescription() != text)
            bars[i]->setAccessibleDescription(text);
    }
}

const InspectedWidgets::Panel* InspectionLayer::panelOf(const QWidget* widget) const
{
    for (const InspectedWidgets::Panel& panel : m_widgets.panels)
        if (std::find(panel.widgets.begin(), panel.widgets.end(), widget) != panel.widgets.end())
            return &panel;
    return nullptr;
}

QString InspectionLayer::panelPrefix(const QWidget* widget) const
{
    if (!widget || widget != m_enteredPanel)
        return {};
    return panelOf(widget)->heading + QStringLiteral("; ");
}

void InspectionLayer::markPanelEntry(QWidget* old, QWidget* now)
{
    // Orca speaks the containers a focus enters, but the fixed layout puts
    // every control straight in the window: the heading goes in front of the
    // description, which Orca speaks on focus and in where am I.
    if (m_enteredPanel) {
        m_enteredPanel->setAccessibleDescription(m_enteredBase);
        m_enteredPanel = nullptr;
    }
    const InspectedWidgets::Panel* panel = panelOf(now);
    if (!QAccessible::isActive() || !panel || panel == panelOf(old))
        return;
    const QString base = now->accessibleDescription();
    if (base.startsWith(panel->heading))  // already heard with it
        return;
    m_enteredPanel = now;
    m_enteredBase = base;
    now->setAccessibleDescription(base.isEmpty() ? panel->heading : panelPrefix(now) + base);
}

void InspectionLayer::trackBarMoved(std::size_t index)
{
    // Orca speaks a focused track bar's new position as a bare number and
    // drops the description's change: the value in its unit is told after
    // it. Only the focused one, which the keys move; a held key or a drag is
    // told at most every kTrackBarMs, its newest value.
    if (!QAccessible::isActive() || !m_widgets.trackBars[index]->hasFocus())
        return;
    m_movedTrackBar = index;
    if (!m_trackBarTimer->isActive())
        m_trackBarTimer->start();
}

void InspectionLayer::tell(const QString& sentence)
{
    m_announcer->announce(sentence);
}

void InspectionLayer::tellProgress()
{
    const QString text = m_widgets.progress ? m_widgets.progress(false) : QString();
    if (text.isEmpty()) {
        m_progressTimer->stop();
        return;
    }
    tell(text);
}

QString InspectionLayer::geneCountText(int genes)
{
    if (genes == 1)
        return QStringLiteral("Tasa de Mutación: 1 gen por mutante,\n"
                              "elegido al azar entre los 9, recibe un valor nuevo");
    // Each draw picks any of the nine genes, so the same one may come twice.
    return QStringLiteral("Tasa de Mutación: %1 genes por mutante;\n"
                          "cada uno, elegido al azar entre los 9, recibe un valor nuevo\n"
                          "(el mismo gen puede salir más de una vez)")
        .arg(genes);
}

const NetworkState& InspectionLayer::net() const
{
    return m_session.state().net;
}

void InspectionLayer::stateChanged(bool byTimer)
{
    scheduleNeuronNames(byTimer ? kHeardMs : kFrameMs);
    // A running trainer is told every few seconds while a screen reader
    // listens, from its start on: a trainer whose every tick fails is told too.
    if (QAccessible::isActive() && !m_progressTimer->isActive())
        m_progressTimer->start();
}

void InspectionLayer::numberFormatChanged()
{
    describeTrackBars();
    m_neuronPopup->setNumberFormat(format());
    scheduleNeuronNames(kFrameMs);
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
    const WeightVector weights = GetWeights(net());
    for (std::size_t i = 0; i < m_widgets.neurons.size(); ++i) {
        const auto& [name, neuron] = kNeurons[i];
        const QStringList lines = NeuronPopup::tableLines(PatternOutputs(weights, neuron), format());
        const QString text =
            QString::fromUtf8(name) + QStringLiteral(". Salida en cada ejemplo: ") + lines.join(QStringLiteral("; "));
        if (m_widgets.neurons[i]->accessibleName() != text)
            m_widgets.neurons[i]->setAccessibleName(text);
    }
}

void InspectionLayer::followFocus(QWidget* now)
{
    auto* label = qobject_cast<ValueLabel*>(now);
    m_focusedLabel = label && label->window() == m_widgets.window ? label : nullptr;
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

bool InspectionLayer::chartKey(const QKeyEvent& key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key.key() == kProgressKey && m_widgets.progress) {
        tell(m_widgets.progress(true));
        return true;
    }
    // What hovering a weight's label shows, on one line.
    const int weight = key.key() - Qt::Key_1;
    if (weight < 0 || weight >= static_cast<int>(m_widgets.weights.size()))
        return false;
    QString text = valueToolTip(m_widgets.weights[static_cast<std::size_t>(weight)]);
    tell(text.replace(QLatin1Char('\n'), QStringLiteral("; ")));
    return true;
}

void InspectionLayer::showNeuronPopup(const Shape* shape)
{
    auto* const found = std::find(m_widgets.neurons.begin(), m_widgets.neurons.end(), shape);
    const Neuron neuron = kNeurons[static_cast<std::size_t>(found - m_widgets.neurons.begin())].second;
    const QPoint at = shape->mapToGlobal(QPoint(shape->width() + 6, -10));
    m_neuronPopup->showFor(neuron, GetWeights(net()), at, format());
    m_popupTimer->start();
}

bool InspectionLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widgets.chart)
        return event->type() == QEvent::KeyPress && chartKey(*static_cast<QKeyEvent*>(event));
    if (auto* shape = qobject_cast<Shape*>(watched)) {
        if (event->type() == QEvent::Enter)
            showNeuronPopup(shape);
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
    for (const InspectedWidgets::Hover& rate : m_widgets.rates)
        if (std::find(rate.widgets.begin(), rate.widgets.end(), widget) != rate.widgets.end())
            text = rate.text();
    if (!widget->toolTip().isEmpty())  // a control's own hint comes first
        text = widget->toolTip() + QLatin1Char('\n') + text;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
    return true;
}

QString InspectionLayer::valueToolTip(const ValueLabel* label) const
{
    const NetworkState& net = this->net();
    const NumberFormat& numbers = format();
    const auto& weights = m_widgets.weights;
    const auto* const found = std::find(weights.begin(), weights.end(), label);
    if (found == weights.end()) {
        const std::array<double, 4> values = {net.x1, net.x2, net.y, net.s};
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (m_widgets.values[i] != label)
                continue;
            // A label still at its "?" has shown nothing: its value was never worked out or loaded.
            if (!label->hasValue())
                return QStringLiteral("%1: todavía sin valor («Evaluar» lo muestra)")
                    .arg(QString::fromUtf8(kValueNames[i]));
            return QStringLiteral("%1 = %2").arg(QString::fromUtf8(kValueNames[i]), numbers.precise(values[i]));
        }
        return {};
    }

    const auto i = static_cast<std::size_t>(found - weights.begin());
    const QString name = label->accessibleName();
    QString text = QStringLiteral("%1 = %2\n").arg(name, numbers.precise(GetWeights(net)[i]));
    const WeightOrigin& origin = m_session.origins()[i];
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
    case WeightOrigin::Action::Other:
        return text + QStringLiteral("Último cambio: otra acción.");
    case WeightOrigin::Action::Backprop:
        break;
    }
    return text + backpropStepText(origin, numbers);
}

QString InspectionLayer::backpropStepText(const WeightOrigin& origin, const NumberFormat& format)
{
    // Each number labelled by what it is: the sum of weight and product is
    // rounded to double, so the change stored is not the product's last digits.
    const auto number = [&format](double v) { return format.precise(v); };
    return QStringLiteral("Último cambio: retropropagación\n"
                          "δ = %1\nentrada = %2\ntasa = %3\ntasa · δ · entrada = %4\n"
                          "cambio guardado (peso nuevo − anterior) = %5")
        .arg(number(origin.delta), number(origin.input), number(origin.rate), number(origin.product),
             number(origin.change));
}
