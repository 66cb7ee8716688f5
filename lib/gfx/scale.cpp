// Shape scaling through the scaled spans.
#include "lib/gfx/scale.h"

#include <algorithm>
#include <cstdint>

#include "lib/cmn/mem.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/span.h"
#include "lib/gfx/window.h"
#include "lib/cmn/cpu.h"

static SCALEDSPANFUNC scalecopy(void)
{
    if (cpufamily6)
        return cpummx ? spancopymmx : spancopypacked;
    return spancopy;
}

static void scaleshapeany(const SHAPESTRUCT *shape, int x, int y, int w, int h, bool transparent)
{
    if (shape == nullptr || w == 0 || h == 0)
        return;
    const WINDOWSTRUCT &win = windowcurrent;
    // Depths without scaled spans (1, 4 and 24 bits) draw nothing.
    if (spanpixelbytes(win.bpp) == 0)
        return;
    SCALEDSPANFUNC span = transparent ? spancopykey : scalecopy();
    const SHAPESTRUCT *s = shape;
    SHAPESTRUCT *converted = nullptr;
    if (shape->type != win.type) {
        if (shape->type == SHAPE_8 && (win.bpp == 15 || win.bpp == 16)) {
            // An 8-bit shape on a 15- or 16-bit window goes through its clut
            // in the window's own pixel format.
            uint16_t buffer[256];
            const uint16_t *clut = getclut16ptr(shape, buffer);
            for (int i = 0; i < 256; i++)
                convtable16[i] =
                    win.bpp == 15 ? (uint16_t)(((clut[i] & 0xFFC0) >> 1) | (clut[i] & 0x1F)) : clut[i];
            span = transparent ? spanclut16key : spanclut16;
        } else {
            converted = convertshapetypeopt(shape, win.type, 0, transparent ? 1 : 0);
            if (converted == nullptr)
                return;
            s = converted;
        }
    }
    const int sw = shapewidth(s), sh = shapeheight(s);
    if (sw > 0 && sh > 0 && !((int64_t)x >= win.maxx || (int64_t)y >= win.maxy ||
                              (int64_t)x + std::abs((int64_t)w) <= win.minx ||
                              (int64_t)y + std::abs((int64_t)h) <= win.miny)) {
        // The first sample is the middle of the first step; mirrored
        // drawing starts from the far edge.
        int64_t xs = ((int64_t)sw << 16) / w, ys = ((int64_t)sh << 16) / h;
        int64_t u = xs / 2, v = ys / 2;
        int64_t cols = w, rows = h;
        if (w < 0) {
            cols = -(int64_t)w;
            u = ((int64_t)sw << 16) + xs / 2;
        }
        if (h < 0) {
            rows = -(int64_t)h;
            v = ((int64_t)sh << 16) + ys / 2;
        }
        int64_t left = x, top = y;
        if (top < win.miny) {
            v += (win.miny - top) * ys;
            rows -= win.miny - top;
            top = win.miny;
        }
        if (left < win.minx) {
            u += (win.minx - left) * xs;
            cols -= win.minx - left;
            left = win.minx;
        }
        cols = std::min(cols, (int64_t)win.maxx - left);
        rows = std::min(rows, (int64_t)win.maxy - top);
        // The samples are held inside the shape: rounding at the edges
        // must not fetch past its pixels.
        for (int64_t i = 0; i < cols; i++)
            spansteps[i] = (int32_t)std::clamp((u + i * xs) >> 16, (int64_t)0, (int64_t)sw - 1);
        setspansource(shapepixels(s), spansteps);
        const int pitch = shaperowbytes(s);
        for (int64_t r = 0; r < rows; r++, v += ys) {
            int64_t row = std::clamp(v >> 16, (int64_t)0, (int64_t)sh - 1);
            span(win.rowtable[top + r] + win.columntable[left], (int32_t)(row * pitch), (int)cols);
        }
    }
    if (converted != nullptr)
        freememadr(converted);
}

void scaleshape(const SHAPESTRUCT *shape, int x, int y, int w, int h) { scaleshapeany(shape, x, y, w, h, false); }
void scaleshapetrans(const SHAPESTRUCT *shape, int x, int y, int w, int h)
{
    scaleshapeany(shape, x, y, w, h, true);
}

// How far the corner moves so that the scaled hotspot lands on the given
// point: back by hot * step for a forward step, on by (size - hot) * step
// (a negative amount) for a mirrored one; rounded to nearest, .5 up.
static int hotshift(int size, int hot, int to)
{
    if (size <= 0)
        return 0;
    int64_t step = ((int64_t)to << 16) / size;
    if (step >= 0)
        return -(int)(((int64_t)hot * step + 0x8000) >> 16);
    return (int)(((int64_t)(size - hot) * step + 0x8000) >> 16);
}

static void scaleshapehotany(const SHAPESTRUCT *shape, int x, int y, int w, int h, bool transparent)
{
    if (shape == nullptr)
        return;
    x += hotshift(shapewidth(shape), shapexhot(shape), w);
    y += hotshift(shapeheight(shape), shapeyhot(shape), h);
    scaleshapeany(shape, x, y, w, h, transparent);
}

void scaleshapehot(const SHAPESTRUCT *shape, int x, int y, int w, int h)
{
    scaleshapehotany(shape, x, y, w, h, false);
}
void scaleshapetranshot(const SHAPESTRUCT *shape, int x, int y, int w, int h)
{
    scaleshapehotany(shape, x, y, w, h, true);
}

void scaleshapeatpos(const SHAPESTRUCT *shape, int w, int h)
{
    if (shape != nullptr)
        scaleshapeany(shape, shapexpos(shape), shapeypos(shape), w, h, false);
}
void scaleshapetransatpos(const SHAPESTRUCT *shape, int w, int h)
{
    if (shape != nullptr)
        scaleshapeany(shape, shapexpos(shape), shapeypos(shape), w, h, true);
}

void scaleshapesized(int w, int h, const SHAPESTRUCT *shape, int x, int y) { scaleshape(shape, x, y, w, h); }
void scaleshapesizedhot(int w, int h, const SHAPESTRUCT *shape, int x, int y) { scaleshapehot(shape, x, y, w, h); }
void scaleshapesizedatpos(int w, int h, const SHAPESTRUCT *shape) { scaleshapeatpos(shape, w, h); }
void scaleshapetranssized(int w, int h, const SHAPESTRUCT *shape, int x, int y)
{
    scaleshapetrans(shape, x, y, w, h);
}
void scaleshapetranssizedhot(int w, int h, const SHAPESTRUCT *shape, int x, int y)
{
    scaleshapetranshot(shape, x, y, w, h);
}
void scaleshapetranssizedatpos(int w, int h, const SHAPESTRUCT *shape) { scaleshapetransatpos(shape, w, h); }
