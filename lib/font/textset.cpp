// The text state: initialising and freeing it, checking and setting a
// font, and preparing the drawing (shades and glyph blitter).
#include <cstdio>
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/systask.h"

// Owns the shared text state and turns a font block into something the printing code can use.
// setfont checks the block, caches its tables and metrics in fontstate, picks the fetch function
// and ends in preparefontdraw, which reserves the drawing buffer, fills it and picks the blitter.
// refreshfontshades refills that buffer from the colours or shades held in the state, so it has to
// run again whenever they change.
#define SPATH "font\\textset"

FONTSTATESTRUCT fontstate;
// Stays set after freefontstate, so the exit hooks are registered once.
static int fontstateready;

void initfontstate(void)
{
    if (fontstateready)
        return;
    memset(&fontstate, 0, sizeof fontstate);
    fontstateready = 1;
    addexitfunc(freefontstate);
    // The drawing buffer and the font are blocks of the pool: a new
    // start-up's pool (initmemsize) takes them with the old one.
    addmemexithook(freefontstate);
}

// Can run twice, since it is registered with two hooks: the first run clears draw, so the second
// frees nothing. The cleared format also makes fortext refuse to print until a font is set again.
void freefontstate(void)
{
    if (fontstate.draw != nullptr)
        freememadr(fontstate.draw);
    memset(&fontstate, 0, sizeof fontstate);
}

// ---------------------------------------------------------------------------
// Checking a font against its block.

const char *fonterror = "";
static char fontreason[160];

// Returns 0 so that checkfont can return its result directly. The text sits in one static buffer
// and lasts until the next refusal.
static int refusefont(const char *format, long a, long b)
{
    snprintf(fontreason, sizeof fontreason, format, a, b);
    fonterror = fontreason;
    return 0;
}

int checkfont(const void *font, size_t size)
{
    const uint8_t *f = (const uint8_t *)font;
    fonterror = "";
    if (f == nullptr || size < FONT_HEADERSIZE)
        return refusefont("FONT OF %ld BYTES SHORTER THAN ITS HEADER (%ld)", (long)size, FONT_HEADERSIZE);
    if (memcmp(f, "FNT", 3) != 0)
        return refusefont("NO FNT SIGNATURE", 0, 0);
    // Offsets and products are held in 64 bits, so a huge offset in the font cannot wrap round and
    // pass the size tests.
    int64_t count = ld16(f + FONT_GLYPHCOUNT);
    int64_t table = ld32(f + FONT_GLYPHTABLE);
    if (table + count * GLYPH_SIZE > (int64_t)size)
        return refusefont("GLYPH TABLE OF %ld ENTRIES AT %ld OUTSIDE THE BLOCK", (long)count, (long)table);
    int64_t at = ld32(f + FONT_PICTURE);
    if (at + SHAPE_HEADERSIZE > (int64_t)size)
        return refusefont("GLYPH PICTURE AT %ld OUTSIDE THE BLOCK", (long)at, 0);
    const SHAPESTRUCT *picture = (const SHAPESTRUCT *)(f + at);
    if (picture->type != SHAPE_1 && picture->type != SHAPE_4)
        return refusefont("GLYPH PICTURE TYPE $%02lx IS NOT 1 OR 4 BITS", picture->type, 0);
    int pw = shapewidth(picture), ph = shapeheight(picture);
    if (pw < 0 || ph < 0)
        return refusefont("GLYPH PICTURE SIZE %ldx%ld", pw, ph);
    // Rows are rounded up to whole bytes: 13 pixels of 4 bits are 52 bits, so 7 bytes.
    int64_t rowbytes = ((int64_t)getshapebpp(picture) * pw + 7) / 8;
    if (at + SHAPE_HEADERSIZE + rowbytes * ph > (int64_t)size)
        return refusefont("GLYPH PICTURE ROWS AT %ld OUTSIDE THE BLOCK", (long)at, 0);
    for (int64_t i = 0; i < count; i++) {
        const uint8_t *g = f + table + i * GLYPH_SIZE;
        int x = lds16(g + GLYPH_X), y = lds16(g + GLYPH_Y);
        // The blitters read the picture at these rectangles without further checks, so each glyph
        // has to lie inside it.
        if (x < 0 || y < 0 || x + g[GLYPH_WIDTH] > pw || y + g[GLYPH_HEIGHT] > ph)
            return refusefont("GLYPH %ld (CODE %ld) OUTSIDE THE GLYPH PICTURE", (long)i, (long)ld16(g));
    }
    return 1;
}

// ---------------------------------------------------------------------------

void setfont(const void *font)
{
    const uint8_t *f = (const uint8_t *)font;
    if (f == nullptr || memcmp(f, "FNT", 3) != 0) {
        // One byte longer than the four copied, so the text stays terminated.
        char found[5] = {0};
        if (f != nullptr)
            memcpy(found, f, 4);
        FATAL(SPATH, "setfont - UNRECOGNIZED FONT SIGNATURE.\nFOUND %4.4s. SIGNATURE SHOULD BE FNTx\n", found);
        return;
    }
    // Offsets and glyph rectangles are followed while printing: a font
    // that does not fit its block is refused before it is used.
    size_t size = f == builtinfont ? (size_t)BUILTIN_FONTSIZE : (size_t)blocksize(f);
    if (!checkfont(f, size)) {
        FATAL(SPATH, "setfont - BAD FONT.\n%s\n", fonterror);
        return;
    }
    FONTSTATESTRUCT &s = fontstate;
    s.font = f;
    s.glyphcount = (int)ld16(f + FONT_GLYPHCOUNT);
    s.glyphs = f + ld32(f + FONT_GLYPHTABLE);
    s.picture = (const SHAPESTRUCT *)(f + ld32(f + FONT_PICTURE));
    s.picturebpp = getshapebpp(s.picture);
    s.picturerowbytes = (s.picturebpp * shapewidth(s.picture) + 7) / 8;
    s.xoffset = (int8_t)f[FONT_XOFFSET];
    s.yoffset = (int8_t)f[FONT_YOFFSET];
    s.lineadvance = (int8_t)f[FONT_ABOVE] + (int8_t)f[FONT_BELOW];
    s.format = FONT_FORMATLEVEL;
    s.blend = 1;
    s.kerning = nullptr;
    s.kerncount = 0;
    // Any one of these signs selects two-byte fetching: the flag value 2, more than 255 glyphs, or
    // a first code that does not fit a byte.
    int doublebyte = (ld16(f + FONT_FLAGS) & 3) == 2 || s.glyphcount > 255 || ld16(f + FONT_FIRSTCODE) > 255;
    s.fetch = doublebyte ? fetchdouble : fetchbyte;
    // A new font drops the colours and shades of the previous one, so they have to be set after
    // it.
    s.foreground = 0;
    s.background = 0;
    s.shadesgiven = 0;
    memset(s.shades, 0, sizeof s.shades);
    // Comes last because it reads the picture depth, blend flag, colours and shades set above.
    preparefontdraw();
}

// The 16 x 256 table of 8-bit windows: palette index d under shade s. A
// glyph pixel of 0 draws nothing, whatever shade 0 holds.
static void buildblendtable(void)
{
    uint8_t *table = fontstate.draw + FONT_SHADES * 4;
    for (int s = 0; s < FONT_SHADES; s++) {
        uint32_t shade = ld32(fontstate.draw + 4 * s);
        int a = (int)(shade >> 24);
        for (int d = 0; d < 256; d++) {
            // These entries map a pixel to itself, so the 8-bit blit needs no test for empty glyph
            // pixels.
            if (a == 0 || s == 0) {
                table[(s << 8) + d] = (uint8_t)d;
                continue;
            }
            uint32_t colour = argbpalette[d], out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                // The shade's colour is already multiplied by its alpha, so just the old pixel is
                // scaled. Alpha 85 with channel 85 over 100 gives 85 + 66 = 151. Shades given by
                // the program may exceed their alpha, hence the cap at 255.
                int c = (int)((shade >> shift) & 0xFF) + (int)((colour >> shift) & 0xFF) * (255 - a) / 255;
                out |= (uint32_t)(c > 255 ? 255 : c) << shift;
            }
            table[(s << 8) + d] = (uint8_t)rgbcolour(out);
        }
    }
}

void refreshfontshades(void)
{
    FONTSTATESTRUCT &s = fontstate;
    // Colours may be set before there is a buffer; preparefontdraw calls back here once it has
    // reserved one.
    if (s.draw == nullptr)
        return;
    if (s.shadesgiven) {
        for (int i = 0; i < FONT_SHADES; i++)
            st32(s.draw + 4 * i, s.shades[i]);
    } else if (s.picturebpp == 4 && s.blend) {
        uint32_t f = getargb(s.foreground);
        for (int i = 0; i < FONT_SHADES; i++) {
            // Alpha and colour rise together in fifteenths: for pure red, shade 5 is 0x55550000.
            uint32_t v = (uint32_t)(255 * i / 15) << 24;
            for (int shift = 0; shift < 24; shift += 8)
                v |= (((f >> shift) & 0xFF) * (uint32_t)i / 15) << shift;
            st32(s.draw + 4 * i, v);
        }
    } else {
        // 1-bit glyphs take the foreground and unblended ones s.shades, so neither needs the
        // buffer filled.
        return;
    }
    // Follows the shade writes because the table is computed from the shades in the buffer.
    if (windowcurrent.bpp <= 8)
        buildblendtable();
}

void fortext1(const uint8_t *glyph, int x, int y);
void fortext4(const uint8_t *glyph, int x, int y);
void fortext4blend(const uint8_t *glyph, int x, int y);

// The buffer is reserved once and kept across fonts. If that fails, draw stays null and the
// blending blitter draws nothing.
void preparefontdraw(void)
{
    FONTSTATESTRUCT &s = fontstate;
    if (s.draw == nullptr) {
        SETREPORT(SPATH);
        s.draw = (uint8_t *)reservememadr("fontdraw", FONTDRAW_SIZE, 0);
        if (s.draw != nullptr)
            memset(s.draw, 0, FONTDRAW_SIZE);
    }
    refreshfontshades();
    if (s.picturebpp == 1)
        s.blit = fortext1;
    else
        s.blit = s.blend ? fortext4blend : fortext4;
}

// Swaps the blitter at once when a font is set. setfont turns blending back on, so a flag of 0 has
// to be given again after it.
void settextblend(int flag)
{
    fontstate.blend = flag;
    if (fontstate.format >= FONT_FORMATLEVEL)
        preparefontdraw();
}

int gettextblend(void) { return fontstate.blend; }
