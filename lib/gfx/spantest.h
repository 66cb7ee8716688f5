// Test support for the rasteriser: slow per-pixel reference rules written
// from the pixel formats (filter weights, alpha blend over 16 bits), and
// a window's pixels read back as a vector for whole-picture comparisons.
#ifndef LIB_GFX_SPANTEST_H
#define LIB_GFX_SPANTEST_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "lib/gfx/filter.h"
#include "lib/gfx/gfxtest.h"
#include "lib/gfx/pixio.h"

// One byte scaled by a weight in eighths, by the truncating shifts of the
// filter's table.
inline uint32_t refweighted(int w, uint32_t b)
{
    switch (w) {
    case 0: return 0;
    case 1: return b >> 3;
    case 2: return b >> 2;
    case 3: return (b >> 2) + (b >> 3);
    case 4: return b >> 1;
    case 5: return (b >> 1) + (b >> 3);
    case 6: return (b >> 1) + (b >> 2);
    case 7: return b - (b >> 3);
    default: return b;
    }
}

// The filtered ARGB word of four texels, byte by byte.
inline uint32_t refkernel(int index, const uint32_t t[4])
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 0;
        for (int k = 0; k < 4; k++)
            sum += refweighted(bilinearweights[index][k], (t[k] >> shift) & 0xFF);
        out |= (sum & 0xFF) << shift;
    }
    return out;
}

// A premultiplied ARGB colour over a 5-6-5 pixel: below alpha 16 kept, from
// 252 replaced, else each 8-bit channel s + (d * (255 - a)) >> 8.
inline uint32_t refblend16(uint32_t argb, uint32_t p)
{
    uint32_t a = argb >> 24;
    if (a < 16)
        return p;
    uint32_t r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    if (a < 252) {
        uint32_t dr = ((p >> 11) & 31) << 3, dg = ((p >> 5) & 63) << 2, db = (p & 31) << 3;
        r = std::min(255u, r + ((dr * (255 - a)) >> 8));
        g = std::min(255u, g + ((dg * (255 - a)) >> 8));
        b = std::min(255u, b + ((db * (255 - a)) >> 8));
    }
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
}

// All pixels of the current window, row by row.
inline std::vector<uint32_t> windowpixels(void)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < windowcurrent.height; y++)
        for (int x = 0; x < windowcurrent.width; x++) {
            const uint8_t *p = windowcurrent.picture + windowcurrent.rowtable[y] + windowcurrent.columntable[x];
            switch (windowcurrent.bpp) {
            case 8: out.push_back(*p); break;
            case 15:
            case 16: out.push_back(ld16(p)); break;
            case 24: out.push_back(ld24(p)); break;
            default: out.push_back(ld32(p)); break;
            }
        }
    return out;
}

inline uint32_t pixelat(int x, int y)
{
    const uint8_t *p = windowcurrent.picture + windowcurrent.rowtable[y] + windowcurrent.columntable[x];
    switch (windowcurrent.bpp) {
    case 8: return *p;
    case 15:
    case 16: return ld16(p);
    case 24: return ld24(p);
    default: return ld32(p);
    }
}

// A shape of a type filled with random pixels (8-bit: never 253..255 unless
// keys are wanted).
inline TESTSHAPE randomshape(int type, int w, int h, uint32_t seed, bool keys = false)
{
    TESTSHAPE s(type, w, h);
    TESTRANDOM r(seed);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t v = r.next();
            if (type == SHAPE_8)
                v = keys ? v % 256 : v % 253;
            s.set(x, y, v);
        }
    return s;
}

#endif
