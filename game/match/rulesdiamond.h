// Test support for the rules bookkeeping and the base runners (tests and
// benchmarks): a diamond with the visitors at bat, the field's points, both
// clubs' players with cards, and nobody on a controller.
#ifndef GAME_MATCH_RULESDIAMOND_H
#define GAME_MATCH_RULESDIAMOND_H

#include <vector>

#include "game/render/motion.h"
#include "game/match/baserun.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"
#include "tools/datakit/motion.h"

inline void rulesdiamond(void)
{
    // The kit's motion bank, so that the runners' motions start.
    static const std::vector<uint8_t> motionbank = KIT_MotionBank();
    MOTION_AttachBank(motionbank.data(), motionbank.size());
    gamestate = GAMESTATESTRUCT{};
    rulesplay = RULESPLAYSTRUCT{};
    RULES_ResetBaseRunning();
    FIELDER_InitFieldPoints();
    uint8_t *play = gamestate.play.b;
    play[PLAY_INNING] = 1;
    play[PLAY_INNINGS] = 9;
    play[PLAY_INNINGLIMIT] = 25;
    play[PLAY_BATTINGSIDE] = 1;
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        play[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    gamestate.fielding = &gamestate.actors[0];
    gamestate.batting = &gamestate.actors[10];
    gamestate.catcher = &gamestate.actors[0];
    gamestate.pitcher = &gamestate.actors[1];
    gamestate.steplength[0] = 150; // feet first
    gamestate.steplength[1] = 180; // head first
    for (int k = 0; k < 4; k++)
        gamestate.plans[0].leadset[k] = gamestate.plans[0].runset[k] = 1;
    for (int i = 0; i < GAME_ACTORS; i++) {
        ACTORSTRUCT &a = gamestate.actors[i];
        int side = i / 10;
        a.motion.actor = &a;
        a.motion.queuedSequence = MOTION_NONE;
        a.lineupword = static_cast<uint32_t>(i % 10) | (side ? static_cast<uint32_t>(LINEUP_SIDE) : 0u);
        a.card = &gamestate.cards[side][i % 10];
        a.targetbase = 15;
        PLAYERDB_SetCardField(a.card, 22, 50); // speed
        PLAYERDB_SetCardField(a.card, 23, 50); // reaction
        for (int c = 0; c < 3; c++)
            a.position[c] = gamestate.fieldpoints.spots[i % 10][c];
    }
    for (int i = 0; i < 10; i++)
        gamestate.actors[i].lineupword |= LINEUP_ONFIELD;
    play[PLAY_PITCHERINDEX + 1] = 0; // the home pitcher in slot 1 has pitcher index 0
}

// Batting-side player i standing on a base (0 the batter at home).
inline ACTORSTRUCT *rulesplace(int i, int base)
{
    ACTORSTRUCT *a = &gamestate.actors[10 + i];
    a->lineupword |= LINEUP_ONFIELD;
    for (int c = 0; c < 3; c++)
        a->position[c] = RULES_BasePoint(base)[c];
    a->basereached = a->targetbase = a->startbase = a->awardbase = static_cast<uint8_t>(base);
    a->status |= static_cast<uint32_t>(1) << STATUS_PITCHERSHIFT; // charged to the pitcher in slot 1
    if (base == BASE_HOME)
        gamestate.batter = a;
    return a;
}

#endif
