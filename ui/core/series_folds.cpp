// The folds of the chart series over runs of points: the run envelopes, the first, lowest, highest and last
// point of each run, read from the pyramid as far down as each could still widen.
#include "ui/core/error_series.h"

#include "ui/core/series_folds.h"

#include <algorithm>
#include <cassert>

using namespace series_folds;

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
