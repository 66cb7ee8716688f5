// Polygon clipping against the current window's clip rectangle, with two
// 32-bit attributes per vertex (the 16.16 texture coordinates u and v)
// interpolated along. Each of the four stages writes into its own static
// arrays, so a polygon goes left, right, top, bottom without copying.
#ifndef LIB_GFX_CLIP_H
#define LIB_GFX_CLIP_H

#include <cstdint>

#include "lib/cmn/fixed.h"

enum {
    CLIP_MAXVERTICES = 64,
    CLIP_ATTRIBUTES = 2, // per vertex
};

// a + (b - a) * t, t in 16.16, rounded to nearest (halves up).
int32_t lerp16(int32_t a, int32_t b, int32_t t);

// The crossing of the side a -> b with the line x = c (clipedgey: y = c):
// 1 when a new vertex was written, 0 when the crossing is a itself.
// Attributes may be null for polygons without texture coordinates.
int clipedgex(const POINT2STRUCT *a, const POINT2STRUCT *b, const int32_t *aattr, const int32_t *battr,
              POINT2STRUCT *out, int32_t *outattr, int32_t c);
int clipedgey(const POINT2STRUCT *a, const POINT2STRUCT *b, const int32_t *aattr, const int32_t *battr,
              POINT2STRUCT *out, int32_t *outattr, int32_t c);

// One stage each: the new vertex count; *points and *attributes (which may
// point at null) are replaced by the stage's output arrays. A stage whose
// output would pass CLIP_MAXVERTICES keeps nothing and returns 0.
int clippolyleft(int n, POINT2STRUCT **points, int32_t **attributes);
int clippolyright(int n, POINT2STRUCT **points, int32_t **attributes);
int clippolytop(int n, POINT2STRUCT **points, int32_t **attributes);
int clippolybottom(int n, POINT2STRUCT **points, int32_t **attributes);

#endif
