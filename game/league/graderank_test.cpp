// The clubs ranked in team categories: places in descending order with ties
// in row order, pitchers kept out of the hitting categories, the overall
// place from the category places, the name order, and the thirty-club form.
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/league/grade.h"
#include "game/league/gradetest.h"
#include "game/league/statfmt.h"

namespace {

class GradeRanks : public SeasonLeagueTest {
protected:
    int hitter = -1, pitcher = -1; // player ids

    // A hitter who counts in every hitting category and a pitcher who
    // counts in the pitching one, by last season's records.
    void SetUp() override
    {
        SeasonLeagueTest::SetUp();
        for (int row = 0; row < LEAGUE_CLUBS && (hitter < 0 || pitcher < 0); row++)
            for (int slot = 0; slot < LEAGUE_CountRoster(row); slot++) {
                PLAYERCARDSTRUCT card = {};
                LEAGUE_GetPlayerCard(row, slot, &card);
                BATSTATSTRUCT b;
                PITCHSTATSTRUCT p;
                LEAGUE_GetBattingTotals(row, slot, &b, 1);
                LEAGUE_GetPitchingTotals(row, slot, &p, 1);
                auto bat = [&b](int stat) { return STATS_GetBatting(&b, stat, SPLIT_BATTING); };
                int32_t fielding = STATFMT_FormatColumn(nullptr, 59, &b, nullptr, &card, nullptr, SPLIT_BATTING);
                if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P) {
                    int32_t outs = STATS_GetPitching(&p, 54, SPLIT_PITCHING);
                    if (pitcher < 0 && outs > 486 && 100 * STATS_GetPitching(&p, 55, SPLIT_PITCHING) / outs < 1000)
                        pitcher = LEAGUE_GetRosterPlayer(row, slot);
                } else if (hitter < 0 && bat(1) > 36 && bat(21) > 0 && bat(5) > 0 && fielding > 0 &&
                           bat(13) + bat(4) > 0) {
                    hitter = LEAGUE_GetRosterPlayer(row, slot);
                }
            }
        ASSERT_GE(hitter, 0);
        ASSERT_GE(pitcher, 0);
    }

    // Row r holds hitters(r) copies of the hitter and pitchers(r) of the
    // pitcher, so every category is a multiple of one of the two counts.
    static int hitters(int row) { return row % 4; }
    static int pitchers(int row) { return row * 3 % 5; }

    void fillrows(int rows)
    {
        // The all-star rows list their players at the players' own
        // positions in season play (else at the built-in teams' ones).
        gamesettings.femode = GAMEMODE_SEASON;
        for (int row = 0; row < rows; row++) {
            int32_t list[LEAGUE_SLOTS];
            int n = 0;
            for (int i = 0; i < hitters(row); i++)
                list[n++] = hitter;
            for (int i = 0; i < pitchers(row); i++)
                list[n++] = pitcher;
            while (n < LEAGUE_SLOTS)
                list[n++] = -1;
            LEAGUE_SetRoster(list, row);
        }
    }

    // Places by descending value, equal values in row order.
    static std::vector<int> places(const std::vector<int> &values)
    {
        std::vector<int> out(values.size());
        for (size_t r = 0; r < values.size(); r++)
            for (size_t q = 0; q < values.size(); q++)
                if (values[q] > values[r] || (values[q] == values[r] && q < r))
                    out[r]++;
        return out;
    }

    // Fills the first `rows` rows, ranks them and checks categories 0 to 5.
    void rankrows(void (*rank)(int32_t[RANK_ROWS][RANK_CATEGORIES]), int rows,
                  int32_t table[RANK_ROWS][RANK_CATEGORIES])
    {
        fillrows(rows);
        memset(table, 0x55, sizeof(int32_t) * RANK_ROWS * RANK_CATEGORIES);
        rank(table);
        std::vector<int> h(rows), p(rows);
        for (int r = 0; r < rows; r++) {
            h[r] = hitters(r);
            p[r] = pitchers(r);
        }
        std::vector<int> expected[RANK_OVERALL] = {places(p), places(h), places(h), places(h), places(h)};
        std::vector<int> score(rows);
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < RANK_OVERALL; c++)
                score[r] += rows - expected[c][r];
        std::vector<int> overall = places(score);
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < RANK_OVERALL; c++)
                EXPECT_EQ(table[r][c], expected[c][r]) << "row " << r << " category " << c;
            EXPECT_EQ(table[r][RANK_OVERALL], overall[r]) << "row " << r;
        }
    }
};

} // namespace

TEST_F(GradeRanks, ThirtyTwoRowsByCategoryOverallAndName)
{
    int32_t table[RANK_ROWS][RANK_CATEGORIES];
    rankrows(GRADE_RankTeams, RANK_ROWS, table);
    // The name order: ASHFORD, BAYPORT, ... WESTON VALE last.
    EXPECT_EQ(table[11][RANK_NAME], 0);
    EXPECT_EQ(table[9][RANK_NAME], 1);
    EXPECT_EQ(table[29][RANK_NAME], 31);
    std::vector<bool> seen(RANK_ROWS);
    for (int r = 0; r < RANK_ROWS; r++) {
        ASSERT_GE(table[r][RANK_NAME], 0);
        ASSERT_LT(table[r][RANK_NAME], RANK_ROWS);
        seen[table[r][RANK_NAME]] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), RANK_ROWS);
}

TEST_F(GradeRanks, ThirtyClubsLeaveTheAllStarRowsUnranked)
{
    int32_t table[RANK_ROWS][RANK_CATEGORIES];
    rankrows(GRADE_RankThirtyClubs, LEAGUE_CLUBS, table);
    for (int r : {ROW_ALLSTAR1, ROW_ALLSTAR2})
        for (int c = 0; c <= RANK_OVERALL; c++)
            EXPECT_EQ(table[r][c], -1) << "row " << r << " category " << c;
    // The names still cover all 32 rows: CROWN LEAGUE between COPPER HILL
    // and DRY CREEK.
    EXPECT_EQ(table[ROW_ALLSTAR1][RANK_NAME], table[8][RANK_NAME] + 1);
    EXPECT_EQ(table[16][RANK_NAME], table[ROW_ALLSTAR1][RANK_NAME] + 1);
    EXPECT_EQ(table[29][RANK_NAME], 31);
}
