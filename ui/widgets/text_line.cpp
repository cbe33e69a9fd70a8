// A line of text shaped once and drawn frame after frame.
#include "ui/widgets/text_line.h"

#include <QPainter>
#include <QRectF>
#include <QTextLine>

#include <algorithm>

void TextLine::setText(const QString& text, const QFont& font)
{
    m_text = text;
    m_font = font;
    // What QPainter lays out otherwise (several lines, tabs, length variants,
    // right-to-left text aligned right) or not at all (nothing) is left to it.
    m_laidOut = !text.isEmpty() && !text.isRightToLeft() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\x9c';
    });
    m_composed = false;
    if (!m_laidOut) {
        m_layout.clearLayout();
        m_size = {};
        return;
    }
    if (!m_steps || !(m_steps->font() == font))
        m_steps = GlyphSteps::of(font);
    if (m_steps->compose(text, m_run, m_width)) {
        m_composed = true;
        m_height = m_steps->height();
        m_layout.clearLayout();
    } else {
        const LaidOutLine line = LayOutLine(m_layout, text, font);
        m_width = line.width;
        m_height = line.height;
        m_laidOut = line.whole;
    }
    m_size = QRectF(0, 0, m_width, m_height).toAlignedRect().size();
}

bool TextLine::holds(const QString& text, const QFont& font) const
{
    return m_laidOut && m_text == text && m_font == font;
}

void TextLine::draw(QPainter& painter, const QRect& rect) const
{
    if (!m_laidOut)
        return;
    const QRectF bounds(rect.x(), rect.y() + (rect.height() - m_height) / 2, m_width, m_height);
    // A rectangle smaller than the text cuts it, as QPainter::drawText cuts it.
    const bool cut = !QRectF(rect).contains(bounds);
    if (cut) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    // A glyph run draws the glyphs QTextLine::draw would, at the same places.
    if (m_composed)
        painter.drawGlyphRun(bounds.topLeft(), m_run);
    else
        m_layout.lineAt(0).draw(&painter, bounds.topLeft());
    if (cut)
        painter.restore();
}
