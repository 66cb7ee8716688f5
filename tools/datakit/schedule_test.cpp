// The kit's schedule templates as the game builds a season from them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/league/seasontest.h"

namespace {

class KitSchedule : public SeasonTest {};

} // namespace

// Every club of every season length plays as many games at home as on the
// road, or one more of either when the season's games are odd.
TEST_F(KitSchedule, EveryClubIsAtHomeHalfTheTime)
{
    for (int choice = 0; choice < 4; choice++) {
        newseason(choice);
        int games = SEASON_GamesForChoice(choice);
        int home[LEAGUE_CLUBS] = {}, road[LEAGUE_CLUBS] = {};
        for (int day = 0; day < SEASON_DayCount(); day++)
            for (int k = 0; k < SEASON_DAYGAMES; k++) {
                uint32_t w = entry(day, k);
                if (SEASON_EntryEmpty(w) || (w & SCHED_ALLSTAR))
                    continue;
                home[SEASON_EntryHome(w)]++;
                road[SEASON_EntryVisitor(w)]++;
            }
        for (int c = 0; c < LEAGUE_CLUBS; c++) {
            int league = c < LEAGUE_FIRSTLEAGUECLUBS ? 0 : 1;
            SCOPED_TRACE(testing::Message() << SEASON_TemplateName(choice, league) << " club " << c);
            EXPECT_EQ(home[c] + road[c], games);
            EXPECT_LE(std::abs(home[c] - road[c]), 1) << home[c] << " at home, " << road[c] << " on the road";
        }
    }
}
