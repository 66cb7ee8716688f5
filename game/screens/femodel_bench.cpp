// One frame of the player preview: its motion alone (the swing advanced by
// a frame's ticks, its pose evaluated and the camera eased), and the motion
// with the drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/screens/femodel.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/window.h"
#include "tools/datakit/femodelart.h"
#include "tools/datakit/motion.h"

static void BM_FemodelTick(benchmark::State &state)
{
    std::vector<uint8_t> bank = KIT_PreviewMotionBank();
    auto model = std::make_unique<FEMODELSTRUCT>();
    if (!FEMODEL_AttachMotion(model.get(), bank.data(), bank.size(), nullptr)) {
        state.SkipWithError("the kit's preview bank is refused");
        return;
    }
    FEMODEL_Reset(model.get());
    model->bats = 2;
    FEMODEL_SetView(model.get(), FEMODEL_VIEWBAT);
    for (auto _ : state) {
        FEMODEL_Tick(model.get(), 2);
        benchmark::DoNotOptimize(model->angles);
    }
}
BENCHMARK(BM_FemodelTick);

// One frame of the preview on FESCREEN_CREATEEDIT: the batting view's tick and the
// figure with its bat drawn into a 640 x 480 16-bit window.
static void BM_FemodelTickDraw(benchmark::State &state)
{
    initmem();
    initrow();
    int keepdepth = screendepth;
    screendepth = 16;
    WINDOWSTRUCT *screen = createwindow(640, 480, 16, 0);
    std::vector<uint8_t> bank = KIT_PreviewMotionBank(), archive = KIT_FeModelArchive();
    auto model = std::make_unique<FEMODELSTRUCT>();
    if (screen == nullptr || !FEMODEL_AttachMotion(model.get(), bank.data(), bank.size(), nullptr)) {
        state.SkipWithError("no window, or the kit's preview bank is refused");
        return;
    }
    FEMODEL_Reset(model.get());
    setcurrentwindow(screen);
    if (!FEMODEL_LoadTextures(model.get(), archive.data(), archive.size(), nullptr)) {
        state.SkipWithError("the kit's model archive is refused");
        return;
    }
    FEMODEL_SetName(model.get(), "john doe");
    FEMODEL_SetJersey(model.get(), 12);
    FEMODEL_SetBats(model.get(), 2);
    FEMODEL_SetView(model.get(), FEMODEL_VIEWBAT);
    for (auto _ : state) {
        FEMODEL_Tick(model.get(), 2);
        FEMODEL_Draw(model.get(), 400, 94, 180, 290);
        benchmark::ClobberMemory();
    }
    FEMODEL_FreeTextures(model.get());
    freewindow(screen);
    screendepth = keepdepth;
    freerow();
    exitmem();
}
BENCHMARK(BM_FemodelTickDraw);
