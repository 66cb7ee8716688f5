// Two-path 2D drawing of the in-game screens: on the accelerator path
// screen-space quads, lines and strips through the driver in front of the
// scene, textured from the card shape table; text through the library's
// printer (software) or the card font (accelerator); player names fitted to
// a width.
#ifndef GAME_RENDER_DRAW2D_H
#define GAME_RENDER_DRAW2D_H

#include <cstddef>
#include <cstdint>

#include "lib/sys/mosaic.h"

struct WINDOWSTRUCT;

// Every 2D vertex lies just in front of the far plane of the depth buffer.
inline constexpr float DRAW2D_DEPTH = 0.9999847412109375f;
inline constexpr float DRAW2D_Q = 1.5259021893143654e-05f;

enum { CARDSHAPE_ENTRIES = 227 };
enum { CARDSHAPE_OWNSWINDOW = 0x20, CARDSHAPE_SHARED = 0x01 };

// An entry of the card shape table: where its picture comes from, its
// texture corners (u, v of corners 0..3 when it is part of a shared
// texture), its window, driver texture and the window's picture, flags.
struct CARDSHAPESTRUCT {
    int32_t source; // art slot: 0 backdrop, 2 home, 3 away, 4 in-game art
    char name[12];
    float corners[8];
    WINDOWSTRUCT *window;
    void *texture;
    const uint8_t *picture;
    int32_t flags;
};
extern CARDSHAPESTRUCT cardshapes[CARDSHAPE_ENTRIES];

// Texture allocation of the program's own uploads: the handle, or null
// after a logged message when the card has no room (the caller draws
// untextured). mips counts the levels below the largest one: the driver
// downloads all of them from the pixels it is given, so a single picture
// with no smaller copies after it asks for 0.
void *DRAW2D_CardTextureAlloc(int width, int height, int format, int unused, int mips);
void DRAW2D_CardQuad(MOSAICVERTEXSTRUCT v[4], uint32_t colour);
void DRAW2D_CardShape(int index, int x, int y);
void DRAW2D_CardShapeAt(int index, int x, int y);
void DRAW2D_CardShapeScaled(int index, int x, int y, int width, int height);
void DRAW2D_CardShapeScaledKeyed(int index, int x, int y, int width, int height);
void DRAW2D_CardShapeQuad(int index, const float points[8]);
void DRAW2D_CardWhiteQuad(MOSAICVERTEXSTRUCT v[4]);
void DRAW2D_CardFillRect(int x, int y, int width, int height, uint32_t colour);
void DRAW2D_CardLine(int x0, int y0, int x1, int y1, uint32_t colour);
void DRAW2D_CardPolyline(int count, MOSAICVERTEXSTRUCT *vertices, uint32_t colour);

// Text.
int DRAW2D_TextWidth(const char *text);
void DRAW2D_SetTextColour(uint32_t colour, uint32_t background);
void DRAW2D_SetTextColours(uint32_t colour, uint32_t background, uint32_t third);
void DRAW2D_PrintText(const char *text, int x, int y);
void DRAW2D_PrintOverlayText(const char *text, int x, int y);
void DRAW2D_PrintCentred(const char *text, int x, int y);
void DRAW2D_PrintCentredRaised(const char *text, int x, int y);
void DRAW2D_PrintRight(const char *text, int x, int y);
void DRAW2D_PrintStyled(const char *text, int x, int y);
void DRAW2D_PrintStyledCentred(const char *text, int x, int y);
void DRAW2D_PrintStyledRight(const char *text, int x, int y);

// The card font: the current library font's glyph picture as one s x s
// texture (s the least power of two holding it), 4-bit shades turned into
// alpha-intensity texels.
struct CARDFONTSTRUCT {
    const uint8_t *font;   // the font block
    const uint8_t *glyphs; // its glyph table (11 bytes a glyph, sorted)
    int32_t glyphcount;
    int32_t size;          // s
    void *texture;
    uint32_t colour;       // the card text colour
};
extern CARDFONTSTRUCT cardfont;
void DRAW2D_BuildCardFont(void);
const uint8_t *DRAW2D_FindGlyph(int code);
void DRAW2D_CardText(int x, int y, const char *text);
// The texels of a glyph picture (4-bit, two pixels a byte, high first) in
// an s x s block.
void DRAW2D_CardFontTexels(const uint8_t *pixels, int width, int height, int rowbytes, int size, uint8_t *out);
int DRAW2D_CardFontSize(int width, int height);

// Writes into out (size bytes) a form of the name narrower than maxwidth
// by width(): the full name, the first initial and the last name, the last
// name, then the last name cut. With lastonly set the last name is used
// even when the full name fits.
void DRAW2D_FitName(char *out, size_t size, const char *name, int maxwidth, int (*width)(const char *), int lastonly);

#endif
