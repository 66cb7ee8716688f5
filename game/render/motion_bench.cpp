// The motion work of the logic tick: every figure's clock and pose, and the
// full decode that replay playback makes at every evaluation.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/render/motion.h"
#include "game/records/gamestate.h"
#include "tools/datakit/motion.h"

namespace {

void setup(void)
{
    static std::vector<uint8_t> bank = KIT_MotionBank();
    memset(static_cast<void *>(&gamestate), 0, sizeof gamestate);
    MOTION_AttachBank(bank.data(), bank.size());
    MOTION_InitActors();
    for (ACTORSTRUCT &a : gamestate.actors)
        a.lineupword = LINEUP_ONFIELD;
    for (UMPIRESTRUCT &u : gamestate.umpires)
        u.active = 1;
    for (EXTRAACTORSTRUCT &e : gamestate.extras)
        e.active = 1;
}

// One logic tick's motion for all 26 figures: the clock and pose of each
// (MOTION_Advance), then the end-of-tick pose (MOTION_UpdateAll); a figure
// whose sequence ended starts another, as the game logic would.
void tick(int t, bool joints)
{
    int figure = 0;
    auto one = [&](MOTIONSTATESTRUCT &m, int32_t *position, int first, int count) {
        if (m.sequence < 0 || (m.flags & MOTIONFLAG_ENDED))
            MOTION_Start(&m, first + (figure * 7 + t) % count, (figure * 97 + t) & 1023, 0);
        MOTION_Advance(&m, position);
        if (joints)
            MOTION_JointPositions(&m, position, figure & 1);
        figure++;
    };
    for (UMPIRESTRUCT &u : gamestate.umpires)
        one(u.motion, u.position, 160, 9);
    for (EXTRAACTORSTRUCT &e : gamestate.extras)
        one(e.motion, e.position, 100, 16);
    for (ACTORSTRUCT &a : gamestate.actors)
        one(a.motion, a.position, 0, 150);
    MOTION_UpdateAll();
}

void BM_MotionTick26Figures(benchmark::State &state)
{
    setup();
    const bool joints = state.range(0) != 0;
    for (auto _ : state) {
        for (int t = 0; t < 10000; t++)
            tick(t, joints);
        benchmark::ClobberMemory();
    }
    state.counters["tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
}
BENCHMARK(BM_MotionTick26Figures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Replay playback decodes from block 0 at every evaluation.
void BM_MotionFullDecodeAtRandomFrames(benchmark::State &state)
{
    setup();
    gamestate.play.b[PLAY_REPLAY] = 1;
    MOTIONSTATESTRUCT &m = gamestate.extras[0].motion;
    uint32_t r = 12345;
    for (auto _ : state) {
        r = r * 1103515245 + 12345;
        int sequence = static_cast<int>((r >> 8) % MOTION_MAINSEQUENCES);
        m.flags = 0; // no lock holds a replayed figure
        MOTION_Start(&m, sequence, 0, static_cast<int>((r >> 20) % MOTION_GetFrameTotal(sequence)));
        MOTION_Update(&m, gamestate.extras[0].position);
        benchmark::DoNotOptimize(m.angles[0][0]);
    }
}
BENCHMARK(BM_MotionFullDecodeAtRandomFrames);

} // namespace
