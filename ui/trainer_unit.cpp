// A trainer's controls, keys and tick meter.
#include "ui/trainer_unit.h"

#include "ui/number_format.h"
#include "ui/unit1.h"

#include <QAccessible>
#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

TrainerUnit::TrainerUnit(TForm1& form, const Controls& controls, const Texts& texts, const QKeySequence& runKey,
                         Qt::Key stepKey)
    : QObject(&form), m_form(form), m_controls(controls), m_texts(texts)
{
    const auto guarded = [this](Handler handler, TForm1::Caller caller) {
        return [this, handler, caller] { m_form.runGuarded(handler, caller); };
    };
    connect(controls.init, &QPushButton::clicked, this, guarded(controls.initClick, TForm1::Caller::User));
    connect(controls.toggle, &QPushButton::clicked, this, guarded(controls.toggleClick, TForm1::Caller::User));
    connect(controls.timer, &QTimer::timeout, this, guarded(controls.tick, TForm1::Caller::Timer));
    connect(controls.timer, &QTimer::timeout, this, [this] { m_meter.tick(); });
    addCommands(runKey, stepKey);
}

void TrainerUnit::addCommands(const QKeySequence& runKey, Qt::Key stepKey)
{
    QPushButton* toggle = m_controls.toggle;
    toggle->setToolTip(QString::fromUtf8(m_texts.toolTip));
    toggle->setAccessibleDescription(QString::fromUtf8(m_texts.trainer));

    // The toggle owns its shortcut, which is how screen readers learn it. A
    // screen reader speaks only of the focused control, so the toggle then
    // takes the focus and its new state is heard.
    connect(new QShortcut(runKey, toggle), &QShortcut::activated, toggle, [toggle] {
        toggle->click();
        if (QAccessible::isActive())
            toggle->setFocus(Qt::ShortcutFocusReason);
    });
    // The error box is modal and blocks the window's shortcuts while it is up:
    // it carries the same key, so a trainer that fails on every tick can be
    // stopped from the box itself.
    connect(new QShortcut(runKey, m_form.errorBox()), &QShortcut::activated, toggle, &QAbstractButton::click);

    // The menu's text names the key, so the action carries no shortcut of its
    // own (the menu would show it twice); the key works from anywhere in the window.
    auto* action = new QAction(QString::fromUtf8(m_texts.stepText), toggle);
    connect(action, &QAction::triggered, this, &TrainerUnit::step);
    toggle->addAction(action);
    toggle->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(new QShortcut(QKeySequence(stepKey), &m_form), &QShortcut::activated, this, &TrainerUnit::step);
}

void TrainerUnit::step()
{
    if (!m_controls.timer->isActive())
        m_form.runGuarded(m_controls.tick);
}

QString TrainerUnit::rateText(const NumberFormat& format) const
{
    const int interval = m_controls.timer->interval();
    const double requested = 1000.0 / interval;
    const double achieved = m_meter.perSecond();
    const QString unit = QString::fromUtf8(m_texts.unit);
    const QString rate = achieved <= 0
        ? QStringLiteral("pedidos %1 %2/s; ahora detenido").arg(format.fixed(requested, 1), unit)
        : QStringLiteral("pedidos %1 %2/s, logrados %3 %2/s (%4 %)")
              .arg(format.fixed(requested, 1), unit, format.fixed(achieved, 1),
                   format.fixed(100 * achieved / requested, 0));
    return QString::fromUtf8(m_texts.rate).arg(interval).arg(rate);
}
