// The accessible interface of the neurons' shapes.
#include "ui/widgets/shape_accessible.h"

#include "ui/widgets/network_diagram.h"

// Answers a request for a shape's name by composing it at that moment; QAccessibleWidget supplies
// the other texts.
ShapeAccessible::ShapeAccessible(Shape* shape) : QAccessibleWidget(shape)
{
}

QAccessibleInterface* ShapeAccessible::create(const QString& className, QObject* object)
{
    // Null lets Qt try other factories; the match is what makes the cast below valid.
    if (className != QLatin1String("Shape"))
        return nullptr;
    return new ShapeAccessible(static_cast<Shape*>(object));
}

QString ShapeAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return static_cast<const Shape*>(widget())->spokenName();
    return QAccessibleWidget::text(t);
}
