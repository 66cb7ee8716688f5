// The overlay layout: fonts and spacing by screen size and path, the
// pictures borrowed or scaled, the text colour tables, a damaged font, and
// a layout freed and made again.
#include "game/present/overlaytest.h"

#include <cstdio>

#include "game/present/scorebox.h"
#include "game/render/parkformat.h"
#include "lib/gfx/shape.h"
#include "lib/sys/driver.h"
#include "lib/sys/systask.h"

namespace {

using OverlayLayout = OverlayScreen;

TEST_F(OverlayLayout, FontAndSpacingBySizeAndPath)
{
    struct {
        int w, h, accelerator;
        int number, height, gap;
    } const rows[] = {
        {320, 200, 0, 320, 6, 2},    {320, 240, 0, 320, 6, 3},     {400, 300, 1, 320, 6, 3},
        {512, 384, 0, 512, 11, 5},   {640, 400, 0, 512, 11, 5},    {640, 400, 1, 640, 12, 6},
        {640, 480, 0, 640, 14, 6},   {640, 480, 1, 640, 12, 6},    {800, 600, 0, 640, 14, 6},
        {1024, 768, 0, 1024, 21, 9}, {1152, 864, 0, 1152, 25, 11}, {1280, 1024, 0, 1280, 28, 12},
    };
    for (const auto &r : rows) {
        int number, height, gap;
        OVERLAY_FontSpacing(r.w, r.h, r.accelerator, &number, &height, &gap);
        EXPECT_EQ(number, r.number) << r.w << "x" << r.h;
        EXPECT_EQ(height, r.height) << r.w << "x" << r.h;
        EXPECT_EQ(gap, r.gap) << r.w << "x" << r.h;
    }
    screen(1024, 768);
    EXPECT_EQ(OVERLAY_Row(), 39);
    EXPECT_EQ(overlaylayout.fontScale, 1.5f);
    EXPECT_EQ(overlaylayout.scaleX, 1.6f);
    // Every kit font fits the card's largest texture.
    for (int i = 0; i < KIT_OVERLAYFONTS; i++) {
        std::vector<uint8_t> f = KIT_OverlayFont(KIT_OverlayFontNumber(i));
        ASSERT_EQ(checkfont(f.data(), f.size()), 1);
        const SHAPESTRUCT *picture = reinterpret_cast<const SHAPESTRUCT *>(f.data() + ld32(f.data() + FONT_PICTURE));
        EXPECT_LE(shapewidth(picture), 256);
        EXPECT_LE(shapeheight(picture), 256);
    }
}

TEST_F(OverlayLayout, PicturesAreBorrowedAt640x480AndScaledOtherwise)
{
    for (const OVERLAYPICTURESTRUCT &p : overlaylayout.pictures)
        EXPECT_NE(p.ownership, OVERLAYPICTURE_OWNED);
    EXPECT_EQ(OVERLAY_GetPicture(500), OVERLAY_GetPicture(136));
    EXPECT_EQ(OVERLAY_GetPicture(173), reinterpret_cast<const SHAPESTRUCT *>(cardshapes[173].picture));

    screen(800, 600);
    EXPECT_EQ(shapewidth(OVERLAY_GetPicture(173)), 161);
    EXPECT_EQ(shapeheight(OVERLAY_GetPicture(173)), 161);
    // The plaque keeps the row's height (the row is 26 here too).
    EXPECT_EQ(shapeheight(OVERLAY_GetPicture(167)), 26);
    EXPECT_EQ(shapewidth(OVERLAY_GetPicture(167)), 10);
    EXPECT_EQ(OVERLAY_CapWidth(), 10);
    EXPECT_EQ(shapeheight(OVERLAY_GetPicture(142)), 10);

    // A picture shrunk below a pixel keeps one.
    static uint8_t dot[SHAPE_HEADERSIZE + 2] = {};
    setshapeheader(reinterpret_cast<SHAPESTRUCT *>(dot), SHAPE_8, 2, 1);
    cardshapes[120].picture = dot;
    screen(320, 200);
    const SHAPESTRUCT *small = OVERLAY_GetPicture(120);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(shapewidth(small), 1);
    EXPECT_EQ(shapeheight(small), 1);
}

TEST_F(OverlayLayout, TheYellowTablePrintsAsTheWhiteOne)
{
    std::vector<uint8_t> printed[3];
    for (int table = 0; table < 3; table++) {
        clear();
        OVERLAY_SetTextColour(table);
        DRAW2D_PrintText("Top 9TH 123", 20, 20);
        printed[table] = pixels();
    }
    EXPECT_EQ(printed[2], printed[0]);
    EXPECT_NE(printed[1], printed[0]);
    EXPECT_NE(drawn(0, 0, 640, 480), 0);
    // Other numbers change nothing.
    clear();
    OVERLAY_SetTextColour(1);
    OVERLAY_SetTextColour(7);
    DRAW2D_PrintText("Top 9TH 123", 20, 20);
    EXPECT_EQ(pixels(), printed[1]);
}

TEST_F(OverlayLayout, BuildingTheColourTablesAgainRefillsThem)
{
    const OVERLAYLAYOUTSTRUCT before = overlaylayout;
    OVERLAY_BuildTextColourTables();
    OVERLAY_BuildTextColourTables();
    EXPECT_EQ(overlaylayout.whiteTable, before.whiteTable);
    EXPECT_EQ(overlaylayout.darkTable, before.darkTable);
    EXPECT_EQ(overlaylayout.yellowTable, before.yellowTable);
    // Only one restore waits for the exit however often they were built.
    EXPECT_EQ(removeexitfunc(OVERLAY_RestoreTextColour), 0);
    EXPECT_EQ(removeexitfunc(OVERLAY_RestoreTextColour), -1);
}

TEST_F(OverlayLayout, ADamagedFontIsRefusedAndTheGameGoesOn)
{
    std::vector<uint8_t> good = KIT_OverlayFont(640);
    struct {
        const char *what;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"a glyph outside its picture", good},
        {"no signature", good},
        {"missing", {}},
    };
    st16(rows[1].bytes.data() + ld32(good.data() + FONT_GLYPHTABLE) + GLYPH_X, 60000);
    rows[2].bytes[0] = 'X';
    // As in the game, whose system set-up clears the check switch: a font
    // that is not there is no fatal load.
    int check = checkswitch;
    checkswitch = 0;
    for (auto &r : rows) {
        SCOPED_TRACE(r.what);
        std::remove("font640.ffn");
        if (!r.bytes.empty()) {
            ASSERT_TRUE(KIT_WriteBytes("font640.ffn", r.bytes.data(), r.bytes.size()));
        }
        testing::internal::CaptureStdout();
        screen(640, 480);
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find("font640.ffn"), std::string::npos) << said;
        EXPECT_EQ(overlaylayout.font, nullptr);
        EXPECT_EQ(fontstate.font, static_cast<const void *>(builtinfont));
        // The overlays still draw.
        clear();
        OVERLAY_Draw();
        EXPECT_GT(drawn(501, 40, 129, 80), 0);
    }
    checkswitch = check;
}

TEST_F(OverlayLayout, FreeingTheLayoutPutsTheFontBeforeItBack)
{
    ASSERT_NE(overlaylayout.font, nullptr);
    EXPECT_EQ(fontstate.font, overlaylayout.font);
    OVERLAY_FreeLayout();
    EXPECT_EQ(fontstate.font, static_cast<const void *>(builtinfont));
    EXPECT_EQ(overlaylayout.whiteTable, nullptr);
    EXPECT_EQ(overlaylayout.tableSize, 0);
    for (const OVERLAYPICTURESTRUCT &p : overlaylayout.pictures)
        EXPECT_EQ(p.picture, nullptr);
    // Text is measured from the font that is current.
    EXPECT_EQ(DRAW2D_TextWidth("AB"), 16);
}

TEST_F(OverlayLayout, ASecondGameDrawsWhatTheFirstDid)
{
    gamestate.play.b[PLAY_BALLS] = 2;
    OVERLAY_Show(OVERLAY_ID_CALL, "Foul");
    OVERLAY_Show(OVERLAY_ID_PITCH_SPEED, "88");
    clear();
    OVERLAY_Draw();
    std::vector<uint8_t> first = pixels();
    OVERLAY_Shutdown();
    EXPECT_EQ(overlaylayout.font, nullptr);
    OVERLAY_Layout(640, 480);
    clear();
    OVERLAY_Draw();
    EXPECT_EQ(pixels(), first);
    // And after another size in between.
    screen(800, 600);
    screen(640, 480);
    OVERLAY_Draw();
    EXPECT_EQ(pixels(), first);
}

} // namespace

namespace {

// The card path through a driver that keeps every vertex it is handed.
std::vector<float> cardcalls;
int cardtexture = 0;
void *cardalloc(int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return &cardtexture;
}
void *cardupdate(void *t, const void *, const void *)
{
    return t;
}
int32_t cardquad(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c, const MOSAICVERTEX *d)
{
    for (const MOSAICVERTEX *v : {a, b, c, d}) {
        cardcalls.push_back(v->x);
        cardcalls.push_back(v->y);
        cardcalls.push_back(v->u);
        cardcalls.push_back(static_cast<float>(v->colour));
    }
    return 1;
}
int32_t cardstrip(int32_t n, const MOSAICVERTEX *v)
{
    cardcalls.push_back(static_cast<float>(n));
    cardcalls.push_back(v[0].x);
    return 1;
}

TEST_F(OverlayLayout, ASecondGameOnTheCardDrawsWhatTheFirstDid)
{
    OVERLAY_Shutdown();
    mosaicdriver = {};
    mosaicdriver.MOSAIC_talloc = cardalloc;
    mosaicdriver.MOSAIC_tupdate = cardupdate;
    mosaicdriver.MOSAIC_drawquad = cardquad;
    mosaicdriver.MOSAIC_drawtrifan = cardstrip;
    mosaicdriver.MOSAIC_drawlinestrip = cardstrip;
    loadpictures(1);
    placecardpictures(&cardtexture, false);
    acceleratorflag = 1;
    gamestate.play.b[PLAY_BALLS] = 2;
    OVERLAY_Show(OVERLAY_ID_CALL, "Foul");
    OVERLAY_Show(OVERLAY_ID_PITCH_SPEED, "88");
    std::vector<float> games[2];
    for (auto &calls : games) {
        OVERLAY_Layout(640, 480);
        ASSERT_NE(cardfont.font, nullptr);
        cardcalls.clear();
        OVERLAY_Draw();
        calls = cardcalls;
        OVERLAY_Shutdown();
        // Nothing is printed from the freed font.
        EXPECT_EQ(cardfont.font, nullptr);
    }
    EXPECT_GT(games[0].size(), 200u);
    EXPECT_EQ(games[1], games[0]);
    acceleratorflag = 0;
    mosaicdriver = {};
}

// On the card the strips and the club pictures are made for the card's
// 24-pixel row at 640 x 480 (the part of the texture their entry names)
// and follow the text row at other sizes, as the software copies do; the
// other pictures keep their texture's size.
TEST_F(OverlayLayout, OnTheCardTheStripsFollowTheTextRow)
{
    OVERLAY_Shutdown();
    mosaicdriver = {};
    mosaicdriver.MOSAIC_talloc = cardalloc;
    mosaicdriver.MOSAIC_tupdate = cardupdate;
    loadpictures(1);
    placecardpictures(&cardtexture, true);
    acceleratorflag = 1;
    struct {
        int width, height, row, plaque, tall, logo, logowidth;
    } const rows[] = {
        {640, 480, 24, 24, 50, 48, 98},
        {800, 600, 26, 26, 54, 52, 122},
        {1024, 768, 39, 39, 81, 78, 156},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.width);
        OVERLAY_Layout(r.width, r.height);
        EXPECT_EQ(OVERLAY_Row(), r.row);
        for (int n : {166, 167, 168, 169, 207, 209, 214})
            EXPECT_EQ(OVERLAY_PictureHeight(n), r.plaque) << n;
        for (int n : {172, 208, 213})
            EXPECT_EQ(OVERLAY_PictureHeight(n), r.tall) << n;
        for (int n : {32, 73}) {
            EXPECT_EQ(OVERLAY_PictureHeight(n), r.logo) << n;
            EXPECT_EQ(OVERLAY_ScaledWidth(n), r.logowidth) << n;
        }
        EXPECT_EQ(OVERLAY_PictureHeight(142), cardshapes[142].window->height);
        EXPECT_EQ(OVERLAY_PictureHeight(136), cardshapes[136].window->height);
        // A plaque holds its line; a tall strip its row and a second line.
        EXPECT_GE(OVERLAY_PictureHeight(167), 2 + overlaylayout.fontHeight);
        EXPECT_GE(OVERLAY_PictureHeight(208), OVERLAY_Row() + 2 + overlaylayout.fontHeight);
        OVERLAY_Shutdown();
    }
    acceleratorflag = 0;
    mosaicdriver = {};
}

} // namespace
