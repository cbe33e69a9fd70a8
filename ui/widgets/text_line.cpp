// A line of text shaped once and drawn frame after frame.
#include "ui/widgets/text_line.h"

#include <QPainter>
#include <QRectF>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>

namespace {

// As wide as QPainter lets a line grow that does not wrap.
constexpr qreal kUnwrappedWidth = 0x01000000;

}  // namespace

void TextLine::setText(const QString& text, const QFont& font)
{
    m_text = text;
    m_font = font;
    // What QPainter lays out otherwise (several lines, tabs, length variants,
    // right-to-left text aligned right) or not at all (nothing) is left to it.
    m_laidOut = !text.isEmpty() && !text.isRightToLeft() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\x9c';
    });
    if (!m_laidOut) {
        m_layout.clearLayout();
        m_size = {};
        return;
    }
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    m_layout.setText(text);
    m_layout.setFont(font);
    m_layout.setTextOption(option);
    // The shaped glyphs are kept for every later draw.
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    QTextLine line = m_layout.createLine();
    line.setLineWidth(kUnwrappedWidth);
    line.setPosition(QPointF(0, 0));
    m_width = line.naturalTextWidth();
    // QTextLine::height() rounds up; QPainter centres the height unrounded.
    m_height = line.ascent() + line.descent();
    // A line separator would have begun another line.
    m_laidOut = line.textLength() == text.size();
    m_layout.endLayout();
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
    m_layout.lineAt(0).draw(&painter, bounds.topLeft());
    if (cut)
        painter.restore();
}
