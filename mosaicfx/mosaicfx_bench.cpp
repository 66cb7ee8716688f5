// The driver's own cost of drawing: a long triangle strip through a card
// library that does nothing with what it is given; and a frame of the
// drawing card stand-in: 5,000 textured, depth-tested triangles at 640 x 480.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/sys/driver.h"
#include "platform/glide/glidestandin.h"

static void BM_TriStripVertices(benchmark::State &state)
{
    glidestandinreset();
    glidestandinbackend = &glidenullbackend; // no trace, no drawing
    if (loaddriver("mosaicfx.dll") != 1 || mosaicdriver.MOSAIC_init() == 0 ||
        mosaicdriver.MOSAIC_setvideomode(1, 2, 1) == 0) {
        state.SkipWithError("the driver does not start");
        return;
    }
    const int n = 1000000;
    std::vector<MOSAICVERTEX> vertices(n);
    for (int i = 0; i < n; i++)
        vertices[i] = MOSAICVERTEX{(float)(i % 640), (float)(i % 480), 0.5f, 1.0f, 0x80FF8040u + (uint32_t)i, 0,
                                   0.25f, 0.75f};
    for (auto _ : state)
        benchmark::DoNotOptimize(mosaicdriver.MOSAIC_drawtristrip(n - 2, vertices.data()));
    state.SetItemsProcessed(state.iterations() * n);
    mosaicdriver.MOSAIC_restore();
    freedriver();
    glidestandinreset();
}
BENCHMARK(BM_TriStripVertices)->Unit(benchmark::kMillisecond);

// One frame: clear, a 50 x 50 grid of cells over the whole screen, two
// triangles a cell, each with a 64 x 64 mip-mapped 5-6-5 texture, bilinear,
// W-buffered, shaded, seen in perspective; then the swap. Reported in
// frames per second.
static void BM_TexturedDepthTestedFrame(benchmark::State &state)
{
    glidestandinreset(); // the drawing backend
    MOSAICDRIVERTABLE &d = mosaicdriver;
    if (loaddriver("mosaicfx.dll") != 1 || d.MOSAIC_init() == 0 || d.MOSAIC_setvideomode(1, 2, 1) == 0) {
        state.SkipWithError("the driver does not start");
        return;
    }
    std::vector<uint16_t> texels;
    for (int side = 64; side >= 1; side /= 2)
        for (int i = 0; i < side * side; i++)
            texels.push_back((uint16_t)(((i % side) ^ (i / side)) * 0x0841 * 7 + side));
    void *texture = d.MOSAIC_talloc(64, 64, 4, 0, 6);
    d.MOSAIC_tupdate(texture, texels.data(), nullptr);
    d.MOSAIC_window(2);
    const int cells = 50;
    std::vector<MOSAICVERTEX> grid;
    for (int j = 0; j <= cells; j++)
        for (int i = 0; i <= cells; i++) {
            float q = 1.0f - 0.5f * (float)j / cells; // farther up the screen
            grid.push_back(MOSAICVERTEX{640.0f * i / cells, 480.0f * j / cells, 1.0f - q, q,
                                        0xFF000000u | (uint32_t)(i * 5) << 16 | (uint32_t)(j * 5) << 8 | 0xC0, 0,
                                        (float)i / 4, (float)j / 4});
        }
    std::vector<int32_t> indices;
    for (int j = 0; j < cells; j++)
        for (int i = 0; i < cells; i++) {
            int k = j * (cells + 1) + i;
            indices.insert(indices.end(), {k, k + 1, k + cells + 2, k + cells + 2, k + cells + 1, k});
        }
    const int triangles = (int)indices.size() / 3;
    for (auto _ : state) {
        d.MOSAIC_clearwindow();
        d.MOSAIC_setstate(1, (intptr_t)texture);
        d.MOSAIC_setstate(13, 1);
        d.MOSAIC_drawtrimesh(triangles, grid.data(), indices.data());
        d.MOSAIC_pageflip();
    }
    state.counters["triangles"] = triangles;
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    d.MOSAIC_restore();
    freedriver();
    glidestandinreset();
}
BENCHMARK(BM_TexturedDepthTestedFrame)->Unit(benchmark::kMillisecond);
