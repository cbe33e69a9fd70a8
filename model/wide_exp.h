// An exponential in long double for C libraries whose expl is not one.
#pragma once

#include <cmath>

// e^x in long double, accurate to a few units in the last place of the type
// whatever its width: ln 2 range reduction, a Taylor series of e^r - 1 for
// r / 256, and eight squarings in that form. Gives infinity where e^x leaves
// the type's range and 0 (or a subnormal) where it falls below it.
long double WideExp(long double x);

// The exponential the network's activation uses. emscripten's C library (musl)
// computes expl of its 128-bit long double as double's exp: double's accuracy,
// and an overflow above 709.78 instead of the type's 11356.52. There the
// program brings its own; elsewhere the C library's is a long double one.
inline long double LongDoubleExp(long double x)
{
#if defined(__EMSCRIPTEN__)
    return WideExp(x);
#else
    return std::exp(x);
#endif
}
