// Filtered quad mapping: a shape mapped onto any quadrilateral with its
// texture coordinates interpolated between per-row edge tables, sampled
// through the bilinear kernels and blended over the window with its alpha.
// Rows and spans include both end points.
#ifndef LIB_GFX_QUAD_H
#define LIB_GFX_QUAD_H

#include <cstdint>

#include "lib/cmn/fixed.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

enum {
    SHAPEROWTABLE_MAX = 756, // rows of the shape row table
    LINEARMAP_MAXROWS = 768, // rows one side of a quad may cover
    // The per-row tables are indexed by window row.
    LINEARMAP_TABLEROWS = WINDOW_MAXHEIGHT,
};

// uv: four (u, v) pairs in 16.16 texels, one per point. 8-bit and 32-bit
// shapes are sampled as they are; others are converted to 32 bits first.
void linearmapf(const SHAPESTRUCT *shape, const int32_t uv[8], const POINT2STRUCT points[4]);
// The rectangle form (w and h at least 2): half a step in, (size - 1)
// steps across.
void scaleshapebilinear(const SHAPESTRUCT *shape, int x, int y, int w, int h);

// The shape row table (entry r = r x shaperowbytes): 1, or 0 after the
// report for a shape taller than SHAPEROWTABLE_MAX rows.
int initshaperowtbl(const SHAPESTRUCT *shape);
extern int32_t shaperowtable[SHAPEROWTABLE_MAX];

// x from x0 at row first to x1 over n rows into table[row], cut to the
// window's rows: the slope (16.16), or 0 when no row is inside. The
// minimum side starts a step further when its slope is negative, the
// maximum side when positive. More than LINEARMAP_MAXROWS rows inside the
// window is reported, and then linearmaperror is set.
int32_t buildtablemin(int32_t *table, int first, int n, int x0, int x1);
int32_t buildtablemax(int32_t *table, int first, int n, int x0, int x1);
// The same for 16.16 values, the extra step following the side's x slope.
int32_t buildfixedtablemin(int32_t *table, int first, int n, int32_t a0, int32_t a1, int32_t sideslope);
int32_t buildfixedtablemax(int32_t *table, int first, int n, int32_t a0, int32_t a1, int32_t sideslope);
extern int linearmaperror;

// Blends an ARGB colour into an 8-bit pixel through the palette copy.
void blendpixel8(uint8_t *pixel, uint32_t argb);

#endif
