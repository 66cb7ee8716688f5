// Shapes stretched onto any rectangle of the current window; a negative
// width or height mirrors. Each destination column samples the middle of
// its step through a step table built once and used for every row.
#ifndef LIB_GFX_SCALE_H
#define LIB_GFX_SCALE_H

#include "lib/gfx/shape.h"

// Opaque, with the top-left corner at (x, y).
void scaleshape(const SHAPESTRUCT *shape, int x, int y, int w, int h);
// Transparent pixels skipped.
void scaleshapetrans(const SHAPESTRUCT *shape, int x, int y, int w, int h);
// The hotspot scaled too and placed at (x, y).
void scaleshapehot(const SHAPESTRUCT *shape, int x, int y, int w, int h);
void scaleshapetranshot(const SHAPESTRUCT *shape, int x, int y, int w, int h);
// At the shape's stored position.
void scaleshapeatpos(const SHAPESTRUCT *shape, int w, int h);
void scaleshapetransatpos(const SHAPESTRUCT *shape, int w, int h);

#endif
