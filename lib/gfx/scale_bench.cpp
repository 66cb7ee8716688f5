// scaleshape: a 320 x 240 picture doubled onto a 640 x 480 x 8 window.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/gfx/spanbench.h"
#include "lib/gfx/scale.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

// Times repeated scaleshape calls on an 8-bit picture built once before the loop, so setup stays
// out of the measurement; throughput counts destination bytes, 640 * 480 per call, and the window
// is released before it is freed.
static void BM_ScaleShape2x(benchmark::State &state)
{
    rasterbenchsetup();
    WINDOWSTRUCT *w = createwindow(640, 480, 8, 0);
    setcurrentwindow(w);
    std::vector<uint8_t> s(16 + 320 * 240);
    setshapeheader((SHAPESTRUCT *)s.data(), SHAPE_8, 320, 240);
    for (size_t i = 16; i < s.size(); i++)
        s[i] = (uint8_t)(i * 13);
    for (auto _ : state)
        scaleshape((const SHAPESTRUCT *)s.data(), 0, 0, 640, 480);
    state.SetBytesProcessed(state.iterations() * 640 * 480);
    releasewindow();
    freewindow(w);
}
BENCHMARK(BM_ScaleShape2x);
