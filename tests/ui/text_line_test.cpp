// A line of text laid out once looks and measures as QPainter and QFontMetrics make it.
#include "ui/widgets/text_line.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A line drawn as a value label draws it, into an image at a device pixel ratio.
QImage Drawn(QSize size, qreal dpr, const QFont& font, const std::function<void(QPainter&, const QRect&)>& draw)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    image.setDevicePixelRatio(dpr);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter, QRect(QPoint(1, 1), size - QSize(2, 2)));
    return image;
}

// Lines of the characters a caption is made of, in the orders and repeats
// that kerning and contextual forms would show in; U+2212 is the minus sign.
const std::vector<QString> kLines = {
    QStringLiteral("0.000"),     QStringLiteral("-1234.500"), QStringLiteral("7,777"),
    QStringLiteral("-0,250"),    QStringLiteral("11.11"),     QStringLiteral("1.1"),
    QStringLiteral("4.7"),       QStringLiteral("-17,71"),    QStringLiteral("98765432101234567890.000"),
    QStringLiteral("\u22122.5"), QStringLiteral("(1)"),       QStringLiteral("1e6"),
    QStringLiteral("u1: 0.5"),   QStringLiteral("0.000"),
};

#ifdef Q_OS_WIN
constexpr bool kComposesKernedPairs = false;
#else
constexpr bool kComposesKernedPairs = true;
#endif

// Whether the line is made only of what a caption is made of: ASCII digits,
// the minus sign and either separator.
bool IsCaption(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u','; });
}

// The fonts: the window's, bold and larger, and every family this machine has.
std::vector<QFont> Fonts()
{
    QFont window(QStringLiteral("Liberation Sans"));
    window.setPixelSize(11);
    QFont bold = window;
    bold.setBold(true);
    bold.setPixelSize(19);
    QFont spaced = window;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    QFont unkerned = window;
    unkerned.setKerning(false);
    QFont underlined = window;
    underlined.setUnderline(true);
    std::vector<QFont> fonts = {window, bold, spaced, unkerned, underlined};
    for (const QString& family : QFontDatabase::families()) {
        QFont font(family);
        font.setPixelSize(13);
        fonts.push_back(font);
    }
    return fonts;
}

TEST(TextLineTest, MeasuresAndDrawsAsQPainterAndQFontMetricsDo)
{
    const std::vector<QFont> fonts = Fonts();
    int composed = 0;
    for (const QFont& font : fonts) {
        TextLine line;
        for (const QString& text : kLines) {
            const std::string what = font.toString().toStdString() + " \"" + text.toStdString() + "\"";
            line.setText(text, font);
            ASSERT_TRUE(line.holds(text, font)) << what;
            ASSERT_EQ(line.size(), QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft, text).size()) << what;
            composed += line.composed() ? 1 : 0;
            // In the window's own font every line of digits and signs is put
            // together. Qt's Windows font engine rounds a kerned glyph's place
            // by more than its pair, and the check refuses it there.
            if (kComposesKernedPairs && &font == &fonts.front() && IsCaption(text)) {
                EXPECT_TRUE(line.composed()) << what;
            }
            const QSize box = line.size() + QSize(6, 4);
            for (const qreal dpr : {1.0, 1.25, 1.5, 2.0}) {
                const QImage expected = Drawn(box, dpr, font, [&](QPainter& painter, const QRect& rect) {
                    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
                });
                const QImage drawn =
                    Drawn(box, dpr, font, [&](QPainter& painter, const QRect& rect) { line.draw(painter, rect); });
                ASSERT_EQ(drawn, expected) << what << " at " << dpr;
            }
        }
    }
    // And in most other fonts.
    if (kComposesKernedPairs) {
        EXPECT_GT(composed, static_cast<int>(fonts.size()) * 5) << composed;
    }
}

}  // namespace
