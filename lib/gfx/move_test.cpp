// Shape drawing: every shape type on every window depth against a slow
// per-pixel reference, clipped on all four sides; faded and alpha drawing;
// the move's block and yield behaviour; flipping and single pixels.
#include <cstring>
#include <string>

#include "lib/gfx/convert.h"
#include "lib/gfx/gfxtest.h"
#include "lib/gfx/move.h"

using MoveTest = GfxTest;

static const int shapetypes[] = {0x7A, 0x7B, 0x7E, 0x78, 0x7F, 0x7D, 0x6D, 0x42, 0x40, 0x41, 0x43};
static const int windowdepths[] = {8, 15, 16, 24, 32};

static void moveloadstandard(void) { setpalettergb(0, 256, &standardpalette[0][0]); }

// A shape with varied pixels, transparent values among them; indexed
// shapes with an ARGB clut unless withclut is false.
static TESTSHAPE pictureshape(int type, int w, int h, uint32_t seed, bool withclut, uint32_t *clut)
{
    TESTSHAPE s(type, w, h);
    TESTRANDOM r(seed);
    int bits = shapetypebpp(type);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t v = r.next();
            if (r.next() % 4 == 0)
                v = bits == 8 ? 255 : 0;
            if (bits == 32 && r.next() % 3 == 0)
                v = (v & 0xFFFFFF) | (r.next() % 0x50) << 24; // alphas around the cut
            s.set(x, y, v);
        }
    if (bits <= 8 && withclut) {
        int n = 1 << bits;
        uint8_t *e = s.attachclut(CLUT_ARGB, n);
        for (int i = 0; i < n; i++) {
            clut[i] = i % 5 == 1 ? r.next() & 0x3FFFFFFF : r.next() | 0xFF000000;
            st32(e + 4 * i, clut[i]);
        }
        for (int i = n; i < 256; i++)
            clut[i] = 0;
    }
    return s;
}

struct PLACE {
    int x, y;
};
// Inside, and cut by each side of the clip (3, 2)-(37, 27) of a 40 x 30
// window; odd cuts for 4-bit sources.
static const PLACE places[] = {{15, 10}, {-4, 10}, {30, 12}, {10, -3}, {12, 22}, {0, -1}, {33, 25}};

static std::vector<uint32_t> snapshot(int w, int h)
{
    std::vector<uint32_t> p;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            p.push_back(readpixel(x, y));
    return p;
}

enum STYLE { TRANSPARENT, OPAQUE };

// What one shape pixel leaves in a window of the depth, or -1 for nothing.
static int64_t expected(int type, uint32_t v, int depth, STYLE style, const uint32_t *clut)
{
    int wtype = depthshapetype(depth);
    if (style == OPAQUE)
        return refconvert(type, v, wtype, false, clut);
    if (shapetypebpp(type) == 8 && depth == 16)
        return v == 255 ? -1 : (int64_t)ref32to16(clut[v], false);
    uint32_t c = refconvert(type, v, wtype, true, clut);
    switch (depth) {
    case 8: return c == 255 ? -1 : (int64_t)c;
    case 32: return c >> 24 == 0 ? -1 : (int64_t)c;
    default: return c == 0 ? -1 : (int64_t)c;
    }
}

TEST_F(MoveTest, EveryTypeOnEveryDepthMatchesTheReference)
{
    moveloadstandard();
    for (int depth : windowdepths)
        for (int type : shapetypes)
            for (int withclut = 0; withclut <= 1; withclut++) {
                if (!withclut && shapetypebpp(type) > 8)
                    continue;
                for (STYLE style : {TRANSPARENT, OPAQUE}) {
                    SCOPED_TRACE("type " + std::to_string(type) + " on " + std::to_string(depth) +
                                 (withclut ? " clut" : " palette") + (style == OPAQUE ? " opaque" : " transparent"));
                    uint32_t clut[256];
                    TESTSHAPE s = pictureshape(type, 13, 9, (uint32_t)(type * 31 + depth), withclut, clut);
                    // Without a clut the palette copy serves, its transparent
                    // index cleared while a transparent draw lasts.
                    uint32_t effective[256];
                    if (withclut) {
                        memcpy(effective, clut, sizeof effective);
                    } else {
                        memcpy(effective, argbpalette, sizeof effective);
                        if (style == TRANSPARENT)
                            effective[shapetypebpp(type) == 4 ? 0 : 255] = 0;
                    }
                    for (const PLACE &p : places) {
                        WINDOWSTRUCT *w = window(40, 30, depth, 99);
                        std::vector<uint32_t> want = snapshot(40, 30);
                        setclip(3, 2, 37, 27);
                        for (int y = 2; y < 27; y++)
                            for (int x = 3; x < 37; x++) {
                                int sx = x - p.x, sy = y - p.y;
                                if (sx < 0 || sy < 0 || sx >= 13 || sy >= 9)
                                    continue;
                                int64_t e = expected(type, s.get(sx, sy), depth, style, effective);
                                if (e >= 0)
                                    want[y * 40 + x] = (uint32_t)e;
                            }
                        if (style == OPAQUE)
                            copyshape(s.shape(), p.x, p.y);
                        else
                            drawshape(s.shape(), p.x, p.y);
                        resetclip();
                        std::vector<uint32_t> got = snapshot(40, 30);
                        for (int i = 0; i < 40 * 30; i++)
                            ASSERT_EQ(got[i], want[i]) << "at " << p.x << "," << p.y << " pixel " << i % 40 << ","
                                                       << i / 40;
                        freewindow(w);
                    }
                }
            }
}

TEST_F(MoveTest, CornerCutByTheWindowEdges)
{
    window(640, 480, 16);
    clearmem(windowcurrent.picture + 16, 640 * 480 * 2);
    TESTSHAPE s(0x78, 32, 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            s.set(x, y, (uint32_t)(y * 32 + x + 1));
    drawshape(s.shape(), -10, -10);
    EXPECT_EQ(readpixel(0, 0), (uint32_t)(10 * 32 + 10 + 1));
    EXPECT_EQ(readpixel(21, 21), (uint32_t)(31 * 32 + 31 + 1));
    EXPECT_EQ(readpixel(22, 0), 0u);
    EXPECT_EQ(readpixel(0, 22), 0u);
}

TEST_F(MoveTest, IndexTwoFiftyFiveNeverReachesASixteenBitWindow)
{
    moveloadstandard();
    window(8, 8, 16, 5);
    std::vector<uint32_t> before = snapshot(8, 8);
    TESTSHAPE s(0x7B, 8, 8);
    std::fill(s.bytes.begin() + 16, s.bytes.end(), 255);
    drawshape(s.shape(), 0, 0);
    EXPECT_EQ(snapshot(8, 8), before);
    EXPECT_EQ(argbpalette[255], 0xFF000000u | 255u << 16 | 255u << 8 | 255u); // restored
}

static int rowcalls, rowpixels;
static void countrow(const uint8_t *, uint8_t *, int n)
{
    rowcalls++;
    rowpixels += n;
}

TEST_F(MoveTest, UnpaddedMemoryWindowsMoveAsOneBlock)
{
    window(64, 20, 16);
    TESTSHAPE s(0x78, 64, 10);
    MOVDESCSTRUCT desc = {{countrow, countrow, countrow, countrow, countrow, countrow}, nullptr, MOVE_OPAQUE, 0};
    movdfl(s.shape(), 0, 5, &desc);
    EXPECT_EQ(rowcalls, 1);
    EXPECT_EQ(rowpixels, 640);
    rowcalls = rowpixels = 0;
    setclip(0, 0, 63, 20); // now rows are cut: one call per row
    movdfl(s.shape(), 0, 5, &desc);
    EXPECT_EQ(rowcalls, 10);
    EXPECT_EQ(rowpixels, 630);
}

static int relocks, relockresult;
static int acceptinglock(WINDOWSTRUCT *) { return 1; }
static int countingrelock(void)
{
    relocks++;
    return relockresult;
}

TEST_F(MoveTest, LongMovesIntoASurfaceYieldTheLock)
{
    for (int result : {1, 0}) {
        WINDOWSTRUCT *w = createwindow(100, 1000, 16, 0);
        static int surface;
        w->surface = &surface;
        windowhooks.lock = acceptinglock;
        windowhooks.relock = countingrelock;
        relocks = 0;
        relockresult = result;
        ASSERT_EQ(setcurrentwindow(w), 1);
        TESTSHAPE s(0x78, 100, 1000);
        for (size_t i = 16; i < s.bytes.size(); i++)
            s.bytes[i] = 0x11;
        copyshape(s.shape(), 0, 0);
        if (result) {
            EXPECT_EQ(relocks, 2); // after 40,100 pixels, twice
            EXPECT_EQ(readpixel(5, 999), 0x1111u);
        } else {
            EXPECT_EQ(relocks, 1); // the lock was lost: drawing stops
            EXPECT_EQ(readpixel(5, 400), 0x1111u);
            EXPECT_NE(readpixel(5, 401), 0x1111u);
        }
        resetwindowhooks();
    }
}

TEST_F(MoveTest, OneBitWindowsAndPackedShapes)
{
    window(16, 16, 1);
    TESTSHAPE s(0x7B, 4, 4);
    copyshape(s.shape(), 0, 0); // skipped: no row routines for 1 bit
    drawshape(s.shape(), 0, 0);
    window(16, 16, 16);
    s.bytes[0] = 0xFB;
    FatalHookScope scope;
    try {
        drawshape(s.shape(), 0, 0); // 8 bits on 16: no conversion, the row size refuses
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE fb\n");
    }
    try {
        copyshape(s.shape(), 0, 0);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "convertshapedepth - INVALID SOURCE SHAPE TYPE ($fb)\n");
    }
    s.bytes[0] = 0x30;
    try {
        copyshape(s.shape(), 0, 0);
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "movdfl - INVALID SHAPE TYPE ($30)\n");
    }
}

// ---------------------------------------------------------------------------
// Faded drawing.

static uint32_t reduce(uint32_t v, int depth)
{
    if (depth == 16)
        return ((v >> 19) & 31) << 11 | ((v >> 10) & 63) << 5 | ((v >> 3) & 31);
    return ((v >> 19) & 31) << 10 | ((v >> 11) & 31) << 5 | ((v >> 3) & 31);
}

static uint32_t widen(uint32_t p, int depth)
{
    if (depth == 16)
        return ((p >> 11) & 31) << 19 | ((p >> 5) & 63) << 10 | (p & 31) << 3;
    return ((p >> 10) & 31) << 19 | ((p >> 5) & 31) << 11 | (p & 31) << 3;
}

static uint32_t blendref(uint32_t s, uint32_t d)
{
    int a = (int)(s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int c = (int)((s >> shift) & 255) + (int)((((d >> shift) & 255) * (255 - a)) >> 8);
        out |= (uint32_t)(c > 255 ? 255 : c) << shift;
    }
    return out;
}

static uint32_t fadedref(uint32_t s, uint32_t target, int depth)
{
    int a = (int)(s >> 24);
    switch (depth) {
    case 15:
    case 16:
        if (a < 16)
            return target;
        return reduce(a >= 252 ? s : blendref(s, widen(target, depth)), depth);
    case 24: return blendref(s, target);
    case 32: return 0xFF000000u | blendref(s, target);
    default: return (uint32_t)refnearest(blendref(s, argbpalette[target]) | 0xFF000000u);
    }
}

static uint32_t scaled(uint32_t v, int level)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((v >> shift) & 255) * (uint32_t)level >> 8) << shift;
    return out;
}

TEST_F(MoveTest, FadedDrawingMatchesTheReference)
{
    moveloadstandard();
    for (int depth : windowdepths)
        for (int type : {0x7D, 0x78, 0x7B, 0x7A})
            for (int level : {0, 100, 255}) {
                SCOPED_TRACE("type " + std::to_string(type) + " on " + std::to_string(depth) + " level " +
                             std::to_string(level));
                uint32_t clut[256];
                TESTSHAPE s = pictureshape(type, 11, 7, (uint32_t)(type + depth + level), true, clut);
                window(30, 20, depth, 7);
                std::vector<uint32_t> want = snapshot(30, 20);
                setclip(2, 2, 28, 18);
                for (int y = 2; y < 18; y++)
                    for (int x = 2; x < 28; x++) {
                        int sx = x + 3, sy = y - 12; // drawn at (-3, 12)
                        if (sx >= 11 || sy < 0 || sy >= 7)
                            continue;
                        uint32_t v = s.get(sx, sy), source;
                        if (shapetypebpp(type) == 8 && depth == 16)
                            source = level < 255 ? scaled(clut[v], level) : clut[v];
                        else
                            source = scaled(refconvert(type, v, 0x7D, true, clut), level);
                        want[y * 30 + x] = fadedref(source, want[y * 30 + x], depth);
                    }
                drawshapefaded(s.shape(), -3, 12, level);
                resetclip();
                ASSERT_EQ(snapshot(30, 20), want);
            }
}

TEST_F(MoveTest, FadedLevelZeroLeavesSixteenBitsAlone)
{
    for (int depth : {15, 16}) {
        window(8, 8, depth, 3);
        std::vector<uint32_t> before = snapshot(8, 8);
        TESTSHAPE s(0x7D, 8, 8);
        std::fill(s.bytes.begin() + 16, s.bytes.end(), 0xFF);
        drawshapefaded(s.shape(), 0, 0, 0);
        EXPECT_EQ(snapshot(8, 8), before);
    }
}

TEST_F(MoveTest, BrightSourcesAreHeldAtFullIntensity)
{
    // Not premultiplied: white at half alpha over white would wrap round.
    window(4, 1, 16);
    fillmem16(windowcurrent.picture + 16, 8, 0xFFFF);
    TESTSHAPE s(0x7D, 4, 1);
    for (int x = 0; x < 4; x++)
        s.set(x, 0, 0x80FFFFFF);
    drawshapefaded(s.shape(), 0, 0, 255);
    EXPECT_EQ(readpixel(0, 0), 0xFFFFu);
    drawalphashape(s.shape(), 0, 0);
    EXPECT_EQ(readpixel(1, 0), 0xFFFFu);
}

// ---------------------------------------------------------------------------
// Alpha rows and drawalphashape.

TEST_F(MoveTest, AlphaRowsByDepth)
{
    struct {
        int depth;
        uint32_t target, source, result;
    } cases[] = {
        {24, 0x102030, 0x00FFFFFF, 0x102030},       // alpha 0: unchanged
        {24, 0xC8C8C8, 0xFF0A141E, 0x0A141E},       // opaque replaces
        {24, 0xC8C8C8, 0x80404040, 0x404040 + 0x636363},
        {16, 0x1234, 0x08FFFFFF, 0x1234},           // alpha 8: skipped
        {16, 0x1234, 0xFC102030, 0x1106},           // alpha 252: replaced
        {15, 0x7FFF, 0x80000000, 0x3DEF},
        {32, 0x00ABCDEF, 0x80102030, 0x80102030},   // clear target takes the source
        {32, 0xFF000000, 0x80102030, 0xFF102030},
        {32, 0x40404040, 0x80000000, 0xA11F1F1F},
    };
    for (auto &c : cases) {
        window(1, 1, c.depth);
        writepixel(0, 0, c.target);
        TESTSHAPE s(0x7D, 1, 1);
        s.set(0, 0, c.source);
        drawalphashape(s.shape(), 0, 0);
        EXPECT_EQ(readpixel(0, 0), c.result) << c.depth << " " << std::hex << c.source;
    }
    // An 8-bit shape on a 16-bit window through its alpha colour table.
    window(3, 1, 16);
    for (int x = 0; x < 3; x++)
        writepixel(x, 0, 0xFFFF);
    TESTSHAPE s(0x7B, 3, 1);
    uint8_t *e = s.attachclut(CLUT_16A, 3);
    st32(e, 0x0800F800);     // alpha 8: skipped
    st32(e + 4, 0xFF00001F); // opaque
    st32(e + 8, 0x80000000); // half: the target halves
    s.set(0, 0, 0), s.set(1, 0, 1), s.set(2, 0, 2);
    drawalphashape(s.shape(), 0, 0);
    EXPECT_EQ(readpixel(0, 0), 0xFFFFu);
    EXPECT_EQ(readpixel(1, 0), 0x001Fu);
    EXPECT_EQ(readpixel(2, 0), (15u << 11) | (31u << 5) | 15u);
}

TEST_F(MoveTest, HorizflipMirrorsRowsAndHotspot)
{
    for (int type : {0x7B, 0x78, 0x7E, 0x7F, 0x7D}) {
        TESTSHAPE s(type, 5, 2);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 5; x++)
                s.set(x, y, (uint32_t)(0x10203 * (y * 5 + x + 1)) & (shapetypebpp(type) == 8 ? 0xFF : 0xFFFFFF));
        TESTSHAPE original = s;
        setshapehot(s.shape(), 1, 2);
        horizflip(s.shape());
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 5; x++)
                EXPECT_EQ(s.get(x, y), original.get(4 - x, y)) << type;
        EXPECT_EQ(shapexhot(s.shape()), 4);
        EXPECT_EQ(shapeyhot(s.shape()), 2);
    }
    FatalHookScope scope;
    TESTSHAPE four(0x7A, 4, 1);
    try {
        horizflip(four.shape());
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "horizflip - CAN NOT FLIP 4 BIT SHAPES.\n");
    }
    four.bytes[0] = 0xFB;
    try {
        horizflip(four.shape());
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "horizflip - CAN NOT FLIP PACKED SHAPES. PACKTYPE fb\n");
    }
}

TEST_F(MoveTest, BlendpixelBySixteenBitsAndOthers)
{
    window(4, 1, 16);
    for (int x = 0; x < 4; x++)
        writepixel(x, 0, 0xFFFF);
    blendpixel(0, 0, 0x0F000000);
    blendpixel(1, 0, 0xFC0000F8);
    blendpixel(2, 0, 0x80000000);
    blendpixel(9, 0, 0xFF000000); // outside: nothing
    EXPECT_EQ(readpixel(0, 0), 0xFFFFu);
    EXPECT_EQ(readpixel(1, 0), 0x001Fu);
    EXPECT_EQ(readpixel(2, 0), (15u << 11) | (31u << 5) | 15u);

    window(3, 1, 32);
    writepixel(0, 0, 0x80FFFFFF);
    writepixel(1, 0, 0x12345678);
    writepixel(2, 0, 0x12345678);
    // Each channel: source + destination x (65536 - 256 a) / 65536,
    // rounded; alpha 255 - (255 - a)(255 - da) / 255.
    blendpixel(0, 0, 0x40102030);
    EXPECT_EQ(readpixel(0, 0), 0xA0CFDFEFu);
    blendpixel(1, 0, 0xFF000000);
    EXPECT_EQ(readpixel(1, 0), 0xFF000000u);
    blendpixel(2, 0, 0x00FFFFFF);
    EXPECT_EQ(readpixel(2, 0), 0x12345678u);
}

TEST(MoveBlit, CoverageBlitThroughTheTable)
{
    std::vector<uint8_t> table(4096);
    for (int c = 0; c < 16; c++)
        for (int d = 0; d < 256; d++)
            table[(c << 8) + d] = (uint8_t)(c * 16 + d % 16);
    uint8_t coverage[] = {0x12, 0x34, 0xFF, 0xAB, 0xCD, 0xFF};
    uint8_t dest[] = {1, 2, 3, 4, 99, 5, 6, 7, 8, 99};
    coverageblit8(table.data(), coverage, dest, 2, 2, 1, 1);
    EXPECT_EQ(std::vector<uint8_t>(dest, dest + 10),
              (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 99, 0xA5, 0xB6, 0xC7, 0xD8, 99}));
}
