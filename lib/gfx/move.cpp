// The move routine and the three ways to draw a shape: transparent,
// opaque and faded. movdfl cuts a shape down to the current window, brings
// its pixels to the window's format (as they are, by a row converter in one
// step, or by way of a converted copy of the shape) and passes every row
// left to the row routine for the window's depth.
#include "lib/gfx/move.h"

#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/window.h"
#include "lib/cmn/cpu.h"

#define MPATH "gfx\\movdfl"

int moveyieldpixels = 40000;
int copyshapeclass = -1;

static uint8_t movebuffer[MOVE_ROWBUFFER];
// Two-stage rows convert this many pixels at a time: 32-bit pixels fill
// the row buffer. Even, so 4-bit sources split on whole bytes.
enum { MOVE_CHUNK = MOVE_ROWBUFFER / 4 };

int movedepthindex(int bpp)
{
    switch (bpp) {
    case 4: return MOVE_DEPTH4;
    case 8: return MOVE_DEPTH8;
    case 15: return MOVE_DEPTH15;
    case 16: return MOVE_DEPTH16;
    case 24: return MOVE_DEPTH24;
    case 32: return MOVE_DEPTH32;
    default: return -1;
    }
}

static int bitsof(int bpp) { return bpp == 15 ? 16 : bpp; }

// The clipped part of a w x h picture drawn at (x, y): its first source
// column and row, its target position and size. 0 when nothing is left.
struct MOVECLIPSTRUCT {
    int sx, sy, tx, ty, w, h;
};

static int clipmove(int x, int y, int w, int h, MOVECLIPSTRUCT *c)
{
    const WINDOWSTRUCT &win = windowcurrent;
    int64_t x0 = x, y0 = y, x1 = (int64_t)x + w, y1 = (int64_t)y + h;
    if (x0 < win.minx) x0 = win.minx;
    if (y0 < win.miny) y0 = win.miny;
    if (x1 > win.maxx) x1 = win.maxx;
    if (y1 > win.maxy) y1 = win.maxy;
    if (x1 - x0 <= 0 || y1 - y0 <= 0)
        return 0;
    c->sx = (int)(x0 - x);
    c->sy = (int)(y0 - y);
    c->tx = (int)x0;
    c->ty = (int)y0;
    c->w = (int)(x1 - x0);
    c->h = (int)(y1 - y0);
    return 1;
}

// Moves the clipped rows. source: the first source pixel (null for fills,
// which read none); first: the converter of two-stage rows, or null.
static void moverows(const uint8_t *source, int stride, int sourcebits, const MOVECLIPSTRUCT &c,
                     ROWFUNC first, ROWFUNC row)
{
    const WINDOWSTRUCT &win = windowcurrent;
    uint8_t *target = win.picture + win.rowtable[c.ty] + win.columntable[c.tx];
    int targetbits = bitsof(win.bpp);
    int64_t rowbits = (int64_t)c.w * sourcebits, targetrowbits = (int64_t)c.w * targetbits;
    if (win.surface == nullptr && first == nullptr && (int64_t)stride * 8 == rowbits &&
        (int64_t)win.rowbytes * 8 == targetrowbits) {
        // No padding on either side: the whole block in one call.
        row(source, target, c.w * c.h);
        return;
    }
    int moved = 0;
    for (int y = 0; y < c.h; y++) {
        if (first == nullptr) {
            row(source, target, c.w);
        } else {
            for (int i = 0; i < c.w; i += MOVE_CHUNK) {
                int n = c.w - i < MOVE_CHUNK ? c.w - i : MOVE_CHUNK;
                first(source + (int64_t)i * sourcebits / 8, movebuffer, n);
                row(movebuffer, target + (int64_t)i * targetbits / 8, n);
            }
        }
        if (source != nullptr)
            source += stride;
        target += win.rowbytes;
        if (win.surface != nullptr) {
            // Let other threads at the display between rows of a long move.
            moved += c.w;
            if (moved > moveyieldpixels) {
                moved = 0;
                if (!windowhooks.relock())
                    return;
            }
        }
    }
}

void movdflrect(const uint8_t *pixels, int type, int width, int height, int stride, int x, int y,
                const MOVDESCSTRUCT *desc)
{
    int depth = movedepthindex(windowcurrent.bpp);
    ROWFUNC row = desc->fixed != nullptr ? desc->fixed : depth >= 0 ? desc->rows[depth] : nullptr;
    MOVECLIPSTRUCT c;
    if (row == nullptr || !clipmove(x, y, width, height, &c))
        return;
    int bits = bitsof(shapetypebpp(type));
    const uint8_t *source = nullptr;
    if (pixels != nullptr)
        source = pixels + (int64_t)c.sy * stride + (int64_t)c.sx * bits / 8;
    moverows(source, stride, bits, c, nullptr, row);
}

void movdfl(const SHAPESTRUCT *shape, int x, int y, const MOVDESCSTRUCT *desc)
{
    int shapebits = getshapebpp(shape);
    if (shapebits == 0) {
        FATAL(MPATH, "movdfl - INVALID SHAPE TYPE ($%02x)\n", shape->type);
        return;
    }
    int target = desc->target != 0 ? desc->target : windowcurrent.type;
    if (target == 0) {
        FATAL(MPATH, "movdfl - INVALID TARGET (WINDOW) TYPE %d\n", target);
        return;
    }
    // A 1-bit window has no row routines: drawing into one is skipped.
    int depth = movedepthindex(windowcurrent.bpp);
    if (desc->fixed == nullptr && depth < 0)
        return;
    // Nothing shows: no conversion is worth making.
    MOVECLIPSTRUCT c;
    if (!clipmove(x, y, shapewidth(shape), shapeheight(shape), &c))
        return;
    const SHAPESTRUCT *source = shape;
    SHAPESTRUCT *temporary = nullptr;
    ROWFUNC row = nullptr, first = nullptr;
    if (desc->fixed != nullptr) {
        row = desc->fixed;
    } else {
        if (shape->type != target) {
            ROWFUNC converter = getconverter(shape, target, desc->mode != MOVE_OPAQUE);
            // A 4-bit row clipped at an odd pixel starts inside a byte, which
            // a row converter cannot express: convert the whole shape.
            if (converter != nullptr && shapebits < 8 && c.sx * shapebits % 8 != 0)
                converter = nullptr;
            if (converter == nullptr) {
                temporary = convertshapetypeopt(shape, target, desc->mode == MOVE_PALETTE,
                                                desc->mode != MOVE_OPAQUE);
                if (temporary == nullptr)
                    return;
                source = temporary;
            } else if (desc->mode == MOVE_OPAQUE) {
                row = converter;
            } else {
                first = converter;
            }
        }
        if (row == nullptr)
            row = desc->rows[depth];
    }
    if (source->type & SHAPE_PACKED) {
        shaperowbytes(source); // reports that packed shapes cannot be drawn
    } else if (row != nullptr) {
        int stride = shaperowbytes(source);
        int bits = bitsof(getshapebpp(source));
        const uint8_t *pixels = shapepixels(source) + (int64_t)c.sy * stride + (int64_t)c.sx * bits / 8;
        moverows(pixels, stride, bits, c, first, row);
    }
    if (temporary != nullptr)
        freememadr(temporary);
}

// ---------------------------------------------------------------------------
// Transparent drawing.

static void trans4(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        int v = i & 1 ? s[i >> 1] >> 4 : s[i >> 1] & 0xF;
        if (v == 0)
            continue;
        uint8_t &b = d[i >> 1];
        b = i & 1 ? (uint8_t)((b & 0x0F) | (v << 4)) : (uint8_t)((b & 0xF0) | v);
    }
}

static void trans8(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        if (s[i] != 255)
            d[i] = s[i];
}

static void trans16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld16(s + 2 * i);
        if (v != 0)
            st16(d + 2 * i, v);
    }
}

static void trans24(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld24(s + 3 * i);
        if (v != 0)
            st24(d + 3 * i, v);
    }
}

static void trans32(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld32(s + 4 * i);
        if (v >> 24)
            st32(d + 4 * i, v);
    }
}

// 8-bit indices on a 16-bit window through the shape's alpha colour table:
// index 255 is skipped, every other index stores its 5:6:5 colour.
static uint32_t drawclut16[256];
static void trans8clut16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        if (s[i] != 255)
            st16(d + 2 * i, drawclut16[s[i]] & 0xFFFF);
}

static MOVDESCSTRUCT transdesc = {{trans4, trans8, trans16, trans16, trans24, trans32}, nullptr, 0, 0};

void drawshape(const SHAPESTRUCT *shape, int x, int y)
{
    // The transparent index of an indexed shape without a clut turns into
    // transparent values when it is converted through the palette copy.
    int key = getshapebpp(shape) == 4 ? 0 : 255;
    uint32_t saved = argbpalette[key];
    argbpalette[key] = 0;
    if (getshapebpp(shape) == 8 && windowcurrent.bpp == 16) {
        getclut16aptr(shape, drawclut16);
        transdesc.fixed = trans8clut16;
        transdesc.target = SHAPE_8;
    }
    movdfl(shape, x, y, &transdesc);
    transdesc.fixed = nullptr;
    transdesc.target = 0;
    argbpalette[key] = saved;
}

void drawshapeatpos(const SHAPESTRUCT *shape) { drawshape(shape, shapexpos(shape), shapeypos(shape)); }

void drawshapehot(const SHAPESTRUCT *shape, int x, int y)
{
    drawshape(shape, x - shapexhot(shape), y - shapeyhot(shape));
}

// ---------------------------------------------------------------------------
// Opaque drawing: one descriptor per processor class, differing only in
// the block copy underneath.

typedef void (*COPYFUNC)(void *target, const void *source, long n);

template <COPYFUNC copy, int numerator, int denominator>
static void opaquerow(const uint8_t *s, uint8_t *d, int n)
{
    copy(d, s, (long)n * numerator / denominator);
}

#define OPAQUEDESC(copy)                                                                           \
    {{opaquerow<copy, 1, 2>, opaquerow<copy, 1, 1>, opaquerow<copy, 2, 1>, opaquerow<copy, 2, 1>,  \
      opaquerow<copy, 3, 1>, opaquerow<copy, 4, 1>},                                               \
     nullptr, MOVE_OPAQUE, 0}

static const MOVDESCSTRUCT opaquedesc[4] = {
    OPAQUEDESC(copydwords),
    OPAQUEDESC(copydoubles),
    OPAQUEDESC(copyqwords),
    OPAQUEDESC(copymmx),
};

void copyshape(const SHAPESTRUCT *shape, int x, int y)
{
    if (copyshapeclass < 0)
        copyshapeclass = cpummx ? 3 : 1;
    movdfl(shape, x, y, &opaquedesc[copyshapeclass]);
}

void copyshapeatpos(const SHAPESTRUCT *shape) { copyshape(shape, shapexpos(shape), shapeypos(shape)); }

void copyshapehot(const SHAPESTRUCT *shape, int x, int y)
{
    copyshape(shape, x - shapexhot(shape), y - shapeyhot(shape));
}

// ---------------------------------------------------------------------------
// Faded drawing: the source as 32-bit ARGB, each byte scaled by the level,
// blended over the window.

static uint8_t fadetable[256];
static int fadelevel = -1;

static void setfadelevel(int level)
{
    if (level == fadelevel)
        return;
    for (int i = 0; i < 256; i++)
        fadetable[i] = (uint8_t)((i * level) >> 8);
    fadelevel = level;
}

static uint32_t fadepixel(uint32_t v)
{
    return (uint32_t)fadetable[v >> 24] << 24 | (uint32_t)fadetable[(v >> 16) & 0xFF] << 16 |
           (uint32_t)fadetable[(v >> 8) & 0xFF] << 8 | fadetable[v & 0xFF];
}

uint32_t blendargb(uint32_t v, uint32_t d)
{
    int a = (int)(v >> 24);
    return (uint32_t)blendchannel((v >> 16) & 0xFF, (d >> 16) & 0xFF, a) << 16 |
           (uint32_t)blendchannel((v >> 8) & 0xFF, (d >> 8) & 0xFF, a) << 8 |
           (uint32_t)blendchannel(v & 0xFF, d & 0xFF, a);
}

uint32_t blendto16(uint32_t v, uint32_t p)
{
    int a = (int)(v >> 24);
    if (a < 0x10)
        return p;
    if (a < 0xFC) {
        uint32_t d = ((p & 0xF800) << 8) | ((p & 0x07E0) << 5) | ((p & 0x1F) << 3);
        v = blendargb(v, d);
    }
    return ((v & 0xF80000) >> 8) + ((v & 0xFC00) >> 5) + ((v >> 3) & 0x1F);
}

uint32_t blendto15(uint32_t v, uint32_t p)
{
    int a = (int)(v >> 24);
    if (a < 0x10)
        return p;
    if (a < 0xFC) {
        uint32_t d = ((p & 0x7C00) << 9) | ((p & 0x03E0) << 6) | ((p & 0x1F) << 3);
        v = blendargb(v, d);
    }
    return ((v & 0xF80000) >> 9) + ((v & 0xF800) >> 6) + ((v >> 3) & 0x1F);
}

static void fade8(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        d[i] = (uint8_t)rgbcolour(blendargb(fadepixel(ld32(s + 4 * i)), getargb(d[i])));
}

static void fade15(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, blendto15(fadepixel(ld32(s + 4 * i)), ld16(d + 2 * i)));
}

static void fade16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, blendto16(fadepixel(ld32(s + 4 * i)), ld16(d + 2 * i)));
}

static void fade24(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st24(d + 3 * i, blendargb(fadepixel(ld32(s + 4 * i)), ld24(d + 3 * i)));
}

static void fade32(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st32(d + 4 * i, 0xFF000000u | blendargb(fadepixel(ld32(s + 4 * i)), ld32(d + 4 * i)));
}

// An 8-bit shape on a 16-bit window: its clut, scaled by the level, blended
// index by index.
static uint32_t fadeclut[256];
static void fade8clut16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, blendto16(fadeclut[s[i]], ld16(d + 2 * i)));
}

static MOVDESCSTRUCT fadedesc = {{nullptr, fade8, fade15, fade16, fade24, fade32}, nullptr, 3, SHAPE_32};

void drawshapefaded(const SHAPESTRUCT *shape, int x, int y, int level)
{
    level = level < 0 ? 0 : level > 255 ? 255 : level;
    setfadelevel(level);
    if (getshapebpp(shape) == 8 && windowcurrent.bpp == 16) {
        uint32_t buffer[256];
        const uint32_t *clut = getclutptr(shape, buffer);
        for (int i = 0; i < 256; i++)
            fadeclut[i] = level < 255 ? fadepixel(clut[i]) : clut[i];
        fadedesc.fixed = fade8clut16;
    }
    movdfl(shape, x, y, &fadedesc);
    fadedesc.fixed = nullptr;
}

void drawshapefadedatpos(const SHAPESTRUCT *shape, int level)
{
    drawshapefaded(shape, shapexpos(shape), shapeypos(shape), level);
}

void drawshapefadedhot(const SHAPESTRUCT *shape, int x, int y, int level)
{
    drawshapefaded(shape, x - shapexhot(shape), y - shapeyhot(shape), level);
}

// ---------------------------------------------------------------------------

void horizflip(SHAPESTRUCT *shape)
{
    if (shape->type & SHAPE_PACKED) {
        FATAL(MPATH, "horizflip - CAN NOT FLIP PACKED SHAPES. PACKTYPE %02x\n", shape->type);
        return;
    }
    int bits = getshapebpp(shape);
    if (bits < 8) {
        FATAL(MPATH, "horizflip - CAN NOT FLIP %d BIT SHAPES.\n", bits);
        return;
    }
    int bytes = bitsof(bits) / 8;
    int w = shapewidth(shape), h = shapeheight(shape);
    int stride = shaperowbytes(shape);
    uint8_t *row = shapepixels(shape);
    for (int y = 0; y < h; y++, row += stride) {
        for (int i = 0, j = w - 1; i < j; i++, j--) {
            uint8_t t[4];
            memcpy(t, row + i * bytes, (size_t)bytes);
            memcpy(row + i * bytes, row + j * bytes, (size_t)bytes);
            memcpy(row + j * bytes, t, (size_t)bytes);
        }
    }
    setshapehot(shape, w - shapexhot(shape), shapeyhot(shape));
}

void blendpixel(int x, int y, uint32_t argb)
{
    const WINDOWSTRUCT &win = windowcurrent;
    if (x < win.minx || x >= win.maxx || y < win.miny || y >= win.maxy)
        return;
    int a = (int)(argb >> 24);
    if (win.bpp == 16 && !win.isvideo) {
        uint8_t *p = win.picture + win.rowtable[y] + win.columntable[x];
        st16(p, blendto16(argb, ld16(p)));
        return;
    }
    if (a >= 0xFF) {
        writepixel(x, y, rgbcolour(argb));
        return;
    }
    if (a == 0)
        return;
    uint32_t d = getargb(readpixel(x, y));
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int s = (int)((argb >> shift) & 0xFF), t = (int)((d >> shift) & 0xFF);
        int c = s + (int)(((int64_t)t * (65536 - 256 * a) + 32768) >> 16);
        out |= (uint32_t)(c > 255 ? 255 : c) << shift;
    }
    uint32_t da = d >> 24;
    out |= (uint32_t)(255 - (255 - a) * (255 - (int)da) / 255) << 24;
    writepixel(x, y, rgbcolour(out));
}

void coverageblit8(const uint8_t *table, const uint8_t *coverage, uint8_t *destination, int pairs, int rows,
                   int coverageskip, int destinationskip)
{
    for (int y = 0; y < rows; y++) {
        for (int i = 0; i < pairs; i++) {
            uint8_t c = *coverage++;
            destination[0] = table[((c >> 4) << 8) + destination[0]];
            destination[1] = table[((c & 0xF) << 8) + destination[1]];
            destination += 2;
        }
        coverage += coverageskip;
        destination += destinationskip;
    }
}
