// Colours and palettes: pixel values, nearest colours, the inverse table,
// palette ranges, the shade table and remap tables.
#include <cstring>
#include <string>

#include "lib/gfx/gfxtest.h"

using ColourTest = GfxTest;

// Matches the void(void) signature of the palettes table further down, so it serves both as a
// plain call and as a palette set-up there.
static void loadstandard(void)
{
    setpalettergb(0, 256, &standardpalette[0][0]);
}

TEST_F(ColourTest, PixelValuesByDepth)
{
    // Fields are cut to the depth, not rounded: 0x80, 0x40, 0x20 at 5:6:5 give 16, 16, 4, packed
    // as 0x8204. At 15 bits the top bit marks a visible pixel, so opaque black is 0x8000 while the
    // value 0 stays 0.
    struct {
        int depth;
        uint32_t argb, pixel;
    } rgb[] = {
        {16, 0xFFFFFFFF, 0xFFFF}, {16, 0x00000000, 0}, {16, 0xFF804020, 0x8204},
        {15, 0x00000000, 0},      {15, 0xFF000000, 0x8000}, {15, 0xFF080808, 0x8421},
        {24, 0x12345678, 0x12345678}, {32, 0x12345678, 0x12345678},
    };
    for (auto &c : rgb) {
        window(2, 2, c.depth);
        EXPECT_EQ(rgbcolour(c.argb), c.pixel) << c.depth << " " << std::hex << c.argb;
    }
    // The low bits come back as zeros rather than copies of the high ones, so 31 gives 0xF8 and 63
    // gives 0xFC. At 15 bits getargb takes alpha from the top bit: 0x7FFF has it clear and gets
    // alpha 0.
    struct {
        int depth;
        uint32_t pixel, argb;
    } back[] = {
        {16, 0xFFFF, 0xFFF8FCF8}, {16, 0, 0}, {15, 0x8000, 0xFF000000}, {15, 0x7FFF, 0x00F8F8F8},
        {32, 0x12345678, 0x12345678},
    };
    for (auto &c : back) {
        window(2, 2, c.depth);
        EXPECT_EQ(getargb(c.pixel), c.argb) << c.depth << " " << std::hex << c.pixel;
    }
    window(2, 2, 12 - 4); // 8-bit: the palette copy
    argbpalette[200] = 0xFF123456;
    EXPECT_EQ(getargb(200), 0xFF123456u);
    // While the scope lives a fatal message arrives as a FatalError exception, so ADD_FAILURE is
    // reached only when the call wrongly returns.
    FatalHookScope scope;
    try {
        getargb(256);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "getargb - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP 8. REQUESTED ARGB FOR COLOUR INDEX 256 ($100).\n");
    }
    // The index limit follows the depth: 256 is the first bad value at 8 bits, 0x10000 at 16.
    window(2, 2, 16);
    EXPECT_THROW(getargb(0x10000), FatalError);
}

TEST(Colour, FadeAndLerp)
{
    // Alpha is scaled along with the colour: 0xFF becomes 0x80 and 0x80 becomes 0x40.
    EXPECT_EQ(fadeargb(0xFF804020, 128), 0x80402010u);
    EXPECT_EQ(fadeargb(0xFFFFFFFF, 255), 0xFFFFFFFFu);
    EXPECT_EQ(fadeargb(0xFFFFFFFF, 0), 0u);
    // Results are rounded: half of 255 is 127.5 and gives 0x80. Below, a quarter of the way gives
    // alpha 63.75, so 0x40, and blue 191.25, so 0xBF.
    EXPECT_EQ(lerpargb(0x00000000, 0xFFFFFFFF, 0.5f), 0x80808080u);
    EXPECT_EQ(lerpargb(0x000000FF, 0xFF000000, 0.25f), 0x400000BFu);
    // A factor above 1 extrapolates: 0x10 + 2 * 0x10 = 0x30. With 5.0 the sum would be 16 + 5 *
    // 224 = 1136, hence the clamp to 255.
    EXPECT_EQ(lerpargb(0x10101010, 0x20202020, 2.0f), 0x30303030u);
    EXPECT_EQ(lerpargb(0x10101010, 0xF0F0F0F0, 5.0f), 0xFFFFFFFFu); // clamped
    FatalHookScope scope;
    try {
        fadeargb(1, 256);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "fadeargb - RANGE ERROR FOR ALPHA 256. SHOULD BE 0..255\n");
    }
}

TEST_F(ColourTest, NearestColourHonoursTheMask)
{
    loadstandard();
    TESTRANDOM r(3);
    for (int i = 0; i < 2000; i++) {
        uint32_t v = r.next();
        int k = nearestcolour(v);
        // Entries 254 and 255 are not given as answers under the mask in force here.
        EXPECT_LT(k, 254);
        EXPECT_EQ(k, refnearest(v));
    }
    // The only allowed entry is far away (white from black: 195,075):
    // still found.
    uint8_t mask[256] = {0};
    mask[7] = 1;
    setcolourmasks(nullptr, mask);
    argbpalette[7] = 0xFFFFFFFF;
    EXPECT_EQ(nearestcolour(0xFF000000), 7);
}

TEST_F(ColourTest, InverseTableEqualsBruteForce)
{
    // Each set-up must finish before makeinversepalette runs, because the table is computed from
    // the palette and mask of that moment.
    struct {
        const char *name;
        void (*palette)(void);
    } palettes[] = {
        {"standard", loadstandard},
        {"random", [] {
             TESTRANDOM r(11);
             for (int i = 0; i < 256; i++)
                 argbpalette[i] = r.next() | 0xFF000000;
             argbpalette[5] = argbpalette[9]; // a tie: the lower index wins
         }},
        {"few allowed", [] {
             loadstandard();
             uint8_t mask[256] = {0};
             mask[3] = mask[100] = mask[250] = 1;
             setcolourmasks(nullptr, mask);
         }},
    };
    for (auto &p : palettes) {
        SCOPED_TRACE(p.name);
        p.palette();
        ASSERT_EQ(makeinversepalette(), 1);
        for (uint32_t cell = 0; cell < 32768; cell++) {
            // The centre of a cell is 8n + 4 for each 5-bit component: cell 0 stands for (4, 4, 4)
            // and cell 32767 for (252, 252, 252).
            uint32_t centre = 0xFF000000u | ((cell >> 10) * 8 + 4) << 16 | (((cell >> 5) & 31) * 8 + 4) << 8 |
                              ((cell & 31) * 8 + 4);
            // ASSERT stops at the first wrong cell instead of reporting up to 32768 of them.
            ASSERT_EQ(inversepalette[cell], refnearest(centre)) << cell;
        }
    }
    window(4, 4, 8);
    // White has 31 in all three 5-bit fields, which is the last cell, so at 8 bits rgbcolour must
    // agree with the table there.
    EXPECT_EQ(rgbcolour(0xFFFFFFFF), inversepalette[32767]);
    freeinversepalette();
    EXPECT_EQ(inversepalette, nullptr);
}

// The nearest-colour table is a block of the pool: a new start-up's pool
// takes it with the old one, and freeing it afterwards touches nothing.
TEST_F(ColourTest, ANewPoolTakesTheNearestColourTable)
{
    ASSERT_EQ(makeinversepalette(), 1);
    ASSERT_NE(inversepalette, nullptr);
    freerow(); // the row space is a block of the pool too
    ASSERT_GT(initmemsize(1 << 20), 0);
    EXPECT_EQ(inversepalette, nullptr);
    freeinversepalette();
    // Gives the fixture its row space back, now from the new pool.
    ASSERT_EQ(initrow(), 1);
}

TEST_F(ColourTest, InverseTableForGivenPalettes)
{
    uint8_t vga[768], rgb[768];
    for (int i = 0; i < 256; i++)
        for (int c = 0; c < 3; c++) {
            rgb[3 * i + c] = standardpalette[i][c];
            // Dropping two bits turns 0..255 into the 0..63 range of VGA components; 255 becomes
            // 63.
            vga[3 * i + c] = standardpalette[i][c] >> 2;
        }
    loadstandard();
    ASSERT_EQ(makeinversepalette(), 1);
    uint8_t *a = inversetablergb(rgb);
    ASSERT_NE(a, nullptr);
    // The same colours given as triplets must yield the same 32768 bytes as the installed table.
    EXPECT_EQ(memcmp(a, inversepalette, 32768), 0);
    uint8_t *b = inversetablevga(vga);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(blockname(b), "inversetbl");
    // Both tables are blocks owned by the caller.
    freememadr(a);
    freememadr(b);
}

TEST_F(ColourTest, PaletteRangesAreClamped)
{
    uint8_t rgb[30];
    for (int i = 0; i < 30; i++)
        rgb[i] = (uint8_t)(i + 1);
    int before = palettecount;
    // Only six of the ten entries fit, 250 to 255. Entry 255 takes the sixth triplet, bytes 16,
    // 17, 18, which is 0xFF101112.
    setpalettergb(250, 10, rgb);
    EXPECT_EQ(palettecount, before + 1);
    EXPECT_EQ(argbpalette[250], 0xFF010203u);
    EXPECT_EQ(argbpalette[255], 0xFF10110Fu + 0x00000003u);
    // A start outside 0..255 drops the whole call: from -1 the five entries would otherwise have
    // reached entry 0.
    setpalettergb(-1, 5, rgb);
    setpalettergb(256, 5, rgb);
    EXPECT_EQ(argbpalette[0], 0u);
    // The nines show which slots getpalette leaves alone: from 254 only two entries exist, so
    // out[2] must still be 9.
    uint32_t out[4] = {9, 9, 9, 9};
    getpalette(254, 4, out);
    EXPECT_EQ(out[1], argbpalette[255]);
    EXPECT_EQ(out[2], 9u);
    // Expansion is (c * 255 + 32) / 63: 63 gives 255, 32 gives 130 (0x82) and 1 gives 4. Reading
    // back must return the same three values.
    uint8_t vga[3] = {63, 32, 1};
    vgapalette(4, 1, vga);
    EXPECT_EQ(argbpalette[4], 0xFFFF8204u);
    uint8_t back[6];
    getvgapalette(4, 1, back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), (std::vector<uint8_t>{63, 32, 1}));
    getpalettergb(250, 1, back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), (std::vector<uint8_t>{1, 2, 3}));
    uint32_t argb[2] = {0x12345678, 0x9ABCDEF0};
    setpaletteargb(100, 2, argb);
    getpalette(100, 2, out);
    EXPECT_EQ(out[0], 0x12345678u); // as stored, alpha and all
}

TEST(Colour, ShadeTableOfTheStandardPalette)
{
    EXPECT_EQ(shadetable[1], 158);
    EXPECT_EQ(shadetable[16], 24);
    for (int i = 224; i <= 254; i++)
        EXPECT_EQ(shadetable[i], 188) << i;
    EXPECT_EQ(shadetable[255], 24);
    // The start-up palette's fixed rows: the VGA colours and the greys.
    EXPECT_EQ(standardpalette[6][0], 168);
    EXPECT_EQ(standardpalette[6][1], 84);
    EXPECT_EQ(standardpalette[6][2], 0);
    EXPECT_EQ(standardpalette[236][0], 96);
    EXPECT_EQ(standardpalette[254][0], 240);
    EXPECT_EQ(standardpalette[255][0], 255);
    uint8_t bytes[3] = {1, 2, 3};
    // Of three bytes only two fit from entry 254 on; the third is dropped. This write comes after
    // the checks of the start-up values, which it would upset.
    setshadeentries(254, 3, bytes);
    EXPECT_EQ(shadetable[254], 1);
    EXPECT_EQ(shadetable[255], 2);
    uint8_t table[256];
    getshadetable(table);
    EXPECT_EQ(table[255], 2);
}

TEST(Colour, RemapTables)
{
    uint8_t palette[768];
    // All 256 triplets differ: entries that share i % 64 are at least 16 apart in green. An exact
    // match is therefore unique, which the identity check needs.
    for (int i = 0; i < 256; i++) {
        palette[3 * i] = (uint8_t)(i % 64);
        palette[3 * i + 1] = (uint8_t)(i / 4 % 64);
        palette[3 * i + 2] = (uint8_t)(63 - i % 64);
    }
    uint8_t out[256];
    buildfaderemap(0x10000, palette, out); // factor 1: every allowed entry maps to itself
    // Stops at 254 because the last two entries are not allowed as targets and so cannot map to
    // themselves.
    for (int i = 0; i < 254; i++)
        EXPECT_EQ(out[i], i) << i;
    // Half brightness: the weighted nearest entry to the halved colour.
    buildremaptable(0x8000, 0x8000, 0x8000, palette, out);
    for (int i = 0; i < 256; i++) {
        // Adding 0x8000 before the shift rounds halves up: 63 becomes 32 and 1 stays 1.
        int r = (palette[3 * i] * 0x8000 + 0x8000) >> 16, g = (palette[3 * i + 1] * 0x8000 + 0x8000) >> 16,
            b = (palette[3 * i + 2] * 0x8000 + 0x8000) >> 16;
        int best = 1 << 30, k = 0;
        for (int j = 0; j < 254; j++) {
            int dr = palette[3 * j] - r, dg = palette[3 * j + 1] - g, db = palette[3 * j + 2] - b;
            int d = 2 * dr * dr + 3 * dg * dg + db * db;
            // The strict comparison keeps the lowest index among equal distances.
            if (d < best)
                best = d, k = j;
        }
        EXPECT_EQ(out[i], k) << i;
    }
    // A far colour still finds the one allowed entry.
    uint8_t mask[256] = {0}, source[256] = {0};
    mask[1] = 1;
    source[0] = 1;
    setcolourmasks(source, mask);
    palette[0] = palette[1] = palette[2] = 0;
    // Black to full white is 6 * 63 * 63 = 23814 in the weighted distance, the largest possible
    // one.
    palette[3] = palette[4] = palette[5] = 63;
    out[0] = 99;
    out[5] = 77;
    buildfaderemap(0x10000, palette, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[5], 77); // not in the source mask: untouched
}
