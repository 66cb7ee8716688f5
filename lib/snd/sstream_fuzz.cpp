// Fuzz target: arbitrary bytes as a chunked audio stream file, read by the
// CD stream's reader thread, parsed by the audio streamer and played on the
// stream voice through whatever codec its header names; and the same bytes
// as an archive opened at an offset the first byte picks.
//
// The reader keeps its own thread, as in the game, but the input loop never
// sleeps: before each service it waits (yielding) only until the reader has
// done all it can, idle with nothing queued or waiting for the consumer to
// hand chunks back. Each service then sees everything the file gave, and an
// input costs the work on its bytes rather than a clock's ticks; an input
// that keeps the reader busy (a stream that loops) has a few such waits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "lib/cmn/mem.h"
#include "lib/snd/cdstream.h"
#include "lib/snd/sndfuzz.h"

namespace {

CDSTREAMSTRUCT *stream;
std::string path; // the input, written where the reader finds it

// Returns once the reader can do nothing more until the consumer acts. A
// waiting word set before chunks were handed back says nothing about the
// room there is now: it is cleared and the reader woken to look again.
// The lock is taken only once the reader's state says idle. 1 when the
// reader was woken (a hand-off between the threads), 0 when it was done.
int settle(void)
{
    int woken = 0;
    if (streamwaiting(stream)) {
        streamclearwaiting(stream);
        setevent(stream->wake);
        woken = 1;
    }
    while (!streamwaiting(stream) && !(stream->state.load() == CDSTATE_IDLE && streamidle())) {
        woken = 1;
        std::this_thread::yield();
    }
    return woken;
}

// Services an input may spend waking the reader. A stream that loops keeps
// the reader busy for ever, every service a hand-off between the threads;
// after the first few laps it only replays chunks already seen.
enum { WAKES = 3 };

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
    int wakes = 0;
    for (int i = 0; i < 40 && wakes < WAKES; i++) {
        wakes += settle();
        iSNDstreamservice(0, 0);
        fuzzserve(32);
        if (streamidle() && SNDstreamqueued() <= 1)
            break;
    }
    SNDstreamrestore();
    // The reader reads on into the chunks handed back: it finishes with this
    // input's file before the next input rewrites it.
    settle();
    return 0;
}
