// The graphics options page: which resolutions its list offers and where
// it opens, which rows each drawing path and a linked game show, and the
// page's rows editing the options.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/league/settings.h"
#include "game/render/gfxmenu.h"
#include "game/render/gfxmodes.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/records/gamestate.h"

namespace {

bool hidden(const PAUSEMENUSTRUCT &m, int row)
{
    return (m.items[row].flags & MENUITEM_HIDDEN) != 0;
}

// A table of modes of the given sizes, one of them selected.
void modes(std::initializer_list<std::pair<int, int>> sizes, int selected)
{
    gfxmodes = {};
    for (auto [w, h] : sizes) {
        GFXMODERECORDSTRUCT &r = gfxmodes.records[gfxmodes.count];
        r = {w, h, 8, {}};
        snprintf(r.name, sizeof r.name, "%4ix%4i", w, h);
        if (w == 640 && h == 480)
            gfxmodes.index640 = gfxmodes.count;
        gfxmodes.count++;
    }
    gfxmodes.selected = selected;
}

} // namespace

TEST(GfxMenu, TheResolutionListOffersTheModesAndOpensOnTheOneInUse)
{
    // (manager mode, selected; then rows that may be chosen, the cursor)
    struct CASE {
        int manager, selected;
        const char *open; // per mode row: '1' may be chosen
        int cursor;
    };
    const CASE cases[] = {
        {0, 2, "1111", 3},
        {0, 0, "1111", 1},
        {1, 2, "0011", 3}, // the panels need 640 x 480
        {1, 3, "0011", 4},
        {1, 0, "0011", 3}, // a small mode in use: the first that may be chosen
    };
    for (const CASE &c : cases) {
        modes({{320, 240}, {512, 384}, {640, 480}, {800, 600}}, c.selected);
        gamesettings.managermode = static_cast<uint8_t>(c.manager);
        GFXOPT_BuildModeMenu();
        ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &gfxresolutionmenu);
        const PAUSEMENUSTRUCT &m = gfxresolutionmenu;
        ASSERT_EQ(m.itemCount, 5);
        EXPECT_FALSE(hidden(m, 0));
        EXPECT_STREQ(m.items[0].text, "Graphics Resolution");
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(hidden(m, i + 1), c.open[i] == '0') << c.manager << " " << i;
            EXPECT_STREQ(m.items[i + 1].text, gfxmodes.records[i].name);
            EXPECT_EQ(m.items[i + 1].action, PAUSEMENU_ChangeResolution);
        }
        EXPECT_EQ(m.cursor, c.cursor) << c.manager << " " << c.selected;
        PAUSEMENU_PopMenu();
    }
    EXPECT_STREQ(gfxresolutionmenu.items[4].text, " 800x 600");

    // The single default mode: a title and one row.
    gamesettings.managermode = 0;
    GFXOPT_DefaultModes(&gfxmodes, 0);
    GFXOPT_BuildModeMenu();
    EXPECT_EQ(gfxresolutionmenu.itemCount, 2);
    EXPECT_EQ(gfxresolutionmenu.cursor, 1);
    EXPECT_STREQ(gfxresolutionmenu.items[1].text, "640x480");
    PAUSEMENU_PopMenu();
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), nullptr);
}

TEST(GfxMenu, EachPathAndALinkedGameShowTheirOwnRows)
{
    // (accelerator flag, linked; then the rows hidden)
    struct CASE {
        int accelerator, linked;
        std::string rowshidden;
    };
    const CASE cases[] = {
        {0, 0, "5"},   // software: no trail to draw
        {0, 1, "1"},   // no mode probing while linked
        {1, 0, "014"}, // the card: 640 x 480 and its own field
        {2, 0, "014"},
        {1, 1, "1"},
    };
    for (const CASE &c : cases) {
        acceleratorflag = c.accelerator;
        gamestate.linkplay = static_cast<uint8_t>(c.linked);
        // Rows left hidden by an earlier opening are shown again first.
        PAUSEMENU_DisableItem(&gfxoptionsmenu, -1);
        GFXOPT_EnableMenuItems();
        for (int row = 0; row < GFXMENU_ROWS; row++)
            EXPECT_EQ(hidden(gfxoptionsmenu, row), c.rowshidden.find(static_cast<char>('0' + row)) != std::string::npos)
                << c.accelerator << " " << c.linked << " row " << row;
    }
    acceleratorflag = 0;
    gamestate.linkplay = 0;
}

TEST(GfxMenu, ThePageShowsTheOptionsAndItsRowsChangeThem)
{
    int32_t *o = gamesettings.renderoptions;
    const int32_t options[5] = {1, 3, 0, 1, 1};
    memcpy(o, options, sizeof options);
    GFXOPT_LoadMenuValues();
    PAUSEMENU_PushMenu(&gfxoptionsmenu);
    // The first row that may be chosen, and every list on its option.
    EXPECT_EQ(gfxoptionsmenu.cursor, GFXMENU_RESOLUTION);
    const int lists[4][3] = {{GFXMENU_PLAYER, 1, 3}, {GFXMENU_SHADOW, 3, 4}, {GFXMENU_FIELD, 1, 2}, {GFXMENU_TRAIL, 1, 2}};
    for (const auto &l : lists) {
        auto *list = static_cast<MENUVALUELISTSTRUCT *>(gfxoptionsmenu.items[l[0]].target);
        EXPECT_EQ(list->current, l[1]) << l[0];
        EXPECT_EQ(list->count, l[2]) << l[0];
    }
    EXPECT_STREQ(static_cast<MENUVALUELISTSTRUCT *>(gfxoptionsmenu.items[GFXMENU_SHADOW].target)->texts[3], "Off");
    EXPECT_EQ(gfxoptionsmenu.items[GFXMENU_SEPARATOR].flags, MENUITEM_TITLE);

    // A list stepped by the navigation changes its copy; the page's tick
    // handlers then apply it while the page is open.
    auto *player = static_cast<MENUVALUELISTSTRUCT *>(gfxoptionsmenu.items[GFXMENU_PLAYER].target);
    EXPECT_EQ(gfxoptionsmenu.updateHandler(0), 1);
    *player->variable = 2;
    gfxoptionsmenu.openHandler(0);
    EXPECT_EQ(o[RENDEROPT_PLAYER], 2);
    // The first preset row.
    gfxoptionsmenu.items[GFXMENU_P90].action();
    const int32_t p90[5] = {2, 3, 1, 1, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(o[i], p90[i]) << i;
    // "Graphics Resolution" opens the list over the page; "Check
    // Resolutions" asks first, its cursor going to "Continue".
    modes({{640, 480}}, 0);
    gfxoptionsmenu.items[GFXMENU_RESOLUTION].action();
    EXPECT_EQ(PAUSEMENU_GetCurrentMenu(), &gfxresolutionmenu);
    EXPECT_EQ(gfxresolutionmenu.previous, &gfxoptionsmenu);
    EXPECT_EQ(gfxoptionsmenu.items[GFXMENU_CHECK].target, &gfxcheckmenu);
    EXPECT_STREQ(gfxcheckmenu.items[2].text, "Continue");
    EXPECT_EQ(gfxcheckmenu.items[2].action, GFXOPT_ProbeModes);
    EXPECT_EQ(gfxcheckmenu.openHandler, PAUSEMENU_SelectSecondItem);
    pausemenustate = {}; // the pages opened here are not over a later test's frames
}
