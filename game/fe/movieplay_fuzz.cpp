// The movie player on any file: opened, its first picture judged, its
// chunks walked, decoded and shown through the whole of MOVIE_PlayStream,
// on a clock that moves 7 ms at every look and with nothing to show on.
// A file is either refused or played to its end, every block given back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/fe/movie.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/snd/cdstream.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"
#include "lib/sys/threads.h"
#include "platform/clock.h"
#include "platform/fuzzfolder.h"

namespace {

uint32_t now;
std::string path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initmemsize(32 << 20);
    initmainthread(0);
    setstreamblocks(8);
    // One reader thread serves every input's movie: starting and ending a
    // thread cost several times what playing a short movie does.
    keepstreamreader(1);
    checkswitch = 0;
    screenwidth = 640;
    screenheight = 480;
    movieservices.milliseconds = [] { return now += 7; };
    movieservices.show = [](const uint8_t *) {};
    // The clock moves at every look, so a wait need not sleep: a
    // millisecond's sleep at every look was nearly all of an input's
    // time, a second of movie costing a seventh of a second.
    movieservices.rest = [] {};
    // On a clock that keeps the stream's reader in step, every request
    // and chunk handed to the reader returns once the reader has done what
    // it leads to: the player finds its chunks waiting rather than asking
    // again and again while the reader thread waits for a processor, and
    // an input reads the same way at every run.
    platclock = &platclockvirtual;
    setkeysource([] { return 0; });
    path = fuzzfolder("lbmovieplay") + "/movie.mad";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    size_t written = fwrite(data, 1, size, f);
    fclose(f);
    if (written != size)
        return 0;
    int software = 0;
    int32_t free = largestfreeblock();
    MOVIE_PlayStream(path.c_str(), &software, 3, 1);
    if (largestfreeblock() != free)
        __builtin_trap(); // a block of the movie outlived it
    return 0;
}
