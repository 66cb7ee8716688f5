// The box scores on the kit's layouts over a game left in the game-state
// block by the test: the box lists, the line score's innings, who is shown
// in the batting and pitching views, scrolling, innings pitched, the player
// of the game and where each screen leads.
#include <cstring>
#include <string>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "lib/font/font.h"
#include "game/league/settings.h"
#include "game/screens/boxscore.h"
#include "game/screens/seasontest.h"
#include "game/screens/hrdphoto.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/big.h"
#include "lib/gfx/shape.h"
#include "tools/datakit/photos.h"
#include "game/records/gamestate.h"

namespace {

enum { HOME = BOXSCORE_HOME, AWAY = BOXSCORE_VISITORS };

struct BoxScore : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        snprintf(installpaths.paths[INSTALLKEY_PHOTO], sizeof installpaths.paths[0], "photo");
        ASSERT_EQ(KIT_WriteFile("photo/zpicts.big", KIT_PhotoArchive()), 1);
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_EXHIBITION;
        gamestate = GAMESTATESTRUCT{};
        memset(gamestate.play.b + PLAY_PITCHERINDEX, 255, 2 * STATS_SIDESLOTS);
        gamestate.play.b[PLAY_CLUB + 0] = 3; // home club
        gamestate.play.b[PLAY_CLUB + 1] = 20;
        gamestate.play.b[PLAY_INNING] = 9;
        for (int side = 0; side < 2; side++) {
            // Nine batters in slots 0-8 by position code, a pitcher at 1.
            gamestate.play.b[PLAY_PLAYERS + side] = 12;
            for (int p = 0; p < 10; p++) {
                gamestate.battingorder[side][p] = static_cast<uint8_t>(p);
                gamestate.positionslots[side][p] = static_cast<uint8_t>(p);
            }
            for (int slot = 0; slot < 25; slot++) {
                snprintf(gamestate.names[side][slot], 32, "Player %c%c", 'A' + side, 'A' + slot);
                PLAYERDB_SetCardField(&gamestate.cards[side][slot], CARD_POSITION, slot == 1 || slot >= 9 ? POS_P : 2);
            }
        }
        FEFLOWLIST = exhibitionafterflow;
        feflowposition = 1;
        felastscreen = FESCREEN_BOXPLAYERS;
    }
    void TearDown() override
    {
        FEFLOWLIST = nullptr;
        SeasonScreens::TearDown();
    }
    static GAMEBATBLOCKSTRUCT &bat(int side, int slot) { return gamestate.stats.batting[side][slot]; }
    static void batting(int side, int slot, std::vector<std::pair<int, int>> stats)
    {
        bat(side, slot).flags |= STATS_APPEARED;
        for (auto &s : stats)
            STATS_SetBatting(&bat(side, slot).periods[1], s.first, s.second, SPLIT_BATTING);
    }
    static void pitching(int side, int slot, int index, std::vector<std::pair<int, int>> stats)
    {
        gamestate.play.b[PLAY_PITCHERINDEX + side * 25 + slot] = static_cast<uint8_t>(index);
        for (auto &s : stats)
            STATS_SetPitching(&gamestate.stats.pitching[side][index].periods[1], s.first, s.second,
                              s.first >= STATS_FIRSTPITCHING ? SPLIT_PITCHING : SPLIT_AGAINST);
    }
    static std::string cell(const char *grid, int row, int column)
    {
        return FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, grid), row, column);
    }
    static std::vector<std::string> columntexts(const char *grid, int column, int rows)
    {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; r++)
            out.push_back(cell(grid, r, column));
        return out;
    }
};

TEST(BoxScoreNames, SurnamesFirstThenWholeNames)
{
    static const struct {
        const char *a, *b;
        int before;
    } cases[] = {
        {"Al Baker", "Zed Carter", 1},
        {"Zed Baker", "Al Carter", 1},     // by surname
        {"Bob Baker", "Al Baker", 0},      // equal surnames: the whole names
        {"Cher", "Al Carter", 0},          // no space: from the second character, "her" against "Carter"
        {"Xavier", "Al Baker", 0},         // "avier" against "Baker": codes, so lower case sorts after
        {"Al Baker", "Al Baker", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BOXSCORE_NameBefore(c.a, c.b), c.before) << c.a << " / " << c.b;
}

TEST(BoxScoreText, InningsPitchedAndShownInnings)
{
    static const struct {
        int outs;
        const char *text;
    } ip[] = {{0, "0"}, {2, "0.2"}, {21, "7"}, {22, "7.1"}};
    for (const auto &c : ip) {
        char text[16];
        BOXSCORE_InningsText(c.outs, text);
        EXPECT_STREQ(text, c.text);
    }
    EXPECT_EQ(BOXSCORE_FirstShownInning(1), 1);
    EXPECT_EQ(BOXSCORE_FirstShownInning(9), 1);
    EXPECT_EQ(BOXSCORE_FirstShownInning(12), 4);
    EXPECT_STREQ(BOXSCORE_ClubText(30), "CROWN STARS");
    EXPECT_STREQ(BOXSCORE_ClubText(200), "");
}

TEST_F(BoxScore, BoxListsTheOrderThenTheBenchBySurnameWithinTheRoster)
{
    strcpy(gamestate.names[AWAY][9], "Zack Adams");
    strcpy(gamestate.names[AWAY][10], "Al Zorn");
    strcpy(gamestate.names[AWAY][11], "Bo Adams");
    static const struct {
        int roster, orderslot8;
        std::vector<int> list;
    } cases[] = {
        {12, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 9, 10}},
        {9, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {8, 8, {0, 1, 2, 3, 4, 5, 6, 7}},        // a batting slot outside the roster is left out
        {12, 30, {0, 1, 2, 3, 4, 5, 6, 7, 11, 9, 8, 10}}, // "Adams", "Adams", "BI", "Zorn"
        {200, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 10}},
    };
    for (const auto &c : cases) {
        gamestate.play.b[PLAY_PLAYERS + 1] = static_cast<uint8_t>(c.roster);
        gamestate.positionslots[AWAY][8] = static_cast<uint8_t>(c.orderslot8);
        BOXLISTSTRUCT list;
        BOXSCORE_BuildBoxList(AWAY, &list);
        EXPECT_EQ(std::vector<int>(list.slots, list.slots + list.count), c.list) << c.roster << " " << c.orderslot8;
    }
}

TEST_F(BoxScore, BattingViewListsWhoPlayedAndScrollsEightAtATime)
{
    gamestate.play.b[PLAY_INNING] = 12;
    for (int i = 0; i < 12; i++) {
        gamestate.play.b[PLAY_LINESCORE + i] = static_cast<uint8_t>(i % 3);        // home
        gamestate.play.b[PLAY_LINESCORE + 25 + i] = static_cast<uint8_t>(i % 2);   // visitors
    }
    gamestate.runs[AWAY] = 6;
    gamestate.hits[HOME] = 11;
    for (int slot = 0; slot < 9; slot++)
        batting(AWAY, slot, {{1, slot == 1 ? 0 : 4}, {2, slot}}); // hits are singles and the rest
    batting(HOME, 0, {{1, 3}});
    batting(HOME, 1, {{1, 2}, {5, 1}}); // a pitcher who batted
    batting(HOME, 9, {});               // a reliever who never batted
    batting(HOME, 10, {{6, 1}, {12, 1}}); // one who walked and scored: the club's walk and run are his
    std::vector<std::string> line0, visitors, home, scrolled, score;
    int next = run(62, {check([&] {
                            line0 = {cell("LINESCORES", 0, 1), cell("LINESCORES", 0, 9), cell("LINESCORES", 1, 1),
                                     cell("LINESCORES", 2, 9), cell("LINESCORES", 1, 10), cell("LINESCORES", 2, 11)};
                            visitors = columntexts("STATS", 0, 8);
                            home = columntexts("STATS", 6, 8);
                            score = {cell("STATS", 0, 1), cell("STATS", 2, 3), cell("STATS", 2, 9)};
                        }),
                        snap(), clickstep("VERTSB3", "SB_DOWN"), check([&] { scrolled = columntexts("STATS", 0, 8); }),
                        clickstep("FORWARD")});
    EXPECT_EQ(line0, (std::vector<std::string>{"4", "12", "1", "2", "6", "11"}));
    // Slot 1 of the visitors is a pitcher without an at-bat: eight shown, no scrolling.
    EXPECT_EQ(visitors[0], "Player BA");
    EXPECT_EQ(visitors[1], "Player BC");
    EXPECT_EQ(visitors[7], "Player BI");
    EXPECT_EQ(home, (std::vector<std::string>{"Player AA", "Player AB", "Player AK", "", "", "", "", ""}));
    EXPECT_EQ(score, (std::vector<std::string>{"AB", "2", "1"}));
    EXPECT_EQ(scrolled, visitors);
    EXPECT_EQ(next, 64); // back to the screen before
    // Opened with none before it, it goes on along its flow.
    felastscreen = 0;
    FEFLOWLIST = exhibitionflow;
    feflowposition = 0;
    EXPECT_EQ(run(63, {clickstep("FORWARD")}), exhibitionflow[1]);
}

TEST_F(BoxScore, NineShownBattersGiveTwoScrollPositions)
{
    for (int slot = 0; slot < 9; slot++)
        batting(AWAY, slot, {{1, 4}});
    std::vector<std::string> top, scrolled;
    int positions = 0;
    run(62, {check([&] {
                 top = columntexts("STATS", 0, 8);
                 positions = FELAYOUT_FindElement(felayoutroot, "VERTSB3")->count;
             }),
             clickstep("VERTSB3", "SB_DOWN"), check([&] { scrolled = columntexts("STATS", 0, 8); }),
             clickstep("FORWARD")});
    EXPECT_EQ(positions, 2);
    EXPECT_EQ(top.front(), "Player BA");
    EXPECT_EQ(scrolled.front(), "Player BB"); // batters 2 to 9
    EXPECT_EQ(scrolled.back(), "Player BI");
}

TEST_F(BoxScore, PitchingViewShowsWhoPitchedWithInningsFromOuts)
{
    pitching(AWAY, 1, 0, {{0, 1}, {54, 21}, {2, 5}, {55, 2}, {17, 7}});
    pitching(AWAY, 9, 1, {{0, 1}, {54, 2}});
    pitching(AWAY, 10, 2, {{54, 3}}); // warmed up, never pitched
    pitching(AWAY, 11, 3, {{0, 1}});  // sent up to bat for the pitcher: a game, but no pitch
    std::vector<std::string> rows;
    run(63, {check([&] { rows = {cell("STATS", 1, 0), cell("STATS", 1, 1), cell("STATS", 1, 2), cell("STATS", 1, 5),
                                 cell("STATS", 2, 0), cell("STATS", 2, 1), cell("STATS", 3, 0)}; }),
             clickstep("FORWARD")});
    EXPECT_EQ(rows, (std::vector<std::string>{"Player BB", "7", "5", "7", "Player BJ", "0.2", ""}));
}

// A position player left on the mound pitched on a spare block: his line
// stands in the box-list order with the pitchers', so that the club's
// innings are the other club's outs.
TEST_F(BoxScore, PitchingViewShowsAPositionPlayerWhoPitched)
{
    pitching(AWAY, 1, 0, {{0, 1}, {54, 24}});
    pitching(AWAY, 5, 4, {{0, 1}, {54, 3}, {17, 2}});
    gamestate.play.b[PLAY_PITCHERINDEX + 25 * AWAY + 5] = STATS_SPAREINDEX + 4;
    std::vector<std::string> rows;
    run(63, {check([&] { rows = {cell("STATS", 2, 0), cell("STATS", 2, 1), cell("STATS", 2, 5)}; }),
             clickstep("FORWARD")});
    EXPECT_EQ(rows, (std::vector<std::string>{"Player BF", "1", "2"}));
}

TEST_F(BoxScore, PlayerOfTheGameByScoreVisitorsFirstOnEqualScores)
{
    gamestate.runs[HOME] = 3;
    gamestate.runs[AWAY] = 2;
    batting(AWAY, 4, {{5, 1}});          // 11
    batting(HOME, 2, {{2, 2}});          // 6 + 5 for the winning side = 11: the visitor stays
    int side = -1, slot = -1;
    BOXSCORE_PlayerOfTheGame(&side, &slot);
    EXPECT_EQ(side, AWAY);
    EXPECT_EQ(slot, 4);
    // A pitcher's win counts 5 whatever its count, his strikeouts one each.
    pitching(HOME, 1, 0, {{47, 3}, {17, 2}});
    EXPECT_EQ(BOXSCORE_PlayerScore(HOME, 1), 5 + 2 + 5);
    batting(HOME, 2, {{2, 2}, {12, 2}}); // 13 against the pitcher's 12
    BOXSCORE_PlayerOfTheGame(&side, &slot);
    EXPECT_EQ(side, HOME);
    EXPECT_EQ(slot, 2);
}

TEST_F(BoxScore, PlayerScreenLeadsToTheBoxScoresAndOnAlongItsFlow)
{
    batting(HOME, 3, {{1, 4}, {5, 2}, {11, 3}});
    std::string name, facts, ab, hr;
    const SHAPESTRUCT *photo = nullptr;
    static const struct {
        const char *button;
        int next;
    } buttons[] = {{"BATTINGBUT", 62}, {"PITCHINGBUT", 63}};
    for (const auto &b : buttons)
        EXPECT_EQ(run(64, {clickstep(b.button)}), b.next) << b.button;
    // At the end of the after-game list: the main menu in exhibition mode.
    gamesettings.femode = gamesettings.gamemode = 1;
    testing::internal::CaptureStdout();
    int next = run(64, {check([&] {
                            name = FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, "RIGHTNAME"));
                            facts = FELAYOUT_GetText(FELAYOUT_FindElement(felayoutroot, "TEXT4"));
                            ab = cell("PLAYSTAT", 1, 0);
                            hr = cell("PLAYSTAT", 1, 4);
                            photo = FELAYOUT_FindElement(felayoutroot, "RIGHTPHOTO")->picture;
                        }),
                        clickstep("FORWARD")});
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Modified"), std::string::npos) << "a debug line";
    EXPECT_EQ(next, 2);
    EXPECT_EQ(FEFLOWLIST, exhibitionflow);
    EXPECT_EQ(gamesettings.femode, 0);
    EXPECT_EQ(gamesettings.gamemode, 0);
    EXPECT_EQ(name, "Player AD");
    EXPECT_EQ(facts.rfind("H:", 0), 0u);
    EXPECT_NE(facts.find(" Bats: "), std::string::npos);
    EXPECT_EQ(ab, "4");
    EXPECT_EQ(hr, "2");
    EXPECT_NE(photo, nullptr);
    // A flow with more after it goes on.
    static const int32_t longer[] = {64, 37, -1};
    FEFLOWLIST = longer;
    feflowposition = 0;
    EXPECT_EQ(run(64, {clickstep("FORWARD")}), 37);
}

// Past the 25th inning the line's last column holds the innings from the
// 25th on, headed so, on all three screens.
TEST_F(BoxScore, InningsFromTheTwentyFifthOnShareTheLastColumn)
{
    gamestate.play.b[PLAY_INNING] = 27;
    for (int i = 0; i < 25; i++)
        gamestate.play.b[PLAY_LINESCORE + 25 + i] = 1;
    gamestate.play.b[PLAY_LINESCORE + 25 + 24] = 3; // the 25th to the 27th
    gamestate.runs[BOXSCORE_VISITORS] = 27;
    for (int id : {62, 63, 64}) {
        SCOPED_TRACE(id);
        std::vector<std::string> header, visitors;
        run(id, {check([&] {
                     for (int c = 1; c <= 9; c++) {
                         header.push_back(cell("LINESCORES", 0, c));
                         visitors.push_back(cell("LINESCORES", 1, c));
                     }
                 }),
                 snap(), clickstep("FORWARD")});
        EXPECT_EQ(header, (std::vector<std::string>{"17", "18", "19", "20", "21", "22", "23", "24", "25+"}));
        EXPECT_EQ(visitors, (std::vector<std::string>{"1", "1", "1", "1", "1", "1", "1", "1", "3"}));
    }
}

TEST_F(BoxScore, PhotoSlotsLoadAFaceOrTheSilhouette)
{
    // Club row 0's players have faces in the kit; club 5's have none.
    static const struct {
        int club;
        bool face;
    } cases[] = {{0, true}, {5, false}};
    std::string kept = getbig();
    for (const auto &c : cases) {
        void *blocks[2] = {};
        SHAPESTRUCT *pictures[2] = {};
        EXPECT_EQ(HRD_PhotoSlots(blocks, pictures, c.club, 0, 1, 2), 0);
        ASSERT_NE(pictures[1], nullptr);
        EXPECT_EQ(pictures[1] == findshape(blocks[1], "slwt"), !c.face) << c.club;
        EXPECT_EQ(getbig(), kept); // the screen's archive stays current
        freememadr(blocks[1]);
    }
}

} // namespace

// The line score's figures are in the small font of its header on all
// three screens (its innings' cells are 22 pixels wide, its rows sized for
// that font); on the player of the game's each club's runs stand on its
// name's row, before the grid.
TEST_F(BoxScore, TheLineScoresFiguresAreSmallAndTheRunsStandBesideTheClubs)
{
    static const char *const runs[2][2] = {{"SCORETEXTLEFT", "TEAMNAME1"}, {"SCORETEXTRIGHT", "TEAMNAME2"}};
    for (int id : {62, 63, 64}) {
        SCOPED_TRACE(id);
        int fontheight = 0, headerheight = 0;
        std::vector<std::string> misplaced;
        run(id, {check([&] {
                     FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "LINESCORES");
                     fontheight = FEDRAW_FontHeight(g->bodyfont);
                     headerheight = FEDRAW_FontHeight(g->headerfont);
                     for (const auto &r : runs) {
                         if (id != 64)
                             break;
                         FELAYOUTSTRUCT *score = FELAYOUT_FindElement(felayoutroot, r[0]);
                         FELAYOUTSTRUCT *name = FELAYOUT_FindElement(felayoutroot, r[1]);
                         int middle = score->y + score->height / 2;
                         if (middle < name->y || middle >= name->y + name->height || score->x < name->x + name->width ||
                             score->x + score->width > g->x)
                             misplaced.push_back(r[0]);
                     }
                 }),
                 snap(), clickstep("FORWARD")});
        EXPECT_LE(fontheight, headerheight);
        EXPECT_TRUE(misplaced.empty()) << misplaced.front();
    }
}

// On all three screens each club's name in the line score, in the font its
// column is drawn in, ends inside its column with the grid's inset to
// spare, clear of the first inning's figures: the longest names of the
// league are cut to fit.
TEST_F(BoxScore, TheLineScoresClubNamesStayInsideTheirColumn)
{
    const struct {
        int visitors, home;
    } pairs[] = {{5, 26}, {30, 31}, {6, 24}}; // MILLBROOK HALCYON, the all-stars, NORTH PRAIRIE FORT DUNMORE
    for (int id : {62, 63, 64})
        for (const auto &p : pairs) {
            SCOPED_TRACE(std::to_string(id) + " clubs " + std::to_string(p.visitors) + ", " + std::to_string(p.home));
            gamestate.play.b[PLAY_CLUB + 1] = static_cast<uint8_t>(p.visitors);
            gamestate.play.b[PLAY_CLUB + 0] = static_cast<uint8_t>(p.home);
            std::vector<std::string> over;
            run(id, {check([&] {
                         FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "LINESCORES");
                         FEDRAW_SelectFont(g->headerfont);
                         int column = g->grid->columns[0]->drawwidth;
                         for (int row = 1; row <= 2; row++) {
                             std::string name = cell("LINESCORES", row, 0);
                             int end = FEGRID_TEXTINSET + textpixels(name.c_str());
                             if (name.empty() || end > column - FEGRID_TEXTINSET)
                                 over.push_back("'" + name + "' ends at " + std::to_string(end) + " of " +
                                                std::to_string(column));
                         }
                     }),
                     clickstep("FORWARD")});
            EXPECT_TRUE(over.empty()) << over.front();
        }
}
