// The pixels of a thin aliased line, stepped in the raster engine's fixed point.
#include "ui/core/line_pixels.h"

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

struct Stepped {
    int from, to;            // pixels on the long axis: from .. to - 1
    std::int64_t cross;      // 16.16 cross coordinate at `from`
    std::int64_t increment;  // its change per pixel
};

// The long axis runs from a to b (a < b), the cross one from ca to cb, all in 26.6.
Stepped Step(int a, int b, int ca, int cb)
{
    const std::int64_t increment = std::int64_t{cb - ca} * (1 << 16) / (b - a);
    std::int64_t cross = std::int64_t{ca} * (1 << 10);
    const int begin = a - 32, end = b + 32;  // the caps
    cross -= increment >> 1;
    const int from = (begin + 32) >> 6;
    const int to = (end + 32) >> 6;
    const int round = increment > 0 ? 32 : 0;
    if (from != to)
        cross += (from * 64 + round - begin) * increment >> 6;
    return {from, to, cross, increment};
}

// Cuts the line where it leaves the box, in floating point as Qt does before
// it turns to fixed point; false if nothing of it is left.
bool Cut(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    if (x1 < xmin) {
        if (x2 <= xmin)
            return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax)
            return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    if (x2 < xmin) {
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin)
            return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax)
            return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
        y2 = ymax;
    }
    return true;
}

int ToFixed(double v)
{
    return static_cast<int>(v * 64.);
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
        const Stepped s = Step(y1, y2, x1, x2);
        if (s.from == s.to)
            return;
        std::int64_t x = s.cross;
        int runX = static_cast<int>(x >> 16), runY = s.from;
        for (int y = s.from; y < s.to; ++y, x += s.increment) {
            const int column = static_cast<int>(x >> 16);
            if (column != runX) {
                addRun({runX, runY, 1, y - runY});
                runX = column;
                runY = y;
            }
        }
        addRun({runX, runY, 1, s.to - runY});
    } else {
        // Flat (a diagonal too): one pixel per column, in runs of columns that share a row.
        if (x1 == x2)
            return;
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const Stepped s = Step(x1, x2, y1, y2);
        if (s.from == s.to)
            return;
        std::int64_t y = s.cross;
        int runY = static_cast<int>(y >> 16), runX = s.from;
        for (int x = s.from; x < s.to; ++x, y += s.increment) {
            const int row = static_cast<int>(y >> 16);
            if (row != runY) {
                addRun({runX, runY, x - runX, 1});
                runY = row;
                runX = x;
            }
        }
        addRun({runX, runY, s.to - runX, 1});
    }
}

void LinePixels::addRun(PixelRun run)
{
    PixelRun& last = m_last;
    // Same column, rows that overlap or touch: one taller run.
    if (last.width == 1 && run.width == 1 && last.x == run.x && run.y <= last.y + last.height
        && last.y <= run.y + run.height) {
        const int top = std::min(last.y, run.y);
        last.height = std::max(last.y + last.height, run.y + run.height) - top;
        last.y = top;
        return;
    }
    // Same row, columns that overlap or touch: one wider run.
    if (last.height == 1 && run.height == 1 && last.y == run.y && run.x <= last.x + last.width
        && last.x <= run.x + run.width) {
        const int left = std::min(last.x, run.x);
        last.width = std::max(last.x + last.width, run.x + run.width) - left;
        last.x = left;
        return;
    }
    if (last.width > 0)
        m_runs.push_back(last);
    last = run;
}

const std::vector<PixelRun>& LinePixels::runs()
{
    if (m_last.width > 0) {
        m_runs.push_back(m_last);
        m_last = {};
    }
    return m_runs;
}
