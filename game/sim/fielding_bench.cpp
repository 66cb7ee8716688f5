// The fielding code's hot path: balls in play from the bat to the holder,
// each tick the ball, the job list and the computer fielders, the catches,
// throws and tags (up to 300 ticks a ball: until the runs land the
// fielders stand still and few plays end sooner).
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/match/flow.h"
#include "game/records/gamerecords.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"

namespace {

// Plays simulated balls in play against the global game state and reports how fast the per-tick
// fielding work runs. One setup builds the world outside the timed loop. Each ball then resets
// only what a play changes and launches a new hit, and a fixed chain of calls advances it. The
// calls share no arguments and meet only in the globals, so their order within a tick matters.
LEAGUESTRUCT emptyleague;

// The home side in the field at its spots, a batter-runner on his way, a
// round wall 6,000 units out and the day physics of park 0.
void setup(void)
{
    memset(&gamestate, 0, sizeof gamestate);
    memset(&emptyleague, 0xFF, sizeof emptyleague);
    league = &emptyleague;
    gamesettings.sky = 2;
    gamesettings.injuries = 4;
    BALL_LoadPhysicsConstants();
    walls.count = 32;
    for (int i = 0; i < 32; i++) {
        // Segment i spans the angles 2048 * i to 2048 * (i + 1). The last one ends at 32 * 2048 =
        // 65536, a full turn, so it closes on the first.
        int a = 2048 * i, b = 2048 * (i + 1);
        walls.segments[i] = {static_cast<int16_t>(BALL_Mul(6000, -sin16(a))),
                             static_cast<int16_t>(BALL_Mul(6000, cos16(a))), 160,
                             static_cast<int16_t>(BALL_Mul(6000, -sin16(b))),
                             static_cast<int16_t>(BALL_Mul(6000, cos16(b))), 160};
    }
    FIELDER_InitFieldPoints();
    // Zeroed bytes would put every slot on side 0, and the keyboard's slot would make the fielding
    // side a person's.
    for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
        gamestate.play.b[PLAY_CONTROLSIDE + slot] = CONTROLSIDE_NONE;
    for (int side = 0; side < 2; side++)
        for (int place = 0; place < 10; place++) {
            ACTORSTRUCT &a = gamestate.actors[10 * side + place];
            // The place (0 to 9) fits below bit 5, which holds the side: place 3 of side 1 gives 3
            // + 32 = 35, plus the on-field flag.
            a.lineupword = static_cast<uint32_t>(place) | static_cast<uint32_t>(side) << 5 | LINEUP_ONFIELD;
            a.positionindex = static_cast<uint8_t>(place);
            a.card = &gamestate.cards[side][place];
            a.motion.actor = &a;
            for (int f : {19, 21, 22, 23})
                PLAYERDB_SetCardField(a.card, f, 60);
            PLAYERDB_SetCardField(a.card, 9, place);
        }
    gamestate.fielding = &gamestate.actors[0];
    gamestate.batting = &gamestate.actors[10];
    gamestate.pitcher = &gamestate.actors[1];
    gamestate.catcher = &gamestate.actors[0];
    // Side 1 starts at actor 10, so this is its place 3.
    gamestate.batter = &gamestate.actors[13];
    gamestate.flowstate = FLOW_BALLINPLAY;
}

void newplay(void)
{
    uint8_t *p = gamestate.play.b;
    p[PLAY_OUTS] = 0;
    p[PLAY_PLAYOVER] = 0;
    p[PLAY_CONTACTKIND] = static_cast<uint8_t>(1 + GAME_Random() % 4);
    // The tick loop stops once the pitcher holds the ball, so a holder left from the last play
    // would cut the new one short.
    gamestate.holder = gamestate.receiver = gamestate.thrower = gamestate.lastthrower = nullptr;
    PITCHER_MarkPitchReleased();
    for (int place = 0; place < 10; place++) {
        ACTORSTRUCT &a = gamestate.fielding[place];
        for (int k = 0; k < 3; k++)
            a.position[k] = gamestate.fieldpoints.spots[place][k];
        a.runticks = 0;
        a.reactiondelay = 0;
        a.fieldstatus = 0;
        a.divebits = 0;
    }
    ACTORSTRUCT *b = gamestate.batter;
    b->status = 0;
    // Or-ed in, because the same word keeps the place and side from setup.
    b->lineupword |= RUNNER_FORCED;
    b->basereached = 0;
    b->targetbase = 1;
    b->position[0] = b->position[2] = 0;
    gamestate.runners[0] = b;
    const int32_t home[3] = {0, 48, 0};
    BALL_Launch(home, 15 + GAME_Random() % 35, GAME_Random() % 16384, GAME_Random() % 12000);
}

void BM_TenThousandBallsInPlay(benchmark::State &state)
{
    setup();
    int64_t ticks = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; i++) {
            newplay();
            // Caps a ball that never reaches the pitcher, so one iteration runs at most 10000 *
            // 300 = 3 million ticks.
            for (int t = 0; t < 300; t++, ticks++) {
                BALL_Update();
                FIELDER_InvalidateRanking();
                FIELDER_FindNearestToBall();
                FIELDER_UpdateCpuFielders();
                FIELDER_GrabBallAll();
                FIELDER_CheckCollision();
                FIELDER_Throw();
                FIELDER_ReceiveThrow();
                RUNNER_SlideOrTag();
                if (gamestate.holder == gamestate.pitcher)
                    break;
            }
        }
    }
    // As a rate, the total is divided by the elapsed time and shows ticks per second.
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenThousandBallsInPlay)->Unit(benchmark::kMillisecond);

} // namespace
