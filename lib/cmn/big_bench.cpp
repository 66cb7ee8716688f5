// Lookups in a 2,000-entry BIGF directory: the last entry by name, in the
// bytes of a file and in an archive held in a memory block.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/cmn/big.h"
#include "lib/cmn/mem.h"

// Builds an archive in memory and times finding its last name, so a lookup passes 1,999 other
// entries first. Both benchmarks prepare the bytes outside the timed loop; one passes their
// length, the other copies them into a pool block whose size bounds the walk.
static std::vector<uint8_t> directory2000(void)
{
    std::vector<std::string> names;
    for (int i = 0; i < 2000; i++) {
        char name[32];
        snprintf(name, sizeof name, "pl%04d_face.fsh", i);
        names.push_back(name);
    }
    size_t end = 16;
    // Offset, size and the name's zero take 9 bytes; with 15-character names the directory ends at
    // 16 + 2000 * 24 = 48016.
    for (const std::string &n : names)
        end += 9 + n.size();
    std::vector<uint8_t> b = {'B', 'I', 'G', 'F', 0, 0, 0, 0};
    auto put = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back((uint8_t)(v >> s));
    };
    put((uint32_t)names.size());
    put((uint32_t)end);
    for (size_t i = 0; i < names.size(); i++) {
        put((uint32_t)(end + i));
        put(1);
        b.insert(b.end(), names[i].begin(), names[i].end());
        b.push_back(0);
    }
    // One data byte per entry: the last lies at 50015, inside the 50016 bytes, as the sized lookup
    // requires.
    b.resize(end + names.size(), 0x55);
    return b;
}

static void BM_LookupSized(benchmark::State &state)
{
    std::vector<uint8_t> a = directory2000();
    int offset, size;
    for (auto _ : state)
        benchmark::DoNotOptimize(locatebigentrysized(a.data(), a.size(), "PL1999_FACE.FSH", 0, &offset, &size));
}
BENCHMARK(BM_LookupSized);

static void BM_LookupHeldBlock(benchmark::State &state)
{
    // The library may call this function repeatedly; the static sets up the pool only once.
    static bool ready = (initmem(), true);
    (void)ready;
    std::vector<uint8_t> a = directory2000();
    void *block = reservememadr("archive", (int32_t)a.size(), 0);
    memcpy(block, a.data(), a.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(locatebigadr(block, "pl1999_face.fsh"));
    freememadr(block);
}
BENCHMARK(BM_LookupHeldBlock);
