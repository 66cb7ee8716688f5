// Test support for the drawing library: a fixture with memory pools and a
// row space, shapes built in memory, and slow per-pixel reference rules
// of the conversions, written from the pixel formats rather than from the
// row converters.
#ifndef LIB_GFX_GFXTEST_H
#define LIB_GFX_GFXTEST_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

struct GfxTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_GT(initmemsize(96 << 20), 0);
        ASSERT_EQ(initrow(), 1);
    }
    // The pool's region and lock go back to the heap; nothing may point
    // into it afterwards. The palette, masks and shade table a test set
    // are back to their start-up state for the next, the checks a test
    // switched off are on again, the row space back to its default size.
    void TearDown() override
    {
        checkswitch = 1;
        rowspacesize = ROWSPACE_DEFAULT;
        resetwindowhooks();
        if (scratchwindow != nullptr) { // lives in the pool freed below
            freewindow(scratchwindow);
            scratchwindow = nullptr;
        }
        resetcolours();
        freerow();
        exitmem();
    }
    // A memory window made current, its pixels filled with a pattern.
    WINDOWSTRUCT *window(int w, int h, int depth, uint32_t seed = 0)
    {
        WINDOWSTRUCT *win = createwindow(w, h, depth, 0);
        EXPECT_NE(win, nullptr);
        EXPECT_EQ(setcurrentwindow(win), 1);
        if (seed != 0) {
            uint32_t r = seed;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    r = r * 1103515245u + 12345u;
                    writepixel(x, y, r >> 8);
                }
        }
        return win;
    }
};

// A deterministic stream of numbers.
struct TESTRANDOM {
    uint32_t state;
    explicit TESTRANDOM(uint32_t seed) : state(seed) {}
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state ^ (state >> 15);
    }
};

// A shape in memory: header, rows, and optionally a clut record attached
// right after the rows.
struct TESTSHAPE {
    std::vector<uint8_t> bytes;
    SHAPESTRUCT *shape() { return (SHAPESTRUCT *)bytes.data(); }
    int stride = 0;
    int bits = 0;

    TESTSHAPE(int type, int w, int h)
    {
        stride = typerowbytes(type, w);
        bits = shapetypebpp(type);
        bytes.assign(SHAPE_HEADERSIZE + (size_t)stride * h, 0);
        setshapeheader(shape(), type, w, h);
    }
    uint8_t *row(int y) { return bytes.data() + SHAPE_HEADERSIZE + (size_t)y * stride; }
    uint32_t get(int x, int y)
    {
        uint8_t *r = row(y);
        switch (bits) {
        case 4: return x & 1 ? r[x / 2] >> 4 : r[x / 2] & 0xF;
        case 8: return r[x];
        case 15:
        case 16: return ld16(r + 2 * x);
        case 24: return ld24(r + 3 * x);
        default: return ld32(r + 4 * x);
        }
    }
    void set(int x, int y, uint32_t v)
    {
        uint8_t *r = row(y);
        switch (bits) {
        case 4:
            r[x / 2] = x & 1 ? (uint8_t)((r[x / 2] & 0x0F) | (v & 0xF) << 4) : (uint8_t)((r[x / 2] & 0xF0) | (v & 0xF));
            break;
        case 8: r[x] = (uint8_t)v; break;
        case 15:
        case 16: st16(r + 2 * x, v); break;
        case 24: st24(r + 3 * x, v); break;
        default: st32(r + 4 * x, v); break;
        }
    }
    // Attaches a clut record of count entries of entrybytes each.
    uint8_t *attachclut(int type, int count)
    {
        size_t at = bytes.size();
        bytes.resize(at + SHAPE_HEADERSIZE + (size_t)count * clutentrybytes(type), 0);
        setshapenext(shape(), (int32_t)at);
        SHAPESTRUCT *clut = (SHAPESTRUCT *)(bytes.data() + at);
        setshapeheader(clut, type, count, 1);
        return bytes.data() + at + SHAPE_HEADERSIZE;
    }
};

// ---------------------------------------------------------------------------
// Reference pixel rules.

inline uint32_t ref16to32(uint32_t v)
{
    if (v == 0)
        return 0;
    return 0xFF000000u | ((v >> 11) & 31) << 19 | ((v >> 5) & 63) << 10 | (v & 31) << 3;
}
inline uint32_t ref15to32(uint32_t v)
{
    if (v == 0)
        return 0;
    return 0xFF000000u | ((v >> 10) & 31) << 19 | ((v >> 5) & 31) << 11 | (v & 31) << 3;
}
inline uint32_t ref32to16(uint32_t v, bool transparent)
{
    uint32_t r = (v >> 19) & 31, g = (v >> 10) & 63, b = (v >> 3) & 31;
    uint32_t p = r << 11 | g << 5 | b;
    if (!transparent)
        return p;
    if ((v >> 24) < 0x40)
        return 0;
    return p == 0 ? 1 : p;
}
inline uint32_t ref32to15(uint32_t v, bool transparent)
{
    if (transparent && (v >> 24) < 0x40)
        return 0;
    if (v == 0)
        return 0;
    return 0x8000 | ((v >> 19) & 31) << 10 | ((v >> 11) & 31) << 5 | ((v >> 3) & 31);
}
inline uint32_t ref32to4444(uint32_t v)
{
    return (v >> 28) << 12 | ((v >> 20) & 15) << 8 | ((v >> 12) & 15) << 4 | ((v >> 4) & 15);
}
inline uint32_t refswap(uint32_t v) { return (v & 0x83E0) | (v >> 10 & 31) | (v & 31) << 10; }

// The palette index nearest to a colour, by brute force over the allowed
// entries of the palette copy (ties: the lower index).
inline int refnearest(uint32_t v)
{
    int best = 1 << 30, k = 0;
    for (int i = 0; i < 256; i++) {
        if (!destcolourmask[i])
            continue;
        uint32_t p = argbpalette[i];
        int dr = (int)((p >> 16) & 255) - (int)((v >> 16) & 255);
        int dg = (int)((p >> 8) & 255) - (int)((v >> 8) & 255);
        int db = (int)(p & 255) - (int)(v & 255);
        int d = dr * dr + dg * dg + db * db;
        if (d < best)
            best = d, k = i;
    }
    return k;
}

// The class of a type and the type one step produces, as the conversion
// graph gives them.
inline int refclass(int type)
{
    switch (type) {
    case 0x7A: case 0x40: return 0;
    case 0x7B: case 0x41: return 1;
    case 0x7E: return 2;
    case 0x78: return 3;
    case 0x7F: case 0x43: return 4;
    case 0x7D: return 5;
    case 0x6D: return 6;
    case 0x42: return 7;
    default: return -1;
    }
}
static const uint8_t refproduced[8][8] = {
    {0x7A, 0x7B, 0x7E, 0x78, 0x7B, 0x7B, 0x7B, 0x7E}, {0x7A, 0x7B, 0x7E, 0x78, 0x7F, 0x7D, 0x6D, 0x7E},
    {0x78, 0x78, 0x7E, 0x78, 0x78, 0x7D, 0x7D, 0x42}, {0x7B, 0x7B, 0x7E, 0x78, 0x7F, 0x7D, 0x6D, 0x7E},
    {0x7D, 0x7D, 0x7D, 0x7D, 0x7F, 0x7D, 0x7D, 0x7D}, {0x78, 0x78, 0x7E, 0x78, 0x7F, 0x7D, 0x6D, 0x7E},
    {0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x6D, 0x7D}, {0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x42},
};

// One step of a pixel from a type to the produced type. clut: the 256 ARGB
// entries of the original shape's colours.
inline uint32_t refstep(int from, int to, uint32_t v, bool transparent, const uint32_t *clut, int finaltarget)
{
    int sc = refclass(from), tc = refclass(to);
    if (sc == tc)
        return v;
    switch (sc) {
    case 0:
    case 1:
        if (tc == 0) return v & 15;
        if (tc == 1) return v;
        if (tc == 4) return clut[v] & 0xFFFFFF;
        if (tc == 5) return clut[v];
        if (to == 0x6D && finaltarget == 0x6D) return ref32to4444(clut[v]);
        if (to == 0x7E) return ref32to15(clut[v], transparent);
        return ref32to16(clut[v], transparent);
    case 2: {
        if (tc == 7) return refswap(v);
        if (tc == 5) return ref15to32(v);
        uint32_t p = ((v & 0x7FE0) << 1) | (v & 31);
        return transparent && v != 0 && p == 0 ? 1 : p;
    }
    case 3:
        if (tc == 1) return (uint32_t)refnearest(ref16to32(v) | 0xFF000000u);
        if (tc == 2) {
            uint32_t p = ((v >> 1) & 0x7FE0) | (v & 31);
            return transparent && v != 0 && p == 0 ? 1 : p;
        }
        if (tc == 4) return ref16to32(v) & 0xFFFFFF;
        if (tc == 5) return ref16to32(v);
        if (tc == 6) return v == 0 ? 0 : 0xF000 | ((v >> 12) & 15) << 8 | ((v >> 7) & 15) << 4 | ((v >> 1) & 15);
        break;
    case 4:
        return 0xFF000000u | v;
    case 5:
        if (tc == 3) return ref32to16(v, transparent);
        if (tc == 2) return ref32to15(v, transparent);
        if (tc == 4) return v & 0xFFFFFF;
        if (tc == 6) return ref32to4444(v);
        break;
    case 6:
        return ((v >> 12) & 15) * 17u << 24 | ((v >> 8) & 15) * 17u << 16 | ((v >> 4) & 15) * 17u << 8 | (v & 15) * 17u;
    case 7:
        return refswap(v);
    }
    ADD_FAILURE() << "no reference step " << from << " -> " << to;
    return 0;
}

// A pixel through the whole chain of steps to the target type.
inline uint32_t refconvert(int type, uint32_t v, int target, bool transparent, const uint32_t *clut)
{
    for (int step = 0; step < 10 && type != target; step++) {
        int from = refclass(type), to = refclass(target);
        if (from < 0 || to < 0) {
            ADD_FAILURE() << "no reference class for type " << type << " or " << target;
            return v;
        }
        int produced = refproduced[from][to];
        v = refstep(type, produced, v, transparent, clut, target);
        type = produced;
    }
    return v;
}

#endif
