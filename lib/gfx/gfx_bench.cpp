// Drawing hot paths: opaque and transparent moves, faded drawing, shape
// conversion and the inverse palette table.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

// Times the library's calls on fixed pseudo-random pixels. Each benchmark runs setup before its
// timed loop, so the memory pools, row space and standard palette are ready before it makes a
// window or shape. The drawing ones also make a 16-bit window current, since the draw calls take
// their target from it, and free it after the loop.
static void setup(void)
{
    // The static initialiser runs once per process, left to right, and yields 1, so later calls do
    // nothing.
    static int ready = (initmemsize(64 << 20), initrow(), setpalettergb(0, 256, &standardpalette[0][0]), 1);
    (void)ready;
}

static std::vector<uint8_t> makeshape(int type, int w, int h)
{
    int stride = typerowbytes(type, w);
    std::vector<uint8_t> s(16 + (size_t)stride * h);
    setshapeheader((SHAPESTRUCT *)s.data(), type, w, h);
    uint32_t r = 12345;
    // Bits 16 to 23 are taken because the low bits of such a generator repeat quickly.
    for (size_t i = 16; i < s.size(); i++)
        s[i] = (uint8_t)((r = r * 1103515245u + 12345u) >> 16);
    return s;
}

static void BM_CopyShape640x480x16(benchmark::State &state)
{
    setup();
    WINDOWSTRUCT *w = createwindow(640, 480, 16, 0);
    setcurrentwindow(w);
    // Shape and window are both 16-bit, so rows are copied without a converter.
    std::vector<uint8_t> s = makeshape(SHAPE_16, 640, 480);
    for (auto _ : state)
        copyshape((SHAPESTRUCT *)s.data(), 0, 0);
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 2);
    freewindow(w);
}
BENCHMARK(BM_CopyShape640x480x16);

static void BM_DrawShape8to16_256(benchmark::State &state)
{
    setup();
    WINDOWSTRUCT *w = createwindow(640, 480, 16, 0);
    setcurrentwindow(w);
    std::vector<uint8_t> s = makeshape(SHAPE_8, 256, 256);
    // The square ends at 356, inside the window, so all 65536 pixels are processed; those of index
    // 255 are skipped.
    for (auto _ : state)
        drawshape((SHAPESTRUCT *)s.data(), 100, 100);
    state.SetItemsProcessed(state.iterations() * 256 * 256);
    freewindow(w);
}
BENCHMARK(BM_DrawShape8to16_256);

static void BM_DrawShapeFaded32to16(benchmark::State &state)
{
    setup();
    WINDOWSTRUCT *w = createwindow(640, 480, 16, 0);
    setcurrentwindow(w);
    std::vector<uint8_t> s = makeshape(SHAPE_32, 256, 256);
    // Level 200 scales a byte of 255 to 199, and the fade table is built only on the first pass.
    for (auto _ : state)
        drawshapefaded((SHAPESTRUCT *)s.data(), 100, 100, 200);
    state.SetItemsProcessed(state.iterations() * 256 * 256);
    freewindow(w);
}
BENCHMARK(BM_DrawShapeFaded32to16);

static void BM_ConvertShape8to16(benchmark::State &state)
{
    setup();
    std::vector<uint8_t> s = makeshape(SHAPE_8, 256, 256);
    for (auto _ : state) {
        SHAPESTRUCT *out = convertshapetype((SHAPESTRUCT *)s.data(), SHAPE_16);
        benchmark::DoNotOptimize(out);
        // Freed on each pass so copies don't pile up in the pool; the timing therefore includes
        // allocation and release.
        freememadr(out);
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_ConvertShape8to16);

static void BM_InverseTable(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        makeinversepalette();
    freeinversepalette();
}
BENCHMARK(BM_InverseTable);
