// Benchmarks: the base-running controller's tick and the runners' estimates
// with the bases loaded and the ball in play, 100,000 ticks a run.
#include <benchmark/benchmark.h>

#include "game/match/rulesdiamond.h"

namespace {

enum { TICKS = 100000 };

// The batter running to first, runners on every base, a ball in the gap.
void loadedbases(void)
{
    rulesdiamond();
    uint8_t *play = gamestate.play.b;
    play[PLAY_RUNPHASE] = PHASE_INPLAY;
    play[PLAY_STEALSTATE] = 1;
    play[PLAY_CONTACTKIND] = 3;
    gamestate.ball.kind = BALLKIND_BATTED;
    gamestate.ball.position[0] = -2400;
    gamestate.ball.position[2] = 2600;
    for (int i = 0; i < 20; i++)
        PLAYERDB_SetCardField(gamestate.actors[i].card, 22, 40 + i);
    for (int base = 0; base < 4; base++)
        rulesplace(base, base);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
    RULES_SendRunner(gamestate.batter, BASE_HOME, BASE_FIRST, SEND_ADVANCE);
}

void BM_BaseRunningTick(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        loadedbases();
        state.ResumeTiming();
        for (int t = 0; t < TICKS; t++)
            RULES_BaseRunningTick();
        benchmark::DoNotOptimize(baserun.decision);
    }
    state.SetItemsProcessed(state.iterations() * TICKS);
}
BENCHMARK(BM_BaseRunningTick)->Unit(benchmark::kMillisecond);

void BM_UpdateRunEstimates(benchmark::State &state)
{
    loadedbases();
    for (auto _ : state) {
        for (int t = 0; t < TICKS; t++)
            RULES_UpdateRunEstimates();
        benchmark::DoNotOptimize(gamestate.expected);
    }
    state.SetItemsProcessed(state.iterations() * TICKS);
}
BENCHMARK(BM_UpdateRunEstimates)->Unit(benchmark::kMillisecond);

} // namespace
