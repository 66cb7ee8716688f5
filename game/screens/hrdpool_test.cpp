// The derby pick screen's rosters by home runs and the tournament pool's
// draws, on the kit's league.
#include <set>

#include "game/league/league.h"
#include "game/league/stats.h"
#include "game/screens/hrdpick.h"
#include "game/screens/seasontest.h"
#include "lib/cmn/random.h"

namespace {

using HrdPool = SeasonScreens;

int homeruns(int club, int slot, int last = 0)
{
    BATSTATSTRUCT batting;
    LEAGUE_GetBattingRecord(club, slot, &batting, last);
    return STATS_GetBatting(&batting, STAT_HOMERUN, SPLIT_BATTING);
}

// The rosters sort by the home runs of the season a player's page shows:
// this season's in a season or the playoffs, last season's elsewhere (a
// derby from the main menu, where this season has no games and every
// batter read 0).
TEST_F(HrdPool, RostersSortByHomeRunsAndBadClubsAreEmpty)
{
    const struct {
        int femode, last;
    } modes[] = {{GAMEMODE_SEASON, 0}, {GAMEMODE_PLAYOFFS, 0}, {GAMEMODE_EXHIBITION, 1}, {GAMEMODE_DERBY, 1}};
    for (const auto &m : modes)
        for (int club : {0, 30, 31}) {
            SCOPED_TRACE(testing::Message() << "mode " << m.femode << " club " << club);
            gamesettings.femode = static_cast<uint8_t>(m.femode);
            int32_t slots[HRD_ROSTERSLOTS], hr[HRD_ROSTERSLOTS];
            int n = HRD_SortedRoster(club, slots, hr);
            ASSERT_EQ(n, LEAGUE_CountRoster(club));
            std::set<int> seen;
            for (int i = 0; i < n; i++) {
                seen.insert(slots[i]);
                EXPECT_EQ(hr[i], homeruns(club, slots[i], m.last)) << i;
                if (i > 0) {
                    EXPECT_GE(hr[i - 1], hr[i]) << i;
                }
            }
            EXPECT_EQ(static_cast<int>(seen.size()), n);
            // Last season the best hitter of each team hit some.
            if (m.last) {
                EXPECT_GT(hr[0], 0);
            }
        }
    for (int club : {-1, 36, 90}) {
        int32_t slots[HRD_ROSTERSLOTS], hr[HRD_ROSTERSLOTS];
        EXPECT_EQ(HRD_SortedRoster(club, slots, hr), 0) << club;
    }
}

TEST_F(HrdPool, ThePoolHoldsEachDivisionsBestTen)
{
    static const int firstrow[7] = {0, 4, 9, 14, 19, 25, 30};
    // Some home runs, so that the best are not simply the first slots.
    for (int club = 0; club < 30; club++)
        for (int slot = 0; slot < LEAGUE_CountRoster(club); slot++) {
            BATSTATSTRUCT batting;
            LEAGUE_GetBattingRecord(club, slot, &batting, 0);
            STATS_SetBatting(&batting, STAT_HOMERUN, (club * 7 + slot * 13) % 41, SPLIT_BATTING);
            LEAGUE_StoreBattingRecord(club, slot, &batting);
        }
    HRDPOOLSTRUCT pool;
    HRD_BuildTournamentPool(&pool);
    ASSERT_EQ(pool.count, HRD_POOLSIZE);
    for (int d = 0; d < 6; d++) {
        int lowest = 1 << 30;
        for (int i = 10 * d; i < 10 * d + 10; i++) {
            EXPECT_GE(pool.club[i], firstrow[d]) << i;
            EXPECT_LT(pool.club[i], firstrow[d + 1]) << i;
            lowest = std::min(lowest, homeruns(pool.club[i], pool.slot[i]));
        }
        // No player of the division left out hit more than the pool's last.
        for (int club = firstrow[d]; club < firstrow[d + 1]; club++)
            for (int slot = 0; slot < LEAGUE_CountRoster(club); slot++) {
                bool in = false;
                for (int i = 10 * d; i < 10 * d + 10; i++)
                    in = in || (pool.club[i] == club && pool.slot[i] == slot);
                if (!in) {
                    EXPECT_LE(homeruns(club, slot), lowest) << club << " " << slot;
                }
            }
    }
}

TEST_F(HrdPool, DrawsStayInThePoolAndAvoidTheLastClub)
{
    HRDPOOLSTRUCT pool = {};
    pool.count = 3;
    pool.club[0] = pool.club[1] = 5;
    pool.club[2] = 9;
    struct CASE {
        const char *what;
        int lastclub;
        uint8_t drawn[3];
        std::set<int> allowed;
    } cases[] = {
        {"another club while there is one", 5, {0, 0, 0}, {2}},
        {"none drawn twice", 9, {1, 0, 0}, {1}},
        {"the club rule gives way", 5, {0, 0, 1}, {0, 1}},
        {"no last club", -1, {0, 1, 0}, {0, 2}},
        {"the pool spent", 5, {1, 1, 1}, {-1}},
    };
    seedrandom(7);
    for (const CASE &c : cases) {
        uint8_t drawn[HRD_POOLSIZE] = {c.drawn[0], c.drawn[1], c.drawn[2]};
        for (int k = 0; k < 50; k++)
            EXPECT_TRUE(c.allowed.count(HRD_DrawFromPool(&pool, c.lastclub, drawn))) << c.what;
    }
    // A whole fill of a small pool: every draw new, never the previous club
    // while another is left.
    pool.count = 5;
    const uint8_t clubs[5] = {1, 1, 2, 2, 3};
    for (int i = 0; i < 5; i++)
        pool.club[i] = clubs[i];
    uint8_t drawn[HRD_POOLSIZE] = {};
    int last = -1;
    for (int k = 0; k < 5; k++) {
        int i = HRD_DrawFromPool(&pool, last, drawn);
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 5);
        EXPECT_EQ(drawn[i], 0);
        bool another = false;
        for (int j = 0; j < 5; j++)
            another = another || (drawn[j] == 0 && pool.club[j] != last);
        if (another) {
            EXPECT_NE(pool.club[i], last) << k;
        }
        drawn[i] = 1;
        last = pool.club[i];
    }
    EXPECT_EQ(HRD_DrawFromPool(&pool, last, drawn), -1);
}

} // namespace
