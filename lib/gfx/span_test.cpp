// Scaled and texture spans against per-pixel reference rules, the step
// table and the reciprocal table.
#include <functional>
#include <string>
#include <vector>

#include "lib/gfx/convert.h"
#include "lib/gfx/pixrow.h"
#include "lib/gfx/poly.h"
#include "lib/gfx/span.h"
#include "lib/gfx/spantest.h"

// Checks the spans against simple rules that give one new pixel from a source pixel and an old
// one. The span tests fill a one-row window with noise, read it back, work out the expected row,
// run the span and compare the whole row, so a write outside the span shows up as well. The
// fixture resets the span state and installs random colour tables, which the rules read too; the
// tests without the fixture cover the step, reciprocal and routine tables.
struct SpanTest : GfxTest {
    std::vector<uint8_t> tables[256];
    const uint8_t *tablepointers[256];
    void SetUp() override
    {
        GfxTest::SetUp();
        // Clears the translucency tables too, so a test that needs them must call
        // settranslucencytables itself.
        resetspans();
        TESTRANDOM r(99);
        uint8_t remap[256], shade[256];
        for (int i = 0; i < 256; i++) {
            remap[i] = (uint8_t)(255 - i); // 0 -> 255 keys, 1 -> 254 shades
            shade[i] = (uint8_t)(r.next() & 0xFF);
            convtable16[i] = (uint16_t)r.next();
            tables[i].resize(256);
            for (uint8_t &b : tables[i])
                b = (uint8_t)r.next();
            // Points into the vector's storage, so the vectors must not be resized from here on.
            tablepointers[i] = tables[i].data();
        }
        setremaptable(remap);
        setshadetable(shade);
    }
};

TEST(SpanTables, MakeSteptableCases)
{
    struct {
        int rowlength, count;
        int32_t u, v, du, dv;
        // Holds whole pairs, so its size is the count rounded up to even: a count of 1 expects two
        // entries, 0 and then 1 * 8 + 1 = 9.
        std::vector<int32_t> expected;
    } cases[] = {
        {64, 5, 0, 0x20000, 0x8000, 0, {128, 128, 129, 129, 130, 130}},
        {100, 5, 0, 0x20000, 0x8000, 0, {200, 200, 201, 201, 202, 202}},
        {10, 4, 0x30000, 0x10000, -0x10000, 0x10000, {13, 22, 31, 40}},
        {8, 1, 0x8000, 0x8000, 0x10000, 0x10000, {0, 9}},
        {8, 0, 0, 0, 0, 0, {}},
        {8, -3, 0, 0, 0, 0, {}},
    };
    for (auto &c : cases) {
        // The filler marks entries that were not written. The check after the loop looks at the
        // first one past the pairs, such as table[6] for a count of 5.
        std::vector<int32_t> table(16, -777);
        makesteptable(table.data(), c.u, c.v, c.du, c.dv, c.rowlength, c.count);
        for (size_t i = 0; i < c.expected.size(); i++)
            EXPECT_EQ(table[i], c.expected[i]) << "row length " << c.rowlength << " entry " << i;
        EXPECT_EQ(table[c.expected.size()], -777) << "written past the pairs";
    }
}

TEST(SpanTables, ReciprocalsAndPixels)
{
    makereciprocaltable();
    EXPECT_EQ(reciprocaltable[0], 1.0f);
    EXPECT_EQ(reciprocaltable[4], 0.25f);
    // Exact comparison works because the table entry comes from the same float division.
    EXPECT_EQ(reciprocaltable[3], 1.0f / 3.0f);
    // Past the table the division is done directly.
    EXPECT_EQ(reciprocaldivide(3000.0, 1500), 2.0);
    EXPECT_EQ(reciprocaldivide(2560.0, 1280), 2.0);
    EXPECT_EQ(rgb565toargb(0), 0u);
    // The five- and six-bit fields fill only the top of their bytes, so white gives 0xF8, 0xFC and
    // 0xF8.
    EXPECT_EQ(rgb565toargb(0xFFFF), 0xFFF8FCF8u);
    // Each of the three fields holds 1 here, which shows its shift: 1 << 3 = 8 for red and blue, 1
    // << 2 = 4 for green.
    EXPECT_EQ(rgb565toargb(0x0821), 0xFF080408u);
    EXPECT_EQ(spanpixelbytes(8), 1);
    EXPECT_EQ(spanpixelbytes(15), 2);
    EXPECT_EQ(spanpixelbytes(24), 0);
    EXPECT_EQ(spanpixelbytes(4), 0);
}

// A reference rule: the new target pixel from a source pixel and the old one.
typedef std::function<uint32_t(uint32_t source, uint32_t target)> PIXELRULE;

static uint32_t shaderule(uint32_t s, uint32_t d)
{
    return s == 255 ? d : s == 254 ? shadetable[d] : s;
}
static uint32_t clutshaderule(uint32_t s, uint32_t d, uint32_t half, uint32_t quarter)
{
    // The masks are arguments because 5-6-5 and 5-5-5 targets need different ones. An index of 255
    // falls through to the last return and keeps the target.
    if (s < 253)
        return convtable16[s];
    if (s == 254)
        return (d >> 1) & half;
    if (s == 253)
        return (d - ((d >> 2) & quarter)) & 0xFFFF;
    return d;
}

TEST_F(SpanTest, ScaledSpansMatchReference)
{
    settranslucencytables(tablepointers);
    struct {
        const char *name;
        SCALEDSPANFUNC span;
        // The depth is the window's and sourcebytes the source's; they differ for the clut spans,
        // which read one byte and write two.
        int depth, sourcebytes;
        PIXELRULE rule;
    } cases[] = {
        {"copy8", spancopy, 8, 1, [](uint32_t s, uint32_t) { return s; }},
        {"copy16", spancopy, 16, 2, [](uint32_t s, uint32_t) { return s; }},
        {"copy32", spancopy, 32, 4, [](uint32_t s, uint32_t) { return s; }},
        {"mmx8", spancopymmx, 8, 1, [](uint32_t s, uint32_t) { return s; }},
        {"mmx15", spancopymmx, 15, 2, [](uint32_t s, uint32_t) { return s; }},
        {"mmx32", spancopymmx, 32, 4, [](uint32_t s, uint32_t) { return s; }},
        {"packed8", spancopypacked, 8, 1, [](uint32_t s, uint32_t) { return s; }},
        {"packed16", spancopypacked, 16, 2, [](uint32_t s, uint32_t) { return s; }},
        {"key8", spancopykey, 8, 1, [](uint32_t s, uint32_t d) { return s == 255 ? d : s; }},
        {"key16", spancopykey, 16, 2, [](uint32_t s, uint32_t d) { return s == 0 ? d : s; }},
        {"key32", spancopykey, 32, 4, [](uint32_t s, uint32_t d) { return s == 0 ? d : s; }},
        {"remap", spanremap, 8, 1, [](uint32_t s, uint32_t) { return (uint32_t)remaptable[s]; }},
        {"remapkey", spanremapkey, 8, 1,
         [](uint32_t s, uint32_t d) { return remaptable[s] == 255 ? d : remaptable[s]; }},
        {"shade", spanshade, 8, 1, shaderule},
        {"remapshade", spanremapshade, 8, 1, [](uint32_t s, uint32_t d) { return shaderule(remaptable[s], d); }},
        {"translucent", spantranslucent, 8, 1,
         [](uint32_t s, uint32_t d) { return (uint32_t)translucencytables[s][d]; }},
        {"clut16", spanclut16, 16, 1, [](uint32_t s, uint32_t) { return (uint32_t)convtable16[s]; }},
        {"clut16key", spanclut16key, 16, 1,
         [](uint32_t s, uint32_t d) { return s == 255 ? d : (uint32_t)convtable16[s]; }},
        {"clut16shade", spanclut16shade, 16, 1,
         [](uint32_t s, uint32_t d) { return clutshaderule(s, d, 0x7BEF, 0x39E7); }},
        {"clut15shade", spanclut15shade, 15, 1,
         [](uint32_t s, uint32_t d) { return clutshaderule(s, d, 0x3DEF, 0x1CE7); }},
    };
    TESTRANDOM r(5);
    const int sourcepixels = 97;
    // The spans start 4 bytes in: room for the last step's widest pixel.
    std::vector<uint8_t> source(4 + sourcepixels * 4);
    std::vector<int32_t> steps(64);
    for (auto &c : cases) {
        // The furthest span covers pixels 7 to 50, so the columns after it stay free to show a
        // write past the end.
        WINDOWSTRUCT *win = window(56, 1, c.depth);
        // Eight starts and lengths up to 44 take the copies through their alignment loops, block
        // loops and tails.
        for (int start = 0; start < 8; start++)
            for (int count = 0; count <= 44; count++) {
                for (uint8_t &b : source) {
                    b = (uint8_t)r.next();
                    // A one-byte pixel becomes 253, 254 or 255 here. A wider pixel is a key only
                    // if all its bytes come out 0, which happens to roughly 1 in 25 of the 16-bit
                    // ones.
                    if (r.next() % 5 == 0) // plenty of keys and shadows
                        b = (uint8_t)(c.sourcebytes == 1 ? 253 + r.next() % 3 : 0);
                }
                for (int32_t &s : steps)
                    s = (int32_t)(r.next() % sourcepixels);
                for (int x = 0; x < 56; x++)
                    writepixel(x, 0, r.next());
                // The expected row starts from what reads back, as the random values may be wider
                // than the window's pixels.
                std::vector<uint32_t> before = windowpixels(), expected = before;
                for (int i = 0; i < count; i++) {
                    // Follows the span's own addressing: a start offset in bytes, then step
                    // entries counted in pixels.
                    const uint8_t *sp = source.data() + 4 + steps[i] * c.sourcebytes;
                    uint32_t s = c.sourcebytes == 1 ? sp[0] : c.sourcebytes == 2 ? ld16(sp) : ld32(sp);
                    expected[start + i] = c.rule(s, before[start + i]);
                }
                setspansource(source.data(), steps.data());
                // The row and column table entries add up to the byte offset of pixel start,
                // whatever the depth.
                c.span(win->rowtable[0] + win->columntable[start], 4, count);
                ASSERT_EQ(windowpixels(), expected) << c.name << " start " << start << " count " << count;
            }
        freewindow(win);
    }
}

TEST_F(SpanTest, ClutShadeEdgeCases)
{
    WINDOWSTRUCT *win = window(2, 1, 16);
    const uint8_t source[2] = {254, 253};
    const int32_t steps[2] = {0, 1};
    writepixel(0, 0, 0xFFFF);
    writepixel(1, 0, 0xFFFF);
    setspansource(source, steps);
    spanclut16shade(win->rowtable[0], 0, 2);
    // 0xFFFF >> 1 is 0x7FFF, and the mask then clears bits 10 and 4, which came from the
    // neighbouring fields.
    EXPECT_EQ(readpixel(0, 0), 0x7BEFu);
    // 0xFFFF >> 2 is 0x3FFF, masked to 0x39E7, and 0xFFFF - 0x39E7 = 0xC618.
    EXPECT_EQ(readpixel(1, 0), 0xC618u);
}

TEST_F(SpanTest, TranslucentSpansWithoutTablesDrawNothing)
{
    WINDOWSTRUCT *win = window(16, 1, 8, 3);
    std::vector<uint32_t> before = windowpixels();
    const uint8_t source[1] = {7};
    // Zero steps read source[0] for all 16 pixels, so a one-byte source is enough.
    const int32_t steps[16] = {};
    setspansource(source, steps);
    spantranslucent(win->rowtable[0], 0, 16);
    TESTSHAPE tex = randomshape(SHAPE_8, 8, 8, 1);
    linpoly();
    ASSERT_EQ(polytexture(tex.shape()), 1);
    texturedu = 0x10000;
    texturedv = 0;
    // This test never calls settranslucencytables; it relies on the reset in SetUp having left the
    // pointer null.
    tspan8translucent(0, 0, win->picture + win->rowtable[0], 16);
    EXPECT_EQ(windowpixels(), before);
}

// The texel of pixel i, its coordinates held inside the texture.
static uint32_t reftexel(TESTSHAPE &tex, int w, int h, int32_t u, int32_t v, int i)
{
    // Each pixel is computed from the start in 64 bits, so the reference shares no running sum
    // with the spans. The shift rounds negative positions down before the clamp.
    int64_t x = ((int64_t)u + (int64_t)i * texturedu) >> 16, y = ((int64_t)v + (int64_t)i * texturedv) >> 16;
    return tex.get((int)std::clamp<int64_t>(x, 0, w - 1), (int)std::clamp<int64_t>(y, 0, h - 1));
}

TEST_F(SpanTest, TextureSpansMatchReferenceForEveryAlignment)
{
    settranslucencytables(tablepointers);
    linpoly();
    struct {
        const char *name;
        TEXTURESPANFUNC span;
        PIXELRULE rule;
    } cases8[] = {
        {"tspan8", tspan8, [](uint32_t s, uint32_t) { return s; }},
        {"tspan8key", tspan8key, [](uint32_t s, uint32_t d) { return s == 255 ? d : s; }},
        {"tspan8shade", tspan8shade, shaderule},
        {"tspan8remap", tspan8remap, [](uint32_t s, uint32_t) { return (uint32_t)remaptable[s]; }},
        {"tspan8remapkey", tspan8remapkey,
         [](uint32_t s, uint32_t d) { return remaptable[s] == 255 ? d : remaptable[s]; }},
        {"tspan8remapshade", tspan8remapshade, [](uint32_t s, uint32_t d) { return shaderule(remaptable[s], d); }},
        {"tspan8translucent", tspan8translucent,
         [](uint32_t s, uint32_t d) { return (uint32_t)translucencytables[s][d]; }},
    };
    // A ready-made row table (pitch 64) and a built one (pitch 60).
    const int sizes[2][2] = {{64, 64}, {60, 50}};
    TESTRANDOM r(11);
    WINDOWSTRUCT *win = window(64, 1, 8);
    for (auto &size : sizes) {
        const int tw = size[0], th = size[1];
        TESTSHAPE tex = randomshape(SHAPE_8, tw, th, 21 + tw, true);
        ASSERT_EQ(polytexture(tex.shape()), 1);
        for (auto &c : cases8)
            for (int trial = 0; trial < 300; trial++) {
                // Lengths 1 to 48 reach both the short walk below 12 pixels and the one in fours,
                // and the four starts give each 4-byte alignment.
                int start = (int)(r.next() % 4), count = 1 + (int)(r.next() % 48);
                int32_t u = (int32_t)(r.next() % ((uint32_t)tw << 16)), v = (int32_t)(r.next() % ((uint32_t)th << 16));
                // Steps that keep most spans inside, negative dv among them;
                // every eighth trial strays outside and is clamped.
                texturedu = (int32_t)(r.next() % 0x30000) - 0x18000;
                texturedv = (int32_t)(r.next() % 0x30000) - 0x18000;
                if (trial % 8 != 0) {
                    // If the far end leaves the texture, the step is first reversed and halved,
                    // then set to 0. For u = 60, a step of 1.0 and 11 pixels on a width of 64 the
                    // end is 70; with -0.5 it is 55, inside again.
                    int64_t ue = u + (int64_t)(count - 1) * texturedu, ve = v + (int64_t)(count - 1) * texturedv;
                    if (ue < 0 || ue >= ((int64_t)tw << 16))
                        texturedu = -texturedu / 2, ue = u + (int64_t)(count - 1) * texturedu;
                    if (ue < 0 || ue >= ((int64_t)tw << 16))
                        texturedu = 0;
                    if (ve < 0 || ve >= ((int64_t)th << 16))
                        texturedv = -texturedv / 2, ve = v + (int64_t)(count - 1) * texturedv;
                    if (ve < 0 || ve >= ((int64_t)th << 16))
                        texturedv = 0;
                }
                for (int x = 0; x < 64; x++)
                    writepixel(x, 0, r.next());
                std::vector<uint32_t> before = windowpixels(), expected = before;
                for (int i = 0; i < count; i++)
                    expected[start + i] = c.rule(reftexel(tex, tw, th, u, v, i), before[start + i]);
                c.span(u, v, win->picture + win->rowtable[0] + start, count);
                ASSERT_EQ(windowpixels(), expected)
                    << c.name << " texture " << tw << " start " << start << " count " << count << " du " << texturedu
                    << " dv " << texturedv;
            }
    }
}

TEST_F(SpanTest, SixteenBitTextureSpansMatchReference)
{
    linpoly();
    TESTRANDOM r(12);
    WINDOWSTRUCT *win = window(48, 1, 16);
    TESTSHAPE tex = randomshape(SHAPE_16, 20, 12, 4);
    // Puts a zero texel into each row, which tspan16key must skip and which enters the bilinear
    // block with alpha 0.
    for (int y = 0; y < 12; y++)
        tex.set((int)(r.next() % 20), y, 0); // transparent texels
    ASSERT_EQ(polytexture(tex.shape()), 1);
    for (int trial = 0; trial < 400; trial++) {
        int start = (int)(r.next() % 8), count = 1 + (int)(r.next() % 40);
        // Coordinates a little outside the texture too: fetches clamp.
        int32_t u = (int32_t)(r.next() % (24u << 16)) - (2 << 16), v = (int32_t)(r.next() % (16u << 16)) - (2 << 16);
        texturedu = (int32_t)(r.next() % 0x20000) - 0x10000;
        texturedv = (int32_t)(r.next() % 0x20000) - 0x10000;
        for (int x = 0; x < 48; x++)
            writepixel(x, 0, r.next());
        std::vector<uint32_t> before = windowpixels();
        // One old row serves three expectations, because the three spans run on the same
        // coordinates.
        std::vector<uint32_t> copy = before, key = before, bilinear = before;
        for (int i = 0; i < count; i++) {
            uint32_t t = reftexel(tex, 20, 12, u, v, i);
            copy[start + i] = t;
            if (t != 0)
                key[start + i] = t;
            int64_t uu = u + (int64_t)i * texturedu, vv = v + (int64_t)i * texturedv;
            uint32_t block[4];
            for (int k = 0; k < 4; k++) {
                // Here k counts the block left to right, then down, so k = 3 is one column and one
                // row further on. The limits 19 and 11 are the last column and row of the 20 x 12
                // texture.
                int64_t x = std::clamp<int64_t>((uu >> 16) + (k & 1), 0, 19);
                int64_t y = std::clamp<int64_t>((vv >> 16) + (k >> 1), 0, 11);
                block[k] = rgb565toargb(tex.get((int)x, (int)y));
            }
            uint32_t argb = refkernel(bilinearindex((int32_t)uu, (int32_t)vv), block);
            bilinear[start + i] = refblend16(argb, before[start + i]);
        }
        uint8_t *target = win->picture + win->rowtable[0] + 2 * start;
        struct {
            TEXTURESPANFUNC span;
            const std::vector<uint32_t> *expected;
        } cases[] = {{tspan16, &copy}, {tspan16key, &key}, {tspan16bilinear, &bilinear}};
        for (auto &c : cases) {
            // Each span draws over the same pixels, so the old row is put back before the next one
            // runs.
            for (int x = 0; x < 48; x++)
                writepixel(x, 0, before[x]);
            c.span(u, v, target, count);
            ASSERT_EQ(windowpixels(), *c.expected) << "trial " << trial;
        }
    }
}

TEST(SpanTables, TextureSpanTableAssignsRoutines)
{
    // Callers pick a routine by its slot number, so moving an entry changes what they draw even
    // though the code still compiles.
    const TEXTURESPANFUNC expected[TEXTURESPANS] = {
        tspan8,  tspan8key,  tspan8shade, tspan8key,       tspan8remap, tspan8remapkey, tspan8remapshade, tspan8translucent,
        tspan16, tspan16key, tspan16key,  tspan16bilinear, tspan16,     tspan16key,     tspan16key,       tspan16key};
    for (int i = 0; i < TEXTURESPANS; i++)
        EXPECT_EQ(texturespantable[i], expected[i]) << i;
}
