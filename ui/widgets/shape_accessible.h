// What screen readers are told about a neuron's shape.
#pragma once

#include <QAccessibleWidget>

class Shape;

// The shape is heard by the name it composes when asked (Shape::spokenName),
// so a reader that asks hears the newest outputs, and nothing is sent to it
// while they change.
class ShapeAccessible : public QAccessibleWidget {
public:
    explicit ShapeAccessible(Shape* shape);

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
};
