// The leader marks over a full league, as every visit to the front end
// computes them: 32 leader lists of 700 players, from last season's records
// (built from the attribute file) and from this season's.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/league/league.h"
#include "game/league/noiseleague.h"
#include "game/league/season.h"
#include "game/league/serial.h"
#include "game/league/settings.h"
#include "game/league/leaders.h"

namespace {

// Argument 0: no season (last season's figures); 1: a season running.
void BM_ComputeLeaderMarks(benchmark::State &state)
{
    NOISELEAGUE noise(7);
    noise.setday(61);
    serialput(LEAGUE_GetSeasonHeader()->bytes + SEASONHDR_DATEWORD, 9u << 13);
    gamesettings.femode = static_cast<uint8_t>(state.range(0) != 0 ? GAMEMODE_SEASON : GAMEMODE_EXHIBITION);
    for (auto _ : state) {
        LEADERS_ComputeLeaderMarks(1);
        benchmark::DoNotOptimize(gamesettings.leadervalues);
    }
}
BENCHMARK(BM_ComputeLeaderMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
