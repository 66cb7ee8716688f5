#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "lib/font/font.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

namespace {

std::vector<std::vector<MOSAICVERTEXSTRUCT>> quads;
int allocs = 0;

int32_t recordquad(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c, const MOSAICVERTEX *d)
{
    // Copied by value, because the vertices live on the drawing function's stack.
    quads.push_back({*a, *b, *c, *d});
    return 1;
}

void *failalloc(int32_t, int32_t, int32_t, int32_t, int32_t)
{
    // The count shows that the driver really was asked, which a null result alone would not.
    allocs++;
    return nullptr;
}

class Draw2d : public testing::Test {
protected:
    void SetUp() override
    {
        quads.clear();
        allocs = 0;
        // Entries left null are skipped by the drawing code, so texture and state calls do nothing
        // here.
        mosaicdriver = {};
        mosaicdriver.MOSAIC_drawquad = recordquad;
        mosaicdriver.MOSAIC_talloc = failalloc;
    }
    void TearDown() override
    {
        mosaicdriver = {};
        cardfont = {};
        // Entry 5 and the font point at locals of a test body, which are gone by now.
        cardshapes[5] = {};
    }
};

// Names measured at 10 pixels a character.
int tenwide(const char *s)
{
    return 10 * static_cast<int>(strlen(s));
}

std::string fit(const char *name, int width, int lastonly = 0)
{
    char out[64];
    DRAW2D_FitName(out, sizeof out, name, width, tenwide, lastonly);
    return out;
}

} // namespace

TEST_F(Draw2d, ShapeSizeRoundsAndFillCoversTheScreen)
{
    WINDOWSTRUCT picture = {};
    picture.width = 64;
    picture.height = 32;
    // Only the address matters: any non-null pointer makes the entry drawable.
    int texture = 0;
    cardshapes[5].window = &picture;
    cardshapes[5].texture = &texture;
    const float corners[8] = {0.1f, 0.2f, 0.5f, 0.2f, 0.5f, 0.6f, 0.1f, 0.6f};
    memcpy(cardshapes[5].corners, corners, sizeof corners);
    DRAW2D_CardShapeAt(5, 100, 50);
    ASSERT_EQ(quads.size(), 1u);
    // 0.4 x 64 = 25.6 and 0.4 x 32 = 12.8; cutting without rounding would give 25 and 12.
    EXPECT_EQ(quads[0][2].x - quads[0][0].x, 26.0f);
    EXPECT_EQ(quads[0][2].y - quads[0][0].y, 13.0f);
    EXPECT_EQ(quads[0][1].u, 0.5f);
    EXPECT_EQ(quads[0][0].z, DRAW2D_DEPTH);
    EXPECT_EQ(quads[0][0].colour, 0xFFFFFFFFu);
    // No texture: nothing drawn.
    DRAW2D_CardShapeAt(6, 0, 0);
    EXPECT_EQ(quads.size(), 1u);
    // Off screen parts go to the driver as they are.
    DRAW2D_CardFillRect(0, 0, 640, 480, 0xFF000000);
    DRAW2D_CardFillRect(600, 400, 100, 100, 0xFF00FF00);
    ASSERT_EQ(quads.size(), 3u);
    const float expect[4][2] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(quads[1][k].x, expect[k][0]);
        EXPECT_EQ(quads[1][k].y, expect[k][1]);
        EXPECT_EQ(quads[1][k].colour, 0xFF000000u);
    }
    EXPECT_EQ(quads[2][2].x, 700.0f);
}

TEST_F(Draw2d, TextureExhaustionGivesNoTextureAndGoesOn)
{
    EXPECT_EQ(DRAW2D_CardTextureAlloc(256, 256, 4, 0, 0), nullptr);
    EXPECT_EQ(allocs, 1);
}

TEST_F(Draw2d, FitNameCascade)
{
    EXPECT_EQ(fit("JOHN SMITH", 200), "JOHN SMITH");
    EXPECT_EQ(fit("JOHN SMITH", 200, 1), "SMITH");
    // The full name is 130 wide and the initial form 110. At 100 that fails too, leaving SMITH JR
    // at 80; at 70 the suffix goes as well.
    EXPECT_EQ(fit("JOHN SMITH JR", 120), "J. SMITH JR");
    EXPECT_EQ(fit("JOHN SMITH JR", 100), "SMITH JR");
    EXPECT_EQ(fit("JOHN SMITH JR", 70), "SMITH");
    EXPECT_EQ(fit("JOHN SMITH JR.", 70), "SMITH");
    // Trailing spaces are dropped: J. SMITH is 80 wide.
    EXPECT_EQ(fit("JOHN SMITH  ", 90), "J. SMITH");
    // Five letters would be exactly 50, and the result must be narrower, so four remain. Below,
    // even one letter is wider than 5.
    EXPECT_EQ(fit("HERNANDEZ", 50), "HERN");
    EXPECT_EQ(fit("HERNANDEZ", 5), "");
}

TEST_F(Draw2d, CardFontTextureAndGlyphQuads)
{
    EXPECT_EQ(DRAW2D_CardFontSize(200, 90), 256);
    EXPECT_EQ(DRAW2D_CardFontSize(64, 64), 64);
    // A 4 x 2 picture of shades 0..7.
    const uint8_t pixels[4] = {0x01, 0x23, 0x45, 0x67};
    uint8_t texels[16];
    DRAW2D_CardFontTexels(pixels, 4, 2, 2, 4, texels);
    // The shade goes in the high four bits with F below it, but shade 0 gives 0. The two rows
    // under the picture are cleared.
    const uint8_t expect[16] = {0x00, 0x1F, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(texels, expect, 16), 0);

    // A font of two glyphs, 'A' and 'C', in a 128-texel texture.
    uint8_t font[FONT_HEADERSIZE] = {};
    font[FONT_XOFFSET] = 1;
    font[FONT_YOFFSET] = static_cast<uint8_t>(-2);
    const uint8_t glyphs[2 * GLYPH_SIZE] = {'A', 0, 8, 10, 16, 0, 32, 0, 9, 0, 1,
                                            'C', 0, 6, 10, 64, 0, 0, 0, 7, 1, 0};
    cardfont.font = font;
    cardfont.glyphs = glyphs;
    cardfont.glyphcount = 2;
    cardfont.size = 128;
    cardfont.colour = 0xFFFFFF00;
    EXPECT_NE(DRAW2D_FindGlyph('C'), nullptr);
    EXPECT_EQ(DRAW2D_FindGlyph('B'), nullptr);
    DRAW2D_CardText(100, 200, "ABC");
    ASSERT_EQ(quads.size(), 2u); // 'B' skipped, without advancing
    // Pen 100 plus the font's x offset of 1; the glyph's own is 0.
    EXPECT_EQ(quads[0][0].x, 101.0f);
    EXPECT_EQ(quads[0][0].y, 201.0f);          // 200 - 2 + 1 + 2
    EXPECT_EQ(quads[0][2].u, 24.0f / 128.0f);  // (16 + 8) / s
    EXPECT_EQ(quads[0][2].v, 42.0f / 128.0f);  // (32 + 10) / s
    EXPECT_EQ(quads[1][0].x, 111.0f);          // pen 101 + 9, x offset 1
    EXPECT_EQ(quads[1][0].colour, 0xFFFFFF00u);
}
