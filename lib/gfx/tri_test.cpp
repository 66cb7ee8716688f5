// The triangle and quad mappers: identity mappings copy texels exactly,
// clipping changes nothing inside the clip rectangle, and wide or far
// triangles are cut rather than dropped.
#include <algorithm>
#include <climits>
#include <vector>

#include "lib/gfx/fill.h"
#include "lib/gfx/span.h"
#include "lib/gfx/spantest.h"
#include "lib/gfx/tri.h"

// Draws triangles and quads into small windows and compares the pixels read back with a picture
// obtained another way: the texture itself, a slow reference mapper, an unclipped drawing, or the
// same quad drawn as two triangles. The usual order is to make the shape, make the window, keep
// its pixels, draw, then read back. Comparisons take in the untouched pixels too, so a stray write
// outside the triangle fails as surely as a wrong texel. Random cases use fixed seeds and so
// repeat exactly.
struct TriTest : GfxTest {
    // Spans keep state between calls, their source being set apart from the drawing, so it is
    // reset for each test once the base fixture is ready.
    void SetUp() override
    {
        GfxTest::SetUp();
        resetspans();
    }
};

// Quotients truncate toward zero: 65536 / 3 gives 21845, and the negative case -21845 rather than
// -21846. A zero divisor hands back the dividend.
TEST(TriMath, MapDiv)
{
    struct {
        int32_t a, b, expected;
    } cases[] = {
        {0x30000, 0x20000, 0x18000}, {5, 0, 5}, {-0x30000, 0x20000, -0x18000}, {0x7FFF0000, 0x10000, 0x7FFF0000},
        {1, 3, 21845},               {-1, 3, -21845},
    };
    for (auto &c : cases)
        EXPECT_EQ(mapdiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
    // The quotient 2^31 does not fit in 32 bits; mapdiv divides in 64 bits, and only the absence
    // of a trap is checked, not the value.
    mapdiv(INT32_MIN, -1); // no trap
}

// With source equal to destination the row gradients come out as du = 1.0 and dv = 0, so each
// pixel drawn must hold the texel at its own coordinates.
TEST_F(TriTest, IdentityMappingCopiesTexels)
{
    for (int depth : {8, 16, 32}) {
        TESTSHAPE s = randomshape(depthshapetype(depth), 40, 30, 1);
        window(40, 30, depth, 2);
        std::vector<uint32_t> before = windowpixels();
        const POINT2STRUCT tri[3] = {{2, 1}, {38, 5}, {10, 28}};
        mapshapetri(s.shape(), tri, tri);
        int drawn = 0;
        // Only pixels that changed are known to be drawn; a texel that happens to equal the old
        // pixel is neither checked nor counted.
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++)
                if (pixelat(x, y) != before[y * 40 + x]) {
                    drawn++;
                    ASSERT_EQ(pixelat(x, y), s.get(x, y)) << "depth " << depth << " at " << x << "," << y;
                }
        // The triangle's area is (36 * 27 - 4 * 8) / 2 = 470 pixels, which leaves room for such
        // chance matches.
        EXPECT_GT(drawn, 400) << depth;
    }
}

// A slow reference of the mapping rules, pixel by pixel: vertices at pixel
// centres, ordered by y (the first smallest and the first largest), the
// row gradients from the middle vertex against the long edge, edges stepped
// row by row from their upper vertex, the row's texels its left edge's
// texel plus the offsets of the stepped gradients from 0x8000 (texels past
// the shape held to its edges). Random mappings that rotate, mirror and
// stretch catch a gradient or an edge taken from the wrong vertex, which an
// identity mapping cannot.
static std::vector<uint32_t> refmaptri(TESTSHAPE &s, int sw, int sh, const POINT2STRUCT source[3],
                                       const POINT2STRUCT dest[3], std::vector<uint32_t> pixels, int ww, int wh)
{
    struct P {
        int64_t x, y, u, v;
    } p[3];
    for (int i = 0; i < 3; i++)
        p[i] = {(int64_t)dest[i].x * 65536 + 0x8000, (int64_t)dest[i].y * 65536 + 0x8000,
                (int64_t)source[i].x * 65536 + 0x8000, (int64_t)source[i].y * 65536 + 0x8000};
    int top = 0, bottom = 0;
    for (int i = 1; i < 3; i++) {
        if (p[i].y < p[top].y)
            top = i;
        if (p[i].y > p[bottom].y)
            bottom = i;
    }
    // With all three vertices on one row both indices stay 0, and 3 - top - bottom would index
    // past the array.
    if (top == bottom)
        return pixels;
    // The indices 0, 1 and 2 add up to 3, so taking away two of them leaves the middle vertex: top
    // 2 and bottom 0 give 1.
    const P &t = p[top], &m = p[3 - top - bottom], &b = p[bottom];
    int64_t height = b.y - t.y;
    if (height < 0x10000)
        return pixels;
    int64_t xl = t.x + (b.x - t.x) * (m.y - t.y) / height;
    int64_t width = m.x - xl;
    // From 1536 pixels the mapper cuts the triangle to the window first, which is not modelled
    // here; destinations within a 64-pixel window never get that wide.
    if (std::llabs(width) < 0x10000 || std::llabs(width) >= 0x6000000)
        return pixels;
    int64_t ul = t.u + (b.u - t.u) * (m.y - t.y) / height, vl = t.v + (b.v - t.v) * (m.y - t.y) / height;
    // A middle vertex left of the long edge makes width negative, and the texel difference is
    // taken in the same direction, so the quotient is still the step per column to the right.
    int32_t du = mapdiv((int32_t)(m.u - ul), (int32_t)width), dv = mapdiv((int32_t)(m.v - vl), (int32_t)width);
    struct E {
        int64_t row0, x, dx, u, du, v, dv;
    };
    // A flat top or bottom gives dy = 0, for which mapdiv returns the dividend; that edge is
    // harmless, as its part then has no rows.
    auto edge = [](const P &a, const P &c) {
        int32_t dy = (int32_t)(c.y - a.y);
        return E{a.y >> 16, a.x, mapdiv((int32_t)(c.x - a.x), dy), a.u, mapdiv((int32_t)(c.u - a.u), dy), a.v,
                 mapdiv((int32_t)(c.v - a.v), dy)};
    };
    E longedge = edge(t, b), upper = edge(t, m), lower = edge(m, b);
    bool longleft = width > 0;
    auto part = [&](int64_t y0, int64_t y1, const E &l, const E &r) {
        for (int64_t y = std::max<int64_t>(y0, 0); y < std::min<int64_t>(y1, wh); y++) {
            // Steps count from each edge's own first row, not from the first visible one, so rows
            // cut off above the window still move the edge.
            int64_t kl = y - l.row0, kr = y - r.row0;
            int64_t lx = l.x + kl * l.dx, rx = r.x + kr * r.dx;
            // The fraction of the edge's texel is dropped here, before the offsets are added. The
            // mapper does the same, and keeping it would shift some texels by one.
            int64_t u0 = (l.u + kl * l.du) >> 16, v0 = (l.v + kl * l.dv) >> 16;
            // The right edge's column is left out, so a span whose edges fall in the same column
            // draws nothing.
            for (int64_t c = lx >> 16; c < (rx >> 16); c++) {
                if (c < 0 || c >= ww)
                    continue;
                // Counted from the unclipped left edge, so columns cut off at the window's left
                // still advance the texel.
                int64_t i = c - (lx >> 16);
                // The offset starts from a half: du = 0x8000 gives 0, 1, 1, 2 for the first four
                // columns.
                int64_t tu = std::clamp<int64_t>(u0 + ((0x8000 + i * du) >> 16), 0, sw - 1);
                int64_t tv = std::clamp<int64_t>(v0 + ((0x8000 + i * dv) >> 16), 0, sh - 1);
                pixels[(size_t)(y * ww + c)] = s.get((int)tu, (int)tv);
            }
        }
    };
    // Rows are half open: the middle vertex's row belongs to the lower part alone, and the bottom
    // vertex's row is not drawn.
    part(t.y >> 16, m.y >> 16, longleft ? longedge : upper, longleft ? upper : longedge);
    part(m.y >> 16, b.y >> 16, longleft ? longedge : lower, longleft ? lower : longedge);
    return pixels;
}

TEST_F(TriTest, MappingsMatchASlowReference)
{
    TESTRANDOM r(17);
    int drawn = 0;
    for (int trial = 0; trial < 300; trial++) {
        int depth = trial % 2 ? 16 : 8;
        TESTSHAPE s = randomshape(depthshapetype(depth), 24, 20, (uint32_t)trial);
        window(64, 48, depth, (uint32_t)trial + 1);
        std::vector<uint32_t> before = windowpixels();
        POINT2STRUCT source[3], dest[3];
        for (int i = 0; i < 3; i++) {
            source[i] = {(int32_t)(r.next() % 24), (int32_t)(r.next() % 20)};
            dest[i] = {(int32_t)(r.next() % 64), (int32_t)(r.next() % 48)};
        }
        // The reference takes its pixels by value, so before stays as it was for the count below.
        std::vector<uint32_t> want = refmaptri(s, 24, 20, source, dest, before, 64, 48);
        mapshapetri(s.shape(), source, dest);
        std::vector<uint32_t> got = windowpixels();
        for (size_t k = 0; k < got.size(); k++) {
            // Counts what the reference changed, so that the final check proves the trials were
            // not mostly degenerate triangles.
            drawn += want[k] != before[k];
            ASSERT_EQ(got[k], want[k]) << "trial " << trial << " at " << k % 64 << "," << k / 64;
        }
    }
    EXPECT_GT(drawn, 10000);
}

TEST_F(TriTest, ClippingChangesNothingInside)
{
    TESTRANDOM r(3);
    for (int trial = 0; trial < 300; trial++) {
        // Depth goes by threes and transparency by twos, so any six trials in a row cover all six
        // pairings.
        int depth = (int[]){8, 16, 32}[trial % 3];
        bool transparent = trial % 2;
        TESTSHAPE s = randomshape(depthshapetype(depth), 16, 16, trial, true);
        POINT2STRUCT source[3], dest[3];
        for (int i = 0; i < 3; i++) {
            // Texels run from -4 to 19 on a 16 x 16 shape and points fall up to 10 pixels before
            // the window, so edge clamping and window clipping are both exercised.
            source[i] = {(int32_t)(r.next() % 24) - 4, (int32_t)(r.next() % 24) - 4};
            dest[i] = {(int32_t)(r.next() % 80) - 10, (int32_t)(r.next() % 60) - 10};
        }
        auto draw = transparent ? mapshapetritrans : mapshapetri;
        window(64, 48, depth, 4);
        draw(s.shape(), source, dest);
        std::vector<uint32_t> whole = windowpixels();
        // Made again with the same arguments: the comparison needs both drawings to start from the
        // same pixels.
        window(64, 48, depth, 4);
        std::vector<uint32_t> before = windowpixels();
        setclip(9, 7, 50, 37);
        draw(s.shape(), source, dest);
        std::vector<uint32_t> cut = windowpixels();
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++) {
                // The clip rectangle is half open, so column 50 and row 37 must already be
                // untouched.
                bool inside = x >= 9 && x < 50 && y >= 7 && y < 37;
                ASSERT_EQ(cut[y * 64 + x], inside ? whole[y * 64 + x] : before[y * 64 + x])
                    << "trial " << trial << " at " << x << "," << y;
            }
    }
}

TEST_F(TriTest, DegenerateAndOutsideTrianglesDrawNothing)
{
    TESTSHAPE s = randomshape(SHAPE_8, 8, 8, 5);
    window(40, 30, 8, 6);
    std::vector<uint32_t> before = windowpixels();
    const POINT2STRUCT source[3] = {{0, 0}, {7, 0}, {0, 7}};
    const POINT2STRUCT flat[3] = {{2, 5}, {30, 5}, {15, 5}};         // under a pixel high
    const POINT2STRUCT online[3] = {{0, 0}, {10, 10}, {20, 20}};     // middle on the long edge
    const POINT2STRUCT left[3] = {{-30, 0}, {-10, 10}, {-25, 25}};   // wholly left of the window
    for (const POINT2STRUCT *d : {flat, online, left})
        mapshapetri(s.shape(), source, d);
    setclip(10, 0, 40, 30);
    // Its rightmost vertex is at column 9, one short of the clip rectangle, though the triangle is
    // over 8 pixels wide and would show without the clip.
    const POINT2STRUCT leftofclip[3] = {{0, 0}, {9, 10}, {2, 25}};
    mapshapetri(s.shape(), source, leftofclip);
    // A shape not of the window's type is refused.
    TESTSHAPE other = randomshape(SHAPE_16, 8, 8, 5);
    const POINT2STRUCT inside[3] = {{12, 2}, {38, 5}, {20, 28}};
    mapshapetri(other.shape(), source, inside);
    EXPECT_EQ(windowpixels(), before);
    // The same triangle with a matching shape does draw, so the refusal above came from the type
    // and not from the position.
    mapshapetri(s.shape(), source, inside);
    EXPECT_NE(windowpixels(), before);
}

TEST_F(TriTest, WideAndFarTrianglesAreCutNotDropped)
{
    TESTSHAPE s(SHAPE_8, 4, 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            s.set(x, y, 9);
    const POINT2STRUCT source[3] = {{0, 0}, {3, 0}, {0, 3}};
    // 11000 pixels wide at the middle vertex, far over the 1536 limit, so it is cut to the window
    // and drawn as a fan.
    const POINT2STRUCT wide[3] = {{-5000, -5000}, {6000, -5000}, {0, 6000}};
    // These coordinates overflow 32 bits in 16.16, where whole pixels end at 32767.
    const POINT2STRUCT far[3] = {{-100000, -90000}, {150000, -90000}, {300, 200000}};
    for (const POINT2STRUCT *d : {wide, far}) {
        window(640, 480, 8);
        clearwindow(1);
        mapshapetri(s.shape(), source, d);
        std::vector<uint32_t> after = windowpixels();
        // Every pixel must be covered, including column 639 and row 479, although spans and parts
        // leave out their own last column and row.
        EXPECT_EQ(std::count(after.begin(), after.end(), 9u), 640 * 480) << d[0].x;
    }
}

TEST_F(TriTest, TexelsPastTheShapeRepeatItsEdges)
{
    TESTSHAPE s = randomshape(SHAPE_16, 8, 8, 7);
    window(40, 40, 16, 8);
    // 60 texels over 39 pixels is about 1.54 a pixel: column 30 lands near texel 26, held to 7,
    // while row 1 lands near -18, held to 0.
    const POINT2STRUCT source[3] = {{-20, -20}, {40, -20}, {-20, 40}};
    const POINT2STRUCT dest[3] = {{0, 0}, {39, 0}, {0, 39}};
    mapshapetri(s.shape(), source, dest);
    EXPECT_EQ(readpixel(0, 0), s.get(0, 0));
    EXPECT_EQ(readpixel(30, 1), s.get(7, 0));
    EXPECT_EQ(readpixel(1, 30), s.get(0, 7));
}

TEST_F(TriTest, QuadsAreTwoTriangles)
{
    TESTSHAPE s = randomshape(SHAPE_8, 12, 10, 9, true);
    const POINT2STRUCT quad[4] = {{3, 2}, {40, 6}, {36, 30}, {5, 26}};
    // The shape's corners inset by one pixel, as the quad calls choose them: 12 - 2 = 10 and 10 -
    // 2 = 8.
    const POINT2STRUCT corner[4] = {{1, 1}, {10, 1}, {10, 8}, {1, 8}};
    for (int transparent = 0; transparent < 2; transparent++) {
        auto tri = transparent ? mapshapetritrans : mapshapetri;
        window(48, 36, 8, 10);
        const POINT2STRUCT d0[3] = {quad[0], quad[1], quad[2]}, s0[3] = {corner[0], corner[1], corner[2]};
        const POINT2STRUCT d1[3] = {quad[2], quad[3], quad[0]}, s1[3] = {corner[2], corner[3], corner[0]};
        tri(s.shape(), s0, d0);
        tri(s.shape(), s1, d1);
        std::vector<uint32_t> expected = windowpixels();
        window(48, 36, 8, 10);
        (transparent ? mapshapequadtrans : mapshapequad)(s.shape(), quad);
        EXPECT_EQ(windowpixels(), expected) << transparent;
        window(48, 36, 8, 10);
        // Indices 2, 5, 0, 3 pick the quad's points in order; the unused (0, 0) entries would
        // spoil the picture if one were picked.
        const POINT2STRUCT scattered[6] = {quad[2], {0, 0}, quad[0], quad[3], {0, 0}, quad[1]};
        (transparent ? mapshapequadtransidx : mapshapequadidx)(s.shape(), scattered, 2, 5, 0, 3);
        EXPECT_EQ(windowpixels(), expected) << transparent;
    }

    // The fixed form: the caller's 16.16 texels, triangles (0,1,2), (0,2,3).
    window(48, 36, 8, 10);
    const POINT2STRUCT texel[4] = {{0, 0}, {11, 0}, {11, 9}, {0, 9}};
    const POINT2STRUCT d0[3] = {quad[0], quad[1], quad[2]}, s0[3] = {texel[0], texel[1], texel[2]};
    const POINT2STRUCT d1[3] = {quad[0], quad[2], quad[3]}, s1[3] = {texel[0], texel[2], texel[3]};
    mapshapetri(s.shape(), s0, d0);
    mapshapetri(s.shape(), s1, d1);
    std::vector<uint32_t> expected = windowpixels();
    window(48, 36, 8, 10);
    int32_t uv[8];
    for (int i = 0; i < 4; i++) {
        // The same texel centre that mapshapetri derives from whole coordinates: 11 becomes
        // 0xB8000.
        uv[2 * i] = texel[i].x * 65536 + 0x8000;
        uv[2 * i + 1] = texel[i].y * 65536 + 0x8000;
    }
    mapshapequadfixed(s.shape(), quad, uv);
    EXPECT_EQ(windowpixels(), expected);
}

TEST_F(TriTest, QuadOfAnotherTypeIsConverted)
{
    // An 8-bit shape on a 16-bit window, converted with transparency on:
    // index 255 (alpha 0 in its clut) stays out.
    TESTSHAPE s(SHAPE_8, 6, 6);
    uint8_t *clut = s.attachclut(CLUT_ARGB, 256);
    // Every other index is opaque with its own number as red, so index 200 becomes 0xFFC80000.
    for (int i = 0; i < 256; i++)
        st32(clut + 4 * i, i == 255 ? 0 : 0xFF000000u | (uint32_t)i << 16);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 6; x++)
            s.set(x, y, x < 3 ? 255 : 200);
    window(20, 20, 16);
    clearwindow(0x1234);
    const POINT2STRUCT quad[4] = {{0, 0}, {19, 0}, {19, 19}, {0, 19}};
    mapshapequadtrans(s.shape(), quad);
    // Inset texels 1 to 4 spread over 19 pixels, so column 2 falls on texel 1, which is
    // transparent, and column 17 on texel 4, which is red.
    EXPECT_EQ(readpixel(2, 10), 0x1234u);
    EXPECT_EQ(readpixel(17, 10), ref32to16(0xFFC80000u, true));
}
