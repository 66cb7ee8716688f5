// Texture spans: the 8-bit fast path and the 16-bit bilinear span.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/gfx/spanbench.h"
#include "lib/gfx/poly.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/span.h"
#include "lib/gfx/window.h"

// Measures two texture spans, tspan8key and tspan16bilinear, in millions of pixels per second.
// Each benchmark runs the set-up, fills a 64 x 64 shape with repeatable noise behind its 16-byte
// header, passes it to polytexture and sets the texture steps before the timed loop. The texture
// vector must outlive the loop, as the spans read from it.
static std::vector<uint8_t> benchtexture(int type, int w, int h)
{
    std::vector<uint8_t> s(16 + (size_t)typerowbytes(type, w) * h);
    setshapeheader((SHAPESTRUCT *)s.data(), type, w, h);
    uint32_t r = 7;
    for (size_t i = 16; i < s.size(); i++)
        s[i] = (uint8_t)((r = r * 1103515245u + 12345u) >> 16);
    return s;
}

static void spanbenchsetup(void)
{
    rasterbenchsetup();
    linpoly();
}

// 256-pixel spans across a 64 x 64 texture at a slant, every alignment.
static void BM_TextureSpan8(benchmark::State &state)
{
    spanbenchsetup();
    std::vector<uint8_t> tex = benchtexture(SHAPE_8, 64, 64);
    polytexture((const SHAPESTRUCT *)tex.data());
    std::vector<uint8_t> row(260);
    texturedu = 0x3800;
    texturedv = -0x1400;
    int64_t pixels = 0;
    for (auto _ : state) {
        // The offsets 0 to 3 fit the 260-byte row. From row 63 the span climbs to about row 43 and
        // u stays below 57, so the fetches are inside the texture and take the walk in fours.
        for (int a = 0; a < 4; a++)
            tspan8key(0x10000 + a * 0x1234, 0x3F0000, row.data() + a, 256);
        pixels += 4 * 256;
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] = benchmark::Counter((double)pixels / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextureSpan8);

static void BM_TSpan16Bilinear(benchmark::State &state)
{
    spanbenchsetup();
    std::vector<uint8_t> tex = benchtexture(SHAPE_16, 64, 64);
    polytexture((const SHAPESTRUCT *)tex.data());
    std::vector<uint8_t> row(640 * 2);
    texturedu = 0x1800;
    texturedv = 0x0900;
    int64_t pixels = 0;
    for (auto _ : state) {
        tspan16bilinear(0x8000, 0x8000, row.data(), 640);
        pixels += 640;
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] = benchmark::Counter((double)pixels / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TSpan16Bilinear);
