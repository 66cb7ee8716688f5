// fillpoly over 640 x 480 x 8: a thousand triangles of about 200 pixels,
// solid and darkened.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/gfx/spanbench.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/poly.h"
#include "lib/gfx/window.h"

// Legs of about 20 pixels give the area of 20 * 20 / 2 = 200. No corner passes x 619 or y 469, so
// the clip stages never enter the timing.
static std::vector<POINT2STRUCT> benchtriangles(int count)
{
    std::vector<POINT2STRUCT> p;
    uint32_t r = 3;
    auto next = [&]() { return (r = r * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < count; i++) {
        int x = (int)(next() % 600), y = (int)(next() % 450);
        p.push_back({x, y});
        p.push_back({x + 20, y + (int)(next() % 6)});
        p.push_back({x + (int)(next() % 8), y + 20});
    }
    return p;
}

static void fillbench(benchmark::State &state, int mode)
{
    rasterbenchsetup();
    WINDOWSTRUCT *w = createwindow(640, 480, 8, 0);
    setcurrentwindow(w);
    std::vector<POINT2STRUCT> tris = benchtriangles(1000);
    // The window is not cleared between passes, so FILL_DARKEN works on pixels that earlier passes
    // have already darkened.
    for (auto _ : state)
        for (size_t i = 0; i < tris.size(); i += 3)
            fillpoly(200, 3, &tris[i], 0, mode);
    // An item is one triangle, so the reported rate is triangles per second.
    state.SetItemsProcessed(state.iterations() * 1000);
    releasewindow();
    freewindow(w);
}

static void BM_FillPolySolid(benchmark::State &state) { fillbench(state, FILL_SOLID); }
static void BM_FillPolyDarken(benchmark::State &state) { fillbench(state, FILL_DARKEN); }
BENCHMARK(BM_FillPolySolid);
BENCHMARK(BM_FillPolyDarken);
