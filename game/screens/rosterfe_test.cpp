// The roster screen's lists and rules, and the team table it reads.
#include <cstring>

#include "game/fe/leaders.h"
#include "game/league/statfmt.h"
#include "game/screens/seasontest.h"

using RosterScreen = SeasonScreens;

// The temporary table holds each filled slot's jersey and the column texts
// of its own record kind; empty slots read blank.
TEST_F(RosterScreen, TheTeamTableHoldsEachSlotsJerseyAndColumns)
{
    TMPSTATSSTRUCT *t = LEADERS_BuildTempStats(3, 1, 140);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->club, CLUBNAMETABLE[3]);
    for (int slot = 0; slot < 25; slot++) {
        if (LEAGUE_GetRosterPlayer(3, slot) < 0) {
            EXPECT_EQ(t->rows[slot].jersey, -1);
            EXPECT_STREQ(t->rows[slot].name, "");
            continue;
        }
        PLAYERCARDSTRUCT card;
        LEAGUE_GetPlayerCard(3, slot, &card);
        EXPECT_EQ(t->rows[slot].jersey, PLAYERDB_CardField(&card, CARD_JERSEY));
        EXPECT_STRNE(t->rows[slot].name, "");
        int pitcher = PLAYERDB_CardField(&card, CARD_POSITION) == 1;
        // ERA (the last column) from the pitching record, home runs (13)
        // from the batting record.
        for (int c : {13, 44}) {
            BATSTATSTRUCT b;
            PITCHSTATSTRUCT p;
            LEAGUE_GetBattingTotals(3, slot, &b, 1);
            LEAGUE_GetPitchingTotals(3, slot, &p, 1);
            int32_t value = 0;
            STATFMT_FormatColumn(nullptr, LEADERSCOLUMNS[c].column, pitcher ? nullptr : &b, pitcher ? &p : nullptr,
                                 &card, &value, pitcher ? SPLIT_PITCHING : SPLIT_BATTING);
            EXPECT_EQ(t->rows[slot].values[c], value) << slot << " " << c;
        }
    }
    LEADERS_FreeTempStats(t);
    EXPECT_EQ(LEADERS_BuildTempStats(36, 1, 140), nullptr);
    EXPECT_EQ(LEADERS_BuildTempStats(-1, 1, 140), nullptr);
}

#include "game/screens/draft.h"

// The pool blocks come and go as a pair; freeing twice is harmless.
TEST_F(RosterScreen, ThePoolBlocksAreHeldAndFreedTogether)
{
    ASSERT_EQ(DRAFT_ReservePool(), 1);
    ASSERT_NE(draftpool, nullptr);
    ASSERT_NE(draftsubset, nullptr);
    GRADE_CollectPlayerGrades(draftpool);
    EXPECT_GT(draftpool->count, 0);
    DRAFT_FreePool();
    EXPECT_EQ(draftpool, nullptr);
    EXPECT_EQ(draftsubset, nullptr);
    DRAFT_FreePool();
}
