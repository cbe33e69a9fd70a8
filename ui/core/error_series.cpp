// Chunked storage, the min/max pyramid and the run envelopes of the chart series.
#include "ui/core/error_series.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---------------------------------------------------------------------------
// ChunkedArray

template <typename T, std::size_t Shift>
void ChunkedArray<T, Shift>::addChunk()
{
    // Elements are written before they are read, so the chunk is left
    // uninitialised: its pages are only touched as the series reaches them.
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    m_chunks.push_back(std::make_unique_for_overwrite<T[]>(kChunkSize));
#else
    // The same without C++20's helper, which emscripten's libc++ 13 lacks.
    m_chunks.push_back(std::unique_ptr<T[]>(new T[kChunkSize]));
#endif
}

template <typename T, std::size_t Shift>
void ChunkedArray<T, Shift>::push_back(const T& value)
{
    if (m_size == m_chunks.size() * kChunkSize) [[unlikely]]
        addChunk();
    (*this)[m_size] = value;
    ++m_size;
}

template <typename T, std::size_t Shift>
void ChunkedArray<T, Shift>::clear()
{
    std::vector<std::unique_ptr<T[]>>().swap(m_chunks);
    m_size = 0;
}

template <typename T, std::size_t Shift>
std::size_t ChunkedArray<T, Shift>::allocatedBytes() const
{
    return m_chunks.size() * kChunkSize * sizeof(T) + m_chunks.capacity() * sizeof(std::unique_ptr<T[]>);
}

template class ChunkedArray<double>;
template class ChunkedArray<ErrorSeries::Range, 10>;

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

namespace {

using Range = ErrorSeries::Range;

constexpr std::size_t kValueShift = 6;  // log2 of the values per tier-1 entry
constexpr std::size_t kLevelShift = 3;  // log2 of the fanout above tier 1

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr Range kNothing{kInf, -kInf};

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

void fold(Range& r, const Range& e)
{
    r.min = std::min(r.min, e.min);
    r.max = std::max(r.max, e.max);
}

// Lowest and highest of v[0 .. count - 1], folded into r. Two independent
// minima and maxima of two lanes each, so that four values are taken per step
// and the chains of dependent instructions stay short. A final group of four
// that would run past the end is taken from count - 4 instead: seeing some
// values twice does not change a minimum or a maximum.
void foldValues(const double* v, std::size_t count, Range& r)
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
void foldEntries(const Range* e, std::size_t count, Range& r)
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

constexpr std::size_t kLevelFanout = std::size_t{1} << kLevelShift;

bool holds(const Range& r, const Range& e)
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

alignas(16) constexpr SiblingMasks kSiblingMasks = makeSiblingMasks();

// The entries e[from .. to - 1] of a whole block of siblings, folded into r
// with no branch on where the block is cut. An entry is taken as (min, -max),
// so that one minimum folds both halves and one maximum against a mask keeps
// or drops it.
void foldMasked(const Range* e, std::size_t from, std::size_t to, Range& r)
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
void foldMaskedAround(const Range* e, std::size_t o, std::size_t from, Range& before, Range& after)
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

void foldMasked(const Range* e, std::size_t from, std::size_t to, Range& r)
{
    for (std::size_t i = from; i < to; ++i)
        fold(r, e[i]);
}

void foldMaskedAround(const Range* e, std::size_t o, std::size_t from, Range& before, Range& after)
{
    foldMasked(e, 0, o, before);
    foldMasked(e, from, kLevelFanout, after);
}

#endif

// Asks for the cache line that holds `address`, without waiting for it.
void prefetch(const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace

ErrorSeries::ErrorSeries(ErrorSeries&& other) noexcept
    : m_storage(std::exchange(other.m_storage, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

ErrorSeries& ErrorSeries::operator=(ErrorSeries&& other) noexcept
{
    m_storage = std::exchange(other.m_storage, nullptr);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

ErrorSeries ErrorSeries::kept() const
{
    return {m_storage, m_size};
}

std::size_t ErrorSeries::tierSize(std::size_t tier) const
{
    return tier == 0 ? values().size() : levels()[tier - 1].size();
}

void ErrorSeries::foldTier(std::size_t tier, std::size_t begin, std::size_t end, Range& r) const
{
    if (tier == 0)
        foldChunked(values(), begin, end, r, foldValues);
    else
        foldChunked(levels()[tier - 1], begin, end, r, foldEntries);
}

void ErrorSeries::append(double y)
{
    if (!m_storage)
        m_storage = std::make_shared<Storage>();
    // A kept copy of an earlier moment would write over points it does not see.
    assert(m_size == m_storage->values.size());
    ChunkedArray<double>& stored = m_storage->values;
    std::vector<Level>& tiers = m_storage->levels;
    const std::size_t i = stored.size();
    stored.push_back(y);
    ++m_size;

    if ((i & ((std::size_t{1} << kValueShift) - 1)) != 0) [[likely]] {
        // Inside a tier-1 block no entry is added. The open (last) entry of
        // each tier holds the values of the open entry below it, so the first
        // one that already spans y spans it on every tier above too; most
        // points stop at tier 1.
        for (Level& level : tiers) {
            Range& e = level.back();
            if (e.min <= y && y <= e.max)
                return;
            e.min = std::min(e.min, y);
            e.max = std::max(e.max, y);
        }
        return;
    }

    std::size_t mask = (std::size_t{1} << kValueShift) - 1;
    for (Level& level : tiers) {
        if ((i & mask) == 0) {
            level.push_back({y, y});
        } else {
            Range& e = level.back();
            e.min = std::min(e.min, y);
            e.max = std::max(e.max, y);
        }
        mask = (mask << kLevelShift) | ((std::size_t{1} << kLevelShift) - 1);
    }

    // The top tier just went past its fanout: put a tier over it. This happens
    // once per tier, so the new tier starts with two entries.
    const std::size_t top = tiers.size();
    const std::size_t below = tierSize(top);
    const std::size_t fanout = std::size_t{1} << fanoutShift(top);
    if (below > fanout) {
        Level level;
        for (std::size_t start = 0; start < below; start += fanout) {
            Range e = kNothing;
            foldTier(top, start, std::min(start + fanout, below), e);
            level.push_back(e);
        }
        tiers.push_back(std::move(level));
    }
}

void ErrorSeries::clear()
{
    // Kept copies hold on to the old storage; the next point starts a new one.
    m_storage.reset();
    m_size = 0;
}

ErrorSeries::Range ErrorSeries::range(std::int64_t begin, std::int64_t end) const
{
    assert(0 <= begin && begin < end && end <= size());

    // Partial blocks at both ends on the lower tiers, whole blocks in the
    // middle on the highest tier they fit.
    Range r = kNothing;
    auto lo = static_cast<std::size_t>(begin);
    auto hi = static_cast<std::size_t>(end);
    const std::size_t top = levels().size();
    for (std::size_t tier = 0;; ++tier) {
        const std::size_t f = fanoutShift(tier);
        const std::size_t loUp = (lo + (std::size_t{1} << f) - 1) >> f;
        const std::size_t hiDown = hi >> f;
        if (tier == top || loUp >= hiDown) {
            foldTier(tier, lo, hi, r);
            return r;
        }
        foldTier(tier, lo, loUp << f, r);
        foldTier(tier, hiDown << f, hi, r);
        lo = loUp;
        hi = hiDown;
    }
}

void ErrorSeries::foldSiblings(std::size_t tier, std::size_t first, std::size_t from, std::size_t to, Range& r) const
{
    // Chunks are whole numbers of blocks, so every block is contiguous; the
    // last block may not be stored whole yet, and its entries that are not are
    // left unread.
    static_assert(Level::kChunkShift >= kLevelShift);
    if (from >= to)
        return;
    const Level& level = levels()[tier - 1];
    if (first + kLevelFanout <= level.size())
        foldMasked(&level[first], from, to, r);
    else
        foldEntries(&level[first + from], to - from, r);
}

// The part of a run in the tier-k entry that holds one of its ends is the
// siblings beyond that end on the tier below, which lie in the run whole, and
// the entry that holds the end, which is split on the tier below again. An
// entry whose extremes both lie within what the run is known to reach already
// cannot widen it, so the split stops there: most runs reach further than the
// few points around their ends, and then only the tiers near the top are read.
// An edge between two runs is split for both at once, each side until it stops.

void ErrorSeries::foldAround(std::size_t p, std::size_t k, Range* before, Range* after) const
{
    static_assert(ChunkedArray<double>::kChunkShift >= kValueShift);
    const auto aligned = [p](std::size_t tier) { return (p & ((std::size_t{1} << pointsShift(tier)) - 1)) == 0; };
    if (k == 0 || aligned(k))
        return;  // p starts a tier-k entry: both parts are empty
    for (std::size_t tier = k;; --tier) {
        // The entry that holds p also holds p - 1, as p is not where it starts.
        const std::size_t at = p >> pointsShift(tier);
        const Range& e = entry(tier, at);
        if (before && holds(*before, e))
            before = nullptr;
        if (after && holds(*after, e))
            after = nullptr;
        if (!before && !after)
            return;
        const std::size_t below = tier - 1;
        const std::size_t first = at << fanoutShift(below);
        const std::size_t o = (p >> pointsShift(below)) - first;
        if (below == 0) {
            const double* v = &values()[first];
            if (before)
                foldValues(v, o, *before);
            if (after)
                foldValues(v + o, (std::size_t{1} << kValueShift) - o, *after);
            return;
        }
        // Where p starts its entry on the tier below, that entry lies after p whole.
        const bool whole = aligned(below);
        const std::size_t from = whole ? o : o + 1;
        if (before && after) {
            // The run after p holds the block from p on, so all of it is stored.
            foldMaskedAround(&levels()[below - 1][first], o, from, *before, *after);
        } else {
            if (before)
                foldSiblings(below, first, 0, o, *before);
            if (after)
                foldSiblings(below, first, from, kLevelFanout, *after);
        }
        if (whole)
            return;
    }
}

void ErrorSeries::prefetchAround(std::size_t p, std::size_t k, std::size_t depth) const
{
    if (p > 0)
        prefetch(&values()[p - 1]);
    if (p < values().size())
        prefetch(&values()[p]);
    if (k == 0)
        return;
    const std::size_t at = p >> pointsShift(k);
    if (at < tierSize(k))
        prefetch(&entry(k, at));
    // A block of siblings is 128 bytes, on two or three cache lines.
    for (std::size_t tier = k - 1; tier > 0 && tier + depth >= k; --tier) {
        const std::size_t first = (p >> pointsShift(tier)) & ~(kLevelFanout - 1);
        if (first < tierSize(tier)) {
            const Range* e = &entry(tier, first);
            prefetch(e);
            prefetch(e + kLevelFanout / 2);
            prefetch(e + kLevelFanout - 1);
        }
    }
}

std::size_t ErrorSeries::allocatedBytes() const
{
    if (!m_storage)
        return 0;
    std::size_t bytes = values().allocatedBytes() + levels().capacity() * sizeof(Level);
    for (const Level& level : levels())
        bytes += level.allocatedBytes();
    return bytes;
}

// ---------------------------------------------------------------------------
// Run envelopes
//
// With k the highest tier whose entries are no longer than the shortest run,
// every run is whole tier-k entries in the middle, the part of a tier-k entry
// before them and the part of another after them. The middle, the first point
// and the last point are taken first, so that the two parts are split only as
// far down as they could still widen the run.

void ErrorSeries::runEnvelopes(std::span<const std::int64_t> edges, std::vector<RunEnvelope>& out) const
{
    out.clear();
    if (edges.size() < 2)
        return;
    assert(0 <= edges.front() && edges.back() <= size());
    auto shortest = static_cast<std::size_t>(edges.back() - edges.front());
    for (std::size_t j = 0; j + 1 < edges.size(); ++j) {
        assert(edges[j] < edges[j + 1]);
        shortest = std::min(shortest, static_cast<std::size_t>(edges[j + 1] - edges[j]));
    }

    std::size_t k = 0;
    while (k < levels().size() && (std::size_t{1} << pointsShift(k + 1)) <= shortest)
        ++k;
    const std::size_t shift = pointsShift(k);
    const std::size_t entry = std::size_t{1} << shift;

    // The first and last points and the middle of every run, then the parts
    // on either side of every edge.
    // What each edge reads first is asked for a few edges ahead, so that the
    // memory fetches for several edges at once.
    constexpr std::size_t kAhead = 8;
    constexpr std::size_t kDepth = 2;
    for (std::size_t j = 0; j < kAhead && j < edges.size(); ++j)
        prefetchAround(static_cast<std::size_t>(edges[j]), k, kDepth);
    const std::size_t runs = edges.size() - 1;
    out.resize(runs);
    for (std::size_t j = 0; j < runs; ++j) {
        if (j + kAhead < edges.size())
            prefetchAround(static_cast<std::size_t>(edges[j + kAhead]), k, kDepth);
        const auto begin = static_cast<std::size_t>(edges[j]);
        const auto end = static_cast<std::size_t>(edges[j + 1]);
        const double first = values()[begin];
        const double last = values()[end - 1];
        Range r{std::min(first, last), std::max(first, last)};
        foldTier(k, (begin + entry - 1) >> shift, end >> shift, r);
        out[j] = {first, r.min, r.max, last};
    }
    for (std::size_t j = 0; j <= runs; ++j) {
        Range before = j > 0 ? Range{out[j - 1].min, out[j - 1].max} : kNothing;
        Range after = j < runs ? Range{out[j].min, out[j].max} : kNothing;
        foldAround(static_cast<std::size_t>(edges[j]), k, j > 0 ? &before : nullptr, j < runs ? &after : nullptr);
        if (j > 0) {
            out[j - 1].min = before.min;
            out[j - 1].max = before.max;
        }
        if (j < runs) {
            out[j].min = after.min;
            out[j].max = after.max;
        }
    }
}
