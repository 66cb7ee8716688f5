// Test support for the rules bookkeeping and the base runners: the diamond
// of rulesdiamond.h, runners placed on bases, and a small run layer
// of the tests' own that moves every running player at his speed toward
// his target, counts reaction delays and holds down, runs per-frame
// callbacks and reports a batting-side runner's arrival to the rules.
#ifndef GAME_MATCH_RULESTEST_H
#define GAME_MATCH_RULESTEST_H

#include <gtest/gtest.h>

#include <vector>

#include "game/match/baserun.h"
#include "game/records/gamelog.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/match/rulesdiamond.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

class RulesDiamond : public ::testing::Test {
protected:
    void SetUp() override { rulesdiamond(); }
    // The kit's bank is the test's: the next test starts without one.
    void TearDown() override { MOTION_Free(); }

    static void setpoint(int32_t dst[3], const int32_t src[3])
    {
        for (int i = 0; i < 3; i++)
            dst[i] = src[i];
    }

    static ACTORSTRUCT *place(int i, int base) { return rulesplace(i, base); }

    // Moves him toward a point along the straight line, `units` short of it.
    static void shortof(ACTORSTRUCT *a, const int32_t to[3], int units)
    {
        int32_t dx = to[0] - a->position[0], dz = to[2] - a->position[2];
        int32_t d = length2d(dx, dz);
        a->position[0] = to[0] - static_cast<int32_t>(static_cast<int64_t>(dx) * units / d);
        a->position[2] = to[2] - static_cast<int32_t>(static_cast<int64_t>(dz) * units / d);
    }

    // One tick of the tests' run layer.
    static void runstep(void)
    {
        for (ACTORSTRUCT &a : gamestate.actors) {
            if (a.motion.callback != nullptr)
                a.motion.callback(&a.motion);
            if (a.reactiondelay > 0) {
                a.reactiondelay--;
                continue;
            }
            if (a.runticks == 0)
                continue;
            if (a.holdticks > 0) {
                a.holdticks--;
                continue;
            }
            int32_t dx = a.target[0] - a.position[0], dz = a.target[2] - a.position[2];
            int32_t d = length2d(dx, dz), step = (a.runspeed + 0x8000) >> 16;
            if (d > step) {
                a.position[0] += static_cast<int32_t>(static_cast<int64_t>(dx) * step / d);
                a.position[2] += static_cast<int32_t>(static_cast<int64_t>(dz) * step / d);
                a.runticks = static_cast<int16_t>((d - step) / step + 1);
                continue;
            }
            setpoint(a.position, a.target);
            a.runticks = 0;
            if (a.targetbase == BASE_DUGOUT)
                a.lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
            else if (((a.lineupword & LINEUP_SIDE) ? 1 : 0) == gamestate.play.b[PLAY_BATTINGSIDE])
                RULES_RunnerArrives(&a);
        }
    }

    // Ticks of the run layer with the runs counted each tick, as a live
    // play does, until the condition holds (at most `limit` ticks); the
    // ticks taken.
    template <class F> static int playuntil(F done, int limit = 2000)
    {
        for (int t = 0; t < limit; t++) {
            if (done())
                return t;
            runstep();
            RULES_ScoreRuns();
        }
        return limit;
    }

    // The runner bytes of the log's run records.
    static std::vector<int> loggedruns(void)
    {
        std::vector<int> runs;
        int data = 0;
        for (int code = GAMELOG_First(&data); code != GAMELOG_NONE; code = GAMELOG_Next(&data))
            if (code == GAMELOG_RUN)
                runs.push_back(gamestate.log.bytes[data]);
        return runs;
    }

    static int runnerbyte(const ACTORSTRUCT *a) { return 0x80 | static_cast<int>(a->lineupword & 0x1F); }
};

#endif
