// Fuzz target: arbitrary bytes as a chunked audio stream file, read by the
// CD stream's reader thread, parsed by the audio streamer and played on the
// stream voice through whatever codec its header names; and the same bytes
// as an archive opened at an offset the first byte picks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "lib/cmn/mem.h"
#include "lib/snd/cdstream.h"
#include "lib/snd/sndfuzz.h"

namespace {

CDSTREAMSTRUCT *stream;
std::string path; // the input, written where the reader finds it

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsoundready();
    initmem();
    initmainthread(0);
    // In memory where the machine has such a folder: on a disk, rewriting
    // the file every input waits for the disk.
    std::filesystem::path folder = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                            : std::filesystem::temp_directory_path();
    path = (folder / ("lbsstreamfuzz" + std::to_string(getpid()) + ".asf")).string();
    setstreamblocks(32);
    stream = newcdstream(65536, 2048, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 18) || stream == nullptr)
        return 0;
    FILE *o = fopen(path.c_str(), "wb");
    if (o == nullptr)
        return 0;
    if (size > 0)
        fwrite(data, 1, size, o);
    fclose(o);
    SNDPLAYDEFSTRUCT d;
    SNDplaysetdef(&d);
    SNDstreamsetup(stream, &d);
    int offset = size > 0 ? (data[0] & 3) * 64 : 0;
    SNDstreamplay(path.c_str(), offset);
    for (int i = 0; i < 40; i++) {
        iSNDstreamservice(0, 0);
        fuzzserve(32);
        if (streamidle() && SNDstreamqueued() <= 1)
            break;
        sleepms(1);
    }
    SNDstreamrestore();
    return 0;
}
