// A kit movie (160 x 112, 15 pictures a second, 45 pictures) played whole
// through MOVIE_PlayStream at level 3: the library's decoder, the software
// display doubling every picture with both interpolations into a 640 x 480
// memory page, on a clock that moves 4 ms at every look (the player
// sleeps 1 ms at a time while it waits for a picture's time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/fe/movie.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/gfx/movieoverlay.h"
#include "lib/gfx/window.h"
#include "lib/snd/cdstream.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"
#include "lib/sys/threads.h"
#include "tools/datakit/intro.h"

namespace {

uint32_t now;
int shown;

void show(const uint8_t *frame)
{
    showoverlayframe(frame);
    shown++;
}

void BM_PlayKitMovie(benchmark::State &state)
{
    initmemsize(64 << 20);
    initmainthread(0);
    setstreamblocks(8);
    screenwidth = 640;
    screenheight = 480;
    initrow();
    WINDOWSTRUCT *page = createwindow(640, 480, 16, 0);
    windowdisplay = *page;
    KITMOVIESTRUCT m;
    m.sound = false;
    std::vector<uint8_t> bytes = KIT_BuildMovie(m);
    std::string path = "/tmp/lbmoviebench" + std::to_string(getpid()) + ".mad";
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    movieservices.milliseconds = [] { return now += 4; };
    movieservices.show = show;
    setkeysource([] { return 0; });
    shown = 0;
    for (auto _ : state) {
        int software = 0;
        MOVIE_PlayStream(path.c_str(), &software, 3, 1);
    }
    state.counters["shown"] = (double)shown / (double)state.iterations();
    unlink(path.c_str());
    MOVIE_ResetServices();
    windowdisplay = WINDOWSTRUCT{};
    // The pool goes, and with it any font state another benchmark of this
    // program left there: nothing may free it again at exit.
    freefontstate();
    exitmem();
}
BENCHMARK(BM_PlayKitMovie)->Unit(benchmark::kMillisecond);

} // namespace
