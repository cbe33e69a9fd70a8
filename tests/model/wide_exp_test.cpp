// The long double exponential and the Sigmoid built on it, against exact
// values and against the desktop's own results.
#include "model/network.h"
#include "model/overflow_error.h"
#include "model/wide_exp.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

struct ExactExp {
    long double x;
    long double exp;  // e^x to 41 digits, more than any long double holds
};

// e^x worked out in 45-digit decimal arithmetic; every one a normal number in
// the 80-bit and in the 128-bit long double.
constexpr ExactExp kExactExps[] = {
    {-11350.0L, 5.7230876611114452168612341592798643312205e-4930L},
    {-1000.0L, 5.0759588975494567652918094795743369193056e-435L},
    {-100.25L, 2.8971980832101478071973610668958660655868e-44L},
    {-1.0L, 3.6787944117144232159552377016146086744581e-1L},
    {-0.5L, 6.0653065971263342360379953499118045344192e-1L},
    {-1e-10L, 9.9999999990000000000499999999983333333334e-1L},
    {0.0L, 1.0L},
    {1e-10L, 1.0000000001000000000050000000001666666667e+0L},
    {0.3465L, 1.4141094938303624508938030643156659988752e+0L},
    {1.0L, 2.7182818284590452353602874713526624977572e+0L},
    {2.5L, 1.2182493960703473438070175951167966183183e+1L},
    {10.0L, 2.2026465794806716516957900645284244366354e+4L},
    {100.0L, 2.6881171418161354484126255515800135873611e+43L},
    {710.0L, 2.2339947661617110312536444581168100065681e+308L},
    {5000.0L, 2.9676283840236670689662968052894700905699e+2171L},
    {11356.5L, 1.1622076620702832743142223690268040756632e+4932L},
};

TEST(WideExp, IsWithinTwoUnitsInTheLastPlaceOfExactValues)
{
    for (const ExactExp& row : kExactExps) {
        const long double got = WideExp(row.x);
        EXPECT_LE(std::fabs(got / row.exp - 1), 2 * LDBL_EPSILON) << "e^" << static_cast<double>(row.x);
    }
}

TEST(WideExp, LeavesTheRangeWhereTheTypeDoes)
{
    // ln of the largest long double is 11356.5234062941... in the 80-bit and
    // the 128-bit type alike; e^x below the smallest subnormal is 0.
    EXPECT_TRUE(std::isfinite(WideExp(11356.5234L)));
    EXPECT_TRUE(std::isinf(WideExp(11356.5235L)));
    EXPECT_TRUE(std::isinf(WideExp(1e30L)));
    EXPECT_EQ(WideExp(-13000.0L), 0.0L);
    EXPECT_EQ(WideExp(-1e30L), 0.0L);
    EXPECT_TRUE(std::isnan(WideExp(NAN)));
}

#if !defined(__EMSCRIPTEN__)
// Where the C library's expl is a long double exponential, both agree.
TEST(WideExp, AgreesWithTheLibrarysWideExponential)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<long double> wide(-11350.0L, 11356.0L);
    std::uniform_real_distribution<long double> narrow(-40.0L, 40.0L);
    for (int i = 0; i < 20000; ++i) {
        const long double x = (i % 2 != 0) ? wide(random) : narrow(random);
        const long double expected = std::exp(x);
        EXPECT_LE(std::fabs(WideExp(x) / expected - 1), 2 * LDBL_EPSILON) << static_cast<double>(x);
    }
}
#endif

struct DesktopSigmoid {
    double a;
    double y;
};

constexpr DesktopSigmoid kDesktopSigmoids[] = {
#include "desktop_sigmoids.inc"
};

bool SameBits(double a, double b)
{
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

TEST(Sigmoid, AgreesWithTheDesktopsResults)
{
    std::size_t same = 0;
    for (const DesktopSigmoid& row : kDesktopSigmoids) {
        const double got = Sigmoid(row.a);
        // A wider type may round differently in the last bit, never by more.
        EXPECT_LE(std::fabs(got - row.y), std::nextafter(row.y, 2.0) - row.y) << std::hexfloat << row.a;
        same += SameBits(got, row.y) ? 1 : 0;
    }
    const std::size_t rows = std::size(kDesktopSigmoids);
#if defined(__EMSCRIPTEN__)
    EXPECT_GE(same * 1000, rows * 999) << same << " of " << rows << " agree to the bit";
#else
    // The desktop build computed the table.
    EXPECT_EQ(same, rows);
#endif
}

TEST(Sigmoid, OverflowsAtTheDesktopsThreshold)
{
    // The greatest double at which the desktop's Sigmoid overflows: below a
    // net input of -709.78, where double's exponential would, it does not.
    constexpr double kThreshold = -0x1.62e42fefa39fp+13;  // -11356.523406294145
    EXPECT_THROW(Sigmoid(kThreshold), OverflowError);
    EXPECT_NO_THROW(Sigmoid(std::nextafter(kThreshold, 0.0)));
    EXPECT_GT(Sigmoid(-709.79), 0.0);
    EXPECT_EQ(Sigmoid(-11000.0), 0.0);
}

}  // namespace
