// Movie frame colour conversion against a reference written from the
// BT.601 formulas, pixel by pixel.
#include <cmath>
#include <vector>

#include "lib/gfx/movieyuv.h"
#include "lib/gfx/spantest.h"

namespace {

// One pixel from its samples: x = 2v + 129 per channel, then rounded (the
// left pixel of a pair) or truncated (the right one) to 5, 6 or 5 bits.
uint32_t refpixel(int y, int u, int v, bool rounded, int depth)
{
    // The half step puts neutral chroma between 63 and 64. At 64 the offset is 0.5, which adds 1
    // to red (0.701 rounded) and 1 to blue (0.886 rounded).
    double cu = u - 64 + 0.5, cv = v - 64 + 0.5;
    int yy = y - 64;
    // Each product is rounded by itself before the sum, as the table entries are. With U = V = 64
    // the green terms are -0.172 and -0.357, which give 0 + 0; rounding their sum of -0.529 would
    // give -1.
    int ch[3] = {yy + (int)std::lround(1.402 * cv),
                 yy + (int)std::lround(-0.3441 * cu) + (int)std::lround(-0.7141 * cv),
                 yy + (int)std::lround(1.772 * cu)};
    int bits[3] = {5, depth == 16 ? 6 : 5, 5};
    uint32_t out = 0;
    for (int k = 0; k < 3; k++) {
        // Maps a channel of -64 to 1 and one of 63 to 255; chroma can push values past either end,
        // hence the clamp.
        int x = std::clamp(2 * ch[k] + 129, 0, 255);
        int drop = 8 - bits[k];
        // For 5 bits, x = 135 rounds to 17 but truncates to 16, which is the dither between
        // neighbours. The cap matters at x = 255, where rounding would give 32 and spill into the
        // next channel.
        int c = rounded ? std::min((x + (1 << (drop - 1))) >> drop, (1 << bits[k]) - 1) : x >> drop;
        // Red goes in first and ends on top: at bit 11 for depth 16, at bit 10 for depth 15.
        out = out << bits[k] | (uint32_t)c;
    }
    return out;
}

struct FRAMEWORD {
    int yl, yr, u, v;
};
// From the top byte down: 0x7F7F4040 is two pixels of luma 127 sharing U = V = 64. Whole bytes are
// taken, so this agrees with the converter's 7-bit masks only for samples below 128.
FRAMEWORD unpack(uint32_t w) { return {(int)(w >> 24), (int)((w >> 16) & 255), (int)((w >> 8) & 255), (int)(w & 255)}; }

// Two bytes a pixel, each kept to 7 bits as unpack and the averaging need.
std::vector<uint8_t> randomframe(int width, int height, uint32_t seed)
{
    TESTRANDOM r(seed);
    std::vector<uint8_t> f((size_t)width * height * 2);
    for (uint8_t &b : f)
        b = (uint8_t)(r.next() & 0x7F);
    return f;
}

// What drawmovieframe should leave for a frame placed wholly inside the
// window at an even x on a 4-aligned window.
std::vector<uint32_t> refdraw(const std::vector<uint8_t> &frame, int width, int height, int x, int y, int mode)
{
    // Starts from what the window holds, so pixels a mode leaves alone are expected unchanged. It
    // must therefore run before drawmovieframe.
    std::vector<uint32_t> out = windowpixels();
    const int W = windowcurrent.width, depth = windowcurrent.bpp, pairs = width / 2;
    // Two pixels share a word: for width 10, pair 2 of row 1 starts at byte (10 + 4) * 2 = 28.
    auto word = [&](int r, int p) { return unpack(ld32(frame.data() + ((size_t)r * width + 2 * p) * 2)); };
    // Halves round down field by field. The packed average in the converter matches this because
    // two 7-bit samples sum to at most 254 and cannot carry into the next byte.
    auto avg = [](FRAMEWORD a, FRAMEWORD b) {
        return FRAMEWORD{(a.yl + b.yl) >> 1, (a.yr + b.yr) >> 1, (a.u + b.u) >> 1, (a.v + b.v) >> 1};
    };
    // There is no bounds check here, so the picture has to lie wholly inside the window.
    auto put = [&](int px, int py, int yv, int u, int v, bool rounded) {
        out[(size_t)py * W + px] = refpixel(yv, u, v, rounded, depth);
    };
    // A row of pairs drawn doubled: each pixel rounded, then truncated.
    auto doubled = [&](int py, const std::vector<FRAMEWORD> &row) {
        for (int p = 0; p < (int)row.size(); p++) {
            put(x + 4 * p, py, row[p].yl, row[p].u, row[p].v, true);
            put(x + 4 * p + 1, py, row[p].yl, row[p].u, row[p].v, false);
            put(x + 4 * p + 2, py, row[p].yr, row[p].u, row[p].v, true);
            put(x + 4 * p + 3, py, row[p].yr, row[p].u, row[p].v, false);
        }
    };
    // A row at twice the width with interpolated pixels, as single pairs.
    auto interpolated = [&](int py, const std::vector<FRAMEWORD> &row) {
        // The last pair has no right neighbour and is not drawn: a frame 10 wide fills 16 of its
        // 20 doubled columns.
        for (int p = 0; p + 1 < (int)row.size(); p++) {
            FRAMEWORD a = row[p], n = row[p + 1];
            FRAMEWORD first{a.yl, (a.yl + a.yr) >> 1, a.u, a.v};
            // The second word belongs to the right pixel, so its chroma lies midway to the next
            // pair. Luma 10 and 20 followed by 40 comes out as 10, 15, 20, 30 over the two words.
            FRAMEWORD second{a.yr, (a.yr + n.yl) >> 1, (a.u + n.u) >> 1, (a.v + n.v) >> 1};
            put(x + 4 * p, py, first.yl, first.u, first.v, true);
            put(x + 4 * p + 1, py, first.yr, first.u, first.v, false);
            put(x + 4 * p + 2, py, second.yl, second.u, second.v, true);
            put(x + 4 * p + 3, py, second.yr, second.u, second.v, false);
        }
    };
    for (int r = 0; r < height; r++) {
        // For the last row between stays empty, as there is no row below to average with.
        std::vector<FRAMEWORD> row, between;
        for (int p = 0; p < pairs; p++) {
            row.push_back(word(r, p));
            if (r + 1 < height)
                between.push_back(avg(word(r, p), word(r + 1, p)));
        }
        if (mode == 0) {
            for (int p = 0; p < pairs; p++) {
                put(x + 2 * p, y + r, row[p].yl, row[p].u, row[p].v, true);
                put(x + 2 * p + 1, y + r, row[p].yr, row[p].u, row[p].v, false);
            }
            continue;
        }
        if (mode == 3)
            interpolated(y + 2 * r, row);
        else
            doubled(y + 2 * r, row);
        // Mode 1 reaches neither this branch nor the next, so its rows between keep the
        // background.
        if (r + 1 < height && mode == 2)
            doubled(y + 2 * r + 1, between);
        // Rows are averaged before pixels are interpolated, and the order shows because each step
        // rounds down. With luma 1, 1 above 0, 2 the averages are 0 and 1 and their midpoint is 0;
        // the other order would give 1.
        if (r + 1 < height && mode == 3)
            interpolated(y + 2 * r + 1, between);
    }
    return out;
}

} // namespace

struct MovieYuvTest : GfxTest {};

TEST_F(MovieYuvTest, WhiteBlackAndTheVideoRange)
{
    for (int depth : {15, 16}) {
        window(8, 2, depth);
        // Eight words, four to a row: the first row is filled with white and the second with
        // black.
        std::vector<uint8_t> frame(8 * 2 * 2);
        for (int p = 0; p < 8; p++)
            st32(frame.data() + 4 * p, p < 4 ? 0x7F7F4040u : 0x00004040u);
        ASSERT_EQ(drawmovieframe(0, 0, frame.data(), 8, 2, 0), 0);
        const uint32_t white = depth == 16 ? 0xFFFF : 0x7FFF;
        EXPECT_EQ(readpixel(0, 0), white);
        EXPECT_EQ(readpixel(1, 0), white);
        // Black holds on a rounded pixel too: red and blue come to x = 3, and (3 + 4) >> 3 is
        // still 0.
        EXPECT_EQ(readpixel(2, 1), 0u);
        EXPECT_EQ(readpixel(3, 1), 0u);
    }
    // In memory order V, U, Y1, Y0, the reverse of the order in which unpack lists the fields of a
    // word.
    std::vector<uint8_t> row = {64, 0, 127, 64}, yuy2(4);
    yuvtoyuy2row(row.data(), yuy2.data(), 1);
    // V = 64, U = 0, Y1 = 127, Y0 = 64 -> Y0, U, Y1, V in video range.
    EXPECT_EQ(yuy2, (std::vector<uint8_t>{128, 16, 239, 128}));
    EXPECT_EQ(yuvvideorange[0], 16);
    // (7 * 64 + 3) / 4 is 112, plus 16 makes 128; the top entry is 16 + 223 = 239.
    EXPECT_EQ(yuvvideorange[64], 128);
    EXPECT_EQ(yuvvideorange[127], 239);
}

TEST_F(MovieYuvTest, RefusalsAndNarrowFrames)
{
    std::vector<uint8_t> frame = randomframe(8, 4, 1);
    window(32, 16, 16, 2);
    // 4 and -1 lie just outside the valid modes on either side.
    EXPECT_EQ(drawmovieframe(0, 0, frame.data(), 8, 4, 4), -1);
    EXPECT_EQ(drawmovieframe(0, 0, frame.data(), 8, 4, -1), -1);
    std::vector<uint32_t> before = windowpixels();
    // One visible pair draws nothing.
    setclip(0, 0, 2, 16);
    EXPECT_EQ(drawmovieframe(0, 0, frame.data(), 8, 4, 0), 0);
    // The clip is opened again so that the next call is cut by the window's edge: from column 30
    // only one pair fits before 32.
    setclip(0, 0, 32, 16);
    EXPECT_EQ(drawmovieframe(30, 0, frame.data(), 8, 4, 0), 0);
    EXPECT_EQ(windowpixels(), before);
    for (int depth : {8, 32, 24}) {
        window(16, 16, depth, 3);
        before = windowpixels();
        // The mode is valid here, because it is checked before the depth and would otherwise hide
        // the -2.
        EXPECT_EQ(drawmovieframe(0, 0, frame.data(), 8, 4, 0), -2);
        EXPECT_EQ(windowpixels(), before);
    }
}

TEST_F(MovieYuvTest, ModesMatchReference)
{
    // Five pairs and five rows, both odd, exercise the last pair and the last row without a
    // neighbour. Doubled at (4, 3), the picture ends at column 24 and row 13, inside the window.
    const int width = 10, height = 5;
    std::vector<uint8_t> frame = randomframe(width, height, 4);
    for (int depth : {15, 16})
        for (int mode = 0; mode < 4; mode++) {
            window(32, 16, depth, 5 + (uint32_t)mode);
            // Computed before the draw, while the window still holds its background.
            std::vector<uint32_t> expected = refdraw(frame, width, height, 4, 3, mode);
            ASSERT_EQ(drawmovieframe(5, 3, frame.data(), width, height, mode), 0); // 5 rounds down to 4
            ASSERT_EQ(windowpixels(), expected) << "depth " << depth << " mode " << mode;
        }
}

TEST_F(MovieYuvTest, ClippingKeepsThePixelsItDraws)
{
    const int width = 12, height = 6;
    std::vector<uint8_t> frame = randomframe(width, height, 6);
    for (int mode = 0; mode < 4; mode++) {
        const int s = mode == 0 ? 1 : 2;
        window(40, 20, 16, 7);
        drawmovieframe(2, 1, frame.data(), width, height, mode);
        std::vector<uint32_t> whole = windowpixels();
        // A clip rectangle on whole pairs and rows draws the same pixels,
        // but for what needs a neighbour past it: the rows between need the
        // row below, interpolated pixels the pair to the right.
        window(40, 20, 16, 7);
        std::vector<uint32_t> before = windowpixels();
        // Cuts one pair and one row off the start. Doubled, the clip is columns 6 to 21 and rows 3
        // to 7. It ends on row 7, which comes straight from a source row, so the rows between at 4
        // and 6 have both neighbours inside.
        const int minx = 2 + 2 * s, miny = 1 + s, maxx = 2 + 10 * s, maxy = 2 + 3 * s;
        setclip(minx, miny, maxx, maxy);
        drawmovieframe(2, 1, frame.data(), width, height, mode);
        std::vector<uint32_t> cut = windowpixels();
        // Mode 3 cannot draw the last visible pair, which covers four columns: doubled, it stops
        // at column 18 instead of 22.
        const int drawnx = mode == 3 ? maxx - 4 : maxx;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 40; x++) {
                // Rows that mode 1 skips pass as well, since whole holds the background there.
                bool inside = x >= minx && x < drawnx && y >= miny && y < maxy;
                ASSERT_EQ(cut[y * 40 + x], inside ? whole[y * 40 + x] : before[y * 40 + x])
                    << "mode " << mode << " at " << x << "," << y;
            }
        // Any clip rectangle: nothing outside it changes.
        for (int trial = 0; trial < 20; trial++) {
            window(40, 20, 16, 8);
            before = windowpixels();
            // The edges fall on odd columns and between source rows too, unlike the clip above, so
            // only the outside can be checked.
            int x0 = trial % 7, y0 = trial % 5, x1 = 20 + trial, y1 = 8 + trial / 2;
            setclip(x0, y0, x1, y1);
            // Positions run from (-9, -3) to (10, 3), so the picture starts left of and above the
            // window in the early trials. Odd columns are rounded down, -9 to -10.
            drawmovieframe(trial - 9, trial / 3 - 3, frame.data(), width, height, mode);
            cut = windowpixels();
            for (int y = 0; y < 20; y++)
                for (int x = 0; x < 40; x++)
                    if (x < x0 || x >= x1 || y < y0 || y >= y1) {
                        ASSERT_EQ(cut[y * 40 + x], before[y * 40 + x]) << "mode " << mode << " trial " << trial;
                    }
        }
    }
}

TEST_F(MovieYuvTest, DoubledRowsLeaveOrFillTheRowsBetween)
{
    std::vector<uint8_t> frame = randomframe(8, 3, 9);
    window(20, 8, 16, 10);
    std::vector<uint32_t> before = windowpixels();
    // Three source rows land on rows 0, 2 and 4, which leaves 1, 3 and 5 as they were.
    drawmovieframe(0, 0, frame.data(), 8, 3, 1);
    for (int y : {1, 3, 5})
        for (int x = 0; x < 20; x++)
            EXPECT_EQ(pixelat(x, y), before[y * 20 + x]) << x << "," << y;
    // Shows that something was drawn, without which the checks above would pass for an empty draw.
    EXPECT_NE(pixelat(0, 0), before[0]);
}

TEST_F(MovieYuvTest, WideInterpolatedRowsGoThroughInPieces)
{
    // 400 pairs a row, more than the interpolation buffer's 320.
    const int width = 800, height = 2;
    // Of 400 pairs 399 have a right neighbour, so they go through as 320 and 79. The second piece
    // starts at column 1280, and the pair before it must still take its neighbour from across that
    // seam.
    std::vector<uint8_t> frame = randomframe(width, height, 11);
    window(1700, 4, 16, 12);
    std::vector<uint32_t> expected = refdraw(frame, width, height, 0, 0, 3);
    ASSERT_EQ(drawmovieframe(0, 0, frame.data(), width, height, 3), 0);
    EXPECT_EQ(windowpixels(), expected);
}

// Answers that the surface did not come back, on which drawmovieframe returns before its second
// pass.
static int lostrelock(void) { return 0; }

TEST_F(MovieYuvTest, LargePicturesSkipTheSecondPassWhenTheSurfaceIsLost)
{
    // 800 x 400 doubled pixels: the display lock is offered to others
    // between the passes. A surface that cannot be locked again leaves
    // the rows between.
    const int width = 400, height = 200;
    std::vector<uint8_t> frame = randomframe(width, height, 13);
    WINDOWSTRUCT *win = window(800, 400, 16, 14);
    std::vector<uint32_t> before = windowpixels();
    static int marker;
    // The relock hook is asked only when a surface is set, and only its being non-null counts. The
    // area, 4 * 200 * 2 * 200 = 320000, is above the 153600 limit.
    windowcurrent.surface = &marker;
    windowhooks.relock = lostrelock;
    // Losing the surface still counts as drawn, so the result is 0.
    EXPECT_EQ(drawmovieframe(0, 0, frame.data(), width, height, 2), 0);
    // Both are put back before the next draw, which must not meet the failing hook.
    windowcurrent.surface = nullptr;
    resetwindowhooks();
    // Row 0 belongs to the first pass and row 1 to the second, so this pair of checks shows where
    // drawing stopped.
    EXPECT_NE(pixelat(10, 0), before[10]);
    EXPECT_EQ(pixelat(10, 1), before[800 + 10]);
    // Drawn into memory the second pass runs.
    setcurrentwindow(win);
    // The picture is as large as before, but with no surface there is nothing to lock again and
    // the rows between are filled.
    EXPECT_EQ(drawmovieframe(0, 0, frame.data(), width, height, 2), 0);
    EXPECT_NE(pixelat(10, 1), before[800 + 10]);
}
