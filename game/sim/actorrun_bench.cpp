// The run step of the logic tick: all nine fielders and the batting side
// running across the diamond, each tick re-aimed and their run motions
// kept at pace.
#include <benchmark/benchmark.h>

#include "game/league/settings.h"
#include "game/render/motion.h"
#include "game/match/rulesdiamond.h"
#include "game/sim/actor.h"
#include "game/sim/wall.h"

namespace {

void sendall(void)
{
    for (int i = 0; i < GAME_ACTORS; i++) {
        ACTORSTRUCT &a = gamestate.actors[i];
        const int32_t *to = gamestate.fieldpoints.spots[(i + 3) % 10];
        a.runticks = 0;
        ACTOR_StartRun(&a, a.position, to, TARGET_BALL);
    }
}

void BM_RunStep(benchmark::State &state)
{
    rulesdiamond();
    for (int i = 0; i < GAME_ACTORS; i++) {
        gamestate.actors[i].positionindex = static_cast<uint8_t>(i % 10);
        PLAYERDB_SetCardField(gamestate.actors[i].card, CARD_HEIGHT, 71);
        PLAYERDB_SetCardField(gamestate.actors[i].card, CARD_WEIGHT, 175);
    }
    MOTION_InitActors();
    gamesettings.gameplayword = 0;
    walls.count = 0;
    sendall();
    int ticks = 0;
    for (auto _ : state) {
        for (ACTORSTRUCT &a : gamestate.actors)
            if (a.lineupword & LINEUP_ONFIELD) {
                ACTOR_UpdateRun(&a);
                MOTION_Advance(&a.motion, a.position);
            }
        if (++ticks == 600) {
            ticks = 0;
            sendall();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunStep);

} // namespace
