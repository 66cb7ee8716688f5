// The software path's scene: the ground plane at two screen sizes, a
// stadium model of many faces, and a whole 640 x 480 frame of the kit's
// park (frames per second), beside a plain memcpy of a 640 x 480 x 16 frame
// as the floor any frame must stand on.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/render/scenebench.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/parks.h"

namespace {

void BM_Ground(benchmark::State &state)
{
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (!loadpark()) {
        state.SkipWithError("no park");
        return;
    }
    WINDOWSTRUCT *window = createwindow(w, h, 8, 0);
    setcurrentwindow(window);
    SCENEVIEWSTRUCT view = viewof(broadcast, w, h);
    for (auto _ : state) {
        RENDER_DrawGround(&view, &broadcast);
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = groundcounts.field + groundcounts.tile + groundcounts.mixed;
    freewindow(window);
}
BENCHMARK(BM_Ground)->Args({640, 480})->Args({1024, 768});

// A stadium piece of n faces: a ring of bleacher quads round the field,
// each sharing its edges' vertices with its neighbours.
void BM_StadiumFaces(benchmark::State &state)
{
    int n = static_cast<int>(state.range(0));
    if (!loadpark()) {
        state.SkipWithError("no park");
        return;
    }
    std::vector<KITVERTEXSTRUCT> v;
    std::vector<KITFACESTRUCT> f;
    for (int i = 0; i <= n; i++) {
        double a = 1.5707963 * i / n;
        v.push_back({static_cast<int>(-7000 * std::sin(a)), 800, static_cast<int>(7000 * std::cos(a))});
        v.push_back({static_cast<int>(-6000 * std::sin(a)), 0, static_cast<int>(6000 * std::cos(a))});
        if (i < n)
            f.push_back({4, R3DFACE_UVTABLE, 0, 2, {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1}, {0, 1, 2, 3}});
    }
    KITBYTES image = KIT_Object(v, f, 4, 0);
    R3D_Object *o = R3D_Create(image.data(), static_cast<int32_t>(image.size()), parkmodels.textures,
                               parkmodels.texturecount);
    if (o == nullptr) {
        state.SkipWithError("the piece was refused");
        return;
    }
    WINDOWSTRUCT *window = createwindow(640, 480, 8, 0);
    setcurrentwindow(window);
    SCENEVIEWSTRUCT view = viewof(broadcast, 640, 480);
    for (auto _ : state) {
        R3D_Draw(o, &view, 3.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    R3D_Free(o);
    freewindow(window);
}
BENCHMARK(BM_StadiumFaces)->Arg(64)->Arg(512)->Arg(8192);

// The whole software frame of the park, every pass drawn (the still-camera
// cache is told the camera moved before each frame).
void BM_SoftwareFrame(benchmark::State &state)
{
    if (!loadpark()) {
        state.SkipWithError("no park");
        return;
    }
    WINDOWSTRUCT *window = createwindow(640, 480, 8, 0);
    renderstate.drawwindow = window;
    renderstate.overlayshidden = 1; // the scene alone: no overlay layout here
    setcurrentwindow(window);
    cameraview = {broadcast.yaw, broadcast.pitch, broadcast.eyex, broadcast.eyey, broadcast.eyez, broadcast.fovx,
                  broadcast.fovy, 0, 0, 0, 0, 0};
    for (auto _ : state) {
        renderstate.previous.yaw = ~cameraview.heading;
        RENDER_Frame();
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    renderstate.drawwindow = nullptr;
    freewindow(window);
}
BENCHMARK(BM_SoftwareFrame);

// The floor: one 640 x 480 x 16 frame copied with memcpy.
void BM_FrameMemcpy(benchmark::State &state)
{
    std::vector<uint8_t> a(640 * 480 * 2, 1), b(640 * 480 * 2);
    for (auto _ : state) {
        memcpy(b.data(), a.data(), a.size());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameMemcpy);

// One frame's screen-update zones merged: n bursts of fireworks over one
// another, some off the top of the picture, this frame's and last frame's.
void BM_ZoneMerge(benchmark::State &state)
{
    int n = static_cast<int>(state.range(0));
    initmem();
    acceleratorflag = 0;
    ZONE_Alloc(2 * n * 8);
    for (int i = 0; i < n; i++) {
        int x = (i * 97) % 560 - 20, y = (i * 53) % 200 - 40, w = 40 + (i * 29) % 90, h = 30 + (i * 17) % 70;
        ZONE_AddRect(x, y, w, h);
    }
    zones.previous = zones.current;
    zones.previouscount = zones.currentcount;
    for (auto _ : state) {
        ZONE_BuildMerged();
        benchmark::DoNotOptimize(zones.merged);
    }
    state.counters["pieces"] = zones.merged;
    ZONE_Free();
    exitmem();
}
BENCHMARK(BM_ZoneMerge)->Arg(9)->Arg(40);

} // namespace
