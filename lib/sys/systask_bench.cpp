// runsystemtasks when nothing is due: every wait loop calls it, mostly in
// vain.
#include <benchmark/benchmark.h>

#include "lib/sys/systask.h"
#include "lib/sys/timer.h"

namespace {

int32_t idletask(int32_t, int32_t)
{
    return 0;
}

template <int N> int32_t task(int32_t a, int32_t l)
{
    return idletask(a, l);
}

void filltable(void)
{
    SYSTASKFUNC tasks[SYSTASK_MAX] = {task<0>, task<1>, task<2>,  task<3>,  task<4>,  task<5>,  task<6>,  task<7>,
                                      task<8>, task<9>, task<10>, task<11>, task<12>, task<13>, task<14>, task<15>};
    for (SYSTASKFUNC t : tasks)
        addsystemtask(t, 1, 1 << 30); // due far ahead
}

// Called again within one tick: the table is not even looked at.
void BM_RunSystemTasksSameTick(benchmark::State &state)
{
    filltable();
    systemticks = 1;
    runsystemtasks(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(runsystemtasks(0));
}
BENCHMARK(BM_RunSystemTasksSameTick);

// A new tick each call, sixteen tasks listed, none due.
void BM_RunSystemTasksNothingDue(benchmark::State &state)
{
    filltable();
    for (auto _ : state) {
        systemticks++;
        benchmark::DoNotOptimize(runsystemtasks(0));
    }
}
BENCHMARK(BM_RunSystemTasksNothingDue);

} // namespace
