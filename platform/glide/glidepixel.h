// The pixel pipeline of the drawing backend: what happens to one pixel of a
// triangle, line or point, in the card's order: depth test, texture look-up,
// colour and alpha combine, chroma key, alpha test, table fog, blending,
// and the write of colour and depth. A primitive takes what its pixels need
// from the render state once (GLIDEPIPESTRUCT); the pixels then read only
// that.
#ifndef PLATFORM_GLIDE_GLIDEPIXEL_H
#define PLATFORM_GLIDE_GLIDEPIXEL_H

#include <cstdint>
#include <cstring>

#include "platform/glide/glidedraw.h"

// The values the card iterates across a primitive, at one pixel.
struct GLIDEITERSTRUCT {
    float r, g, b, a; // 0 .. 255
    float ooz;        // Z depth, 0 .. 65535
    float oow;        // 1 / w
    float sow, tow;   // texture coordinates over w, 256 = the texture's width or height
};

// How the combine units make a value from their inputs.
enum { GLIDESHADE_ZERO, GLIDESHADE_LOCAL, GLIDESHADE_OTHER, GLIDESHADE_OTHERXLOCAL };

struct GLIDEPIPESTRUCT {
    uint16_t *colour; // the render buffer
    uint16_t *depth;  // the depth buffer, or null
    int pitch;        // pixels from row to row, both buffers
    int clipminx, clipminy, clipmaxx, clipmaxy;
    int depthtest, wbuffer, depthfunction, depthwrite, depthbias;
    int colourshade, alphashade;
    int colourlocal, colourother, alphalocal, alphaother; // GLIDELOCAL_*, GLIDEOTHER_*
    uint32_t constant;
    int textured; // a combine unit or the chroma key reads the texture
    GLIDESOURCESTRUCT source;
    const uint8_t *texels;
    int minfilter, magfilter, sclamp, tclamp;
    int mipmapped; // mip-mapping on and more than one level
    float lodbias;
    // The texture coordinates' slopes across the screen, for the level of
    // detail (zero for lines and points: the largest level).
    float dsowdx, dsowdy, dtowdx, dtowdy, doowdx, doowdy;
    // The level and filter of the pixels at hand (glidedetail sets them).
    int level, filter;
    int chromakey;
    uint32_t chromavalue;
    int alphafunction, alpharef;
    int fog;
    uint32_t fogcolour;
    const uint8_t *fogtable;
    int blend; // anything but source x 1 + destination x 0
    int rgbsource, rgbdestination;
};
// Takes the pipeline from the render state: 0 when nothing can be drawn
// (no window open, an empty clip window, or a combine that reads a texture
// the unit does not have).
int glidemakepipe(GLIDEPIPESTRUCT *pipe);

// ---------------------------------------------------------------- helpers

inline int glideclamp8(float v)
{
    return v > 0.0f ? (v < 255.0f ? (int)v : 255) : 0; // NaN gives 0
}

inline int glidecompare(int function, int incoming, int stored)
{
    switch (function) {
    case GLIDECMP_NEVER:
        return 0;
    case GLIDECMP_LESS:
        return incoming < stored;
    case GLIDECMP_EQUAL:
        return incoming == stored;
    case GLIDECMP_LEQUAL:
        return incoming <= stored;
    case GLIDECMP_GREATER:
        return incoming > stored;
    case GLIDECMP_NOTEQUAL:
        return incoming != stored;
    case GLIDECMP_GEQUAL:
        return incoming >= stored;
    default:
        return 1;
    }
}

// The card's 16-bit form of w, from 1/w: four bits of exponent (the leading
// zeros of 1/w as a 32-bit fraction) over twelve inverted mantissa bits, so
// that it grows with w; 0 for w up to 1, 65535 beyond 2^16. The top six bits
// are also the fog table's index (entry i stands for w = 2^(3 + i/4) /
// (8 - i%4)) and the next eight the weight towards the next entry.
inline uint32_t glidewdepth(float oow)
{
    if (oow >= 1.0f)
        return 0;
    if (!(oow > 0.0f)) // and NaN
        return 0xFFFF;
    uint32_t fraction = (uint32_t)(oow * 4294967296.0f);
    if (fraction == 0)
        return 0xFFFF;
    int zeros = __builtin_clz(fraction);
    if (zeros > 15)
        return 0xFFFF;
    uint32_t mantissa = ((fraction << zeros) << 1) >> 20;
    return (uint32_t)zeros << 12 | (~mantissa & 0xFFF);
}

inline uint32_t glideexpand5(uint32_t v)
{
    return v << 3 | v >> 2;
}
inline uint32_t glideexpand6(uint32_t v)
{
    return v << 2 | v >> 4;
}

inline uint32_t glideargb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

// Texel i of a level of the given format as 0xAARRGGBB.
template <int FORMAT> __attribute__((always_inline)) inline uint32_t glidetexel(const uint8_t *t, uint32_t i)
{
    uint32_t w = FORMAT >= 8 ? (uint32_t)t[2 * i] | (uint32_t)t[2 * i + 1] << 8 : t[i];
    switch (FORMAT) {
    case GLIDETEX_RGB332: {
        uint32_t r = w >> 5, g = (w >> 2) & 7, b = w & 3;
        return glideargb(255, r << 5 | r << 2 | r >> 1, g << 5 | g << 2 | g >> 1, b * 85);
    }
    case GLIDETEX_ALPHAINTENSITY44: {
        uint32_t intensity = (w & 15) * 17;
        return glideargb((w >> 4) * 17, intensity, intensity, intensity);
    }
    case GLIDETEX_P8:
        return 0xFF000000u | (glidepalette[w] & 0xFFFFFF);
    case GLIDETEX_RGB565:
        return glide565argb[w];
    case GLIDETEX_ARGB1555:
        return glideargb(w & 0x8000 ? 255 : 0, glideexpand5((w >> 10) & 31), glideexpand5((w >> 5) & 31),
                         glideexpand5(w & 31));
    case GLIDETEX_ARGB4444:
        return glideargb((w >> 12) * 17, ((w >> 8) & 15) * 17, ((w >> 4) & 15) * 17, (w & 15) * 17);
    case GLIDETEX_AP88:
        return (w >> 8) << 24 | (glidepalette[w & 0xFF] & 0xFFFFFF);
    default:
        return 0xFFFFFFFFu;
    }
}

// The largest whole number not above v, for |v| below 2^30.
inline int glidefloor(float v)
{
    int i = (int)v;
    return i - (v < (float)i);
}

// A texel index along one axis: wrapped (sides are powers of two) or
// clamped to the edge.
inline int glidetexwrap(int i, int side, int clamp)
{
    if (clamp)
        return i < 0 ? 0 : i >= side ? side - 1 : i;
    return i & (side - 1);
}

// log2 of a positive number, to within a tenth: the float's exponent with
// its mantissa as the fraction (the level of detail needs no more).
inline float glidelog2(float v)
{
    if (!(v > 0.0f))
        return -1000.0f;
    uint32_t bits;
    memcpy(&bits, &v, sizeof bits);
    return (float)(int)(bits >> 23) - 127.0f + (float)(bits & 0x7FFFFF) / 8388608.0f;
}

// Chooses the level and filter for pixels around the given values: the
// level of detail is the log2 of the largest level's texels per pixel (plus
// the bias); above 0 the texture is minified. Taken once a span: across a
// span it changes too little to show.
inline void glidedetail(GLIDEPIPESTRUCT &p, const GLIDEITERSTRUCT &v)
{
    p.level = 0;
    p.filter = p.magfilter;
    if (!p.textured || (!p.mipmapped && p.minfilter == p.magfilter))
        return;
    float w = 1.0f / v.oow;
    float s = v.sow * w, t = v.tow * w;
    const GLIDELEVELSTRUCT &top = p.source.level[0];
    float sx = (p.dsowdx - s * p.doowdx) * w * (float)top.width / 256.0f;
    float tx = (p.dtowdx - t * p.doowdx) * w * (float)top.height / 256.0f;
    float sy = (p.dsowdy - s * p.doowdy) * w * (float)top.width / 256.0f;
    float ty = (p.dtowdy - t * p.doowdy) * w * (float)top.height / 256.0f;
    float rx = sx * sx + tx * tx, ry = sy * sy + ty * ty;
    float lod = 0.5f * glidelog2(rx > ry ? rx : ry) + p.lodbias;
    if (!(lod > 0.0f)) // and not-a-number
        return;
    p.filter = p.minfilter;
    if (p.mipmapped) {
        p.level = lod < 8.0f ? (int)(lod + 0.5f) : 8;
        if (p.level >= p.source.levels)
            p.level = p.source.levels - 1;
    }
}

// a + (b - a) x weight / 256 for each byte of two 0xAARRGGBB words.
inline uint32_t glidelerp(uint32_t a, uint32_t b, uint32_t weight)
{
    uint32_t rb = ((a & 0xFF00FF) * (256 - weight) + (b & 0xFF00FF) * weight) >> 8 & 0xFF00FF;
    uint32_t ag = (((a >> 8) & 0xFF00FF) * (256 - weight) + ((b >> 8) & 0xFF00FF) * weight) >> 8 & 0xFF00FF;
    return rb | ag << 8;
}

// The texture at s/w, t/w (256 = the full width or height) as 0xAARRGGBB,
// from the level and with the filter glidedetail chose. Positions are taken
// in 1/256ths of a texel.
template <int FORMAT>
__attribute__((always_inline)) inline uint32_t glidesampleof(const GLIDEPIPESTRUCT &p, const GLIDEITERSTRUCT &v)
{
    float w = 1.0f / v.oow;
    const GLIDELEVELSTRUCT &l = p.source.level[p.level];
    const uint8_t *t = p.texels + l.offset;
    float u = v.sow * w * (float)l.width, vv = v.tow * w * (float)l.height; // 1/256ths of a texel
    // Coordinates no texture reaches (and not-a-number) read texel 0.
    if (!(u > -1.0e9f && u < 1.0e9f))
        u = 0.0f;
    if (!(vv > -1.0e9f && vv < 1.0e9f))
        vv = 0.0f;
    if (p.filter != GLIDEFILTER_BILINEAR) {
        int x = glidetexwrap(glidefloor(u) >> 8, l.width, p.sclamp);
        int y = glidetexwrap(glidefloor(vv) >> 8, l.height, p.tclamp);
        return glidetexel<FORMAT>(t, (uint32_t)(y * l.width + x));
    }
    // Four texels around the sample point, weighted in 1/256ths.
    int fu = glidefloor(u - 128.0f), fv = glidefloor(vv - 128.0f);
    uint32_t wu = (uint32_t)fu & 255, wv = (uint32_t)fv & 255;
    int xa = glidetexwrap(fu >> 8, l.width, p.sclamp), xb = glidetexwrap((fu >> 8) + 1, l.width, p.sclamp);
    int ya = glidetexwrap(fv >> 8, l.height, p.tclamp), yb = glidetexwrap((fv >> 8) + 1, l.height, p.tclamp);
    uint32_t rowa = (uint32_t)(ya * l.width), rowb = (uint32_t)(yb * l.width);
    uint32_t top = glidelerp(glidetexel<FORMAT>(t, rowa + xa), glidetexel<FORMAT>(t, rowa + xb), wu);
    uint32_t bottom = glidelerp(glidetexel<FORMAT>(t, rowb + xa), glidetexel<FORMAT>(t, rowb + xb), wu);
    return glidelerp(top, bottom, wv);
}

inline uint32_t glidesample(const GLIDEPIPESTRUCT &p, const GLIDEITERSTRUCT &v)
{
    switch (p.source.format) {
    case GLIDETEX_RGB332:
        return glidesampleof<GLIDETEX_RGB332>(p, v);
    case GLIDETEX_ALPHAINTENSITY44:
        return glidesampleof<GLIDETEX_ALPHAINTENSITY44>(p, v);
    case GLIDETEX_P8:
        return glidesampleof<GLIDETEX_P8>(p, v);
    case GLIDETEX_RGB565:
        return glidesampleof<GLIDETEX_RGB565>(p, v);
    case GLIDETEX_ARGB1555:
        return glidesampleof<GLIDETEX_ARGB1555>(p, v);
    case GLIDETEX_ARGB4444:
        return glidesampleof<GLIDETEX_ARGB4444>(p, v);
    default:
        return glidesampleof<GLIDETEX_AP88>(p, v);
    }
}

// A blend factor, 0 .. 255; codes the driver never sets count as zero.
inline int glideblendfactor(int code, int alpha)
{
    switch (code) {
    case GLIDEBLEND_SRCALPHA:
        return alpha;
    case GLIDEBLEND_ONE:
        return 255;
    case GLIDEBLEND_ONEMINUSSRCALPHA:
        return 255 - alpha;
    default:
        return 0;
    }
}

inline int glideshade(int shade, int local, int other)
{
    switch (shade) {
    case GLIDESHADE_LOCAL:
        return local;
    case GLIDESHADE_OTHER:
        return other;
    case GLIDESHADE_OTHERXLOCAL:
        return (other * local + 127) / 255;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- one pixel

// What a span's pixels are known to need, so that their loop can be made
// for it: the texture format (or none, or any read from the pipeline), and
// whether the pipeline is the usual one of a park's faces (depth tested on
// Z with "less or equal", no fog, colour and alpha both other x local).
enum { GLIDEPIXEL_UNTEXTURED = -1, GLIDEPIXEL_ANYFORMAT = -2 };

inline bool glideusualpipe(const GLIDEPIPESTRUCT &p)
{
    return p.depthtest && !p.wbuffer && !p.fog && p.depthfunction == GLIDECMP_LEQUAL &&
           p.colourshade == GLIDESHADE_OTHERXLOCAL && p.alphashade == GLIDESHADE_OTHERXLOCAL;
}

template <int FORMAT, bool USUAL>
__attribute__((always_inline)) inline void glidepixelof(const GLIDEPIPESTRUCT &p, const GLIDEITERSTRUCT &v, uint16_t *colour,
                                                        uint16_t *depth)
{
    const bool wbuffer = !USUAL && p.wbuffer, fog = !USUAL && p.fog, depthtest = USUAL || p.depthtest;
    const int depthfunction = USUAL ? (int)GLIDECMP_LEQUAL : p.depthfunction;
    const int colourshade = USUAL ? (int)GLIDESHADE_OTHERXLOCAL : p.colourshade;
    const int alphashade = USUAL ? (int)GLIDESHADE_OTHERXLOCAL : p.alphashade;
    uint32_t wdepth = wbuffer || fog ? glidewdepth(v.oow) : 0;
    int z = 0;
    if (depthtest) {
        z = wbuffer ? (int)wdepth : (v.ooz > 0.0f ? (v.ooz < 65535.0f ? (int)v.ooz : 65535) : 0);
        z += p.depthbias;
        z = z < 0 ? 0 : z > 65535 ? 65535 : z;
        if (!glidecompare(depthfunction, z, *depth))
            return;
    }
    uint32_t texel = FORMAT == GLIDEPIXEL_UNTEXTURED ? 0
                     : FORMAT == GLIDEPIXEL_ANYFORMAT ? (p.textured ? glidesample(p, v) : 0)
                                                      : glidesampleof<FORMAT < 0 ? 0 : FORMAT>(p, v);
    uint32_t iterated = glideargb(glideclamp8(v.a), glideclamp8(v.r), glideclamp8(v.g), glideclamp8(v.b));

    // The combine units' inputs: local (iterated or constant) and other
    // (iterated, texture or constant).
    uint32_t local = p.colourlocal == GLIDELOCAL_CONSTANT ? p.constant : iterated;
    uint32_t other = p.colourother == GLIDEOTHER_TEXTURE    ? texel
                     : p.colourother == GLIDEOTHER_ITERATED ? iterated
                                                            : p.constant;
    // The chroma key drops pixels whose other colour is the key colour.
    if (p.chromakey && (other & 0xFFFFFF) == p.chromavalue)
        return;
    int r = glideshade(colourshade, (local >> 16) & 255, (other >> 16) & 255);
    int g = glideshade(colourshade, (local >> 8) & 255, (other >> 8) & 255);
    int b = glideshade(colourshade, local & 255, other & 255);
    uint32_t alocal = p.alphalocal == GLIDELOCAL_CONSTANT ? p.constant : iterated;
    uint32_t aother = p.alphaother == GLIDEOTHER_TEXTURE    ? texel
                      : p.alphaother == GLIDEOTHER_ITERATED ? iterated
                                                            : p.constant;
    int a = glideshade(alphashade, alocal >> 24, aother >> 24);

    if (!glidecompare(p.alphafunction, a, p.alpharef))
        return;

    if (fog) {
        int i = (int)(wdepth >> 10), next = i < GLIDEFOG_ENTRIES - 1 ? i + 1 : i;
        int f = p.fogtable[i] + (((p.fogtable[next] - p.fogtable[i]) * (int)((wdepth >> 2) & 255)) >> 8);
        r += (((int)(p.fogcolour >> 16 & 255) - r) * f) / 255;
        g += (((int)(p.fogcolour >> 8 & 255) - g) * f) / 255;
        b += (((int)(p.fogcolour & 255) - b) * f) / 255;
    }

    // Blending reads the buffer only when the destination counts.
    int sf = p.blend ? glideblendfactor(p.rgbsource, a) : 255, df = p.blend ? glideblendfactor(p.rgbdestination, a) : 0;
    if (sf != 255 || df != 0) {
        uint32_t d = *colour;
        int dr = (int)glideexpand5(d >> 11), dg = (int)glideexpand6((d >> 5) & 63), db = (int)glideexpand5(d & 31);
        r = (r * sf + dr * df + 127) / 255;
        g = (g * sf + dg * df + 127) / 255;
        b = (b * sf + db * df + 127) / 255;
        r = r > 255 ? 255 : r;
        g = g > 255 ? 255 : g;
        b = b > 255 ? 255 : b;
    }
    *colour = (uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    if (depthtest && p.depthwrite)
        *depth = (uint16_t)z;
}

// The span loop of the usual pipeline with a bilinear 5-6-5 texture and no
// blending or blending by the source alpha, eight pixels at once, for the
// span's pipeline when glidevectorfits says it can take it. Each pixel comes
// out exactly as glidepixelof makes it.
int glidevectorfits(const GLIDEPIPESTRUCT &p);
void glidevectorspan(const GLIDEPIPESTRUCT &p, GLIDEITERSTRUCT it, const GLIDEITERSTRUCT &step, uint16_t *colour,
                     uint16_t *depth, int64_t lo, int64_t hi);
// The same loop as built for any x86-64 processor; glidevectorspan takes
// the avx2 build where the processor has it (tests check both).
void glidevectorspanplain(const GLIDEPIPESTRUCT &p, GLIDEITERSTRUCT it, const GLIDEITERSTRUCT &step, uint16_t *colour,
                          uint16_t *depth, int64_t lo, int64_t hi);

// ---------------------------------------------------------------- triangles

// An edge as a function of the pixel's column and row, in 1/256ths of a
// square pixel: positive inside; a pixel is in when it is at least the
// edge's threshold (0 on a top or left edge, 1 elsewhere).
struct GLIDEEDGESTRUCT {
    int64_t column, row, constant, threshold;
};

// A span loop: the pixels of one row from column lo to hi, stepping the
// iterated values.
typedef void (*GLIDESPANFUNCTION)(const GLIDEPIPESTRUCT &, GLIDEITERSTRUCT, const GLIDEITERSTRUCT &, uint16_t *,
                                  uint16_t *, int64_t, int64_t);

// The values iterated across a triangle: r, g, b, a, ooz, oow, sow, tow.
enum { GLIDE_ATTRIBUTES = 8 };

// A triangle set up for drawing: everything its rows need, so that any row
// can be drawn on its own, in any order, by any thread.
struct GLIDETRIANGLESTRUCT {
    GLIDEPIPESTRUCT pipe; // with its level and filter, unless detailperspan
    GLIDEEDGESTRUCT edge[3];
    int64_t first, last; // its rows inside the clip window
    double px, py;       // vertex 0 in pixels
    // Each value as a plane over the screen, from vertex 0, in pixels.
    double value[GLIDE_ATTRIBUTES], ddx[GLIDE_ATTRIBUTES], ddy[GLIDE_ATTRIBUTES];
    GLIDEITERSTRUCT step;
    GLIDESPANFUNCTION span;
    // The level and filter are chosen again for each span (mip-mapping, or
    // a minifying filter of its own); vector: the eight-pixel loop takes
    // the spans (when not chosen per span).
    bool detailperspan, vector;
};
// Draws the triangle's rows from first to last (clipped to its own).
void glidetrianglerows(const GLIDETRIANGLESTRUCT &t, int64_t first, int64_t last);

// One pixel of any primitive, with everything read from the pipeline.
inline void glidepixel(const GLIDEPIPESTRUCT &p, const GLIDEITERSTRUCT &v, uint16_t *colour, uint16_t *depth)
{
    glidepixelof<GLIDEPIXEL_ANYFORMAT, false>(p, v, colour, depth);
}

#endif
