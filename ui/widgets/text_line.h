// One line of plain text laid out once, for both its size and its paint.
#pragma once

#include "ui/widgets/glyph_steps.h"

#include <QFont>
#include <QGlyphRun>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QRect;

// Lays out a line of text as QFontMetrics::boundingRect(rect, Qt::AlignLeft,
// text) and QPainter::drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text)
// lay it out, left to right, and keeps the layout: its size and its paint
// are then the ones those two give, with the text shaped once rather than
// once for each. A QLabel whose text changes every frame shapes it twice.
//
// A line of digits and signs is not shaped at all: it is put together from
// the glyphs of the characters it has shaped before (GlyphSteps).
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
    // Whether the line was put together from glyphs shaped before.
    bool composed() const { return m_composed; }
    // Forgets the glyphs shaped before: for a font that changed its device,
    // which QFont's == does not tell.
    void forgetGlyphs() { m_steps.reset(); }

private:
    QTextLayout m_layout;
    std::shared_ptr<GlyphSteps> m_steps;  // of m_font
    QGlyphRun m_run;                      // the line, where it was put together
    QString m_text;
    QFont m_font;
    bool m_laidOut = false;
    bool m_composed = false;
    qreal m_width = 0;   // the line's natural width
    qreal m_height = 0;  // its ascent and descent, without the leading
    QSize m_size;
};
