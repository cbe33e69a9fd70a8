// The pixels of a thin aliased line, stepped in the raster engine's fixed point.
#include "ui/chart/qt_shortcuts/line_pixels.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <utility>

// The stroker steps a line along its longer axis one pixel at a time. End
// points are in 26.6 fixed point (1/64 px) and the other coordinate in 16.16.
// A square cap moves both ends half a pixel outwards along the long axis, so
// that with whole-pixel ends the first and last pixel are the ends
// themselves. The cross coordinate starts half a step back for the cap, and
// is sampled at the pixel centre when it rises and at the pixel's leading
// edge when it falls. Every shift below floors, as the stroker's do.
namespace {

// Steps the line along its long axis from a to b (a < b), the cross axis
// going from ca to cb, all in 26.6, and hands each run of pixels that share
// a cross coordinate to run(from, to, cross): long-axis pixels from .. to - 1.
template <typename Run>
void StepRuns(int a, int b, int ca, int cb, Run run)
{
    const std::int64_t increment = std::int64_t{cb - ca} * (1 << 16) / (b - a);
    std::int64_t cross = std::int64_t{ca} * (1 << 10);  // in 16.16
    const int begin = a - 32, end = b + 32;             // the caps
    cross -= increment >> 1;
    const int from = (begin + 32) >> 6;
    const int to = (end + 32) >> 6;
    if (from == to)
        return;
    const int round = increment > 0 ? 32 : 0;
    cross += (from * 64 + round - begin) * increment >> 6;
    auto runCross = static_cast<int>(cross >> 16);
    int runFrom = from;
    for (int i = from; i < to; ++i, cross += increment) {
        const auto at = static_cast<int>(cross >> 16);
        if (at != runCross) {
            run(runFrom, i, runCross);
            runCross = at;
            runFrom = i;
        }
    }
    run(runFrom, to, runCross);
}

// Cuts the line where it leaves the band min .. max of one axis (a), moving
// the other coordinate (b) along, in floating point as Qt does before it
// turns to fixed point; false if nothing of it is left.
bool CutAxis(double& a1, double& b1, double& a2, double& b2, double min, double max)
{
    if (a1 < min) {
        if (a2 <= min)
            return false;
        b1 += (b2 - b1) / (a2 - a1) * (min - a1);
        a1 = min;
    } else if (a1 > max) {
        if (a2 >= max)
            return false;
        b1 += (b2 - b1) / (a2 - a1) * (max - a1);
        a1 = max;
    }
    if (a2 < min) {
        b2 += (b2 - b1) / (a2 - a1) * (min - a2);
        a2 = min;
    } else if (a2 > max) {
        b2 += (b2 - b1) / (a2 - a1) * (max - a2);
        a2 = max;
    }
    return true;
}

// The same for the box, columns first as Qt does.
bool Cut(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    return CutAxis(x1, y1, x2, y2, xmin, xmax) && CutAxis(y1, x1, y2, x2, ymin, ymax);
}

int ToFixed(double v)
{
    return static_cast<int>(v * 64.);
}

// Joins `run` to `last` along one axis when both are one pixel thick across
// it, on the same line, and overlap or touch along it: `last` then grows to
// cover both. `along` and `length` name the axis's start and extent, `line`
// and `thickness` the other axis's.
bool JoinAlong(PixelRun& last, const PixelRun& run, int PixelRun::*along, int PixelRun::*length, int PixelRun::*line,
               int PixelRun::*thickness)
{
    if (last.*thickness != 1 || run.*thickness != 1 || last.*line != run.*line
        || run.*along > last.*along + last.*length || last.*along > run.*along + run.*length)
        return false;
    const int from = std::min(last.*along, run.*along);
    last.*length = std::max(last.*along + last.*length, run.*along + run.*length) - from;
    last.*along = from;
    return true;
}

}  // namespace

void LinePixels::add(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom)
{
    assert(x1 != x2 || y1 != y2);
    const int xmin = left - 1, ymin = top - 1, xmax = right + 2, ymax = bottom + 2;
    if (std::min(x1, x2) >= xmin && std::max(x1, x2) <= xmax && std::min(y1, y2) >= ymin && std::max(y1, y2) <= ymax) {
        // Nothing to cut. A vertical line lights the column between its ends, both included.
        if (x1 == x2)
            addRun({x1, std::min(y1, y2), 1, std::abs(y2 - y1) + 1});
        else
            addFixed(x1 * 64, y1 * 64, x2 * 64, y2 * 64);
        return;
    }
    double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
    if (Cut(fx1, fy1, fx2, fy2, xmin, ymin, xmax, ymax))
        addFixed(ToFixed(fx1), ToFixed(fy1), ToFixed(fx2), ToFixed(fy2));
}

void LinePixels::addFixed(int x1, int y1, int x2, int y2)
{
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        // Steep: one pixel per row, in runs of rows that share a column.
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        StepRuns(y1, y2, x1, x2, [this](int from, int to, int x) { addRun({x, from, 1, to - from}); });
    } else if (x1 != x2) {
        // Flat (a diagonal too): one pixel per column, in runs of columns that share a row.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        StepRuns(x1, x2, y1, y2, [this](int from, int to, int y) { addRun({from, y, to - from, 1}); });
    }
}

void LinePixels::addRun(PixelRun run)
{
    // Same column, rows that overlap or touch: one taller run; same row,
    // columns that overlap or touch: one wider run.
    if (JoinAlong(m_last, run, &PixelRun::y, &PixelRun::height, &PixelRun::x, &PixelRun::width)
        || JoinAlong(m_last, run, &PixelRun::x, &PixelRun::width, &PixelRun::y, &PixelRun::height))
        return;
    if (m_last.width > 0)
        m_runs.push_back(m_last);
    m_last = run;
}

const std::vector<PixelRun>& LinePixels::runs()
{
    if (m_last.width > 0) {
        m_runs.push_back(m_last);
        m_last = {};
    }
    return m_runs;
}
