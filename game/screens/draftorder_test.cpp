// The draft order: fills, hand placing and swaps keep the places a
// permutation of the drafting teams; only a full order is committed.
#include <cstring>
#include <initializer_list>
#include <set>

#include "game/screens/draftorder.h"
#include "game/league/series.h"
#include "game/screens/seasontest.h"

using DraftOrder = SeasonScreens;

static void permutation(void)
{
    std::set<int> seen;
    for (int p = 0; p < draftorder.count; p++) {
        int t = draftorder.places[p];
        if (t == DRAFTORDER_EMPTY)
            continue;
        EXPECT_TRUE(seen.insert(t).second) << "team " << t << " twice";
        EXPECT_EQ(draftorder.available[t], 1) << t;
    }
}

TEST_F(DraftOrder, FillsGiveEveryTeamOnePlace)
{
    for (int kind : {1, 2}) {
        DRAFTORDER_Begin(0);
        DRAFTORDER_Choose(kind);
        for (int n = 0; n < 40 && !draftorder.complete; n++)
            DRAFTORDER_FillStep();
        EXPECT_EQ(draftorder.complete, 1);
        permutation();
        if (kind == 1) {
            EXPECT_EQ(draftorder.places[0], 12);
            EXPECT_EQ(draftorder.places[29], 25);
        }
        EXPECT_EQ(DRAFTORDER_Commit(0), 1);
        EXPECT_EQ(gamesettings.reserved106, 1);
        EXPECT_EQ(DRAFTORDER[5], draftorder.places[5]);
    }
}

// A random finish fills exactly the empty places; with none it does
// nothing.
TEST_F(DraftOrder, ARandomFinishFillsOnlyTheEmptyPlaces)
{
    DRAFTORDER_Begin(0);
    DRAFTORDER_Choose(1);
    for (int n = 0; n < 40 && !draftorder.complete; n++)
        DRAFTORDER_FillStep();
    int kept[30];
    memcpy(kept, draftorder.places, sizeof kept);
    DRAFTORDER_Choose(3);
    EXPECT_EQ(draftorder.fill, DRAFTFILL_NONE);
    draftorder.place = 7;
    DRAFTORDER_Remove();
    EXPECT_EQ(draftorder.complete, 0);
    DRAFTORDER_Choose(3);
    DRAFTORDER_FillStep();
    EXPECT_EQ(draftorder.complete, 1);
    EXPECT_EQ(draftorder.places[7], kept[7]); // the one club left
    for (int p = 0; p < 30; p++)
        if (p != 7) {
            EXPECT_EQ(draftorder.places[p], kept[p]);
        }
    permutation();
}

// Custom placing, a swap and a removal; an order with one empty place, or
// left by SETUP, is not committed.
TEST_F(DraftOrder, OnlyAFullOrderLeftForwardIsCommitted)
{
    DRAFTORDER_Begin(0);
    DRAFTORDER_Choose(4);
    for (int n = 0; n < 30; n++)
        DRAFTORDER_Place();
    EXPECT_EQ(draftorder.complete, 1);
    permutation();
    int a = draftorder.places[2], b = draftorder.places[5];
    DRAFTORDER_ClickTeam(2);
    DRAFTORDER_ClickTeam(5);
    EXPECT_EQ(draftorder.action, DRAFTACTION_SWAP);
    DRAFTORDER_Swap();
    EXPECT_EQ(draftorder.places[2], b);
    EXPECT_EQ(draftorder.places[5], a);
    permutation();
    EXPECT_EQ(DRAFTORDER_Commit(1), 0);
    gamesettings.reserved106 = 0;
    draftorder.place = 9;
    DRAFTORDER_Remove();
    EXPECT_EQ(DRAFTORDER_Commit(0), 0);
    EXPECT_EQ(gamesettings.reserved106, 0);
    // Stepping the team never lands on a placed one.
    DRAFTORDER_StepTeam(0, 1);
    EXPECT_EQ(draftorder.available[draftorder.current], 0);
}

// In a series its own clubs draft, not those of a season's user table
// (here all club 0, as a header no season ever wrote holds).
TEST_F(DraftOrder, ASeriesDraftsTheUsersTeams)
{
    SEASONHEADERSTRUCT *h = SEASON_Header();
    memset(h->bytes + SEASONHDR_USERTEAMS, 0, 30);
    memset(h->bytes + SERIES_PICKED, 255, SERIES_PICKS);
    h->bytes[SERIES_PICKED] = 4;
    h->bytes[SERIES_PICKED + 1] = 20;
    DRAFTORDER_Begin(1);
    EXPECT_EQ(draftorder.count, 2);
    DRAFTORDER_Choose(1);
    DRAFTORDER_FillStep();
    DRAFTORDER_FillStep();
    EXPECT_EQ(draftorder.complete, 1);
    EXPECT_EQ(draftorder.places[0], 20); // 20 comes before 4 in last season's order
    EXPECT_EQ(draftorder.places[1], 4);
}
