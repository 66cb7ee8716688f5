// The team table's columns against left- and right-handed pitchers: this
// season's from games played against pitchers of each hand, last season's
// from the attribute file's rows.
#include <gtest/gtest.h>

#include "game/fe/fe.h"
#include "game/fe/leaders.h"
#include "game/league/seasontest.h"
#include "game/league/statfmt.h"

namespace {

class TeamTable : public SeasonTest {
protected:
    // The table's place of a stat column.
    static int place(int column)
    {
        for (int c = 0; c < LEADERS_COLUMNS; c++)
            if (LEADERSCOLUMNS[c].column == column)
                return c;
        ADD_FAILURE() << "no column " << column;
        return 0;
    }
    static bool pitcher(int club, int slot)
    {
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(club, slot, &card);
        return PLAYERDB_CardField(&card, CARD_POSITION) == POS_P;
    }
    static int32_t average(int32_t hits, int32_t atbats) { return STATFMT_Average(hits, atbats, nullptr); }
};

} // namespace

// A season's games against an all left-handed staff and an all
// right-handed one: each batter's BALHP is his average in the first kind,
// his BARHP in the second.
TEST_F(TeamTable, ThisSeasonsSplitsAreTheGamesAgainstEachHand)
{
    const int home = 4, visitor = 11;
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_SEASON;
    gamestate.simprogress = nullptr;
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
        BATSTATSTRUCT none = {};
        LEAGUE_StoreBattingRecord(home, slot, &none);
    }
    enum { LEFT, RIGHT };
    int32_t hits[2][LEAGUE_SLOTS] = {}, atbats[2][LEAGUE_SLOTS] = {};
    for (int game = 0; game < 6; game++) {
        int hand = game % 2 == 0 ? LEFT : RIGHT;
        FE_SetupGame(home, visitor, -1, 1, 9, -1, -1);
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
            PLAYERDB_SetCardField(&gamestate.cards[1][slot], CARD_THROWS, hand == LEFT ? 1 : 0);
        SIMGAME_PlayGame();
        for (int slot = 0; slot < gamestate.play.b[PLAY_PLAYERS]; slot++) {
            hits[hand][slot] += STATS_Get(0, slot, 1, STAT_HITS, SPLIT_BATTING);
            atbats[hand][slot] += STATS_Get(0, slot, 1, STAT_ATBAT, SPLIT_BATTING);
        }
        SEASON_RecordSeasonStats();
    }
    TMPSTATSSTRUCT *t = LEADERS_BuildTempStats(home, 0, 140);
    ASSERT_NE(t, nullptr);
    int both = 0;
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
        if (LEAGUE_GetRosterPlayer(home, slot) < 0 || pitcher(home, slot))
            continue;
        SCOPED_TRACE(slot);
        EXPECT_EQ(t->rows[slot].values[place(19)], average(hits[LEFT][slot], atbats[LEFT][slot]));
        EXPECT_EQ(t->rows[slot].values[place(20)], average(hits[RIGHT][slot], atbats[RIGHT][slot]));
        EXPECT_EQ(t->rows[slot].values[place(0)],
                  average(hits[LEFT][slot] + hits[RIGHT][slot], atbats[LEFT][slot] + atbats[RIGHT][slot]));
        both += hits[LEFT][slot] > 0 && hits[RIGHT][slot] > 0;
    }
    EXPECT_GE(both, 5) << "the regulars hit against both hands";
    LEADERS_FreeTempStats(t);
}

// Last season's figures come from the attribute file, whose rows by split
// hold the batters' figures against left-handers: the table shows them,
// and the rest of the overall row against right-handers.
TEST_F(TeamTable, LastSeasonsSplitsAreTheFilesRows)
{
    enum { SEL_ATBATS = 137, SEL_SINGLES = 138, SEL_HOMERUNS = 141 };
    int regulars = 0;
    for (int club : {0, 9, 22}) {
        TMPSTATSSTRUCT *t = LEADERS_BuildTempStats(club, 1, 140);
        ASSERT_NE(t, nullptr);
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
            int id = LEAGUE_GetRosterPlayer(club, slot);
            if (id < 0 || id >= PLAYERDB_PLAYERS || pitcher(club, slot))
                continue;
            SCOPED_TRACE(testing::Message() << "club " << club << " slot " << slot);
            const uint8_t *record = PLAYERDB_Record(id);
            auto field = [record](int sel, int split) { return PLAYERDB_GetField(record, sel, split); };
            int32_t hits[2] = {}, atbats[2] = {field(SEL_ATBATS, SPLIT_BATTING), field(SEL_ATBATS, SPLIT_VERSUSLEFT)};
            for (int sel = SEL_SINGLES; sel <= SEL_HOMERUNS; sel++) {
                hits[0] += field(sel, SPLIT_BATTING);
                hits[1] += field(sel, SPLIT_VERSUSLEFT);
            }
            int32_t left = average(hits[1], atbats[1]);
            EXPECT_EQ(t->rows[slot].values[place(19)], left);
            EXPECT_EQ(t->rows[slot].values[place(20)], average(hits[0] - hits[1], atbats[0] - atbats[1]));
            if (field(136, SPLIT_BATTING) >= 100) {
                regulars++;
                EXPECT_GT(left, 150) << "a regular's average against left-handers";
            }
        }
        LEADERS_FreeTempStats(t);
    }
    EXPECT_GT(regulars, 10);
}
