// The polygon filler against a slow reference: for every row the two sides
// that cross it are found afresh (no chains), stepped from their upper
// vertex, and the span between them is filled pixel by pixel.
#include <cfenv>
#include <cmath>
#include <functional>
#include <vector>

#include "lib/gfx/clip.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/pixrow.h"
#include "lib/gfx/poly.h"
#include "lib/gfx/span.h"
#include "lib/gfx/spantest.h"

static double refreciprocal(double value, int n)
{
    return n < 1024 ? value * (double)(n == 0 ? 1.0f : 1.0f / (float)n) : value / n;
}
static float reftruncfloat(double q)
{
    float f = (float)q;
    return std::fabs((double)f) > std::fabs(q) ? std::nextafter(f, 0.0f) : f;
}

struct REFSIDE {
    int32_t top, rows;
    int32_t x0, dxdy;
    int32_t u0, v0;
    float dudy, dvdy;
};

// The sides of an outline, each from its upper vertex; textured sides step
// x by truncation, untextured ones by rounding.
static std::vector<REFSIDE> refsides(const std::vector<POINT2STRUCT> &p, const std::vector<int32_t> &uv, bool textured)
{
    std::vector<REFSIDE> sides;
    int n = (int)p.size();
    for (int i = 0; i < n; i++) {
        int a = (i + n - 1) % n, b = i;
        if (p[b].y < p[a].y)
            std::swap(a, b);
        REFSIDE s{p[a].y, p[b].y - p[a].y, p[a].x * 65536, 0, 0, 0, 0, 0};
        if (s.rows == 0)
            continue;
        double dx = (double)(p[b].x - p[a].x) * 65536.0;
        s.dxdy = textured ? (int32_t)std::trunc(refreciprocal(dx, s.rows)) : (int32_t)std::nearbyint(refreciprocal(dx, s.rows));
        if (textured) {
            s.u0 = uv[2 * a];
            s.v0 = uv[2 * a + 1];
            s.dudy = reftruncfloat(refreciprocal((double)uv[2 * b] - uv[2 * a], s.rows));
            s.dvdy = reftruncfloat(refreciprocal((double)uv[2 * b + 1] - uv[2 * a + 1], s.rows));
        }
        sides.push_back(s);
    }
    return sides;
}

// The side's x, u, v at row y (u and v stepped in doubles, each step
// rounding to a whole 16.16 value).
static void refat(const REFSIDE &s, int y, int32_t *x, int32_t *u, int32_t *v)
{
    int k = y - s.top;
    *x = s.x0 + k * s.dxdy;
    double du = 0, dv = 0;
    for (int j = 0; j < k; j++) {
        du = std::nearbyint(du + (double)s.dudy);
        dv = std::nearbyint(dv + (double)s.dvdy);
    }
    *u = (int32_t)(s.u0 + (int64_t)du);
    *v = (int32_t)(s.v0 + (int64_t)dv);
}

// The clip stages the drawers run, only on the edges the outline crosses.
static std::vector<POINT2STRUCT> refclip(std::vector<POINT2STRUCT> p, std::vector<int32_t> *uv)
{
    int minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
    for (auto &q : p) {
        minx = std::min(minx, q.x), maxx = std::max(maxx, q.x);
        miny = std::min(miny, q.y), maxy = std::max(maxy, q.y);
    }
    POINT2STRUCT *pp = p.data();
    int32_t *aa = uv != nullptr ? uv->data() : nullptr;
    int n = (int)p.size();
    const WINDOWSTRUCT &w = windowcurrent;
    if (minx < w.minx && n >= 3)
        n = clippolyleft(n, &pp, &aa);
    if (maxx > w.maxx && n >= 3)
        n = clippolyright(n, &pp, &aa);
    if (miny < w.miny && n >= 3)
        n = clippolytop(n, &pp, &aa);
    if (maxy > w.maxy && n >= 3)
        n = clippolybottom(n, &pp, &aa);
    if (n < 3)
        return {};
    std::vector<POINT2STRUCT> out(pp, pp + n);
    if (uv != nullptr)
        uv->assign(aa, aa + 2 * n);
    return out;
}

// What fillpoly should leave: covered pixels through the rule.
static std::vector<uint32_t> reffill(const std::vector<POINT2STRUCT> &outline, std::function<uint32_t(uint32_t)> rule)
{
    std::vector<uint32_t> out = windowpixels();
    std::vector<POINT2STRUCT> p = refclip(outline, nullptr);
    if (p.empty())
        return out;
    std::vector<REFSIDE> sides = refsides(p, {}, false);
    const WINDOWSTRUCT &w = windowcurrent;
    for (int y = w.miny; y < w.maxy; y++) {
        std::vector<int32_t> xs;
        for (auto &s : sides)
            if (y >= s.top && y < s.top + s.rows) {
                int32_t x, u, v;
                refat(s, y, &x, &u, &v);
                xs.push_back(x >> 16);
            }
        if (xs.size() != 2)
            continue;
        for (int x = std::max(std::min(xs[0], xs[1]), w.minx); x < std::min(std::max(xs[0], xs[1]), w.maxx); x++)
            out[y * w.width + x] = rule(out[y * w.width + x]);
    }
    return out;
}

struct PolyTest : GfxTest {
    void SetUp() override
    {
        GfxTest::SetUp();
        resetspans();
    }
};

static const std::vector<std::vector<POINT2STRUCT>> outlines = {
    {{0, 0}, {10, 0}, {0, 10}},
    {{0, 10}, {10, 0}, {0, 0}},
    {{5, 5}, {40, 8}, {35, 30}, {3, 25}},
    {{24, 2}, {44, 15}, {36, 38}, {10, 36}, {2, 14}},
    {{-20, -10}, {70, 12}, {8, 60}},      // crosses every edge
    {{3, 1}, {45, 2}, {44, 4}},           // a sliver
    {{47, 39}, {0, 39}, {20, 0}, {47, 0}}, // along the right and bottom edges
    {{30, -50}, {31, 90}, {29, 90}},       // taller than the window
};

TEST_F(PolyTest, FillCoverageMatchesReference)
{
    // First the triangle (0,0) (10,0) (0,10) on its own: the fill takes the
    // top and left edges and leaves the right-hand one, so row y covers the
    // 10 - y pixels from x = 0 to 9 - y and nothing lies below row 9.
    window(48, 40, 8);
    clearwindow(0);
    ASSERT_EQ(fillpoly(7, 3, outlines[0].data(), 0, FILL_SOLID), 1);
    for (int y = 0; y < 40; y++) {
        int covered = 0, last = -1;
        for (int x = 0; x < 48; x++)
            if (readpixel(x, y) == 7)
                covered++, last = x;
        EXPECT_EQ(covered, y < 10 ? 10 - y : 0) << "row " << y;
        if (y < 10) {
            EXPECT_EQ(last, 9 - y);
        }
    }

    for (int depth : {8, 15, 16, 32})
        for (int clipped = 0; clipped < 2; clipped++)
            for (size_t k = 0; k < outlines.size(); k++)
                for (int mode : {FILL_SOLID, FILL_DARKEN}) {
                    WINDOWSTRUCT *win = window(48, 40, depth, 17 + (uint32_t)k);
                    if (clipped)
                        setclip(4, 3, 44, 37);
                    const uint32_t colour = 0x12345678u & (depth == 8 ? 0xFF : depth == 32 ? ~0u : 0x7FFF);
                    std::function<uint32_t(uint32_t)> rule;
                    if (mode == FILL_SOLID)
                        rule = [&](uint32_t) { return colour; };
                    else if (depth == 8)
                        rule = [](uint32_t d) { return (uint32_t)shadetable[d]; };
                    else if (depth == 15)
                        rule = [](uint32_t d) { return (d >> 1) & 0x3DEF; };
                    else if (depth == 16)
                        rule = [](uint32_t d) { return (d >> 1) & 0x7BEF; };
                    else
                        rule = [](uint32_t d) { return (d >> 1) & 0x7F7F7F7F; };
                    std::vector<uint32_t> expected = reffill(outlines[k], rule);
                    fillpoly(colour, (int)outlines[k].size(), outlines[k].data(), clipped ? -1 + (int)k % 3 : 0, mode);
                    ASSERT_EQ(windowpixels(), expected)
                        << "depth " << depth << " outline " << k << " mode " << mode << " clipped " << clipped;
                    freewindow(win);
                }
}

TEST_F(PolyTest, FillEdgeCases)
{
    window(48, 40, 8, 5);
    std::vector<uint32_t> before = windowpixels();
    const POINT2STRUCT above[3] = {{0, -20}, {10, -20}, {5, -1}};
    EXPECT_EQ(fillpoly(1, 3, above, 0, FILL_SOLID), 0);
    const POINT2STRUCT collinear[3] = {{0, 0}, {5, 5}, {10, 10}};
    EXPECT_EQ(fillpoly(1, 3, collinear, 0, FILL_SOLID), 1);
    // A quad cut to a line by the left edge keeps three vertices (the
    // crossing onto (10, 5) and the vertex itself): passed on, nothing drawn.
    setclip(10, 0, 48, 40);
    const POINT2STRUCT line[4] = {{0, 0}, {10, 5}, {10, 15}, {0, 20}};
    EXPECT_EQ(fillpoly(1, 4, line, 0, FILL_SOLID), 1);
    EXPECT_EQ(windowpixels(), before);
    // Cut to a triangle it is drawn.
    const POINT2STRUCT tri[4] = {{0, 0}, {20, 10}, {0, 20}, {0, 10}};
    EXPECT_EQ(fillpoly(1, 4, tri, 0, FILL_SOLID), 1);
    EXPECT_EQ(readpixel(12, 10), 1u);
    // A bow tie walks into a climbing side.
    const POINT2STRUCT bowtie[4] = {{20, 0}, {40, 30}, {40, 0}, {20, 30}};
    EXPECT_EQ(fillpoly(1, 4, bowtie, 0, FILL_SOLID), -1);
    // More points than the clip stages leave room for, modes and depths
    // without fill spans.
    std::vector<POINT2STRUCT> many(61, POINT2STRUCT{1, 1});
    EXPECT_EQ(fillpoly(1, 61, many.data(), 0, FILL_SOLID), 0);
    std::vector<const POINT2STRUCT *> pointers(61, &many[0]);
    EXPECT_EQ(fillpolyptr(1, 61, pointers.data(), 0, FILL_SOLID), 0);
    EXPECT_EQ(fillpoly(1, 3, tri, 0, 2), 0);
    window(16, 16, 24, 3);
    before = windowpixels();
    EXPECT_EQ(fillpoly(1, 3, outlines[0].data(), 0, FILL_SOLID), 0);
    EXPECT_EQ(windowpixels(), before);
}

TEST_F(PolyTest, TallAndWideSpansDivideDirectly)
{
    // 1100 rows and 1280-pixel spans lie past the reciprocal table.
    window(16, 1100, 8, 9);
    const std::vector<POINT2STRUCT> tall = {{0, 0}, {15, 1099}, {0, 1099}};
    std::vector<uint32_t> expected = reffill(tall, [](uint32_t) { return 3u; });
    EXPECT_EQ(fillpoly(3, 3, tall.data(), 0, FILL_SOLID), 1);
    EXPECT_EQ(windowpixels(), expected);

    WINDOWSTRUCT *wide = window(1280, 4, 8, 9);
    TESTSHAPE tex = randomshape(SHAPE_8, 16, 4, 2);
    const POINT2STRUCT quad[4] = {{0, 0}, {1280, 0}, {1280, 4}, {0, 4}};
    const int32_t uv[8] = {0, 0, 16 << 16, 0, 16 << 16, 4 << 16, 0, 4 << 16};
    EXPECT_EQ(drawpoly(tex.shape(), 4, uv, quad, 0, POLY_COPY), 1);
    // Each texel covers exactly 80 pixels of the 1280.
    for (int x = 0; x < 1280; x += 37)
        EXPECT_EQ(readpixel(x, 1), tex.get(x / 80, 1)) << x;
    freewindow(wide);
}

// A reference rule per drawing mode and depth: texel and old pixel to new.
static uint32_t moderule8(int mode, uint32_t t, uint32_t d)
{
    auto shade = [](uint32_t s, uint32_t d) { return s == 255 ? d : s == 254 ? (uint32_t)shadetable[d] : s; };
    switch (mode) {
    case POLY_COPY: return t;
    case POLY_KEY:
    case POLY_BILINEAR: return t == 255 ? d : t;
    case POLY_KEYSHADE: return shade(t, d);
    case POLY_REMAP: return remaptable[t];
    case POLY_REMAPKEY: return remaptable[t] == 255 ? d : remaptable[t];
    case POLY_REMAPKEYSHADE: return shade(remaptable[t], d);
    default: return translucencytables[t][d];
    }
}

struct POLYTEXTURE {
    TESTSHAPE *shape;
    int w, h;
};

// What drawpoly should leave.
static std::vector<uint32_t> polyrefdraw(const std::vector<POINT2STRUCT> &outline, std::vector<int32_t> uv,
                                     POLYTEXTURE tex, int mode)
{
    std::vector<uint32_t> out = windowpixels();
    std::vector<POINT2STRUCT> p = refclip(outline, &uv);
    if (p.empty())
        return out;
    std::vector<REFSIDE> sides = refsides(p, uv, true);
    const WINDOWSTRUCT &w = windowcurrent;
    auto texel = [&](int64_t u, int64_t v) {
        return tex.shape->get((int)std::clamp<int64_t>(u >> 16, 0, tex.w - 1),
                              (int)std::clamp<int64_t>(v >> 16, 0, tex.h - 1));
    };
    for (int y = w.miny; y < w.maxy; y++) {
        std::vector<REFSIDE> crossing;
        for (auto &s : sides)
            if (y >= s.top && y < s.top + s.rows)
                crossing.push_back(s);
        if (crossing.size() != 2)
            continue;
        int32_t x[2], u[2], v[2];
        for (int k = 0; k < 2; k++)
            refat(crossing[k], y, &x[k], &u[k], &v[k]);
        int a = (x[0] >> 16) <= (x[1] >> 16) ? 0 : 1, b = 1 - a;
        int x0 = x[a] >> 16, width = (x[b] >> 16) - x0;
        if (width <= 0)
            continue;
        int64_t du = (int64_t)std::nearbyint(refreciprocal((double)u[b] - u[a], width));
        int64_t dv = (int64_t)std::nearbyint(refreciprocal((double)v[b] - v[a], width));
        for (int i = 0; i < width; i++) {
            int px = x0 + i;
            if (px < w.minx || px >= w.maxx)
                continue;
            uint32_t &d = out[y * w.width + px];
            int64_t uu = u[a] + i * du, vv = v[a] + i * dv;
            if (w.bpp == 8) {
                d = moderule8(mode, texel(uu, vv), d);
            } else if (mode == POLY_BILINEAR) {
                uint32_t block[4];
                for (int k = 0; k < 4; k++)
                    block[k] = rgb565toargb(texel(uu + (k & 1) * 65536, vv + (k >> 1) * 65536));
                d = refblend16(refkernel(bilinearindex((int32_t)uu, (int32_t)vv), block), d);
            } else {
                uint32_t t = texel(uu, vv);
                if (mode == POLY_COPY || mode == POLY_REMAP || t != 0)
                    d = t;
            }
        }
    }
    return out;
}

TEST_F(PolyTest, DrawMatchesReferenceInEveryMode)
{
    TESTRANDOM r(31);
    std::vector<std::vector<uint8_t>> tables(256, std::vector<uint8_t>(256));
    const uint8_t *pointers[256];
    uint8_t remap[256];
    for (int i = 0; i < 256; i++) {
        for (uint8_t &b : tables[i])
            b = (uint8_t)r.next();
        pointers[i] = tables[i].data();
        remap[i] = (uint8_t)(i * 7 + 3);
    }
    settranslucencytables(pointers);
    setremaptable(remap);
    // A ready-made row table for the 8-bit texture (pitch 16), a built one
    // for the 16-bit texture (pitch 40).
    TESTSHAPE tex8 = randomshape(SHAPE_8, 16, 16, 8, true);
    TESTSHAPE tex16 = randomshape(SHAPE_16, 20, 12, 9);
    for (int y = 0; y < 12; y++)
        tex16.set((int)(r.next() % 20), y, 0);
    for (int depth : {8, 16})
        for (size_t k = 0; k < outlines.size(); k++)
            for (int mode = 0; mode < POLY_MODES; mode++) {
                // Orientation computed, or forced either way: the wrong sign
                // walks crossed chains, drawn from right to left.
                const int orientation = (int)(k + mode) % 3 - 1;
                POLYTEXTURE tex = depth == 8 ? POLYTEXTURE{&tex8, 16, 16} : POLYTEXTURE{&tex16, 20, 12};
                WINDOWSTRUCT *win = window(48, 40, depth, 40 + (uint32_t)k);
                if (k % 2 == 1)
                    setclip(4, 3, 44, 37);
                // Texture coordinates a little past the texture on all sides.
                std::vector<int32_t> uv;
                for (size_t i = 0; i < outlines[k].size(); i++) {
                    uv.push_back((int32_t)(r.next() % ((uint32_t)(tex.w + 4) << 16)) - (2 << 16));
                    uv.push_back((int32_t)(r.next() % ((uint32_t)(tex.h + 4) << 16)) - (2 << 16));
                }
                std::vector<uint32_t> expected = polyrefdraw(outlines[k], uv, tex, mode);
                drawpoly(tex.shape->shape(), (int)outlines[k].size(), uv.data(), outlines[k].data(), orientation, mode);
                ASSERT_EQ(windowpixels(), expected)
                    << "depth " << depth << " outline " << k << " mode " << mode << " orientation " << orientation;
                freewindow(win);
            }
}

TEST_F(PolyTest, DrawEdgeCases)
{
    TESTSHAPE tex = randomshape(SHAPE_8, 8, 8, 4);
    window(48, 40, 8, 6);
    std::vector<uint32_t> before = windowpixels();
    const int32_t uv[8] = {0, 0, 8 << 16, 0, 8 << 16, 8 << 16, 0, 8 << 16};
    const POINT2STRUCT above[3] = {{0, -20}, {10, -20}, {5, -1}};
    EXPECT_EQ(drawpoly(tex.shape(), 3, uv, above, 0, POLY_COPY), 0);
    // Translucency before its tables are set: walked, nothing drawn.
    EXPECT_EQ(drawpoly(tex.shape(), 3, uv, outlines[2].data(), 0, POLY_TRANSLUCENT), 1);
    EXPECT_EQ(windowpixels(), before);
    EXPECT_EQ(drawpoly(tex.shape(), 3, uv, outlines[2].data(), 0, POLY_MODES), 0);
    std::vector<POINT2STRUCT> many(61, POINT2STRUCT{1, 1});
    std::vector<const POINT2STRUCT *> pointers(61, &many[0]);
    std::vector<int32_t> manyuv(122);
    EXPECT_EQ(drawpolyptr(tex.shape(), 61, manyuv.data(), pointers.data(), 0, POLY_COPY), 0);
    EXPECT_EQ(drawpoly(tex.shape(), 61, manyuv.data(), many.data(), 0, POLY_COPY), 0);

    // One row high: a single span between the outermost vertices.
    const POINT2STRUCT flat[3] = {{30, 7}, {5, 7}, {18, 7}};
    const int32_t flatuv[6] = {8 << 16, 0, 0, 0, 4 << 16, 0};
    EXPECT_EQ(drawpoly(tex.shape(), 3, flatuv, flat, 0, POLY_COPY), 1);
    for (int x = 5; x < 30; x++)
        EXPECT_EQ(readpixel(x, 7), tex.get((x - 5) * 8 / 25, 0)) << x;
    EXPECT_EQ(readpixel(30, 7), before[7 * 48 + 30]);

    // The pointer form draws what the array form draws.
    window(48, 40, 8, 6);
    const POINT2STRUCT *quad[4] = {&outlines[2][0], &outlines[2][1], &outlines[2][2], &outlines[2][3]};
    EXPECT_EQ(drawpolyptr(tex.shape(), 4, uv, quad, 0, POLY_COPY), 1);
    std::vector<uint32_t> viapointers = windowpixels();
    window(48, 40, 8, 6);
    EXPECT_EQ(drawquad(tex.shape(), outlines[2].data(), 0, POLY_COPY), 1);
    std::vector<uint32_t> viaquad = windowpixels();
    window(48, 40, 8, 6);
    const int32_t whole[8] = {0, 0, (8 << 16) - 1, 0, (8 << 16) - 1, (8 << 16) - 1, 0, (8 << 16) - 1};
    EXPECT_EQ(drawpoly(tex.shape(), 4, whole, outlines[2].data(), 0, POLY_COPY), 1);
    EXPECT_EQ(windowpixels(), viaquad);
    EXPECT_NE(viapointers, before);

    // A bow tie ends early.
    const POINT2STRUCT bowtie[4] = {{20, 0}, {40, 30}, {40, 0}, {20, 30}};
    EXPECT_EQ(drawpoly(tex.shape(), 4, uv, bowtie, 0, POLY_COPY), -1);
    // Windows without texture spans.
    for (int depth : {24, 32, 4}) {
        window(16, 16, depth, 2);
        before = windowpixels();
        EXPECT_EQ(drawpoly(tex.shape(), 3, uv, outlines[0].data(), 0, POLY_COPY), 0) << depth;
        EXPECT_EQ(windowpixels(), before);
    }
}

TEST_F(PolyTest, FifteenBitWindowsKeyWhereSixteenBitOnesFilter)
{
    // The filtering span reads and writes 5:6:5 pixels: on a 15-bit window
    // the filtered mode draws as the keyed one.
    TESTSHAPE tex = randomshape(SHAPE_15, 8, 8, 5);
    for (int y = 0; y < 8; y++)
        tex.set(y, y, 0);
    const int32_t uv[8] = {0, 0, 8 << 16, 0, 8 << 16, 8 << 16, 0, 8 << 16};
    std::vector<uint32_t> drawn[2];
    for (int k = 0; k < 2; k++) {
        window(48, 40, 15, 6);
        ASSERT_EQ(drawpoly(tex.shape(), 4, uv, outlines[2].data(), 0, k == 0 ? POLY_KEY : POLY_BILINEAR), 1);
        drawn[k] = windowpixels();
    }
    EXPECT_EQ(drawn[1], drawn[0]);
}

TEST_F(PolyTest, TextureRowTables)
{
    linpoly();
    // 64 bytes and 256 rows: the ready-made table (4 x 64 >= 256).
    TESTSHAPE a(SHAPE_8, 64, 256);
    ASSERT_EQ(polytexture(a.shape()), 1);
    EXPECT_EQ(texturebias, rowtablebias[6] << 16);
    for (int r : {0, 1, 100, 255})
        EXPECT_EQ(rowtablespace[rowtablebias[6] + r], r * 64);
    // 60 bytes: a built table, rebuilt only when it must grow.
    TESTSHAPE b(SHAPE_8, 60, 30);
    ASSERT_EQ(polytexture(b.shape()), 1);
    EXPECT_EQ(texturebias, rowtablebuiltbias << 16);
    EXPECT_EQ(rowtablespace[rowtablebuiltbias + 30], 30 * 60);
    TESTSHAPE c(SHAPE_16, 30, 90); // the same pitch, taller
    ASSERT_EQ(polytexture(c.shape()), 1);
    EXPECT_EQ(rowtablespace[rowtablebuiltbias + 90], 90 * 60);
    // Pitch 256 has no ready-made table; 16 rows of pitch 8 outgrow theirs.
    TESTSHAPE d(SHAPE_8, 256, 4);
    ASSERT_EQ(polytexture(d.shape()), 1);
    EXPECT_EQ(texturebias, rowtablebuiltbias << 16);
    EXPECT_EQ(rowtablebias[8], -1);
    EXPECT_EQ(rowtablebias[9], -1);
    // A texture taller than the space holds is refused, not overrun.
    TESTSHAPE tall(SHAPE_8, 8, 2000);
    EXPECT_EQ(polytexture(tall.shape()), 0);
    window(16, 16, 8, 3);
    const int32_t uv[6] = {0, 0, 8 << 16, 0, 0, 2000 << 16};
    EXPECT_EQ(drawpoly(tall.shape(), 3, uv, outlines[0].data(), 0, POLY_COPY), 0);
}

TEST_F(PolyTest, WildOutlinesStayInsideTheClipRectangle)
{
    TESTRANDOM r(77);
    TESTSHAPE tex = randomshape(SHAPE_16, 8, 8, 3);
    for (int trial = 0; trial < 400; trial++) {
        int depth = trial % 2 ? 8 : 16;
        WINDOWSTRUCT *win = window(40, 30, depth, 1);
        setclip(5, 4, 35, 26);
        std::vector<uint32_t> before = windowpixels();
        int n = 3 + (int)(r.next() % 8);
        std::vector<POINT2STRUCT> p(n);
        std::vector<int32_t> uv(2 * n);
        for (int i = 0; i < n; i++) {
            int scale = trial % 3 == 0 ? 0x7FFFFFFF : 80;
            // Wide arithmetic: the far points lie near the ends of the range.
            p[i] = {(int32_t)((int64_t)(r.next() % (2u * scale)) - scale + 20),
                    (int32_t)((int64_t)(r.next() % (2u * scale)) - scale + 15)};
            uv[2 * i] = (int32_t)r.next();
            uv[2 * i + 1] = (int32_t)r.next();
        }
        if (depth == 16)
            drawpoly(tex.shape(), n, uv.data(), p.data(), 0, (int)(r.next() % POLY_MODES));
        else
            fillpoly(r.next(), n, p.data(), (int)(r.next() % 3) - 1, (int)(r.next() % 2));
        std::vector<uint32_t> after = windowpixels();
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++) {
                bool outside = x < 5 || x >= 35 || y < 4 || y >= 26;
                ASSERT_TRUE(!outside || after[y * 40 + x] == before[y * 40 + x]) << "trial " << trial;
            }
        freewindow(win);
    }
}
