// The manager pages on the kit's layout over a small game: two clubs of 25
// (the starter in slot 1, relievers in 10-14, the lineup in slots 0-9 at
// their own places, the bench from 15), the visitors (1) at bat.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/fe/fetest.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/records/gamestate.h"
#include "game/sim/defense.h"
#include "game/sim/pitcher.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/fel.h"
#include "tools/datakit/fescreenparts.h"
#include "tools/datakit/shapes.h"

namespace {

KITBYTES pagesarchive(void)
{
    KITSCREENSTRUCT screen = KIT_ManagerScreens()[0];
    std::string error;
    std::string text = KIT_FelText(screen.lines, &error);
    EXPECT_FALSE(text.empty()) << error;
    std::vector<KITENTRYSTRUCT> entries = {{screen.layout, KITBYTES(text.begin(), text.end())},
                                           {KITFONT_SMALL, KIT_FontFile(1)}};
    entries.insert(entries.end(), screen.files.begin(), screen.files.end());
    return KIT_Bigf(entries);
}

// Batting order by position: 2B, SS, C, RF, CF, 1B, 3B, LF, P.
const uint8_t ORDER[9] = {3, 4, 0, 8, 7, 2, 5, 6, 1};
enum { WARMUP_FIELD = 50 };

class ManagerPages : public FeTest {
protected:
    KITBYTES bytes;
    LEAGUESTRUCT *keptleague = nullptr;
    std::unique_ptr<LEAGUESTRUCT> blank = std::make_unique<LEAGUESTRUCT>();
    void SetUp() override
    {
        FeTest::SetUp();
        // No league on disk: the clubs' roster rows read as empty.
        keptleague = league;
        league = blank.get();
        EMANAGER_ClearState();
        gamestate = GAMESTATESTRUCT{};
        gamesettings.designatedhitter = 0;
        uint8_t *p = gamestate.play.b;
        p[PLAY_CLUB + 0] = 12;
        p[PLAY_CLUB + 1] = 5;
        p[PLAY_PLAYERS] = p[PLAY_PLAYERS + 1] = 25;
        p[PLAY_INNING] = 1;
        p[PLAY_INNINGS] = 9;
        p[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
            p[PLAY_CONTROLSIDE + slot] = CONTROLSIDE_NONE;
        for (int side = 0; side < 2; side++) {
            int index = 0;
            for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
                p[PLAY_PITCHERINDEX + 25 * side + slot] = 255;
                bool pitcher = slot == 1 || (slot >= 10 && slot <= 14);
                int position = pitcher ? POS_P : slot < 9 ? slot : slot == 9 ? POS_C : 2 + slot % 7;
                PLAYERDB_SetCardField(&gamestate.cards[side][slot], CARD_POSITION, position);
                PLAYERDB_SetCardField(&gamestate.cards[side][slot], CARD_JERSEY, 40 + slot);
                std::snprintf(gamestate.names[side][slot], 32, "Player%d-%d", side, slot);
                if (pitcher)
                    p[PLAY_PITCHERINDEX + 25 * side + slot] = static_cast<uint8_t>(index++);
            }
            for (int place = 0; place < 10; place++) {
                ACTORSTRUCT &a = gamestate.actors[10 * side + place];
                a.lineupword = static_cast<uint32_t>(place) | static_cast<uint32_t>(side) << 5;
                a.positionindex = static_cast<uint8_t>(place);
                a.card = &gamestate.cards[side][place];
            }
            std::memcpy(gamestate.battingorder[side], ORDER, 9);
            p[PLAY_PITCHER + side] = 1;
            gamestate.warming[side][0] = gamestate.warming[side][1] = 255;
            for (int place = 0; place < 9; place++)
                STATS_CreditGamePlayed(&gamestate.actors[10 * side + place]);
        }
        p[PLAY_BATTINGSIDE] = 1;
        gamestate.batting = &gamestate.actors[10];
        gamestate.fielding = &gamestate.actors[0];
        gamestate.pitcher = &gamestate.fielding[1];
        PITCHER_InitGamePitchers();
        bytes = pagesarchive();
        ASSERT_EQ(EMANAGER_OpenLayout(bytes.data(), bytes.size()), 1) << emanagerlayouterror;
        EMANAGER_SetInitialChoices();
        EMANAGER_BindGroups();
        EMANAGER_BindPanelButtons();
        EMANAGER_BindPages();
        emanager.active = 1;
        emanager.userOnOffence = 1;
    }
    void TearDown() override
    {
        EMANAGER_CloseLayout();
        EMANAGER_ClearState();
        gamestate = GAMESTATESTRUCT{};
        gamesettings = {};
        league = keptleague;
        FeTest::TearDown();
    }
    static FELAYOUTSTRUCT *grid(const char *name) { return FELAYOUT_FindElement(felayoutroot, name); }
    static std::string text(FELAYOUTSTRUCT *g, int row, int column) { return FEGRID_GetCellText(g, row, column); }
    static int player(FELAYOUTSTRUCT *g, int row) { return g->grid->rowvalues[row]; }
    static uint32_t colour(FELAYOUTSTRUCT *g, int row) { return g->grid->columns[0]->cells[row]->textcolour & 0xFFFFFF; }
    static int slotat(int side, int place) { return static_cast<int>(gamestate.actors[10 * side + place].lineupword & 0x1F); }
    static void appeared(int side, int slot)
    {
        ACTORSTRUCT a{};
        a.lineupword = static_cast<uint32_t>(slot) | static_cast<uint32_t>(side) << 5;
        STATS_CreditGamePlayed(&a);
    }
    static void rate(int side, int slot, std::initializer_list<int> kinds)
    {
        PITCHRATINGSTRUCT &r = gamestate.ratings[side][gamestate.play.b[PLAY_PITCHERINDEX + 25 * side + slot]];
        for (int kind = 0; kind < PITCHKIND_THROWN; kind++)
            PLAYERDB_SetPitcherField(&r, PITCHKINDFIELDS[kind].rating, 0);
        for (int kind : kinds)
            PLAYERDB_SetPitcherField(&r, PITCHKINDFIELDS[kind].rating, 70);
    }
    static void press(int element) { emanagerelements[element]->activate(emanagerelements[element]); }
    static bool shown(int element) { return emanagerelements[element]->state >= 0; }
};

TEST_F(ManagerPages, TheBattingPage)
{
    FELAYOUTSTRUCT *g = grid("OFFDG");
    gamestate.play.b[PLAY_ORDERPLACE + 1] = 2; // the catcher is due
    appeared(1, 16);
    emanager.offBattingSel = 8;
    EMANAGER_DrawPage();
    // Due now, on deck and in the hole in rows 2, 4, 6, the rest from 7.
    struct {
        int row, slot;
        const char *order, *position;
    } rows[] = {{2, 0, "3", "C"}, {4, 8, "4", "RF"}, {6, 7, "5", "CF"}, {7, 2, "6", "1B"}, {10, 1, "9", "P"},
                {11, 3, "1", "2B"}, {12, 4, "2", "SS"}};
    for (const auto &r : rows) {
        EXPECT_EQ(player(g, r.row), r.slot) << r.row;
        EXPECT_EQ(text(g, r.row, 0), r.order) << r.row;
        EXPECT_EQ(text(g, r.row, 2), r.position) << r.row;
        EXPECT_EQ(text(g, r.row, 1), std::to_string(40 + r.slot)) << r.row;
    }
    EXPECT_EQ(text(g, 0, 3), "NAME");
    EXPECT_EQ(text(g, 1, 0), "AT THE PLATE");
    EXPECT_EQ(text(g, 13, 0), "BENCH");
    EXPECT_EQ(player(g, 1), -1);
    // The bench: the non-pitchers out of the lineup, in roster order; one
    // who appeared in the grid's alternate colour; the selection yellow.
    EXPECT_EQ(player(g, 14), 9);
    EXPECT_EQ(player(g, 15), 15);
    EXPECT_EQ(player(g, 16), 16);
    EXPECT_EQ(colour(g, 16), g->gridcoloura & 0xFFFFFF);
    EXPECT_EQ(colour(g, 4), EMCOLOUR_SELECTED);
    EXPECT_NE(colour(g, 7), EMCOLOUR_SELECTED);
    // With the designated hitter his row carries the pitcher; a pending
    // pitcher shows "PH" in the pitcher's batting place.
    gamesettings.designatedhitter = 1;
    EMANAGER_DrawPage();
    EXPECT_EQ(text(g, 10, 2), "DH");
    EXPECT_EQ(player(g, 10), 1);
    EXPECT_EQ(player(g, 14), 15); // slot 9 bats now
    gamesettings.designatedhitter = 0;
    emanager.pendingPitcher = 12;
    EMANAGER_DrawPage();
    EXPECT_EQ(text(g, 10, 2), "PH");
}

TEST_F(ManagerPages, TheBullpenAndTheOpponents)
{
    FELAYOUTSTRUCT *g = grid("OFFDG");
    emanager.offRosterPage = 5;
    gamestate.warming[1][0] = 12;
    gamestate.warming[1][1] = 3; // no pitcher: an empty place
    PLAYERDB_SetPitcherField(&gamestate.ratings[1][gamestate.play.b[PLAY_PITCHERINDEX + 25 + 12]], WARMUP_FIELD, 7);
    appeared(1, 13);
    EMANAGER_DrawPage();
    EXPECT_EQ(text(g, 1, 0), "ON THE MOUND");
    EXPECT_EQ(player(g, 2), 1);
    EXPECT_EQ(player(g, 4), 12);
    EXPECT_EQ(colour(g, 4), EMCOLOUR_SELECTED);
    EXPECT_EQ(player(g, 5), -1);
    const int staff[4] = {10, 11, 13, 14};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(player(g, 7 + i), staff[i]) << i;
    EXPECT_EQ(colour(g, 9), EMCOLOUR_APPEARED);
    // The opponents' lineup: the three due next inning shaded, no player.
    FELAYOUTSTRUCT *o = grid("OFFDEFDG");
    gamestate.play.b[PLAY_ORDERPLACE + 0] = 7;
    EMANAGER_DrawPage();
    for (int row = 1; row <= 9; row++) {
        bool due = row == 8 || row == 9 || row == 1;
        EXPECT_EQ(player(o, row), due ? -1 : slotat(0, ORDER[row - 1])) << row;
        EXPECT_EQ((o->grid->columns[0]->cells[row]->background & 0xFFFFFF) == EMCOLOUR_SHADED, due) << row;
    }
    // The catcher without tries: "0-0" and "-".
    FELAYOUTSTRUCT *c = grid("OFFCATCHERDG");
    EXPECT_EQ(text(c, 1, 3), "0-0");
    EXPECT_EQ(text(c, 1, 4), "-");
    EXPECT_EQ(text(c, 0, 4), "CS%");
    EXPECT_EQ(text(grid("OFFDEFALIGNDG"), 1, 0), "Normal");
}

TEST_F(ManagerPages, PinchHittersAndSubstitutions)
{
    FELAYOUTSTRUCT *g = grid("OFFDG");
    EMANAGER_DrawPage();
    // For the pitcher (ninth, row 12) with neither designated hitter nor a
    // pitcher warming: the notice, and the lineup as it was.
    EMANAGER_ClickRow(g, 12);
    EXPECT_EQ(emanager.offBattingSel, 1);
    EMANAGER_ClickRow(g, 14);
    EXPECT_EQ(slotat(1, POS_P), 1);
    EXPECT_TRUE(shown(EMEL_PINCHGRP));
    EXPECT_NE(emanager.pinchNoticeUntil, 0u);
    // With a pitcher in the first warm-up place he becomes the pending
    // pitcher and the pinch hitter takes the pitcher's place.
    gamestate.warming[1][0] = 12;
    EMANAGER_ClickRow(g, 14);
    EXPECT_EQ(slotat(1, POS_P), 9);
    EXPECT_EQ(emanager.pendingPitcher, 12);
    EXPECT_EQ(gamestate.warming[1][0], 255);
    EXPECT_EQ(emanager.offBattingSel, -1);
    EXPECT_EQ(text(g, 12, 2), "PH");
    // An appeared bench player is refused; a stale selection is dropped
    // with no substitution; a row past the grid does nothing.
    appeared(1, 15);
    EMANAGER_ClickRow(g, 2);
    int before = slotat(1, 3);
    EMANAGER_ClickRow(g, 14);
    EXPECT_EQ(slotat(1, 3), before);
    EXPECT_EQ(emanager.offBattingSel, before);
    emanager.offBattingSel = 20;
    EMANAGER_ClickRow(g, 15);
    EXPECT_EQ(emanager.offBattingSel, -1);
    EMANAGER_ClickRow(g, 250);
    EXPECT_EQ(emanager.offBattingSel, -1);
}

TEST_F(ManagerPages, DefenceSwapsAndTheBullpen)
{
    emanager.userOnOffence = 0;
    emanager.defRosterPage = 10;
    FELAYOUTSTRUCT *g = grid("DEFDG");
    EMANAGER_DrawPage();
    // By position: P, C, 1B, 2B ... from row 1.
    EXPECT_EQ(player(g, 1), 1);
    EXPECT_EQ(player(g, 2), 0);
    EXPECT_EQ(text(g, 10, 0), "BENCH");
    EMANAGER_ClickRow(g, 2);
    EMANAGER_ClickRow(g, 3);
    EXPECT_EQ(slotat(0, POS_C), 2);
    EXPECT_EQ(slotat(0, POS_1B), 0);
    // A swap with the pitcher is refused and clears the selection.
    EMANAGER_ClickRow(g, 1);
    EMANAGER_ClickRow(g, 4);
    EXPECT_EQ(slotat(0, POS_P), 1);
    EXPECT_EQ(emanager.defLineupSel, -1);
    // The bullpen: a reliever warms up, then comes in.
    emanager.defRosterPage = 11;
    EMANAGER_DrawPage();
    EXPECT_EQ(player(g, 7), 10);
    EMANAGER_ClickRow(g, 7);
    EXPECT_EQ(emanager.defDefenceSel, 10);
    EMANAGER_ClickRow(g, 4);
    EXPECT_EQ(gamestate.warming[0][0], 10);
    EXPECT_EQ(player(g, 4), 10);
    EMANAGER_ClickRow(g, 2);
    EMANAGER_ClickRow(g, 4);
    EXPECT_EQ(slotat(0, POS_P), 10);
    EXPECT_EQ(gamestate.warming[0][0], 255);
}

// A reliever brought in while the managed side bats: the pitch buttons
// start again from the first for him (the choice left from the old
// pitcher's last pitch does not carry over), the computer's pitch for the
// batter at the plate is left to the computer, and when the side takes
// the field the buttons are his pitches with his ratings.
TEST_F(ManagerPages, ARelieverBroughtInOnOffenceStartsThePitchButtonsAfresh)
{
    rate(0, 1, {0, 2, 5}); // the visitors' batter faces the home starter
    rate(1, 1, {0, 2, 5});
    rate(1, 12, {1, 3});
    emanager.pitchChoice = 65;
    emanager.offRosterPage = 5;
    gamestate.play.b[PLAY_PITCHKIND] = PITCHKIND_NONE;
    FELAYOUTSTRUCT *g = grid("OFFDG");
    gamestate.warming[1][0] = 12;
    EMANAGER_DrawPage();
    EMANAGER_ClickRow(g, 2); // the mound
    EMANAGER_ClickRow(g, 4); // the reliever warming up
    ASSERT_EQ(slotat(1, POS_P), 12);
    EXPECT_EQ(emanager.pitchChoice, 60);
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHKIND], PITCHKIND_NONE);

    // The change of sides: he takes the mound.
    gamestate.play.b[PLAY_BATTINGSIDE] = 0;
    gamestate.batting = &gamestate.actors[0];
    gamestate.fielding = &gamestate.actors[10];
    gamestate.pitcher = &gamestate.fielding[1];
    gamestate.play.b[PLAY_PITCHER + 1] = 12;
    PITCHER_InitGamePitchers();
    emanager.userOnOffence = 0;
    EMANAGER_DrawPage();
    EXPECT_EQ(emanager.pitchButtonCount, 2);
    EXPECT_EQ(emanager.pitchChoice, 60);
    EXPECT_TRUE(shown(EMEL_DEFPITCH2));
    EXPECT_FALSE(shown(EMEL_DEFPITCH3));
    EXPECT_STREQ(FELAYOUT_GetText(emanagerelements[EMEL_DEFSPDPITCH1]), "70 ");
    press(EMEL_DEFPITCH2);
    EXPECT_EQ(emanager.pitchChoice, 63);
}

TEST_F(ManagerPages, StealsFollowTheRunners)
{
    gamestate.runners[1] = &gamestate.actors[13];
    gamestate.runners[2] = &gamestate.actors[14];
    EMANAGER_UpdateRunnerButtons();
    press(EMEL_OFFSTEAL2ND);
    EXPECT_EQ(emanager.stealChoice[0], 15);
    EXPECT_EQ(emanager.stealChoice[1], 18); // the runner ahead goes too
    EXPECT_EQ(emanager.stealChoice[2], 20);
    press(EMEL_OFFSTEAL3RD);
    EXPECT_EQ(emanager.stealChoice[1], 17);
    EXPECT_EQ(emanager.stealChoice[0], 14);
    press(EMEL_OFFSTEAL2ND);
    // Bases empty: every steal back off, the buttons disabled.
    gamestate.runners[1] = gamestate.runners[2] = nullptr;
    EMANAGER_UpdateRunnerButtons();
    EXPECT_EQ(emanager.stealChoice[0], 14);
    EXPECT_EQ(emanager.stealChoice[1], 17);
    for (int e : {EMEL_OFFSTEAL2ND, EMEL_OFFSTEAL3RD, EMEL_OFFSTEALHOME, EMEL_OFFLEADOFF1N, EMEL_OFFRUN1N})
        EXPECT_EQ(FESCREEN_GetButtonState(emanagerelements[e]), FEBUTTON_DISABLED) << e;
}

TEST_F(ManagerPages, LookForAndPitchButtonsFromTheRepertoire)
{
    rate(0, 1, {0, 2});
    emanager.lookForChoice = 4096 | 1 | 2 | 4 | 8;
    EMANAGER_RebuildLookFor();
    EXPECT_EQ(emanager.lookForCount, 2);
    EXPECT_EQ(emanager.lookForChoice, 4096 | 1 | 4);
    EMANAGER_ShowControlPage();
    EXPECT_TRUE(shown(EMEL_OFFLOOKFOR2));
    EXPECT_FALSE(shown(EMEL_OFFLOOKFOR3));
    rate(0, 1, {0, 2, 5});
    emanager.pitchChoice = 63;
    emanager.userOnOffence = 0;
    EMANAGER_DrawPage();
    EXPECT_EQ(emanager.pitchButtonCount, 3);
    EXPECT_EQ(emanager.pitchChoice, 60);
    EXPECT_TRUE(shown(EMEL_DEFPITCH3));
    EXPECT_FALSE(shown(EMEL_DEFPITCH4));
    EXPECT_FALSE(shown(EMEL_DEFSPDPITCH4));
    EXPECT_STREQ(FELAYOUT_GetText(emanagerelements[EMEL_DEFSPDPITCH3]), "70 ");
    press(EMEL_DEFPITCH3);
    EXPECT_EQ(emanager.pitchChoice, 65);
}

// The offence's pages, refreshed as a pitch's panels open, show the
// look-for buttons of the pitcher at work: the four the layout starts with
// (all of type 0) are not left for a pitcher with two pitches.
TEST_F(ManagerPages, TheOffencesRefreshBuildsTheLookForButtons)
{
    rate(0, 1, {0, 2});
    emanager.lookForCount = 4;
    emanager.userOnOffence = 1;
    EMANAGER_RefreshPage();
    EXPECT_EQ(emanager.lookForCount, 2);
    EXPECT_TRUE(shown(EMEL_OFFLOOKFOR2));
    EXPECT_FALSE(shown(EMEL_OFFLOOKFOR3));
    press(EMEL_OFFLOOKFOR2);
    EXPECT_EQ(emanager.lookForChoice & 0x1FF, 4) << "the second button looks for type 2";
}

TEST_F(ManagerPages, AlignmentViewsAndTheHitChart)
{
    emanager.userOnOffence = 0;
    emanager.infieldDepth = 528;
    emanager.infieldPosition = 5;
    EMANAGER_RefreshGroup(EMGROUP_INFIELDPOSITION);
    press(EMEL_DEFALIGNPOSIFCR); // to the custom infield
    EXPECT_EQ(emanager.infieldPosition, 6);
    EXPECT_EQ(emanager.infieldDepth, 512);
    EXPECT_EQ(emanager.fieldView, 1);
    EXPECT_TRUE(shown(EMEL_DEFIFFIELDGRP));
    EXPECT_FALSE(shown(EMEL_DEFFIELDGRP));
    emanager.outfieldDepth = 656;
    emanager.outfieldPosition = 2;
    EMANAGER_RefreshGroup(EMGROUP_OUTFIELDPOSITION);
    press(EMEL_DEFALIGNPOSOFSL); // to deep right
    EXPECT_EQ(emanager.outfieldPosition, 3);
    EXPECT_EQ(emanager.outfieldDepth, 640);
    press(EMEL_DEFOFFEXP);
    EXPECT_EQ(emanager.hitChartShown, 1);
    EXPECT_TRUE(shown(EMEL_DEFOFFHCHARTGRP));
    press(EMEL_DEFOFFEXP);
    EXPECT_FALSE(shown(EMEL_DEFOFFHCHARTGRP));
}

TEST_F(ManagerPages, MarkersOnTheFieldAndTheirDrag)
{
    WINDOWSTRUCT *window = screen();
    emanager.userOnOffence = 0;
    for (int place = 2; place <= 8; place++) {
        gamestate.fieldpoints.spots[place][0] = (place - 5) * 300;
        gamestate.fieldpoints.spots[place][2] = place < 6 ? 1200 : 3000;
    }
    FELAYOUTSTRUCT *field = emanagerelements[EMEL_DEFFIELD];
    clearwindow(0);
    EMANAGER_DrawFieldPicture(field);
    const EMRECTSTRUCT box = {field->x, field->y, field->width, field->height};
    const int markers[7] = {EMEL_DEFFIELD1B, EMEL_DEFFIELD2B, EMEL_DEFFIELDSS, EMEL_DEFFIELD3B,
                            EMEL_DEFFIELDLF, EMEL_DEFFIELDCF, EMEL_DEFFIELDRF};
    for (int place = 2; place <= 8; place++) {
        FELAYOUTSTRUCT *m = emanagerelements[markers[place - 2]];
        int x, y;
        ASSERT_TRUE(EMANAGER_MarkerSpot(box, 0, gamestate.fieldpoints.spots[place][0],
                                        gamestate.fieldpoints.spots[place][2], m->width, m->height, &x, &y));
        EXPECT_EQ(m->x, x) << place;
        EXPECT_EQ(m->y, y) << place;
        // The marker's yellow shows at its middle, inside the picture.
        uint32_t pixel = readpixel(x + 1, y + m->height / 2);
        EXPECT_GT((pixel >> 11) & 31, 20) << place;
        EXPECT_GE(x, field->x);
        EXPECT_LT(x + m->width, field->x + field->width + 1);
    }
    // No drag outside the custom outfield; in it, a drop stores a spot.
    FELAYOUTSTRUCT *lf = emanagerelements[EMEL_DEFFIELDLF];
    EXPECT_EQ(EMANAGER_StartMarkerDrag(lf), 0);
    emanager.outfieldPosition = 5;
    EXPECT_EQ(EMANAGER_StartMarkerDrag(emanagerelements[EMEL_DEFFIELD1B]), 0);
    ASSERT_EQ(EMANAGER_StartMarkerDrag(lf), 1);
    EXPECT_EQ(FESCREEN_GetDragElement(), lf);
    FESCREEN_MoveElement(lf, 6, -4);
    EMANAGER_MarkerMoved(lf, 0);
    EXPECT_EQ(emanager.dragX, lf->x);
    EXPECT_EQ(emanager.dragY, lf->y);
    // The pointer's button is up: the drop.
    EXPECT_EQ(FESCREEN_DragStep(), 0);
    int32_t x, z;
    ASSERT_TRUE(EMANAGER_DropSpot(box, 0, lf->x + lf->width / 2, lf->y + lf->height / 2, &x, &z));
    const int32_t *stored = defense.outfield[DEFENSE_OUTFIELDCUSTOM + 0][0];
    EXPECT_EQ(stored[0], x);
    EXPECT_EQ(stored[1], z);
    EXPECT_EQ(FESCREEN_GetDragElement(), nullptr);
    // A drag whose panels closed under it never sees its release: the next
    // drag still starts.
    ASSERT_EQ(EMANAGER_StartMarkerDrag(lf), 1);
    FESCREEN_CancelDrag();
    EXPECT_EQ(EMANAGER_StartMarkerDrag(lf), 1);
    FESCREEN_CancelDrag();
    freewindow(window);
}

} // namespace

namespace {

TEST_F(ManagerPages, GridColumnsAndTheBattersCharts)
{
    EMANAGER_DrawPage();
    FELAYOUTSTRUCT *g = grid("OFFDG");
    const int widths[7] = {12, 14, 14, 73, 27, 24, 24};
    for (int c = 0; c < 7; c++) {
        EXPECT_EQ(g->grid->columns[c]->width, widths[c]) << c;
        EXPECT_EQ(g->grid->columns[c]->cells[2]->alignment, c == 3 ? 0 : 1) << c;
    }
    // A label row: its text at the left, every cell outlined.
    EXPECT_EQ(g->grid->columns[0]->cells[13]->alignment, 0);
    EXPECT_NE(g->grid->columns[4]->cells[13]->outline, 0);
    EXPECT_EQ(g->grid->columns[4]->cells[14]->outline, 0);
    // Hot zones by class (cold, neutral, hot) and a hit chart without balls:
    // 0% three times, the cold wedges.
    const uint8_t heat[5] = {0, 1, 2, 0, 2};
    std::memcpy(emanager.sprayClass, heat, 5);
    EMANAGER_FillBatterCharts(1, 1, 3);
    const int zones[5] = {EMEL_OFFHZONEUL, EMEL_OFFHZONEUR, EMEL_OFFHZONELL, EMEL_OFFHZONELR, EMEL_OFFHZONEK};
    for (int z = 0; z < 5; z++) {
        FELAYOUTSTRUCT *e = emanagerelements[zones[z]];
        const void *file = feshapeslots[e->shapenumber].file;
        EXPECT_EQ(e->picture, getshape(file, EMANAGER_HotZonePicture(z, heat[z]))) << z;
    }
    const int texts[3] = {EMEL_OFFHCHARTL, EMEL_OFFHCHARTC, EMEL_OFFHCHARTR};
    const int fields[3] = {EMEL_OFFHFIELDL, EMEL_OFFHFIELDC, EMEL_OFFHFIELDR};
    for (int d = 0; d < 3; d++) {
        EXPECT_STREQ(FELAYOUT_GetText(emanagerelements[texts[d]]), "0%") << d;
        FELAYOUTSTRUCT *e = emanagerelements[fields[d]];
        EXPECT_EQ(e->picture, getshape(feshapeslots[e->shapenumber].file, EMANAGER_HitChartPicture(d, 0))) << d;
    }
}

} // namespace
