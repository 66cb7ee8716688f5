// loadfile of 8 MiB with its CRCF trailer checked, against a plain read of
// the same file into memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// Both benchmarks time reads of one shared file, which benchfile writes on first use and the
// destructor of benchfiles removes at exit. One goes through loadfile, with its block and checksum
// hook; the other is bare open and read into a buffer allocated before timing, so the gap between
// them is the loader's cost. Both count BODY + 12 bytes a pass, which keeps their rates
// comparable.
enum { BODY = 8 << 20 };

// The 8 MiB file and its folder go when the benchmark ends.
static struct BENCHFILESTRUCT {
    std::string folder, path;
    ~BENCHFILESTRUCT()
    {
        // The file goes first, since rmdir takes only an empty folder.
        if (!path.empty())
            unlink(path.c_str());
        if (!folder.empty())
            rmdir(folder.c_str());
    }
} benchfiles;

static std::string benchfile(void)
{
    static std::string path = [] {
        char pattern[] = "/tmp/lbloadbenchXXXXXX";
        if (mkdtemp(pattern) != nullptr)
            benchfiles.folder = pattern;
        std::string p = (benchfiles.folder.empty() ? std::string("/tmp") : benchfiles.folder) + "/big.dat";
        benchfiles.path = p;
        std::vector<uint8_t> b(BODY + 12);
        uint32_t x = 1;
        for (size_t i = 0; i < BODY; i++) {
            // Unsigned wraparound from a fixed seed gives the same bytes on every run.
            x = x * 1103515245u + 12345;
            b[i] = (uint8_t)(x >> 16);
        }
        uint16_t crc = memcrc(b.data(), BODY);
        // Low byte first, upper half zero, as the check demands: 0x28C4 is stored as C4 28 00 00.
        const uint8_t trailer[12] = {'C', 'R', 'C', 'F', 0, 0, 0, 0, (uint8_t)crc, (uint8_t)(crc >> 8), 0, 0};
        std::copy(trailer, trailer + 12, b.begin() + BODY);
        FILE *f = fopen(p.c_str(), "wb");
        fwrite(b.data(), 1, b.size(), f);
        fclose(f);
        return p;
    }();
    return path;
}

static void BM_LoadFileWithCrcf(benchmark::State &state)
{
    // Runs once, however often the library calls this function, and before the first loadfile
    // needs the pool and the hook.
    static bool ready = (initmemsize(24 << 20), installcrccheck(), true);
    (void)ready;
    std::string path = benchfile();
    for (auto _ : state) {
        void *block = loadfile(path.c_str(), 0);
        // A size of exactly BODY shows that the hook ran and stripped the 12-byte trailer.
        if (block == nullptr || blocksize(block) != BODY)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(block);
        freememadr(block);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (BODY + 12));
}
BENCHMARK(BM_LoadFileWithCrcf)->Unit(benchmark::kMillisecond);

static void BM_RawRead(benchmark::State &state)
{
    std::string path = benchfile();
    std::vector<uint8_t> buffer(BODY + 12);
    for (auto _ : state) {
        int fd = open(path.c_str(), O_RDONLY);
        size_t done = 0;
        // One read may return less than asked, so it goes on until the buffer is full.
        while (done < buffer.size()) {
            ssize_t n = read(fd, buffer.data() + done, buffer.size() - done);
            if (n <= 0)
                break;
            done += (size_t)n;
        }
        close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (BODY + 12));
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
