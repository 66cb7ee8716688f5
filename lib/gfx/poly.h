// The polygon filler: convex polygons in integer window coordinates,
// clipped to the current window, its edges taken from the top vertex as
// a left and a right chain, then filled row by row. drawpoly maps a texture
// shape affinely (16.16 texel coordinates per vertex) in one of eight
// modes; fillpoly fills with one colour or darkens.
//
// The rows drawn are top y <= row < bottom y, and on each row the pixels
// left x <= x < right x.
#ifndef LIB_GFX_POLY_H
#define LIB_GFX_POLY_H

#include <cstdint>

#include "lib/cmn/fixed.h"
#include "lib/gfx/shape.h"

enum {
    // Four clip stages add a vertex each at most, within the clipper's 64.
    POLY_MAXVERTICES = 60,
    // Drawing modes of drawpoly.
    POLY_COPY = 0,
    POLY_KEY = 1,
    POLY_KEYSHADE = 2,
    POLY_BILINEAR = 3, // key on 8- and 15-bit windows
    POLY_REMAP = 4,
    POLY_REMAPKEY = 5,
    POLY_REMAPKEYSHADE = 6,
    POLY_TRANSLUCENT = 7,
    POLY_MODES = 8,
    // Modes of fillpoly.
    FILL_SOLID = 0,
    FILL_DARKEN = 1,
    // The row-offset space: eight ready-made tables for pitches 2^k
    // (k = 0..7), then one table built for the last other texture.
    ROWTABLESPACE = 2070,
    ROWTABLESLOTS = 10, // pitches 2^0 .. 2^9; 256 and 512 get no table
    ROWTABLE_READYMADE = 8,
};

// The space, the biases of the ready-made tables (their first entry's
// index, -1 for none) and the bias of the built table.
extern int32_t rowtablespace[ROWTABLESPACE];
extern int32_t rowtablebias[ROWTABLESLOTS];
extern int32_t rowtablebuiltbias;

// Builds the row-offset tables and the reciprocal table (first use of
// either drawer does it).
void linpoly(void);
// Points the texture spans at a texture: its pixels, its row-offset table
// and its size. 0 for a texture whose rows do not fit the space.
int polytexture(const SHAPESTRUCT *texture);

// 1 when drawn, -1 when the walk found a non-convex outline (after drawing
// what it walked), 0 when nothing was drawn. uv holds n (u, v) pairs in
// 16.16 texels; orientation 0 asks for it to be computed; its sign chooses
// the chain walked as the left side (forwards from the top vertex for 0
// and above). At most POLY_MAXVERTICES vertices.
int drawpoly(const SHAPESTRUCT *texture, int n, const int32_t *uv, const POINT2STRUCT *points, int orientation,
             int mode);
// The whole texture on four points.
int drawquad(const SHAPESTRUCT *texture, const POINT2STRUCT *points, int orientation, int mode);
int drawpolyptr(const SHAPESTRUCT *texture, int n, const int32_t *uv, const POINT2STRUCT *const *points,
                int orientation, int mode);

// colour is a pixel value of the window's depth.
int fillpoly(uint32_t colour, int n, const POINT2STRUCT *points, int orientation, int mode);
int fillpolyptr(uint32_t colour, int n, const POINT2STRUCT *const *points, int orientation, int mode);

#endif
