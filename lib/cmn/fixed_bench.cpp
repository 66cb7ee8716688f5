// The maths sits in inner loops (ball flight, fielders, the renderer): one
// call each, over inputs that walk the whole range.
#include <benchmark/benchmark.h>

#include "lib/cmn/fixed.h"

static void BM_sin16(benchmark::State &state)
{
    int32_t a = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sin16(a));
        a += 4099;
    }
}
BENCHMARK(BM_sin16);

static void BM_atan16(benchmark::State &state)
{
    int32_t y = -30000, x = 12345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(atan16(y, x));
        y += 7919;
        x -= 104729;
    }
}
BENCHMARK(BM_atan16);

static void BM_length2d(benchmark::State &state)
{
    int32_t y = -30000, x = 12345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(length2d(x, y));
        y += 7919;
        x = (x + 104729) & 0xFFFFF;
    }
}
BENCHMARK(BM_length2d);

// Small arguments (the throw solver's) and the whole 32-bit range.
static void BM_sqrtint(benchmark::State &state)
{
    uint32_t n = 0, step = (uint32_t)state.range(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sqrtint(n));
        n += step;
    }
}
BENCHMARK(BM_sqrtint)->Arg(7)->Arg(2654435761u);

static void BM_normalize3d(benchmark::State &state)
{
    VECTOR3STRUCT v = {1234, -5678, 91011}, out;
    for (auto _ : state) {
        normalize3d(&v, &out);
        benchmark::DoNotOptimize(out);
        v.x += 17;
    }
}
BENCHMARK(BM_normalize3d);
