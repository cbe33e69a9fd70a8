// The exponential of long double from its series, for C libraries whose expl
// is only double's exp.
#include "model/wide_exp.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {

// ln 2 in two parts: the high part has 49 significant bits, so k * kLn2High is
// exact for every |k| below 2^15 in any long double of 64 bits or more.
constexpr long double kLn2High = 0x1.62e42fefa39ep-1L;
constexpr long double kLn2Low = 1.68852500507619780679039605677498525525412068e-15L;
constexpr long double kInvLn2 = 1.44269504088896340735992468100189213742664595415L;

// r is divided by 2^kHalvings before the series and the result squared as often.
constexpr int kHalvings = 8;
// Terms of e^s - 1 for |s| <= ln 2 / 2^9: the 12th is below 2^-113 of the sum.
constexpr std::size_t kTerms = 11;

// 1 / n! for n = 2 .. kTerms, worked out by the compiler in long double.
constexpr std::array<long double, kTerms - 1> InverseFactorials()
{
    std::array<long double, kTerms - 1> c{};
    long double factorial = 1.0L;
    for (std::size_t n = 2; n <= kTerms; ++n) {
        factorial *= static_cast<long double>(n);
        c[n - 2] = 1.0L / factorial;
    }
    return c;
}
constexpr std::array<long double, kTerms - 1> kInverseFactorials = InverseFactorials();

}  // namespace

long double WideExp(long double x)
{
    if (std::isnan(x))
        return x;
    // Beyond these the result is infinite or zero in every long double up to
    // quad (whose range ends near +-11356 and +-11433), and k below fits an int.
    if (x > 12000.0L)
        return HUGE_VALL;
    if (x < -12000.0L)
        return 0.0L;

    // x = k ln 2 + r with |r| <= ln 2 / 2: e^x = 2^k e^r.
    const long double k = std::nearbyint(x * kInvLn2);
    const long double r = (x - k * kLn2High) - k * kLn2Low;
    const long double s = std::ldexp(r, -kHalvings);

    // e^s - 1 = s + s^2 (1/2! + s (1/3! + ...)), by Horner.
    long double tail = kInverseFactorials.back();
    for (std::size_t i = kInverseFactorials.size() - 1; i-- > 0;)
        tail = tail * s + kInverseFactorials[i];
    long double em1 = s + s * s * tail;
    // e^(2s) - 1 = (e^s - 1)(2 + (e^s - 1)): squaring in this form keeps the
    // small value's digits that 1 + (e^s - 1) would round away.
    for (int i = 0; i < kHalvings; ++i)
        em1 = em1 * (2.0L + em1);
    return std::ldexp(1.0L + em1, static_cast<int>(k));
}
