// Printing text: the pen walk of fortext and the three glyph blitters
// (solid 1-bit glyphs, plain 4-bit shades, blended 4-bit shades).
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/move.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

// Prints a string by moving a pen along it and drawing one glyph at a time into the current
// window. fortext pulls codes through the fetch pointer, looks each glyph up and hands it to the
// blit pointer; setting a font installs both, so that has to come first. The pen position lives in
// fontstate without the font's own offsets, and a later call carries on where the last one
// stopped. The three blitters share clipglyph for the visible rectangle and picturerow for the
// source row, and differ in how they turn a glyph pixel into a window pixel.
void settextpos(int x, int y)
{
    fontstate.x = x;
    fontstate.y = y;
}

void fortext(const char *string)
{
    FONTSTATESTRUCT &s = fontstate;
    // A zeroed state has format 0 and null fetch and blit pointers, so this test keeps the loop
    // below from calling through them.
    if (s.format < FONT_FORMATLEVEL) {
        FATAL("font\\textfor", "fortext - font not set or font version incorrect\n");
        return;
    }
    if (string == nullptr) {
        FATAL("font\\textfor", "fortext - STRING IS NULL\n");
        return;
    }
    int penx = s.x + s.xoffset, peny = s.y + s.yoffset;
    int linestart = s.x;
    const uint8_t *space = findglyph(32);
    // Advances and offsets are signed bytes, so a glyph may move the pen left. Without a glyph for
    // code 32, spaces take no width.
    int spaceadvance = space != nullptr ? (int8_t)space[GLYPH_ADVANCE] : 0;
    const uint8_t *p = (const uint8_t *)string;
    uint32_t previous = 0;
    for (;;) {
        uint32_t code = s.fetch(&p);
        if (code == 0)
            break;
        if (code == 10) {
            peny += s.lineadvance;
            penx = linestart;
        } else if (code <= 32) {
            penx += spaceadvance;
        } else {
            // A code without a glyph is skipped before previous is updated, so the next glyph is
            // kerned against the last code that was handled.
            const uint8_t *glyph = findglyph(code);
            if (glyph == nullptr)
                continue;
            // The adjustment is added before drawing, so it shifts this glyph and what follows it
            // on the line.
            if (s.kerncount > 0)
                penx += kernpair(code, previous);
            s.blit(glyph, penx + (int8_t)glyph[GLYPH_XOFFSET], peny + (int8_t)glyph[GLYPH_YOFFSET]);
            penx += (int8_t)glyph[GLYPH_ADVANCE];
        }
        previous = code;
    }
    // The offsets come off again because the next call adds them. With x 10, offset 2 and one
    // glyph of advance 8, the pen runs from 12 to 20 and 18 is stored.
    s.x = penx - s.xoffset;
    s.y = peny - s.yoffset;
}

void fortextxy(const char *string, int x, int y)
{
    settextpos(x, y);
    fortext(string);
}

// ---------------------------------------------------------------------------
// Blitters: each draws one glyph with its top-left pixel at (x, y), clipped
// to the current window, skipping glyph pixels of value 0.

// The glyph's visible part: picture column and row of its first pixel,
// window position and size.
struct GLYPHCLIPSTRUCT {
    int gx, gy, x, y, w, h;
    int whole; // nothing was clipped
};

// Intersects the glyph with the half-open clip rectangle; returns 0 and leaves c unwritten when
// nothing is visible. A glyph 8 wide at x = -3 with minx 0 gives x 0, w 5, and a gx 3 columns into
// the glyph.
static int clipglyph(const uint8_t *glyph, int x, int y, GLYPHCLIPSTRUCT *c)
{
    const WINDOWSTRUCT &win = windowcurrent;
    int w = glyph[GLYPH_WIDTH], h = glyph[GLYPH_HEIGHT];
    int x0 = x > win.minx ? x : win.minx, y0 = y > win.miny ? y : win.miny;
    int x1 = x + w < win.maxx ? x + w : win.maxx, y1 = y + h < win.maxy ? y + h : win.maxy;
    if (x1 <= x0 || y1 <= y0)
        return 0;
    c->gx = lds16(glyph + GLYPH_X) + (x0 - x);
    c->gy = lds16(glyph + GLYPH_Y) + (y0 - y);
    c->x = x0;
    c->y = y0;
    c->w = x1 - x0;
    c->h = y1 - y0;
    c->whole = c->w == w && c->h == h;
    return 1;
}

// The row stride is the one setfont worked out; the 64-bit product keeps a large picture's offset
// from overflowing an int.
static const uint8_t *picturerow(int row)
{
    return shapepixels(fontstate.picture) + (int64_t)row * fontstate.picturerowbytes;
}

// 4-bit glyph pictures keep the left pixel of each byte in the high nibble.
static int glyphnibble(const uint8_t *row, int x) { return x & 1 ? row[x >> 1] & 0xF : row[x >> 1] >> 4; }

void fortext1(const uint8_t *glyph, int x, int y)
{
    const WINDOWSTRUCT &win = windowcurrent;
    int bpp = win.bpp;
    if (bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) {
        FATAL("font\\textpc", "fortext1 - BLIT TO %d BPP NOT IMPLEMENTED.\n", bpp);
        return;
    }
    GLYPHCLIPSTRUCT c;
    if (!clipglyph(glyph, x, y, &c))
        return;
    // The foreground is stored as a raw pixel value, cut to the window's pixel size, with no
    // palette or shade lookup.
    uint32_t colour = fontstate.foreground;
    for (int r = 0; r < c.h; r++) {
        const uint8_t *bits = picturerow(c.gy + r);
        uint8_t *target = win.picture + win.rowtable[c.y + r];
        for (int i = 0; i < c.w; i++) {
            int gx = c.gx + i;
            // The highest bit is the leftmost pixel: column 10 is byte 1, mask 0x20.
            if (!(bits[gx >> 3] & (0x80 >> (gx & 7))))
                continue;
            uint8_t *p = target + win.columntable[c.x + i];
            switch (bpp) {
            case 8: *p = (uint8_t)colour; break;
            case 15:
            case 16: st16(p, colour); break;
            case 24: st24(p, colour); break;
            default: st32(p, colour); break;
            }
        }
    }
}

// Overwrites the window pixel with the shade for the nibble; what was there before plays no part.
void fortext4(const uint8_t *glyph, int x, int y)
{
    GLYPHCLIPSTRUCT c;
    if (!clipglyph(glyph, x, y, &c))
        return;
    for (int r = 0; r < c.h; r++) {
        const uint8_t *row = picturerow(c.gy + r);
        for (int i = 0; i < c.w; i++) {
            int v = glyphnibble(row, c.gx + i);
            if (v != 0)
                writepixel(c.x + i, c.y + r, fontstate.shades[v]);
        }
    }
}

// The draw buffer holds 16 shades of 4 bytes, followed by the 16 x 256 table for 8-bit windows.
// Without that buffer nothing is drawn.
void fortext4blend(const uint8_t *glyph, int x, int y)
{
    const WINDOWSTRUCT &win = windowcurrent;
    const uint8_t *draw = fontstate.draw;
    GLYPHCLIPSTRUCT c;
    if (draw == nullptr || !clipglyph(glyph, x, y, &c))
        return;
    // Clipped glyphs and video windows of these depths take the blendpixel loop at the end
    // instead.
    if ((win.bpp == 16 || win.bpp == 15) && !win.isvideo && c.whole) {
        for (int r = 0; r < c.h; r++) {
            const uint8_t *row = picturerow(c.gy + r);
            uint8_t *target = win.picture + win.rowtable[c.y + r];
            for (int i = 0; i < c.w; i++) {
                int v = glyphnibble(row, c.gx + i);
                if (v == 0)
                    continue;
                uint8_t *p = target + win.columntable[c.x + i];
                uint32_t shade = ld32(draw + 4 * v);
                st16(p, win.bpp == 16 ? blendto16(shade, ld16(p)) : blendto15(shade, ld16(p)));
            }
        }
        return;
    }
    if (win.bpp == 8) {
        const uint8_t *table = draw + FONT_SHADES * 4;
        for (int r = 0; r < c.h; r++) {
            const uint8_t *row = picturerow(c.gy + r);
            uint8_t *target = win.picture + win.rowtable[c.y + r] + win.columntable[c.x];
            int i = 0;
            // Whole bytes of the picture go through the coverage blit, two
            // pixels at a time.
            if (!(c.gx & 1) && c.w >= 2) {
                // A picture byte holds two pixels, so this needs an even start column. A width of
                // 7 gives 3 pairs, and the loop below draws the seventh pixel; an odd start leaves
                // the whole row to that loop.
                int pairs = c.w / 2;
                coverageblit8(table, row + (c.gx >> 1), target, pairs, 1, 0, 0);
                i = 2 * pairs;
            }
            for (; i < c.w; i++)
                target[i] = table[(glyphnibble(row, c.gx + i) << 8) + target[i]];
        }
        return;
    }
    for (int r = 0; r < c.h; r++) {
        const uint8_t *row = picturerow(c.gy + r);
        for (int i = 0; i < c.w; i++) {
            int v = glyphnibble(row, c.gx + i);
            if (v != 0)
                blendpixel(c.x + i, c.y + r, ld32(draw + 4 * v));
        }
    }
}
