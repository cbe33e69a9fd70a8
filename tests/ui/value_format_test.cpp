// The three-decimal number format of the value labels.
#include "ui/core/value_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

// A failing case names itself instead of dumping its bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.text << ")";
}

class ValueFormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(ValueFormatTable, FormatsWithFullStop)
{
    EXPECT_EQ(ValueFormat(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueFormatTable,
    testing::Values(FormatCase{"half", 0.5, "0.500"}, FormatCase{"one", 1.0, "1.000"}, FormatCase{"zero", 0.0, "0.000"},
                    FormatCase{"roundsUp", 12.3456, "12.346"}, FormatCase{"halfAwayFromZero", 0.0005, "0.001"},
                    FormatCase{"negativeHalfAwayFromZero", -0.0005, "-0.001"},
                    FormatCase{"exactTieRoundsUp", 0.0625, "0.063"},
                    FormatCase{"negativeRoundsToZero", -0.0004, "0.000"}, FormatCase{"negativeZero", -0.0, "0.000"},
                    // 1.0005 is stored just below itself; its 18-digit form 1.00049999...
                    // decides the rounding, where 17 digits would round up.
                    FormatCase{"eighteenDigitsDecide", 1.0005, "1.000"}, FormatCase{"smallPositive", 0.007, "0.007"},
                    FormatCase{"negativeSmall", -0.25, "-0.250"}, FormatCase{"carryIntoIntegerPart", 9.9996, "10.000"},
                    FormatCase{"tiny", 1e-300, "0.000"}, FormatCase{"large", 123456789.0, "123456789.000"},
                    FormatCase{"beyondEighteenDigits", 1e20, "100000000000000000000.000"},
                    FormatCase{"negativeLarge", -98765.4321, "-98765.432"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(ValueFormat, UsesTheGivenDecimalSeparator)
{
    EXPECT_EQ(ValueFormat(0.5, ","), "0,500");
    EXPECT_EQ(ValueFormat(-12.3456, ","), "-12,346");
    EXPECT_EQ(ValueFormat(-0.0, ","), "0,000");
}

TEST(ValueFormat, NonFiniteValuesDoNotCrash)
{
    EXPECT_EQ(ValueFormat(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(ValueFormat(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(ValueFormat(std::nan("")), "NAN");
    EXPECT_EQ(ValueFormat(std::numeric_limits<double>::max()).size(), 309u + 4u);
}

TEST(PreciseFormat, SeventeenDigitsWithTheGivenSeparator)
{
    EXPECT_EQ(PreciseFormat(0.1), "0.10000000000000001");
    EXPECT_EQ(PreciseFormat(-0.5, ","), "-0,5");
    EXPECT_EQ(PreciseFormat(2.0), "2");
    EXPECT_EQ(PreciseFormat(1e-5, ","), "1,0000000000000001e-05");
    EXPECT_EQ(PreciseFormat(std::numeric_limits<double>::infinity()), "INF");
}

TEST(FixedFormat, RoundsToTheGivenDecimals)
{
    EXPECT_EQ(FixedFormat(1000.0, 1, ","), "1000,0");
    EXPECT_EQ(FixedFormat(99.96, 1), "100.0");
    EXPECT_EQ(FixedFormat(62.5, 0), "62");  // the binary value's tie goes to even, as in printf
    EXPECT_EQ(FixedFormat(std::nan(""), 1), "NAN");
}

#if !defined(__EMSCRIPTEN__)
// (The browser build's C library, musl, has no locales: it writes '.' always.)
// The C library set to the Spanish locale whose decimal separator is a comma,
// as QApplication does for a Spanish user. Fails, rather than skips, where the
// locale has not been generated: the C library would quietly stay in "C".
#ifdef _WIN32
// The Windows C runtime names its locales by language and country and has no UTF-8 ones.
const char* const kSpanishLocale = "Spanish_Spain.1252";
#else
const char* const kSpanishLocale = "es_ES.UTF-8";
#endif

class SpanishCLocale : public testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, kSpanishLocale), nullptr)
            << "the " << kSpanishLocale << " locale is missing; scripts/install-deps.sh generates it";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(SpanishCLocale, TheFormatsIgnoreTheCLibrarysSeparator)
{
    const struct {
        std::string text, expected;
    } cases[] = {
        {ValueFormat(0.31, ","), "0,310"},
        {ValueFormat(-0.28, ","), "-0,280"},
        {ValueFormat(0.0, ","), "0,000"},
        {ValueFormat(1.012, ","), "1,012"},
        {ValueFormat(12.3456), "12.346"},
        {PreciseFormat(-0.5, ","), "-0,5"},
        {PreciseFormat(0.1), "0.10000000000000001"},
        {FixedFormat(1000.0, 1, ","), "1000,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}
#endif

}  // namespace
