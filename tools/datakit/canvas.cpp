/*
 * Keeps a picture as one row-major array of 32-bit pixels and draws simple shapes into it. Boxes,
 * borders, discs and letters all end in set, whose bounds test does the clipping, so a shape may
 * hang over an edge. Drawing overwrites, so a later call covers an earlier one, and record encodes
 * what is left.
 */
#include "tools/datakit/canvas.h"

#include <cstring>

#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/shapes.h"

KITCANVASSTRUCT::KITCANVASSTRUCT(int width, int height, uint32_t colour)
    : w(width), h(height), px((size_t)width * height, colour)
{
}

void KITCANVASSTRUCT::set(int x, int y, uint32_t c)
{
    if (x >= 0 && y >= 0 && x < w && y < h)
        px[(size_t)y * w + x] = c;
}

void KITCANVASSTRUCT::fill(int x0, int y0, int fw, int fh, uint32_t c)
{
    for (int y = y0; y < y0 + fh; y++)
        for (int x = x0; x < x0 + fw; x++)
            set(x, y, c);
}

void KITCANVASSTRUCT::frame(int t, uint32_t c)
{
    fill(0, 0, w, t, c);
    fill(0, h - t, w, t, c);
    fill(0, 0, t, h, c);
    fill(w - t, 0, t, h, c);
}

void KITCANVASSTRUCT::outline(int x, int y, int fw, int fh, uint32_t c)
{
    fill(x, y, fw, 1, c);
    fill(x, y + fh - 1, fw, 1, c);
    fill(x, y, 1, fh, c);
    fill(x + fw - 1, y, 1, fh, c);
}

void KITCANVASSTRUCT::disk(int cx, int cy, int r, uint32_t c)
{
    for (int y = -r; y <= r; y++)
        for (int x = -r; x <= r; x++)
            if (x * x + y * y <= r * r)
                set(cx + x, cy + y, c);
}

void KITCANVASSTRUCT::letters(const char *text, int cx, int y, int scale, uint32_t c)
{
    const uint8_t *glyphs = builtinfont + ld32(builtinfont + FONT_PICTURE) + SHAPE_HEADERSIZE;
    // Half a line is 4 * scale pixels per letter: "CPU" centred on 28 at scale 1 starts at 16.
    int x0 = cx - (int)strlen(text) * 4 * scale;
    for (size_t i = 0; text[i] != 0; i++) {
        int code = (uint8_t)text[i];
        // A code without a glyph still takes up its cell, since positions come from i.
        if (code < BUILTIN_FIRSTCODE || code >= BUILTIN_FIRSTCODE + BUILTIN_GLYPHS)
            continue;
        for (int gy = 0; gy < 8; gy++)
            for (int gx = 0; gx < 8; gx++) {
                // The glyphs lie side by side in one sheet, one byte per glyph in each row, the
                // leftmost pixel in the top bit.
                int bx = 8 * (code - BUILTIN_FIRSTCODE) + gx;
                if (glyphs[gy * BUILTIN_GLYPHS + (bx >> 3)] >> (7 - (bx & 7)) & 1)
                    fill(x0 + ((int)i * 8 + gx) * scale, y + gy * scale, scale, scale, c);
            }
    }
}

std::vector<uint8_t> KITCANVASSTRUCT::record(void) const
{
    return KIT_ShapeRecord(SHAPE_16, w, h, KIT_EncodeRows(SHAPE_16, w, h, px, {}));
}
