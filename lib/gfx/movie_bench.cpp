// A 320 x 240 movie frame: decoding (key and predicted) and its conversion
// to a 640 x 480 x 16 window in each doubling mode.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/gfx/spanbench.h"
#include "lib/gfx/movie.h"
#include "lib/gfx/movieyuv.h"
#include "lib/gfx/window.h"
#include "tools/datakit/movie.h"

enum { MW = 320, MH = 240, MQ = 4 };

struct BENCHCLIP {
    std::vector<std::vector<uint8_t>> pictures, frames, decoded;
    BENCHCLIP()
    {
        for (int t = 0; t < 2; t++)
            pictures.push_back(KIT_MoviePicture(MW, MH, t));
        frames = KIT_EncodeMovieClip(pictures, MW, MH, MQ, &decoded);
    }
};
static const BENCHCLIP &benchclip(void)
{
    static BENCHCLIP clip;
    return clip;
}

static void BM_MovieDecode320x240(benchmark::State &state)
{
    const BENCHCLIP &clip = benchclip();
    const int t = (int)state.range(0); // 0 key frame, 1 predicted
    std::vector<uint8_t> out(MW * MH * 2);
    for (auto _ : state)
        KIT_DecodeMovieFrame(clip.frames[t], t == 0 ? nullptr : clip.decoded[0].data(), out.data(), MW, MH, MQ);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovieDecode320x240)->Arg(0)->Arg(1);

static void BM_MovieConvert640x480x16(benchmark::State &state)
{
    rasterbenchsetup();
    const BENCHCLIP &clip = benchclip();
    WINDOWSTRUCT *w = createwindow(640, 480, 16, 0);
    setcurrentwindow(w);
    for (auto _ : state)
        drawmovieframe(0, 0, clip.decoded[0].data(), MW, MH, (int)state.range(0));
    state.SetItemsProcessed(state.iterations());
    releasewindow();
    freewindow(w);
}
BENCHMARK(BM_MovieConvert640x480x16)->DenseRange(1, 3);
