// Lines of digits and signs from glyphs shaped alone and in pairs.
#include "ui/widgets/glyph_steps.h"

#include <QPointF>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// As wide as QPainter lets a line grow that does not wrap.
constexpr qreal kUnwrappedWidth = 0x01000000;

// Whether c is shaped the same in every script and direction around it, so
// that its glyph and its steps learnt in one line hold in any other line of
// such characters. What falls outside (letters, marks, spaces, controls,
// right-to-left and Arabic numbers) is left to QTextLayout.
bool ShapesAlike(QChar c)
{
    const auto oneOf = [](auto value, std::initializer_list<decltype(value)> values) {
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    return !c.isSurrogate() && !c.isSpace() && c.script() == QChar::Script_Common
        && oneOf(c.category(),
                 {QChar::Number_DecimalDigit, QChar::Number_Other, QChar::Punctuation_Connector,
                  QChar::Punctuation_Dash, QChar::Punctuation_Other, QChar::Symbol_Math, QChar::Symbol_Currency})
        && oneOf(c.direction(), {QChar::DirEN, QChar::DirES, QChar::DirET, QChar::DirCS, QChar::DirON});
}

// A line as QTextLayout shapes it: its only glyph run, or an empty one where
// it gives several or none.
GlyphSteps::Shaped Shape(const QString& text, const QFont& font)
{
    QTextLayout layout;
    GlyphSteps::Shaped shaped;
    shaped.line = LayOutLine(layout, text, font);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (shaped.line.whole && runs.size() == 1)
        shaped.run = runs.front();
    return shaped;
}

}  // namespace

LaidOutLine LayOutLine(QTextLayout& layout, const QString& text, const QFont& font)
{
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    layout.setText(text);
    layout.setFont(font);
    layout.setTextOption(option);
    // The shaped glyphs are kept for every later draw.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(kUnwrappedWidth);
    line.setPosition(QPointF(0, 0));
    LaidOutLine laidOut;
    laidOut.width = line.naturalTextWidth();
    // QTextLine::height() rounds up; QPainter centres the height unrounded.
    laidOut.height = line.ascent() + line.descent();
    laidOut.whole = line.textLength() == text.size();
    layout.endLayout();
    return laidOut;
}

GlyphSteps::GlyphSteps(const QFont& font, const QRawFont& engine)
    : m_font(font),
      m_engine(engine),
      // Lines drawn over or through the text are drawn by another path for a glyph run.
      m_usable(!font.underline() && !font.overline() && !font.strikeOut())
{
}

std::shared_ptr<GlyphSteps> GlyphSteps::of(const QFont& font)
{
    // Held by the lines alone, so that no font engine outlives the widgets
    // drawn in it (and the application).
    thread_local std::vector<std::weak_ptr<GlyphSteps>> known;
    known.erase(std::remove_if(known.begin(), known.end(), [](const auto& k) { return k.expired(); }), known.end());
    const QRawFont engine = Shape(QStringLiteral("0"), font).run.rawFont();
    for (const std::weak_ptr<GlyphSteps>& k : known) {
        std::shared_ptr<GlyphSteps> same = k.lock();
        if (same->m_font == font && same->m_engine == engine)
            return same;
    }
    auto steps = std::make_shared<GlyphSteps>(font, engine);
    known.push_back(steps);
    return steps;
}

bool GlyphSteps::compose(QStringView text, QGlyphRun& run, qreal& width)
{
    if (!m_usable || text.isEmpty())
        return false;
    Line line(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if ((line[i] = find(text[i].unicode())) < 0)
            return false;
    if (line.size() > 1 && !pair(line[line.size() - 2], line.back()).tailKnown
        && !learnTail(line[line.size() - 2], line.back()))
        return false;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    place(line, glyphs, positions, width);
    run = m_run;
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return true;
}

int GlyphSteps::find(char16_t c)
{
    for (qsizetype g = 0; g < m_glyphs.size(); ++g)
        if (m_glyphs[g].c == c)
            return static_cast<int>(g);
    return learn(c);
}

GlyphSteps::Shaped GlyphSteps::shape(const Line& line) const
{
    QString text;
    for (const int g : line)
        text.append(QChar{m_glyphs[g].c});
    Shaped shaped = Shape(text, m_font);
    // The glyphs learnt, each in the font of the others, on one baseline and in one height.
    const QList<quint32> indexes = shaped.run.glyphIndexes();
    const QList<QPointF> positions = shaped.run.positions();
    const bool same = shaped.run.rawFont() == m_run.rawFont() && shaped.line.height == m_height
        && std::equal(indexes.begin(), indexes.end(), line.begin(), line.end(),
                      [this](quint32 index, int g) { return index == m_glyphs[g].index; })
        && std::all_of(positions.begin(), positions.end(), [this](QPointF at) { return at.y() == m_baseline; });
    return same ? shaped : Shaped{};
}

int GlyphSteps::learn(char16_t c)
{
    if (!m_usable || !ShapesAlike(QChar(c)))
        return -1;
    // Once learning fails, the font is left to QTextLayout for good.
    m_usable = false;
    const Shaped single = Shape(QString(QChar{c}), m_font);
    if (single.run.glyphIndexes().size() != 1)
        return -1;
    const QPointF at = single.run.positions().front();
    if (m_glyphs.isEmpty()) {
        m_run = single.run;
        m_baseline = at.y();
        m_height = single.line.height;
    }
    const int k = static_cast<int>(m_glyphs.size());
    m_glyphs.append({c, single.run.glyphIndexes().front(), at.x(), single.line.width - at.x()});
    if (shape({k}).run.glyphIndexes().isEmpty())
        return -1;

    // Room for one more row and column of pairs.
    const qsizetype stride = m_glyphs.size();
    QList<Pair> pairs(stride * stride);
    for (qsizetype first = 0; first < m_stride; ++first)
        std::copy_n(m_pairs.cbegin() + first * m_stride, m_stride, pairs.begin() + first * stride);
    m_pairs = std::move(pairs);
    m_stride = stride;

    // A line that holds c before and after each glyph learnt before, and
    // after itself, gives every new step: c a0 c a1 ... c ak-1 c c.
    Line learning;
    for (int a = 0; a < k; ++a)
        learning << k << a;
    learning << k << k;
    const Shaped learnt = shape(learning);
    const QList<QPointF> stands = learnt.run.positions();
    if (stands.isEmpty())
        return -1;
    for (qsizetype i = 0; i + 1 < learning.size(); ++i)
        pair(learning[i], learning[i + 1]).step = stands[i + 1].x() - stands[i].x();
    if (!learnTail(k, k))
        return -1;

    // That line and another of the same glyphs in other neighbours,
    // ak-1 c ... a0 c c c, put together from the steps must be the lines
    // shaped, to the bit.
    Line check;
    for (int a = k - 1; a >= 0; --a)
        check << a << k;
    check << k << k << k;
    if (!puts(learning, learnt) || !puts(check, shape(check)))
        return -1;
    m_usable = true;
    return k;
}

bool GlyphSteps::learnTail(int first, int second)
{
    const Line line{first, second};
    const Shaped shaped = shape(line);
    Pair& p = pair(first, second);
    const QList<QPointF> at = shaped.run.positions();
    // The pair at the start of a line stands as it stood amid one.
    if (at.isEmpty() || at[0].x() != m_glyphs[first].lead || at[1].x() - at[0].x() != p.step) {
        m_usable = false;
        return false;
    }
    p.tail = shaped.line.width - at[1].x();
    p.tailKnown = true;
    return true;
}

bool GlyphSteps::puts(const Line& line, const Shaped& shaped) const
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal width = 0;
    place(line, glyphs, positions, width);
    const QList<QPointF> shapedAt = shaped.run.positions();
    return !shapedAt.isEmpty() && width == shaped.line.width
        && std::equal(positions.begin(), positions.end(), shapedAt.begin(), shapedAt.end(),
                      [](QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); });
}

void GlyphSteps::place(const Line& line, QList<quint32>& glyphs, QList<QPointF>& positions, qreal& width) const
{
    glyphs.resize(line.size());
    positions.resize(line.size());
    qreal x = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const Glyph& g = m_glyphs[line[i]];
        // Positions are in 1/64 of a pixel: these sums are exact.
        x = i == 0 ? g.lead : x + pair(line[i - 1], line[i]).step;
        glyphs[i] = g.index;
        positions[i] = QPointF(x, m_baseline);
    }
    width = x + (line.size() == 1 ? m_glyphs[line.back()].tail : pair(line[line.size() - 2], line.back()).tail);
}
