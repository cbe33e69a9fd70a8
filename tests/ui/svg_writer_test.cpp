// The SVG writer: numbers as SVG reads them in any locale, texts that cannot break the document.
#include "ui/core/svg_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(SvgWriterTest, WritesNumbersWithAPointAndAtMostTwoDecimals)
{
    // Trailing zeros are dropped, so 1083.999 rounds to "1084", and -0.001 becomes "0" without a
    // sign. Huge values are held at 1000000000000, and infinity and NaN become "0", since neither
    // is a number SVG can read.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {12, "12"},
                 {12.5, "12.5"},
                 {-0.25, "-0.25"},
                 {1.0 / 3, "0.33"},
                 {-0.001, "0"},
                 {1083.999, "1084"},
                 {0.05, "0.05"},
                 {-7.1, "-7.1"},
                 {1e300, "1000000000000"},
                 {std::numeric_limits<double>::infinity(), "0"},
                 {std::numeric_limits<double>::quiet_NaN(), "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(SvgWriter::number(c.value), c.text) << c.value;
}

TEST(SvgWriterTest, EscapesWhatWouldEndAnAttributeOrStartATag)
{
    EXPECT_EQ(SvgWriter::escape("< 0,1 en 52 \"AG\" & 'BP'"), "&lt; 0,1 en 52 &quot;AG&quot; &amp; &apos;BP&apos;");
    // The control character 0x01 is dropped because XML 1.0 does not allow it even when escaped,
    // while the tab is allowed and stays.
    EXPECT_EQ(SvgWriter::escape(std::string("a\x01\tb", 4)), "a\tb");
}

TEST(SvgWriterTest, ClosesAnOpenClipAndTheDocument)
{
    // The clip is left open on purpose: finish() has to close its group before the svg element, or
    // the document would not be well formed.
    SvgWriter svg(361, 233);
    svg.beginClip(10, 20, 300, 200);
    svg.polyline({{10.5, 20.5}, {11.5, 40}, {12.5, 30.25}}, "#ff0000", 1);
    svg.text(5, 6, "AG <3> genes", SvgWriter::Anchor::End, 12, "DejaVu Sans", "#000080");
    const std::string doc = svg.finish();
    EXPECT_NE(doc.find("width=\"361\" height=\"233\""), std::string::npos);
    EXPECT_NE(doc.find("points=\"10.5,20.5 11.5,40 12.5,30.25\""), std::string::npos);
    EXPECT_NE(doc.find(">AG &lt;3&gt; genes</text>\n</g>\n</svg>\n"), std::string::npos) << doc;
}

}  // namespace
