// Two-path text: the library's printer into the current window on the
// software path, the card font's glyph quads on the accelerator path; and
// the fitting of player names into a width.
#include <cctype>
#include <cstring>
#include <string>

#include "game/render/draw2d.h"
#include "game/render/parkformat.h"
#include "game/render/render.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/shape.h"
#include "lib/sys/driver.h"

// Draws text by one of two routes, chosen at each call from acceleratorflag: the library's
// printer, or one textured quad per glyph through the driver. DRAW2D_BuildCardFont must run once
// the library's font is in place and before any card text can show, since it turns the font
// picture into a texture. The aligned print calls only work out a starting x, then meet in
// DRAW2D_PrintText, which takes the route. Colours are remembered here and passed to the route in
// force when they are set. DRAW2D_FitName draws nothing and measures with the caller's own
// function.
CARDFONTSTRUCT cardfont;

namespace {

uint32_t textfore = 0, textback = 0, textthird = 0;
bool textset = false;


// Level n becomes 16n + 15, so 3 gives 0x3F and 15 gives 0xFF. Level 0 is the exception and stays
// 0, the same as the cleared padding round the picture.
const uint8_t INTENSITY[16] = {0x00, 0x1F, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F,
                               0x8F, 0x9F, 0xAF, 0xBF, 0xCF, 0xDF, 0xEF, 0xFF};

bool accelerator(void)
{
    return acceleratorflag != 0;
}

// A trailing " JR" (either case), with or without a full stop.
int jrtail(const std::string &s)
{
    size_t n = s.size();
    auto isjr = [&](size_t at) {
        return s[at] == ' ' && (s[at + 1] == 'J' || s[at + 1] == 'j') && (s[at + 2] == 'R' || s[at + 2] == 'r');
    };
    // The result is the number of characters to cut, the space included: 4 for " Jr.", 3 for "
    // JR". The length is tested first because n - 4 on a shorter string would wrap to a huge
    // index.
    if (n >= 4 && s[n - 1] == '.' && isjr(n - 4))
        return 4;
    if (n >= 3 && isjr(n - 3))
        return 3;
    return 0;
}

void trimright(std::string &s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

} // namespace

int DRAW2D_TextWidth(const char *text)
{
    return textnpixels(text, static_cast<int>(strlen(text)));
}

void DRAW2D_SetTextColour(uint32_t colour, uint32_t background)
{
    // Both colours start at 0, so without textset a first request for 0 on 0 would look already
    // made and never be passed on.
    if (textset && colour == textfore && background == textback)
        return;
    textset = true;
    textfore = colour;
    textback = background;
    if (accelerator())
        cardfont.colour = colour;
    else
        textcolour(colour, background);
}

void DRAW2D_SetTextColours(uint32_t colour, uint32_t background, uint32_t third)
{
    DRAW2D_SetTextColour(colour, background);
    textthird = third;
}

void DRAW2D_SetCardTextColour(uint32_t colour)
{
    cardfont.colour = colour;
}

void DRAW2D_PrintText(const char *text, int x, int y)
{
    if (accelerator())
        DRAW2D_CardText(x, y, text);
    else
        fortextxy(text, x, y);
}

void DRAW2D_PrintOverlayText(const char *text, int x, int y)
{
    DRAW2D_PrintText(text, x, y);
}

// The width comes from the library's textpixels on both routes, so card text is centred only while
// the card font was built from the font being measured. Text 33 pixels wide at x 160 starts at
// 144.
void DRAW2D_PrintCentred(const char *text, int x, int y)
{
    DRAW2D_PrintText(text, x - textpixels(text) / 2, y);
}

void DRAW2D_PrintCentredRaised(const char *text, int x, int y)
{
    DRAW2D_PrintText(text, x - textpixels(text) / 2, y - 5);
}

void DRAW2D_PrintRight(const char *text, int x, int y)
{
    DRAW2D_PrintText(text, x - textpixels(text), y);
}

// The remembered pair is given to the printer again because DRAW2D_SetTextColour skips an
// unchanged pair, and so would not undo a direct textcolour call. Card text needs no such step: it
// reads cardfont.colour as it draws.
void DRAW2D_PrintStyled(const char *text, int x, int y)
{
    if (!accelerator())
        textcolour(textfore, textback);
    DRAW2D_PrintText(text, x, y);
}

void DRAW2D_PrintStyledCentred(const char *text, int x, int y)
{
    if (!accelerator())
        textcolour(textfore, textback);
    DRAW2D_PrintCentred(text, x, y);
}

void DRAW2D_PrintStyledRight(const char *text, int x, int y)
{
    if (!accelerator())
        textcolour(textfore, textback);
    DRAW2D_PrintRight(text, x, y);
}

// Doubles from 1 to the first power of two that covers both sides, so a 100 by 40 picture gets a
// 128 square.
int DRAW2D_CardFontSize(int width, int height)
{
    int s = 1;
    while (s < width || s < height)
        s <<= 1;
    return s;
}

void DRAW2D_CardFontTexels(const uint8_t *pixels, int width, int height, int rowbytes, int size, uint8_t *out)
{
    memset(out, 0, static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < height && y < size; y++)
        for (int x = 0; x < width && x < size; x++) {
            // Two pixels share a byte, the left one in the high half: 0x3A gives 0x3F at even x
            // and 0xAF at the odd x after it.
            uint8_t b = pixels[y * rowbytes + x / 2];
            out[y * size + x] = INTENSITY[(x & 1) ? (b & 15) : (b >> 4)];
        }
}

void DRAW2D_BuildCardFont(void)
{
    const uint8_t *font = fontstate.font;
    if (font == nullptr || fontstate.picture == nullptr || fontstate.picturebpp != 4)
        return;
    const SHAPESTRUCT *picture = fontstate.picture;
    // These are the font's own pointers, not copies, so the font must outlive its use here and a
    // change of font needs another build.
    cardfont.font = font;
    cardfont.glyphs = fontstate.glyphs;
    cardfont.glyphcount = fontstate.glyphcount;
    int w = shapewidth(picture), h = shapeheight(picture);
    cardfont.size = DRAW2D_CardFontSize(w, h);
    cardfont.texture = DRAW2D_CardTextureAlloc(cardfont.size, cardfont.size, 8, 0, 0);
    uint8_t *block = static_cast<uint8_t *>(reservememadr("ftemp", cardfont.size * cardfont.size, 0));
    if (block == nullptr)
        return;
    DRAW2D_CardFontTexels(shapepixels(picture), w, h, fontstate.picturerowbytes, cardfont.size, block);
    if (cardfont.texture != nullptr && mosaicdriver.MOSAIC_tupdate != nullptr)
        mosaicdriver.MOSAIC_tupdate(cardfont.texture, block, nullptr);
    freememadr(block);
}

const uint8_t *DRAW2D_FindGlyph(int code)
{
    // Halving the range relies on the glyph table being in ascending order of code. An empty table
    // makes hi -1 and the answer null.
    int lo = 0, hi = cardfont.glyphcount - 1;
    while (lo <= hi && cardfont.glyphs != nullptr) {
        int mid = (lo + hi) / 2;
        const uint8_t *g = cardfont.glyphs + GLYPH_SIZE * mid;
        int c = ld16(g + GLYPH_CODE);
        if (c == code)
            return g;
        if (c < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

void DRAW2D_CardText(int x, int y, const char *text)
{
    if (cardfont.font == nullptr || cardfont.size <= 0)
        return;
    static MOSAICVERTEXSTRUCT v[4];
    for (MOSAICVERTEXSTRUCT &c : v) {
        c.z = DRAW2D_DEPTH;
        c.q = DRAW2D_Q;
        c.colour = cardfont.colour;
        c.unused = 0;
    }
    if (mosaicdriver.MOSAIC_settexture != nullptr)
        mosaicdriver.MOSAIC_settexture(cardfont.texture);
    if (mosaicdriver.MOSAIC_setstate != nullptr)
        mosaicdriver.MOSAIC_setstate(10, 2);
    int penx = x + static_cast<int8_t>(cardfont.font[FONT_XOFFSET]);
    int basey = y + static_cast<int8_t>(cardfont.font[FONT_YOFFSET]);
    // Texture coordinates are texels over the font texture's size.
    float s = static_cast<float>(cardfont.size);
    for (const uint8_t *p = reinterpret_cast<const uint8_t *>(text); *p != 0; p++) {
        const uint8_t *g = DRAW2D_FindGlyph(*p);
        // A character without a glyph draws nothing and does not move the pen.
        if (g == nullptr)
            continue;
        int w = g[GLYPH_WIDTH], h = g[GLYPH_HEIGHT];
        int tx = lds16(g + GLYPH_X), ty = lds16(g + GLYPH_Y);
        int xo = static_cast<int8_t>(g[GLYPH_XOFFSET]), yo = static_cast<int8_t>(g[GLYPH_YOFFSET]);
        for (int c = 0; c < 4; c++) {
            // The corners run round the quad as (0,0), (1,0), (1,1), (0,1), top left first; the
            // same pair picks both the screen corner and the texel corner, which keeps the glyph
            // upright.
            int sx = ((c + 1) & 2) / 2, sy = (c & 2) / 2;
            v[c].x = static_cast<float>(xo + w * sx + penx);
            v[c].y = static_cast<float>(yo + h * sy + basey + 2);
            v[c].u = static_cast<float>(tx + sx * w) / s;
            v[c].v = static_cast<float>(ty + sy * h) / s;
        }
        if (mosaicdriver.MOSAIC_drawquad != nullptr)
            mosaicdriver.MOSAIC_drawquad(&v[0], &v[1], &v[2], &v[3]);
        penx += static_cast<int8_t>(g[GLYPH_ADVANCE]);
    }
    if (mosaicdriver.MOSAIC_settexture != nullptr)
        mosaicdriver.MOSAIC_settexture(nullptr);
}

void DRAW2D_FitName(char *out, size_t size, const char *name, int maxwidth, int (*width)(const char *), int lastonly)
{
    if (out == nullptr || size == 0)
        return;
    // The test is strict: a name exactly maxwidth wide counts as too wide.
    auto fits = [&](const std::string &s) { return width(s.c_str()) < maxwidth; };
    std::string full = name != nullptr ? name : "";
    std::string text = full;
    if (!(fits(full) && !lastonly)) {
        // The last name: back from the end past trailing spaces to the
        // space before it, keeping a JR word with it.
        size_t end = full.size();
        while (end > 0 && full[end - 1] == ' ')
            end--;
        size_t at = std::string::npos;
        for (size_t i = end; i-- > 0;) {
            if (full[i] != ' ')
                continue;
            // The i + 3 == end test must come before full[i + 3] is read. In "Sam Hill Jr." the
            // space at 8 is passed over and the one at 3 is taken, giving "Hill Jr.".
            bool jr = i + 2 < end && (full[i + 1] == 'J' || full[i + 1] == 'j') &&
                      (full[i + 2] == 'R' || full[i + 2] == 'r') &&
                      (i + 3 == end || full[i + 3] == '.' || full[i + 3] == ' ');
            if (jr)
                continue;
            at = i;
            break;
        }
        if (at != std::string::npos) {
            size_t first = at;
            while (first < full.size() && full[first] == ' ')
                first++;
            std::string last = full.substr(first, end > first ? end - first : 0);
            // "Sam Hill Jr." is tried as "S. Hill Jr." first and falls back to "Hill Jr." if that
            // is still too wide.
            text = lastonly ? last : std::string(1, full[0]) + ". " + last;
            if (!fits(text))
                text = last;
        }
    }
    trimright(text);
    // The JR word goes whole before any letter of the name does: "Hill Jr.", "Hill", "Hil". Each
    // pass shortens the text, and the empty test ends the loop even when no width would fit.
    while (!text.empty() && !fits(text)) {
        int jr = jrtail(text);
        if (jr != 0)
            text.resize(text.size() - static_cast<size_t>(jr));
        else
            text.pop_back();
        trimright(text);
    }
    // One byte is kept for the terminator; the early return for size 0 keeps size - 1 from
    // wrapping.
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(out, text.data(), n);
    out[n] = 0;
}
