// The statistical game: one game, and a whole 162-game season of them with
// every result recorded, on the data kit's league.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "game/fe/fe.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/seasonbench.h"
#include "game/league/simgame.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "tools/datakit/league.h"
#include "tools/datakit/schedule.h"

namespace {

void BM_OneGame(benchmark::State &state)
{
    SEASONBENCH_StartLeague();
    seedrandom(1);
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_EXHIBITION;
    FE_SetupGame(3, 17, -1, 2, 9, -1, -1);
    static GAMESTATESTRUCT ready;
    // The set-up game is kept and put back before each iteration, because a played game leaves its
    // score, tired pitchers and statistics in the block. The generator is seeded once and not put
    // back, so iterations start from the same state but go on drawing new numbers. The copy is
    // inside the measured time.
    ready = gamestate;
    for (auto _ : state) {
        gamestate = ready;
        benchmark::DoNotOptimize(SIMGAME_PlayGame());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneGame)->Unit(benchmark::kMicrosecond);

// Every day's games set up, played and recorded, to the end of the schedule.
void BM_Season162(benchmark::State &state)
{
    SEASONBENCH_StartLeague();
    long games = 0;
    for (auto _ : state) {
        // Seeding inside the loop starts each iteration's season from the same point of the
        // generator, which keeps the iterations comparable.
        seedrandom(1);
        KIT_NewSeason(3);
        SEASON_BuildSchedule();
        SEASONHEADERSTRUCT *h = SEASON_Header();
        while (!SEASON_InPlayoffs()) {
            int day = SEASON_DayByte(h, SEASONDAY_CURRENT);
            for (int slot = 0; slot < SEASON_DAYGAMES; slot++) {
                uint32_t w = SEASON_GetWord(h, SEASON_DAYBYTES * day + SEASON_ENTRYBYTES * slot);
                // An empty entry holds no game, and one already marked played is passed over so
                // that it is not recorded twice.
                if (!SEASON_EntryEmpty(w) && !(w & SCHED_PLAYED)) {
                    SEASON_SetupScheduledGame(day, slot, 1);
                    SIMGAME_PlayUnattended();
                    SEASON_RecordGameResult();
                    games++;
                }
            }
            SEASON_AdvanceDay();
        }
    }
    // The count runs over all iterations, so the reported rate is in games, not seasons.
    state.SetItemsProcessed(games);
}
BENCHMARK(BM_Season162)->Unit(benchmark::kMillisecond);

} // namespace
