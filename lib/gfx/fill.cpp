// Fills, lines and rectangles. Filling reuses the move routine, so that
// clipping is done in one place: the rectangle becomes a picture header of
// the window's own type with nothing behind it, and the fill rows ignore
// their source.
#include "lib/gfx/fill.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "lib/cmn/mem.h"
#include "lib/gfx/move.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/pixrow.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

uint32_t fillpattern;

static void fill4(const uint8_t *, uint8_t *d, int n) { fillmem8(d, n / 2, (int)(fillpattern & 0xFF)); }
static void fill8(const uint8_t *, uint8_t *d, int n) { fillmem(d, n, fillpattern); }
static void fill16(const uint8_t *, uint8_t *d, int n) { fillmem(d, (long)n * 2, fillpattern); }
static void fill32(const uint8_t *, uint8_t *d, int n) { fillmem(d, (long)n * 4, fillpattern); }

static void fill24(const uint8_t *, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st24(d + 3 * i, fillpattern);
}

static const MOVDESCSTRUCT filldesc = {{fill4, fill8, fill16, fill16, fill24, fill32}, nullptr, 0, 0};

static uint32_t pattern(uint32_t c)
{
    switch (windowcurrent.bpp) {
    case 4: return (c & 0xF) * 0x11;
    case 8: return (c & 0xFF) * 0x01010101u;
    case 15:
    case 16: return (c & 0xFFFF) * 0x00010001u;
    default: return c;
    }
}

void fillrect(int x, int y, int w, int h, uint32_t colour)
{
    fillpattern = pattern(colour);
    int type = windowcurrent.type;
    movdflrect(nullptr, type, w, h, typerowbytes(type, w), x, y, &filldesc);
}

void clearwindow(uint32_t colour)
{
    const WINDOWSTRUCT &w = windowcurrent;
    fillrect(w.minx, w.miny, w.maxx - w.minx, w.maxy - w.miny, colour);
}

void drawbox(int x0, int y0, int x1, int y1, uint32_t colour)
{
    if (x0 > x1) {
        int t = x0;
        x0 = x1;
        x1 = t;
    }
    if (y0 > y1) {
        int t = y0;
        y0 = y1;
        y1 = t;
    }
    int w = x1 - x0 + 1, h = y1 - y0 - 1;
    fillrect(x0, y0, w, 1, colour);
    fillrect(x1, y0 + 1, 1, h, colour);
    fillrect(x0, y0 + 1, 1, h, colour);
    fillrect(x0, y1, w, 1, colour);
}

static int32_t saturate(int64_t v) { return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : (int32_t)v; }

static int inwindow(int64_t x, int64_t y)
{
    const WINDOWSTRUCT &w = windowcurrent;
    return x >= w.minx && x < w.maxx && y >= w.miny && y < w.maxy;
}

// Products of coordinate differences need 64 bits: a long line far outside
// the window would overflow 32.
int clipline(int *px0, int *py0, int *px1, int *py1)
{
    const WINDOWSTRUCT &w = windowcurrent;
    int64_t x0 = *px0, y0 = *py0, x1 = *px1, y1 = *py1;
    if (inwindow(x0, y0) && inwindow(x1, y1))
        return 1;
    if ((x0 >= w.maxx && x1 >= w.maxx) || (x0 < w.minx && x1 < w.minx) || (y0 >= w.maxy && y1 >= w.maxy) ||
        (y0 < w.miny && y1 < w.miny))
        return 0;
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (x0 < w.minx && x0 != x1) {
        y0 += (w.minx - x0) * (y1 - y0) / (x1 - x0);
        x0 = w.minx;
    }
    if (x1 >= w.maxx && x0 != x1) {
        y1 = y0 + (w.maxx - x0) * (y1 - y0) / (x1 - x0);
        x1 = w.maxx - 1;
    }
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (y0 < w.miny && y0 != y1) {
        x0 += (w.miny - y0) * (x1 - x0) / (y1 - y0);
        y0 = w.miny;
    }
    if (y1 >= w.maxy && y0 != y1) {
        x1 = x0 + (w.maxy - y0) * (x1 - x0) / (y1 - y0);
        y1 = w.maxy - 1;
    }
    *px0 = saturate(x0);
    *py0 = saturate(y0);
    *px1 = saturate(x1);
    *py1 = saturate(y1);
    return inwindow(x0, y0) && inwindow(x1, y1);
}

static void plot(int x, int y, uint32_t colour)
{
    WINDOWSTRUCT &w = windowcurrent;
    uint8_t *p = w.picture + w.rowtable[y] + w.columntable[x];
    switch (w.bpp) {
    case 8: *p = (uint8_t)colour; break;
    case 15:
    case 16: st16(p, colour); break;
    default: writepixel(x, y, colour); break;
    }
}

void drawline(int x0, int y0, int x1, int y1, uint32_t colour)
{
    if (!clipline(&x0, &y0, &x1, &y1))
        return;
    int ax = 2 * (x1 > x0 ? x1 - x0 : x0 - x1), ay = 2 * (y1 > y0 ? y1 - y0 : y0 - y1);
    int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    // The end point is never plotted: a line of zero length draws nothing.
    if (ay < ax) {
        int d = ay - ax / 2;
        while (x0 != x1) {
            plot(x0, y0, colour);
            if (d >= 0) {
                y0 += sy;
                d -= ax;
            }
            x0 += sx;
            d += ay;
        }
    } else {
        int d = ax - ay / 2;
        while (y0 != y1) {
            plot(x0, y0, colour);
            if (d >= 0) {
                x0 += sx;
                d -= ay;
            }
            y0 += sy;
            d += ax;
        }
    }
}

// Over a plain 8-bit window a blend depends on the colour and the pixel's
// index alone: each index met is blended once and looked up after.
static void blendrect8(int x0, int y0, int x1, int y1, uint32_t argb)
{
    const WINDOWSTRUCT &cw = windowcurrent;
    if ((argb >> 24) == 0)
        return;
    int16_t blended[256];
    std::fill(blended, blended + 256, int16_t(-1));
    for (int row = y0; row < y1; row++) {
        uint8_t *d = cw.picture + cw.rowtable[row] + cw.columntable[x0];
        for (int i = 0; i < x1 - x0; i++) {
            int16_t &b = blended[d[i]];
            if (b < 0)
                b = alphaindex8(argb, d[i]);
            d[i] = (uint8_t)b;
        }
    }
}

void blendrect(int x, int y, int w, int h, uint32_t argb)
{
    // Clip first: the temporary window is only as large as what shows, so
    // huge or negative sizes never reach createwindow.
    const WINDOWSTRUCT &cw = windowcurrent;
    int64_t x0 = x > cw.minx ? x : cw.minx, y0 = y > cw.miny ? y : cw.miny;
    int64_t x1 = (int64_t)x + w, y1 = (int64_t)y + h;
    if (x1 > cw.maxx) x1 = cw.maxx;
    if (y1 > cw.maxy) y1 = cw.maxy;
    if (x1 - x0 <= 0 || y1 - y0 <= 0)
        return;
    if (cw.bpp == 8 && cw.surface == nullptr) {
        blendrect8((int)x0, (int)y0, (int)x1, (int)y1, argb);
        return;
    }
    // Every row is alike: one row of the colour is blended down the rect.
    WINDOWSTRUCT *window = createwindow((int)(x1 - x0), 1, 32, 0);
    if (window == nullptr)
        return;
    uint8_t *p = window->picture + window->rowtable[0];
    for (int i = 0; i < window->width; i++)
        st32(p + 4 * i, argb);
    for (int64_t row = y0; row < y1; row++)
        drawalphashape((const SHAPESTRUCT *)window->picture, (int)x0, (int)row);
    freewindow(window);
}
