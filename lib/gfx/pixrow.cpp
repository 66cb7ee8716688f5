// Row routines by depth: the block copies of the opaque moves, the palette
// copy row, the premultiplied-alpha rows with their shape drawer, and the
// remap table.
#include "lib/gfx/pixrow.h"

#include <cstring>

#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/move.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

// ---------------------------------------------------------------------------
// Block copies. Each first aligns the target (one byte when odd, two when
// bit 1 is set, four when bit 2 is set, each only while enough bytes
// remain), then moves whole units, then the tail. The units are moved
// through memcpy of their size, which the compiler turns into plain
// loads and stores of that width, for any source alignment.

template <int unit>
static void blockcopy(void *target, const void *source, long n)
{
    uint8_t *d = (uint8_t *)target;
    const uint8_t *s = (const uint8_t *)source;
    if (n <= 0)
        return;
    if ((uintptr_t)d % unit != 0) {
        if (((uintptr_t)d & 1) && n >= 1) {
            *d++ = *s++;
            n--;
        }
        if (((uintptr_t)d & 2) && n >= 2) {
            memcpy(d, s, 2);
            d += 2, s += 2, n -= 2;
        }
        if (unit == 8 && ((uintptr_t)d & 4) && n >= 4) {
            memcpy(d, s, 4);
            d += 4, s += 4, n -= 4;
        }
    }
    for (; n >= 32; n -= 32, d += 32, s += 32)
        for (int i = 0; i < 32; i += unit)
            memcpy(d + i, s + i, unit);
    for (; n >= unit; n -= unit, d += unit, s += unit)
        memcpy(d, s, unit);
    if (n >= 4) {
        memcpy(d, s, 4);
        d += 4, s += 4, n -= 4;
    }
    if (n >= 2) {
        memcpy(d, s, 2);
        d += 2, s += 2, n -= 2;
    }
    if (n >= 1)
        *d = *s;
}

void copydwords(void *target, const void *source, long n) { blockcopy<4>(target, source, n); }
void copydoubles(void *target, const void *source, long n) { blockcopy<8>(target, source, n); }
void copyqwords(void *target, const void *source, long n) { blockcopy<8>(target, source, n); }
void copymmx(void *target, const void *source, long n) { blockcopy<8>(target, source, n); }

void rgbtoargbrow(const uint8_t *rgb, uint32_t *out, int count)
{
    for (int i = 0; i < count; i++)
        out[i] = 0xFF000000u | (uint32_t)rgb[3 * i] << 16 | (uint32_t)rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
}

// ---------------------------------------------------------------------------
// Alpha rows: a premultiplied 32-bit source over the target. A colour
// channel above its alpha (a source that was not premultiplied) is held at
// full intensity rather than wrapping round.

// A run of one source colour over one palette index (a fill over a plain
// background) gives one answer: the palette look-ups are done once per run.
uint8_t alphaindex8(uint32_t v, uint8_t index)
{
    uint32_t t = getargb(index);
    uint32_t c = (t >> 24) == 0 ? t : blendargb(v, t);
    return (uint8_t)rgbcolour(c);
}

void alpharow8(const uint8_t *s, uint8_t *d, int n)
{
    uint32_t lastv = 0;
    int lastd = -1;
    uint8_t lastc = 0;
    for (int i = 0; i < n; i++) {
        uint32_t v = ld32(s + 4 * i);
        if ((v >> 24) == 0)
            continue;
        if (v == lastv && d[i] == lastd) {
            d[i] = lastc;
            continue;
        }
        lastv = v;
        lastd = d[i];
        d[i] = lastc = alphaindex8(v, d[i]);
    }
}

void alpharow15(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, blendto15(ld32(s + 4 * i), ld16(d + 2 * i)));
}

void alpharow16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, blendto16(ld32(s + 4 * i), ld16(d + 2 * i)));
}

void alpharow24(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld32(s + 4 * i);
        if ((v >> 24) == 0)
            continue;
        st24(d + 3 * i, blendargb(v, ld24(d + 3 * i)));
    }
}

void alpharow32(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld32(s + 4 * i);
        uint32_t a = v >> 24;
        if (a == 0)
            continue;
        uint32_t t = ld32(d + 4 * i);
        uint32_t ta = t >> 24;
        if (ta == 0) {
            st32(d + 4 * i, v);
            continue;
        }
        uint32_t alpha = 255 - (((255 - ta) * (255 - a)) >> 8);
        st32(d + 4 * i, alpha << 24 | blendargb(v, t));
    }
}

const uint32_t *alphaclut16;

void alpharow8clut16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t e = alphaclut16[s[i]];
        uint32_t a = e >> 24;
        if (a < 16)
            continue;
        uint32_t out = e & 0xFFFF;
        if (a < 252) {
            uint32_t p = ld16(d + 2 * i);
            uint32_t r = (out >> 11) + (((p >> 11) * (255 - a)) >> 8);
            uint32_t g = ((out >> 5) & 0x3F) + ((((p >> 5) & 0x3F) * (255 - a)) >> 8);
            uint32_t b = (out & 0x1F) + (((p & 0x1F) * (255 - a)) >> 8);
            out = (r > 31 ? 31 : r) << 11 | (g > 63 ? 63 : g) << 5 | (b > 31 ? 31 : b);
        }
        st16(d + 2 * i, out);
    }
}

static MOVDESCSTRUCT alphadesc = {{nullptr, alpharow8, alpharow15, alpharow16, alpharow24, alpharow32},
                                  nullptr, 3, SHAPE_32};

void drawalphashape(const SHAPESTRUCT *shape, int x, int y)
{
    uint32_t table[256];
    alphadesc.fixed = nullptr;
    alphadesc.target = SHAPE_32;
    if (getshapebpp(shape) == 8 && windowcurrent.bpp == 16) {
        alphaclut16 = getclut16aptr(shape, table);
        alphadesc.fixed = alpharow8clut16;
        alphadesc.target = SHAPE_8;
    }
    movdfl(shape, x, y, &alphadesc);
    alphaclut16 = nullptr;
}

void drawalphashapeatpos(const SHAPESTRUCT *shape)
{
    drawalphashape(shape, shapexpos(shape), shapeypos(shape));
}

void drawalphashapehot(const SHAPESTRUCT *shape, int x, int y)
{
    drawalphashape(shape, x - shapexhot(shape), y - shapeyhot(shape));
}

// ---------------------------------------------------------------------------

static constexpr struct IDENTITY {
    uint8_t t[256];
    constexpr IDENTITY() : t()
    {
        for (int i = 0; i < 256; i++)
            t[i] = (uint8_t)i;
    }
} identity;

uint8_t remaptable[256];
static int remapinit = (memcpy(remaptable, identity.t, 256), 1);

void setremaptable(const uint8_t *table)
{
    (void)remapinit;
    memcpy(remaptable, table, 256);
}

void getremaptable(uint8_t *out) { memcpy(out, remaptable, 256); }

void setremapentries(int first, int count, const uint8_t *bytes)
{
    if (first < 0 || first >= 256 || count <= 0)
        return;
    if (count > 256 - first)
        count = 256 - first;
    memcpy(remaptable + first, bytes, (size_t)count);
}
