// A label that shows one of the network's numbers on a tooltip-coloured ground.
#pragma once

#include <QLabel>

// Sizes itself to its text and keeps its left edge where it was placed, as
// the value labels beside the diagram do.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    ValueLabel(const QString& objectName, const QString& caption, QPoint topLeft, QWidget* parent);
    // Sets the caption; the same text as shown does nothing.
    void setCaption(const QString& caption);
};
