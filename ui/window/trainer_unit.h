// What one trainer has in the window, made and wired the same way for each.
#pragma once

#include "ui/core/tick_meter.h"
#include "ui/window/trainer_host.h"

#include <QKeySequence>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class NumberFormat;
class QAction;
class QPushButton;
class QWidget;
class TickTimer;

// A trainer's initialise button with "Repetir el inicio" in its menu, its run
// toggle ("Entrenar") and the timer the toggle starts; the keys that start,
// stop and step it ("Un paso" in the toggle's menu, and the run key inside
// the error box); the meter of the ticks its timer achieves, and the text
// that tells their rate. Every action runs through the host window's error guard.
class TrainerUnit : public QObject {
    Q_OBJECT
public:
    // The controls' names, texts and places in the window.
    struct Layout {
        const char* initName = nullptr;
        const char* initText = nullptr;
        QRect initGeometry;
        const char* toggleName = nullptr;
        QRect toggleGeometry;
        const char* timerName = nullptr;
        int interval = 0;  // ms at start
    };
    struct Texts {
        const char* trainer = nullptr;  // what screen readers hear beside "Entrenar": "retropropagación"
        const char* panel = nullptr;    // the panel's heading, heard beside the initialise button
        const char* toolTip = nullptr;  // the toggle's hint, before its keys: "Entrenar por retropropagación"
        const char* rate = nullptr;     // "Timer de retropropagación cada %1 ms: %2"
        const char* unit = nullptr;     // what the timer makes per tick: "ticks"
    };
    struct Keys {
        QKeySequence run;                // starts and stops the trainer, as a click on the toggle
        Qt::Key step = Qt::Key_unknown;  // one tick of a stopped trainer
    };
    struct Actions {
        std::function<void()> init;  // the initialise button's click
        std::function<void()> tick;  // one tick of the timer
        // The toggle's click; without one the timer runs while the toggle is down.
        std::function<void()> toggled;
        // "Repetir el inicio" in the initialise button's menu, and whether it
        // can be done now; without one the button has no menu.
        std::function<void()> repeat;
        std::function<bool()> canRepeat;
        // Tells a screen reader what a step the user asked for did.
        std::function<void()> stepped;
    };

    // The controls go into `window`, whose `host` guards their actions.
    TrainerUnit(QWidget& window, TrainerHost& host, const Layout& layout, const Texts& texts, const Keys& keys,
                Actions actions);

    // "Inicios de ejemplo" in the initialise button's menu, below "Repetir el
    // inicio": a submenu with an entry per start, each run through the guard.
    struct Example {
        QString name;
        std::function<void()> start;
    };
    void addExamples(const std::vector<Example>& examples);

    QPushButton* initButton() const { return m_init; }
    QPushButton* toggle() const { return m_toggle; }
    TickTimer* timer() const { return m_timer; }

    // One tick through the timer's own action and the guard; nothing while the timer runs.
    void step();
    // How often the timer is asked to tick and how often it does.
    QString rateText(const NumberFormat& format) const;
    const TickMeter& meter() const { return m_meter; }

private:
    // The toggle's hint and its menu entry "Un paso", each naming its keys.
    void addCommands(const Keys& keys);
    void addRepeat();
    void updateRepeat();
    // Started, stopped or a different interval: the meter starts afresh and
    // "Un paso" is offered only while the timer is stopped.
    void timerRestarted();

    QWidget& m_window;
    TrainerHost& m_host;
    Texts m_texts;
    Actions m_actions;
    QPushButton* m_init = nullptr;
    QAction* m_repeat = nullptr;
    QPushButton* m_toggle = nullptr;
    TickTimer* m_timer = nullptr;
    QAction* m_stepAction = nullptr;  // "Un paso" in the toggle's menu
    TickMeter m_meter;
};
