// Scaled and texture spans, the step table and the reciprocal table.
#include "lib/gfx/span.h"

#include <algorithm>
#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/filter.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/pixrow.h"

// Draws one horizontal run of pixels at a time, by two routes. Scaled spans look up each source
// pixel through spansteptable and write into the current window's picture, while texture spans
// walk u and v in 16.16 steps over texturebase and write to the pointer they are given. Source,
// steps, texture and colour tables are globals that must be set before a span is called. Apart
// from the bilinear one, texture spans test the two ends of the run first and then either index
// the texture directly or clamp each fetch.
const uint8_t *spansource;
const int32_t *spansteptable;
int32_t spansteps[STEPTABLE_ENTRIES];
const uint8_t *const *translucencytables;

const uint8_t *texturebase;
const int32_t *textureoffsets;
int32_t texturebias;
int32_t texturedu, texturedv;
int texturewidth, textureheight;

float reciprocaltable[RECIPROCAL_ENTRIES];
static bool reciprocalsmade;
// A translucent span without tables says so once, then draws nothing.
static bool translucentreported;

void makereciprocaltable(void)
{
    if (reciprocalsmade)
        return;
    // Entry 0 would be infinity; 1.0 keeps a zero-row edge harmless.
    reciprocaltable[0] = 1.0f;
    for (int i = 1; i < RECIPROCAL_ENTRIES; i++)
        reciprocaltable[i] = 1.0f / (float)i;
    reciprocalsmade = true;
}

double reciprocaldivide(double value, int n)
{
    // An n of 0 reads entry 0 and returns value unchanged, while a negative n is divided directly.
    // The entries are floats, so a quotient can be slightly off: 3 / 3 gives about 1.00000003.
    if (n >= 0 && n < RECIPROCAL_ENTRIES) {
        makereciprocaltable();
        return value * (double)reciprocaltable[n];
    }
    // 1024- and 1280-wide modes have spans past the table's end.
    return value / n;
}

void setspansource(const uint8_t *base, const int32_t *steps)
{
    spansource = base;
    spansteptable = steps;
}

void settranslucencytables(const uint8_t *const *tables) { translucencytables = tables; }

void resetspans(void)
{
    spansource = nullptr;
    spansteptable = nullptr;
    translucencytables = nullptr;
    texturebase = nullptr;
    textureoffsets = nullptr;
    texturebias = texturedu = texturedv = 0;
    texturewidth = textureheight = 0;
    translucentreported = false;
}

// True tells the caller to return at once. The scaled and the texture span share the flag, so only
// the first one called without tables is named in the message.
static bool translucencymissing(const char *caller)
{
    if (translucencytables != nullptr)
        return false;
    if (!translucentreported) {
        translucentreported = true;
        logmessage(&displaychannel, 1, "%s - NO TRANSLUCENCY TABLES SET\n", caller);
    }
    return true;
}

void makesteptable(int32_t *table, int32_t u, int32_t v, int32_t du, int32_t dv, int rowlength, int count)
{
    if (count <= 0)
        return;
    // A power-of-two row length multiplies by a shift; the result is the
    // same as the multiplication.
    uint32_t uu = (uint32_t)u, vv = (uint32_t)v;
    int pairs = (count + 1) / 2;
    for (int i = 0; i < 2 * pairs; i++) {
        // The sums run unsigned so that stepping past the last pixel wraps instead of overflowing;
        // the cast back to signed makes the shift round down, so a u of -0x8000 is column -1. With
        // rowlength 100, v = 0x20000 and u = 0x18000 the entry is 2 * 100 + 1 = 201.
        table[i] = (int32_t)((uint32_t)((int32_t)vv >> 16) * (uint32_t)rowlength + (uint32_t)((int32_t)uu >> 16));
        uu += (uint32_t)du;
        vv += (uint32_t)dv;
    }
}

uint32_t rgb565toargb(uint32_t p)
{
    p &= 0xFFFF;
    // Pixel 0 gets alpha 0 and so counts as transparent in a later blend; other pixels get alpha
    // 255.
    if (p == 0)
        return 0;
    return 0xFF000000u | (p >> 11) << 19 | ((p >> 5) & 63) << 10 | (p & 31) << 3;
}

int spanpixelbytes(int bpp)
{
    switch (bpp) {
    case 8: return 1;
    case 15:
    case 16: return 2;
    case 32: return 4;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Scaled spans.

#define SCALEDSPAN                                                                                                     \
    uint8_t *d = windowcurrent.picture + target;                                                                       \
    const uint8_t *s = spansource + source;                                                                            \
    const int32_t *st = spansteptable

void spancopykey(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    switch (spanpixelbytes(windowcurrent.bpp)) {
    case 1:
        for (int i = 0; i < count; i++) {
            uint8_t p = s[st[i]];
            if (p != 255)
                d[i] = p;
        }
        break;
    case 2:
        for (int i = 0; i < count; i++) {
            // Step entries count pixels while s is a byte pointer, hence the factor of 2 here and
            // 4 below.
            uint32_t p = ld16(s + 2 * (intptr_t)st[i]);
            if (p != 0)
                st16(d + 2 * i, p);
        }
        break;
    case 4:
        for (int i = 0; i < count; i++) {
            uint32_t p = ld32(s + 4 * (intptr_t)st[i]);
            if (p != 0)
                st32(d + 4 * i, p);
        }
        break;
    }
}

// The copies differ only in how many 8-bit pixels they gather per store.
static inline void copy16(uint8_t *d, const uint8_t *s, const int32_t *st, int i, int count)
{
    for (; i < count; i++)
        st16(d + 2 * i, ld16(s + 2 * (intptr_t)st[i]));
}
static inline void copy32(uint8_t *d, const uint8_t *s, const int32_t *st, int i, int count)
{
    for (; i < count; i++)
        st32(d + 4 * i, ld32(s + 4 * (intptr_t)st[i]));
}
static inline uint32_t gather4(const uint8_t *s, const int32_t *st)
{
    // The first texel goes into the low byte, which memcpy places first in memory on a
    // little-endian machine. The step entries are used one by one, so the texels need not be
    // neighbours.
    return (uint32_t)s[st[0]] | (uint32_t)s[st[1]] << 8 | (uint32_t)s[st[2]] << 16 | (uint32_t)s[st[3]] << 24;
}
static inline int alignbytes(uint8_t *d, const uint8_t *s, const int32_t *st, int count, uintptr_t mask)
{
    int i = 0;
    // Copies single pixels until the target address is a multiple of mask + 1 or the span ends.
    // With mask 7 and an address of 5 modulo 8 it writes 3 pixels and returns 3.
    for (; i < count && ((uintptr_t)(d + i) & mask) != 0; i++)
        d[i] = s[st[i]];
    return i;
}

void spancopy(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    switch (spanpixelbytes(windowcurrent.bpp)) {
    case 1: {
        int i = alignbytes(d, s, st, count, 3);
        for (; i + 16 <= count; i += 16)
            for (int k = 0; k < 16; k += 4) {
                uint32_t w = gather4(s, st + i + k);
                memcpy(d + i + k, &w, 4);
            }
        for (; i < count; i++)
            d[i] = s[st[i]];
        break;
    }
    case 2: copy16(d, s, st, 0, count); break;
    case 4: copy32(d, s, st, 0, count); break;
    }
}

void spancopymmx(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    switch (spanpixelbytes(windowcurrent.bpp)) {
    case 1: {
        int i = alignbytes(d, s, st, count, 7);
        for (; i + 8 <= count; i += 8) {
            // The second group is widened to 64 bits before the shift, because shifting a 32-bit
            // value by 32 is undefined.
            uint64_t w = gather4(s, st + i) | (uint64_t)gather4(s, st + i + 4) << 32;
            memcpy(d + i, &w, 8);
        }
        for (; i < count; i++)
            d[i] = s[st[i]];
        break;
    }
    case 2: {
        int i = 0;
        // From an odd target address the steps of 2 never reach alignment, so this loop then
        // copies the whole span pixel by pixel.
        for (; i < count && ((uintptr_t)(d + 2 * i) & 7) != 0; i++)
            st16(d + 2 * i, ld16(s + 2 * (intptr_t)st[i]));
        for (; i + 4 <= count; i += 4) {
            uint64_t w = 0;
            for (int k = 0; k < 4; k++)
                w |= (uint64_t)ld16(s + 2 * (intptr_t)st[i + k]) << (16 * k);
            memcpy(d + 2 * i, &w, 8);
        }
        copy16(d, s, st, i, count);
        break;
    }
    case 4: copy32(d, s, st, 0, count); break;
    }
}

void spancopypacked(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    switch (spanpixelbytes(windowcurrent.bpp)) {
    case 1: {
        int i = alignbytes(d, s, st, count, 3);
        for (; i + 8 <= count; i += 8) {
            uint32_t a = gather4(s, st + i), b = gather4(s, st + i + 4);
            memcpy(d + i, &a, 4);
            memcpy(d + i + 4, &b, 4);
        }
        for (; i < count; i++)
            d[i] = s[st[i]];
        break;
    }
    case 2: copy16(d, s, st, 0, count); break;
    case 4: copy32(d, s, st, 0, count); break;
    }
}

void spanremap(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    for (int i = 0; i < count; i++)
        d[i] = remaptable[s[st[i]]];
}

void spanremapkey(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    for (int i = 0; i < count; i++) {
        // The key is tested after remapping, so a source 255 that maps to another index is drawn
        // and a source that maps to 255 is skipped.
        uint8_t p = remaptable[s[st[i]]];
        if (p != 255)
            d[i] = p;
    }
}

static inline void shadebyte(uint8_t p, uint8_t *d)
{
    // 255 leaves the target alone; 254 replaces the target's own index by its shadetable entry.
    if (p == 255)
        return;
    *d = p == 254 ? shadetable[*d] : p;
}

void spanshade(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    for (int i = 0; i < count; i++)
        shadebyte(s[st[i]], d + i);
}

void spanremapshade(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    for (int i = 0; i < count; i++)
        shadebyte(remaptable[s[st[i]]], d + i);
}

void spantranslucent(int32_t target, int32_t source, int count)
{
    if (translucencymissing("spantranslucent"))
        return;
    SCALEDSPAN;
    for (int i = 0; i < count; i++)
        d[i] = translucencytables[s[st[i]]][d[i]];
}

void spanclut16(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    for (int i = 0; i < count; i++)
        st16(d + 2 * i, convtable16[s[st[i]]]);
}

void spanclut16key(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    for (int i = 0; i < count; i++) {
        uint8_t p = s[st[i]];
        // The index is tested, not the converted colour, so a table colour of 0 is still written.
        if (p != 255)
            st16(d + 2 * i, convtable16[p]);
    }
}

// Index 254 halves the target; 253 takes it to three quarters.
static inline void clutshade(const uint8_t *s, const int32_t *st, uint8_t *d, int count, uint32_t half,
                             uint32_t quarter)
{
    for (int i = 0; i < count; i++) {
        uint8_t p = s[st[i]];
        uint8_t *t = d + 2 * i;
        if (p < 253)
            st16(t, convtable16[p]);
        else if (p == 254)
            st16(t, (ld16(t) >> 1) & half);
        else if (p == 253)
            st16(t, ld16(t) - ((ld16(t) >> 2) & quarter));
    }
}

void spanclut16shade(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    // After a shift the low bits of one colour field land in the top of the next, and the masks
    // clear them. For 5-6-5 pixels the half mask drops bits 15, 10 and 4, and the quarter mask the
    // pairs 15-14, 10-9 and 4-3.
    clutshade(s, st, d, count, 0x7BEF, 0x39E7);
}

void spanclut15shade(int32_t target, int32_t source, int count)
{
    SCALEDSPAN;
    clutshade(s, st, d, count, 0x3DEF, 0x1CE7);
}

#undef SCALEDSPAN

// ---------------------------------------------------------------------------
// Texture spans.

// The texture's row-offset table, entered at the texture's bias.
static inline const int32_t *texturerows(void) { return textureoffsets + (texturebias >> 16); }

// Whether every texel of the span lies inside the texture: then the walk
// needs no clamping (the coordinates move monotonically, so the two ends
// decide). Coordinates outside make the span fetch its texels clamped.
static bool spaninside(int32_t u, int32_t v, int count)
{
    // 64 bits are needed because the far end can exceed a 32-bit 16.16 value: 639 steps of 64
    // texels reach texel 40896, beyond the 32767 that fits.
    int64_t ue = (int64_t)u + (int64_t)(count - 1) * texturedu;
    int64_t ve = (int64_t)v + (int64_t)(count - 1) * texturedv;
    int64_t wl = (int64_t)texturewidth << 16, hl = (int64_t)textureheight << 16;
    return u >= 0 && u < wl && ue >= 0 && ue < wl && v >= 0 && v < hl && ve >= 0 && ve < hl;
}

static inline int clampcoord(int64_t c, int size)
{
    int64_t t = c >> 16;
    return t < 0 ? 0 : t >= size ? size - 1 : (int)t;
}

// One step along the span; wraps instead of overflowing past its last pixel.
static inline int32_t stepped(int32_t c, int32_t d) { return (int32_t)((uint32_t)c + (uint32_t)d); }

// Pixel i of a span whose texels may lie outside the texture: the texel
// offset in pixels from the texture base's row start, held to the edges.
static inline const uint8_t *clampedtexel(int32_t u, int32_t v, int i, int bytes)
{
    // Each pixel is worked out from the span's start in 64 bits, so coordinates far outside cannot
    // wrap back into the texture.
    int x = clampcoord((int64_t)u + (int64_t)i * texturedu, texturewidth);
    int y = clampcoord((int64_t)v + (int64_t)i * texturedv, textureheight);
    // Row entries are added as bytes, so only x is scaled by the pixel size.
    return texturebase + texturerows()[y] + (intptr_t)x * bytes;
}

// The EFFECT types give tspan8walk its rule for one pixel: apply takes the texel x and updates the
// target byte t, which still holds the old pixel.
struct EFFECTCOPY {
    static void apply(uint8_t x, uint8_t *t) { *t = x; }
};
struct EFFECTKEY {
    static void apply(uint8_t x, uint8_t *t)
    {
        if (x != 255)
            *t = x;
    }
};
struct EFFECTSHADE {
    static void apply(uint8_t x, uint8_t *t) { shadebyte(x, t); }
};
struct EFFECTREMAP {
    static void apply(uint8_t x, uint8_t *t) { *t = remaptable[x]; }
};
struct EFFECTREMAPKEY {
    static void apply(uint8_t x, uint8_t *t) { EFFECTKEY::apply(remaptable[x], t); }
};
struct EFFECTREMAPSHADE {
    static void apply(uint8_t x, uint8_t *t) { shadebyte(remaptable[x], t); }
};
struct EFFECTTRANSLUCENT {
    static void apply(uint8_t x, uint8_t *t) { *t = translucencytables[x][*t]; }
};

template <class EFFECT> static void tspan8walk(int32_t u, int32_t v, uint8_t *d, int n)
{
    if (n <= 0)
        return;
    if (!spaninside(u, v, n)) {
        for (int i = 0; i < n; i++)
            EFFECT::apply(*clampedtexel(u, v, i, 1), d + i);
        return;
    }
    const uint8_t *base = texturebase;
    const int32_t *rows = texturerows();
    int32_t du = texturedu, dv = texturedv;
    int i = 0;
    // The alignment loop after this does not test i against n. It takes at most 3 pixels, so it
    // may run only when the span is known to be longer.
    if (n < 12) {
        for (; i < n; i++, u = stepped(u, du), v = stepped(v, dv))
            EFFECT::apply(base[rows[v >> 16] + (u >> 16)], d + i);
        return;
    }
    for (; ((uintptr_t)(d + i) & 3) != 0; i++, u = stepped(u, du), v = stepped(v, dv))
        EFFECT::apply(base[rows[v >> 16] + (u >> 16)], d + i);

    // The fractions of u and v run in the upper halves of two words; their
    // carries choose between two precomputed texel steps. For a negative
    // dv the row step is the negated offset of -(dv >> 16) rows.
    const uint8_t *p = base + rows[v >> 16] + (u >> 16);
    // The shift drops the whole texels, which p already accounts for, and places the fraction so
    // that an overflow of the 32-bit sum marks a crossing into the next texel.
    uint32_t fu = (uint32_t)u << 16, fv = (uint32_t)v << 16;
    const uint32_t dfu = (uint32_t)du << 16, dfv = (uint32_t)dv << 16;
    // These shifts round down and the fraction is added on top. For du = -0x8000 wholeu is -1 and
    // dfu one half: from u = 1.0 the first step moves p back by one without a carry, the second
    // moves it by -1 + 1 = 0, matching u = 0.5 and 0.
    const int32_t wholeu = du >> 16, wholev = dv >> 16;
    // Using a table entry as a distance holds only while rows are evenly spaced and the entry at
    // the bias is 0. With 64-byte rows and dv = -0x1400, step is -64 and carrystep 0, before
    // wholeu is added.
    const intptr_t step = (intptr_t)(wholev >= 0 ? rows[wholev] : -rows[-wholev]) + wholeu;
    const intptr_t carrystep = step + rows[1];
    auto next = [&]() {
        uint8_t x = *p;
        uint32_t nu = fu + dfu, nv = fv + dfv;
        // An unsigned sum smaller than its old value has wrapped, which is the carry. x was read
        // before the move, so p is not read after the last pixel.
        p += (nv < fv ? carrystep : step) + (nu < fu ? 1 : 0);
        fu = nu;
        fv = nv;
        return x;
    };
    for (; i + 4 <= n; i += 4) {
        // The effects work on a copy of four target bytes, so keyed pixels keep their old value
        // when all four are stored together.
        uint8_t quad[4];
        memcpy(quad, d + i, 4);
        for (int k = 0; k < 4; k++)
            EFFECT::apply(next(), quad + k);
        memcpy(d + i, quad, 4);
    }
    for (; i < n; i++)
        EFFECT::apply(next(), d + i);
}

void tspan8(int32_t u, int32_t v, uint8_t *t, int n) { tspan8walk<EFFECTCOPY>(u, v, t, n); }
void tspan8key(int32_t u, int32_t v, uint8_t *t, int n) { tspan8walk<EFFECTKEY>(u, v, t, n); }
void tspan8shade(int32_t u, int32_t v, uint8_t *t, int n) { tspan8walk<EFFECTSHADE>(u, v, t, n); }
void tspan8remap(int32_t u, int32_t v, uint8_t *t, int n) { tspan8walk<EFFECTREMAP>(u, v, t, n); }
void tspan8remapkey(int32_t u, int32_t v, uint8_t *t, int n) { tspan8walk<EFFECTREMAPKEY>(u, v, t, n); }
void tspan8remapshade(int32_t u, int32_t v, uint8_t *t, int n) { tspan8walk<EFFECTREMAPSHADE>(u, v, t, n); }

void tspan8translucent(int32_t u, int32_t v, uint8_t *t, int n)
{
    if (translucencymissing("tspan8translucent"))
        return;
    tspan8walk<EFFECTTRANSLUCENT>(u, v, t, n);
}

template <bool KEY> static void tspan16walk(int32_t u, int32_t v, uint8_t *d, int n)
{
    if (n <= 0)
        return;
    auto put = [&](int i, const uint8_t *texel) {
        uint32_t p = ld16(texel);
        if (!KEY || p != 0)
            st16(d + 2 * i, p);
    };
    if (!spaninside(u, v, n)) {
        for (int i = 0; i < n; i++)
            put(i, clampedtexel(u, v, i, 2));
        return;
    }
    const int32_t *rows = texturerows();
    for (int i = 0; i < n; i++, u = stepped(u, texturedu), v = stepped(v, texturedv))
        put(i, texturebase + rows[v >> 16] + 2 * (intptr_t)(u >> 16));
}

void tspan16(int32_t u, int32_t v, uint8_t *t, int n) { tspan16walk<false>(u, v, t, n); }
void tspan16key(int32_t u, int32_t v, uint8_t *t, int n) { tspan16walk<true>(u, v, t, n); }

void tspan16bilinear(int32_t u, int32_t v, uint8_t *d, int n)
{
    enum { CHUNK = 64 };
    uint8_t filtered[CHUNK * 4];
    const int32_t *rows = texturerows();
    // 64-bit sums keep the clamping right when a long span leaves the 16.16 range, so the span's
    // ends need no test.
    int64_t uu = u, vv = v;
    for (int done = 0; done < n;) {
        int k = std::min(n - done, (int)CHUNK);
        for (int i = 0; i < k; i++, uu += texturedu, vv += texturedv) {
            // The 2 x 2 block, each fetch held inside the texture.
            int x0 = clampcoord(uu, texturewidth), y0 = clampcoord(vv, textureheight);
            // On the last column or row both coordinates clamp to the same texel: with width 64
            // and x0 = 63, x1 is 63 too.
            int x1 = clampcoord(uu + 0x10000, texturewidth), y1 = clampcoord(vv + 0x10000, textureheight);
            const uint8_t *r0 = texturebase + rows[y0], *r1 = texturebase + rows[y1];
            uint8_t block[16];
            st32(block, rgb565toargb(ld16(r0 + 2 * x0)));
            st32(block + 4, rgb565toargb(ld16(r0 + 2 * x1)));
            st32(block + 8, rgb565toargb(ld16(r1 + 2 * x0)));
            st32(block + 12, rgb565toargb(ld16(r1 + 2 * x1)));
            // The casts drop only high bits, so the fractions of both coordinates reach
            // bilinearindex unchanged. The 8 passed to the kernel equals the byte distance between
            // the block's two rows.
            BILINEAR32FUNC kernel = bilinearkernels32[bilinearindex((int32_t)uu, (int32_t)vv)];
            st32(filtered + 4 * i, kernel(ld32(block), block, 8));
        }
        alpharow16(filtered, d + 2 * done, k);
        done += k;
    }
}

// The order must match the code that indexes the table. The second half has no shading, remapping
// or translucent spans: slots 10 and 15, opposite tspan8shade and tspan8translucent, hold
// tspan16key, and slot 12, opposite tspan8remap, a plain copy.
const TEXTURESPANFUNC texturespantable[TEXTURESPANS] = {
    tspan8,      tspan8key,     tspan8shade,   tspan8key,       tspan8remap, tspan8remapkey,
    tspan8remapshade, tspan8translucent, tspan16, tspan16key,    tspan16key,  tspan16bilinear,
    tspan16,     tspan16key,    tspan16key,    tspan16key,
};
