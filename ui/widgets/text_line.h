// One line of plain text laid out once, for both its size and its paint.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextLayout>

class QPainter;
class QRect;

// Lays out a line of text as QFontMetrics::boundingRect(rect, Qt::AlignLeft,
// text) and QPainter::drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text)
// lay it out, left to right, and keeps the layout: its size and its paint
// are then the ones those two give, with the text shaped once rather than
// once for each. A QLabel whose text changes every frame shapes it twice.
class TextLine {
public:
    // `font` is the font of the widget it is drawn on, which knows its device.
    void setText(const QString& text, const QFont& font);
    // Whether it holds `text` laid out in `font`: not for a text it does not
    // lay out as QPainter does (an empty one, several lines, right to left).
    bool holds(const QString& text, const QFont& font) const;
    // The size QFontMetrics::boundingRect gives.
    QSize size() const { return m_size; }
    // Draws the line left-aligned and centred vertically in `rect`, in the painter's pen.
    void draw(QPainter& painter, const QRect& rect) const;

private:
    QTextLayout m_layout;
    QString m_text;
    QFont m_font;
    bool m_laidOut = false;
    qreal m_width = 0;   // the line's natural width
    qreal m_height = 0;  // its ascent and descent, without the leading
    QSize m_size;
};
