// Affine texture mapping of triangles and quadrilaterals through the scaled
// spans. A row's texels are its start texel plus the fixed offsets of one
// step table built per triangle, so the per-pixel work is one table entry.
#ifndef LIB_GFX_TRI_H
#define LIB_GFX_TRI_H

#include <cstdint>

#include "lib/cmn/fixed.h"
#include "lib/gfx/shape.h"

enum {
    // Triangles this wide or wider are first clipped to the window.
    TRI_MAXWIDTH = 0x6000000, // 1536.0 pixels in 16.16
};

// a / b in 16.16 without overflowing for large a; b = 0 gives a.
int32_t mapdiv(int32_t a, int32_t b);

// The source triangle (pixels of the shape) onto the destination triangle
// (pixels of the current window). The shape must have the window's type.
void mapshapetri(const SHAPESTRUCT *shape, const POINT2STRUCT source[3], const POINT2STRUCT dest[3]);
void mapshapetritrans(const SHAPESTRUCT *shape, const POINT2STRUCT source[3], const POINT2STRUCT dest[3]);

// The whole shape (inset by a pixel) onto four points as the triangles
// (0, 1, 2) and (2, 3, 0); a shape of another type is converted first.
void mapshapequad(const SHAPESTRUCT *shape, const POINT2STRUCT points[4]);
void mapshapequadtrans(const SHAPESTRUCT *shape, const POINT2STRUCT points[4]);
void mapshapequadidx(const SHAPESTRUCT *shape, const POINT2STRUCT *points, int i0, int i1, int i2, int i3);
void mapshapequadtransidx(const SHAPESTRUCT *shape, const POINT2STRUCT *points, int i0, int i1, int i2, int i3);

// One opaque quad with the caller's 16.16 texture points (u, v pairs),
// as the triangles (0, 1, 2) and (0, 2, 3), no inset. The shape must have
// the window's type.
void mapshapequadfixed(const SHAPESTRUCT *shape, const POINT2STRUCT points[4], const int32_t uv[8]);

#endif
