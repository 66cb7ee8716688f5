// Span routines: the per-pixel work of the software rasteriser.
//
// Scaled spans fetch each target pixel from a source picture through a
// step table of source pixel offsets (shape scaling, the triangle and quad
// mappers); texture spans walk a texture along a row with 16.16 steps (the
// polygon drawer, through texturespantable). Both offer the library's
// colour effects on 8-bit pictures: key 255, remapping, shadow 254 (and 253)
// and translucency through a table of tables; 16-bit targets get key 0 and
// bilinear filtering. The state below is set by the caller before a batch
// of spans; the spans do no clipping and trust it.
#ifndef LIB_GFX_SPAN_H
#define LIB_GFX_SPAN_H

#include <cstdint>

#include "lib/gfx/window.h"

enum {
    RECIPROCAL_ENTRIES = 1024,
    // The step table holds one entry per column of the widest window, plus
    // the spare one that makesteptable writes for an odd count.
    STEPTABLE_ENTRIES = WINDOW_MAXWIDTH + 4,
    TEXTURESPANS = 16,
};

// Scaled span: (target offset in bytes from the current window's picture,
// source offset in bytes from spansource, pixel count).
typedef void (*SCALEDSPANFUNC)(int32_t target, int32_t source, int count);
// Texture span: (u, v in 16.16 texels, target pixel, pixel count).
typedef void (*TEXTURESPANFUNC)(int32_t u, int32_t v, uint8_t *target, int count);

// Scaled-span state: the source pixels and the step table (source pixel
// offsets, one per target pixel).
extern const uint8_t *spansource;
extern const int32_t *spansteptable;
// The library's step table buffer, filled by the scalers and mappers.
extern int32_t spansteps[STEPTABLE_ENTRIES];
// 256 pointers, one per source index, each to 256 bytes target -> new
// index. Null until settranslucencytables; a translucent span drawn before
// then draws nothing.
extern const uint8_t *const *translucencytables;

// Texture-span state. A texel lies at texturebase + textureoffsets[(v +
// texturebias) >> 16] + (u >> 16) pixels. Fetches are held inside the
// texture's texturewidth x textureheight texels, so coordinates that stray
// past its edges repeat the edge texels instead of reading beyond it.
extern const uint8_t *texturebase;
extern const int32_t *textureoffsets;
extern int32_t texturebias; // 16.16: the row table's first entry << 16
extern int32_t texturedu, texturedv;
extern int texturewidth, textureheight;

// Entry 0 is 1.0, entry i is 1/i: edge and span set-ups multiply by it.
extern float reciprocaltable[RECIPROCAL_ENTRIES];
void makereciprocaltable(void);
// value / n through the table, dividing directly for n beyond it.
double reciprocaldivide(double value, int n);

void setspansource(const uint8_t *base, const int32_t *steps);
void settranslucencytables(const uint8_t *const *tables);
// Entries (v >> 16) * rowlength + (u >> 16), stepping u and v, written in
// pairs: an odd count writes one entry more; a count of 0 or less none.
void makesteptable(int32_t *table, int32_t u, int32_t v, int32_t du, int32_t dv, int rowlength,
                   int count);
uint32_t rgb565toargb(uint32_t pixel);

// Bytes per pixel of the scaled and texture spans on a window depth: 1, 2
// or 4; 0 for depths that have no span family (1, 4 and 24 bits).
int spanpixelbytes(int bpp);

// Scaled spans. The copies and the key test follow the current window's
// depth (8, 15/16 or 32 bits); the others are 8-bit, or 8 to 16-bit.
void spancopykey(int32_t target, int32_t source, int count);
void spancopy(int32_t target, int32_t source, int count);
void spancopymmx(int32_t target, int32_t source, int count);
void spancopypacked(int32_t target, int32_t source, int count);
void spanremap(int32_t target, int32_t source, int count);
void spanremapkey(int32_t target, int32_t source, int count);
void spanshade(int32_t target, int32_t source, int count);
void spanremapshade(int32_t target, int32_t source, int count);
void spantranslucent(int32_t target, int32_t source, int count);
void spanclut16(int32_t target, int32_t source, int count);
void spanclut16key(int32_t target, int32_t source, int count);
void spanclut16shade(int32_t target, int32_t source, int count);
void spanclut15shade(int32_t target, int32_t source, int count);

// Texture spans. The 8-bit ones take 12 or more pixels four at a time once
// the target is 4-aligned; the pixels are the same as one at a time.
void tspan8(int32_t u, int32_t v, uint8_t *target, int count);
void tspan8key(int32_t u, int32_t v, uint8_t *target, int count);
void tspan8shade(int32_t u, int32_t v, uint8_t *target, int count);
void tspan8remap(int32_t u, int32_t v, uint8_t *target, int count);
void tspan8remapkey(int32_t u, int32_t v, uint8_t *target, int count);
void tspan8remapshade(int32_t u, int32_t v, uint8_t *target, int count);
void tspan8translucent(int32_t u, int32_t v, uint8_t *target, int count);
void tspan16(int32_t u, int32_t v, uint8_t *target, int count);
void tspan16key(int32_t u, int32_t v, uint8_t *target, int count);
void tspan16bilinear(int32_t u, int32_t v, uint8_t *target, int count);
// Indexed by the polygon drawer: 0..7 for 8-bit windows, 8..15 for 15- and
// 16-bit windows.
extern const TEXTURESPANFUNC texturespantable[TEXTURESPANS];

// Back to the load-time state (tests): no tables, no texture.
void resetspans(void);

#endif
