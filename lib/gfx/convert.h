// Shape conversion and colour tables.
//
// A shape of one pixel type becomes another through a fixed graph of
// single steps, row by row: into a new shape (convertshapetype), or, when
// one step suffices, as a row converter the move routine applies while
// drawing (getconverter). Colour tables (cluts) of any entry format become
// the three forms the drawing routines use: 32-bit ARGB, 16-bit 5:6:5, and
// alpha over 5:6:5.
#ifndef LIB_GFX_CONVERT_H
#define LIB_GFX_CONVERT_H

#include <cstdint>

#include "lib/gfx/pixrow.h"
#include "lib/gfx/shape.h"

// Conversion classes (indices into the step tables), -1 for none.
enum {
    CONV_4, CONV_8, CONV_15, CONV_16, CONV_24, CONV_32, CONV_4444, CONV_15SW, CONV_CLASSES
};
int conversionclass(int type);
// The type one step from a source class towards a target class.
extern const uint8_t conversionstep[CONV_CLASSES][CONV_CLASSES];

// The sentinel after the rows of a converted shape: the bytes C S H P.
enum : uint32_t { CONVERT_SENTINEL = 0x50485343 };
enum { CONVERT_MAXSTEPS = 10 };

SHAPESTRUCT *convertshapetype(const SHAPESTRUCT *shape, int target);
SHAPESTRUCT *convertshapetypeopt(const SHAPESTRUCT *shape, int target, int palette,
                                 int transparency);
SHAPESTRUCT *convertshapedepth(const SHAPESTRUCT *shape, int depth);
ROWFUNC getconverter(const SHAPESTRUCT *shape, int target, int transparency);

// The three clut forms. Each fills the caller's buffer and returns it; a
// shape without a clut gives the palette copy itself (getclutptr) or the
// palette copy reduced. Entries past the clut's own are 0.
uint32_t *getclutptr(const SHAPESTRUCT *shape, uint32_t *buffer);
uint16_t *getclut16ptr(const SHAPESTRUCT *shape, uint16_t *buffer);
uint32_t *getclut16aptr(const SHAPESTRUCT *shape, uint32_t *buffer);
void setclut(const SHAPESTRUCT *clut);

// The tables the indexed-source converters read: the 32-bit clut and the
// 16-bit pixel table.
extern const uint32_t *convclut;
extern uint16_t convtable16[256];

// Single-pixel rules shared with the drawing routines.
uint32_t argbto16(uint32_t v);            // opaque 32 -> 16
uint32_t argbto15(uint32_t v);            // opaque 32 -> 15 (0 stays 0)
uint32_t argbto16trans(uint32_t v);       // alpha below 0x40 -> 0, never 0 otherwise
uint32_t argbto15trans(uint32_t v);
uint32_t argbto4444(uint32_t v);
uint32_t rgb16toargb(uint32_t v);         // 0 stays 0, else opaque
uint32_t rgb15toargb(uint32_t v);

// Triplet conversions: 6-bit <-> 8-bit components and triplets <-> ARGB
// (alpha 0xFF, entry 255 alpha 0).
void rgb6torgb8(const uint8_t *in, uint8_t *out, int count);
void rgb8torgb6(const uint8_t *in, uint8_t *out, int count);
void rgb6toargb(const uint8_t *in, uint32_t *out, int count);
void rgb8toargb(const uint8_t *in, uint32_t *out, int count);
void argbtorgb6(const uint32_t *in, uint8_t *out, int count);
void argbtorgb8(const uint32_t *in, uint8_t *out, int count);

#endif
