// Shape files, palettes and fonts of the data kit: writers of the formats
// and the kit's own invented pictures and fonts.
#ifndef TOOLS_DATAKIT_SHAPES_H
#define TOOLS_DATAKIT_SHAPES_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One record: a 16-byte shape header followed by its data.
std::vector<uint8_t> KIT_ShapeRecord(int type, int width, int height, const std::vector<uint8_t> &data,
                                     int xhot = 0, int yhot = 0, int xpos = 0, int ypos = 0);
// A clut record of count entries; the words at 8 and 10 hold the palette
// count and first index that setclut loads.
std::vector<uint8_t> KIT_ClutRecord(int type, int count, const std::vector<uint8_t> &entries, int first = 0);
// Appends a record to the end of a shape's attachment chain.
void KIT_Attach(std::vector<uint8_t> &shape, const std::vector<uint8_t> &record);
// A shape file: "SHPP", size, count, "KITS", the directory, the records.
std::vector<uint8_t> KIT_BuildShapeFile(const std::vector<std::pair<std::string, std::vector<uint8_t>>> &entries);

// A picture in ARGB (alpha 0 transparent, premultiplied) turned into the
// pixel rows of a type; indexed types choose from palette (ARGB entries).
std::vector<uint8_t> KIT_EncodeRows(int type, int width, int height, const std::vector<uint32_t> &argb,
                                    const std::vector<uint32_t> &palette);

// The kit's shape file: the standard palette as "!pal", and pictures in
// every pixel type with cluts of every clut type.
std::vector<uint8_t> KIT_ShapeFile(void);

// A font block: header, glyph table, glyph picture of the given depth (1
// or 4). Each glyph: code, size, advance, offsets and its pixel values row
// by row (0/1 or 0..15).
struct KITGLYPHSTRUCT {
    int code;
    int width, height;
    int advance, xoffset, yoffset;
    std::vector<uint8_t> pixels;
};
// With rowwidth above 0 the glyphs are packed in rows of at most that many
// pixels (the picture's width), else all in one row.
std::vector<uint8_t> KIT_BuildFont(int bits, const std::vector<KITGLYPHSTRUCT> &glyphs, int xoffset, int yoffset,
                                   int above, int below, int flags = 0, int rowwidth = 0);
// The bit at (x, y) of code c in the kit's 8 x 8 letters, the built-in
// font's with an l and a bar of their own, which tell them from the I and
// the !; 0 outside the glyph or the font.
int KIT_GlyphBit(int c, int x, int y);
// The kit's fonts: a proportional 1-bit font and a 4-bit anti-aliased one.
// With leading the line is taller by twice that, the letters printed that
// much lower (so they stay centred on it).
std::vector<uint8_t> KIT_FontFile(int bits, int leading = 0);

// Writes the shape file and the fonts into root. 1, or 0 on failure.
int KIT_WriteShapes(const std::string &root);

#endif
