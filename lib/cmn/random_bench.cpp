/*
 * Times single-threaded draws from getrandom, the uncontended lock included in each.
 */
#include <benchmark/benchmark.h>

#include "lib/cmn/random.h"

static void BM_getrandom(benchmark::State &state)
{
    seedrandom(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(getrandom());
}
BENCHMARK(BM_getrandom);
