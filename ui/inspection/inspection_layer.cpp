// The hover views and what screen readers are told, laid over the main window;
// the spoken sentences and the track bars' units are in inspection_speech.cpp,
// the hover texts in inspection_tooltips.cpp.
#include "ui/inspection/inspection_layer.h"

#include "training/program_state.h"
#include "training/session.h"
#include "ui/core/spoken_text.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/composed_text_accessible.h"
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

}  // namespace

InspectionLayer::InspectionLayer(const InspectedWidgets& widgets, const Session& session, QObject* parent)
    : QObject(parent), m_widgets(widgets), m_session(session)
{
    setObjectName(QStringLiteral("InspectionLayer"));
    m_neuronPopup = new NeuronPopup(widgets.window);
    m_popupTimer = new QTimer(this);
    m_popupTimer->setInterval(kFrameMs);
    connect(m_popupTimer, &QTimer::timeout, this, [this] { m_neuronPopup->follow(GetWeights(net())); });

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

    watchHovers();
    nameForScreenReaders();
}

InspectionLayer::~InspectionLayer() = default;

void InspectionLayer::installAccessibleInterfaces()
{
    QAccessible::installFactory(WindowAccessible);
    QAccessible::installFactory(ValueLabelAccessible::create);
    // A neuron is heard by its name, its outputs in every example and its gate.
    QAccessible::installFactory(ComposedTextAccessible<Shape, QAccessible::Name, &Shape::spokenName>::create);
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
        answerChartKeys(m_widgets.chart);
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
    for (std::size_t i = 0; i < w.neurons.size(); ++i) {
        w.neurons[i]->setAccessibleName(QString::fromUtf8(kNeurons[i].first));
        // The window's shapes may outlive this layer by a moment as the window closes.
        w.neurons[i]->setSpokenName([layer = QPointer<const InspectionLayer>(this), i] {
            return layer ? layer->neuronName(i) : QString::fromUtf8(kNeurons[i].first);
        });
    }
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

const NetworkState& InspectionLayer::net() const
{
    return m_session.state().net;
}

void InspectionLayer::stateChanged()
{
    // A running trainer is told every few seconds while a screen reader
    // listens, from its start on: a trainer whose every tick fails is told too.
    if (QAccessible::isActive() && !m_progressTimer->isActive())
        m_progressTimer->start();
}

void InspectionLayer::numberFormatChanged()
{
    describeTrackBars();
    m_neuronPopup->setNumberFormat(format());
}

QString InspectionLayer::neuronName(std::size_t index) const
{
    // What the popup's table shows, on one line after the neuron's name: a
    // screen reader's review of the window reads names, not descriptions.
    const auto& [name, neuron] = kNeurons[index];
    const QStringList lines = NeuronPopup::tableLines(PatternOutputs(GetWeights(net()), neuron), format());
    return QString::fromUtf8(name) + QStringLiteral(". Salida en cada ejemplo: ") + lines.join(QStringLiteral("; "));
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

void InspectionLayer::answerChartKeys(QWidget* chart)
{
    std::erase_if(m_keyCharts, [](const QPointer<QWidget>& other) { return other.isNull(); });
    if (std::find(m_keyCharts.begin(), m_keyCharts.end(), chart) != m_keyCharts.end())
        return;
    m_keyCharts.emplace_back(chart);
    chart->installEventFilter(this);
}

bool InspectionLayer::chartKey(QWidget* chart, const QKeyEvent& key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Told in the chart's own window: the main one or the large view.
    const auto tellThere = [&](const QString& text) {
        Announcer* own = Announcer::of(chart);
        (own ? own : m_announcer)->announce(text);
    };
    if (key.key() == kProgressKey && m_widgets.progress) {
        tellThere(m_widgets.progress(chart));
        return true;
    }
    // What hovering a weight's label shows, on one line.
    const int weight = key.key() - Qt::Key_1;
    if (weight < 0 || weight >= static_cast<int>(m_widgets.weights.size()))
        return false;
    QString text = valueToolTip(m_widgets.weights[static_cast<std::size_t>(weight)]);
    tellThere(text.replace(QLatin1Char('\n'), QStringLiteral("; ")));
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
    if (std::find(m_keyCharts.begin(), m_keyCharts.end(), watched) != m_keyCharts.end())
        return event->type() == QEvent::KeyPress
            && chartKey(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event));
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
