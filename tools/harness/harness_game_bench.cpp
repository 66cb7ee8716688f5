// Whole headless games between the kit's clubs: logic ticks per second and
// the time of one game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/playerdb.h"
#include "game/shell/game.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/datakit.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_game.h"

namespace {

void BM_HeadlessGame(benchmark::State &state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lbgameXXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr || !KIT_WriteAll(name.data(), name.data())) {
        state.SkipWithError("no data set");
        return;
    }
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr || chdir(name.data()) != 0 || !HARNESS_StartLeague("game", nullptr)) {
        state.SkipWithError("no league");
        return;
    }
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
    PLAYERDB_Free();
    exitmem();
    if (chdir(here) != 0)
        state.SkipWithError("cannot go back");
    std::filesystem::remove_all(name.data());
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
