// The drawing backend's inside: the card's render state as the calls set
// it, texture memory with its palette, and the entry points of the
// rasteriser (triangles, lines, points) that draw into the render buffer of
// the open window.
#ifndef PLATFORM_GLIDE_GLIDEDRAW_H
#define PLATFORM_GLIDE_GLIDEDRAW_H

#include <cstdint>
#include <vector>

#include "platform/glide/glidestandin.h"

// The codes the calls take.
enum {
    GLIDECMP_NEVER = 0,
    GLIDECMP_LESS = 1,
    GLIDECMP_EQUAL = 2,
    GLIDECMP_LEQUAL = 3,
    GLIDECMP_GREATER = 4,
    GLIDECMP_NOTEQUAL = 5,
    GLIDECMP_GEQUAL = 6,
    GLIDECMP_ALWAYS = 7,
};
enum { GLIDECULL_NONE = 0, GLIDECULL_NEGATIVE = 1, GLIDECULL_POSITIVE = 2 };
// Combine units: the function, its factor, and the two inputs.
enum { GLIDECOMBINE_ZERO = 0, GLIDECOMBINE_LOCAL = 1, GLIDECOMBINE_SCALEOTHER = 3 };
enum { GLIDEFACTOR_ZERO = 0, GLIDEFACTOR_LOCAL = 1 };
enum { GLIDELOCAL_ITERATED = 0, GLIDELOCAL_CONSTANT = 1 };
enum { GLIDEOTHER_ITERATED = 0, GLIDEOTHER_TEXTURE = 1, GLIDEOTHER_CONSTANT = 2 };
enum { GLIDEBLEND_ZERO = 0, GLIDEBLEND_SRCALPHA = 1, GLIDEBLEND_ONE = 4, GLIDEBLEND_ONEMINUSSRCALPHA = 5 };
enum { GLIDEDEPTH_DISABLE = 0, GLIDEDEPTH_ZBUFFER = 1, GLIDEDEPTH_WBUFFER = 2 };
enum { GLIDEFOG_DISABLE = 0, GLIDEFOG_TABLE = 2 };
enum { GLIDEFILTER_POINT = 0, GLIDEFILTER_BILINEAR = 1 };
enum { GLIDECLAMP_WRAP = 0, GLIDECLAMP_CLAMP = 1 };
enum { GLIDEMIPMAP_DISABLE = 0 };
enum { GLIDETABLE_PALETTE = 2 };
enum { GLIDEFOG_ENTRIES = 64 };

// One level of a texture in texture memory: its first byte and its size.
struct GLIDELEVELSTRUCT {
    uint32_t offset;
    int width, height;
};
// A texture as laid out in memory: levels largest first, packed, rows of
// width texels of one byte (formats below 8) or two, little-endian.
struct GLIDESOURCESTRUCT {
    int valid;  // 0: no texture (the unit has none, or its record was refused)
    int format; // GLIDETEX_*
    int levels;
    GLIDELEVELSTRUCT level[9];
    uint32_t end; // the byte after the last level
};
// The layout of a texture record at a start address: 1, or 0 for level,
// aspect or format codes the card has no texture for. The end is not
// checked against texture memory.
int glidetexlayout(uint32_t start, const GLIDETEXINFOSTRUCT *info, GLIDESOURCESTRUCT *out);

// The render state, as the calls left it. Written by the backend's state
// entries, read when a primitive is set up.
struct GLIDESTATESTRUCT {
    int clipminx, clipminy, clipmaxx, clipmaxy; // right and bottom exclusive
    int cull;                                   // GLIDECULL_*
    int colourfunction, colourfactor, colourlocal, colourother;
    int alphafunction, alphafactor, alphalocal, alphaother;
    int rgbsource, rgbdestination; // GLIDEBLEND_*; alpha is never stored
    int alphatest, alpharef;       // GLIDECMP_*, 0 .. 255
    int chromakey;
    uint32_t chromavalue; // 0x..RRGGBB
    int depthmode, depthfunction, depthmask, depthbias;
    int fogmode;
    uint32_t fogcolour;
    uint8_t fogtable[GLIDEFOG_ENTRIES];
    int minfilter, magfilter, sclamp, tclamp, mipmode;
    float lodbias;
    // The combine units' constant colour; no call sets it, so it stays
    // opaque white.
    uint32_t constant;
    GLIDESOURCESTRUCT source; // texture unit 0's texture
};
extern GLIDESTATESTRUCT glidestate;
// The state a newly opened window starts with.
void glidestatedefault(void);

// Texture unit 0's memory (the configured size) and its one palette of
// 0x..RRGGBB entries.
extern std::vector<uint8_t> glidetexturememory;
extern uint32_t glidepalette[256];
// Every 5-6-5 texel as 0xAARRGGBB (each channel widened by repeating its top
// bits, alpha 255): a bilinear 5-6-5 pixel reads four texels.
extern uint32_t glide565argb[65536];
// Sizes the memory to the configured amount (at most 64 MB), keeping what
// it holds.
void glidetexturesize(void);
void glidetexturereset(void);

// Texture calls of the drawing backend.
void glidetexdownloadmipmap(int32_t tmu, uint32_t start, int32_t evenodd, const GLIDETEXINFOSTRUCT *info);
void glidetexsource(int32_t tmu, uint32_t start, int32_t evenodd, const GLIDETEXINFOSTRUCT *info);
void glidetexdownloadtable(int32_t tmu, int32_t type, const void *table);

// The rasteriser.
void glidedrawtriangle(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b, const GLIDEVERTEXSTRUCT *c);
void glidedrawline(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b);
void glidedrawpoint(const GLIDEVERTEXSTRUCT *a);

// The null backend's table, which the drawing backend starts from.
GLIDETABLESTRUCT glidenulltable(void);

#endif
