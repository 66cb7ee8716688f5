// The drawing backend, called as the driver calls it, on a 320 x 200 window:
// which pixels each primitive covers and what colour and depth they take.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/glide/glidepixel.h"

namespace {

GLIDEVERTEXSTRUCT vertex(float x, float y, uint32_t argb = 0xFFFFFFFF, float ooz = 0.0f, float oow = 1.0f,
                         float s = 0.0f, float t = 0.0f)
{
    GLIDEVERTEXSTRUCT v{};
    v.x = x + GLIDE_SNAPBIAS;
    v.y = y + GLIDE_SNAPBIAS;
    v.a = (float)(argb >> 24);
    v.r = (float)((argb >> 16) & 255);
    v.g = (float)((argb >> 8) & 255);
    v.b = (float)(argb & 255);
    v.ooz = ooz;
    v.oow = oow;
    v.tmuvtx[0].sow = s * oow;
    v.tmuvtx[0].tow = t * oow;
    return v;
}

uint16_t rgb565(uint32_t rgb)
{
    return (uint16_t)(((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x001F));
}

class GlideDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        glidestandinreset();
        ASSERT_EQ(glidestandinbackend, &glidedrawbackend);
        ASSERT_EQ(grSstWinOpen(0, 0, 0, 0, 0, 2, 1), 1); // 320 x 200
        frame = glidestandinframe();
    }
    void TearDown() override { glidestandinreset(); }
    // Read through glidestandinframe, which waits for the triangles given.
    uint16_t pixel(int x, int y) const
    {
        const GLIDEFRAMESTRUCT *f = glidestandinframe();
        return f->buffer[f->renderbuffer][y * f->stride / 2 + x];
    }
    uint16_t depth(int x, int y) const
    {
        const GLIDEFRAMESTRUCT *f = glidestandinframe();
        return f->depth[y * f->stride / 2 + x];
    }
    void tri(const GLIDEVERTEXSTRUCT &a, const GLIDEVERTEXSTRUCT &b, const GLIDEVERTEXSTRUCT &c)
    {
        grDrawTriangle(&a, &b, &c);
    }
    // A rectangle of two triangles, one colour and depth.
    void rect(float x0, float y0, float x1, float y1, uint32_t argb, float ooz = 0.0f, float oow = 1.0f)
    {
        GLIDEVERTEXSTRUCT a = vertex(x0, y0, argb, ooz, oow), b = vertex(x1, y0, argb, ooz, oow),
                          c = vertex(x1, y1, argb, ooz, oow), d = vertex(x0, y1, argb, ooz, oow);
        tri(a, b, c);
        tri(c, d, a);
    }
    // A one-level texture of the given format at address 0, selected, and
    // combined with the vertex colour as the driver combines it.
    void texture(int format, int width, int height, const void *texels)
    {
        int big = width > height ? width : height;
        int lod = 8 - (int)std::log2(big);
        GLIDETEXINFOSTRUCT info{lod, lod, 3 - ((int)std::log2(width) - (int)std::log2(height)), format, texels};
        grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, &info);
        grTexSource(0, 0, GLIDEMIPMAP_BOTH, &info);
        modulate();
    }
    void modulate(void)
    {
        grColorCombine(GLIDECOMBINE_SCALEOTHER, GLIDEFACTOR_LOCAL, GLIDELOCAL_ITERATED, GLIDEOTHER_TEXTURE, 0);
        grAlphaCombine(GLIDECOMBINE_SCALEOTHER, GLIDEFACTOR_LOCAL, GLIDELOCAL_ITERATED, GLIDEOTHER_TEXTURE, 0);
    }
    int count(uint16_t value, int x0 = 0, int y0 = 0, int x1 = 320, int y1 = 200) const
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += pixel(x, y) == value;
        return n;
    }
    GLIDEFRAMESTRUCT *frame = nullptr;
};

const uint16_t RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F, WHITE = 0xFFFF;

// ---------------------------------------------------------------- coverage

// With additive blending every cover of a pixel adds one step of red:
// triangles that share edges must leave every pixel at 0 or 1.
TEST_F(GlideDraw, SharedEdgesCoverEachPixelOnce)
{
    grAlphaBlendFunction(GLIDEBLEND_ONE, GLIDEBLEND_ONE, GLIDEBLEND_ONE, GLIDEBLEND_ZERO);
    const uint32_t step = 0xFF080000; // red 8: one step of five bits
    // A square with its corners on pixel centres, split on either diagonal
    // and wound either way: the pixels on the diagonal are half covered by
    // each triangle; those on the top and left edges are in, those on the
    // bottom and right edges out.
    for (int split = 0; split < 4; split++) {
        grBufferClear(0, 0, 0);
        GLIDEVERTEXSTRUCT v[4] = {vertex(10.5f, 10.5f, step), vertex(30.5f, 10.5f, step), vertex(30.5f, 30.5f, step),
                                  vertex(10.5f, 30.5f, step)};
        const GLIDEVERTEXSTRUCT &a = v[split % 2], &b = v[split % 2 + 1], &c = v[split % 2 + 2],
                                &d = v[(split % 2 + 3) % 4];
        if (split < 2) {
            tri(a, b, c);
            tri(c, d, a);
        } else {
            tri(a, c, b);
            tri(c, a, d);
        }
        EXPECT_EQ(count(0x0800, 10, 10, 30, 30), 400) << split;
        EXPECT_EQ(count(0x0800), 400) << split;
    }
    // A fan of sixteen thin triangles around a centre off the pixel grid,
    // with rim vertices on sixteenths: no pixel twice, no hole inside.
    grBufferClear(0, 0, 0);
    const float cx = 200.3f, cy = 100.6f, radius = 60.0f;
    for (int i = 0; i < 16; i++) {
        float a0 = 6.2831853f * i / 16, a1 = 6.2831853f * (i + 1) / 16;
        tri(vertex(cx, cy, step), vertex(cx + radius * std::cos(a0), cy + radius * std::sin(a0), step),
            vertex(cx + radius * std::cos(a1), cy + radius * std::sin(a1), step));
    }
    EXPECT_EQ(count(0x1000), 0);
    for (int y = 50; y < 150; y++)
        for (int x = 150; x < 250; x++) {
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < radius * 0.98 - 1.0) {
                ASSERT_EQ(pixel(x, y), 0x0800) << x << "," << y;
            }
        }
}

// Two triangles meeting on an edge through pixel centres: the pixels on it
// go to the triangle for which it is a left or a top edge.
TEST_F(GlideDraw, EdgeThroughPixelCentresGoesToTheLeftOrTopEdge)
{
    rect(10.5f, 10.5f, 20.5f, 20.5f, 0xFFFF0000); // its right edge, x = 20.5
    rect(20.5f, 10.5f, 30.5f, 20.5f, 0xFF0000FF); // its left edge
    EXPECT_EQ(pixel(19, 15), RED);
    EXPECT_EQ(pixel(20, 15), BLUE);
    EXPECT_EQ(pixel(29, 15), BLUE);
    EXPECT_EQ(pixel(30, 15), 0);
    rect(40.5f, 10.5f, 50.5f, 20.5f, 0xFFFF0000); // its bottom edge, y = 20.5
    rect(40.5f, 20.5f, 50.5f, 30.5f, 0xFF0000FF); // its top edge
    EXPECT_EQ(pixel(45, 19), RED);
    EXPECT_EQ(pixel(45, 20), BLUE);
    EXPECT_EQ(pixel(45, 30), 0);
}

TEST_F(GlideDraw, CullModesDropOneWinding)
{
    struct {
        int mode, clockwisedrawn, anticlockwisedrawn;
    } cases[] = {{GLIDECULL_NONE, 1, 1}, {GLIDECULL_NEGATIVE, 1, 0}, {GLIDECULL_POSITIVE, 0, 1}};
    for (const auto &c : cases) {
        grBufferClear(0, 0, 0);
        grCullMode(c.mode);
        // Clockwise on the screen (y down): right, then down.
        tri(vertex(10, 10), vertex(30, 10), vertex(10, 30));
        tri(vertex(50, 10), vertex(50, 30), vertex(70, 10));
        EXPECT_EQ(pixel(12, 12) == WHITE, c.clockwisedrawn) << c.mode;
        EXPECT_EQ(pixel(52, 12) == WHITE, c.anticlockwisedrawn) << c.mode;
    }
}

TEST_F(GlideDraw, GouraudColourIsIteratedAcrossTheTriangle)
{
    // Red from 0 at x = 0 to 256 at x = 256, constant down the triangle.
    GLIDEVERTEXSTRUCT a = vertex(0, 0, 0xFF000000), b = vertex(256, 0, 0xFF000000), c = vertex(0, 100, 0xFF000000);
    b.r = 256.0f;
    tri(a, b, c);
    for (int x : {0, 7, 8, 100, 128, 200})
        EXPECT_EQ(pixel(x, 10) >> 11, x / 8) << x; // red x + 0.5, five bits
    EXPECT_EQ(pixel(128, 10) & 0x07FF, 0);
}

// ---------------------------------------------------------------- depth

TEST_F(GlideDraw, DepthTestAndMask)
{
    grDepthBufferMode(GLIDEDEPTH_ZBUFFER);
    grDepthBufferFunction(GLIDECMP_LEQUAL);
    grDepthMask(1);
    grBufferClear(0, 0, 0xFFFF);
    EXPECT_EQ(depth(5, 5), 0xFFFF);
    rect(0, 0, 10, 10, 0xFFFF0000, 40000.0f);
    rect(0, 0, 10, 10, 0xFF00FF00, 20000.0f);
    rect(0, 0, 10, 10, 0xFF0000FF, 30000.0f); // behind: hidden
    EXPECT_EQ(pixel(5, 5), GREEN);
    EXPECT_EQ(depth(5, 5), 20000);
    // Without depth writes the colour goes in, the depth stays.
    grDepthMask(0);
    rect(0, 0, 10, 10, 0xFFFFFFFF, 10000.0f);
    EXPECT_EQ(pixel(5, 5), WHITE);
    EXPECT_EQ(depth(5, 5), 20000);
    rect(0, 0, 10, 10, 0xFF0000FF, 15000.0f);
    EXPECT_EQ(pixel(5, 5), BLUE);
    // A bias moves the incoming depth: equal depths then fail "less or
    // equal" when pushed back, pass when pulled forward.
    grDepthMask(1);
    grDepthBiasLevel(1);
    rect(0, 0, 10, 10, 0xFFFF0000, 20000.0f);
    EXPECT_EQ(pixel(5, 5), BLUE);
    grDepthBiasLevel(-1);
    rect(0, 0, 10, 10, 0xFFFF0000, 20000.0f);
    EXPECT_EQ(pixel(5, 5), RED);
    EXPECT_EQ(depth(5, 5), 19999);
    // Depth test off as the driver sets it: always passes, writes nothing.
    grDepthBiasLevel(0);
    grDepthBufferFunction(GLIDECMP_ALWAYS);
    grDepthMask(0);
    rect(0, 0, 10, 10, 0xFF00FF00, 60000.0f);
    EXPECT_EQ(pixel(5, 5), GREEN);
    EXPECT_EQ(depth(5, 5), 19999);
}

TEST_F(GlideDraw, WBufferingKeepsTheNearerByW)
{
    grDepthBufferMode(GLIDEDEPTH_WBUFFER);
    grDepthBufferFunction(GLIDECMP_LEQUAL);
    grDepthMask(1);
    grBufferClear(0, 0, 0xFFFF);
    rect(0, 0, 10, 10, 0xFFFF0000, 0.0f, 1.0f / 100.0f);
    rect(0, 0, 10, 10, 0xFF00FF00, 0.0f, 1.0f / 10.0f);
    rect(0, 0, 10, 10, 0xFF0000FF, 0.0f, 1.0f / 11.0f);
    EXPECT_EQ(pixel(5, 5), GREEN);
    uint16_t near = depth(5, 5);
    rect(20, 0, 30, 10, 0xFF0000FF, 0.0f, 1.0f / 1000.0f);
    EXPECT_LT(near, depth(25, 5)); // the stored value grows with w
    // The 16-bit form spans w from 1 to 2^16: nearer is 0, beyond is 65535.
    EXPECT_EQ(glidewdepth(2.0f), 0u);
    EXPECT_EQ(glidewdepth(1.0f / 70000.0f), 0xFFFFu);
    EXPECT_EQ(glidewdepth(std::numeric_limits<float>::quiet_NaN()), 0xFFFFu);
}

// ---------------------------------------------------------------- pixel tests

TEST_F(GlideDraw, AlphaTestAgainstTheReference)
{
    grAlphaTestFunction(GLIDECMP_GREATER);
    grAlphaTestReferenceValue(16);
    struct {
        uint32_t alpha;
        int drawn;
    } cases[] = {{0, 0}, {16, 0}, {17, 1}, {255, 1}};
    int x = 0;
    for (const auto &c : cases) {
        rect((float)x, 0, (float)x + 4, 4, c.alpha << 24 | 0xFFFFFF);
        EXPECT_EQ(pixel(x + 1, 1) == WHITE, c.drawn) << c.alpha;
        x += 10;
    }
}

TEST_F(GlideDraw, ChromaKeyDropsTheKeyColour)
{
    const uint16_t texels[2] = {0xF800, 0x001F}; // red, blue
    texture(GLIDETEX_RGB565, 2, 1, texels);
    grTexFilterMode(0, GLIDEFILTER_POINT, GLIDEFILTER_POINT);
    grChromakeyValue(0xFF0000FF); // blue; its alpha byte is no part of the key
    grChromakeyMode(1);
    GLIDEVERTEXSTRUCT a = vertex(0, 0, 0xFFFFFFFF, 0, 1, 0, 0), b = vertex(20, 0, 0xFFFFFFFF, 0, 1, 256, 0),
                      c = vertex(20, 10, 0xFFFFFFFF, 0, 1, 256, 256), d = vertex(0, 10, 0xFFFFFFFF, 0, 1, 0, 256);
    tri(a, b, c);
    tri(c, d, a);
    EXPECT_EQ(pixel(5, 5), RED);
    EXPECT_EQ(pixel(15, 5), 0);
    grChromakeyMode(0);
    tri(a, b, c);
    tri(c, d, a);
    EXPECT_EQ(pixel(15, 5), BLUE);
}

// The driver's three blend settings, source red at alpha 128 over blue.
TEST_F(GlideDraw, BlendModes)
{
    struct {
        int source, destination;
        uint16_t expected;
    } cases[] = {
        {GLIDEBLEND_SRCALPHA, GLIDEBLEND_ONEMINUSSRCALPHA, (uint16_t)(16 << 11 | 15)}, // 128 red, 127 blue
        {GLIDEBLEND_SRCALPHA, GLIDEBLEND_ONE, (uint16_t)(16 << 11 | 31)},              // added
        {GLIDEBLEND_ZERO, GLIDEBLEND_ONEMINUSSRCALPHA, (uint16_t)15},                  // destination dimmed
    };
    for (const auto &c : cases) {
        grAlphaBlendFunction(GLIDEBLEND_ONE, GLIDEBLEND_ZERO, GLIDEBLEND_ONE, GLIDEBLEND_ZERO);
        rect(0, 0, 4, 4, 0xFF0000FF);
        grAlphaBlendFunction(c.source, c.destination, GLIDEBLEND_ONE, GLIDEBLEND_ZERO);
        rect(0, 0, 4, 4, 0x80FF0000);
        EXPECT_EQ(pixel(1, 1), c.expected) << c.source << "," << c.destination;
    }
}

TEST_F(GlideDraw, TableFogByW)
{
    uint8_t table[GLIDEFOG_ENTRIES];
    for (int i = 0; i < GLIDEFOG_ENTRIES; i++)
        table[i] = (uint8_t)(i * 4);
    grFogTable(table);
    grFogColorValue(0xFFFFFF);
    grFogMode(GLIDEFOG_TABLE);
    // Entry i stands for w = 2^(3 + i/4) / (8 - i%4): at those w the fog is
    // the entry, in between it is interpolated.
    struct {
        int index;
    } cases[] = {{1}, {10}, {21}, {40}, {62}};
    int x = 0;
    for (const auto &c : cases) {
        float w = std::pow(2.0f, 3.0f + (float)(c.index >> 2)) / (float)(8 - (c.index & 3));
        rect((float)x, 0, (float)x + 4, 4, 0xFF000000, 0.0f, 1.0f / w);
        EXPECT_NEAR(pixel(x + 1, 1) >> 11, (c.index * 4) >> 3, 1) << c.index;
        x += 10;
    }
    grFogMode(GLIDEFOG_DISABLE);
    rect(0, 0, 4, 4, 0xFF000000, 0.0f, 1.0f / 1000.0f);
    EXPECT_EQ(pixel(1, 1), 0);
}

TEST_F(GlideDraw, ClipWindowExcludesRightAndBottom)
{
    grClipWindow(10, 20, 30, 40);
    grBufferClear(0x00FFFFFF, 0, 0xFFFF); // the clear keeps to the clip window too
    EXPECT_EQ(count(WHITE), 20 * 20);
    // Depth too, when depth writes are on: up to the last row and column
    // inside.
    grDepthMask(1);
    grBufferClear(0, 0, 0x1234);
    EXPECT_EQ(depth(10, 20), 0x1234);
    EXPECT_EQ(depth(29, 39), 0x1234);
    EXPECT_EQ(depth(30, 39), 0xFFFF);
    EXPECT_EQ(depth(29, 40), 0xFFFF);
    EXPECT_EQ(depth(9, 20), 0xFFFF);
    grDepthMask(0);
    grClipWindow(0, 0, 320, 200);
    grBufferClear(0, 0, 0xFFFF);
    grClipWindow(10, 20, 30, 40);
    rect(-5, -5, 400, 300, 0xFFFF0000);
    EXPECT_EQ(count(RED), 20 * 20);
    EXPECT_EQ(count(RED, 10, 20, 30, 40), 20 * 20);
    // Limits beyond the window are the window's.
    grClipWindow(300, 190, 5000, 5000);
    rect(-5, -5, 400, 300, 0xFF0000FF);
    EXPECT_EQ(count(BLUE), 20 * 10);
    // Lines and points keep to it as well.
    grClipWindow(10, 10, 20, 20);
    GLIDEVERTEXSTRUCT a = vertex(0.5f, 15.5f, 0xFF00FF00), b = vertex(300.5f, 15.5f, 0xFF00FF00);
    grDrawLine(&a, &b);
    GLIDEVERTEXSTRUCT p = vertex(25.5f, 15.5f, 0xFF00FF00);
    grDrawPoint(&p);
    EXPECT_EQ(count(GREEN), 10);
    EXPECT_EQ(count(GREEN, 10, 15, 20, 16), 10);
}

TEST_F(GlideDraw, LinesAndPoints)
{
    GLIDEVERTEXSTRUCT a = vertex(10.5f, 5.5f, 0xFFFF0000), b = vertex(20.5f, 5.5f, 0xFFFF0000);
    grDrawLine(&a, &b);
    EXPECT_EQ(count(RED), 10); // the last vertex is the next line's
    EXPECT_EQ(count(RED, 10, 5, 20, 6), 10);
    GLIDEVERTEXSTRUCT c = vertex(40.5f, 10.5f, 0xFF0000FF), d = vertex(50.5f, 30.5f, 0xFF0000FF);
    grAADrawLine(&c, &d); // anti-aliased lines are plain lines
    EXPECT_EQ(count(BLUE), 20); // one pixel a row of the longer extent
    GLIDEVERTEXSTRUCT p = vertex(100.9f, 100.1f, 0xFF00FF00);
    grDrawPoint(&p);
    EXPECT_EQ(pixel(100, 100), GREEN);
    GLIDEVERTEXSTRUCT t[3] = {vertex(60, 60), vertex(80, 60), vertex(60, 80)};
    grAADrawTriangle(&t[0], &t[1], &t[2], 1, 1, 1);
    EXPECT_EQ(pixel(65, 65), WHITE);
}

// ---------------------------------------------------------------- textures

// One texel of each format the driver uses, as a point with a white
// vertex colour: its colour reaches the buffer, its alpha the alpha test.
TEST_F(GlideDraw, TextureFormats)
{
    uint32_t palette[256] = {};
    palette[0x5A] = 0x12345678; // the top byte is no part of a palette entry
    grTexDownloadTable(0, GLIDETABLE_PALETTE, palette);
    struct {
        int format;
        uint16_t texel;
        uint32_t argb;
    } cases[] = {
        {GLIDETEX_RGB332, 0xE1, 0xFFFF0055},  {GLIDETEX_ALPHAINTENSITY44, 0x7F, 0x77FFFFFF},
        {GLIDETEX_P8, 0x5A, 0xFF345678},      {GLIDETEX_RGB565, 0x07E0, 0xFF00FF00},
        {GLIDETEX_ARGB1555, 0xFC00, 0xFFFF0000}, {GLIDETEX_ARGB1555, 0x001F, 0x000000FF},
        {GLIDETEX_ARGB4444, 0x8F00, 0x88FF0000}, {GLIDETEX_AP88, 0x405A, 0x40345678},
    };
    grAlphaTestFunction(GLIDECMP_GREATER);
    int x = 0;
    for (const auto &c : cases) {
        texture(c.format, 1, 1, &c.texel);
        uint32_t alpha = c.argb >> 24;
        GLIDEVERTEXSTRUCT p = vertex(x + 0.5f, 0.5f, 0xFFFFFFFF, 0, 1, 128, 128);
        grAlphaTestReferenceValue(alpha == 0 ? 0 : alpha - 1);
        grDrawPoint(&p);
        EXPECT_EQ(pixel(x, 0), alpha == 0 ? 0 : rgb565(c.argb)) << c.format << " " << c.texel;
        grAlphaTestReferenceValue(alpha);
        p.y += 1.0f;
        grDrawPoint(&p);
        EXPECT_EQ(pixel(x, 1), 0) << c.format << " " << c.texel;
        x++;
    }
}

TEST_F(GlideDraw, PaletteTextureScaledUp)
{
    // A 4 x 4 texture of palette indices 0 .. 15 over 8 x 8 pixels.
    uint8_t texels[16];
    uint32_t palette[256] = {};
    for (int i = 0; i < 16; i++) {
        texels[i] = (uint8_t)i;
        palette[i] = (uint32_t)(i * 16) << 16 | (uint32_t)(255 - i * 16);
    }
    grTexDownloadTable(0, GLIDETABLE_PALETTE, palette);
    texture(GLIDETEX_P8, 4, 4, texels);
    grTexFilterMode(0, GLIDEFILTER_POINT, GLIDEFILTER_POINT);
    GLIDEVERTEXSTRUCT a = vertex(0, 0, 0xFFFFFFFF, 0, 1, 0, 0), b = vertex(8, 0, 0xFFFFFFFF, 0, 1, 256, 0),
                      c = vertex(8, 8, 0xFFFFFFFF, 0, 1, 256, 256), d = vertex(0, 8, 0xFFFFFFFF, 0, 1, 0, 256);
    tri(a, b, c);
    tri(c, d, a);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(pixel(x, y), rgb565(palette[y / 2 * 4 + x / 2])) << x << "," << y;
    // A new palette recolours the texture without a new download.
    palette[5] = 0xFFFFFF;
    grTexDownloadTable(0, GLIDETABLE_PALETTE, palette);
    tri(a, b, c);
    tri(c, d, a);
    EXPECT_EQ(pixel(2, 2), WHITE);
}

// Points read the texture where s/256 and t/256 say, as fractions of the
// width and height: point or bilinear, wrapped or clamped.
TEST_F(GlideDraw, FilteringAndClamping)
{
    const uint16_t texels[2] = {0x0000, 0xFFFF}; // black, white
    texture(GLIDETEX_RGB565, 2, 1, texels);
    struct {
        int filter, clamp;
        float s;
        uint16_t expected;
    } cases[] = {
        {GLIDEFILTER_POINT, GLIDECLAMP_WRAP, 0.25f, 0},
        {GLIDEFILTER_POINT, GLIDECLAMP_WRAP, 0.75f, WHITE},
        {GLIDEFILTER_POINT, GLIDECLAMP_WRAP, 1.25f, 0},      // the texture again
        {GLIDEFILTER_POINT, GLIDECLAMP_CLAMP, 1.25f, WHITE}, // the edge texel
        {GLIDEFILTER_POINT, GLIDECLAMP_CLAMP, -3.0f, 0},
        {GLIDEFILTER_BILINEAR, GLIDECLAMP_CLAMP, 0.5f, rgb565(0x7F7F7F)}, // halfway
        {GLIDEFILTER_BILINEAR, GLIDECLAMP_CLAMP, 0.25f, 0},
        {GLIDEFILTER_BILINEAR, GLIDECLAMP_WRAP, 0.0f, rgb565(0x7F7F7F)}, // between the last and the first
        {GLIDEFILTER_BILINEAR, GLIDECLAMP_CLAMP, 0.0f, 0},
    };
    int x = 0;
    for (const auto &c : cases) {
        grTexFilterMode(0, c.filter, c.filter);
        grTexClampMode(0, c.clamp, c.clamp);
        GLIDEVERTEXSTRUCT p = vertex(x + 0.5f, 0.5f, 0xFFFFFFFF, 0, 0.5f, c.s * 256, 128);
        grDrawPoint(&p);
        EXPECT_EQ(pixel(x, 0), c.expected) << x;
        x++;
    }
}

// A texture seen from far off reads its smaller levels when mip-mapping is
// on, and its largest level when it is off.
TEST_F(GlideDraw, MipLevelsByScreenSize)
{
    // 4 x 4 red, 2 x 2 green, 1 x 1 blue.
    std::vector<uint16_t> texels(16, RED);
    texels.insert(texels.end(), 4, GREEN);
    texels.push_back(BLUE);
    GLIDETEXINFOSTRUCT info{8, 6, 3, GLIDETEX_RGB565, texels.data()};
    grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, &info);
    grTexSource(0, 0, GLIDEMIPMAP_BOTH, &info);
    modulate();
    grTexFilterMode(0, GLIDEFILTER_POINT, GLIDEFILTER_POINT);
    struct {
        int mipmap;
        float repeats; // the texture's repeats across 16 pixels
        uint16_t expected;
    } cases[] = {{1, 4, RED}, {1, 8, GREEN}, {1, 16, BLUE}, {1, 64, BLUE}, {GLIDEMIPMAP_DISABLE, 16, RED}};
    for (const auto &c : cases) {
        grTexMipMapMode(0, c.mipmap, 0);
        float s = 256 * c.repeats;
        GLIDEVERTEXSTRUCT a = vertex(0, 0, 0xFFFFFFFF, 0, 1, 0, 0), b = vertex(16, 0, 0xFFFFFFFF, 0, 1, s, 0),
                          d = vertex(0, 16, 0xFFFFFFFF, 0, 1, 0, s), e = vertex(16, 16, 0xFFFFFFFF, 0, 1, s, s);
        tri(a, b, e);
        tri(e, d, a);
        EXPECT_EQ(pixel(7, 7), c.expected) << c.repeats << " " << c.mipmap;
    }
}

// ---------------------------------------------------------------- bad input

TEST_F(GlideDraw, BadInputIsSkippedOrClipped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct {
        float x0, y0, x1, y1, x2, y2;
        int filled; // pixels expected
    } cases[] = {
        {nan, 0, 10, 0, 0, 10, 0},          {0, 0, inf, 0, 0, 10, 0},           {0, 0, 10, -inf, 0, 10, 0},
        {0, 0, 1e30f, 0, 0, 1e30f, 0},      {5, 5, 5, 5, 5, 5, 0},              {0, 0, 100, 100, 200, 200, 0},
        // Huge but within reach: clipped to the window, which it covers.
        {-1e6f, -1e6f, 1e6f, -1e6f, 0, 1e6f, 320 * 200},
    };
    for (const auto &c : cases) {
        grBufferClear(0, 0, 0);
        tri(vertex(c.x0, c.y0), vertex(c.x1, c.y1), vertex(c.x2, c.y2));
        EXPECT_EQ(count(WHITE), c.filled) << c.x0 << " " << c.x1;
    }
    // Values that make no number, on a triangle that is there.
    grBufferClear(0, 0, 0);
    GLIDEVERTEXSTRUCT v[3] = {vertex(0, 0), vertex(50, 0), vertex(0, 50)};
    for (GLIDEVERTEXSTRUCT &x : v)
        x.r = x.ooz = x.oow = x.tmuvtx[0].sow = nan;
    grDepthBufferMode(GLIDEDEPTH_WBUFFER);
    grFogMode(GLIDEFOG_TABLE);
    tri(v[0], v[1], v[2]);
    GLIDEVERTEXSTRUCT line[2] = {vertex(nan, 0), vertex(1e30f, 5)};
    grDrawLine(&line[0], &line[1]);
    grDrawPoint(&line[0]);
    grDrawTriangle(nullptr, &v[0], &v[1]);
    grDrawLine(nullptr, nullptr);
    grDrawPoint(nullptr);
    grFogTable(nullptr);
    grTexDownloadTable(0, GLIDETABLE_PALETTE, nullptr);
    grClipWindow(50, 50, 10, 10); // empty: neither drawing nor clearing touches a pixel
    grBufferClear(0x00FFFFFF, 0, 0);
    tri(vertex(0, 0), vertex(300, 0), vertex(0, 190));
    EXPECT_EQ(count(WHITE), 0);
}

// Texture records the card has no room or no format for are refused whole:
// memory keeps what it had, and a refused source draws nothing textured.
TEST_F(GlideDraw, TexturesBeyondMemoryOrFormatAreRefused)
{
    const uint16_t texels[2] = {0xF800, 0xF800};
    texture(GLIDETEX_RGB565, 2, 1, texels);
    rect(0, 0, 4, 4, 0xFFFFFFFF);
    EXPECT_EQ(pixel(1, 1), RED);
    std::vector<uint8_t> big(256 * 256 * 2, 0xAA);
    std::vector<uint8_t> before = glidetexturememory;
    struct {
        uint32_t start;
        GLIDETEXINFOSTRUCT info;
    } cases[] = {
        {glidestandin.tmuram - 8, {0, 0, 3, GLIDETEX_RGB565, big.data()}}, // runs past the end
        {0xFFFFFFF0u, {8, 8, 3, GLIDETEX_RGB565, big.data()}},             // starts past it
        {0, {0, 0, 3, 3, big.data()}},                                     // a format the card has not here
        {0, {0, 0, 3, 99, big.data()}},
        {0, {0, 9, 3, GLIDETEX_RGB565, big.data()}}, // level codes out of order or range
        {0, {4, 5, 3, GLIDETEX_RGB565, big.data()}},
        {0, {0, 0, 7, GLIDETEX_RGB565, big.data()}}, // aspect
    };
    for (const auto &c : cases) {
        grTexDownloadMipMap(0, c.start, GLIDEMIPMAP_BOTH, &c.info);
        EXPECT_TRUE(glidetexturememory == before) << c.start << " " << c.info.format;
        grTexSource(0, c.start, GLIDEMIPMAP_BOTH, &c.info);
        rect(0, 0, 4, 4, 0xFFFFFFFF);
        EXPECT_EQ(pixel(1, 1), RED) << c.start << " " << c.info.format; // nothing drawn over it
    }
    GLIDETEXINFOSTRUCT nopixels{8, 8, 3, GLIDETEX_RGB565, nullptr};
    grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, &nopixels);
    grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, nullptr);
    grTexSource(0, 0, GLIDEMIPMAP_BOTH, nullptr);
    EXPECT_TRUE(glidetexturememory == before);
}

// With the source's size known, a download reads no more than its source
// holds: an 8 x 8 texture of 16-bit texels needs 128 bytes.
TEST_F(GlideDraw, DownloadsLongerThanTheirSourceAreRefused)
{
    static std::vector<uint8_t> source(128, 0x5A);
    static long holds;
    glidestandin.sourcebytes = [](const void *data) { return data == source.data() ? holds : -1L; };
    const struct {
        int format;
        long holds;
        bool taken;
    } cases[] = {
        {GLIDETEX_RGB565, 128, true}, {GLIDETEX_RGB565, 127, false}, {GLIDETEX_P8, 64, true},
        {GLIDETEX_P8, 63, false},     {GLIDETEX_RGB565, -1, true},
    };
    for (const auto &c : cases) {
        glidestandin.longdownloads = 0;
        holds = c.holds;
        std::vector<uint8_t> blank(glidetexturememory.size(), 0);
        glidetexturememory = blank;
        GLIDETEXINFOSTRUCT info{5, 5, 3, c.format, source.data()};
        grTexDownloadMipMap(0, 0, GLIDEMIPMAP_BOTH, &info);
        EXPECT_EQ(glidestandin.longdownloads, c.taken ? 0 : 1) << c.holds;
        EXPECT_EQ(!glidetexturememory.empty() && glidetexturememory[0] == 0x5A, c.taken) << c.holds;
    }
    glidestandin.sourcebytes = nullptr;
}

// ---------------------------------------------------------------- frame buffer

TEST_F(GlideDraw, LfbWriteAndReadRoundTrip)
{
    uint16_t in[6 * 3], out[6 * 3] = {};
    for (int i = 0; i < 18; i++)
        in[i] = (uint16_t)(i * 3001);
    ASSERT_EQ(grLfbWriteRegion(GLIDEBUFFER_BACK, 100, 50, GLIDELFBWRITE_565, 6, 3, 12, in), 1);
    ASSERT_EQ(grLfbReadRegion(GLIDEBUFFER_BACK, 100, 50, 6, 3, 12, out), 1);
    EXPECT_EQ(memcmp(in, out, sizeof in), 0);
    EXPECT_EQ(pixel(101, 51), in[7]);
    // Through a lock, and over what was drawn.
    rect(0, 0, 4, 4, 0xFFFF0000);
    GLIDELFBINFOSTRUCT info{};
    info.size = sizeof info;
    ASSERT_EQ(grLfbLock(GLIDELFB_WRITEONLY, GLIDEBUFFER_BACK, GLIDELFBWRITE_ANY, 0, 0, &info), 1);
    ((uint16_t *)info.lfbptr)[info.stride / 2 + 1] = 0x1234;
    grLfbUnlock(GLIDELFB_WRITEONLY, GLIDEBUFFER_BACK);
    uint16_t two[2];
    ASSERT_EQ(grLfbReadRegion(GLIDEBUFFER_BACK, 0, 1, 2, 1, 4, two), 1);
    EXPECT_EQ(two[0], RED);
    EXPECT_EQ(two[1], 0x1234);
}

// The swap puts the drawn frame on the program's screen; closing the
// window gives the screen back.
TEST_F(GlideDraw, SwapShowsTheFrontBufferOnTheScreen)
{
    grRenderBuffer(GLIDEBUFFER_BACK);
    grBufferClear(0x000000FF, 0, 0xFFFF);
    rect(10, 10, 20, 20, 0xFFFF0000);
    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1); // the black window
    EXPECT_EQ(screen.width, 320);
    grBufferSwap(1);
    ASSERT_EQ(platddscanout(&screen), 1);
    EXPECT_EQ(screen.bitcount, 16);
    auto at = [&](int x, int y) { return (uint16_t)(screen.pixels[(y * 320 + x) * 2] | screen.pixels[(y * 320 + x) * 2 + 1] << 8); };
    EXPECT_EQ(at(15, 15), RED);
    EXPECT_EQ(at(5, 5), BLUE);
    // Written straight into the front buffer: on the screen at once.
    uint16_t green = GREEN;
    grLfbWriteRegion(GLIDEBUFFER_FRONT, 0, 0, GLIDELFBWRITE_565, 1, 1, 2, &green);
    ASSERT_EQ(platddscanout(&screen), 1);
    EXPECT_EQ(at(0, 0), GREEN);
    grSstWinClose();
    EXPECT_EQ(platddscanout(&screen), 0); // no primary in this program
}

// The swap waits for the display's refresh as many times as its interval
// asks, the new frame on the screen from the first; an interval of 0 swaps
// at once.
TEST_F(GlideDraw, SwapWaitsItsIntervalInRefreshesWithTheFrameShown)
{
    static int waits;
    static uint16_t shownatfirst;
    static const PLATDISPLAYBACKEND refreshing = {"refreshing", nullptr, [] {
                                                      PLATDDSCANOUT screen;
                                                      if (waits++ == 0 && platddscanout(&screen))
                                                          shownatfirst = (uint16_t)(screen.pixels[0] | screen.pixels[1] << 8);
                                                  }};
    const PLATDISPLAYBACKEND *kept = platdisplaybackend;
    platdisplaybackend = &refreshing;
    const uint32_t colours[] = {0x000000FF, 0x0000FF00, 0x00FF0000};
    for (int interval = 0; interval < 3; interval++) {
        SCOPED_TRACE("interval " + std::to_string(interval));
        grRenderBuffer(GLIDEBUFFER_BACK);
        grBufferClear(colours[interval], 0, 0xFFFF);
        waits = 0;
        shownatfirst = 0;
        grBufferSwap(interval);
        EXPECT_EQ(waits, interval);
        if (interval > 0) {
            EXPECT_EQ(shownatfirst, rgb565(colours[interval]));
        }
    }
    platdisplaybackend = kept;
}

// Every size of the resolution table opens with its buffers and draws to
// its corners.
TEST_F(GlideDraw, EveryResolutionDraws)
{
    for (int code = 0; code < GLIDERES_COUNT; code++) {
        int width, height;
        ASSERT_TRUE(gliderestable(code, &width, &height));
        ASSERT_EQ(grSstWinOpen(0, code, 0, 0, 0, 2, 1), 1) << code;
        EXPECT_EQ(frame->width, width);
        EXPECT_EQ(frame->depth.size(), frame->buffer[0].size());
        rect(-1, -1, (float)width + 1, (float)height + 1, 0xFFFFFFFF);
        EXPECT_EQ(pixel(0, 0), WHITE);
        EXPECT_EQ(pixel(width - 1, height - 1), WHITE);
    }
    ASSERT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 0), 1);
    EXPECT_TRUE(frame->depth.empty());
    grDepthBufferMode(GLIDEDEPTH_ZBUFFER); // no depth buffer: no test
    rect(0, 0, 4, 4, 0xFFFF0000, 100.0f);
    EXPECT_EQ(pixel(1, 1), RED);
}

// A mode switch closes the window and opens it again, mostly at the same
// size: what was drawn before is gone, in both colour buffers and the
// depth buffer, and a closed window takes no drawing.
TEST_F(GlideDraw, AReopenedWindowStartsClear)
{
    grDepthBufferMode(GLIDEDEPTH_ZBUFFER);
    grDepthMask(1);
    for (int buffer : {GLIDEBUFFER_FRONT, GLIDEBUFFER_BACK}) {
        grRenderBuffer(buffer);
        rect(0, 0, 10, 10, 0xFFFF0000, 100.0f);
    }
    grSstWinClose();
    rect(20, 20, 30, 30, 0xFFFF0000, 100.0f);
    ASSERT_EQ(grSstWinOpen(0, 0, 0, 0, 0, 2, 1), 1);
    grDepthBufferMode(GLIDEDEPTH_ZBUFFER);
    for (int buffer : {GLIDEBUFFER_FRONT, GLIDEBUFFER_BACK}) {
        grRenderBuffer(buffer);
        EXPECT_EQ(count(0), 320 * 200) << buffer;
    }
    EXPECT_EQ(depth(5, 5), 0xFFFF);
    EXPECT_EQ(depth(25, 25), 0xFFFF);
    // So is one opened at another size, smaller or larger, though the
    // buffers keep the room of the largest.
    for (int code : {7, 0, 7}) {
        int width, height;
        ASSERT_TRUE(gliderestable(code, &width, &height));
        grDepthBufferMode(GLIDEDEPTH_ZBUFFER);
        grDepthMask(1);
        for (int buffer : {GLIDEBUFFER_FRONT, GLIDEBUFFER_BACK}) {
            grRenderBuffer(buffer);
            rect(-1, -1, 2000, 2000, 0xFFFF0000, 100.0f);
        }
        EXPECT_NE(depth(0, 0), 0xFFFF);
        ASSERT_EQ(grSstWinOpen(0, code, 0, 0, 0, 2, 1), 1);
        grDepthBufferMode(GLIDEDEPTH_ZBUFFER);
        for (int buffer : {GLIDEBUFFER_FRONT, GLIDEBUFFER_BACK}) {
            grRenderBuffer(buffer);
            EXPECT_EQ(count(0, 0, 0, frame->width, frame->height), frame->width * frame->height) << code;
        }
        EXPECT_EQ(depth(frame->width - 1, frame->height - 1), 0xFFFF) << code;
        EXPECT_EQ(depth(0, 0), 0xFFFF) << code;
    }
    // A refused open leaves no window to draw into.
    glidestandin.failresolution = 7;
    EXPECT_EQ(grSstWinOpen(0, 7, 0, 0, 0, 2, 1), 0);
    EXPECT_EQ(frame->open, 0);
    EXPECT_TRUE(frame->depth.empty());
}

} // namespace

// ---------------------------------------------------------------- the eight-pixel span

// The usual faces' span loop, eight pixels at once, against the pixel
// pipeline one pixel at a time: over random pipelines it takes, random
// buffers and iterated values (with values no pixel should meet: negative,
// huge, not-a-number), every colour and depth word must come out the same.
// The row ends where the span ends, so a read or write past it would show
// under the address sanitizer.
TEST(GlideSpan, EightPixelsAtOnceMatchThePixelPipeline)
{
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    auto pick = [&next](int n) { return (int)(next() % (uint32_t)n); };
    const float odd[] = {0.0f, -0.0f, -3.5f, 1.0e12f, -1.0e12f, 70000.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    auto value = [&](float scale) {
        if (pick(40) == 0)
            return odd[pick(8)];
        return ((float)(next() % 100000) / 100000.0f) * scale - scale * 0.1f;
    };
    std::vector<uint8_t> texels(2 * 256 * 256 + 2 * 128 * 128);
    for (uint8_t &t : texels)
        t = (uint8_t)next();

    int drawn = 0, blocked = 0;
    for (int round = 0; round < 4000; round++) {
        GLIDEPIPESTRUCT p{};
        p.depthtest = 1;
        p.depthfunction = GLIDECMP_LEQUAL;
        p.depthwrite = pick(4) != 0;
        p.depthbias = pick(3) == 0 ? pick(140000) - 70000 : 0;
        p.colourshade = p.alphashade = GLIDESHADE_OTHERXLOCAL;
        p.colourlocal = pick(4) == 0 ? GLIDELOCAL_CONSTANT : GLIDELOCAL_ITERATED;
        p.alphalocal = pick(4) == 0 ? GLIDELOCAL_CONSTANT : GLIDELOCAL_ITERATED;
        const int others[] = {GLIDEOTHER_TEXTURE, GLIDEOTHER_TEXTURE, GLIDEOTHER_ITERATED, GLIDEOTHER_CONSTANT};
        p.colourother = others[pick(4)];
        p.alphaother = others[pick(4)];
        p.constant = next() | next() << 24;
        p.textured = 1;
        p.source.valid = 1;
        p.source.format = GLIDETEX_RGB565;
        p.source.levels = 2;
        int side = 1 << pick(9), other = 1 << pick(9);
        p.source.level[0] = GLIDELEVELSTRUCT{0, side, other};
        p.source.level[1] =
            GLIDELEVELSTRUCT{(uint32_t)(2 * 256 * 256), side > 1 ? side / 2 : 1, other > 1 ? other / 2 : 1};
        p.source.end = (uint32_t)texels.size();
        p.texels = texels.data();
        p.level = pick(2);
        p.filter = p.minfilter = p.magfilter = GLIDEFILTER_BILINEAR;
        p.sclamp = pick(2);
        p.tclamp = pick(2);
        // A key the texture or the colours may well meet: one taken from a
        // texel of the level, or black or white.
        p.chromakey = pick(2);
        uint32_t keys[] = {0x000000, 0xFFFFFF, glide565argb[texels[0] | texels[1] << 8] & 0xFFFFFF, 0x1000000};
        p.chromavalue = keys[pick(4)];
        p.alphafunction = pick(10);
        p.alpharef = pick(5) == 0 ? pick(200000) - 100000 : pick(256);
        p.blend = pick(2);
        p.rgbsource = p.blend ? GLIDEBLEND_SRCALPHA : GLIDEBLEND_ONE;
        p.rgbdestination = p.blend ? GLIDEBLEND_ONEMINUSSRCALPHA : GLIDEBLEND_ZERO;
        ASSERT_TRUE(glideusualpipe(p));

        int lo = pick(20), length = 1 + pick(round % 3 == 0 ? 9 : 40), hi = lo + length - 1;
        GLIDEITERSTRUCT it{value(300), value(300), value(300), value(300), value(70000), value(1.0f), value(300),
                           value(300)};
        GLIDEITERSTRUCT step{value(8), value(8), value(8), value(8), value(600), value(0.01f), value(8), value(8)};
        if (pick(8) == 0)
            step.r = step.g = step.b = step.a = pick(2) == 0 ? 0.0f : -0.0f; // one colour all along
        std::vector<uint16_t> colour(hi + 1), depth(hi + 1);
        for (int i = 0; i <= hi; i++) {
            colour[i] = (uint16_t)next();
            depth[i] = pick(3) == 0 ? (uint16_t)65535 : (uint16_t)next();
        }
        std::vector<uint16_t> wantcolour = colour, wantdepth = depth;
        p.pitch = hi + 1;
        p.colour = wantcolour.data();
        p.depth = wantdepth.data();
        ASSERT_TRUE(glidevectorfits(p)) << round;
        GLIDEITERSTRUCT at = it;
        for (int x = lo; x <= hi; x++) {
            glidepixel(p, at, &wantcolour[x], &wantdepth[x]);
            at.r += step.r;
            at.g += step.g;
            at.b += step.b;
            at.a += step.a;
            at.ooz += step.ooz;
            at.oow += step.oow;
            at.sow += step.sow;
            at.tow += step.tow;
        }
        p.colour = colour.data();
        p.depth = depth.data();
        std::vector<uint16_t> oldcolour = colour, olddepth = depth;
        // Both builds of the loop: the one this processor is given and the
        // one for any processor.
        for (int plain = 0; plain < 2; plain++) {
            colour = oldcolour;
            depth = olddepth;
            (plain ? glidevectorspanplain : glidevectorspan)(p, it, step, colour.data(), depth.data(), lo, hi);
            ASSERT_EQ(colour, wantcolour) << "round " << round << (plain ? " (plain)" : "");
            ASSERT_EQ(depth, wantdepth) << "round " << round << (plain ? " (plain)" : "");
        }
        for (int x = lo; x <= hi; x++)
            (colour[x] != oldcolour[x] ? drawn : blocked)++;
    }
    // The rounds reach both sides of the tests.
    EXPECT_GT(drawn, 10000);
    EXPECT_GT(blocked, 10000);
}
