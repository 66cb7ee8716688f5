// Whole headless games between the kit's clubs: logic ticks per second and
// the time of one game.
#include <chrono>

#include "game/audio/crowd.h"
#include "game/audio/sound.h"
#include "game/fe/fe.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/clock.h"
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

// The program's own headless game, as LB_PLATFORM=null LB_CLOCK=virtual
// plays it: not the season simulation's four ticks a frame but the game
// on the library timer at 100 a second on the virtual clock, its frames
// paced by the ticks, the sound library mixing every tick of it. Each
// iteration also plays the harness's game of the same clubs and seed
// (untimed): ratio is the program's game time over the harness's.
void BM_ProgramHeadlessGame(benchmark::State &state)
{
    HARNESSBENCHKIT kit;
    if (!HARNESS_BenchBegin(state, "programgame", &kit))
        return;
    gamechannel.threshold = -1;
    const PLATCLOCKSTRUCT *was = platclock;
    platclockselect("virtual");
    virtualclockreset(0, 0);
    inittimer(100);
    if (openmainwindow(640, 480, 0) == 0) {
        state.SkipWithError("no main window");
        stoptimer();
        platclock = was;
        HARNESS_BenchEnd(state, &kit);
        return;
    }
    timerpacebegin();
    SOUND_Command(SOUNDCMD_START, 200000);
    SOUND_Command(SOUNDCMD_LOADBANK, 0);
    uint32_t seed = 1;
    int64_t ticks = 0;
    double program = 0, harness = 0;
    for (auto _ : state) {
        int home = static_cast<int>(seed % 30), away = static_cast<int>((seed * 7 + 3) % 30);
        if (away == home)
            away = (home + 5) % 30;
        state.PauseTiming();
        auto h0 = std::chrono::steady_clock::now();
        GAMERUNSTRUCT r;
        HARNESS_GameRun(home, away, seed, GAMERUN_WATCHDOG, &r);
        harness += std::chrono::duration<double>(std::chrono::steady_clock::now() - h0).count();
        seedrandom(seed);
        gamesettings.femode = GAMEMODE_EXHIBITION;
        gamesettings.gamemode = GAMEMODE_EXHIBITION;
        FE_SetupGame(home, away, -1, 2, 9, -1, -1);
        GAME_SeedFromNumber(seed);
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        gamestate.play.b[PLAY_SEASONSIM] = 0;
        CROWD_Init();
        state.ResumeTiming();
        auto p0 = std::chrono::steady_clock::now();
        gameticklimit = GAMERUN_WATCHDOG;
        GAME_InGameLoop(0);
        gameticklimit = 0;
        program += std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count();
        ticks += gameticks.ticksrun;
        SAVE_FreeGameImage();
        seed++;
    }
    SOUND_Command(SOUNDCMD_STOP, 0);
    timerpaceend();
    stoptimer();
    closemainwindow();
    platclock = was;
    state.SetItemsProcessed(ticks);
    state.counters["ticks_per_game"] = benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(harness > 0 ? program / harness : 0);
    HARNESS_BenchEnd(state, &kit);
}
BENCHMARK(BM_ProgramHeadlessGame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
