// The min/max folds the chart series' pyramid is read with: over values, over
// pyramid entries, over blocks of siblings with masks, and the pyramid's
// shape. Inline, so that the loops of error_series.cpp and
// series_folds.cpp that call them keep them in their own bodies.
#pragma once

#include "ui/core/error_series.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---------------------------------------------------------------------------
// ErrorSeries
//
// The pyramid is seen as tiers: tier 0 is the values themselves and tier t >= 1
// is levels[t - 1] of the storage. An entry of tier 1 holds the extremes of 64 values, an
// entry of tier t + 1 those of 8 entries of tier t. The wide first step keeps
// the pyramid small (a quarter of a byte per point); the narrow steps above it
// keep the partial runs a query scans on each tier short. A tier above t
// exists exactly when tier t has more entries than its fanout, so a query
// never scans more than that many entries at the top.

namespace series_folds {

using Range = ErrorSeries::Range;

inline constexpr std::size_t kValueShift = 6;  // log2 of the values per tier-1 entry
inline constexpr std::size_t kLevelShift = 3;  // log2 of the fanout above tier 1

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr Range kNothing{kInf, -kInf};

// log2 of the entries of `tier` that make one entry of the tier above.
constexpr std::size_t fanoutShift(std::size_t tier)
{
    return tier == 0 ? kValueShift : kLevelShift;
}

// log2 of the points one entry of `tier` covers.
constexpr std::size_t pointsShift(std::size_t tier)
{
    return tier == 0 ? 0 : kValueShift + (tier - 1) * kLevelShift;
}

inline void fold(Range& r, const Range& e)
{
    r.min = std::min(r.min, e.min);
    r.max = std::max(r.max, e.max);
}

// Lowest and highest of v[0 .. count - 1], folded into r. Two independent
// minima and maxima of two lanes each, so that four values are taken per step
// and the chains of dependent instructions stay short. A final group of four
// that would run past the end is taken from count - 4 instead: seeing some
// values twice does not change a minimum or a maximum.
inline void foldValues(const double* v, std::size_t count, Range& r)
{
#if defined(__SSE2__)
    if (count >= 4) {
        __m128d lo0 = _mm_set1_pd(r.min), hi0 = _mm_set1_pd(r.max);
        __m128d lo1 = lo0, hi1 = hi0;
        auto take4 = [&](const double* p) {
            const __m128d a = _mm_loadu_pd(p);
            const __m128d b = _mm_loadu_pd(p + 2);
            lo0 = _mm_min_pd(lo0, a);
            hi0 = _mm_max_pd(hi0, a);
            lo1 = _mm_min_pd(lo1, b);
            hi1 = _mm_max_pd(hi1, b);
        };
        for (std::size_t i = 0; i + 4 <= count; i += 4)
            take4(v + i);
        take4(v + count - 4);
        const __m128d lo = _mm_min_pd(lo0, lo1);
        const __m128d hi = _mm_max_pd(hi0, hi1);
        r.min = std::min(_mm_cvtsd_f64(lo), _mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo)));
        r.max = std::max(_mm_cvtsd_f64(hi), _mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi)));
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i)
        fold(r, {v[i], v[i]});
}

// The same for entries of the pyramid. An entry is loaded whole as a pair
// (min, max): lane 0 of the running minimum and lane 1 of the running maximum
// are the ones that count.
inline void foldEntries(const Range* e, std::size_t count, Range& r)
{
    static_assert(sizeof(Range) == 2 * sizeof(double));
#if defined(__SSE2__)
    if (count >= 2) {
        __m128d lo0 = _mm_set_pd(r.max, r.min);
        __m128d hi0 = lo0, lo1 = lo0, hi1 = lo0;
        auto take2 = [&](const Range* p) {
            const __m128d a = _mm_loadu_pd(&p[0].min);
            const __m128d b = _mm_loadu_pd(&p[1].min);
            lo0 = _mm_min_pd(lo0, a);
            hi0 = _mm_max_pd(hi0, a);
            lo1 = _mm_min_pd(lo1, b);
            hi1 = _mm_max_pd(hi1, b);
        };
        for (std::size_t i = 0; i + 2 <= count; i += 2)
            take2(e + i);
        take2(e + count - 2);
        const __m128d lo = _mm_min_pd(lo0, lo1);
        const __m128d hi = _mm_max_pd(hi0, hi1);
        r.min = _mm_cvtsd_f64(lo);
        r.max = _mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi));
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i)
        fold(r, e[i]);
}

// Folds elements begin .. end - 1 of a chunked array, one contiguous piece
// per chunk.
template <typename T, std::size_t Shift, typename Kernel>
void foldChunked(const ChunkedArray<T, Shift>& a, std::size_t begin, std::size_t end, Range& r, Kernel kernel)
{
    constexpr std::size_t mask = ChunkedArray<T, Shift>::kChunkSize - 1;
    while (begin < end) {
        const std::size_t stop = std::min(end, (begin | mask) + 1);
        kernel(&a[begin], stop - begin, r);
        begin = stop;
    }
}

inline constexpr std::size_t kLevelFanout = std::size_t{1} << kLevelShift;

inline bool holds(const Range& r, const Range& e)
{
    return r.min <= e.min && e.max <= r.max;
}

#if defined(__SSE2__)

// Masks for entries 0 .. 7 of a block of siblings: mask -inf keeps an entry,
// +inf drops it. Pair j of `below` keeps j < kLevelFanout, so that pairs
// kLevelFanout - c .. + 7 keep exactly the entries i < c; `from` is the other
// way round and keeps exactly i >= c.
struct SiblingMasks {
    double below[4 * kLevelFanout];
    double from[4 * kLevelFanout];
};

constexpr SiblingMasks makeSiblingMasks()
{
    SiblingMasks m{};
    for (std::size_t j = 0; j < 2 * kLevelFanout; ++j) {
        m.below[2 * j] = m.below[2 * j + 1] = j < kLevelFanout ? -kInf : kInf;
        m.from[2 * j] = m.from[2 * j + 1] = j < kLevelFanout ? kInf : -kInf;
    }
    return m;
}

alignas(16) inline constexpr SiblingMasks kSiblingMasks = makeSiblingMasks();

// The entries e[from .. to - 1] of a whole block of siblings, folded into r
// with no branch on where the block is cut. An entry is taken as (min, -max),
// so that one minimum folds both halves and one maximum against a mask keeps
// or drops it.
inline void foldMasked(const Range* e, std::size_t from, std::size_t to, Range& r)
{
    const __m128d negateMax = _mm_set_pd(-0.0, 0.0);
    const double* keepFrom = &kSiblingMasks.from[2 * (kLevelFanout - from)];
    const double* keepBelow = &kSiblingMasks.below[2 * (kLevelFanout - to)];
    __m128d acc = _mm_set_pd(-r.max, r.min);
    for (std::size_t i = 0; i < kLevelFanout; ++i) {
        const __m128d mask = _mm_max_pd(_mm_load_pd(keepFrom + 2 * i), _mm_load_pd(keepBelow + 2 * i));
        const __m128d x = _mm_xor_pd(_mm_loadu_pd(&e[i].min), negateMax);
        acc = _mm_min_pd(acc, _mm_max_pd(x, mask));
    }
    r.min = _mm_cvtsd_f64(acc);
    r.max = -_mm_cvtsd_f64(_mm_unpackhi_pd(acc, acc));
}

// The same for both sides of entry o at once: e[0 .. o - 1] into `before`,
// e[from .. 7] into `after`.
inline void foldMaskedAround(const Range* e, std::size_t o, std::size_t from, Range& before, Range& after)
{
    const __m128d negateMax = _mm_set_pd(-0.0, 0.0);
    const double* keepBelow = &kSiblingMasks.below[2 * (kLevelFanout - o)];
    const double* keepFrom = &kSiblingMasks.from[2 * (kLevelFanout - from)];
    __m128d b = _mm_set_pd(-before.max, before.min);
    __m128d a = _mm_set_pd(-after.max, after.min);
    for (std::size_t i = 0; i < kLevelFanout; ++i) {
        const __m128d x = _mm_xor_pd(_mm_loadu_pd(&e[i].min), negateMax);
        b = _mm_min_pd(b, _mm_max_pd(x, _mm_load_pd(keepBelow + 2 * i)));
        a = _mm_min_pd(a, _mm_max_pd(x, _mm_load_pd(keepFrom + 2 * i)));
    }
    before.min = _mm_cvtsd_f64(b);
    before.max = -_mm_cvtsd_f64(_mm_unpackhi_pd(b, b));
    after.min = _mm_cvtsd_f64(a);
    after.max = -_mm_cvtsd_f64(_mm_unpackhi_pd(a, a));
}

#else

inline void foldMasked(const Range* e, std::size_t from, std::size_t to, Range& r)
{
    for (std::size_t i = from; i < to; ++i)
        fold(r, e[i]);
}

inline void foldMaskedAround(const Range* e, std::size_t o, std::size_t from, Range& before, Range& after)
{
    foldMasked(e, 0, o, before);
    foldMasked(e, from, kLevelFanout, after);
}

#endif

// Asks for the cache line that holds `address`, without waiting for it.
inline void prefetch(const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace series_folds
