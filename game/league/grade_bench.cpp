// Grading the 750 players of the clubs' built-in rosters into a draft pool,
// as the draft screen does when it opens: early in a season (last season's
// records, built from the attribute file) and later on (this season's).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/league/grade.h"
#include "game/league/league.h"
#include "game/league/noiseleague.h"
#include "game/league/season.h"
#include "game/league/serial.h"

namespace {

void BM_GradeDraftPool(benchmark::State &state)
{
    NOISELEAGUE noise(99);
    noise.setday(static_cast<int>(state.range(0)));
    static DRAFTPOOLSTRUCT pool;
    for (auto _ : state) {
        GRADE_CollectPlayerGrades(&pool);
        benchmark::DoNotOptimize(pool.grades);
    }
    state.SetItemsProcessed(state.iterations() * pool.count);
}
BENCHMARK(BM_GradeDraftPool)->Arg(1)->Arg(61)->Unit(benchmark::kMillisecond);

} // namespace
