// What the window offers beyond its fixed layout: the neuron popups, the value
// and rate tooltips, what screen readers are told, the keyboard shortcuts and
// single training steps.
#pragma once

#include "model/network.h"
#include "training/backprop.h"
#include "training/inspection.h"
#include "ui/tick_meter.h"

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class NeuronPopup;
class QTimer;
class Shape;
class TForm1;
class ValueLabel;
struct ProgramState;

// Looks at the window and the program state without changing either: hovering
// and reading never move a weight, a caption or a chart point. The one
// exception is a single step, which runs exactly one timer tick on request.
class InspectionLayer : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    InspectionLayer(TForm1& form, const ProgramState& state);
    ~InspectionLayer() override;

    // Gives the value labels and the toggles their own accessible interfaces;
    // done before the first of them is created.
    static void installAccessibleInterfaces();

    NeuronPopup* neuronPopup() const { return m_neuronPopup; }
    // The hover texts of a value label and of the two timers' controls.
    QString valueToolTip(const ValueLabel* label) const;
    QString backpropRateToolTip() const;
    QString geneticRateToolTip() const;

    // What last changed the weights, for the value tooltips.
    void recordAction(WeightOrigin::Action action);
    void recordBackpropStep(const WeightVector& before, const BackpropTrace& trace);
    void recordGeneration();

    // One tick of a trainer through the timer's own handler and guard; does
    // nothing while that trainer's timer runs.
    void stepBackprop();
    void stepGenetic();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchHovers();
    void addShortcuts();
    void addStepCommands();
    void nameForScreenReaders();
    void showNeuronPopup(const Shape* shape);

    // A screen reader started or stopped listening.
    void accessibilityActiveChanged(bool active) override;
    // The neurons' names carry their outputs and follow the weights, only
    // while a screen reader listens: at the next frame after a user's action,
    // at most once a second while a trainer runs.
    void scheduleNeuronNames(int delayMs);
    void nameNeurons();
    // The track bars' values in their units.
    void describeTrackBars();
    // A focused value label announces its new caption at most once a second.
    void followFocus(QWidget* now);
    void announceCaption();

    TForm1& m_form;
    const ProgramState& m_state;
    NeuronPopup* m_neuronPopup = nullptr;
    QTimer* m_popupTimer = nullptr;     // follows the weights once per display frame
    QTimer* m_namesTimer = nullptr;     // one pending refresh of the neurons' names
    QTimer* m_announceTimer = nullptr;  // watches the focused value label once a second
    QPointer<ValueLabel> m_focusedLabel;
    QString m_announcedCaption;
    WeightOrigins m_origins{};
    std::int64_t m_generation = 0;  // generations since "Inicializa"
    TickMeter m_backpropMeter, m_geneticMeter;
};
