// 10,000 textured triangles of about 200 pixels at 640 x 480 x 8.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/gfx/spanbench.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/tri.h"
#include "lib/gfx/window.h"

// Times mapshapetri alone: the window, the 64 x 64 texture and the triangles are made before the
// measured loop. The generator starts from a fixed seed, so runs draw the same list. Corners start
// within 600 x 450 and reach at most 20 pixels further, so nothing is clipped, and a triangle
// covers about (20 * 20 - 2 * 3) / 2 = 197 pixels.
static void BM_Triangles10k(benchmark::State &state)
{
    rasterbenchsetup();
    WINDOWSTRUCT *w = createwindow(640, 480, 8, 0);
    setcurrentwindow(w);
    std::vector<uint8_t> tex(16 + 64 * 64);
    setshapeheader((SHAPESTRUCT *)tex.data(), SHAPE_8, 64, 64);
    for (size_t i = 16; i < tex.size(); i++)
        tex[i] = (uint8_t)(i * 7);
    std::vector<POINT2STRUCT> dest;
    uint32_t r = 5;
    auto next = [&]() { return (r = r * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < 10000; i++) {
        int x = (int)(next() % 600), y = (int)(next() % 450);
        dest.push_back({x, y});
        dest.push_back({x + 20, y + 2});
        dest.push_back({x + 3, y + 20});
    }
    const POINT2STRUCT source[3] = {{0, 0}, {63, 5}, {4, 63}};
    for (auto _ : state)
        for (size_t i = 0; i < dest.size(); i += 3)
            mapshapetri((const SHAPESTRUCT *)tex.data(), source, &dest[i]);
    state.SetItemsProcessed(state.iterations() * 10000);
    releasewindow();
    freewindow(w);
}
BENCHMARK(BM_Triangles10k);
