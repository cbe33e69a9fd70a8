// A label that shows one of the network's numbers on a tooltip-coloured ground.
#pragma once

#include "ui/widgets/next_frame.h"
#include "ui/widgets/number_format.h"
#include "ui/widgets/text_line.h"

#include <QLabel>

// Sizes itself to its text and keeps its left edge where it was placed, as
// the value labels beside the diagram do. A trainer may set a value thousands
// of times a second while the screen shows sixty frames: the label keeps the
// newest value and shows its caption at the next display frame. A new
// caption is shaped once, for both the label's size and its paint.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    ValueLabel(const QString& objectName, const QString& caption, QPoint topLeft, QWidget* parent);
    // Keeps v, to be shown as format.value(v) at the next display frame,
    // unless that is the text already shown by then.
    void setValue(double v, const NumberFormat& format);
    // Writes the value it shows again in `format`; a label that has shown no
    // value yet keeps its initial caption.
    void setNumberFormat(const NumberFormat& format);
    // The newest caption, shown or about to be: what anything that reads the
    // label's value (a screen reader, a hover text, a test) should read.
    const QString& caption() const;
    // Whether it was given a value at all: until then it shows its initial caption.
    bool hasValue() const { return m_hasValue; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showCaption();
    // Sets who fills the label's ground: the label itself or Qt.
    void fillGround();
    // Whether m_line holds what QLabel would lay out and paint.
    bool drawsLine() const;

    double m_value = 0;
    bool m_hasValue = false;  // set at least once: the caption is a number
    NumberFormat m_format;
    mutable QString m_caption;        // the newest caption, once formatted
    mutable bool m_formatted = true;  // m_caption is the text of m_value
    TextLine m_line;                  // the text shown, laid out
    NextFrame m_nextFrame{[this] { showCaption(); }};
};
