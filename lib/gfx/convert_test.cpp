// Shape conversion: the step graph, every class pair against the per-pixel
// reference, cluts of every type, and the transparent-value rules.
#include <cstring>
#include <string>

#include "lib/gfx/convert.h"
#include "lib/gfx/gfxtest.h"

using ConvertTest = GfxTest;

// Converts small shapes between eight pixel types and compares each pixel, or a hand-worked value,
// with what the converter returns. Source pixels and cluts come from a seeded generator, and the
// same clut entries go both into the shape and into a plain array, so that the converter and the
// reference calculation see the same colours. A converted shape is a pool block: its bytes are
// copied into a TESTSHAPE of the target type to be read, then it is freed. Several tests write
// argbpalette, which stands in as the clut of a shape that has none.
static const int classtypes[] = {0x7A, 0x7B, 0x7E, 0x78, 0x7F, 0x7D, 0x6D, 0x42};

// A shape of the type with varied pixels, transparent values among them;
// indexed shapes carry an ARGB clut (entries with low alpha too).
static TESTSHAPE variedshape(int type, int w, int h, uint32_t seed, uint32_t *clut)
{
    // The caller's clut array must hold 256 entries, because for indexed shapes all of them are
    // written, whatever the depth.
    TESTSHAPE s(type, w, h);
    TESTRANDOM r(seed);
    int bits = shapetypebpp(type);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t v = r.next();
            if (r.next() % 5 == 0)
                v = 0; // transparent in most types
            // Alpha 0x3F is the highest value still treated as transparent; 0x40 is the first that
            // counts as opaque.
            if (bits == 32 && r.next() % 4 == 0)
                v = (v & 0x00FFFFFF) | 0x3F000000; // just below the alpha cut
            // Only the colour bits are cleared. The pixel keeps its alpha, so one changed by the
            // step above ends as 0x3F000000.
            if (bits == 32 && r.next() % 4 == 0)
                v &= 0xFF000000; // opaque black
            s.set(x, y, v);
        }
    if (bits <= 8) {
        int n = 1 << bits;
        uint8_t *e = s.attachclut(CLUT_ARGB, n);
        for (int i = 0; i < n; i++) {
            // Entries 0, 7, 14 and so on get alpha 0x20 exactly: the random part stays below
            // 0x1000000 and cannot carry into the alpha byte. The others are forced to alpha 0xFF.
            clut[i] = i % 7 == 0 ? 0x20000000 + r.next() % 0x1000000 : r.next() | 0xFF000000;
            if (i == 3)
                clut[i] = 0xFF000000; // opaque black
            st32(e + 4 * i, clut[i]);
        }
        // A 4-bit shape has 16 entries, so 16 to 255 are cleared here, matching the zeros
        // getclutptr gives past a clut's own entries.
        for (int i = n; i < 256; i++)
            clut[i] = 0;
    }
    return s;
}

TEST(ConvertGraph, StepTableAsGiven)
{
    for (int s = 0; s < 8; s++)
        for (int t = 0; t < 8; t++)
            EXPECT_EQ(conversionstep[s][t], refproduced[s][t]) << s << " " << t;
    for (int type : classtypes)
        EXPECT_EQ(conversionclass(type), refclass(type));
    // -1 marks a type outside the eight classes: 0x79, then 0xFB, which is 0x7B with the top bit
    // set, and 0x2A, which is a clut type and not a pixel type.
    EXPECT_EQ(conversionclass(0x79), -1);
    EXPECT_EQ(conversionclass(0xFB), -1);
    EXPECT_EQ(conversionclass(0x2A), -1);
}

TEST_F(ConvertTest, EveryClassPairMatchesTheReference)
{
    for (int transparent = 0; transparent <= 1; transparent++)
        for (int source : classtypes)
            for (int target : classtypes) {
                // The trace prints the types in decimal, so 0x7A appears as 122; the last letter
                // tells transparent from opaque mode.
                SCOPED_TRACE(std::to_string(source) + " -> " + std::to_string(target) + (transparent ? " t" : " o"));
                uint32_t clut[256];
                // The odd width leaves half a byte over in a 4-bit row. The seed depends on the
                // pair alone, so both transparency modes convert the same pixels.
                TESTSHAPE s = variedshape(source, 13, 5, (uint32_t)(source * 977 + target), clut);
                // Pairs of a type with itself are included, and there too the result must be a
                // block that can be freed on its own.
                SHAPESTRUCT *out = convertshapetypeopt(s.shape(), target, 0, transparent);
                ASSERT_NE(out, nullptr);
                ASSERT_EQ(out->type, target);
                ASSERT_EQ(shapewidth(out), 13);
                TESTSHAPE result(target, 13, 5);
                memcpy(result.bytes.data(), out, result.bytes.size());
                for (int y = 0; y < 5; y++)
                    for (int x = 0; x < 13; x++)
                        ASSERT_EQ(result.get(x, y), refconvert(source, s.get(x, y), target, transparent, clut))
                            << "pixel " << x << "," << y << " from " << std::hex << s.get(x, y);
                freememadr(out);
            }
}

TEST_F(ConvertTest, ConvertedShapeKeepsPlaceButNotClut)
{
    uint32_t clut[256];
    TESTSHAPE s = variedshape(0x7B, 6, 3, 1, clut);
    setshapehot(s.shape(), -3, 7);
    // Bytes 12 and 14 of the header hold the x and y position.
    st16(s.bytes.data() + 12, 0xF123); // top 4 bits dropped
    st16(s.bytes.data() + 14, 0x0FFF);
    SHAPESTRUCT *out = convertshapedepth(s.shape(), 16);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(shapexhot(out), -3);
    EXPECT_EQ(shapeyhot(out), 7);
    EXPECT_EQ(ld16(out->xpos), 0x123u);
    // The position is a signed 12-bit number, so 0x0FFF reads back as -1.
    EXPECT_EQ(shapeypos(out), -1);
    // The source has a clut attached, but the 16-bit result must not link to one.
    EXPECT_EQ(shapenext(out), 0);
    EXPECT_STREQ(blockname(out), "8to16");
    // Six 16-bit pixels make a 12-byte row, so the mark is expected right behind the 36 bytes of
    // pixels.
    EXPECT_EQ(memcmp(shapepixels(out) + 12 * 3, "CSHP", 4), 0);
    freememadr(out);
}

// The route is 32 to 16 to 8 to 4 bits, and the block name shows only the last step.
TEST_F(ConvertTest, ThirtyTwoToFourTakesThreeStepsAndFreesThem)
{
    // Nearest colours come from the palette copy.
    for (int i = 0; i < 256; i++)
        argbpalette[i] = 0xFF000000u | (uint32_t)standardpalette[i][0] << 16 |
                         (uint32_t)standardpalette[i][1] << 8 | standardpalette[i][2];
    uint32_t clut[256];
    TESTSHAPE s = variedshape(0x7D, 20, 20, 5, clut);
    int32_t free = largestfreeblock();
    SHAPESTRUCT *out = convertshapetype(s.shape(), 0x7A);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->type, 0x7A);
    EXPECT_STREQ(blockname(out), "8to4");
    freememadr(out);
    EXPECT_EQ(largestfreeblock(), free); // no intermediate left behind
}

TEST_F(ConvertTest, AStepWithoutMemoryLeavesNothing)
{
    // Room for the first step's 16-bit shape (64 x 64 x 2 + 20 bytes) but
    // not for it and the 8-bit one beside it: the 16-bit shape must not come
    // back as if it were the 4-bit one asked for, nor stay reserved.
    uint32_t clut[256];
    TESTSHAPE s = variedshape(0x7D, 64, 64, 9, clut);
    int checks = checkswitch;
    // With the checks off, the failed step is expected to come back as a null pointer and not as a
    // fatal message.
    checkswitch = 0;
    int32_t free = largestfreeblock();
    // About 600 bytes stay free beside the 8212 of the 16-bit shape, while the 8-bit one needs
    // 4096 for its pixels alone.
    void *filler = reservememadr("filler", free - (64 * 64 * 2 + 20) - 600, 0);
    ASSERT_NE(filler, nullptr);
    // Measured after the filler is in place, so the pool's own overhead does not disturb the
    // comparison below.
    int32_t left = largestfreeblock();
    EXPECT_EQ(convertshapetype(s.shape(), 0x7A), nullptr);
    EXPECT_EQ(largestfreeblock(), left);
    freememadr(filler);
    checkswitch = checks;
    EXPECT_EQ(largestfreeblock(), free);
}

TEST_F(ConvertTest, TransparencyRules)
{
    struct {
        int source;
        uint32_t pixel;
        int target;
        // With 1, a visible pixel must not turn into 0, the transparent value: black becomes 1 in
        // type 0x78. With 0, black is simply 0.
        int transparent;
        // 0x0020 in type 0x78 is the lowest of six green bits, which 0x7E has no room for; the
        // colour would drop to 0 and so becomes 1 in transparent mode. Going back, five green bits
        // are shifted up with a zero below, so 0x7FFF gives 0xFFDF. Types 0x7E and 0x42 hold red
        // and blue in swapped places and keep the top bit. In 0x6D each 4-bit part is doubled on
        // widening, so 0x1234 gives 0x11223344.
        uint32_t result;
    } cases[] = {
        {0x7D, 0xFF000000, 0x78, 1, 1},      {0x7D, 0xFF000000, 0x78, 0, 0},
        {0x7D, 0x3FFFFFFF, 0x78, 1, 0},      {0x7D, 0x40FFFFFF, 0x78, 1, 0xFFFF},
        {0x7D, 0x3FFFFFFF, 0x7E, 1, 0},      {0x7D, 0xFF000000, 0x7E, 1, 0x8000},
        {0x7D, 0x00000000, 0x7E, 0, 0},      {0x7E, 0x8000, 0x78, 1, 1},
        {0x7E, 0x8000, 0x78, 0, 0},          {0x78, 0x0020, 0x7E, 1, 1},
        {0x78, 0x0020, 0x7E, 0, 0},          {0x78, 0xFFFF, 0x7E, 1, 0x7FFF},
        {0x7E, 0x7FFF, 0x78, 1, 0xFFDF},     {0x7E, 0x7C00, 0x42, 1, 0x001F},
        {0x42, 0x801F, 0x7E, 1, 0xFC00},     {0x6D, 0x1234, 0x7D, 1, 0x11223344},
        {0x7D, 0x11223344, 0x6D, 1, 0x1234}, {0x7F, 0x000000, 0x7D, 1, 0xFF000000},
    };
    for (auto &c : cases) {
        TESTSHAPE s(c.source, 1, 1);
        s.set(0, 0, c.pixel);
        SHAPESTRUCT *out = convertshapetypeopt(s.shape(), c.target, 0, c.transparent);
        ASSERT_NE(out, nullptr);
        TESTSHAPE r(c.target, 1, 1);
        memcpy(r.bytes.data(), out, r.bytes.size());
        EXPECT_EQ(r.get(0, 0), c.result) << std::hex << c.source << " " << c.pixel << " -> " << c.target;
        freememadr(out);
    }
}

TEST_F(ConvertTest, BadTypesAreReported)
{
    // While the scope lives, a fatal message arrives as a FatalError exception that the test can
    // catch.
    FatalHookScope scope;
    TESTSHAPE s(0x7B, 2, 2);
    try {
        // No shape type has 12 bits, so the depth turns into type 0, the $00 of the message.
        convertshapedepth(s.shape(), 12);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "convertshapedepth - INVALID DESTINATION SHAPE TYPE SPECIFIED ($00)\n");
    }
    TESTSHAPE one(0x79, 8, 1);
    try {
        convertshapetype(one.shape(), 0x7B);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "convertshapedepth - INVALID SOURCE SHAPE TYPE ($79)\n");
    }
    // The first byte of the header is the type; the target is valid, so it is the source that must
    // be refused.
    s.bytes[0] = 0xFB;
    EXPECT_THROW(convertshapetype(s.shape(), 0x78), FatalError);
}

// A converter exists only where one step leads straight to the target. A pair that needs a shape
// in between gives null.
TEST_F(ConvertTest, ConverterOnlyForOneStep)
{
    TESTSHAPE s16(0x78, 2, 2);
    EXPECT_NE(getconverter(s16.shape(), 0x7D, 1), nullptr);
    EXPECT_EQ(getconverter(s16.shape(), 0x7A, 1), nullptr); // 16 -> 8 -> 4
    TESTSHAPE s4(0x7A, 2, 2);
    EXPECT_EQ(getconverter(s4.shape(), 0x7D, 1), nullptr); // through 8 bits
    EXPECT_NE(getconverter(s4.shape(), 0x78, 1), nullptr);
}

TEST_F(ConvertTest, ClutFormsOfEveryClutType)
{
    struct {
        int type;
        // The bytes as they lie in the clut, low byte first for the 16 and 32-bit entries: 0x1F,
        // 0xF8 is 0xF81F.
        std::vector<uint8_t> entry;
        // Five and six-bit parts are shifted up without filling the low bits, so a full red of 31
        // gives 0xF8, not 0xFF.
        uint32_t argb;
        // Alpha below 0x40 gives 0, as for the 0x2A entry with alpha 0x11. Black that is opaque
        // gives 1, as for the 0x2E entry with alpha 0x90.
        uint16_t c16;
        // The alpha stays in the top byte above the 16-bit colour, with no cut: 0x11223344 gives
        // 0x11002188, and black stays 0.
        uint32_t c16a;
    } cases[] = {
        {0x22, {63, 32, 0}, 0xFFFF8200, 0xFC00, 0xFF00FC00},
        {0x24, {255, 128, 1}, 0xFFFF8001, 0xFC00, 0xFF00FC00},
        {0x29, {0x1F, 0xF8}, 0xFFF80000 | 0x0000F8, 0xF81F, 0xFF00F81F},
        {0x2D, {0x00, 0xFC}, 0xFFF80000, 0xF800, 0xFF00F800},
        {0x23, {0x1F, 0x80}, 0xFFF80000, 0xF800, 0xFF00F800},
        {0x2A, {0x44, 0x33, 0x22, 0x11}, 0x11223344, 0x0000, 0x11002188},
        {0x2C, {0xFF, 0xFF, 0x00, 0x80}, 0x80F8FCF8, 0xFFFF, 0x8000FFFF},
        {0x2E, {0x00, 0x80, 0x00, 0x90}, 0x90000000, 0x0001, 0x90000000},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.type);
        TESTSHAPE s(0x7B, 1, 1);
        uint8_t *e = s.attachclut(c.type, 1);
        memcpy(e, c.entry.data(), c.entry.size());
        uint32_t buffer[256];
        uint16_t buffer16[256];
        uint32_t *argb = getclutptr(s.shape(), buffer);
        EXPECT_EQ(argb[0], c.argb);
        EXPECT_EQ(argb[1], 0u); // past the clut's own entries
        EXPECT_EQ(getclut16ptr(s.shape(), buffer16)[0], c.c16);
        // This call reuses the buffer that argb may point into, so it comes after the checks on
        // argb.
        EXPECT_EQ(getclut16aptr(s.shape(), buffer)[0], c.c16a);
    }
    // 6-bit: 63 -> 255, 32 -> 130; entry 255 of an 8-bit clut is clear.
    TESTSHAPE s(0x7B, 1, 1);
    uint8_t *e = s.attachclut(0x24, 256);
    memset(e, 200, 768);
    uint32_t buffer[256];
    // Only the alpha of entry 255 is cleared; its colour bytes stay.
    EXPECT_EQ(getclutptr(s.shape(), buffer)[255], 0x00C8C8C8u);
    EXPECT_EQ(getclutptr(s.shape(), buffer)[254], 0xFFC8C8C8u);
    uint8_t six[] = {63, 32, 0}, eight[3];
    rgb6torgb8(six, eight, 1);
    EXPECT_EQ(eight[0], 255);
    EXPECT_EQ(eight[1], 130);
}

TEST_F(ConvertTest, WithoutClutThePaletteCopy)
{
    argbpalette[7] = 0xFF102030;
    argbpalette[9] = 0x10FFFFFF;
    TESTSHAPE s(0x7B, 1, 1);
    uint32_t buffer[256];
    uint16_t buffer16[256];
    // The palette itself is returned and the buffer is not used, so writing through this pointer
    // would change the palette.
    EXPECT_EQ(getclutptr(s.shape(), buffer), argbpalette);
    // 0x10, 0x20 and 0x30 shrink to 2, 8 and 6, which pack to 0x1000 + 0x100 + 6.
    EXPECT_EQ(getclut16ptr(s.shape(), buffer16)[7], 0x1106);
    EXPECT_EQ(getclut16ptr(s.shape(), buffer16)[9], 0); // alpha below 0x40
    EXPECT_EQ(getclut16aptr(s.shape(), buffer)[9], 0x1000FFFFu);
}

TEST_F(ConvertTest, SetclutLoadsItsRange)
{
    TESTSHAPE s(0x7B, 1, 1);
    uint8_t *e = s.attachclut(0x22, 4);
    for (int i = 0; i < 12; i++)
        e[i] = (uint8_t)(i * 5);
    SHAPESTRUCT *clut = getshapeclut(s.shape());
    // Three of the four entries go to 10, 11 and 12; the neighbours 9 and 13 must stay untouched.
    st16(shapebytes(clut) + 8, 3);   // count
    st16(shapebytes(clut) + 10, 10); // first
    setclut(clut);
    EXPECT_EQ(argbpalette[9], 0u);
    EXPECT_EQ(argbpalette[10], 0xFF001428u); // 0, 5, 10 as 6-bit: (x << 2) | (x >> 4)
    EXPECT_EQ(argbpalette[12], 0xFF798EA2u);
    EXPECT_EQ(argbpalette[13], 0u);
    // A count past the record's entries loads only what it holds.
    st16(shapebytes(clut) + 8, 200);
    st16(shapebytes(clut) + 10, 100);
    setclut(clut);
    EXPECT_NE(argbpalette[103], 0u);
    EXPECT_EQ(argbpalette[104], 0u);

    FatalHookScope scope;
    try {
        setclut(nullptr);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "setclut - NULL SHAPE POINTER ILLEGAL\n");
    }
    // getclutptr accepts type 0x23, but setclut must refuse it.
    clut->type = 0x23;
    try {
        setclut(clut);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "setclut - INVALID CLUT TYPE ($23)\n");
    }
}

TEST(ConvertTriplets, RoundingByTruncation)
{
    // Widening repeats the top two bits below, so 62 gives 248 + 3 = 251. Narrowing drops the low
    // two bits and returns the starting value.
    uint8_t six[] = {0, 1, 62, 63, 31, 32}, eight[6], back[6];
    rgb6torgb8(six, eight, 2);
    EXPECT_EQ(std::vector<uint8_t>(eight, eight + 6), (std::vector<uint8_t>{0, 4, 251, 255, 125, 130}));
    rgb8torgb6(eight, back, 2);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), (std::vector<uint8_t>{0, 1, 62, 63, 31, 32}));
    uint32_t argb[256];
    // The entries not listed are zero; an opaque one would read 0xFF000000, so the 0 expected at
    // 255 shows its alpha was cleared.
    uint8_t many[768] = {63, 0, 32};
    rgb6toargb(many, argb, 256);
    EXPECT_EQ(argb[0], 0xFFFF0082u);
    EXPECT_EQ(argb[255], 0u); // entry 255 is transparent
    uint32_t one = 0xFF804020;
    uint8_t t6[3], t8[3];
    argbtorgb6(&one, t6, 1);
    argbtorgb8(&one, t8, 1);
    EXPECT_EQ(std::vector<uint8_t>(t6, t6 + 3), (std::vector<uint8_t>{32, 16, 8}));
    EXPECT_EQ(std::vector<uint8_t>(t8, t8 + 3), (std::vector<uint8_t>{0x80, 0x40, 0x20}));
}
