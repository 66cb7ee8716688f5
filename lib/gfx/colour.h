// Colours and palettes.
//
// Colours travel as ARGB words 0xAARRGGBB (alpha 255 opaque; blended
// drawing takes the colour channels as already multiplied by alpha);
// windows store pixel values of their depth. The library keeps a copy of
// the 256-entry display palette, the colour masks, an optional inverse
// palette table (a 15-bit colour cell -> nearest palette index), the shade
// table of the darkening spans and the standard palette of its data.
#ifndef LIB_GFX_COLOUR_H
#define LIB_GFX_COLOUR_H

#include <cstdint>

enum {
    PALETTE_ENTRIES = 256,
    INVERSE_ENTRIES = 32768,
    // Largest squared distances: 3 x 255^2 between 8-bit colours, and
    // (2 + 3 + 1) x 63^2 for the weighted 6-bit distance of remap tables.
    COLOUR_MAXDISTANCE = 195075,
    REMAP_MAXDISTANCE = 23814,
};

// The palette copy: the default clut of shapes without one and the colour
// source of 8-bit windows. Written by the palette loaders below.
extern uint32_t argbpalette[PALETTE_ENTRIES];
// Masks: the entries a nearest-colour search may pick (all save 254 and
// 255 unless set otherwise) and those remap tables are made for (all).
extern uint8_t destcolourmask[PALETTE_ENTRIES];
extern uint8_t sourcecolourmask[PALETTE_ENTRIES];
// The installed inverse table, or null.
extern uint8_t *inversepalette;
// Index i -> the index that darkens i (darkening spans).
extern uint8_t shadetable[PALETTE_ENTRIES];
// Calls of updatepalette so far.
extern int palettecount;

// The standard palette of the library's data (red, green, blue 0..255),
// the first 16 the VGA colours, the last 20 greys, and the default shade
// table that darkens it.
extern const uint8_t standardpalette[PALETTE_ENTRIES][3];
extern const uint8_t standardshadetable[PALETTE_ENTRIES];

uint32_t rgbcolour(uint32_t argb);
int nearestcolour(uint32_t argb);
uint32_t getargb(uint32_t pixel);
uint32_t fadeargb(uint32_t argb, int alpha);
uint32_t lerpargb(uint32_t a, uint32_t b, float t);

int makeinversepalette(void);
void freeinversepalette(void);
uint8_t *inversetable(const uint32_t *argb);
uint8_t *inversetablevga(const uint8_t *triplets6);
uint8_t *inversetablergb(const uint8_t *triplets8);
// The cell of an ARGB colour in an inverse table.
inline uint32_t inversecell(uint32_t v)
{
    return ((v & 0xF80000) >> 9) + ((v & 0xF800) >> 6) + ((v >> 3) & 0x1F);
}

// Palette loading: each stores entries first .. first + count - 1 of the
// copy (clamped to the 256 entries) and then calls updatepalette.
void vgapalette(int first, int count, const uint8_t *triplets6);
void setpalettergb(int first, int count, const uint8_t *triplets8);
void setpaletteargb(int first, int count, const uint32_t *argb);
void getpalette(int first, int count, uint32_t *out);
void getpalettergb(int first, int count, uint8_t *out);
void getvgapalette(int first, int count, uint8_t *out);
void updatepalette(int first, int count);

void setcolourmasks(const uint8_t *source, const uint8_t *destination);
void setshadetable(const uint8_t *table);
void getshadetable(uint8_t *out);
void setshadeentries(int first, int count, const uint8_t *bytes);
void buildremaptable(int32_t redfactor, int32_t greenfactor, int32_t bluefactor,
                     const uint8_t *palette6, uint8_t *out);
void buildfaderemap(int32_t factor, const uint8_t *palette6, uint8_t *out);

// Back to the load-time state (tests).
void resetcolours(void);

#endif
