// The zone merge on a recorded frame of many overlapping zones: the
// calendar turning to its next month.
#include <benchmark/benchmark.h>

#include "lib/cmn/mem.h"
#include "lib/sys/zone.h"
#include "lib/sys/zonetest.h"

namespace {

void BM_ZoneMergeCalendarFrame(benchmark::State &state)
{
    initmemsize(8 << 20);
    zoneinit(nullptr, 1000);
    ZONETEST_RegisterCalendar();
    int pieces = 0;
    for (auto _ : state) {
        const ZONESTRUCT *zones = nullptr;
        pieces = zonemerge(&zones);
        benchmark::DoNotOptimize(zones);
    }
    state.counters["pieces"] = pieces;
    state.counters["steps"] = zonemergesteps();
    zonefree();
    exitmem();
}
BENCHMARK(BM_ZoneMergeCalendarFrame);

} // namespace
