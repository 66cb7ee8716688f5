// Fills, lines, boxes and blended rectangles.
#include <string>
#include <vector>

#include "lib/gfx/fill.h"
#include "lib/gfx/gfxtest.h"
#include "lib/gfx/move.h"

using FillTest = GfxTest;

// The pixels of the window that differ from 0, as (x, y) pairs.
static std::vector<std::pair<int, int>> painted(int w, int h)
{
    // Pixels are collected row by row from the left, so the first pair is the topmost one and the
    // last the bottommost. The tests rely on this order.
    std::vector<std::pair<int, int>> p;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (readpixel(x, y) != 0)
                p.push_back({x, y});
    return p;
}

static void blank(void)
{
    // The pixel rows begin 16 bytes into the picture, behind the shape header, which must survive.
    // Clearing memory directly also ignores the clip rectangle.
    clearmem(windowcurrent.picture + 16, (long)windowcurrent.rowbytes * windowcurrent.height);
}

TEST_F(FillTest, RectanglesAreClipped)
{
    window(640, 480, 16);
    blank();
    // Only x and y from 0 to 4 show, which makes 25 pixels, and a 16-bit pixel keeps the low half
    // of the colour.
    fillrect(-5, -5, 10, 10, 0x12345678);
    auto p = painted(20, 20);
    EXPECT_EQ(p.size(), 25u);
    EXPECT_EQ(readpixel(4, 4), 0x5678u);
    EXPECT_EQ(readpixel(5, 4), 0u);
    blank();
    // The right and bottom limits are exclusive: 10 to 19 each way, 100 pixels.
    setclip(10, 10, 20, 20);
    clearwindow(7);
    // The later fills need the whole window again.
    resetclip();
    p = painted(40, 40);
    ASSERT_EQ(p.size(), 100u);
    EXPECT_EQ(p.front(), std::make_pair(10, 10));
    EXPECT_EQ(p.back(), std::make_pair(19, 19));
    blank();
    fillrect(5, 5, 0, 10, 1); // empty sizes draw nothing
    fillrect(5, 5, 10, -1, 1);
    // The right edge would be 4000000000, past 32 bits; a wrapped sum could bring the rectangle
    // back into view.
    fillrect(2000000000, 5, 2000000000, 1, 1); // no wrap-around
    // The right edge is -2000000000 + 2000000010 = 10, so x 0 to 9 of row 5 are the only ten
    // pixels painted by these four calls.
    fillrect(-2000000000, 5, 2000000010, 1, 1);
    p = painted(640, 480);
    EXPECT_EQ(p.size(), 10u);
}

TEST_F(FillTest, FillsByDepth)
{
    struct {
        int depth;
        uint32_t colour, pixel;
    } cases[] = {{8, 0x1234, 0x34}, {15, 0x12345678, 0x5678}, {16, 0x12345678, 0x5678},
                 {24, 0x12345678, 0x345678}, {32, 0x12345678, 0x12345678}};
    for (auto &c : cases) {
        // The different starts move the fill off even addresses. The last one ends at 3 + 33 = 36,
        // so at least one column to the right stays blank.
        for (int x0 : {0, 1, 3}) {
            window(37, 5, c.depth);
            blank();
            fillrect(x0, 1, 33, 3, c.colour);
            for (int y = 0; y < 5; y++)
                for (int x = 0; x < 37; x++) {
                    bool in = x >= x0 && x < x0 + 33 && y >= 1 && y < 4;
                    ASSERT_EQ(readpixel(x, y), in ? c.pixel : 0) << c.depth << " " << x << "," << y;
                }
        }
    }
    window(8, 2, 4); // 4-bit: whole bytes from the byte holding x
    blank();
    // Pixel 2 lies in byte 1, and four pixels make two bytes, each holding the colour in both
    // halves: 0xA becomes 0xAA.
    fillrect(2, 0, 4, 1, 0xA);
    EXPECT_EQ(windowcurrent.picture[16 + 1], 0xAA);
    EXPECT_EQ(windowcurrent.picture[16 + 2], 0xAA);
    EXPECT_EQ(windowcurrent.picture[16 + 3], 0);
}

TEST_F(FillTest, LinesExcludeTheirEndPoint)
{
    struct {
        int x0, y0, x1, y1;
        // In the last case x is the longer way, so each step moves x by one and y when the error
        // term reaches zero: from 4,2 it goes to 3,1, then 2,1, then 1,0, and stops before 0,0.
        std::vector<std::pair<int, int>> plotted;
    } cases[] = {
        {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}}},
        {3, 3, 3, 3, {}},
        {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
        {4, 2, 0, 0, {{2, 1}, {3, 1}, {4, 2}, {1, 0}}},
    };
    for (auto &c : cases) {
        window(10, 10, 8);
        blank();
        drawline(c.x0, c.y0, c.x1, c.y1, 5);
        auto p = painted(10, 10);
        // painted returns row order, while the cases are listed in any order.
        std::sort(c.plotted.begin(), c.plotted.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(p, c.plotted) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    }
    window(20, 10, 16);
    blank();
    // Clipping moves the start to 0,5 and leaves the end at 10,5, which is not plotted, so x 0 to
    // 9 remain.
    drawline(-10, 5, 10, 5, 9);
    auto p = painted(20, 10);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), std::make_pair(0, 5));
    EXPECT_EQ(p.size(), 10u);
}

TEST_F(FillTest, ClipLine)
{
    window(640, 480, 8);
    struct {
        int x0, y0, x1, y1;
        // A line from 630,0 to 650,10 is cut at x 640, where y is 10 * 10 / 20 = 5, and then ends
        // on the last column, 639. In the diagonal case the x limits are applied first and the y
        // limits to what they leave, so the end becomes 480 * 639 / 640 = 479.
        int result;
        int cx0, cy0, cx1, cy1;
    } cases[] = {
        {10, 10, 20, 30, 1, 10, 10, 20, 30},
        {-10, 5, 10, 5, 1, 0, 5, 10, 5},
        {700, 5, 800, 9, 0, 700, 5, 800, 9},
        {-100, -100, -1, 900, 0, -100, -100, -1, 900},
        {-10, -10, 700, 700, 1, 0, 0, 479, 479},
        {630, 0, 650, 10, 1, 630, 0, 639, 5},
        // Far outside: the products need 64 bits.
        {-2000000000, 0, 2000000000, 479, 1, 0, 239, 639, 239},
        {320, -2000000000, 320, 2000000000, 1, 320, 0, 320, 479},
    };
    for (auto &c : cases) {
        int x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        EXPECT_EQ(clipline(&x0, &y0, &x1, &y1), c.result) << c.x0 << "," << c.y0;
        // Ends are compared only for a visible line, since clipline may already have moved them
        // before it finds that nothing shows.
        if (c.result) {
            EXPECT_EQ(x0, c.cx0);
            EXPECT_EQ(y0, c.cy0);
            EXPECT_EQ(x1, c.cx1);
            EXPECT_EQ(y1, c.cy1);
        }
    }
}

TEST_F(FillTest, BoxCornersIncludedEitherWay)
{
    window(10, 10, 8);
    blank();
    // Corners given in reverse are swapped before drawing, so both calls must paint the same
    // pixels.
    drawbox(5, 5, 1, 1, 3);
    auto a = painted(10, 10);
    blank();
    drawbox(1, 1, 5, 5, 3);
    auto b = painted(10, 10);
    EXPECT_EQ(a, b);
    // Two rows of 5 and two sides of 3 between them.
    EXPECT_EQ(a.size(), 16u); // a 5 x 5 outline
    EXPECT_EQ(a.front(), std::make_pair(1, 1));
    EXPECT_EQ(a.back(), std::make_pair(5, 5));
    blank();
    // The sides get a height of -1 and draw nothing, and the top and bottom rows fall on the same
    // pixels.
    drawbox(2, 4, 6, 4, 3); // height 1: one row
    EXPECT_EQ(painted(10, 10).size(), 5u);
}

TEST_F(FillTest, BlendrectIsClippedFirst)
{
    window(20, 10, 16);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++)
            writepixel(x, y, 0xFFFF);
    int32_t free = largestfreeblock();
    // What shows is x 15 to 19 and y 0 to 2, so the temporary window is 5 pixels wide, not 100000.
    blendrect(15, -5, 100000, 8, 0x80000000);
    EXPECT_EQ(largestfreeblock(), free); // the temporary window went away
    // Black at alpha 0x80 over white leaves 15 of 31 and 31 of 63.
    uint32_t half = (15u << 11) | (31u << 5) | 15u;
    EXPECT_EQ(readpixel(15, 0), half);
    EXPECT_EQ(readpixel(19, 2), half);
    EXPECT_EQ(readpixel(14, 0), 0xFFFFu);
    EXPECT_EQ(readpixel(15, 3), 0xFFFFu);
    blendrect(-5, -5, -10, 3, 0xFF000000); // negative: nothing, no window made
    blendrect(2000000000, 0, 2000000000, 5, 0xFF000000);
    EXPECT_EQ(readpixel(0, 0), 0xFFFFu);
}

// Over 8 bits each pixel takes the blend of its own palette colour: a run
// of one index gives one answer, and the next index or row its own.
TEST_F(FillTest, BlendrectOverPaletteFollowsEachPixel)
{
    window(6, 3, 8);
    std::vector<uint32_t> palette(256, 0xFF000000u);
    for (int i = 0; i < 256; i++)
        palette[i] = 0xFF000000u | (uint32_t)i << 16 | (uint32_t)(255 - i) << 8 | (uint32_t)(i * 7 % 256);
    // Neighbouring entries get different colours, so a blend taken from the wrong index would be
    // likely to show.
    setpaletteargb(0, 256, palette.data());
    // Runs, changes within a row and indexes that return in the next row exercise the table of
    // results that blendrect keeps for the whole call.
    const uint8_t start[3][6] = {{10, 10, 10, 200, 200, 10}, {200, 200, 10, 10, 10, 10}, {0, 255, 0, 255, 128, 128}};
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 6; x++)
            writepixel(x, y, start[y][x]);
    const uint32_t colour = 0x80604020u;
    blendrect(0, 0, 6, 3, colour);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 6; x++)
            EXPECT_EQ(readpixel(x, y), rgbcolour(blendargb(colour, getargb(start[y][x])))) << x << "," << y;
}

// Over 8 bits a fill reaching past the window changes only what shows,
// and one without alpha changes nothing.
TEST_F(FillTest, BlendrectOverPaletteIsClipped)
{
    window(6, 3, 8);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 6; x++)
            writepixel(x, y, 40 + x);
    // Alpha 0 must leave the window as it was; columns 3 to 5, which the next call does not reach,
    // would show any change.
    blendrect(1, 1, 6, 3, 0x00FFFFFFu);
    const uint32_t colour = 0xC0C0C0C0u;
    // Of this rectangle only x 0 to 2 and y 1 to 2 lie in the window.
    blendrect(-3, 1, 6, 10, colour);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 6; x++) {
            uint32_t was = 40 + x;
            uint32_t want = y >= 1 && x < 3 ? rgbcolour(blendargb(colour, getargb((uint8_t)was))) : was;
            EXPECT_EQ(readpixel(x, y), want) << x << "," << y;
        }
}
