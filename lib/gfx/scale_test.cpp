// Shape scaling against a per-pixel reference of its sampling rule.
#include <vector>

#include "lib/gfx/convert.h"
#include "lib/gfx/scale.h"
#include "lib/gfx/span.h"
#include "lib/gfx/spantest.h"
#include "lib/cmn/cpu.h"

// The source texel of destination column i: the middle of step i, from the
// far edge when mirrored.
static int refsample(int size, int to, int i)
{
    // A 16.16 fixed-point advance through the source per destination pixel, negative when
    // mirrored. Size 10 to 20 gives 32768, half a texel. A zero target would divide by zero, so
    // callers pass nonzero sizes.
    int64_t step = ((int64_t)size << 16) / to;
    // For size 10 to -10 the step is -65536 and start is 655360 - 32768, or 9.5 texels, so column
    // 0 reads texel 9 and column 9 reads texel 0.
    int64_t start = to < 0 ? ((int64_t)size << 16) + step / 2 : step / 2;
    // When a mirrored step is so small that step / 2 truncates to 0, start lies one texel past the
    // end, and the clamp brings it back to size - 1.
    return (int)std::clamp<int64_t>((start + i * step) >> 16, 0, size - 1);
}

// What scaleshape should leave, with convert turning a texel into the
// window's pixel and key telling which texels are skipped.
static std::vector<uint32_t> refscale(TESTSHAPE &s, int x, int y, int w, int h,
                                      uint32_t (*convert)(uint32_t), bool (*key)(uint32_t))
{
    // Starts from what the window holds now, so clipped and keyed pixels keep their background.
    // This must therefore run before the call under test draws.
    std::vector<uint32_t> out = windowpixels();
    const WINDOWSTRUCT &win = windowcurrent;
    int sw = shapewidth(s.shape()), sh = shapeheight(s.shape());
    // The sign of w or h chooses only the sampling direction; a mirrored picture still extends
    // right and down from (x, y).
    for (int j = 0; j < std::abs(h); j++)
        for (int i = 0; i < std::abs(w); i++) {
            int px = x + i, py = y + j;
            // The clip's upper bounds are exclusive. Skipping by px while sampling by i means
            // clipping hides pixels without shifting the others: at x = -3 the first visible
            // column is i = 3.
            if (px < win.minx || px >= win.maxx || py < win.miny || py >= win.maxy)
                continue;
            uint32_t t = s.get(refsample(sw, w, i), refsample(sh, h, j));
            // The key is tested on the raw texel, before conversion, so a texel that merely
            // converts to the key's value is still drawn.
            if (key == nullptr || !key(t))
                out[py * win.width + px] = convert(t);
        }
    return out;
}

static uint32_t same(uint32_t t) { return t; }

struct ScaleTest : GfxTest {
    void SetUp() override
    {
        GfxTest::SetUp();
        resetspans();
    }
};

// Checks against plain index arithmetic instead of refscale, so the doubling and mirroring rules
// do not depend on the reference. Column 3 of 20 samples at 0.25 + 3 * 0.5 = 1.75, which is texel
// 1, the same as 3 / 2.
TEST_F(ScaleTest, DoublesAndMirrors)
{
    TESTSHAPE s = randomshape(SHAPE_8, 10, 10, 1);
    window(40, 40, 8, 2);
    scaleshape(s.shape(), 5, 6, 20, 20);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(readpixel(5 + x, 6 + y), s.get(x / 2, y / 2)) << x << "," << y;
    window(40, 40, 8, 2);
    scaleshape(s.shape(), 5, 6, -10, 10);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++)
            ASSERT_EQ(readpixel(5 + x, 6 + y), s.get(9 - x, y)) << x << "," << y;
}

TEST_F(ScaleTest, MatchesReferenceForSizesClipsAndDepths)
{
    // Against the 48 x 36 window these cover enlarging, shrinking, mirroring on either axis and
    // overhang: {7, 5, -3, -2, 17, 9} starts off the top left, and {16, 12, 30, 20, 40, 30} runs
    // past the right and bottom edges.
    struct {
        int sw, sh, x, y, w, h;
    } cases[] = {
        {10, 10, 5, 5, 20, 20}, {10, 10, 5, 5, -10, 10}, {10, 10, 5, 5, 10, -10}, {7, 5, -3, -2, 17, 9},
        {16, 12, 30, 20, 40, 30}, {20, 20, 2, 2, 7, 5},  {9, 7, 4, 4, -13, -11},  {3, 3, 0, 0, 1, 1},
        {5, 9, -20, 10, 30, -25}, {33, 3, 1, 1, 45, 2},
    };
    for (int depth : {8, 15, 16, 32})
        for (auto &c : cases)
            for (int transparent = 0; transparent < 2; transparent++)
                for (int clipped = 0; clipped < 2; clipped++) {
                    int type = depthshapetype(depth);
                    TESTSHAPE s = randomshape(type, c.sw, c.sh, 3, true);
                    // Plants the key value in every third column, so the shape surely holds some
                    // whatever the random texels are. For 7 x 5 they land at (0, 0), (3, 3) and
                    // (6, 1).
                    for (int k = 0; k < c.sw; k += 3)
                        s.set(k, k % c.sh, depth == 8 ? 255 : 0);
                    window(48, 36, depth, 4);
                    if (clipped)
                        setclip(3, 2, 41, 30);
                    // The unary plus turns each captureless lambda into a function pointer, giving
                    // both arms of the conditional one type. The key is 255 at depth 8 and 0 at
                    // the deeper ones.
                    auto key = depth == 8 ? +[](uint32_t t) { return t == 255; } : +[](uint32_t t) { return t == 0; };
                    std::vector<uint32_t> expected = refscale(s, c.x, c.y, c.w, c.h, same, transparent ? key : nullptr);
                    (transparent ? scaleshapetrans : scaleshape)(s.shape(), c.x, c.y, c.w, c.h);
                    // Comparing the whole window also catches writes outside the target rectangle
                    // or the clip.
                    ASSERT_EQ(windowpixels(), expected)
                        << "depth " << depth << " " << c.sw << "x" << c.sh << " to " << c.w << "x" << c.h << " at "
                        << c.x << "," << c.y << " transparent " << transparent << " clipped " << clipped;
                }
}

TEST_F(ScaleTest, CopyVariantsDrawTheSame)
{
    TESTSHAPE s = randomshape(SHAPE_8, 13, 11, 5);
    std::vector<uint32_t> pictures[3];
    const int flags[3][2] = {{0, 0}, {1, 1}, {1, 0}}; // plain, MMX, packed
    for (int k = 0; k < 3; k++) {
        cpufamily6 = flags[k][0];
        cpummx = flags[k][1];
        window(64, 30, 8, 6);
        // Start columns 0 to 7 and widths 37 to 44 take in each remainder modulo 8, which
        // exercises unaligned starts and leftover tails. Rows step by 3 with height 3, so the
        // bands do not overlap.
        for (int x = 0; x < 8; x++)
            scaleshape(s.shape(), x, 3 * x, 37 + x, 3);
        pictures[k] = windowpixels();
    }
    // Equality shows that the variants agree with the plain one; whether the pixels are right is
    // left to the reference test.
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_EQ(pictures[0], pictures[2]);
}

TEST_F(ScaleTest, OtherTypesGoThroughTheClutOrAConversion)
{
    // An 8-bit shape with a 5:6:5 clut on 16- and 15-bit windows.
    TESTSHAPE s = randomshape(SHAPE_8, 6, 5, 7, true);
    uint8_t *clut = s.attachclut(CLUT_16, 256);
    TESTRANDOM r(8);
    for (int i = 0; i < 256; i++)
        st16(clut + 2 * i, r.next());
    // Static, so the lambdas below can read it without a capture; refscale takes plain function
    // pointers, and a capturing lambda does not convert to one.
    static uint16_t table[256];
    for (int i = 0; i < 256; i++)
        table[i] = (uint16_t)ld16(clut + 2 * i);
    window(30, 30, 16, 9);
    // The key is compared with the 8-bit index, before the clut lookup, so index 255 is skipped
    // whatever colour its entry holds.
    std::vector<uint32_t> expected = refscale(s, 2, 3, 17, 13, [](uint32_t t) { return (uint32_t)table[t]; },
                                              [](uint32_t t) { return t == 255; });
    scaleshapetrans(s.shape(), 2, 3, 17, 13);
    EXPECT_EQ(windowpixels(), expected);
    window(30, 30, 15, 9);
    // Going from 5:6:5 to 5:5:5 drops green's lowest bit and moves red and green down by one while
    // blue stays: 0xFFFF becomes 0x7FE0 | 0x1F = 0x7FFF. With no key, index 255 is drawn too.
    expected = refscale(s, 2, 3, 17, 13,
                        [](uint32_t t) { return (uint32_t)(((table[t] & 0xFFC0) >> 1) | (table[t] & 0x1F)); }, nullptr);
    scaleshape(s.shape(), 2, 3, 17, 13);
    EXPECT_EQ(windowpixels(), expected);

    // A 32-bit shape on a 16-bit window: converted, transparency off.
    TESTSHAPE t = randomshape(SHAPE_32, 6, 5, 10);
    window(30, 30, 16, 9);
    // The left edge at -1 cuts off the first column, so conversion is tested together with
    // clipping.
    expected = refscale(t, -1, 4, 14, 9, [](uint32_t v) { return ref32to16(v, false); }, nullptr);
    scaleshape(t.shape(), -1, 4, 14, 9);
    EXPECT_EQ(windowpixels(), expected);
}

TEST_F(ScaleTest, HotspotAndStoredPosition)
{
    TESTSHAPE s = randomshape(SHAPE_8, 10, 10, 11);
    setshapehot(s.shape(), 3, 2);
    struct {
        int w, h, left, top;
    } cases[] = {
        {20, 20, 50 - 6, 40 - 4},  // the hotspot moves back by its scaled offset
        {-20, 10, 50 - 14, 40 - 2}, // mirrored: by (width - hot) x 2
        {15, -10, 50 - 5, 40 - 8},  // 4.5 rounds up to 5; mirrored rows (10 - 2) x 1
    };
    // Draws the same picture twice on windows set up alike, first by scaleshape at the corner
    // worked out by hand, then by the hotspot call, and compares the results whole.
    for (auto &c : cases) {
        window(100, 80, 8, 12);
        scaleshape(s.shape(), c.left, c.top, c.w, c.h);
        std::vector<uint32_t> expected = windowpixels();
        window(100, 80, 8, 12);
        scaleshapehot(s.shape(), 50, 40, c.w, c.h);
        EXPECT_EQ(windowpixels(), expected) << c.w << "x" << c.h;
    }
    TESTSHAPE placed = randomshape(SHAPE_8, 4, 4, 13);
    // Rewrites the 16 header bytes and leaves the pixels alone. The stored position (7, 9) is used
    // unscaled although the shape doubles.
    setshapeheader(placed.shape(), SHAPE_8, 4, 4, 0, 0, 7, 9);
    window(30, 30, 8, 14);
    scaleshape(placed.shape(), 7, 9, 8, 8);
    std::vector<uint32_t> expected = windowpixels();
    window(30, 30, 8, 14);
    scaleshapeatpos(placed.shape(), 8, 8);
    EXPECT_EQ(windowpixels(), expected);
}

TEST_F(ScaleTest, NothingDrawnWhenEmptyOutsideOrWithoutSpans)
{
    TESTSHAPE s = randomshape(SHAPE_8, 10, 10, 15);
    window(30, 30, 8, 16);
    std::vector<uint32_t> before = windowpixels();
    scaleshape(s.shape(), 0, 0, 0, 10);
    scaleshape(s.shape(), 0, 0, 10, 0);
    // Column 30 is the first one outside a 30-wide window, and a picture 10 wide at -10 ends at
    // column -1, so these calls probe the edges by a single pixel.
    scaleshape(s.shape(), 30, 0, 10, 10);
    scaleshape(s.shape(), -10, 0, 10, 10);
    scaleshape(s.shape(), 0, -10, -10, 10);
    scaleshape(s.shape(), 0, 30, 10, 10);
    EXPECT_EQ(windowpixels(), before);
    // A 24-bit shape on a 24-bit window must leave it untouched, unlike the depths in the
    // reference test.
    TESTSHAPE t = randomshape(SHAPE_24, 4, 4, 17);
    window(20, 20, 24, 18);
    before = windowpixels();
    scaleshape(t.shape(), 0, 0, 10, 10);
    EXPECT_EQ(windowpixels(), before);
}

TEST_F(ScaleTest, EveryEntryPointPlacesAndSizesAsItsArgumentsSay)
{
    // A 10 x 8 shape with its hotspot at (3, 2), stored at (7, 9), some
    // pixels keyed. Each entry point is asked for (x, y) = (50, 40) in its
    // own argument order; w and h differ, as do x and y, so that an order
    // mixed up draws elsewhere or at another size.
    TESTSHAPE s = randomshape(SHAPE_8, 10, 8, 21, true);
    setshapeheader(s.shape(), SHAPE_8, 10, 8, 3, 2, 7, 9);
    for (int k = 0; k < 10; k += 2)
        s.set(k, k % 8, 255);
    // These values index the corner table in sizes below, so its columns must keep this order.
    enum { CORNER, HOT, STORED };
    using ENTRY = void (*)(const SHAPESTRUCT *, int, int, int, int);
    struct {
        const char *name;
        ENTRY call;
        int place;
        bool transparent;
    } entries[] = {
        {"scaleshape", scaleshape, CORNER, false},
        {"scaleshapetrans", scaleshapetrans, CORNER, true},
        {"scaleshapehot", scaleshapehot, HOT, false},
        {"scaleshapetranshot", scaleshapetranshot, HOT, true},
        {"scaleshapeatpos", [](const SHAPESTRUCT *p, int, int, int w, int h) { scaleshapeatpos(p, w, h); }, STORED,
         false},
        {"scaleshapetransatpos", [](const SHAPESTRUCT *p, int, int, int w, int h) { scaleshapetransatpos(p, w, h); },
         STORED, true},
        {"scaleshapesized",
         [](const SHAPESTRUCT *p, int x, int y, int w, int h) { scaleshapesized(w, h, p, x, y); }, CORNER, false},
        {"scaleshapetranssized",
         [](const SHAPESTRUCT *p, int x, int y, int w, int h) { scaleshapetranssized(w, h, p, x, y); }, CORNER, true},
        {"scaleshapesizedhot",
         [](const SHAPESTRUCT *p, int x, int y, int w, int h) { scaleshapesizedhot(w, h, p, x, y); }, HOT, false},
        {"scaleshapetranssizedhot",
         [](const SHAPESTRUCT *p, int x, int y, int w, int h) { scaleshapetranssizedhot(w, h, p, x, y); }, HOT,
         true},
        {"scaleshapesizedatpos", [](const SHAPESTRUCT *p, int, int, int w, int h) { scaleshapesizedatpos(w, h, p); },
         STORED, false},
        {"scaleshapetranssizedatpos",
         [](const SHAPESTRUCT *p, int, int, int w, int h) { scaleshapetranssizedatpos(w, h, p); }, STORED, true},
    };
    // The top-left corner each placement gives: the hotspot (3, 2) scaled
    // by 2 and 1.5 lands on (50, 40); mirrored, the far side's 7 columns.
    struct {
        int w, h, corner[3][2];
    } sizes[] = {
        {20, 12, {{50, 40}, {50 - 6, 40 - 3}, {7, 9}}},
        {-20, 12, {{50, 40}, {50 - 14, 40 - 3}, {7, 9}}},
    };
    for (auto &size : sizes)
        for (auto &e : entries) {
            window(90, 70, 8, 22);
            const int *at = size.corner[e.place];
            // For the opaque entry points the key is null, so the planted 255 texels must appear;
            // that tells a plain call from a transparent one.
            std::vector<uint32_t> expected = refscale(s, at[0], at[1], size.w, size.h, same,
                                                      e.transparent ? +[](uint32_t t) { return t == 255; } : nullptr);
            // The stored-position adapters ignore 50 and 40, and their expected corner is (7, 9)
            // for both sizes.
            e.call(s.shape(), 50, 40, size.w, size.h);
            EXPECT_EQ(windowpixels(), expected) << e.name << " " << size.w << "x" << size.h;
        }
}
