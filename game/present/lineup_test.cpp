// The in-game roster page: row movement in each view, the swap and
// substitute views, the messages, the opponent's page, the page opened for
// a pinch hitter, scrolling, and the column window and splits.
#include <gtest/gtest.h>

#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/lineup.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/present/statcolumns.h"
#include "game/records/gamestate.h"
#include "game/sim/manager.h"

namespace {

class Lineup : public testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&gamestate, 0, sizeof gamestate);
        gamesettings = {};
        uint8_t *b = gamestate.play.b;
        b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        b[PLAY_CONTROLSIDE] = 0; // slot 0 plays for the home side
        b[PLAY_BATTINGSIDE] = 1; // the home side fields
        // Per side 25 players: lineup slot i is roster slot i; roster
        // slots 1 and 10-14 are pitchers.
        for (int side = 0; side < 2; side++) {
            b[PLAY_PLAYERS + side] = 25;
            for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
                bool pitcher = slot == 1 || (slot >= 10 && slot <= 14);
                PLAYERDB_SetCardField(&gamestate.cards[side][slot], CARD_POSITION, pitcher ? 1 : 2);
            }
            for (int i = 0; i < 10; i++) {
                gamestate.actors[side * 10 + i].lineupword = static_cast<uint32_t>(i) | (side ? LINEUP_SIDE : 0);
                gamestate.battingorder[side][i] = static_cast<uint8_t>(i == 9 ? 1 : (i + 2) % 9);
            }
        }
        // The game's statistics: the ten in each lineup have appeared.
        kept = statsgame;
        statsgame.blocks = &gamestate.stats;
        statsgame.play = gamestate.play.b;
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < 10; slot++)
                gamestate.stats.batting[side][slot].flags |= STATS_APPEARED;
        PAUSEMENU_Init();
        PAUSEMENU_PushMenu(&lineupmenu);
        LINEUP_OpenClose(1);
    }
    void TearDown() override
    {
        statsgame = kept;
        PAUSEMENU_Init();
    }
    STATSGAMELINKSTRUCT kept;
    void update(int bits)
    {
        LINEUP_Update(bits);
    }
};

TEST_F(Lineup, LineupRowsWrapAndTheSwapViewSkipsTheRowsItMayNotTake)
{
    const struct {
        int dh, rows;
    } cases[] = {{0, 9}, {1, 10}};
    for (const auto &c : cases) {
        SetUp();
        gamesettings.designatedhitter = static_cast<uint8_t>(c.dh);
        EXPECT_EQ(LINEUP_RowCount(), c.rows);
        EXPECT_EQ(lineuppage.byBattingOrder, 0); // the home side fields
        lineuppage.currentRow = c.rows - 1;
        update(MENUBUTTON_DOWN);
        EXPECT_EQ(lineuppage.currentRow, 0) << c.dh;
        update(MENUBUTTON_UP);
        EXPECT_EQ(lineuppage.currentRow, c.rows - 1) << c.dh;
    }
    // The swap view from the catcher (row 0) never stops on the pitcher,
    // the designated hitter or the catcher himself.
    SetUp();
    gamesettings.designatedhitter = 1;
    lineuppage.currentRow = 0;
    update(MENUBUTTON_CHOOSEMAX);
    ASSERT_EQ(lineuppage.view, LINEUPVIEW_SWAP);
    EXPECT_EQ(lineuppage.currentRow, 2);
    for (int n = 0; n < 20; n++) {
        update(MENUBUTTON_DOWN);
        int r = lineuppage.currentRow;
        EXPECT_TRUE(r != 0 && r != 1 && r != 9) << r;
    }
    // No swap from the pitcher's row.
    SetUp();
    lineuppage.currentRow = 1;
    update(MENUBUTTON_CHOOSEMAX);
    EXPECT_EQ(lineuppage.view, LINEUPVIEW_LINEUP);
}

TEST_F(Lineup, NoPitchersLeftShowsTheMessageAndIgnoresButtons)
{
    // Every bench pitcher has appeared: none is eligible, though fielders
    // are left on the bench.
    for (int slot = 10; slot <= 14; slot++)
        gamestate.stats.batting[0][slot].flags |= STATS_APPEARED;
    lineuppage.currentRow = 1;
    update(MENUBUTTON_SELECT);
    EXPECT_EQ(lineuppage.message, LINEUPMESSAGE_NOPITCHERS);
    EXPECT_EQ(lineuppage.view, LINEUPVIEW_LINEUP);
    for (int t = 0; t < LINEUP_MESSAGETICKS; t++) {
        EXPECT_EQ(LINEUP_Update(MENUBUTTON_RESUME), -1);
        EXPECT_TRUE(PAUSEMENU_IsOpen());
    }
    EXPECT_EQ(LINEUP_Update(0), -1);
    EXPECT_EQ(lineuppage.message, LINEUPMESSAGE_NONE);
    EXPECT_EQ(LINEUP_Update(MENUBUTTON_BACK), 0);

    // And opened at the half-inning for that side: the same message, and
    // the page reports it.
    EXPECT_EQ(PAUSEMENU_OpenLineup(0), 0);
    EXPECT_EQ(lineuppage.message, LINEUPMESSAGE_NOPITCHERS);
    EXPECT_EQ(lineuppage.replacePinchHitter, 0);
}

TEST_F(Lineup, TheOpponentsPageChangesNothing)
{
    update(0x1000); // the other side
    ASSERT_EQ(lineuppage.side, 1);
    LINEUPPAGESTRUCT before = lineuppage;
    update(MENUBUTTON_SELECT);
    update(MENUBUTTON_CHOOSEMAX);
    EXPECT_EQ(lineuppage.view, before.view);
    update(MENUBUTTON_CHOOSE); // full roster
    ASSERT_EQ(lineuppage.view, LINEUPVIEW_ROSTER);
    lineuppage.currentRow = 11;
    update(MENUBUTTON_CHOOSEMAX); // no warm-up for the opponent
    EXPECT_EQ(gamestate.warming[1][0], 0);
    EXPECT_EQ(lineuppage.view, LINEUPVIEW_ROSTER);
}

TEST_F(Lineup, OpenedForAPinchHitterItRefusesBackAndResumesAfterTheSubstitution)
{
    PAUSEMENU_Resume();
    gamestate.play.b[PLAY_PAUSED] = 1;
    ASSERT_EQ(PAUSEMENU_OpenLineup(0), 1);
    EXPECT_EQ(lineuppage.view, LINEUPVIEW_SUBSTITUTE);
    EXPECT_EQ(lineuppage.currentRow, 10); // the first bench pitcher
    EXPECT_EQ(LINEUP_Update(MENUBUTTON_BACK), -1);
    EXPECT_EQ(lineuppage.view, LINEUPVIEW_SUBSTITUTE);
    update(MENUBUTTON_DOWN);
    EXPECT_EQ(lineuppage.currentRow, 11);
    // A stale row that is not eligible is never substituted.
    lineuppage.currentRow = 3;
    EXPECT_EQ(LINEUP_Update(MENUBUTTON_SELECT), -1);
    EXPECT_TRUE(PAUSEMENU_IsOpen());
    lineuppage.currentRow = 11;
    EXPECT_EQ(LINEUP_Update(MENUBUTTON_SELECT), 0);
    EXPECT_FALSE(PAUSEMENU_IsOpen());
    EXPECT_EQ(gamestate.play.b[PLAY_PAUSED], 0);
    EXPECT_EQ(gamestate.actors[1].lineupword & 0x1F, 11u);
}

TEST_F(Lineup, TheFullRosterStopsScrollingOnceTheLastRowShows)
{
    update(MENUBUTTON_CHOOSE);
    ASSERT_EQ(lineuppage.view, LINEUPVIEW_ROSTER);
    std::vector<int> firsts;
    for (int n = 0; n < 30; n++) {
        update(MENUBUTTON_DOWN);
        firsts.push_back(lineuppage.firstRow);
    }
    EXPECT_EQ(lineuppage.currentRow, 24); // stops at the last row
    EXPECT_EQ(firsts[3], 0);                // rows 0-4 stay in the first window
    EXPECT_EQ(firsts[5], 1);
    // From row 21 on fewer than five rows follow: the window stays.
    EXPECT_EQ(lineuppage.firstRow, 15);
    EXPECT_LE(lineuppage.firstRow + LINEUP_VISIBLEROWS, 25);
    // A roster size byte above 25 lists 25.
    gamestate.play.b[PLAY_PLAYERS] = 200;
    EXPECT_EQ(LINEUP_RowCount(), 25);
}

TEST_F(Lineup, ColumnWindowsAndSplits)
{
    // The window moves to starts of four titled columns of one group, and
    // comes round again.
    std::vector<int> starts;
    for (int n = 0; n < 40; n++) {
        update(MENUBUTTON_INCREASE);
        starts.push_back(lineuppage.firstColumn);
    }
    for (int s : starts) {
        ASSERT_NE(lineupcolumns[s].title, nullptr) << s;
    }
    EXPECT_EQ(starts[0], 1);
    // Ratings and status (no splits): the split does not move.
    for (int c = 0; c < LINEUP_COLUMNS; c++)
        if (lineupcolumns[c].group == LINEUPGROUP_RATINGS && lineupcolumns[c].title != nullptr) {
            lineuppage.firstColumn = c;
            break;
        }
    update(0x2000);
    EXPECT_EQ(lineuppage.splitIndex[LINEUPGROUP_RATINGS], 0);
    lineuppage.firstColumn = 0; // batting: 21 splits, wrapping
    for (int n = 0; n < 21; n++)
        update(0x2000);
    EXPECT_EQ(lineuppage.splitIndex[LINEUPGROUP_BATTING], 0);
    update(0x2000);
    EXPECT_EQ(lineuppage.splitIndex[LINEUPGROUP_BATTING], 1);
}

} // namespace
