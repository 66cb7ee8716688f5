// Text at the game's display size: an 80-character line, solid glyphs and
// blended 4-bit glyphs, on a 640 x 480 x 16 window.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

// Times fortextxy alone: pool, window, font and colours are ready before the timed loops start.
// The window is built on the first call only, after the pool it needs; later calls just make it
// current again. Both benchmarks print the same line at the same place and differ in the font.
static WINDOWSTRUCT *setup(void)
{
    static WINDOWSTRUCT *w = [] {
        initmemsize(16 << 20);
        initrow();
        initfontstate();
        return createwindow(640, 480, 16, 0);
    }();
    setcurrentwindow(w);
    return w;
}

// The built-in font's glyphs as a 4-bit font with soft edges, in a block.
static const uint8_t *blendedfont(void)
{
    const uint8_t *b = builtinfont;
    std::vector<uint8_t> f(b, b + BUILTIN_FONTSIZE);
    int pictureat = (int)ld32(b + FONT_PICTURE);
    // The picture stays 888 pixels wide, so the x offsets in the copied glyph entries still hold;
    // a row grows from 111 to 444 bytes.
    int width = BUILTIN_GLYPHS * 8, rowbytes = width / 2;
    f.resize((size_t)pictureat + 16 + (size_t)rowbytes * 8);
    setshapeheader((SHAPESTRUCT *)&f[pictureat], SHAPE_4, width, 8);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < width; x++) {
            int bit = b[pictureat + 16 + y * BUILTIN_GLYPHS + x / 8] >> (7 - x % 8) & 1;
            int v = bit ? 15 : (x + y) % 3 == 0 ? 4 : 0;
            f[(size_t)pictureat + 16 + (size_t)y * rowbytes + x / 2] |= (uint8_t)(x & 1 ? v : v << 4);
        }
    uint8_t *block = (uint8_t *)reservememadr("bench.ffn", (int32_t)f.size(), 0);
    memcpy(block, f.data(), f.size());
    return block;
}

// 80 glyphs of 8 pixels fill the 640 pixel width; the codes run from 33 to 112.
static const std::string line = [] {
    std::string s;
    for (int i = 0; i < 80; i++)
        s += (char)('!' + i % 90);
    return s;
}();

static void BM_TextLineSolid(benchmark::State &state)
{
    setup();
    setfont(builtinfont);
    textcolour(0xFFFF, 0);
    for (auto _ : state)
        fortextxy(line.c_str(), 0, 200);
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_TextLineSolid);

static void BM_TextLineBlended(benchmark::State &state)
{
    setup();
    // Static, so that repeated calls by the benchmark library reserve one block; setup must have
    // made the pool first.
    static const uint8_t *font = blendedfont();
    setfont(font);
    textcolour(0xFFFF, 0);
    for (auto _ : state)
        fortextxy(line.c_str(), 0, 200);
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_TextLineBlended);
