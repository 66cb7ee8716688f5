// Shared by the fielding tests: a fresh game with the home side in the
// field at its spots, the visitors at bat, middling players, errors on and
// no controller assigned.
#ifndef GAME_SIM_FIELDINGTEST_H
#define GAME_SIM_FIELDINGTEST_H

#include <gtest/gtest.h>

#include <cstring>

#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/match/rules.h"
#include "game/match/rulesbook.h"
#include "game/sim/fielding.h"
#include "game/sim/injury.h"
#include "game/sim/wall.h"

// Builds a complete, repeatable game state for a test without loading a game. googletest calls
// SetUp before each test, which wipes the global gamestate, settings, walls and injury records,
// then fills in twenty actors, their cards and the pointers that name them. The helpers change
// single pieces of that global state afterwards: a runner, the ball, a player's position, the
// random words. They build on what SetUp left, the field points above all, so they belong inside a
// test body.
struct FieldingFixture : ::testing::Test {
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        // An empty league: the announcer's player ids are -1.
        static LEAGUESTRUCT emptyleague;
        // The static outlives a test, so whatever one test wrote into it would reach the next if
        // it were not filled again here.
        memset(&emptyleague, 0xFF, sizeof emptyleague);
        league = &emptyleague;
        gamesettings = GAMESETTINGSSTRUCT{};
        // INJURY_InjurePlayer caps durations for settings 1 to 3, so 4 leaves injuries on at their
        // full rolled length.
        gamesettings.injuries = 4;
        gamesettings.gamemode = 1;
        gamesettings.fieldingaid = 1;
        gamesettings.gameplayword = FIELDINGMODE_CPUASSIST;
        gamesettings.errors = 1;
        injurybase = INJURYBASESTRUCT{};
        walls.count = 0;
        uint8_t *p = gamestate.play.b;
        p[PLAY_PLAYERS] = p[PLAY_PLAYERS + 1] = 25;
        p[PLAY_INNING] = 1;
        p[PLAY_INNINGS] = 9;
        p[PLAY_BATTINGSIDE] = 1;
        p[PLAY_THROWTARGET] = THROW_HOLD;
        for (int slot = 0; slot < GAME_CONTROLSLOTS; slot++)
            p[PLAY_CONTROLSIDE + slot] = CONTROLSIDE_NONE;
        PLAY_AddToFielderChain(nullptr, nullptr, 0);
        PITCHER_MarkPitchReleased();
        // Has to come before the loop below, which copies these spots into the actors' positions.
        FIELDER_InitFieldPoints();
        for (int side = 0; side < 2; side++)
            for (int place = 0; place < 10; place++) {
                ACTORSTRUCT &a = gamestate.actors[10 * side + place];
                // The place sits in the low five bits and the side in bit 5: side 1, place 3 gives
                // 3 | 32 = 35 before the on-field flag.
                a.lineupword = static_cast<uint32_t>(place) | static_cast<uint32_t>(side) << 5 | LINEUP_ONFIELD;
                a.positionindex = static_cast<uint8_t>(place);
                a.card = &gamestate.cards[side][place];
                for (int f : {15, 16, 17, 19, 20, 21, 22, 23})
                    PLAYERDB_SetCardField(a.card, f, 50);
                PLAYERDB_SetCardField(a.card, 9, place);
                PLAYERDB_SetCardField(a.card, 3, 190);
                // Both sides get the same ten spots, so a visitor stands where a fielder does
                // until a helper moves him.
                for (int k = 0; k < 3; k++)
                    a.position[k] = gamestate.fieldpoints.spots[place][k];
                a.motion.actor = &a;
            }
        // This split has to agree with PLAY_BATTINGSIDE = 1 above: actors 0 to 9 field, 10 to 19
        // bat, and the batter is actor 13.
        gamestate.fielding = &gamestate.actors[0];
        gamestate.batting = &gamestate.actors[10];
        gamestate.pitcher = &gamestate.fielding[SLOT_PITCHER];
        gamestate.catcher = &gamestate.fielding[SLOT_CATCHER];
        gamestate.batter = &gamestate.batting[3];
        for (int i = 0; i < GAME_UMPIRES; i++)
            gamestate.umpires[i].motion.umpire = &gamestate.umpires[i];
        gamestate.flowstate = FLOW_BALLINPLAY;
        seed(7);
    }
    // A motion bank one test attached does not play the next one's motions.
    void TearDown() override { MOTION_Free(); }
    static void seed(uint32_t s)
    {
        // Unsigned arithmetic wraps by definition, so one seed gives the same six words on any
        // platform, and the i term keeps them different from each other.
        for (int i = 0; i < 6; i++)
            gamerandom[i] = s * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u;
    }
    static ACTORSTRUCT *fielder(int slot) { return &gamestate.fielding[slot]; }
    static void place(ACTORSTRUCT *a, int32_t x, int32_t z)
    {
        a->position[0] = x;
        a->position[1] = 0;
        a->position[2] = z;
    }
    static const int32_t *base(int b) { return gamestate.fieldpoints.bases[b]; }
    // A runner in runner slot k who last reached `reached` and runs to
    // `target`, standing at (x, z).
    static ACTORSTRUCT *runner(int k, int reached, int target, bool forced, int32_t x, int32_t z)
    {
        // Runner 0 is the batter, batting[3], and runner 1 is batting[5], so no later runner
        // shares the batter's actor.
        ACTORSTRUCT *r = k == 0 ? gamestate.batter : &gamestate.batting[4 + k];
        r->basereached = static_cast<uint8_t>(reached);
        r->targetbase = static_cast<uint8_t>(target);
        if (forced)
            r->lineupword |= RUNNER_FORCED;
        place(r, x, z);
        for (int i = 0; i < 3; i++)
            r->target[i] = base(target)[i];
        r->runspeed = ACTOR_RunSpeed(r);
        // Cleared first so that a count from an earlier run is not on the actor while the time is
        // worked out. A trip of one tick or less is stored as 0.
        r->runticks = 0;
        int t = ACTOR_TimeToPoint(r, base(target));
        r->runticks = static_cast<int16_t>(t > 1 ? t : 0);
        gamestate.runners[k] = r;
        return r;
    }
    // A ball moving at (vx, vy, vz) units a tick at the point.
    static void ball(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz, int kind)
    {
        BALLSTRUCT &b = gamestate.ball;
        int32_t p[3] = {x, y, z}, v[3] = {vx, vy, vz};
        for (int k = 0; k < 3; k++) {
            b.position[k] = p[k];
            // Fixed point with 16 fraction bits: 1420 becomes 93061120. Coordinates and speeds
            // have to stay below 32768 or the 32-bit product overflows.
            b.position16[k] = p[k] * 65536;
            b.velocity16[k] = v[k] * 65536;
            b.launchPoint[k] = 0;
            b.targetPoint[k] = p[k];
        }
        b.kind = static_cast<uint8_t>(kind);
        b.live = b.inFlight = 1;
    }
};

#endif
