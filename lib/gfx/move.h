// Shape drawing: the one move routine movdfl and its three drawing styles
// (transparent, opaque, alpha-blended with a fade level), mirroring, single
// blended pixels and the coverage-table blit of anti-aliased text.
#ifndef LIB_GFX_MOVE_H
#define LIB_GFX_MOVE_H

#include <cstdint>

#include "lib/gfx/pixrow.h"
#include "lib/gfx/shape.h"

enum { MOVE_PALETTE = 1, MOVE_OPAQUE = 2 };

// Window depths of the row routines, in the order of MOVDESCSTRUCT.rows.
enum { MOVE_DEPTH4, MOVE_DEPTH8, MOVE_DEPTH15, MOVE_DEPTH16, MOVE_DEPTH24, MOVE_DEPTH32, MOVE_DEPTHS };
int movedepthindex(int bpp); // -1 for depths without row routines (1 bit)

struct MOVDESCSTRUCT {
    ROWFUNC rows[MOVE_DEPTHS]; // by window depth 4, 8, 15, 16, 24, 32
    ROWFUNC fixed;             // used for every depth instead, or null
    int mode;                  // MOVE_OPAQUE, MOVE_PALETTE, else transparent
    int target;                // type rows must have, 0: the window's type
};

// Pixels moved between surface-lock yields into a locked video window.
extern int moveyieldpixels;
// The rows a two-stage move converts at once: its row buffer's size.
enum { MOVE_ROWBUFFER = 5120 };

void movdfl(const SHAPESTRUCT *shape, int x, int y, const MOVDESCSTRUCT *desc);
// movdfl over a rectangle of pixels that need no header: source rows of the
// given type and stride (the fills pass none).
void movdflrect(const uint8_t *pixels, int type, int width, int height, int stride, int x, int y,
                const MOVDESCSTRUCT *desc);

void drawshape(const SHAPESTRUCT *shape, int x, int y);
void drawshapeatpos(const SHAPESTRUCT *shape);
void drawshapehot(const SHAPESTRUCT *shape, int x, int y);
void copyshape(const SHAPESTRUCT *shape, int x, int y);
void copyshapeatpos(const SHAPESTRUCT *shape);
void copyshapehot(const SHAPESTRUCT *shape, int x, int y);
void drawshapefaded(const SHAPESTRUCT *shape, int x, int y, int level);
void drawshapefadedatpos(const SHAPESTRUCT *shape, int level);
void drawshapefadedhot(const SHAPESTRUCT *shape, int x, int y, int level);

// The processor class of the opaque copies: -1 until the first copyshape,
// then 3 with MMX, else 1.
extern int copyshapeclass;

void horizflip(SHAPESTRUCT *shape);
void blendpixel(int x, int y, uint32_t argb);
void coverageblit8(const uint8_t *table, const uint8_t *coverage, uint8_t *destination, int pairs,
                   int rows, int coverageskip, int destinationskip);

// The premultiplied blend of one channel: source + destination x (255 -
// alpha) >> 8, held at 255 for sources whose colour exceeds their alpha.
inline int blendchannel(int source, int destination, int alpha)
{
    int c = source + ((destination * (255 - alpha)) >> 8);
    return c > 255 ? 255 : c;
}
// The three colour channels of a premultiplied ARGB colour blended over a
// colour of 8-bit channels; the result's alpha byte is 0.
uint32_t blendargb(uint32_t argb, uint32_t destination);
// Over a 16-bit (5:6:5) or 15-bit pixel: alpha below 0x10 keeps the pixel,
// 0xFC and above stores the colour, anything between blends.
uint32_t blendto16(uint32_t argb, uint32_t pixel);
uint32_t blendto15(uint32_t argb, uint32_t pixel);

#endif
