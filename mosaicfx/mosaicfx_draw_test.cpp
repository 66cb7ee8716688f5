// A small scene drawn through the driver into the drawing card stand-in:
// a textured, mip-mapped ground in perspective under fog, shaded triangles
// that pierce each other, a chroma-keyed palette sign, a fence whose holes
// the alpha test drops, translucent and additive panes, lines and points.
// The frame is read back from the screen the swap puts it on; with
// LB_SCREENSHOT set it is also written there as glidescene.tga.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/sys/driver.h"
#include "platform/display.h"
#include "platform/glide/glidestandin.h"

namespace {

const float FOCAL = 400.0f;

// A point of the scene (x right, y up, z ahead) as the host hands it over.
MOSAICVERTEX project(float x, float y, float z, uint32_t colour, float u = 0.0f, float v = 0.0f)
{
    float q = 1.0f / z;
    return MOSAICVERTEX{320.0f + x * FOCAL * q, 240.0f - y * FOCAL * q, z / 200.0f, q, colour, 0, u, v};
}

MOSAICVERTEX flat(float x, float y, float z, uint32_t colour, float u = 0.0f, float v = 0.0f)
{
    return MOSAICVERTEX{x, y, z, 1.0f, colour, 0, u, v};
}

struct RGB {
    int r, g, b;
};

RGB at(const PLATDDSCANOUT &s, int x, int y)
{
    const uint8_t *p = &s.pixels[((size_t)y * s.width + x) * 2];
    uint32_t w = p[0] | p[1] << 8;
    return RGB{(int)((w >> 11) << 3), (int)(((w >> 5) & 63) << 2), (int)((w & 31) << 3)};
}

int distance(RGB a, RGB b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The screen as an uncompressed true-colour TGA, top row first.
void writetga(const PLATDDSCANOUT &s, const std::string &name)
{
    FILE *f = fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    uint8_t header[18] = {0, 0, 2};
    header[12] = (uint8_t)s.width;
    header[13] = (uint8_t)(s.width >> 8);
    header[14] = (uint8_t)s.height;
    header[15] = (uint8_t)(s.height >> 8);
    header[16] = 24;
    header[17] = 0x20;
    fwrite(header, 1, sizeof header, f);
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) {
            RGB c = at(s, x, y);
            uint8_t bgr[3] = {(uint8_t)c.b, (uint8_t)c.g, (uint8_t)c.r};
            fwrite(bgr, 1, 3, f);
        }
    fclose(f);
}

class MosaicDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("VOODOO_IS");
        glidestandinreset();
        ASSERT_EQ(glidestandinbackend, &glidedrawbackend);
        ASSERT_EQ(loaddriver("mosaicfx.dll"), 1);
        ASSERT_EQ(d.MOSAIC_init(), 1);
        ASSERT_NE(d.MOSAIC_setvideomode(1, 2, 1), 0);
    }
    void TearDown() override
    {
        d.MOSAIC_restore();
        freedriver();
    }
    MOSAICDRIVERTABLE &d = mosaicdriver;
};

// A 64 x 64 checkerboard of grass in 5-6-5 with all its levels down to one
// texel, each level the box-filtered one above.
std::vector<uint16_t> grass(void)
{
    std::vector<RGB> level(64 * 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            int light = ((x / 8) + (y / 8)) & 1;
            int stripe = (x + y * 3) % 7 == 0;
            level[y * 64 + x] = light ? RGB{70, 170 + stripe * 20, 60} : RGB{40, 120 + stripe * 20, 40};
        }
    std::vector<uint16_t> out;
    for (int side = 64; side >= 1; side /= 2) {
        for (const RGB &c : level)
            out.push_back((uint16_t)((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3)));
        std::vector<RGB> half((size_t)(side / 2 * side / 2));
        for (int y = 0; y < side / 2; y++)
            for (int x = 0; x < side / 2; x++) {
                RGB s{0, 0, 0};
                for (int k = 0; k < 4; k++) {
                    const RGB &c = level[(2 * y + k / 2) * side + 2 * x + k % 2];
                    s.r += c.r, s.g += c.g, s.b += c.b;
                }
                half[y * (side / 2) + x] = RGB{s.r / 4, s.g / 4, s.b / 4};
            }
        level = half;
    }
    return out;
}

TEST_F(MosaicDraw, SceneThroughTheDriver)
{
    const uint32_t sky = 0xFF5078C8, fog = 0xFFB4BEC8;
    d.MOSAIC_window(2);
    d.MOSAIC_setstate(3, sky);
    d.MOSAIC_clearwindow();

    // The ground: 16 x 16 cells from 4 to 164 ahead, one texture a cell,
    // wrapped, under fog that thickens with distance.
    std::vector<uint16_t> texels = grass();
    void *ground = d.MOSAIC_talloc(64, 64, 4, 0, 6);
    ASSERT_NE(ground, nullptr);
    d.MOSAIC_tupdate(ground, texels.data(), nullptr);
    d.MOSAIC_setstate(1, (intptr_t)ground);
    d.MOSAIC_setstate(13, 1);
    d.MOSAIC_setstate(15, fog);
    d.MOSAIC_setstate(14, 60);
    d.MOSAIC_setstate(2, 0); // both windings: the ground is seen from above
    std::vector<MOSAICVERTEX> grid;
    std::vector<int32_t> quads;
    const int n = 16;
    for (int j = 0; j <= n; j++)
        for (int i = 0; i <= n; i++)
            grid.push_back(project(-40.0f + 80.0f * i / n, -3.0f, 4.0f + 160.0f * j / n, 0xFFFFFFFF, (float)i, (float)j));
    for (int j = 0; j < n; j++)
        for (int i = 0; i < n; i++) {
            int k = j * (n + 1) + i;
            quads.insert(quads.end(), {k, k + 1, k + n + 2, k + n + 1});
        }
    d.MOSAIC_drawquadmesh(n * n, grid.data(), quads.data());
    d.MOSAIC_setstate(14, 0);

    // Two shaded triangles that pierce each other, untextured.
    d.MOSAIC_setstate(1, 0);
    MOSAICVERTEX a[3] = {project(-4, -1, 12, 0xFFFF2020), project(2, -1, 16, 0xFFFFE020), project(-1, 4, 14, 0xFFFF8020)};
    MOSAICVERTEX b[3] = {project(-2, -2, 18, 0xFF2040FF), project(4, 0, 10, 0xFF20E0FF), project(1, 3, 14, 0xFF8020FF)};
    d.MOSAIC_drawtri(&a[0], &a[1], &a[2]);
    d.MOSAIC_drawtri(&b[0], &b[1], &b[2]);

    // A palette sign: a ball on a key-coloured field, the field dropped.
    std::vector<uint8_t> ball(32 * 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            float dx = x - 15.5f, dy = y - 15.5f, r = std::sqrt(dx * dx + dy * dy);
            int seam = std::fabs(std::fabs(dx) - 9.0f + dy * dy / 60.0f) < 1.2f;
            ball[y * 32 + x] = r > 14.0f ? 0 : seam ? 2 : 1;
        }
    uint32_t palette[256] = {0xFF00FF, 0xF0F0E8, 0xC02020};
    void *sign = d.MOSAIC_talloc(32, 32, 2, 0, 0);
    ASSERT_NE(sign, nullptr);
    d.MOSAIC_tupdate(sign, ball.data(), palette);
    d.MOSAIC_setstate(1, (intptr_t)sign);
    d.MOSAIC_setstate(7, 0); // sharp texels, so that the key is met exactly
    d.MOSAIC_setstate(12, 0xFF00FF);
    d.MOSAIC_setstate(10, 1);
    MOSAICVERTEX s[4] = {flat(450, 40, 0.1f, 0xFFFFFFFF, 0, 0), flat(610, 40, 0.1f, 0xFFFFFFFF, 1, 0),
                         flat(610, 200, 0.1f, 0xFFFFFFFF, 1, 1), flat(450, 200, 0.1f, 0xFFFFFFFF, 0, 1)};
    d.MOSAIC_drawquad(&s[0], &s[1], &s[2], &s[3]);

    // A fence of 1-5-5-5 texels with see-through holes (alpha 0), dropped by
    // the alpha test.
    std::vector<uint16_t> fence(16 * 16);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            fence[y * 16 + x] = (x % 4 == 0 || y % 4 == 0) ? 0xFE73 : 0x0000;
    void *mesh = d.MOSAIC_talloc(16, 16, 3, 0, 0);
    ASSERT_NE(mesh, nullptr);
    d.MOSAIC_tupdate(mesh, fence.data(), nullptr);
    d.MOSAIC_setstate(1, (intptr_t)mesh);
    d.MOSAIC_setstate(10, 2);
    MOSAICVERTEX f[4] = {project(-30, -3, 40, 0xFFFFFFFF, 0, 1), project(-30, 6, 40, 0xFFFFFFFF, 0, 0),
                         project(-10, 6, 40, 0xFFFFFFFF, 4, 0), project(-10, -3, 40, 0xFFFFFFFF, 4, 1)};
    d.MOSAIC_drawquad(&f[0], &f[1], &f[2], &f[3]);
    d.MOSAIC_setstate(7, 1);

    // A translucent red pane and an additive yellow glow, not written to
    // depth.
    d.MOSAIC_setstate(1, 0);
    d.MOSAIC_setstate(106, 0);
    MOSAICVERTEX pane[4] = {flat(40, 300, 0.01f, 0x80FF0000), flat(240, 300, 0.01f, 0x80FF0000),
                            flat(240, 420, 0.01f, 0x80FF0000), flat(40, 420, 0.01f, 0x80FF0000)};
    d.MOSAIC_drawquad(&pane[0], &pane[1], &pane[2], &pane[3]);
    d.MOSAIC_setstate(104, 1);
    MOSAICVERTEX glow[3] = {flat(400, 300, 0.01f, 0xC0FFFF00), flat(560, 330, 0.01f, 0x00FFFF00),
                            flat(440, 440, 0.01f, 0x00FFFF00)};
    d.MOSAIC_drawtri(&glow[0], &glow[1], &glow[2]);
    d.MOSAIC_setstate(104, 0);
    d.MOSAIC_setstate(106, 1);

    // A white foul line on the ground, pulled in front of it by a depth
    // bias, and a few points.
    d.MOSAIC_setstate(24, -64);
    MOSAICVERTEX line[3] = {project(0, -3, 4, 0xFFFFFFFF), project(24, -3, 60, 0xFFFFFFFF),
                            project(48, -3, 116, 0xFFFFFFFF)};
    d.MOSAIC_drawlinestrip(2, line);
    d.MOSAIC_setstate(24, 0);
    for (int i = 0; i < 12; i++) {
        MOSAICVERTEX p = flat(20.5f + 50 * i, 20.5f + 7 * (i % 3), 0.0f, 0xFFFFFFFF);
        d.MOSAIC_drawpoint(&p);
    }
    d.MOSAIC_pageflip();

    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1);
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);
    if (const char *folder = getenv("LB_SCREENSHOT"))
        writetga(screen, std::string(folder) + "/glidescene.tga");

    // The sky is the clear colour; the far ground is nearer the fog colour
    // than the near ground.
    EXPECT_LT(distance(at(screen, 5, 5), RGB{0x50, 0x78, 0xC8}), 24);
    RGB fogc{0xB4, 0xBE, 0xC8};
    RGB near = at(screen, 320, 470), far = at(screen, 320, 252);
    EXPECT_GT(near.g, near.r + 40);
    EXPECT_LT(distance(far, fogc), distance(near, fogc));
    // The sign's key-coloured corner shows the sky; its ball is drawn.
    EXPECT_LT(distance(at(screen, 452, 42), RGB{0x50, 0x78, 0xC8}), 24);
    EXPECT_GT(at(screen, 530, 120).r, 200);
    // Through a hole of the fence the sky shows; on its bars, the bar.
    EXPECT_LT(distance(at(screen, 27, 195), RGB{0x50, 0x78, 0xC8}), 24);
    EXPECT_GT(at(screen, 21, 195).r, 200);
    // The foul line lies on the ground, in front of it.
    int white = 0;
    for (int x = 396; x <= 404; x++)
        white += distance(at(screen, x, 400), RGB{255, 255, 255}) < 24;
    EXPECT_GE(white, 1);
    // The red pane tints what lies behind it.
    RGB pane0 = at(screen, 140, 410);
    EXPECT_GT(pane0.r, pane0.b);
    // Of the two triangles, the nearer one is on top where they cross.
    RGB left = at(screen, 320 + (int)(-1.5f * FOCAL / 13.0f), 240 - (int)(0.5f * FOCAL / 13.0f));
    EXPECT_GT(left.r, left.b); // the red one's nearer corner
    RGB right = at(screen, 320 + (int)(3.0f * FOCAL / 11.0f), 240 + (int)(0.0f * FOCAL / 11.0f));
    EXPECT_GT(right.b, right.r); // the blue one's nearer corner
}

} // namespace
