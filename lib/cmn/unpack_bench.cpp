// Decode throughput of the LZ and Huffman kinds on a megabyte of data that
// looks like the game's: text tables and a smooth picture.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "lib/cmn/huff.h"
#include "lib/cmn/unpack.h"
#include "tools/datakit/pack.h"

// Measures how fast unpack decodes a megabyte of words and noisy gradient packed with codes 0x10,
// 0x30 and 0x32. The sample is built on first use and then shared, so the three benchmarks decode
// the same content. Packing happens before the timed loop, which unpacks into one reused buffer.
static const std::vector<uint8_t> &sample()
{
    static std::vector<uint8_t> data = [] {
        std::vector<uint8_t> d;
        // The fixed seed gives the same sample on each run, keeping results comparable.
        std::mt19937 rng(42);
        const char *words[] = {"pitcher", "batter", "strike", "ball", "inning", "home", "run",
                               "double", "single", "out", "base", "catcher", "fly", "ground"};
        while (d.size() < 512 * 1024) {
            std::string w = words[rng() % 14];
            d.insert(d.end(), w.begin(), w.end());
            d.push_back(rng() % 5 ? ' ' : '\n');
        }
        // The size is tested only between rows of 512, so the last row can overshoot; the resize
        // below trims it.
        for (int y = 0; d.size() < 1024 * 1024; y++)
            for (int x = 0; x < 512; x++)
                d.push_back((uint8_t)(x / 3 + y / 2 + (rng() & 3)));
        d.resize(1024 * 1024);
        return d;
    }();
    return data;
}

static void decode(benchmark::State &state, int code)
{
    const std::vector<uint8_t> &data = sample();
    std::vector<uint8_t> packed = KIT_Pack(code, data.data(), data.size());
    std::vector<uint8_t> out(data.size());
    for (auto _ : state) {
        int n = unpack(packed.data(), packed.size(), out.data(), out.size(), 0);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    // Throughput counts unpacked bytes, so a better ratio does not lower the figure by itself.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)data.size());
    state.counters["ratio"] = (double)packed.size() / (double)data.size();
}

static void BM_LzUnpack(benchmark::State &state)
{
    decode(state, 0x10);
}
BENCHMARK(BM_LzUnpack);

static void BM_HuffUnpack(benchmark::State &state)
{
    decode(state, 0x30);
}
BENCHMARK(BM_HuffUnpack);

static void BM_HuffUnpackRunningSum(benchmark::State &state)
{
    decode(state, 0x32);
}
BENCHMARK(BM_HuffUnpackRunningSum);
