/*
 * Times the allocator under a random mix of reserving and releasing, and the block checksum over
 * 64 and 65536 bytes. The first benchmark lays its pool over malloc memory, so the live blocks,
 * the pool and the table entry go before that memory is freed. Both report throughput, as items or
 * as bytes per second.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "lib/cmn/mem.h"

namespace {
// The state must not be zero, as shifts and xors would then keep it zero for good. The fixed seed
// gives repeatable draws.
struct XORSHIFT {
    uint32_t s = 2463534242u;
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
};
}

// 10^6 mixed reservations and releases of 8 B to 64 KiB (sizes spread
// evenly over the powers of two) with about 2,000 blocks live, on a locked
// pool laid out like the RAM pool.
static void BM_ReserveFree(benchmark::State &state)
{
    const int32_t length = 64 << 20;
    void *region = malloc((size_t)length);
    createmempool(2, "BENCH", region, length, 8, 16, 1, 1, 1, 1);
    const int OPS = 1000000, LIVE = 2000;
    std::vector<int32_t> sizes(4096);
    XORSHIFT rng;
    // The exponent runs from 3 to just under 16, so the sizes run from 8 bytes to just under 64
    // KiB.
    for (int32_t &s : sizes)
        s = (int32_t)std::exp2(3.0 + 13.0 * (rng.next() % 10000) / 10000.0);
    std::vector<void *> live;
    live.reserve(LIVE * 2);
    for (int i = 0; i < LIVE; i++)
        live.push_back(reservememadr("bench", sizes[(size_t)i % sizes.size()], 2));
    for (auto _ : state) {
        for (int op = 0; op < OPS; op++) {
            uint32_t r = rng.next();
            // A random walk kept within 10% of LIVE blocks.
            if (live.size() < LIVE - LIVE / 10 || ((r & 1) && live.size() < LIVE + LIVE / 10)) {
                void *p = reservememadr("bench", sizes[(r >> 1) % sizes.size()], 2);
                if (p != nullptr)
                    live.push_back(p);
                continue;
            }
            size_t i = (r >> 1) % live.size();
            freememadr(live[i]);
            // Moving the last entry into the gap avoids shifting the vector inside the timed loop.
            live[i] = live.back();
            live.pop_back();
        }
    }
    state.SetItemsProcessed(state.iterations() * OPS);
    for (void *p : live)
        freememadr(p);
    deletemempool(2);
    resetmempools();
    free(region);
}
BENCHMARK(BM_ReserveFree)->Unit(benchmark::kMillisecond);

static void BM_MemCrc(benchmark::State &state)
{
    std::vector<uint8_t> data((size_t)state.range(0));
    for (size_t i = 0; i < data.size(); i++)
        data[i] = (uint8_t)(i * 131);
    for (auto _ : state)
        benchmark::DoNotOptimize(memcrc(data.data(), (long)data.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemCrc)->Arg(64)->Arg(65536);
