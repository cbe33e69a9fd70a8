// The hidden notification that carries a sentence to screen readers.
#include "ui/widgets/announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("avisos"));  // until the first sentence
    // Explicitly hidden, it stays so when the window shows: nothing to see,
    // and nothing in a screen reader's review of the window either.
    hide();
}

Announcer* Announcer::of(const QWidget* widget)
{
    return widget ? widget->window()->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void Announcer::announce(const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    m_text = text;
    ++m_count;
    // The event a notification sends as it appears; the reader then asks for its name.
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

AnnouncerAccessible::AnnouncerAccessible(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification)
{
}

QAccessibleInterface* AnnouncerAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("Announcer"))
        return nullptr;
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
}

QString AnnouncerAccessible::text(QAccessible::Text t) const
{
    const QString& said = static_cast<const Announcer*>(widget())->text();
    if (t == QAccessible::Name && !said.isEmpty())
        return said;
    return QAccessibleWidget::text(t);
}
