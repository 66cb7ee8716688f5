// The ball's hot paths: whole flights to rest, the pitch's flight to a
// target, and the flight prediction's extension per tick.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"

namespace {

// A round outfield wall 6,000 units out, 10 feet high, in 32 segments, and
// the day physics of park 0 with a light wind.
void setup(void)
{
    // Clearing the state selects park 0, and the sky must be set before BALL_LoadPhysicsConstants,
    // which picks day or night drag from it.
    memset(&gamestate, 0, sizeof gamestate);
    gamesettings.sky = 2;
    gamestate.windspeed = 8 * 167563;
    gamestate.windheading = 12000;
    BALL_LoadPhysicsConstants();
    walls.count = 32;
    // Each segment spans 2048 heading units, so 32 of them make the full turn of 65536, and each
    // one starts at the heading where the one before it ended.
    for (int i = 0; i < 32; i++) {
        int a = 2048 * i, b = 2048 * (i + 1);
        walls.segments[i] = {static_cast<int16_t>(BALL_Mul(6000, -sin16(a))),
                             static_cast<int16_t>(BALL_Mul(6000, cos16(a))), 160,
                             static_cast<int16_t>(BALL_Mul(6000, -sin16(b))),
                             static_cast<int16_t>(BALL_Mul(6000, cos16(b))), 160};
    }
}

const int32_t HOME[3] = {0, 48, 0};

void launch(void)
{
    // Speeds start at 15 and stay below 50, headings cover the quarter turn of fair ground, and
    // elevations stay below about 66 degrees.
    BALL_Launch(HOME, 15 + GAME_Random() % 35, GAME_Random() % 16384, GAME_Random() % 12000);
}

bool atrest(const BALLSTRUCT &b)
{
    // Comparing with exactly 0 works because BALL_Step clears slow horizontal velocity instead of
    // letting it dwindle.
    return !b.inFlight || (b.position[1] <= 0 && b.velocity16[0] == 0 && b.velocity16[2] == 0);
}

void BM_TenThousandLaunchesToRest(benchmark::State &state)
{
    setup();
    int64_t ticks = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; i++) {
            launch();
            // The cap of 3000 ticks bounds a flight that never comes to rest.
            for (int t = 0; t < 3000 && !atrest(gamestate.ball); t++, ticks++)
                BALL_Update();
        }
    }
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenThousandLaunchesToRest)->Unit(benchmark::kMillisecond);

void BM_StepsToTarget(benchmark::State &state)
{
    setup();
    static const int8_t zone[6] = {69, 32, -16, 16, 48, -16};
    for (int i = 0; i < 6; i++)
        gamestate.play.b[PLAY_STRIKEZONE + i] = gamestate.play.b[PLAY_CONTACTBOX + i] = static_cast<uint8_t>(zone[i]);
    // The kind must be stored before the release, which derives spin and axis from it. Kind 4 uses
    // the knuckleball's table, kind 6 a turned axis.
    gamestate.play.b[PLAY_PITCHKIND] = static_cast<uint8_t>(state.range(0));
    const int32_t release[3] = {-620, 96, 620}, target[3] = {0, 50, 0};
    BALL_ReleasePitch(release, target);
    int32_t out[3];
    // The prediction flies copies of the ball's state, so each iteration starts from the same
    // release.
    for (auto _ : state)
        benchmark::DoNotOptimize(BALL_StepsToTarget(target, out));
}
BENCHMARK(BM_StepsToTarget)->Arg(0)->Arg(4)->Arg(6);

void BM_PathExtensionPerTick(benchmark::State &state)
{
    setup();
    launch();
    for (auto _ : state) {
        BALLSTRUCT &b = gamestate.ball;
        if (b.stepsSinceLaunch > 400)
            launch();
        // BALL_Update is not run here, so the tick count that the path is measured against is
        // advanced by hand.
        b.stepsSinceLaunch++;
        BALL_ExtendPath();
    }
}
BENCHMARK(BM_PathExtensionPerTick);

} // namespace
