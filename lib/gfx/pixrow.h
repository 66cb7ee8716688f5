// Row and pixel routines by depth: block copies, pixel-format conversion
// rows, the premultiplied-alpha blend rows and their shape drawer, the
// palette-copy row, the remap table.
//
// Every row routine takes (source row, target row, pixel count), does no
// clipping and no locking: the caller has clipped and holds the target.
// Pixel layouts: 15-bit 0RRRRRGGGGGBBBBB, 16-bit RRRRRGGGGGGBBBBB, 24-bit
// bytes blue, green, red, 32-bit 0xAARRGGBB little-endian.
#ifndef LIB_GFX_PIXROW_H
#define LIB_GFX_PIXROW_H

#include <cstdint>

struct SHAPESTRUCT;

typedef void (*ROWFUNC)(const uint8_t *source, uint8_t *target, int count);

// Block copies of n bytes (target, source, n). Each aligns the target
// first (1, then 2, then 4 bytes as needed and as far as n allows), then
// moves its unit: 4 bytes for copydwords, 8 for the others.
void copydwords(void *target, const void *source, long n);
void copydoubles(void *target, const void *source, long n);
void copyqwords(void *target, const void *source, long n);
void copymmx(void *target, const void *source, long n);

// The palette-copy row: 3-byte red, green, blue entries -> 0xFFRRGGBB.
void rgbtoargbrow(const uint8_t *rgb, uint32_t *out, int count);

// Conversion rows.
void convrow16to15(const uint8_t *source, uint8_t *target, int count);
void convrow15to16(const uint8_t *source, uint8_t *target, int count);
void convrow8to32(const uint8_t *source, uint8_t *target, int count);
void convrow8to16(const uint8_t *source, uint8_t *target, int count);
void convrow4to16(const uint8_t *source, uint8_t *target, int count);
void convrowswaprb(const uint8_t *source, uint8_t *target, int count);

// Alpha rows: a premultiplied 32-bit source over a target of each depth.
// alphaindex8 is one pixel of the 8-bit row: v (alpha above 0) over the
// palette index, as the nearest palette index.
uint8_t alphaindex8(uint32_t v, uint8_t index);
void alpharow8(const uint8_t *source, uint8_t *target, int count);
void alpharow15(const uint8_t *source, uint8_t *target, int count);
void alpharow16(const uint8_t *source, uint8_t *target, int count);
void alpharow24(const uint8_t *source, uint8_t *target, int count);
void alpharow32(const uint8_t *source, uint8_t *target, int count);
// 8-bit indices through alphaclut16 (alpha in the top byte, premultiplied
// 5:6:5 in the low 16 bits) over a 16-bit target.
void alpharow8clut16(const uint8_t *source, uint8_t *target, int count);
extern const uint32_t *alphaclut16;

// Draws a 32-bit premultiplied-ARGB shape (an 8-bit one on a 16-bit window
// through its alpha colour table) over the current window.
void drawalphashape(const SHAPESTRUCT *shape, int x, int y);
void drawalphashapeatpos(const SHAPESTRUCT *shape);
void drawalphashapehot(const SHAPESTRUCT *shape, int x, int y);

// The 256-byte colour-index remap table (the identity at load).
extern uint8_t remaptable[256];
void setremaptable(const uint8_t *table);
void getremaptable(uint8_t *out);
void setremapentries(int first, int count, const uint8_t *bytes);

#endif
