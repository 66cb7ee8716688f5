// The CD stream reader's throughput: a file of 4 KB chunks read through the
// ring by the reader thread and handed back by the consumer, as many bytes
// a second as the pair can move.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/snd/cdstream.h"
#include "lib/sys/threads.h"

namespace {

void BM_ReaderThroughput(benchmark::State &state)
{
    initmem();
    initmainthread(0);
    // The file layer takes the game's names: a plain one in the folder the
    // benchmark runs in.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::string path = "lbcdstreambench.asf";
    const int chunks = 2048, size = 4096;
    {
        std::vector<uint8_t> file((size_t)chunks * size, 0x55);
        for (int c = 0; c < chunks; c++) {
            uint8_t *p = &file[(size_t)c * size];
            p[0] = 'S', p[1] = 'C', p[2] = 'D', p[3] = 'l';
            p[4] = (uint8_t)size, p[5] = (uint8_t)(size >> 8), p[6] = 0, p[7] = 0;
        }
        FILE *o = fopen(path.c_str(), "wb");
        fwrite(file.data(), 1, file.size(), o);
        fclose(o);
    }
    CDSTREAMSTRUCT *s = newcdstream(200000, 2048, 0);
    int64_t bytes = 0;
    for (auto _ : state) {
        if (!purgestartstream(s, path.c_str(), CDREQ_OPENRESET, 0, 0))
            break;
        for (int idle = 0; idle < 100000;) {
            uint8_t *c = getstreamchunk(s);
            if (c == CDSTREAM_END)
                break;
            if (c == nullptr) {
                idle++;
                sleepms(0);
                continue;
            }
            idle = 0;
            bytes += size;
            freestreamchunk(s, c);
        }
    }
    delstream(s);
    std::filesystem::remove(path);
    std::filesystem::current_path(previous);
    state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_ReaderThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
