// Benchmark: the hidden-code matcher of every logic tick with all eight
// slots entering codes.
#include <benchmark/benchmark.h>

#include "game/match/flow.h"
#include "game/records/gamestate.h"

namespace {

void BM_HiddenCodeTickEightSlots(benchmark::State &state)
{
    gamestate = GAMESTATESTRUCT{};
    FLOW_ResetHiddenCodes();
    // Each slot walks through a different code, a press or a release a tick.
    int tick = 0;
    for (auto _ : state) {
        for (int s = 0; s < GAME_CONTROLSLOTS; s++) {
            const HIDDENCODESTRUCT &row = HIDDENCODETABLE[(5 * s + 2) % HIDDENCODE_ROWS];
            int step = (tick / 2) % 4;
            gamestate.slots[s].current =
                static_cast<uint16_t>(HIDDENCODE_MODEBUTTONS | (tick % 2 == 0 ? row.steps[step] : 0));
        }
        FLOW_HiddenCodeTick();
        tick++;
    }
    benchmark::DoNotOptimize(gamestate.hiddenaction);
}
BENCHMARK(BM_HiddenCodeTickEightSlots);

} // namespace
