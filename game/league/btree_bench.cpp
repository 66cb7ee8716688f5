// Packing and unpacking a saved replay's image: 231,108 bytes, the size of
// a replay whose ring is full.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/league/btree.h"
#include "lib/cmn/mem.h"

namespace {

// The replay image: a head of game state with some variety, then the ring
// of run-coded snapshot differences, mostly small counts and zeros.
std::vector<uint8_t> replayimage()
{
    std::vector<uint8_t> b(231108, 0);
    uint32_t x = 99;
    for (size_t i = 0; i < 129680; i += 16) {
        x = x * 1103515245u + 12345;
        b[i] = (uint8_t)(x >> 16);
        b[i + 4] = (uint8_t)(x >> 24);
    }
    for (size_t i = 129680; i < b.size(); i += 9) {
        x = x * 1103515245u + 12345;
        b[i] = (uint8_t)((x >> 16) & 0x7F);
        b[i + 1] = (uint8_t)((x >> 20) & 0x03);
    }
    return b;
}

void BM_EncodeReplayImage(benchmark::State &state)
{
    initmem();
    std::vector<uint8_t> in = replayimage();
    std::vector<uint8_t> out(btreepackbound((int)in.size()));
    int n = 0;
    for (auto _ : state) {
        n = btreeencode(in.data(), (int)in.size(), out.data(), (int)out.size(), nullptr);
        benchmark::DoNotOptimize(n);
    }
    state.counters["packed"] = n;
    state.SetBytesProcessed(state.iterations() * (int64_t)in.size());
    exitmem();
}
BENCHMARK(BM_EncodeReplayImage)->Unit(benchmark::kMillisecond);

void BM_DecodeReplayImage(benchmark::State &state)
{
    initmem();
    std::vector<uint8_t> in = replayimage();
    std::vector<uint8_t> packed(btreepackbound((int)in.size()));
    packed.resize(btreeencode(in.data(), (int)in.size(), packed.data(), (int)packed.size(), nullptr));
    exitmem();
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        int n = btreedecode(packed.data(), (int)packed.size(), out.data(), (int)out.size());
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)in.size());
}
BENCHMARK(BM_DecodeReplayImage)->Unit(benchmark::kMicrosecond);

} // namespace
