// The kit's fonts, invented here, in the library's font format, and the
// writer of the kit's shape file and fonts.
#include <cstring>

#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/shapes.h"

std::vector<uint8_t> KIT_BuildFont(int bits, const std::vector<KITGLYPHSTRUCT> &glyphs, int xoffset, int yoffset,
                                   int above, int below, int flags, int rowwidth)
{
    // Where each glyph goes: along a row, a new row when it is full.
    int tallest = 0;
    for (const KITGLYPHSTRUCT &g : glyphs)
        tallest = g.height > tallest ? g.height : tallest;
    std::vector<int> gx(glyphs.size()), gy(glyphs.size());
    int pw = 0, ph = 0, x = 0, y = 0;
    for (size_t i = 0; i < glyphs.size(); i++) {
        if (rowwidth > 0 && x > 0 && x + glyphs[i].width > rowwidth) {
            x = 0;
            y += tallest;
        }
        gx[i] = x;
        gy[i] = y;
        x += glyphs[i].width;
        pw = x > pw ? x : pw;
        ph = y + glyphs[i].height > ph ? y + glyphs[i].height : ph;
    }
    int type = bits == 1 ? SHAPE_1 : SHAPE_4;
    int rowbytes = (pw * bits + 7) / 8;
    int tableat = 36;
    int pictureat = tableat + (int)glyphs.size() * GLYPH_SIZE;
    std::vector<uint8_t> f((size_t)pictureat + SHAPE_HEADERSIZE + (size_t)rowbytes * ph, 0);
    memcpy(f.data(), "FNTF", 4);
    st32(f.data() + FONT_SIZEWORD, (uint32_t)f.size());
    st16(f.data() + FONT_FORMAT, FONT_FORMATLEVEL);
    st16(f.data() + FONT_GLYPHCOUNT, (uint32_t)glyphs.size());
    st16(f.data() + FONT_FLAGS, (uint32_t)flags);
    f[FONT_XOFFSET] = (uint8_t)xoffset;
    f[FONT_YOFFSET] = (uint8_t)yoffset;
    f[FONT_ABOVE] = (uint8_t)above;
    f[FONT_BELOW] = (uint8_t)below;
    st32(f.data() + FONT_GLYPHTABLE, (uint32_t)tableat);
    st32(f.data() + FONT_PICTURE, (uint32_t)pictureat);
    st16(f.data() + FONT_FIRSTCODE, glyphs.empty() ? 0 : (uint32_t)glyphs[0].code);
    setshapeheader((SHAPESTRUCT *)(f.data() + pictureat), type, pw, ph);
    uint8_t *pixels = f.data() + pictureat + SHAPE_HEADERSIZE;
    for (size_t i = 0; i < glyphs.size(); i++) {
        const KITGLYPHSTRUCT &g = glyphs[i];
        uint8_t *e = f.data() + tableat + i * GLYPH_SIZE;
        st16(e + GLYPH_CODE, (uint32_t)g.code);
        e[GLYPH_WIDTH] = (uint8_t)g.width;
        e[GLYPH_HEIGHT] = (uint8_t)g.height;
        st16(e + GLYPH_X, (uint32_t)gx[i]);
        st16(e + GLYPH_Y, (uint32_t)gy[i]);
        e[GLYPH_ADVANCE] = (uint8_t)g.advance;
        e[GLYPH_XOFFSET] = (uint8_t)g.xoffset;
        e[GLYPH_YOFFSET] = (uint8_t)g.yoffset;
        for (int row = 0; row < g.height; row++)
            for (int col = 0; col < g.width; col++) {
                int v = g.pixels[(size_t)row * g.width + col];
                int px = gx[i] + col;
                uint8_t &b = pixels[(size_t)(gy[i] + row) * rowbytes + (bits == 1 ? px >> 3 : px >> 1)];
                if (bits == 1)
                    b |= v ? (uint8_t)(0x80 >> (px & 7)) : 0;
                else // the left pixel of each byte in the high nibble
                    b |= (uint8_t)((v & 15) << (px & 1 ? 0 : 4));
            }
    }
    return f;
}

int KIT_GlyphBit(int c, int x, int y)
{
    if (c < BUILTIN_FIRSTCODE || c >= BUILTIN_FIRSTCODE + BUILTIN_GLYPHS || x < 0 || x >= 8 || y < 0 || y >= 8)
        return 0;
    // The built-in l is its I short of one serif pixel, and its bar its !
    // without the gap: the kit's l turns right at its foot (as wide as the
    // built-in one, so that names measure the same), its bar runs on
    // through the descender row.
    static const uint8_t l[8] = {0x30, 0x10, 0x10, 0x10, 0x10, 0x10, 0x18, 0x00};
    if (c == 'l')
        return l[y] >> (7 - x) & 1;
    if (c == '|')
        return x == 3;
    const uint8_t *picture = builtinfont + ld32(builtinfont + FONT_PICTURE) + SHAPE_HEADERSIZE;
    int px = 8 * (c - BUILTIN_FIRSTCODE) + x;
    return picture[y * (BUILTIN_GLYPHS) + (px >> 3)] >> (7 - (px & 7)) & 1;
}

std::vector<uint8_t> KIT_FontFile(int bits, int leading)
{
    std::vector<KITGLYPHSTRUCT> glyphs;
    for (int c = 32; c < 127; c++) {
        KITGLYPHSTRUCT g;
        g.code = c;
        // Proportional: the glyph's inked columns and one of space.
        int left = 8, right = -1;
        for (int x = 0; x < 8; x++)
            for (int y = 0; y < 8; y++)
                if (KIT_GlyphBit(c, x, y)) {
                    left = x < left ? x : left;
                    right = x > right ? x : right;
                }
        if (right < 0)
            left = 0, right = 2; // the space
        if (bits == 1) {
            g.width = right - left + 1;
            g.height = 8;
            g.pixels.resize((size_t)g.width * 8);
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < g.width; x++)
                    g.pixels[(size_t)y * g.width + x] = (uint8_t)KIT_GlyphBit(c, left + x, y);
            g.advance = g.width + 1;
            g.xoffset = 0;
            g.yoffset = 0;
        } else {
            // Twice the size, edges softened: each pixel the count of inked
            // pixels among the four of the 2 x 2 neighbourhood it samples.
            g.width = 2 * (right - left + 1) + 1;
            g.height = 16;
            g.pixels.resize((size_t)g.width * 16);
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < g.width; x++) {
                    int sx = left + (x - 1) / 2, sy = y / 2;
                    int n = KIT_GlyphBit(c, sx, sy) * 2 + KIT_GlyphBit(c, left + x / 2, sy) +
                            KIT_GlyphBit(c, sx, (y - 1) / 2);
                    g.pixels[(size_t)y * g.width + x] = (uint8_t)(n * 15 / 4);
                }
            g.advance = g.width + 1;
            g.xoffset = 0;
            g.yoffset = 0;
        }
        glyphs.push_back(g);
    }
    return bits == 1 ? KIT_BuildFont(1, glyphs, 0, leading, 8 + leading, 2 + leading)
                     : KIT_BuildFont(4, glyphs, 0, leading, 16 + leading, 3 + leading);
}

int KIT_WriteShapes(const std::string &root)
{
    std::vector<uint8_t> shapes = KIT_ShapeFile();
    std::vector<uint8_t> font1 = KIT_FontFile(1), font2 = KIT_FontFile(4);
    return KIT_WriteBytes(root + "/support/kitshapes.fsh", shapes.data(), shapes.size()) &&
           KIT_WriteBytes(root + "/support/font1.ffn", font1.data(), font1.size()) &&
           KIT_WriteBytes(root + "/support/font2.ffn", font2.data(), font2.size());
}
