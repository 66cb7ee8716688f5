/*
 * Checks how a saved mode table becomes the one a game uses, and how the render options follow
 * presets and menu edits. The mode tests build a table in memory, turn it into file bytes with
 * GFXOPT_WriteModeTable, and pass those bytes to GFXOPT_ReadModeTable or GFXOPT_ChooseModes, so no
 * disk or display is touched. The options test works on the global settings, menu copy and render
 * state instead.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/league/settings.h"
#include "game/render/gfxmodes.h"
#include "game/render/scene.h"

namespace {

// A table of three records with 512 x 384 selected.
GFXMODETABLESTRUCT three(void)
{
    GFXMODETABLESTRUCT t = {};
    t.count = 3;
    t.selected = 0;
    // Must name the 640 x 480 record, or the reader refuses the whole table.
    t.index640 = 1;
    t.records[0] = {512, 384, 8, " 512x 384"};
    t.records[1] = {640, 480, 8, " 640x 480"};
    t.records[2] = {800, 600, 8, " 800x 600"};
    return t;
}

// Wraps the array in a struct so that image() can return it by value.
struct FILEIMAGE {
    uint8_t bytes[GFXMODE_FILEBYTES];
};
FILEIMAGE image(const GFXMODETABLESTRUCT &t)
{
    FILEIMAGE f;
    GFXOPT_WriteModeTable(&t, f.bytes);
    return f;
}

} // namespace

TEST(GfxModes, NoFileGives640x480AtThePathsDepth)
{
    GFXMODETABLESTRUCT t;
    GFXOPT_ChooseModes(nullptr, 0, 0, 0, &t);
    EXPECT_EQ(t.count, 1);
    EXPECT_EQ(t.records[0].width, 640);
    EXPECT_EQ(t.records[0].bpp, 8);
    EXPECT_STREQ(t.records[0].name, "640x480");
    GFXOPT_ChooseModes(nullptr, 0, 1, 0, &t);
    EXPECT_EQ(t.records[0].bpp, 16);
}

TEST(GfxModes, AFileRoundTripsAndTheAcceleratorKeepsOnly640x480)
{
    GFXMODETABLESTRUCT t = three();
    t.selected = 2;
    FILEIMAGE f = image(t);
    GFXMODETABLESTRUCT back;
    ASSERT_TRUE(GFXOPT_ReadModeTable(f.bytes, sizeof f.bytes, &back));
    EXPECT_EQ(back.selected, 2);
    EXPECT_STREQ(back.records[2].name, " 800x 600");
    GFXOPT_ChooseModes(f.bytes, sizeof f.bytes, 0, 0, &back);
    EXPECT_EQ(back.records[back.selected].width, 800);
    // The accelerator ignores a first record of 800 x 600.
    t.records[0] = {800, 600, 8, " 800x 600"};
    // The image is still valid, since index640 names record 1. The accelerator path looks at
    // record 0 alone, finds 800 x 600, marks the selection -1 and so falls back to the default
    // 16-bit table.
    f = image(t);
    GFXOPT_ChooseModes(f.bytes, sizeof f.bytes, 1, 0, &back);
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(back.records[0].width, 640);
    EXPECT_EQ(back.records[0].bpp, 16);
}

TEST(GfxModes, ManagerModeReplacesASmallSelection)
{
    FILEIMAGE f = image(three());
    GFXMODETABLESTRUCT t;
    // Record 0 is 512 wide, under 640, so the selection moves to index640, which is 1.
    GFXOPT_ChooseModes(f.bytes, sizeof f.bytes, 0, 1, &t);
    EXPECT_EQ(t.selected, 1);
    GFXOPT_ChooseModes(f.bytes, sizeof f.bytes, 0, 0, &t);
    EXPECT_EQ(t.selected, 0); // an ordinary game keeps it
}

TEST(GfxModes, UnusableFilesAreRefused)
{
    // Each case breaks one rule of an otherwise valid table, so a refusal can be put down to that
    // rule.
    struct {
        const char *why;
        void (*spoil)(GFXMODETABLESTRUCT &);
    } cases[] = {
        {"count 0", [](GFXMODETABLESTRUCT &t) { t.count = 0; }},
        {"count 16", [](GFXMODETABLESTRUCT &t) { t.count = 16; }},
        {"selection past the count", [](GFXMODETABLESTRUCT &t) { t.selected = 3; }},
        {"negative selection", [](GFXMODETABLESTRUCT &t) { t.selected = -1; }},
        {"640 index wrong", [](GFXMODETABLESTRUCT &t) { t.index640 = 2; }},
        {"width over the row buffer", [](GFXMODETABLESTRUCT &t) { t.records[2].width = 2052; }},
        {"width not a multiple of 4", [](GFXMODETABLESTRUCT &t) { t.records[2].width = 802; }},
        {"depth 24", [](GFXMODETABLESTRUCT &t) { t.records[0].bpp = 24; }},
        {"height 0", [](GFXMODETABLESTRUCT &t) { t.records[0].height = 0; }},
    };
    for (const auto &c : cases) {
        GFXMODETABLESTRUCT t = three();
        c.spoil(t);
        // The writer checks nothing, so the spoilt value reaches the bytes and the reader has to
        // catch it.
        FILEIMAGE f = image(t);
        GFXMODETABLESTRUCT out = {};
        EXPECT_FALSE(GFXOPT_ReadModeTable(f.bytes, sizeof f.bytes, &out)) << c.why;
        GFXOPT_ChooseModes(f.bytes, sizeof f.bytes, 0, 0, &out);
        // The spoilt tables hold three records, so a count of 1 shows that the default table was
        // taken.
        EXPECT_EQ(out.count, 1) << c.why;
    }
    FILEIMAGE f = image(three());
    GFXMODETABLESTRUCT out;
    // The bytes are valid here; only the stated size is wrong, with 375 one short of a full image.
    for (size_t size : {0u, 375u, 100u})
        EXPECT_FALSE(GFXOPT_ReadModeTable(f.bytes, size, &out)) << size;
}

TEST(GfxOptions, PresetsAndTheMenuHandler)
{
    gamesettings = GAMESETTINGSSTRUCT{};
    GFXOPT_PresetP90();
    // Points into the global settings, so it also sees what later calls change.
    const int32_t *o = gamesettings.renderoptions;
    EXPECT_EQ(o[RENDEROPT_PLAYER], 2);
    EXPECT_EQ(o[RENDEROPT_SHADOW], 3);
    EXPECT_EQ(o[RENDEROPT_FIELD], 1);
    EXPECT_EQ(o[RENDEROPT_TRAIL], 0);
    EXPECT_EQ(gfxoptmenu[RENDEROPT_SHADOW], 3); // the menu shows the preset
    GFXOPT_PresetP200();
    EXPECT_EQ(o[RENDEROPT_PLAYER], 0);
    EXPECT_EQ(o[RENDEROPT_TRAIL], 1);
    // A change in the menu takes effect on the next tick; a texture-detail
    // change redraws the cached scenery.
    GFXOPT_MenuHandler(1);
    gfxoptmenu[RENDEROPT_TEXTURE] = 0;
    // Starts above zero so that the reset to 0 can be seen.
    renderstate.staticframes = 5;
    GFXOPT_MenuHandler(0);
    EXPECT_EQ(o[RENDEROPT_TEXTURE], 0);
    EXPECT_EQ(renderstate.staticframes, 0);
}
