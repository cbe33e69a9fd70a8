// What the inspection layer tells a screen reader beyond the controls' names:
// the track bars in their units, the panel a focus enters, the sentences of
// the window's actions and a running trainer's progress.
#include "ui/inspection/inspection_layer.h"

#include "ui/core/spoken_text.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/number_format.h"

#include <QAccessible>
#include <QSlider>
#include <QTimer>

#include <algorithm>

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
    const QString text = m_widgets.progress ? m_widgets.progress(nullptr) : QString();
    if (text.isEmpty()) {
        m_progressTimer->stop();
        return;
    }
    tell(text);
}
