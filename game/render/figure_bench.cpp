// The figures in software at 640 x 480: the 24 figures of a game (sorted,
// skinned and drawn) with and without their shadows, the skinning of one
// figure, and a whole game frame with its figures (frames per second; the
// scene benchmark's frame copy is the floor to compare with).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/present/present.h"
#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/scenebench.h"
#include "game/sim/fielding.h"
#include "game/sim/sim.h"
#include "tools/datakit/motion.h"

namespace {

// The park, the kit's motion bank and the 24 figures at their places.
bool loadgame(void)
{
    static bool ready = false;
    static std::vector<uint8_t> bank;
    if (ready)
        return true;
    if (!loadpark())
        return false;
    bank = KIT_MotionBank();
    if (!MOTION_AttachBank(bank.data(), bank.size()))
        return false;
    MOTION_InitActors();
    RENDER_AllocModelRends();
    RENDER_ShadowSetup();
    FIELDER_InitFieldPoints();
    const FIELDPOINTSTRUCT &f = gamestate.fieldpoints;
    for (int i = 0; i < GAME_ACTORS; i++) {
        ACTORSTRUCT &a = gamestate.actors[i];
        const int32_t *at = i < 10 ? f.spots[i] : i < 14 ? f.bases[i - 10] : f.waiting[(i - 14) % 4];
        for (int k = 0; k < 3; k++)
            a.position[k] = at[k] + (i >= 18 ? 40 : 0);
        a.lineupword = static_cast<uint32_t>(i % 10) | 0x40;
        MOTION_Start(&a, 11, 512, 0);
    }
    for (int u = 0; u < GAME_UMPIRES; u++) {
        UMPIRESTRUCT &m = gamestate.umpires[u];
        for (int k = 0; k < 3; k++)
            m.position[k] = f.umpires[u][k];
        m.active = 1;
        MOTION_Start(&m.motion, 160, 512, 0);
    }
    MOTION_UpdateAll();
    cameraview = {broadcast.yaw, broadcast.pitch, broadcast.eyex, broadcast.eyey, broadcast.eyez, broadcast.fovx,
                  broadcast.fovy, 0, 0, 0, 0, 0};
    ready = true;
    return true;
}

void BM_Figures(benchmark::State &state)
{
    bool shadows = state.range(0) != 0;
    if (!loadgame()) {
        state.SkipWithError("no game");
        return;
    }
    WINDOWSTRUCT *window = createwindow(640, 480, 8, 0);
    setcurrentwindow(window);
    SCENEVIEWSTRUCT view = viewof(broadcast, 640, 480);
    renderstate.shadowmode = 1;
    renderstate.shadowdetail = 2880;
    int drawn = 0;
    for (auto _ : state) {
        RENDER_SortDepthBands();
        if (shadows)
            RENDER_DrawShadows(&view);
        RENDER_DrawPlayersAndBall(&view);
        benchmark::ClobberMemory();
    }
    for (void *s : renderbands[0])
        drawn += s != nullptr;
    state.counters["figures"] = drawn;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    freewindow(window);
}
BENCHMARK(BM_Figures)->Arg(0)->Arg(1);

void BM_Skinning(benchmark::State &state)
{
    if (!loadgame()) {
        state.SkipWithError("no game");
        return;
    }
    MOTIONSTATESTRUCT *m = &gamestate.actors[1].motion;
    memset(modelrendsused, 0, RENDER_RECORDS);
    RENDERRECORDSTRUCT *r = RENDER_TakeRecord(&motionmodels[14], m, 500);
    if (r == nullptr) {
        state.SkipWithError("no record");
        return;
    }
    for (auto _ : state) {
        RENDER_SkinFigure(r, m, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * r->mesh->vertexCount);
}
BENCHMARK(BM_Skinning);

// A whole software frame of the game: park, chalk, shadows, 24 figures,
// markers.
void BM_GameFrame(benchmark::State &state)
{
    if (!loadgame()) {
        state.SkipWithError("no game");
        return;
    }
    WINDOWSTRUCT *window = createwindow(640, 480, 8, 0);
    renderstate.drawwindow = window;
    renderstate.overlayshidden = 1; // the scene alone: no overlay layout here
    setcurrentwindow(window);
    for (auto _ : state) {
        renderstate.previous.yaw = ~cameraview.heading;
        RENDER_Frame();
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    renderstate.drawwindow = nullptr;
    freewindow(window);
}
BENCHMARK(BM_GameFrame);

} // namespace
