// Base running: the computer's decision tables at their boundaries, the
// estimates and who the play expects where, leads, reaction delays, the
// slide windows, the pause at home, the passing rule and the persistence
// of a decision.
#include <gtest/gtest.h>

#include <cstring>

#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/match/rulestest.h"
#include "game/sim/fielding.h"

namespace {

class BaseRunning : public RulesDiamond {
protected:
    // A runner of slot k on his base, the estimates and defence times zero.
    ACTORSTRUCT *situation(int k, int base, int column)
    {
        SetUp();
        ACTORSTRUCT *r = place(k, base);
        if (k != 0)
            place(0, BASE_HOME);
        RULES_LoadRunnerSlots();
        gamestate.plans[0].runset[k] = gamestate.plans[0].leadset[k] = static_cast<uint8_t>(column);
        baserun.gap[k] = 5000;
        baserun.quietticks = 99;
        return r;
    }
};

struct TIMES {
    int32_t atbase, atnext;   // the defence to his base and to the next
    int32_t tnext, tback, tfull, gap;
};

void settimes(int k, int base, const TIMES &t)
{
    for (int32_t *times : {baserun.throwtimes, baserun.totaltimes}) {
        times[base] = t.atbase;
        times[base + 1] = t.atnext;
    }
    baserun.tnext[k] = t.tnext;
    baserun.tback[k] = t.tback;
    baserun.tfull[k] = t.tfull;
    baserun.gap[k] = t.gap;
}

struct DEF {
    int d, e, f;
};
void expectdecision(int k, DEF want, const char *name)
{
    EXPECT_EQ(baserun.decision[k], want.d) << name;
    EXPECT_EQ(baserun.persist[k], want.e) << name;
    EXPECT_EQ(baserun.slideplan[k], want.f) << name;
}

TEST_F(BaseRunning, BallInPlayDecisionsAtTheirBoundaries)
{
    struct Case {
        const char *name;
        int column;
        TIMES t;
        bool running, allhold, nextexpected;
        DEF want;
    };
    // A runner on second (slot 2). Normal column: advance margin 13, less 10
    // for a lead under 40 ticks and 5 under 80; turnaround 75.
    const Case cases[] = {
        {"both near second", 1, {29, 0, 200, 29, 0, 5000}, false, false, false, {3, 1, 2}},
        {"the defence just too far", 1, {30, 0, 200, 29, 0, 5000}, false, false, false, {3, 3, 1}},
        {"beats it by 4 over a thin lead", 1, {100, 104, 100, 0, 0, 5000}, false, false, false, {2, 3, 1}},
        {"beats it by 3 only", 1, {100, 103, 100, 0, 0, 5000}, false, false, false, {5, 3, 1}},
        {"someone else is expected there", 1, {69, 180, 100, 0, 0, 5000}, false, false, true, {3, 3, 1}},
        {"and his own base is far", 1, {70, 180, 100, 0, 0, 5000}, false, false, true, {1, 3, 1}},
        {"everybody holds", 1, {300, 0, 200, 0, 0, 5000}, false, true, false, {3, 3, 1}},
        {"back margin 111", 1, {111, 0, 200, 0, 0, 5000}, false, false, false, {2, 3, 1}},
        {"back margin 110", 1, {110, 0, 200, 0, 0, 5000}, false, false, false, {5, 3, 1}},
        {"back margin 96", 1, {96, 0, 200, 0, 0, 5000}, false, false, false, {5, 3, 1}},
        {"back margin 95", 1, {95, 0, 200, 0, 0, 5000}, false, false, false, {1, 3, 1}},
        {"running on, 36", 1, {36, 0, 200, 0, 0, 5000}, true, false, false, {2, 3, 1}},
        {"running on, 35", 1, {35, 0, 200, 0, 0, 5000}, true, false, false, {5, 3, 1}},
        {"cautious at 105", 0, {105, 0, 200, 0, 0, 5000}, false, false, false, {2, 3, 1}},
        {"bold at 105", 2, {105, 0, 200, 0, 0, 5000}, false, false, false, {1, 3, 1}},
        {"the runner ahead 39 ticks away", 1, {111, 0, 200, 0, 0, 39}, false, false, false, {1, 2, 1}},
        {"the runner ahead 40 ticks away", 1, {111, 0, 200, 0, 0, 40}, false, false, false, {2, 3, 1}},
        // Past the middle and cut off from his base, where a hold would
        // send him back into the ball: he goes on, unless the defence is
        // as near the next base. Short of the middle he holds.
        {"past the middle, the ball on second", 1, {0, 52, 50, 150, 0, 5000}, true, false, false, {2, 1, 2}},
        {"and everybody holds", 1, {0, 52, 50, 150, 0, 5000}, true, true, false, {2, 1, 2}},
        {"beaten back by 19", 1, {131, 140, 140, 150, 0, 5000}, true, false, false, {3, 3, 1}},
        {"beaten back by 19, everybody holds", 1, {131, 140, 140, 150, 0, 5000}, true, true, false, {3, 3, 1}},
        {"beaten back by 20", 1, {130, 140, 140, 150, 0, 5000}, true, false, false, {2, 1, 2}},
        {"the defence as near third", 1, {50, 59, 60, 100, 0, 5000}, true, false, false, {3, 1, 2}},
        {"cut off short of the middle", 1, {0, 100, 100, 99, 0, 5000}, true, false, false, {3, 3, 1}},
        {"right in the middle", 1, {0, 100, 100, 100, 0, 5000}, true, false, false, {3, 3, 1}},
    };
    for (const Case &c : cases) {
        ACTORSTRUCT *r = situation(2, BASE_SECOND, c.column);
        settimes(2, BASE_SECOND, c.t);
        baserun.allhold = c.allhold;
        if (c.nextexpected)
            gamestate.expected[BASE_THIRD] = &gamestate.actors[19];
        if (c.running) {
            RULES_SendToBase(r, BASE_THIRD, SEND_ADVANCE);
            ASSERT_TRUE(RULES_IsRunning(r));
        }
        RULES_DecideOnBallInPlay(2, r);
        expectdecision(2, c.want, c.name);
        // The advance rules of a margin reset the quiet ticks, even when the
        // runner ahead then turns the advance into a pull-up; the advance of
        // a runner cut off from his base does not.
        bool advancerule = (c.want.d == RUN_ADVANCE && c.want.e == 3) || strstr(c.name, "ahead") != nullptr;
        EXPECT_EQ(baserun.quietticks, advancerule ? 0 : 99) << c.name;
    }
}

TEST_F(BaseRunning, FlyBallDecisionsAtTheirBoundaries)
{
    struct Case {
        const char *name;
        int k, base;
        TIMES t;
        bool baseexpected;
        DEF want;
    };
    // Normal column: on 136, shuffle off 48, pull up 32, shuffle back 25.
    const Case cases[] = {
        {"the batter with a runner on his base", 0, 1, {200, 0, 100, 0, 100, 5000}, true, {3, 0, 1}},
        {"the runner from third", 3, 3, {200, 0, 100, 0, 100, 5000}, false, {3, 3, 1}},
        {"could go on after the catch", 1, 1, {200, 93, 100, 0, 100, 5000}, false, {3, 3, 1}},
        {"the ball near his base", 1, 1, {39, 0, 100, 0, 100, 5000}, false, {3, 3, 1}},
        {"far off the base, long to go", 1, 1, {200, 0, 41, 64, 100, 5000}, false, {2, 3, 1}},
        {"far off the base, short to go", 1, 1, {200, 0, 40, 64, 100, 5000}, false, {1, 1, 1}},
        {"margin 135", 1, 1, {200, 0, 41, 65, 100, 5000}, false, {5, 1, 1}},
        {"margin 49", 1, 1, {200, 0, 41, 151, 100, 5000}, false, {5, 1, 1}},
        {"margin 48", 1, 1, {200, 0, 41, 152, 100, 5000}, false, {1, 1, 1}},
        {"margin 33", 1, 1, {200, 0, 41, 167, 100, 5000}, false, {1, 1, 1}},
        {"margin 32", 1, 1, {200, 0, 41, 168, 100, 5000}, false, {6, 1, 1}},
        {"margin 26", 1, 1, {200, 0, 41, 174, 100, 5000}, false, {6, 1, 1}},
        {"margin 25", 1, 1, {200, 0, 41, 175, 100, 5000}, false, {3, 3, 0}},
    };
    for (const Case &c : cases) {
        ACTORSTRUCT *r = situation(c.k, c.base, 1);
        settimes(c.k, c.base, c.t);
        if (c.baseexpected)
            gamestate.expected[c.base] = &gamestate.actors[18];
        RULES_DecideOnFlyBall(c.k, r);
        expectdecision(c.k, c.want, c.name);
        EXPECT_EQ(baserun.quietticks, 0);
    }
}

TEST_F(BaseRunning, JumpPickoffAndDeadBallDecisions)
{
    struct Case {
        const char *name;
        int send, lowersend;
        bool allhold, catcherholds;
        int32_t atbase, tback;
        DEF want;
    };
    // Normal lead column: shuffle off above -33, hold at -42 and below.
    const Case cases[] = {
        {"sent", 1, 0, false, false, 0, 100, {2, 0, 2}},
        {"the runner behind is sent here", 0, 1, false, false, 0, 100, {2, 0, 2}},
        {"everybody holds", 0, 0, true, false, 100, 0, {3, 3, 1}},
        {"catcher holds, 14 ticks back", 0, 0, false, true, 100, 14, {3, 3, 1}},
        {"catcher holds, 15 ticks back", 0, 0, false, true, 100, 15, {5, 1, 1}},
        {"margin -32", 0, 0, false, false, 100, 132, {5, 1, 1}},
        {"margin -33", 0, 0, false, false, 100, 133, {6, 1, 1}},
        {"margin -41", 0, 0, false, false, 100, 141, {6, 1, 1}},
        {"margin -42", 0, 0, false, false, 100, 142, {3, 3, 1}},
    };
    for (const Case &c : cases) {
        ACTORSTRUCT *r = situation(2, BASE_SECOND, 1);
        ACTORSTRUCT *behind = place(1, BASE_FIRST);
        RULES_LoadRunnerSlots();
        RULES_SetSendOrder(r, c.send);
        if (c.lowersend) {
            RULES_SetSendOrder(behind, 1);
            RULES_SendToBase(behind, BASE_SECOND, SEND_ADVANCE);
        }
        baserun.allhold = c.allhold;
        gamestate.holder = c.catcherholds ? gamestate.catcher : nullptr;
        settimes(2, BASE_SECOND, {c.atbase, 0, 100, c.tback, 0, 5000});
        RULES_DecideJump(2, r);
        expectdecision(2, c.want, c.name);
        EXPECT_EQ(baserun.quietticks, c.want.d == RUN_ADVANCE ? 0 : 99) << c.name;
    }
    ACTORSTRUCT *r = situation(2, BASE_SECOND, 1);
    gamestate.play.b[PLAY_PICKOFFBASE] = BASE_SECOND;
    RULES_DecidePickoffReturn(2, r);
    expectdecision(2, {3, 0, 3}, "pickoff to his base");
    gamestate.play.b[PLAY_PICKOFFBASE] = BASE_FIRST;
    RULES_DecidePickoffReturn(2, r);
    expectdecision(2, {3, 0, 1}, "pickoff elsewhere");
    RULES_DecideDeadBall(2);
    expectdecision(2, {3, 0, 0}, "dead ball");
}

TEST_F(BaseRunning, ForcedRunnersAndTwoOutsGoOnTheirOwn)
{
    // With two outs the batter's run to first sends every runner.
    ACTORSTRUCT *r = situation(1, BASE_FIRST, 1);
    gamestate.play.b[PLAY_OUTS] = 2;
    gamestate.play.b[PLAY_CONTACTKIND] = 3;
    RULES_SetForces();
    RULES_SendRunner(gamestate.batter, BASE_HOME, BASE_FIRST, SEND_ADVANCE);
    r->lineupword &= ~RUNNER_FORCED;
    settimes(1, BASE_FIRST, {300, 0, 200, 0, 0, 5000});
    baserun.decision[1] = RUN_NONE;
    baserun.slideplan[1] = SLIDE_LATE;
    RULES_DecideInPlay(1, r);
    expectdecision(1, {RUN_FORCED, 4, SLIDE_LATE}, "two outs, batter running");

    // A runner with a send order is left to it.
    RULES_SetSendOrder(r, 1);
    baserun.decision[1] = RUN_NONE;
    RULES_DecideInPlay(1, r);
    EXPECT_EQ(baserun.decision[1], RUN_NONE);

    // On a catchable fly a forced computer runner plays the fly, not the force.
    r = situation(1, BASE_FIRST, 1);
    gamestate.play.b[PLAY_OUTS] = 1;
    RULES_SetForces();
    baserun.flyball = 1;
    settimes(1, BASE_FIRST, {200, 0, 41, 175, 100, 5000});
    RULES_DecideInPlay(1, r);
    expectdecision(1, {3, 3, 0}, "fly ball");
    baserun.flyball = 0;
    RULES_DecideInPlay(1, r);
    EXPECT_EQ(baserun.decision[1], RUN_FORCED);
}

TEST_F(BaseRunning, WhoThePlayExpectsWhereAndWhetherAllHold)
{
    ACTORSTRUCT *r1 = situation(1, BASE_FIRST, 1);
    ACTORSTRUCT *batter = gamestate.batter, *r2 = place(2, BASE_SECOND), *r3 = place(3, BASE_THIRD);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
    gamestate.play.b[PLAY_CATCHABLE] = 1;
    gamestate.ball.kind = BALLKIND_BATTED;
    // With two outs every forced runner is expected at the next base; with
    // one out and a catchable fly they wait on theirs (the batter still
    // goes, and the runner from first, later in slot order, takes first).
    struct Case {
        int outs;
        ACTORSTRUCT *at[5];
    };
    const Case cases[] = {{2, {nullptr, batter, r1, r2, r3}}, {1, {nullptr, r1, r2, r3, nullptr}}};
    for (const Case &c : cases) {
        gamestate.play.b[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        RULES_UpdateRunEstimates();
        for (int base = 0; base < 5; base++)
            EXPECT_EQ(gamestate.expected[base], c.at[base]) << c.outs << " outs, base " << base;
    }
    // A runner who has scored stays in his slot: he is left out, not read
    // past the tables' end.
    r3->basereached = BASE_SCORED;
    r3->lineupword &= ~RUNNER_FORCED;
    RULES_UpdateRunEstimates();
    EXPECT_NE(gamestate.expected[BASE_SCORED], r3);
    EXPECT_EQ(baserun.tnext[1], RULES_TicksToBase(r1, BASE_SECOND) - 10);

    // Everybody holds unless a runner beats the defence by more than 5.
    gamestate.play.b[PLAY_CONTACTKIND] = 0;
    gamestate.ball.kind = BALLKIND_THROWN;
    gamestate.ball.position[0] = -20;
    gamestate.ball.position[2] = 1420; // at first base: every base is near
    RULES_UpdateRunEstimates();
    EXPECT_EQ(baserun.allhold, 1);
    gamestate.flowstate = FLOW_PITCHRESULT;
    RULES_UpdateRunEstimates();
    EXPECT_EQ(baserun.allhold, 0) << "never in the pitch-result state";
    gamestate.flowstate = FLOW_GAMESTART;
    gamestate.ball.position[0] = -30000; // far away: runners can beat it
    RULES_UpdateRunEstimates();
    EXPECT_EQ(baserun.allhold, 0);
    EXPECT_EQ(baserun.quietticks, 0) << "the ball far from the infield";
}

TEST_F(BaseRunning, ACautiousQuickRunnerLeadsOff)
{
    ACTORSTRUCT *r = situation(1, BASE_FIRST, 0);
    PLAYERDB_SetCardField(r->card, 23, 99); // allowance 60 - 255 / 16 = 45
    settimes(1, BASE_FIRST, {60, 0, 100, 40, 0, 5000}); // 20 ticks in hand: d = -25
    for (int steps = 1; steps <= 4; steps++) {
        RULES_DecideLead(1, r);
        EXPECT_EQ(RULES_LeadSteps(r), steps < 3 ? steps : 3);
        EXPECT_EQ(baserun.decision[1], RUN_NONE);
        r->runticks = 0; // the run layer has him in his lead stance
        r->motion.sequence = MOTION_LEADSTANCE;
    }
    // Far too little in hand: he steps back.
    settimes(1, BASE_FIRST, {0, 0, 100, 40, 0, 5000});
    RULES_DecideLead(1, r);
    EXPECT_EQ(RULES_LeadSteps(r), 2);
    EXPECT_EQ(r->motion.sequence, MOTION_LEADBACK);
}

TEST_F(BaseRunning, ReactionDelaysStayInEightBits)
{
    for (int rating : {0, 50, 99, 127}) {
        for (int phase = 0; phase < 3; phase++) {
            ACTORSTRUCT *r = situation(3, BASE_THIRD, 1);
            PLAYERDB_SetCardField(r->card, 23, rating);
            int big = rating * 255 / 99;
            if (phase == 0) {
                RULES_SetSendOrder(r, 1);
                RULES_StartStealJumps();
                EXPECT_GE(r->reactiondelay, 50 - big / 15);
                EXPECT_LE(r->reactiondelay, 64 - big / 15);
            } else if (phase == 1) {
                RULES_SetPickoffReactions(); // the pitcher throws right-handed: 5 less at third
                EXPECT_GE(r->reactiondelay, 56 - big / 16 - 5);
                EXPECT_LE(r->reactiondelay, 64 - big / 16 - 5);
            } else {
                RULES_SetContactReactions();
                EXPECT_EQ(r->reactiondelay, 12 - big / 32);
            }
        }
    }
    // No send order and no plan: no jump.
    ACTORSTRUCT *r = situation(1, BASE_FIRST, 1);
    RULES_StartStealJumps();
    EXPECT_EQ(r->reactiondelay, 0);
    EXPECT_EQ(RULES_SendOrder(r), 0);
}

TEST_F(BaseRunning, SlidesStartStrictlyInsideTheirWindow)
{
    struct Case {
        bool headfirst;
        int extra; // units beyond one slide length from the bag
        bool slides;
    };
    // At the slowest speed: head first 0.9 x 180 = 162 units, feet first 150.
    const Case cases[] = {{true, 2, false}, {true, 1, true}, {true, -15, true}, {true, -16, false},
                          {false, 2, false}, {false, 1, true}, {false, -15, true}, {false, -16, false}};
    for (const Case &c : cases) {
        ACTORSTRUCT *r = situation(1, BASE_FIRST, 1);
        RULES_SendToBase(r, BASE_SECOND, SEND_ADVANCE);
        r->runspeed = ACTOR_SpeedFromRating(0);
        int length = c.headfirst ? 162 : 150;
        r->position[0] = RULES_BasePoint(BASE_SECOND)[0] + length + c.extra;
        r->position[2] = RULES_BasePoint(BASE_SECOND)[2];
        if (c.headfirst)
            RULES_SlideHeadFirst(r);
        else
            RULES_SlideFeetFirst(r);
        uint32_t bit = c.headfirst ? RUNNER_HEADFIRST : RUNNER_FEETFIRST;
        EXPECT_EQ((r->lineupword & bit) != 0, c.slides) << (c.headfirst ? "head" : "feet") << " " << c.extra;
        EXPECT_EQ(r->motion.sequence == (c.headfirst ? MOTION_HEADFIRST : MOTION_FEETFIRST), c.slides);
        EXPECT_EQ(RULES_IsRunning(r), !c.slides);
        if (!c.slides)
            continue;
        // The slide ends when he reaches the bag.
        r->position[0] = RULES_BasePoint(BASE_SECOND)[0] + 41;
        RULES_DetectArrivals();
        EXPECT_EQ(r->basereached, BASE_FIRST);
        r->position[0] = RULES_BasePoint(BASE_SECOND)[0] + 40;
        RULES_DetectArrivals();
        EXPECT_EQ(r->basereached, BASE_SECOND);
        EXPECT_EQ(r->lineupword & RUNNER_SLIDING, 0u);
    }
}

// The game is won while the forced runner from first slides into second:
// the live play is over, and with it the base-running tick that books a
// slide's arrival. When his slide ends on the bag the play still settles.
TEST_F(BaseRunning, ASlideEndedAfterThePlaySettles)
{
    ACTORSTRUCT *r = situation(1, BASE_FIRST, 1);
    RULES_SetForces();
    RULES_SendToBase(r, BASE_SECOND, SEND_ADVANCE);
    r->runspeed = ACTOR_SpeedFromRating(0);
    r->position[0] = RULES_BasePoint(BASE_SECOND)[0] + 162;
    r->position[2] = RULES_BasePoint(BASE_SECOND)[2];
    RULES_SlideHeadFirst(r);
    ASSERT_NE(r->lineupword & RUNNER_HEADFIRST, 0u);
    gamestate.batter->lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
    gamestate.play.b[PLAY_RUNPHASE] = PHASE_DEAD;
    // The slide is over, on the bag.
    setpoint(r->position, RULES_BasePoint(BASE_SECOND));
    r->motion.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK);
    int settled = 0;
    for (int tick = 0; tick < 3 && !settled; tick++)
        settled = RULES_SettleRunners();
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(r->basereached, BASE_SECOND);
}

TEST_F(BaseRunning, ALateSlideBackReachesTheBag)
{
    struct Case {
        int distance, length;
        bool slides;
    };
    // d = distance + 8 must exceed 136 and stay under 1.6 slide lengths.
    const Case cases[] = {{128, 150, false}, {129, 150, true}, {231, 150, true}, {232, 150, false}, {200, 0, false}};
    for (const Case &c : cases) {
        ACTORSTRUCT *r = situation(1, BASE_FIRST, 1);
        gamestate.steplength[0] = c.length;
        r->position[0] = RULES_BasePoint(BASE_FIRST)[0] - c.distance;
        RULES_LateSlide(r);
        EXPECT_EQ((r->lineupword & RUNNER_FEETFIRST) != 0, c.slides) << c.distance << "/" << c.length;
        EXPECT_EQ(r->motion.sequence == MOTION_FEETFIRST, c.slides);
    }
}

TEST_F(BaseRunning, ARunnerBeatenHomeByMoreThan25PausesInsteadOfSliding)
{
    struct Case {
        int32_t defence, tnext;
        bool pauses;
    };
    for (const Case c : {Case{100, 76, true}, Case{100, 75, false}, Case{200, 76, false}}) {
        ACTORSTRUCT *r = situation(3, BASE_THIRD, 1);
        RULES_SendToBase(r, BASE_SCORED, SEND_ADVANCE);
        r->runspeed = ACTOR_SpeedFromRating(0);
        r->position[0] = RULES_BasePoint(BASE_SCORED)[0] - 150; // a feet-first slide away
        baserun.totaltimes[BASE_SCORED] = c.defence;
        baserun.tnext[3] = c.tnext;
        RULES_PlanSlide(3, r, 1000, 1000);
        EXPECT_EQ(r->holdticks, c.pauses ? 15 : 0) << c.defence << "/" << c.tnext;
        EXPECT_EQ((r->lineupword & RUNNER_FEETFIRST) != 0, !c.pauses);
    }
}

TEST_F(BaseRunning, NobodyPassesTheRunnerAhead)
{
    struct Case {
        const char *name;
        bool human;
        int32_t trailx, leadx;
        bool out;
    };
    const Case cases[] = {
        {"computer runners: held", false, -600, -500, false},
        {"steered by a person, between bases: out", true, -600, -500, true},
        {"steered by a person, on the bag: held", true, -1430, -1420, false},
    };
    for (const Case &c : cases) {
        ACTORSTRUCT *lead = situation(1, BASE_FIRST, 1);
        ACTORSTRUCT *trail = gamestate.batter;
        trail->basereached = BASE_FIRST;
        for (ACTORSTRUCT *r : {lead, trail}) {
            RULES_SendToBase(r, BASE_SECOND, SEND_ADVANCE);
            r->reactiondelay = 5; // no decisions this tick
            r->position[2] = 1440;
        }
        lead->position[0] = c.leadx;
        trail->position[0] = c.trailx;
        if (c.human)
            CONTROL_Attach(trail, CONTROL_Slot(0));
        RULES_BaseRunningTick();
        EXPECT_EQ(RULES_IsOut(trail), c.out) << c.name;
        EXPECT_FALSE(RULES_IsOut(lead)) << c.name;
        if (!c.out) {
            EXPECT_EQ(trail->position[0], lead->position[0]) << c.name;
        }
        EXPECT_EQ(gamestate.play.b[PLAY_OUTS], c.out ? 1 : 0);
    }
}

// Two computer runners bound for one base, the lead one stopped on the way
// and the trailing one running on through the game's own run steps: the
// trailing one is held behind him tick after tick, never passes him and
// never reaches the base first.
TEST_F(BaseRunning, ATrailingRunnerStaysHeldBehindTheLeadRunner)
{
    struct Case {
        const char *name;
        int from, to;       // the base both left and the base both run to
        int leadshort;      // how far short of it the lead runner stopped
    };
    const Case cases[] = {
        {"both bound for third", BASE_SECOND, BASE_THIRD, 600},
        {"both bound for home", BASE_THIRD, BASE_SCORED, 400},
    };
    for (const Case &c : cases) {
        SetUp();
        ACTORSTRUCT *lead = place(c.from, c.from), *trail = place(c.from - 1, c.from - 1);
        place(0, BASE_HOME);
        RULES_LoadRunnerSlots();
        trail->basereached = static_cast<uint8_t>(c.from); // he took the base behind the lead runner
        setpoint(trail->position, RULES_BasePoint(c.from));
        gamestate.play.b[PLAY_RUNPHASE] = PHASE_INPLAY;
        for (ACTORSTRUCT *r : {lead, trail}) {
            r->runspeed = ACTOR_SpeedFromRating(255);
            RULES_SendToBase(r, c.to, SEND_ADVANCE);
        }
        shortof(lead, RULES_BasePoint(c.to), c.leadshort);
        lead->runticks = 0; // stopped there, still bound for the base
        shortof(trail, RULES_BasePoint(c.to), c.leadshort + 100);
        ACTOR_StartRun(trail, trail->position, RULES_BasePoint(c.to), c.to);
        int passed = 0, arrived = 0;
        for (int t = 0; t < 500; t++) {
            lead->reactiondelay = trail->reactiondelay = 5; // no decisions: the rule alone holds him
            ACTOR_UpdateRun(trail);
            RULES_BaseRunningTick();
            passed += RULES_BasePathProgress(trail) > RULES_BasePathProgress(lead);
            arrived += trail->basereached == c.to;
        }
        EXPECT_EQ(passed, 0) << c.name;
        EXPECT_EQ(arrived, 0) << c.name;
        EXPECT_EQ(trail->position[0], lead->position[0]) << c.name;
        EXPECT_EQ(trail->position[2], lead->position[2]) << c.name;
        EXPECT_FALSE(RULES_IsOut(trail)) << c.name;
    }
}

TEST_F(BaseRunning, ADecisionIsCarriedOutFromItsFourthRepeatWhenItMustHoldThree)
{
    ACTORSTRUCT *r = situation(1, BASE_FIRST, 1);
    gamestate.play.b[PLAY_RUNPHASE] = PHASE_INPLAY;
    gamestate.play.b[PLAY_CONTACTKIND] = 3;
    gamestate.ball.kind = BALLKIND_BATTED;
    gamestate.ball.position[0] = -20;
    gamestate.ball.position[2] = 1420; // the ball at first base
    r->position[0] = -320;
    r->position[2] = 1425; // 300 units off first, standing
    r->startbase = BASE_FIRST;
    gamestate.batter->lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
    for (int tick = 1; tick <= 4; tick++) {
        RULES_BaseRunningTick();
        EXPECT_EQ(baserun.decision[1], RUN_HOLD);
        EXPECT_EQ(baserun.persist[1], 3);
        EXPECT_EQ(RULES_IsRunning(r), tick == 4) << "tick " << tick;
    }
    EXPECT_EQ(r->targetbase, BASE_FIRST);
}

TEST_F(BaseRunning, AQuietPlaySendsARunnerPulledUpBetweenBasesBack)
{
    // Pulled up a little past second while the pitcher, who fielded the
    // ball, holds it on the mound: once nothing has moved for ten seconds
    // he goes back.
    for (int quiet : {99, BASERUN_QUIETLIMIT + 1}) {
        ACTORSTRUCT *r = situation(2, BASE_SECOND, 1);
        gamestate.play.b[PLAY_RUNPHASE] = PHASE_INPLAY;
        gamestate.play.b[PLAY_CONTACTKIND] = 3;
        ACTORSTRUCT *pitcher = gamestate.pitcher;
        gamestate.holder = pitcher; // he fielded it himself
        gamestate.ball.kind = BALLKIND_BATTED;
        for (int c = 0; c < 3; c++)
            gamestate.ball.position[c] = pitcher->position[c];
        r->position[0] = -1440;
        r->position[2] = 1290; // 150 units toward third, standing
        r->targetbase = BASE_THIRD;
        r->startbase = BASE_SECOND;
        gamestate.batter->lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
        for (int tick = 0; tick < 6; tick++) {
            baserun.quietticks = quiet;
            RULES_BaseRunningTick();
        }
        bool back = RULES_IsRunning(r) && r->targetbase == BASE_SECOND;
        EXPECT_EQ(back, quiet > BASERUN_QUIETLIMIT) << "quiet " << quiet << " decision " << baserun.decision[2];
    }
}

TEST_F(BaseRunning, ARunnerCutOffPastTheMiddleGoesOnUnlessTheBallIsAhead)
{
    // Bases loaded, a ground ball: the runner from first is forced out at
    // second, which takes the force off the runner from second, 50 feet
    // on his way and 40 short of an empty third, too far to beat a throw
    // there by his margin. The batter is on his way to first. Thrown, the
    // ball held makes everybody hold; batted, it does not.
    struct Case {
        const char *name;
        int slot, base; // the fielder holding the ball and the base he stands on
        int ballkind;
        int goes;       // where the runner from second runs
    };
    const Case cases[] = {
        {"the ball on second", SLOT_SECOND, BASE_SECOND, BALLKIND_BATTED, BASE_THIRD},
        {"the ball on second, thrown there", SLOT_SECOND, BASE_SECOND, BALLKIND_THROWN, BASE_THIRD},
        {"the ball on third", SLOT_THIRD, BASE_THIRD, BALLKIND_THROWN, BASE_SECOND},
    };
    for (const Case &c : cases) {
        ACTORSTRUCT *r = situation(2, BASE_SECOND, 1);
        ACTORSTRUCT *fromfirst = place(1, BASE_FIRST), *batter = gamestate.batter;
        RULES_LoadRunnerSlots();
        RULES_SetForces();
        gamestate.play.b[PLAY_RUNPHASE] = PHASE_INPLAY;
        gamestate.play.b[PLAY_CONTACTKIND] = 3;
        gamestate.ball.kind = static_cast<uint8_t>(c.ballkind);
        ACTORSTRUCT *holder = &gamestate.fielding[c.slot];
        setpoint(holder->position, RULES_BasePoint(c.base));
        setpoint(gamestate.ball.position, holder->position);
        gamestate.holder = holder;
        shortof(r, RULES_BasePoint(BASE_THIRD), 640);
        RULES_SendToBase(r, BASE_THIRD, SEND_ADVANCE);
        RULES_SendToBase(batter, BASE_FIRST, SEND_ADVANCE);
        setpoint(fromfirst->position, RULES_BasePoint(BASE_SECOND));
        RULES_RecordOut(fromfirst);
        ASSERT_FALSE(r->lineupword & RUNNER_FORCED) << c.name;
        for (int tick = 0; tick < 20; tick++) {
            RULES_BaseRunningTick();
            runstep();
        }
        EXPECT_EQ(baserun.allhold, c.ballkind == BALLKIND_THROWN) << c.name;
        EXPECT_EQ(r->basereached, BASE_SECOND) << c.name;
        EXPECT_EQ(r->targetbase, c.goes) << c.name << ", decision " << baserun.decision[2];
    }
}

// The batter-runner stranded off first, standing, where he would only pull
// up or shuffle while a person's fielder keeps the ball: the catcher behind
// the plate, or an infielder at his depth, both farther than the infield
// reaches from the middle of the diamond. The play goes quiet all the same
// and he goes back to first. A ball loose out there keeps the play going.
TEST_F(BaseRunning, ARunnerStrandedOffFirstGoesBackWhileAPersonKeepsTheBall)
{
    struct Case {
        const char *name;
        int holder;         // fielding slot holding the ball, -1 nobody
        int32_t x, z;       // where the batter-runner stands
        int target;
    };
    const Case cases[] = {
        {"the catcher keeps it, the runner past the bag", SLOT_CATCHER, -20, 1560, BASE_FIRST},
        {"the catcher keeps it, the runner toward second", SLOT_CATCHER, -260, 1424, BASE_SECOND},
        {"the shortstop keeps it at his depth", SLOT_SHORTSTOP, -260, 1424, BASE_SECOND},
        {"the ball loose in the infield grass", -1, -260, 1424, BASE_SECOND},
    };
    for (const Case &c : cases) {
        SetUp();
        ACTORSTRUCT *b = place(0, BASE_HOME);
        RULES_LoadRunnerSlots();
        b->basereached = b->awardbase = BASE_FIRST;
        b->targetbase = static_cast<uint8_t>(c.target);
        b->position[0] = c.x;
        b->position[2] = c.z;
        baserun.gap[0] = 5000;
        uint8_t *play = gamestate.play.b;
        play[PLAY_RUNPHASE] = PHASE_INPLAY;
        play[PLAY_CONTACTKIND] = 2;
        gamestate.flowstate = FLOW_PLAYON;
        gamestate.ball.kind = BALLKIND_BATTED; // he fielded it himself
        ACTORSTRUCT *holder = c.holder >= 0 ? &gamestate.fielding[c.holder] : nullptr;
        gamestate.holder = holder;
        if (holder != nullptr) {
            gamestate.play.b[PLAY_CONTROLSIDE] = 0; // the home side fields
            CONTROL_Attach(holder, CONTROL_Slot(0));
        }
        setpoint(gamestate.ball.position, holder != nullptr ? holder->position : gamestate.fieldpoints.spots[SLOT_SHORTSTOP]);
        RULES_BaseRunningTick();
        if (holder == nullptr) {
            EXPECT_EQ(baserun.quietticks, 0) << c.name;
            continue;
        }
        int ticks = playuntil(
            [b] {
                RULES_BaseRunningTick();
                return !RULES_RunnersUnsettled() && b->targetbase == BASE_FIRST;
            },
            3000);
        EXPECT_LE(ticks, BASERUN_QUIETLIMIT + 60) << c.name;
        EXPECT_TRUE(RUNNER_IsAtBase(b->position, BASE_FIRST)) << c.name;
    }
}

TEST_F(BaseRunning, TwoRunnersOnOneBaseSortThemselvesOut)
{
    // The runner from first was sent on the pitch, the runner from second
    // broke for third and came back, and now both stand on second while
    // the pitcher holds the ball on the mound. The base is his who began
    // the play on it: the runner who caught up with him pushes him on to
    // third and is not pushed off the base he came to himself, or the two
    // would chase each other between second and third for ever. A play
    // gone quiet sends runners back to their bases, but not one crowded
    // off his base: there is nowhere for him to go back to.
    for (int quiet : {99, BASERUN_QUIETLIMIT + 1}) {
        ACTORSTRUCT *second = situation(2, BASE_SECOND, 1);
        ACTORSTRUCT *first = place(1, BASE_FIRST);
        RULES_LoadRunnerSlots();
        gamestate.plans[0].runset[1] = gamestate.plans[0].leadset[1] = 1;
        first->basereached = first->targetbase = first->awardbase = BASE_SECOND;
        setpoint(first->position, RULES_BasePoint(BASE_SECOND));
        first->position[2] -= 16; // a foot off the bag toward third
        uint8_t *play = gamestate.play.b;
        play[PLAY_OUTS] = 2;
        play[PLAY_RUNPHASE] = PHASE_INPLAY;
        gamestate.flowstate = FLOW_PLAYON;
        ACTORSTRUCT *pitcher = gamestate.pitcher;
        gamestate.holder = pitcher;
        gamestate.ball.kind = BALLKIND_THROWN; // the catcher threw it back to him
        setpoint(gamestate.ball.position, pitcher->position);
        ASSERT_EQ(RULES_RunnerHoldsBase(second), 1);
        ASSERT_EQ(RULES_RunnerHoldsBase(first), 0);
        ASSERT_EQ(RULES_RunnersUnsettled(), 1);

        RULES_UpdateRunEstimates();
        RULES_DecideInPlay(1, first);
        EXPECT_NE(baserun.decision[1], RUN_FORCED) << "the runner who caught up";
        RULES_DecideInPlay(2, second);
        EXPECT_EQ(baserun.decision[2], RUN_FORCED) << "the runner the base belongs to";

        baserun.quietticks = quiet;
        // The run layer of the tests plays no motions: a slide starts on the bag.
        gamestate.steplength[0] = gamestate.steplength[1] = 0;
        int ticks = playuntil(
            [] {
                RULES_BaseRunningTick();
                return !RULES_RunnersUnsettled() && RULES_AllRunnersArrived();
            },
            3000);
        ASSERT_LT(ticks, 3000) << "the runners never settle, quiet " << quiet;
        EXPECT_EQ(first->basereached, BASE_SECOND) << quiet;
        EXPECT_EQ(second->basereached, BASE_THIRD) << quiet;
        EXPECT_FALSE(RULES_IsOut(first) || RULES_IsOut(second)) << quiet;
        EXPECT_EQ(play[PLAY_OUTS], 2) << quiet;
    }
}

TEST_F(BaseRunning, APersonsOrdersMoveTheRunnersOfHisSide)
{
    ACTORSTRUCT *r = situation(1, BASE_FIRST, 1);
    gamestate.play.b[PLAY_RUNPHASE] = PHASE_INPLAY;
    gamestate.play.b[PLAY_CONTROLSIDE + 0] = 1; // the keyboard plays for the visitors at bat
    CONTROL_BindDevice(0, JOYDEVICE_KEYBOARD);
    CONTROLSLOTSTRUCT *slot = CONTROL_Slot(0);
    ASSERT_EQ(CONTROL_ActorSideHuman(r), 1);
    struct Step {
        uint16_t buttons;     // held and newly pressed this tick
        int target;
        bool humanorder;
    };
    const Step steps[] = {
        {0, BASE_FIRST, false},                  // no order: a person's runner waits
        {BUTTON_UP, BASE_SECOND, true},          // go: the runner who would take second
        {0x20 | BUTTON_RIGHT, BASE_FIRST, true}, // back to first
    };
    for (const Step &step : steps) {
        slot->current = slot->newpressed = step.buttons;
        RULES_BaseRunningTick();
        EXPECT_EQ(r->targetbase, step.target) << step.buttons;
        EXPECT_EQ((r->lineupword & RUNNER_HUMANORDER) != 0, step.humanorder) << step.buttons;
        runstep();
        runstep();
    }
}

TEST_F(BaseRunning, LeavingThirdOnTheCatchMarksTheSacrificeFly)
{
    struct Case {
        int offbag, stealstate, sacfly, outs;
        int after;
    };
    const Case cases[] = {{5, 1, 1, 1, 0x81}, {8, 1, 1, 1, 1}, {5, 0, 1, 1, 1}, {5, 1, 0, 1, 0}, {5, 1, 1, 3, 1}};
    for (const Case &c : cases) {
        ACTORSTRUCT *r = situation(3, BASE_THIRD, 1);
        RULES_SendToBase(r, BASE_SCORED, SEND_ADVANCE);
        r->position[0] = RULES_BasePoint(BASE_THIRD)[0] + c.offbag;
        r->reactiondelay = 5;
        uint8_t *play = gamestate.play.b;
        play[PLAY_STEALSTATE] = static_cast<uint8_t>(c.stealstate);
        play[PLAY_SACFLY] = static_cast<uint8_t>(c.sacfly);
        play[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        RULES_BaseRunningTick();
        EXPECT_EQ(play[PLAY_SACFLY], c.after) << c.offbag << " units off, steal state " << c.stealstate;
    }
}

// A fly caught with one out, the runner from third back on his bag: from
// deep left the throw home would take longer than his run by more than his
// margin, so he tags, leaves on the catch (the mark's top bit) and scores;
// from a shallow catch the throw would beat him by far and he stays.
TEST_F(BaseRunning, TheRunnerFromThirdTagsUpAndScoresOnADeepCatch)
{
    for (int depth : {4800, 2900}) {
        SCOPED_TRACE(depth);
        ACTORSTRUCT *r = situation(3, BASE_THIRD, 1);
        gamestate.batter->status |= STATUS_OUT;
        ACTORSTRUCT *fielder = &gamestate.fielding[SLOT_LEFT];
        const int32_t at[3] = {-depth * 974 / 1000, 0, depth * 227 / 1000}; // toward the left fielder's spot
        setpoint(fielder->position, at);
        setpoint(gamestate.ball.position, at);
        gamestate.holder = fielder;
        gamestate.ball.kind = BALLKIND_BATTED;
        gamestate.flowstate = FLOW_PLAYON;
        uint8_t *play = gamestate.play.b;
        play[PLAY_CONTACTKIND] = 1;
        play[PLAY_OUTS] = 1;
        play[PLAY_RUNPHASE] = 3;
        play[PLAY_STEALSTATE] = 1;
        play[PLAY_SACFLY] = SACFLY_CAUGHT;
        bool left = false;
        for (int t = 0; t < 400 && rulesplay.runs == 0; t++) {
            RULES_BaseRunningTick();
            left = left || r->targetbase == BASE_SCORED;
            runstep();
        }
        bool deep = depth > 4000;
        EXPECT_EQ(left, deep);
        EXPECT_EQ(rulesplay.runs, deep ? 1 : 0);
        EXPECT_EQ(r->basereached, deep ? BASE_SCORED : BASE_THIRD);
        EXPECT_EQ(play[PLAY_SACFLY], deep ? SACFLY_CAUGHT | SACFLY_LEFT : SACFLY_CAUGHT);
    }
}

TEST_F(BaseRunning, ARunnerWhoSlidHomeBeforeTheCatchGoesBackToThird)
{
    // He left third early and slid head first across the plate; the catch
    // then marks him to go back. The slide motion's last frame stays on him:
    // only while it still plays is he left alone.
    for (bool ended : {false, true}) {
        ACTORSTRUCT *r = situation(3, BASE_THIRD, 1);
        r->basereached = r->targetbase = BASE_SCORED;
        setpoint(r->position, RULES_BasePoint(BASE_SCORED));
        r->lineupword |= RUNNER_FORCED | RUNNER_RETOUCH;
        r->motion.sequence = MOTION_HEADFIRST;
        r->motion.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK | MOTIONFLAG_ENDED);
        if (ended)
            r->motion.flags |= MOTIONFLAG_ENDED;
        RULES_BaseRunningTick();
        EXPECT_EQ(r->targetbase, ended ? BASE_THIRD : BASE_SCORED) << (ended ? "slide over" : "sliding");
        EXPECT_EQ(RULES_RunnersUnsettled(), 1);
    }
}

} // namespace
