// The driver's own cost of drawing: a long triangle strip through a card
// library that does nothing with what it is given.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/sys/driver.h"
#include "platform/glide/glidestandin.h"

static void BM_TriStripVertices(benchmark::State &state)
{
    glidestandinreset(); // the null mode: no trace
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
}
BENCHMARK(BM_TriStripVertices)->Unit(benchmark::kMillisecond);
