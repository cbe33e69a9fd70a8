// What one trainer has in the window, wired the same way for both.
#pragma once

#include "ui/tick_meter.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

class NumberFormat;
class QPushButton;
class QTimer;
class TForm1;

// A trainer's initialise button, its run toggle and the timer the toggle
// starts, with the handlers the window has for them; the keys that start,
// stop and step it ("Un paso" in the toggle's menu); the meter of the ticks
// its timer achieves, and the text that tells their rate.
class TrainerUnit : public QObject {
    Q_OBJECT
public:
    using Handler = void (TForm1::*)();

    struct Controls {
        QPushButton* init;
        QPushButton* toggle;
        QTimer* timer;
        Handler initClick, toggleClick, tick;
    };
    struct Texts {
        const char* trainer;   // what screen readers hear beside "Entrenar": "retropropagación"
        const char* toolTip;   // the toggle's hint, naming its keys
        const char* stepText;  // the toggle's menu entry: "Un paso (F7)"
        const char* rate;      // "Timer de retropropagación cada %1 ms: %2"
        const char* unit;      // what the timer makes per tick: "ticks"
    };

    TrainerUnit(TForm1& form, const Controls& controls, const Texts& texts, const QKeySequence& runKey,
                Qt::Key stepKey);

    // One tick through the timer's own handler and guard; nothing while the timer runs.
    void step();
    // How often the timer is asked to tick and how often it does.
    QString rateText(const NumberFormat& format) const;
    const TickMeter& meter() const { return m_meter; }

private:
    void addCommands(const QKeySequence& runKey, Qt::Key stepKey);

    TForm1& m_form;
    Controls m_controls;
    Texts m_texts;
    TickMeter m_meter;
};
