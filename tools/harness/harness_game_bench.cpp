// Whole headless games between the kit's clubs: logic ticks per second and
// the time of one game.
#include "game/shell/game.h"
#include "tools/harness/harness_game.h"
#include "tools/harness/harnessbench.h"

namespace {

void BM_HeadlessGame(benchmark::State &state)
{
    HARNESSBENCHKIT kit;
    if (!HARNESS_BenchBegin(state, "game", &kit))
        return;
    gamechannel.threshold = -1;
    uint32_t seed = 1;
    int64_t ticks = 0;
    for (auto _ : state) {
        GAMERUNSTRUCT r;
        HARNESS_GameRun(static_cast<int>(seed % 30), static_cast<int>((seed * 7 + 3) % 30 == seed % 30 ? 5 : (seed * 7 + 3) % 30),
                        seed, GAMERUN_WATCHDOG, &r);
        ticks += r.ticks;
        seed++;
    }
    state.SetItemsProcessed(ticks);
    state.counters["ticks_per_game"] = benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
    HARNESS_BenchEnd(state, &kit);
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
