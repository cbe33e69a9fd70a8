// Memory per chart point: the error series filled as a long run fills it, read
// from the allocator, so that the browser build under node and the desktop
// build can be set side by side.
//   series_memory_probe [points = 10000000]
#include "ui/core/error_series.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

// Bytes the allocator has handed out and not taken back.
double AllocatedBytes()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);  // small blocks and mapped ones
#else
    const struct mallinfo info = mallinfo();
    return static_cast<double>(info.uordblks);
#endif
}

}  // namespace

int main(int argc, char* argv[])
{
    const long points = argc > 1 ? std::atol(argv[1]) : 10000000;
    const double before = AllocatedBytes();
    auto* series = new ErrorSeries;
    for (long i = 0; i < points; ++i)
        series->append(2.0 * static_cast<double>(points - i) / static_cast<double>(points));
    const double used = AllocatedBytes() - before;
    std::printf("%ld points: %.2f bytes a point from the allocator, %.2f by the series' own count\n", points,
                used / static_cast<double>(points),
                static_cast<double>(series->allocatedBytes()) / static_cast<double>(points));
    delete series;
    return 0;
}
