// Pitches per second: whole computer at-bats through the pitching and
// batting code on the data kit's data set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/playerdb.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/datakit.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_pitch.h"

namespace {

void BM_Pitches(benchmark::State &state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lbpitchXXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr || !KIT_WriteAll(name.data(), name.data())) {
        state.SkipWithError("no data set");
        return;
    }
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr || chdir(name.data()) != 0 || !HARNESS_StartLeague("pitch", nullptr)) {
        state.SkipWithError("no league");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    uint32_t seed = 1;
    for (auto _ : state) {
        PITCHTOTALSSTRUCT totals;
        benchmark::DoNotOptimize(HARNESS_PitchRun(seed++, count, 1, 0, &totals, false));
    }
    state.SetItemsProcessed(state.iterations() * count);
    PLAYERDB_Free();
    exitmem();
    if (chdir(here) != 0)
        state.SkipWithError("cannot go back");
    std::filesystem::remove_all(name.data());
}
BENCHMARK(BM_Pitches)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
