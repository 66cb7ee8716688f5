// The filtered quad mapper: coverage with both end points, sampling
// through the kernels, the table limits and the 8-bit blend.
#include <vector>

#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/quad.h"
#include "lib/gfx/span.h"
#include "lib/gfx/spantest.h"

// Draws filtered quads and rectangles into a test window, reads the pixels back and checks them
// against values worked out separately. The expected pixels come from quadrefsample, which repeats
// the four-texel filter in plain steps, followed by a reference blend over the window's earlier
// contents. A test therefore has to create its window and copy the pixels before it draws. Other
// tests compare two drawings, or the window before and after a call that must leave it alone. The
// spans are reset before each test so that none starts with the state of another.
struct QuadTest : GfxTest {
    void SetUp() override
    {
        GfxTest::SetUp();
        resetspans();
    }
};

// The filtered colour of a 32-bit or clut-looked-up texture at (u, v),
// every fetch held inside it.
static uint32_t quadrefsample(TESTSHAPE &s, const uint32_t *clut, int64_t u, int64_t v)
{
    int w = shapewidth(s.shape()), h = shapeheight(s.shape());
    uint32_t block[4];
    // Bit 0 of k picks the column and bit 1 the row, so the block runs left to right, then down.
    // Each fetch is clamped by itself: in a shape 5 wide, u >> 16 = 4 gives columns 4 and 5, and
    // the second is held at 4.
    for (int k = 0; k < 4; k++) {
        uint32_t t = s.get((int)std::clamp<int64_t>((u >> 16) + (k & 1), 0, w - 1),
                           (int)std::clamp<int64_t>((v >> 16) + (k >> 1), 0, h - 1));
        // The lookup comes before the filter, so colours are mixed and not palette indices.
        block[k] = clut != nullptr ? clut[t] : t;
    }
    return refkernel(bilinearindex((int32_t)u, (int32_t)v), block);
}

// Alpha is forced to 255 so that a drawn pixel doesn't depend on what the window held before.
static TESTSHAPE opaqueshape(int w, int h, uint32_t seed)
{
    TESTSHAPE s = randomshape(SHAPE_32, w, h, seed);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            s.set(x, y, s.get(x, y) | 0xFF000000u);
    return s;
}

TEST_F(QuadTest, CoversBothEndsAndSamplesTexels)
{
    TESTSHAPE s = opaqueshape(12, 12, 1);
    window(20, 20, 16);
    clearwindow(0x0841);
    // Both end points count, so 0 to 10 covers 11 pixels, and 11 texels over 11 pixels is the
    // whole step the uv values rely on.
    const POINT2STRUCT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // u and v step one texel a pixel.
    const int32_t uv[8] = {0, 0, 11 << 16, 0, 11 << 16, 11 << 16, 0, 11 << 16};
    linearmapf(s.shape(), uv, square);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            bool inside = x <= 10 && y <= 10;
            if (!inside)
                EXPECT_EQ(readpixel(x, y), 0x0841u) << x << "," << y;
            else if (y < 10) // the bottom side's own start overrides the last row's v
                EXPECT_EQ(readpixel(x, y), ref32to16(s.get(x, y), false)) << x << "," << y;
            else
                EXPECT_NE(readpixel(x, y), 0x0841u);
        }
}

TEST_F(QuadTest, FilteredRectangleMatchesReference)
{
    // A rectangle 13 x 10 pixels over a 5 x 4 texture: fractional steps
    // reach every kernel, blended over a 16-bit window.
    TESTSHAPE s = randomshape(SHAPE_32, 5, 4, 2);
    window(20, 16, 16, 3);
    std::vector<uint32_t> expected = windowpixels();
    const int32_t U = (5 << 16) - 1, V = (4 << 16) - 1;
    // Columns 1 to 13 and rows 2 to 11 are 13 x 10 pixels. The u step is 327679 / 13 = 25206, so
    // the last column samples at 12 x 25206 = 302472, inside texel 4, and its right neighbour is
    // clamped.
    const POINT2STRUCT rect[4] = {{1, 2}, {13, 2}, {13, 11}, {1, 11}};
    const int32_t uv[8] = {0, 0, U, 0, U, V, 0, V};
    const int64_t du = U / 13, dv = V / 10;
    for (int r = 0; r < 9; r++) // the last row takes the bottom side's start
        for (int i = 0; i < 13; i++) {
            uint32_t &d = expected[(2 + r) * 20 + 1 + i];
            d = refblend16(quadrefsample(s, nullptr, i * du, r * dv), d);
        }
    linearmapf(s.shape(), uv, rect);
    std::vector<uint32_t> after = windowpixels();
    // Stops at row 10: the quad's last row, 11, has no expected values.
    for (int y = 0; y < 11; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(after[y * 20 + x], expected[y * 20 + x]) << x << "," << y;
}

TEST_F(QuadTest, IndexedTextureGoesThroughItsClut)
{
    TESTSHAPE s = randomshape(SHAPE_8, 12, 12, 4, true);
    uint8_t *clut = s.attachclut(CLUT_ARGB, 256);
    static uint32_t colours[256];
    TESTRANDOM r(5);
    for (int i = 0; i < 256; i++) {
        colours[i] = r.next() | 0xFF000000u;
        st32(clut + 4 * i, colours[i]);
    }
    window(20, 20, 16, 6);
    const POINT2STRUCT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The half-texel offset puts each sample midway between four texels, so filtering indices
    // before the lookup would show up as wrong colours.
    const int32_t uv[8] = {0x8000, 0x8000, (11 << 16) + 0x8000, 0x8000, (11 << 16) + 0x8000, (11 << 16) + 0x8000,
                           0x8000, (11 << 16) + 0x8000};
    linearmapf(s.shape(), uv, square);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 11; x++) {
            uint32_t f = quadrefsample(s, colours, ((int64_t)x << 16) + 0x8000, ((int64_t)y << 16) + 0x8000);
            // The destination can be given as 0, although the window was filled from a seed,
            // because every clut entry has alpha 255.
            ASSERT_EQ(readpixel(x, y), refblend16(f, 0)) << x << "," << y;
        }
}

TEST_F(QuadTest, ClippingChangesNothingInside)
{
    TESTRANDOM r(7);
    TESTSHAPE s32 = randomshape(SHAPE_32, 9, 7, 8);
    TESTSHAPE s8 = randomshape(SHAPE_8, 9, 7, 9, true);
    s8.attachclut(CLUT_ARGB, 256);
    for (int trial = 0; trial < 200; trial++) {
        // Four depths against a shape choice that repeats every three trials: all 12 pairings come
        // round every 12 trials.
        int depth = (int[]){8, 15, 16, 32}[trial % 4];
        TESTSHAPE &s = trial % 3 ? s32 : s8;
        // A convex quad around a centre, texels a little past the shape.
        int cx = (int)(r.next() % 60), cy = (int)(r.next() % 44), rx = 4 + (int)(r.next() % 30),
            ry = 4 + (int)(r.next() % 30);
        const POINT2STRUCT quad[4] = {{cx - rx, cy}, {cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}};
        int32_t uv[8];
        // Coordinates run from -2 to just under 10 texels on a 9 x 7 shape, so samples fall off
        // both ends and must be held at the edge.
        for (int32_t &c : uv)
            c = (int32_t)(r.next() % (12u << 16)) - (2 << 16);
        window(64, 48, depth, 4);
        linearmapf(s.shape(), uv, quad);
        std::vector<uint32_t> whole = windowpixels();
        // The same seed brings back the same starting pixels. Without that, blending over the
        // first drawing would make the two results differ.
        window(64, 48, depth, 4);
        std::vector<uint32_t> before = windowpixels();
        // The clip keeps columns 9 to 49 and rows 7 to 36. Cutting on the left and top makes the
        // mapper step u and v past the skipped pixels, and the first one kept must still get its
        // unclipped sample.
        setclip(9, 7, 50, 37);
        linearmapf(s.shape(), uv, quad);
        std::vector<uint32_t> cut = windowpixels();
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++) {
                bool inside = x >= 9 && x < 50 && y >= 7 && y < 37;
                ASSERT_EQ(cut[y * 64 + x], inside ? whole[y * 64 + x] : before[y * 64 + x])
                    << "trial " << trial << " at " << x << "," << y;
            }
    }
}

TEST_F(QuadTest, TooTallIsReportedAndNotDrawn)
{
    TESTSHAPE s = opaqueshape(4, 4, 10);
    window(16, 800, 16, 11);
    std::vector<uint32_t> before = windowpixels();
    // Rows 0 to 799 are 800 with both ends counted, the number in the expected message.
    const POINT2STRUCT tall[4] = {{0, 0}, {15, 0}, {15, 799}, {0, 799}};
    const int32_t uv[8] = {0, 0, 4 << 16, 0, 4 << 16, 4 << 16, 0, 4 << 16};
    {
        FatalHookScope scope;
        try {
            linearmapf(s.shape(), uv, tall);
            FAIL() << "no report";
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), "buildtablemin (linearmapf) - exceeded 768 max height (800)\n");
        }
    }
    {
        // With this hook the call returns after the report instead of throwing, which shows that
        // the mapper itself gives up before drawing.
        FatalHookScope scope(recordingfatal);
        linearmapf(s.shape(), uv, tall);
        EXPECT_EQ(windowpixels(), before);
        // Within the window's 768 rows it is drawn.
        setclip(0, 0, 16, 768);
        linearmapf(s.shape(), uv, tall);
        EXPECT_NE(windowpixels(), before);
    }

    // Here the quad is small and only the shape's 800 rows exceed a limit, that of the row table.
    TESTSHAPE tallshape = opaqueshape(2, 800, 12);
    window(16, 16, 16, 11);
    before = windowpixels();
    const POINT2STRUCT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    FatalHookScope scope;
    try {
        linearmapf(tallshape.shape(), uv, square);
        FAIL() << "no report";
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "initshaperowtbl - SHAPE TOO TALL 800. MAX IS 756.\n");
    }
    EXPECT_EQ(windowpixels(), before);
}

TEST_F(QuadTest, OutsideQuadsDrawNothing)
{
    TESTSHAPE s = opaqueshape(4, 4, 13);
    window(20, 20, 16, 14);
    std::vector<uint32_t> before = windowpixels();
    const int32_t uv[8] = {0, 0, 4 << 16, 0, 4 << 16, 4 << 16, 0, 4 << 16};
    // Each quad misses the 20 x 20 window by a single pixel: it starts at row 20, ends at row -1
    // or starts at column 20.
    const POINT2STRUCT below[4] = {{0, 20}, {10, 20}, {10, 30}, {0, 30}};
    const POINT2STRUCT above[4] = {{0, -30}, {10, -30}, {10, -1}, {0, -1}};
    const POINT2STRUCT right[4] = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
    for (const POINT2STRUCT *q : {below, above, right})
        linearmapf(s.shape(), uv, q);
    EXPECT_EQ(windowpixels(), before);
}

TEST_F(QuadTest, BilinearRectangleStartsHalfAStepIn)
{
    TESTSHAPE s = randomshape(SHAPE_32, 6, 5, 15);
    window(30, 30, 16, 16);
    std::vector<uint32_t> expected = windowpixels();
    const int w = 17, h = 11;
    // The steps are 393216 / 17 = 23130 and 327680 / 11 = 29789, rounded down. The first column
    // samples at 11565 and the last at 11565 + 16 x 23130 = 381645, still inside texel 5.
    const int64_t du = (6 << 16) / w, dv = (5 << 16) / h;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            int x = 4 + i, y = 3 + j;
            if (x < 28 && y < 30)
                expected[y * 30 + x] = refblend16(quadrefsample(s, nullptr, du / 2 + i * du, dv / 2 + j * dv),
                                                  expected[y * 30 + x]);
        }
    setclip(0, 0, 28, 30);
    scaleshapebilinear(s.shape(), 4, 3, w, h);
    EXPECT_EQ(windowpixels(), expected);
}

TEST_F(QuadTest, BlendPixel8)
{
    resetcolours();
    window(4, 1, 8);
    uint8_t pixel = 37;
    // Alpha 0 must leave the pixel as it is. The sum used further down adds the source colour in
    // full, which would turn it white.
    blendpixel8(&pixel, 0x00FFFFFF);
    EXPECT_EQ(pixel, 37);
    uint32_t c37 = argbpalette[37];
    blendpixel8(&pixel, 0xFF000000u | (argbpalette[100] & 0xFFFFFF));
    // Compared with the nearest entry and not with 100, since another entry may hold the same
    // colour.
    EXPECT_EQ(pixel, refnearest(argbpalette[100]));
    // Half over entry 37: source + destination x (0x10000 - 0x8080) / 65536.
    pixel = 37;
    const uint32_t src = 0x80402010u;
    uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Alpha 0x80 widens to 0x8080, leaving the destination a weight of 32640 / 65536. A
        // destination channel of 200 gives (200 x 32640 + 32768) >> 16 = 100, and a source channel
        // of 0x40 brings it to 164.
        uint32_t v = ((src >> shift) & 255) + ((((c37 >> shift) & 255) * (0x10000 - 0x8080) + 0x8000) >> 16);
        mixed |= std::min(v, 255u) << shift;
    }
    blendpixel8(&pixel, src);
    EXPECT_EQ(pixel, refnearest(mixed));
}
