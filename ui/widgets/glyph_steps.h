// A line of digits and signs put together from glyphs the font has shaped before.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QStringView>

#include <memory>

class QTextLayout;

// What LayOutLine gives.
struct LaidOutLine {
    qreal width = 0;     // the line's natural width
    qreal height = 0;    // its ascent and descent, without the leading
    bool whole = false;  // it holds all of the text: no line separator began another
};

// Lays out `text` in `font` as one line, left to right, as QPainter::drawText
// and QFontMetrics::boundingRect lay out a line that does not wrap.
LaidOutLine LayOutLine(QTextLayout& layout, const QString& text, const QFont& font);

// The glyphs a font gives single characters, the step from each glyph to the
// next one in every pair of them, and how far a line that ends in a pair runs
// past its last glyph: learnt by shaping each new character alone and beside
// every character learnt before, and each pair that ends a line once. A line
// of these characters is then the glyphs QTextLayout would give it, at the
// places it would put them, found by adding steps rather than by shaping the
// line again.
//
// It learns only characters that shape alone in any font that shapes pairs
// alone: numbers, punctuation and symbols common to all scripts, written left
// to right. Each new character is checked on a line of it and the others in
// another order than it was learnt from; a font whose glyphs move with more
// than their neighbour (contextual kerning, ligatures, a fallback font for a
// character) fails that check and is left to QTextLayout from then on.
class GlyphSteps {
public:
    // `engine` is the font engine a digit of `font` is drawn in.
    GlyphSteps(const QFont& font, const QRawFont& engine);
    // The steps learnt for `font` so far on this thread, shared by every line
    // drawn in it while any of them holds it: one table for a window's labels,
    // each new pair shaped once for all of them.
    static std::shared_ptr<GlyphSteps> of(const QFont& font);

    const QFont& font() const { return m_font; }
    // Gives `run` the glyphs and positions of `text` laid out from (0, 0) as
    // QTextLayout lays out one line, and `width` its natural width. False,
    // with both untouched, for a text it cannot put together.
    bool compose(QStringView text, QGlyphRun& run, qreal& width);
    // The line's ascent and descent.
    qreal height() const { return m_height; }

    // A line as QTextLayout shapes it.
    struct Shaped {
        QGlyphRun run;  // its only glyph run, or none
        LaidOutLine line;
    };

private:
    struct Glyph {
        char16_t c;
        quint32 index;  // in m_run's font
        qreal lead;     // where it stands at the start of a line
        qreal tail;     // from where it stands to the end of a line of it alone
    };
    // Glyph `first` and glyph `second` after it.
    struct Pair {
        qreal step = 0;  // from where the first stands to where the second does
        qreal tail = 0;  // from where the second stands to the end of a line they end
        bool tailKnown = false;
    };
    using Line = QList<int>;  // indexes in m_glyphs

    // The index of c in m_glyphs, learning it if it is new; -1 if it cannot.
    int find(char16_t c);
    int learn(char16_t c);
    // Learns the tail of a line that ends in glyphs first and second; false if it cannot.
    bool learnTail(int first, int second);
    // `line` shaped, or no run where its glyphs are not the ones learnt.
    Shaped shape(const Line& line) const;
    Pair& pair(int first, int second) { return m_pairs[first * m_stride + second]; }
    const Pair& pair(int first, int second) const { return m_pairs[first * m_stride + second]; }
    // Whether `line` put together is `shaped`, to the bit.
    bool puts(const Line& line, const Shaped& shaped) const;
    // Puts `line` together from the steps, once the tail of its last pair is known.
    void place(const Line& line, QList<quint32>& glyphs, QList<QPointF>& positions, qreal& width) const;

    QFont m_font;
    // The font engine a digit of the font is drawn in: fonts that compare
    // equal but sit on screens of other resolutions are drawn in others.
    QRawFont m_engine;
    bool m_usable = true;  // no check has failed yet
    QList<Glyph> m_glyphs;
    QList<Pair> m_pairs;  // m_stride × m_stride, first by row, second by column
    qsizetype m_stride = 0;
    QGlyphRun m_run;       // the font, and the flags of its runs
    qreal m_baseline = 0;  // every glyph's y
    qreal m_height = 0;
};
