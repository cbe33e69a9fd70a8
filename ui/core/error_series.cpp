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

ErrorSeries::Split ErrorSeries::splitAt(std::size_t p, std::size_t k) const
{
    // On each tier below k, the block of siblings around the entry that holds
    // p: entries left of it belong before p, entries right of it after p. The
    // entry itself is split on the tier below; on tier 0 it is p itself.
    // Chunks are whole numbers of blocks, so every block is contiguous.
    static_assert(ChunkedArray<double>::kChunkShift >= kValueShift);
    static_assert(Level::kChunkShift >= kLevelShift);
    Split s{kNothing, kNothing};
    if (k == 0)
        return s;

    constexpr std::size_t valueFanout = std::size_t{1} << kValueShift;
    const std::size_t start = p & ~(valueFanout - 1);
    const std::size_t count = std::min(valueFanout, m_size - start);
    if (count > 0) {
        const double* v = &values()[start];
        foldValues(v, p - start, s.before);
        foldValues(v + (p - start), count - (p - start), s.after);
    }

    constexpr std::size_t levelFanout = std::size_t{1} << kLevelShift;
    for (std::size_t tier = 1; tier < k; ++tier) {
        const Level& level = levels()[tier - 1];
        const std::size_t at = p >> pointsShift(tier);
        const std::size_t first = at & ~(levelFanout - 1);
        const std::size_t entries = std::min(levelFanout, level.size() - first);
        if (entries == 0)
            continue;  // p is the end of the series, on a block edge
        const Range* e = &level[first];
        const std::size_t o = at - first;
        foldEntries(e, o, s.before);
        if (o + 1 < entries)
            foldEntries(e + o + 1, entries - o - 1, s.after);
    }
    return s;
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
// every run splits into the part after its start within a tier-k entry, whole
// tier-k entries, and the part before its end within another. The runs are
// swept left to right so that each edge is split once and serves the runs on
// both sides of it.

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

    out.reserve(edges.size() - 1);
    // The first run takes the part of its tier-k entry from its first point on.
    Range after = splitAt(static_cast<std::size_t>(edges.front()), k).after;
    for (std::size_t j = 0; j + 1 < edges.size(); ++j) {
        const auto begin = static_cast<std::size_t>(edges[j]);
        const auto end = static_cast<std::size_t>(edges[j + 1]);
        const Split atEnd = splitAt(end, k);
        Range r = after;
        fold(r, atEnd.before);
        foldTier(k, (begin + entry - 1) >> shift, end >> shift, r);
        out.push_back({values()[begin], r.min, r.max, values()[end - 1]});
        after = atEnd.after;
    }
}
