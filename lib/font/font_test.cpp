// Fonts and text: the pen walk, measuring, character fetches, colours and
// shades, the blitters against per-pixel expectations, and fonts that do
// not fit their block.
#include <cstring>
#include <string>

#include "lib/font/font.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/gfxtest.h"
#include "lib/gfx/move.h"
#include "tools/datakit/shapes.h"

// Checks text printing from the outside: the pen position, measured widths and pixels read back
// are compared with values worked out in the tests. Each test starts from a fresh text state,
// opens a window, sets a font and then the colours, and prints. The state is freed before the base
// fixture is torn down, because its drawing buffer lives in the memory pool. Fonts go into blocks
// of exactly their own size, since setfont checks a font against its block. Where a fatal report
// is expected, a FatalHookScope turns it into a FatalError that the test can catch.
struct FontTest : GfxTest {
    void SetUp() override
    {
        GfxTest::SetUp();
        initfontstate();
    }
    void TearDown() override
    {
        freefontstate();
        GfxTest::TearDown();
    }
    // A font as the program has it: a memory block.
    const uint8_t *block(const std::vector<uint8_t> &bytes)
    {
        uint8_t *b = (uint8_t *)reservememadr("font.ffn", (int32_t)bytes.size(), 0);
        memcpy(b, bytes.data(), bytes.size());
        return b;
    }
};

// An empty pixel list stands for a solid glyph: w * h bytes of 1, one byte per pixel.
static KITGLYPHSTRUCT glyph(int code, int w, int h, int advance, std::vector<uint8_t> pixels)
{
    KITGLYPHSTRUCT g;
    g.code = code;
    g.width = w;
    g.height = h;
    g.advance = advance;
    g.xoffset = 0;
    g.yoffset = 0;
    g.pixels = pixels.empty() ? std::vector<uint8_t>((size_t)w * h, 1) : pixels;
    return g;
}

TEST_F(FontTest, PenWalksLinesAndSpaces)
{
    window(100, 60, 16);
    setfont(builtinfont);
    // The newline returns x to the starting 10 and adds the line advance of 10 to y; C then moves
    // x on by 8, giving 18 and 30.
    fortextxy("AB\nC", 10, 20);
    EXPECT_EQ(fontstate.x, 18);
    EXPECT_EQ(fontstate.y, 30);
    EXPECT_EQ(fontheight(), 10);
    fortextxy("a\tb", 0, 0); // a tab prints as a space
    EXPECT_EQ(fontstate.x, 24);
    // The literal is split because the hex escape would otherwise take the b as another digit.
    fortextxy("a\x01" "b", 0, 0); // so does any control
    EXPECT_EQ(fontstate.x, 24);
    fortextxy("a\xF0" "b", 0, 0); // no glyph: nothing drawn, no advance
    EXPECT_EQ(fontstate.x, 16);
    std::string longtext(300, 'x');
    // Measuring stops after 256 characters, so the 300 here count as 256 * 8 = 2048 pixels.
    EXPECT_EQ(textpixels(longtext.c_str()), 256 * 8);
    // The count of 3 takes in the newline, which adds no width: only a and b are measured, 2 * 8.
    EXPECT_EQ(textnpixels("ab\ncd", 3), 16); // the newline has no glyph
    EXPECT_EQ(textnpixels("abcd", 2), 16);
}

TEST_F(FontTest, BuiltinGlyphsAreDrawnInTheForeground)
{
    for (int depth : {8, 15, 16, 24, 32}) {
        window(40, 20, depth);
        clearwindow(0);
        setfont(builtinfont);
        // On 8 bits the colour is a palette index; 0x7777 has its top bit clear, so it also fits a
        // 15-bit pixel.
        textcolour(depth == 8 ? 5 : 0x7777, 0);
        fortextxy("A", 3, 4);
        const uint8_t *picture = builtinfont + ld32(builtinfont + FONT_PICTURE) + 16;
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) {
                // Each glyph is one byte wide in the picture, so a row is 111 bytes and A sits at
                // byte 65 - 32 = 33 of it; the top bit is the leftmost pixel.
                uint32_t want = picture[y * BUILTIN_GLYPHS + ('A' - 32)] >> (7 - x) & 1 ? (depth == 8 ? 5u : 0x7777u) : 0u;
                ASSERT_EQ(readpixel(3 + x, 4 + y), want) << depth;
            }
        EXPECT_EQ(readpixel(2, 4), 0u);
    }
}

TEST_F(FontTest, GlyphsAreClippedAtEverySide)
{
    window(20, 20, 8);
    clearwindow(0);
    setfont(builtinfont);
    textcolour(9, 0);
    setclip(5, 5, 15, 15);
    // With the clip covering 5 to 14, an 8 pixel glyph at -3 ends at 4 and misses it, 1 is cut on
    // the near side, 10 on the far side, and 14 leaves one column or row and also runs past the
    // window.
    for (int x : {-3, 1, 10, 14})
        for (int y : {-3, 1, 10, 14})
            fortextxy("\x84", x, y); // a filled square
    resetclip();
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            if (x < 5 || x >= 15 || y < 5 || y >= 15) {
                ASSERT_EQ(readpixel(x, y), 0u) << x << "," << y;
            }
}

TEST_F(FontTest, DoubleByteCodes)
{
    std::vector<KITGLYPHSTRUCT> glyphs = {glyph(0x8260, 3, 3, 7, {}), glyph(0x82A0, 2, 2, 5, {})};
    const uint8_t *f = block(KIT_BuildFont(1, glyphs, 0, 0, 3, 1, 2));
    window(30, 10, 8);
    setfont(f);
    EXPECT_EQ(fontstate.fetch, fetchdouble);
    EXPECT_EQ(textpixels("\x82\xA0"), 5);
    // The font has no code 0x41; the width 7 is the advance of glyph 0x8260, while 0x82A0 has 5.
    EXPECT_EQ(textpixels("A"), 7); // looked up as its full-width form
    EXPECT_EQ(fullwidthcode(' '), 0x8140u);
    // These are Shift JIS codes: full-width a is 0x8281, and z lies 25 further on.
    EXPECT_EQ(fullwidthcode('z'), 0x829Au);
    EXPECT_EQ(fullwidthcode(10), 10u);
    // A lead byte at the end does not swallow the terminator.
    const char text[] = "A\x82\0Z";
    const uint8_t *p = (const uint8_t *)text;
    EXPECT_EQ(fetchdouble(&p), 0x8260u);
    // The lead byte is dropped and 0 returned with the pointer on the terminator, so a caller that
    // stops at 0 does not run on into the Z.
    EXPECT_EQ(fetchdouble(&p), 0u);
    EXPECT_EQ(p, (const uint8_t *)text + 2);
    EXPECT_EQ(textpixels(text), 7);
    // Single-byte fonts with more than 255 glyphs or a code above 255 in
    // the first entry read double bytes too.
    std::vector<KITGLYPHSTRUCT> many;
    // Codes 32 to 287: the first code stays below 256, so it is the count of 256 that selects
    // fetchdouble.
    for (int i = 0; i < 256; i++)
        many.push_back(glyph(32 + i, 1, 1, 1, {}));
    setfont(block(KIT_BuildFont(1, many, 0, 0, 1, 0)));
    EXPECT_EQ(fontstate.fetch, fetchdouble);
}

TEST_F(FontTest, GlyphLookupStaysInsideTheTable)
{
    // Three glyphs, the last with code 40: code 40 - 32 = 8 lies past the
    // table and must not be read as an entry.
    std::vector<KITGLYPHSTRUCT> glyphs = {glyph(33, 1, 1, 2, {}), glyph(34, 1, 1, 3, {}), glyph(40, 1, 1, 4, {})};
    std::vector<uint8_t> bytes = KIT_BuildFont(1, glyphs, 0, 0, 1, 0);
    const uint8_t *f = block(bytes);
    window(10, 10, 8);
    setfont(f);
    // Entry 34 - 32 = 2 holds code 40, so the position alone is not enough: code 34 is in entry 1.
    EXPECT_NE(findglyph(34), nullptr);
    const uint8_t *g = findglyph(40);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g[GLYPH_ADVANCE], 4);
    EXPECT_EQ(findglyph(41), nullptr);
    EXPECT_EQ(findglyph(5), nullptr);
    // This code is wider than the two-byte code field of an entry and must not match by its low
    // half.
    EXPECT_EQ(findglyph(0x10020), nullptr);
    // Codes 33, 34, 40 and 40; the differing advances show which entry each lookup found.
    EXPECT_EQ(textpixels("!\"(("), 2 + 3 + 4 + 4);
    EXPECT_EQ(kernpair(40, 33), 0);
}

TEST_F(FontTest, TextColourChecksBothIndices)
{
    window(10, 10, 8);
    setfont(builtinfont);
    FatalHookScope scope;
    try {
        textcolour(300, 0);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "textcolour - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP 8. REQUESTED TEXTCOLOUR(0x12c,0x0).\n");
    }
    // The foreground is valid here, so the report can only come from the background, 256 being the
    // first index past the palette.
    EXPECT_THROW(textcolour(1, 256), FatalError);
    window(10, 10, 16);
    // On 16 bits the colour is a pixel value rather than an index, and 300 is accepted.
    textcolour(300, 0);
    EXPECT_EQ(fontstate.foreground, 300u);
}

TEST_F(FontTest, ShadeTableFromTheColourPair)
{
    window(10, 10, 16);
    setfont(builtinfont);
    textcolour(0xFFFF, 0x0000);
    // Shade i: channels (F i + B (15 - i)) >> 4 of white over black.
    EXPECT_EQ(fontstate.shades[0], 0u);
    // Taking white as 248 in red and blue and 252 in green, shade 15 has 248 * 15 >> 4 = 0xE8 and
    // 252 * 15 >> 4 = 0xEC, a little short of the full foreground.
    EXPECT_EQ(fontstate.shades[15], rgbcolour(0xF0E8ECE8));
    EXPECT_EQ(fontstate.shades[8], rgbcolour(0x807C7E7C));
    EXPECT_EQ(fontstate.shadekind, SHADES_TEXTCOLOUR);
    // A wrong value is planted so that only a rebuild of the table can remove it.
    fontstate.shades[3] = 12345;
    textcolour(0xFFFF, 0x0000); // built again, same colours or not
    EXPECT_NE(fontstate.shades[3], 12345u);
}

// The drawing buffer and the font live in the pool: when the pool goes (a
// new start-up replaces it) the text state lets go of them, so that freeing
// the state later (the exit list) touches no freed memory.
TEST_F(FontTest, ThePoolTakesTheDrawingBufferAndTheFontWithIt)
{
    window(10, 10, 32);
    setfont(block(KIT_FontFile(4)));
    textramp(0xFFFFFFFF, 0xFF000080);
    ASSERT_NE(fontstate.draw, nullptr);
    ASSERT_GT(initmemsize(1 << 20), 0); // the window goes with the old pool
    // The pointer would otherwise refer to a window in the replaced pool.
    scratchwindow = nullptr;
    EXPECT_EQ(fontstate.draw, nullptr);
    EXPECT_EQ(fontstate.font, nullptr);
    freefontstate();
    // TearDown frees the text state once more, so it is initialised again after being freed here.
    initfontstate();
}

TEST_F(FontTest, RampStaysForItsColoursAndFollowsTheBackground)
{
    window(10, 10, 32);
    setfont(block(KIT_FontFile(4)));
    textramp(0xFFFFFFFF, 0xFF000080);
    EXPECT_EQ(fontstate.shadekind, SHADES_TEXTRAMP);
    EXPECT_EQ(fontstate.shades[1], 0xFF000080u);
    EXPECT_EQ(fontstate.shades[9], 0xFFFFFFFFu);
    // Shade 3 lies halfway between the background and 0, which is fully transparent.
    EXPECT_EQ(fontstate.shades[3], lerpargb(0xFF000080, 0, 0.5f));
    // The buffer starts with the 16 shades at four bytes each, so shade 9 is at byte 36.
    EXPECT_EQ(ld32(fontstate.draw + 4 * 9), 0xFFFFFFFFu); // in the drawing buffer
    // The colour pair formula would put (255 * 1 + 0 * 14) >> 4 = 15 into the red of shade 1; the
    // unchanged background shows that the ramp is still there.
    textcolour(0xFFFFFFFF, 0xFF000080); // the same pair keeps the ramp
    EXPECT_EQ(fontstate.shades[1], 0xFF000080u);
    textramp(0xFFFFFFFF, 0xFF800000); // a new background alone rebuilds it
    EXPECT_EQ(fontstate.shades[1], 0xFF800000u);
    EXPECT_EQ(fontstate.shades[10], lerpargb(0xFFFFFFFF, 0xFF800000, 0.2f));
    textcolour(0xFF00FF00, 0); // another pair replaces it
    EXPECT_EQ(fontstate.shadekind, SHADES_TEXTCOLOUR);
}

// The 4-bit font's glyph values, read the way the blitters read them.
static int kitnibble(const uint8_t *font, const uint8_t *g, int x, int y)
{
    const SHAPESTRUCT *pic = (const SHAPESTRUCT *)(font + ld32(font + FONT_PICTURE));
    // Rows are rounded up to whole bytes: 5 pixels make 20 bits and take 3 bytes.
    int rowbytes = (shapewidth(pic) * 4 + 7) / 8;
    int px = lds16(g + GLYPH_X) + x;
    uint8_t b = shapepixels(pic)[(lds16(g + GLYPH_Y) + y) * rowbytes + px / 2];
    // Two pixels share a byte, the even one in the high nibble.
    return px & 1 ? b & 15 : b >> 4;
}

// What a blended glyph pixel of shade (premultiplied ARGB) leaves over the
// pixel p. Whole glyphs on 15- and 16-bit memory windows and every pixel on
// 16-bit ones blend directly; 8-bit windows go through the blend table;
// the rest through blendpixel's rounded rule.
static uint32_t blendedref(uint32_t shade, uint32_t p, int depth, bool whole)
{
    int a = (int)(shade >> 24);
    uint32_t d = getargb(p), out = 0;
    if (depth == 8) {
        // The shade is already multiplied by its alpha, so a channel is at most a and the sum at
        // most 255; no channel carries into the next.
        for (int s = 0; s < 24; s += 8)
            out |= (((shade >> s) & 255) + ((d >> s) & 255) * (255 - a) / 255) << s;
        return rgbcolour(out | 0xFF000000);
    }
    if (depth == 16 || (depth == 15 && whole)) {
        // The font's shades have alpha 17 * v for v from 1 to 15, so 17 is the lowest that arrives
        // here, and only v = 15 (255) reaches the opaque case below; v = 14 gives 238.
        if (a < 16)
            return p;
        if (a >= 252)
            return rgbcolour(shade) & (depth == 16 ? 0xFFFF : 0x7FFF);
        for (int s = 0; s < 24; s += 8) {
            // The product is cut off, not rounded: 32 under alpha 17 leaves 32 * 238 >> 8 = 29.
            uint32_t c = ((shade >> s) & 255) + ((((d >> s) & 255) * (255 - a)) >> 8);
            out |= (c > 255 ? 255 : c) << s;
        }
        return rgbcolour(out) & (depth == 16 ? 0xFFFF : 0x7FFF);
    }
    uint32_t mask = depth == 24 ? 0xFFFFFF : 0xFFFFFFFF;
    if (a == 255)
        return rgbcolour(shade) & mask;
    for (int s = 0; s < 24; s += 8) {
        // Here the weight is 256 - a and the result is rounded: 32 under alpha 17 leaves 30, where
        // the direct blend leaves 29. This is why the expectation must follow the path taken.
        int c = (int)((shade >> s) & 255) + (int)(((int64_t)((d >> s) & 255) * (65536 - 256 * a) + 32768) >> 16);
        out |= (uint32_t)(c > 255 ? 255 : c) << s;
    }
    // Coverage of the two layers together; over an opaque pixel it stays 255.
    uint32_t alpha = 255 - (255 - a) * (255 - (d >> 24)) / 255;
    return rgbcolour(out | alpha << 24) & mask;
}

TEST_F(FontTest, BlendedShadesOnEveryDepth)
{
    setpalettergb(0, 256, &standardpalette[0][0]);
    std::vector<uint8_t> bytes = KIT_FontFile(4);
    for (int depth : {8, 15, 16, 24, 32})
        for (bool whole : {true, false}) {
            SCOPED_TRACE(std::to_string(depth) + (whole ? " whole" : " cut"));
            const uint8_t *f = block(bytes);
            window(60, 30, depth);
            for (int y = 0; y < 30; y++)
                for (int x = 0; x < 60; x++)
                    writepixel(x, y, rgbcolour(0xFF204060));
            // The background is read back rather than assumed, because shallower windows cannot
            // hold 0xFF204060 exactly.
            std::vector<uint32_t> want;
            for (int y = 0; y < 30; y++)
                for (int x = 0; x < 60; x++)
                    want.push_back(readpixel(x, y));
            setfont(f);
            textcolour(rgbcolour(0xFFFFFF80), rgbcolour(0xFF000000));
            // A bottom of 16 keeps 10 of the 16 glyph rows, which forces the clipped drawing path.
            int bottom = whole ? 30 : 16; // the glyph is 16 rows from y = 6
            setclip(0, 0, 60, bottom);
            fortextxy("W", 5, 6);
            resetclip();
            const uint8_t *g = findglyph('W');
            ASSERT_NE(g, nullptr);
            // The foreground takes the same trip through the window's pixel format as the colour
            // given to textcolour, so both lose the same bits.
            uint32_t fore = getargb(rgbcolour(0xFFFFFF80));
            for (int gy = 0; gy < g[GLYPH_HEIGHT] && 6 + gy < bottom; gy++)
                for (int gx = 0; gx < g[GLYPH_WIDTH]; gx++) {
                    int v = kitnibble(f, g, gx, gy);
                    if (v == 0)
                        continue;
                    // Alpha and channels are both scaled by v / 15: for v = 8 alpha is 136, and a
                    // channel of 128 becomes 68.
                    uint32_t shade = (uint32_t)(255 * v / 15) << 24;
                    for (int s = 0; s < 24; s += 8)
                        shade |= (((fore >> s) & 255) * (uint32_t)v / 15) << s;
                    uint32_t &p = want[(6 + gy) * 60 + 5 + gx];
                    p = blendedref(shade, p, depth, whole);
                }
            // The whole window is compared, so a pixel written outside the glyph or the clip fails
            // too.
            for (int i = 0; i < 60 * 30; i++)
                ASSERT_EQ(readpixel(i % 60, i / 60), want[i]) << i % 60 << "," << i / 60;
            // The next depth must not start with the shades or blend table of this one.
            freefontstate();
            initfontstate();
        }
}

TEST_F(FontTest, PlainShadesWriteTheShadeTable)
{
    window(40, 20, 16);
    clearwindow(0);
    setfont(block(KIT_FontFile(4)));
    settextblend(0);
    EXPECT_EQ(gettextblend(), 0);
    textcolour(0xFFFF, 0x0000);
    fortextxy("O", 2, 2);
    const uint8_t *g = findglyph('O');
    int seen = 0;
    for (int y = 0; y < g[GLYPH_HEIGHT]; y++)
        for (int x = 0; x < g[GLYPH_WIDTH]; x++) {
            int v = kitnibble(fontstate.font, g, x, y);
            // With blending off a nibble picks its table entry directly, and nibble 0 leaves the
            // window as it was.
            ASSERT_EQ(readpixel(2 + x, 2 + y), v ? fontstate.shades[v] : 0u);
            seen += v != 0;
        }
    // Without this a blank glyph would pass the loop above.
    EXPECT_GT(seen, 10);
}

TEST_F(FontTest, TextNeedsAFontAndAString)
{
    window(10, 10, 16);
    FatalHookScope scope;
    try {
        // The state was only just initialised, so its format is still below FONT_FORMATLEVEL.
        fortext("x");
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "fortext - font not set or font version incorrect\n");
    }
    setfont(builtinfont);
    try {
        fortext(nullptr);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "fortext - STRING IS NULL\n");
    }
    try {
        textnpixels(nullptr, 3);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "textnpixels - STRING IS NULL\n");
    }
    window(16, 16, 4);
    try {
        fortext("A");
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "fortext1 - BLIT TO 4 BPP NOT IMPLEMENTED.\n");
    }
}

TEST_F(FontTest, FontsThatDoNotFitTheirBlockAreRefused)
{
    std::vector<uint8_t> good = KIT_FontFile(1);
    ASSERT_EQ(checkfont(good.data(), good.size()), 1) << fonterror;
    // Every shorter prefix, the empty one included, must be refused, so the good font has no spare
    // bytes at its end.
    for (size_t n = 0; n < good.size(); n++) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + n);
        ASSERT_EQ(checkfont(cut.data(), cut.size()), 0) << n;
    }
    // Each case spoils one field of a sound font and names a part of the reason expected. Entry 5
    // starts 11 * 5 = 55 bytes into the glyph table and has code 32 + 5 = 37; 0xFFFF as a signed
    // glyph position is -1.
    struct {
        const char *name;
        void (*spoil)(std::vector<uint8_t> &);
        const char *reason;
    } cases[] = {
        {"signature", [](std::vector<uint8_t> &f) { f[0] = 'X'; }, "NO FNT SIGNATURE"},
        {"table", [](std::vector<uint8_t> &f) { st32(&f[FONT_GLYPHTABLE], 0x7FFFFFF0); }, "GLYPH TABLE"},
        {"count", [](std::vector<uint8_t> &f) { st16(&f[FONT_GLYPHCOUNT], 0xFFFF); }, "GLYPH TABLE"},
        {"picture", [](std::vector<uint8_t> &f) { st32(&f[FONT_PICTURE], (uint32_t)f.size() - 4); }, "GLYPH PICTURE AT"},
        {"picture type", [](std::vector<uint8_t> &f) { f[ld32(&f[FONT_PICTURE])] = 0x7B; }, "IS NOT 1 OR 4 BITS"},
        {"picture rows", [](std::vector<uint8_t> &f) { st16(&f[ld32(&f[FONT_PICTURE]) + 6], 500); }, "ROWS"},
        {"glyph rectangle", [](std::vector<uint8_t> &f) { st16(&f[ld32(&f[FONT_GLYPHTABLE]) + 11 * 5 + GLYPH_X], 30000); }, "GLYPH 5 (CODE 37)"},
        {"negative glyph", [](std::vector<uint8_t> &f) { st16(&f[ld32(&f[FONT_GLYPHTABLE]) + GLYPH_Y], 0xFFFF); }, "GLYPH 0 (CODE 32)"},
    };
    for (auto &c : cases) {
        std::vector<uint8_t> f = good;
        c.spoil(f);
        EXPECT_EQ(checkfont(f.data(), f.size()), 0) << c.name;
        EXPECT_NE(std::string(fonterror).find(c.reason), std::string::npos) << c.name << ": " << fonterror;
    }
    // setfont checks against the block: the font stays unset.
    std::vector<uint8_t> f = good;
    st16(&f[ld32(&f[FONT_GLYPHTABLE]) + GLYPH_X], 30000);
    FatalHookScope scope;
    try {
        setfont(block(f));
        ADD_FAILURE();
    } catch (const FatalError &e) {
        // Searching backwards from position 0 matches only at the start, so the rest of the
        // message is left open.
        EXPECT_EQ(std::string(e.what()).rfind("setfont - BAD FONT.\nGLYPH 0 (CODE 32) OUTSIDE", 0), 0u);
    }
    EXPECT_LT(fontstate.format, FONT_FORMATLEVEL);
    try {
        // The block is also shorter than the 34 byte header, yet the report expected is the one
        // about the signature.
        setfont(block(std::vector<uint8_t>{'F', 'O', 'N', 'T', 0, 0}));
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "setfont - UNRECOGNIZED FONT SIGNATURE.\nFOUND FONT. SIGNATURE SHOULD BE FNTx\n");
    }
}
