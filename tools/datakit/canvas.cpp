// The kit's front-end pictures as they are drawn (see canvas.h).
#include "tools/datakit/canvas.h"

#include <cstring>

#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/shapes.h"

KITCANVAS::KITCANVAS(int width, int height, uint32_t colour)
    : w(width), h(height), px((size_t)width * height, colour)
{
}

void KITCANVAS::set(int x, int y, uint32_t c)
{
    if (x >= 0 && y >= 0 && x < w && y < h)
        px[(size_t)y * w + x] = c;
}

void KITCANVAS::fill(int x0, int y0, int fw, int fh, uint32_t c)
{
    for (int y = y0; y < y0 + fh; y++)
        for (int x = x0; x < x0 + fw; x++)
            set(x, y, c);
}

void KITCANVAS::frame(int x, int y, int fw, int fh, int thickness, uint32_t c)
{
    fill(x, y, fw, thickness, c);
    fill(x, y + fh - thickness, fw, thickness, c);
    fill(x, y, thickness, fh, c);
    fill(x + fw - thickness, y, thickness, fh, c);
}

void KITCANVAS::disk(int cx, int cy, int r, uint32_t c)
{
    for (int y = -r; y <= r; y++)
        for (int x = -r; x <= r; x++)
            if (x * x + y * y <= r * r)
                set(cx + x, cy + y, c);
}

static int letterbit(int code, int x, int y)
{
    if (code < BUILTIN_FIRSTCODE || code >= BUILTIN_FIRSTCODE + BUILTIN_GLYPHS || x < 0 || x >= 8 || y < 0 || y >= 8)
        return 0;
    const uint8_t *picture = builtinfont + ld32(builtinfont + FONT_PICTURE) + SHAPE_HEADERSIZE;
    int bit = 8 * (code - BUILTIN_FIRSTCODE) + x;
    return picture[y * BUILTIN_GLYPHS + (bit >> 3)] >> (7 - (bit & 7)) & 1;
}

void KITCANVAS::letters(const char *text, int cx, int y, int scale, uint32_t c)
{
    int x0 = cx - (int)strlen(text) * 8 * scale / 2;
    for (size_t i = 0; text[i] != 0; i++)
        for (int gy = 0; gy < 8; gy++)
            for (int gx = 0; gx < 8; gx++)
                if (letterbit((uint8_t)text[i], gx, gy))
                    fill(x0 + ((int)i * 8 + gx) * scale, y + gy * scale, scale, scale, c);
}

std::vector<uint8_t> KITCANVAS::record() const
{
    return KIT_ShapeRecord(SHAPE_16, w, h, KIT_EncodeRows(SHAPE_16, w, h, px, {}));
}
