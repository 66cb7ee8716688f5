// Fonts and text printing.
//
// A font is one block: a header, a table of 11-byte glyph entries sorted by
// character code, and a glyph picture (a shape with all glyphs side by side,
// 1 bit per pixel for solid glyphs or 4 bits for 16 shades). setfont makes a
// font current and prepares the drawing; fortext prints at the text
// position and leaves it after the last character.
#ifndef LIB_FONT_FONT_H
#define LIB_FONT_FONT_H

#include <cstddef>
#include <cstdint>

struct SHAPESTRUCT;

// Offsets in the font block (FONTSTRUCT), little-endian.
enum {
    FONT_SIGNATURE = 0,  // "FNT" and a version letter
    FONT_SIZEWORD = 4,   // not read
    FONT_FORMAT = 8,     // 100 in the built-in font; not read
    FONT_GLYPHCOUNT = 10,
    FONT_FLAGS = 14,     // low two bits 2: double-byte codes
    FONT_XOFFSET = 16,   // signed offsets of the text origin
    FONT_YOFFSET = 17,
    FONT_ABOVE = 18,     // signed line-height parts: the line advance is
    FONT_BELOW = 19,     //   their sum
    FONT_GLYPHTABLE = 20,
    FONT_PICTURE = 28,
    FONT_FIRSTCODE = 32, // above 255: double-byte codes
    FONT_HEADERSIZE = 34,
};

// A glyph entry (FONTGLYPHSTRUCT), 11 bytes.
enum {
    GLYPH_CODE = 0, GLYPH_WIDTH = 2, GLYPH_HEIGHT = 3, GLYPH_X = 4, GLYPH_Y = 6,
    GLYPH_ADVANCE = 8, GLYPH_XOFFSET = 9, GLYPH_YOFFSET = 10, GLYPH_SIZE = 11,
};

enum {
    FONT_FORMATLEVEL = 100,
    FONT_SHADES = 16,
    FONTDRAW_SIZE = 4160, // 16 ARGB shades and a 16 x 256 blend table
    BUILTIN_GLYPHS = 111,
    BUILTIN_FIRSTCODE = 32,
    BUILTIN_FONTSIZE = 32 + BUILTIN_GLYPHS * GLYPH_SIZE + 16 + BUILTIN_GLYPHS * 8,
};

// Which builder made the shade table.
enum { SHADES_TEXTCOLOUR, SHADES_TEXTRAMP, SHADES_RAMP2 };

struct KERNPAIRSTRUCT {
    uint16_t code;
    uint16_t previous;
    int16_t adjust;
};

typedef uint32_t (*FETCHFUNC)(const uint8_t **string);
typedef void (*GLYPHBLITFUNC)(const uint8_t *glyph, int x, int y);

// The text state, cleared once by initfontstate.
struct FONTSTATESTRUCT {
    int x, y;                   // text position
    const uint8_t *font;        // current font block
    const uint8_t *glyphs;      // its glyph table
    int glyphcount;
    const SHAPESTRUCT *picture; // its glyph picture
    int picturebpp;
    int picturerowbytes;
    int xoffset, yoffset;       // text origin offsets
    int lineadvance;
    int format;                 // FONT_FORMATLEVEL once a font is set
    int blend;                  // 4-bit glyphs blended (1) or plain shades
    uint32_t foreground, background;
    uint32_t shades[FONT_SHADES];
    int shadesgiven;            // the program gave the shades (settextshades)
    int shadekind;              // SHADES_...
    FETCHFUNC fetch;
    GLYPHBLITFUNC blit;
    uint8_t *draw;              // "fontdraw": 16 ARGB shades, then the 8-bit table
    const KERNPAIRSTRUCT *kerning;
    int kerncount;
};
extern FONTSTATESTRUCT fontstate;

// The built-in 8 x 8 font (codes 32 to 142, line advance 10).
extern const uint8_t (&builtinfont)[BUILTIN_FONTSIZE];

void initfontstate(void);
void freefontstate(void);
// Makes a font current. The font must be the built-in font or a memory
// block (a loaded file): it is checked against its block's size first, and
// a font that does not fit its block is refused with a fatal report.
void setfont(const void *font);
// Checks a font of size bytes: header, glyph table and picture inside the
// block, a 1- or 4-bit picture, every glyph inside the picture. 1 when
// sound; else 0 with the reason in fonterror.
int checkfont(const void *font, size_t size);
extern const char *fonterror;

void settextpos(int x, int y);
void fortext(const char *string);
void fortextxy(const char *string, int x, int y);
int textnpixels(const char *string, int n);
int textpixels(const char *string);
int fontheight(void);
void textcolour(uint32_t foreground, uint32_t background);
void textramp(uint32_t foreground, uint32_t background);
void settextshades(const uint32_t *shades);
void settextblend(int flag);
int gettextblend(void);

// Used by the text modules: reserve "fontdraw", refresh the shades and
// choose the glyph blitter; refresh the shades alone.
void preparefontdraw(void);
void refreshfontshades(void);

const uint8_t *findglyph(uint32_t code);
const uint8_t *findentry(uint32_t code, const uint8_t *table, int count, int entrysize);
int kernpair(uint32_t code, uint32_t previous);
uint32_t fetchbyte(const uint8_t **string);
uint32_t fetchdouble(const uint8_t **string);
uint32_t fullwidthcode(uint32_t code);

#endif
