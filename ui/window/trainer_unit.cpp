// A trainer's controls, keys and tick meter.
#include "ui/window/trainer_unit.h"

#include "ui/widgets/number_format.h"
#include "ui/widgets/popup_menu.h"
#include "ui/widgets/tick_timer.h"
#include "ui/window/form_controls.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace {

// A key as the window writes it in its texts, whatever language Qt's own texts are in: "Ctrl+E", "F7".
QString KeyText(const QKeySequence& key)
{
    return key.toString(QKeySequence::PortableText);
}

}  // namespace

TrainerUnit::TrainerUnit(QWidget& window, TrainerHost& host, const Layout& layout, const Texts& texts, const Keys& keys,
                         Actions actions)
    : QObject(&window), m_window(window), m_host(host), m_texts(texts), m_actions(std::move(actions))
{
    m_init = MakeButton(&window, layout.initName, QString::fromUtf8(layout.initText), layout.initGeometry);
    m_toggle = MakeButton(&window, layout.toggleName, QStringLiteral("Entrenar"), layout.toggleGeometry, true);
    m_timer = MakeTimer(&window, layout.timerName, layout.interval);
    if (!m_actions.toggled)
        m_actions.toggled = [this] { SetTimerEnabled(m_timer, m_toggle->isChecked()); };

    using Caller = TrainerHost::Caller;
    connect(m_init, &QPushButton::clicked, this, [this] {
        m_host.runGuarded(m_actions.init, Caller::User);
        updateRepeat();
    });
    connect(m_toggle, &QPushButton::clicked, this, [this] { m_host.runGuarded(m_actions.toggled, Caller::User); });
    connect(m_timer, &TickTimer::timeout, this, [this] { m_host.runGuarded(m_actions.tick, Caller::Timer); });
    connect(m_timer, &TickTimer::timeout, this, [this] { m_meter.tick(); });
    connect(m_timer, &TickTimer::restarted, this, &TrainerUnit::timerRestarted);
    addCommands(keys);
    addRepeat();
}

void TrainerUnit::addRepeat()
{
    if (!m_actions.repeat)
        return;
    // Nothing to repeat until the button has been pressed once.
    m_repeat = new QAction(QStringLiteral("Repetir el inicio"), m_init);
    m_repeat->setEnabled(false);
    connect(m_repeat, &QAction::triggered, this, [this] {
        m_host.runGuarded(m_actions.repeat, TrainerHost::Caller::User);
        updateRepeat();
    });
    m_init->addAction(m_repeat);
    OfferActionsMenu(m_init);
}

void TrainerUnit::addExamples(const std::vector<Example>& examples)
{
    auto* menu = new QMenu(QStringLiteral("Inicios de ejemplo"), m_init);
    for (const Example& example : examples)
        connect(menu->addAction(example.name), &QAction::triggered, this, [this, start = example.start] {
            m_host.runGuarded(start, TrainerHost::Caller::User);
            updateRepeat();
        });
    const bool offered = !m_init->actions().isEmpty();
    m_init->addAction(menu->menuAction());
    if (!offered)
        OfferActionsMenu(m_init);
}

void TrainerUnit::updateRepeat()
{
    if (m_repeat)
        m_repeat->setEnabled(m_actions.canRepeat && m_actions.canRepeat());
}

void TrainerUnit::timerRestarted()
{
    // The rate of the grid before says nothing of this one; and a running
    // trainer takes no single step.
    m_meter.restart(std::chrono::milliseconds(m_timer->interval()));
    m_stepAction->setEnabled(!m_timer->isActive());
}

void TrainerUnit::addCommands(const Keys& keys)
{
    QPushButton* toggle = m_toggle;
    const QString stepKey = KeyText(QKeySequence(keys.step));
    toggle->setToolTip(
        QStringLiteral("%1 (%2); un paso: %3").arg(QString::fromUtf8(m_texts.toolTip), KeyText(keys.run), stepKey));
    toggle->setAccessibleDescription(QString::fromUtf8(m_texts.trainer));
    // "Inicializar" and "Inicializa" differ by a letter: each is heard with
    // its panel's heading, which names the trainer.
    m_init->setAccessibleDescription(QString::fromUtf8(m_texts.panel));

    // The toggle owns its shortcut, which is how screen readers learn it. A
    // screen reader speaks only of the focused control, so the toggle then
    // takes the focus and its new state is heard.
    connect(new QShortcut(keys.run, toggle), &QShortcut::activated, toggle, [toggle] {
        toggle->click();
        if (QAccessible::isActive())
            toggle->setFocus(Qt::ShortcutFocusReason);
    });
    // The error box is modal and blocks the window's shortcuts while it is up:
    // it carries the same key, so a trainer that fails on every tick can be
    // stopped from the box itself.
    connect(new QShortcut(keys.run, m_host.errorBox()), &QShortcut::activated, toggle, &QAbstractButton::click);

    // The menu's text names the key, so the action carries no shortcut of its
    // own (the menu would show it twice); the key works from anywhere in the window.
    m_stepAction = new QAction(QStringLiteral("Un paso (%1)").arg(stepKey), toggle);
    m_stepAction->setEnabled(!m_timer->isActive());
    connect(m_stepAction, &QAction::triggered, this, &TrainerUnit::step);
    toggle->addAction(m_stepAction);
    OfferActionsMenu(toggle);
    connect(new QShortcut(QKeySequence(keys.step), &m_window), &QShortcut::activated, this, &TrainerUnit::step);
}

void TrainerUnit::step()
{
    // The step and what it did told, only when the step ran to its end.
    if (!m_timer->isActive())
        m_host.runGuarded(
            [this] {
                m_actions.tick();
                if (m_actions.stepped)
                    m_actions.stepped();
            },
            TrainerHost::Caller::User);
}

QString TrainerUnit::rateText(const NumberFormat& format) const
{
    const int interval = m_timer->interval();
    const double requested = 1000.0 / interval;
    const double achieved = m_meter.perSecond();
    const QString unit = QString::fromUtf8(m_texts.unit);
    QString rate;
    if (!m_timer->isActive())
        rate = QStringLiteral("pedidos %1 %2/s; ahora detenido").arg(format.fixed(requested, 1), unit);
    else if (achieved <= 0)
        rate = QStringLiteral("pedidos %1 %2/s; midiendo los logrados").arg(format.fixed(requested, 1), unit);
    else
        rate = QStringLiteral("pedidos %1 %2/s, logrados %3 %2/s (%4 %)")
                   .arg(format.fixed(requested, 1), unit, format.fixed(achieved, 1),
                        format.fixed(100 * achieved / requested, 0));
    return QString::fromUtf8(m_texts.rate).arg(interval).arg(rate);
}
