// A sentence for screen readers, spoken once, with nothing on screen.
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

// A widget that is never shown, whose accessible interface is a notification
// named by the sentence last announced. Orca 43 speaks a notification when it
// is shown, whichever control has the focus, and leaves the focus where it
// is; with Qt 6.4 it drops name and description changes and reads no object
// attributes (no live regions), so showing a notification is how a result
// reaches the ear.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);
    // The announcer of the window that `widget` is in: a child of that window
    // itself, so that each window's sentences are told there. Null where the
    // window has none.
    static Announcer* of(const QWidget* widget);

    // Tells screen readers `text`, once; nothing while none listens.
    void announce(const QString& text);
    const QString& text() const { return m_text; }
    // How many sentences were told so far.
    int count() const { return m_count; }

private:
    QString m_text;
    int m_count = 0;
};

// The notification that Announcer stands for.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer);
    // The factory for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);
    QString text(QAccessible::Text t) const override;
};
