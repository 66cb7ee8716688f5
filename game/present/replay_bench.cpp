// The recorder's and playback's hot paths: coding 100,000 frame
// differences (a still scene, a few figures moving, the worst pattern), and
// walking a full ring from the newest frame to the oldest and back.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "game/present/replay.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"

namespace {

// 100,000 differences: mostly a scene where a few figures move, some still
// frames, some of the worst pattern.
std::vector<uint8_t> differences(void)
{
    enum { FRAMES = 100000 };
    std::vector<uint8_t> all((size_t)FRAMES * REPLAY_SNAPSHOTBYTES, 0);
    std::mt19937 rng(26);
    for (int f = 0; f < FRAMES; f++) {
        uint8_t *d = &all[(size_t)f * REPLAY_SNAPSHOTBYTES];
        int kind = f % 10;
        if (kind == 0) {
            for (int i = 0; i < REPLAY_SNAPSHOTBYTES; i += 2)
                d[i] = (uint8_t)(rng() | 1);
        } else if (kind < 8) {
            for (int n = 0; n < 6; n++) {
                int figure = (int)(rng() % 24) * REPLAY_FIGUREBYTES;
                for (int b : {2, 8, 9, 12, 13})
                    d[figure + b] = (uint8_t)rng();
            }
        }
    }
    return all;
}

void BM_EncodeFrames(benchmark::State &state)
{
    static const std::vector<uint8_t> all = differences();
    const int frames = (int)(all.size() / REPLAY_SNAPSHOTBYTES);
    uint8_t code[REPLAY_MAXCODEBYTES];
    int64_t bytes = 0;
    for (auto _ : state) {
        for (int f = 0; f < frames; f++)
            bytes += REPLAY_EncodeRuns(&all[(size_t)f * REPLAY_SNAPSHOTBYTES], REPLAY_SNAPSHOTBYTES, code);
        benchmark::DoNotOptimize(code);
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["codebytes/frame"] = (double)bytes / ((double)state.iterations() * frames);
}
BENCHMARK(BM_EncodeFrames)->Unit(benchmark::kMillisecond);

// A full ring of a play where a few figures move every frame, walked to
// the oldest frame and back to the newest.
void BM_WalkFullRing(benchmark::State &state)
{
    initmem();
    memset(&gamestate, 0, sizeof gamestate);
    REPLAY_Create();
    std::mt19937 rng(26);
    for (int t = 0; t < 60000; t++) {
        for (int n = 0; n < 4; n++) {
            ACTORSTRUCT &a = gamestate.actors[rng() % GAME_ACTORS];
            a.motion.frame++;
            a.position[0] += (int32_t)(rng() % 9) - 4;
            a.position[2] += (int32_t)(rng() % 9) - 4;
        }
        REPLAY_Record(1);
    }
    REPLAY_Enter();
    int frames = REPLAY_FrameCount();
    for (auto _ : state) {
        int steps = 0;
        while (REPLAY_StepForward())
            steps++;
        while (REPLAY_StepBack())
            steps++;
        benchmark::DoNotOptimize(steps);
    }
    state.SetItemsProcessed(state.iterations() * 2 * (frames - 1));
    state.counters["frames"] = frames;
    gamestate.play.b[PLAY_REPLAY] = 0;
    REPLAY_Free();
    exitmem();
}
BENCHMARK(BM_WalkFullRing)->Unit(benchmark::kMillisecond);

} // namespace
