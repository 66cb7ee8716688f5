// A whole 162-game season through the front end's day runner, a day at a
// time, with the progress screen's drawing off: the statistical game's
// season (game/league/simgame_bench.cpp) and what the day runner adds.
#include <benchmark/benchmark.h>

#include "game/league/season.h"
#include "game/league/seasonbench.h"
#include "game/screens/seasonfe.h"
#include "lib/cmn/random.h"
#include "tools/datakit/schedule.h"

namespace {

void BM_SeasonProgress162(benchmark::State &state)
{
    SEASONBENCH_StartLeague();
    seasonfedraw = 0;
    long days = 0;
    for (auto _ : state) {
        seedrandom(1);
        KIT_NewSeason(3);
        SEASON_BuildSchedule();
        // The all-star game too is the computer's.
        for (int day = 0; day < SEASON_DayCount(); day++)
            for (int slot = 0; slot < SEASON_DAYGAMES; slot++)
                SEASON_SetComputerOnly(day, slot, 1);
        while (!SEASON_InPlayoffs() && SEASON_CurrentDay() < SEASON_DayCount()) {
            SEASONFE_SimProgressScreen(SEASON_CurrentDay());
            days++;
        }
    }
    seasonfedraw = 1;
    state.SetItemsProcessed(days);
}
BENCHMARK(BM_SeasonProgress162)->Unit(benchmark::kMillisecond);

} // namespace
