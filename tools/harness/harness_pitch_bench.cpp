// Pitches per second: whole computer at-bats through the pitching and
// batting code on the data kit's data set.
#include "tools/harness/harness_pitch.h"
#include "tools/harness/harnessbench.h"

namespace {

void BM_Pitches(benchmark::State &state)
{
    HARNESSBENCHKIT kit;
    if (!HARNESS_BenchBegin(state, "pitch", &kit))
        return;
    const int count = static_cast<int>(state.range(0));
    uint32_t seed = 1;
    for (auto _ : state) {
        PITCHTOTALSSTRUCT totals;
        benchmark::DoNotOptimize(HARNESS_PitchRun(seed++, count, 1, 0, &totals, false));
    }
    state.SetItemsProcessed(state.iterations() * count);
    HARNESS_BenchEnd(state, &kit);
}
BENCHMARK(BM_Pitches)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
