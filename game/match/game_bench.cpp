// Benchmarks: the game generator, and the in-game loop's own cost per
// logic tick with a state handler that does nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/render/parkless.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/motion.h"

static void BM_GameRandomNext(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GAME_RandomNext());
}
BENCHMARK(BM_GameRandomNext);

static void emptyhandler(void)
{
}

// One logic tick of the loop: controllers, ball, actors, fielders, the
// handler, overlays, replay and poses.
static void BM_RunTickEmptyHandler(benchmark::State &state)
{
    gamestate = GAMESTATESTRUCT{};
    gamestate.handler = emptyhandler;
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    int tick = 0;
    for (auto _ : state) {
        GAME_RunTick(tick);
        tick = (tick + 1) % GAME_MAXFRAMETICKS;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunTickEmptyHandler);

// The headless engine mode (four ticks a frame, nothing drawn) around a
// game without clubs, cut short by the watchdog: start, frames and end, per
// logic tick. Whole games between the kit's clubs are the harness's game
// benchmark.
static void BM_InGameLoopHeadless(benchmark::State &state)
{
    // Every game loads the motion banks from its data folder: the kit's, in
    // a folder of their own for as long as the benchmark runs.
    if (mempools[0] == nullptr)
        initmemsize(MEM_RAMSIZE);
    std::filesystem::path root = std::filesystem::temp_directory_path() / "lbgamebench";
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::remove_all(root);
    if (!KIT_WriteMotion(root.string())) {
        state.SkipWithError("cannot write the kit's motion banks");
        return;
    }
    std::filesystem::current_path(root / "data");
    // The folder holds no ballpark: its game goes on without one.
    FATALHOOK before = fatalhook;
    parklessprevious() = before;
    fatalhook = parklessfatal;
    gameticklimit = (uint32_t)state.range(0);
    gamechannel.threshold = -1; // no trace per game
    for (auto _ : state) {
        gamestate = GAMESTATESTRUCT{};
        gamestate.play.b[PLAY_SEASONSIM] = 1;
        GAME_InGameLoop(0);
    }
    gameticklimit = 0;
    fatalhook = before;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_InGameLoopHeadless)->Arg(4000);
