// The display's hot paths: showing a frame, the zone merge and copy, and a
// surface lock.
#include <benchmark/benchmark.h>

#include "lib/cmn/mem.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/threads.h"
#include "lib/sys/zone.h"

namespace {

// A display for one benchmark: 640 x 480 x 16, single primary. It is
// given back when the benchmark ends (main window closed, memory freed),
// so that the benchmarks after it find the library as it was.
struct DISPLAYSCOPE {
    DISPLAYSCOPE()
    {
        initmemsize(64 << 20);
        initmainthread(0);
        platnulldisplayreset();
        graphicsflags = 0x15;
        setgraphicsmode(640, 480, 16);
    }
    ~DISPLAYSCOPE()
    {
        restoregraphics();
        exitmem();
    }
};

void BM_PresentBackPage(benchmark::State &state)
{
    DISPLAYSCOPE display;
    for (auto _ : state)
        pageflip();
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_PresentBackPage);

void BM_ZoneMergeAndCopy(benchmark::State &state)
{
    DISPLAYSCOPE display;
    int n = (int)state.range(0);
    zoneinit(nullptr, n);
    backwindow();
    zoneflip();
    backwindow();
    zoneflip();
    for (auto _ : state) {
        backwindow();
        // Overlapping rows of small rectangles, as a screen of text makes.
        for (int i = 0; i < n; i++)
            zoneaddrect((i * 37) % 600, (i * 11) % 460, 24, 12);
        zoneflip();
    }
    releasewindow();
    zonefree();
}
BENCHMARK(BM_ZoneMergeAndCopy)->Arg(64)->Arg(256);

void BM_LockUnlock(benchmark::State &state)
{
    DISPLAYSCOPE display;
    for (auto _ : state) {
        backwindow();
        releasewindow();
    }
}
BENCHMARK(BM_LockUnlock);

} // namespace
