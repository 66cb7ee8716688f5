// Shapes and shape files.
//
// A shape is the library's picture: a 16-byte little-endian header, then
// height rows of pixels, and after them, linked by 24-bit offsets, an
// optional chain of attached records (colour tables and the like). A shape
// file is a directory naming its shapes, then the shapes themselves; it is loaded whole and
// used in place, so headers may sit at any address and are read byte-wise.
#ifndef LIB_GFX_SHAPE_H
#define LIB_GFX_SHAPE_H

#include <cstddef>
#include <cstdint>

#include "lib/gfx/pixio.h"

// Pixel types (the low 7 bits of the type byte; bit 7 marks a packed shape).
enum {
    SHAPE_PACKED = 0x80,
    SHAPE_1 = 0x79,
    SHAPE_4 = 0x7A,
    SHAPE_8 = 0x7B,
    SHAPE_15 = 0x7E,
    SHAPE_16 = 0x78,
    SHAPE_24 = 0x7F,
    SHAPE_32 = 0x7D,
    SHAPE_4444 = 0x6D,
    SHAPE_4P = 0x40,  // 4-bit, rows padded to 16 bits
    SHAPE_8P = 0x41,  // 8-bit, rows padded
    SHAPE_15SW = 0x42, // 15-bit with red and blue exchanged, rows padded
    SHAPE_24P = 0x43, // 24-bit, rows padded
    SHAPE_1P = 0x44,  // 1-bit, rows padded
};

// Colour table (clut) types of attached records.
enum {
    CLUT_RGB6 = 0x22,   // 3 bytes red, green, blue, 0..63
    CLUT_15SW = 0x23,   // 16-bit 1:5:5:5 with red and blue exchanged
    CLUT_RGB8 = 0x24,   // 3 bytes red, green, blue, 0..255
    CLUT_16 = 0x29,     // 16-bit 5:6:5
    CLUT_ARGB = 0x2A,   // 32-bit ARGB
    CLUT_16A = 0x2C,    // 5:6:5 in the low 16 bits, alpha in the top byte
    CLUT_15 = 0x2D,     // 16-bit 1:5:5:5
    CLUT_15A = 0x2E,    // 1:5:5:5 in the low 16 bits, alpha in the top byte
};

enum { SHAPE_HEADERSIZE = 16, SHAPEDIR_HEADERSIZE = 16, SHAPEDIR_ENTRYSIZE = 8 };

// The 16-byte header. Byte fields only: shapes sit at any address inside
// loaded files. Read and write the fields through the functions below.
struct SHAPESTRUCT {
    uint8_t type;    // bit 7 packed, low 7 bits the pixel type
    uint8_t next[3]; // signed offset of the next attached record, 0 ends
    uint8_t width[2];
    uint8_t height[2];
    uint8_t xhot[2];
    uint8_t yhot[2];
    uint8_t xpos[2]; // low 12 bits, signed
    uint8_t ypos[2]; // low 12 bits, signed
};
static_assert(sizeof(SHAPESTRUCT) == SHAPE_HEADERSIZE, "shape header is 16 bytes");

inline uint8_t *shapebytes(SHAPESTRUCT *s) { return (uint8_t *)s; }
inline const uint8_t *shapebytes(const SHAPESTRUCT *s) { return (const uint8_t *)s; }
inline uint8_t *shapepixels(SHAPESTRUCT *s) { return (uint8_t *)s + SHAPE_HEADERSIZE; }
inline const uint8_t *shapepixels(const SHAPESTRUCT *s)
{
    return (const uint8_t *)s + SHAPE_HEADERSIZE;
}
inline int shapewidth(const SHAPESTRUCT *s) { return lds16(s->width); }
inline int shapeheight(const SHAPESTRUCT *s) { return lds16(s->height); }
inline int shapexhot(const SHAPESTRUCT *s) { return lds16(s->xhot); }
inline int shapeyhot(const SHAPESTRUCT *s) { return lds16(s->yhot); }
// The stored position: 12-bit signed fields, the top 4 bits not read.
inline int shapexpos(const SHAPESTRUCT *s) { return (int32_t)(ld16(s->xpos) << 20) >> 20; }
inline int shapeypos(const SHAPESTRUCT *s) { return (int32_t)(ld16(s->ypos) << 20) >> 20; }
// The next attached record's offset: the first word shifted right by 8.
inline int32_t shapenext(const SHAPESTRUCT *s) { return (int32_t)ld32(shapebytes(s)) >> 8; }

// Fills a header: type, next offset 0, size, hotspots and position as given
// (the position's top 4 bits 0).
void setshapeheader(SHAPESTRUCT *s, int type, int width, int height, int xhot = 0, int yhot = 0,
                    int xpos = 0, int ypos = 0);
void setshapenext(SHAPESTRUCT *s, int32_t offset);
void setshapesize(SHAPESTRUCT *s, int width, int height);
void setshapehot(SHAPESTRUCT *s, int xhot, int yhot);

// Bits per pixel (clut types: per entry) of a type's low 7 bits; 0 invalid.
extern const uint8_t shapetypebits[128];
int getshapebpp(const SHAPESTRUCT *shape);
int shapetypebpp(int type);
int isclut(int type); // one of the eight clut types
int clutentrybytes(int type); // bytes per clut entry, 0 for other types
int depthshapetype(int depth); // 1, 4, 8, 15, 16, 24, 32 -> type code, else 0
int shaperowbytes(const SHAPESTRUCT *shape);
// The row rule for a type and width, without the packed report.
int typerowbytes(int type, int width);

// Shape files (used in place; lookups never report).
int getshapecount(const void *file);
SHAPESTRUCT *getshape(const void *file, int index);
void getshapename(const void *file, int index, uint32_t *out);
SHAPESTRUCT *findshape(const void *file, const void *name);
SHAPESTRUCT *getshapeclut(const SHAPESTRUCT *shape);

// Checks a loaded shape file of size bytes before it is used: a count of at
// least 0, the directory inside the file, every entry's header, rows and
// attached records inside the file and every chain of attachments ending.
// 1 when sound; otherwise 0, after a fatal report while the check switch
// is on. The reason of the last refusal stays in shapefileerror.
int checkshapefile(const void *file, size_t size);
extern const char *shapefileerror;

// The one way to load a shape file: loadfile (on disk or in the current
// archive) with the memory flags given, then checkshapefile on the whole
// block. The block, or null when the file is missing or refused (nothing
// kept). A shape file taken in place from an archive held in memory is
// checked the same way before use: checkshapefile(entry, lastbigentrysize()).
void *loadshapefile(const char *name, int flags);

#endif
