// One frame of the camera: a definition evaluated with a sprung eye and
// sprung angles (the spring takes ten sub-steps a tick), for a frame of
// one tick and one of the 15 ticks the spring is capped at.
#include <benchmark/benchmark.h>

#include "game/present/camera.h"
#include "game/records/gamestate.h"

namespace {

CAMERADEFSTRUCT sprung(void)
{
    CAMERADEFSTRUCT d{};
    d.eyeKind[0] = d.eyeKind[1] = d.eyeKind[2] = 1;
    d.eyeValue[0] = 400;
    d.eyeValue[1] = 300;
    d.eyeValue[2] = -400;
    d.aimAnchor = 1;
    d.headingKind = d.pitchKind = 2;
    d.zoom = 65536;
    d.blendRate = -1;
    d.cornerX = 10000;
    d.cornerZ = -10000;
    d.limitMinX = -100000;
    d.limitMaxZ = 100000;
    d.limitMaxY = 100000;
    for (int k = 0; k < 3; k++) {
        d.positionDamping[k] = 1;
        d.positionSpeedMin[k] = -60;
        d.positionSpeedMax[k] = 60;
    }
    for (int k = 0; k < 2; k++) {
        d.angleDamping[k] = 1;
        d.angleSpeedMin[k] = -3000;
        d.angleSpeedMax[k] = 3000;
    }
    return d;
}

void BM_ApplySprungDefinition(benchmark::State &state)
{
    gamestate = GAMESTATESTRUCT{};
    camerastate = CAMERASTRUCT{};
    CAMERA_ResetBlend();
    CAMERADEFSTRUCT d = sprung();
    int ticks = static_cast<int>(state.range(0));
    int32_t t = 0;
    for (auto _ : state) {
        t++;
        gamestate.ball.position[0] = -(t * 37 % 4000);
        gamestate.ball.position[1] = t * 13 % 900;
        gamestate.ball.position[2] = t * 41 % 4000;
        CAMERA_ApplyDefinition(&d, ticks);
        benchmark::DoNotOptimize(cameraview.eyeX);
    }
}
BENCHMARK(BM_ApplySprungDefinition)->Arg(1)->Arg(15);

} // namespace
