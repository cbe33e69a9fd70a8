// The pixels of a thin aliased line between two pixel centres, as rectangles.
#pragma once

#include <cstdint>
#include <vector>

// A rectangle of whole pixels: columns x .. x + width - 1, rows y .. y + height - 1.
struct PixelRun {
    int x, y, width, height;
};

// Collects the pixels that a 1-pixel aliased line with square caps lights,
// picked the way Qt's raster engine picks them for such a pen (its cosmetic
// stroker, with each line drawn on its own), so that filling the runs paints
// what drawing the lines paints. A steep line gives a vertical run per
// column, a flat one a horizontal run per row; runs that touch the last one
// collected in the same column or row are joined to it, so the line of a
// chart, column after column, comes out as about one rectangle per column.
class LinePixels {
public:
    // Adds the pixels of the line from (x1, y1) to (x2, y2), two different
    // points, on a device whose pixels are columns left .. right and rows
    // top .. bottom. As Qt does, a line reaching further than a pixel or two
    // beyond the device is first cut there; pixels outside the device are
    // still collected, for the caller's clip to drop.
    void add(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom);
    // Every run collected so far.
    const std::vector<PixelRun>& runs();
    void clear()
    {
        m_runs.clear();
        m_last = {};
    }

private:
    // The line between two points in 26.6 fixed point (1/64 pixel).
    void addFixed(int x1, int y1, int x2, int y2);
    void addRun(PixelRun run);

    std::vector<PixelRun> m_runs;
    PixelRun m_last{};  // the newest run, still growing; none while its width is 0
};
