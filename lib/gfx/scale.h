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
// The same six with the size first: (w, h, shape, x, y) at the corner,
// (w, h, shape, x, y) by the hotspot, and (w, h, shape) at the stored
// position.
void scaleshapesized(int w, int h, const SHAPESTRUCT *shape, int x, int y);
void scaleshapesizedhot(int w, int h, const SHAPESTRUCT *shape, int x, int y);
void scaleshapesizedatpos(int w, int h, const SHAPESTRUCT *shape);
void scaleshapetranssized(int w, int h, const SHAPESTRUCT *shape, int x, int y);
void scaleshapetranssizedhot(int w, int h, const SHAPESTRUCT *shape, int x, int y);
void scaleshapetranssizedatpos(int w, int h, const SHAPESTRUCT *shape);

#endif
