// The rules' running orders that only the game flow reaches: the runner
// turning away from the ball holder, the trot after a home run, the walk
// back after a foul ball, out runners leaving, and a runner's lead (taking
// it, stepping back, diving back). Each table holds the cases where a
// wrong base, a missed condition or a lost bit would hide.
#include <gtest/gtest.h>

#include "game/match/baserun.h"
#include "game/match/game.h"
#include "game/match/rulestest.h"

namespace {

class RulesRun : public RulesDiamond {
protected:
    // A runner who reached `base`, standing `off` units along the path to
    // the next one, in slot `base`.
    static ACTORSTRUCT *between(int base, int off)
    {
        ACTORSTRUCT *r = place(base, base);
        shortof(r, RULES_BasePoint(base + 1), length2d(RULES_BasePoint(base + 1)[0] - RULES_BasePoint(base)[0],
                                                       RULES_BasePoint(base + 1)[2] - RULES_BasePoint(base)[2]) -
                                                  off);
        gamestate.runners[base] = r;
        return r;
    }
};

TEST_F(RulesRun, ARunnerTurnsAwayFromTheBaseTheHolderStandsOn)
{
    struct Case {
        int target, holder; // his target (base reached 1 or 2) and the holder's base
        int off;            // units off first, 0 standing on it
        int expected;       // his target afterwards
    } cases[] = {
        {2, 2, 300, 1}, // running on into the holder: back to first
        {1, 1, 300, 2}, // running back into the holder: on to second
        {2, 1, 300, 2}, // the holder behind him: nothing
        {1, 2, 300, 1}, // the holder ahead, he goes back anyway: nothing
        {2, 3, 300, 2}, // the holder elsewhere: nothing
        {2, 2, 0, 2},   // standing on his base he holds it: nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " holder " << c.holder << " off " << c.off);
        rulesdiamond();
        ACTORSTRUCT *r = between(BASE_FIRST, c.off);
        r->targetbase = static_cast<uint8_t>(c.target);
        gamestate.play.b[PLAY_HOLDERBASE] = static_cast<uint8_t>(c.holder);
        RULES_EvadeHolder(r);
        EXPECT_EQ(r->targetbase, c.expected);
    }
}

// A runner who pulled up on his own bag still aimed at the next base holds
// it when sent back there: the base is his target again and the runners
// are settled (the holder used to wait on him for good). One short of the
// bag, he runs back to it.
TEST_F(RulesRun, SentToTheBagHeStandsOnHeHoldsIt)
{
    for (int off : {0, 30}) {
        SCOPED_TRACE(testing::Message() << "off " << off);
        rulesdiamond();
        ACTORSTRUCT *r = between(BASE_FIRST, off);
        gamestate.runners[0] = nullptr;
        r->targetbase = BASE_SECOND;
        r->runticks = 0;
        RULES_SendToBase(r, BASE_FIRST, SEND_ADVANCE);
        EXPECT_EQ(r->targetbase, BASE_FIRST);
        EXPECT_EQ(r->runticks != 0, off != 0);
        if (off == 0) {
            EXPECT_EQ(RULES_RunnersUnsettled(), 0);
        }
    }
}

// A fly ball is caught while the runner from first, whose slide back came
// to rest on his bag, has an order on to second: he must retouch first, and
// is walked back to the bag he stands on, on every tick. No run starts for
// that, so he arrives there: he has retouched, nobody forces him and the
// runners are settled. His return used to go unbooked, the mark stayed and
// the play waited on him for ever.
TEST_F(RulesRun, SentBackToRetouchTheBagHeStandsOnHeHasRetouched)
{
    for (int target : {BASE_SECOND, BASE_FIRST}) {
        SCOPED_TRACE(testing::Message() << "target " << target);
        rulesdiamond();
        ACTORSTRUCT *r = between(BASE_FIRST, 0);
        gamestate.runners[0] = nullptr;
        r->targetbase = static_cast<uint8_t>(target);
        r->runticks = 0;
        r->lineupword |= RUNNER_FORCED | RUNNER_RETOUCH;
        ASSERT_EQ(RULES_RunnersUnsettled(), 1);
        for (int tick = 0; tick < 2; tick++)
            RULES_SendToBase(r, r->basereached, SEND_ADVANCE);
        EXPECT_EQ(r->targetbase, BASE_FIRST);
        EXPECT_EQ(r->runticks, 0);
        EXPECT_EQ(r->lineupword & (RUNNER_FORCED | RUNNER_RETOUCH), 0u);
        EXPECT_EQ(RULES_RunnersUnsettled(), 0);
    }
}

TEST_F(RulesRun, TheHomeRunTrotSendsEveryRunnerRoundOnce)
{
    ACTORSTRUCT *batter = place(0, BASE_HOME);
    ACTORSTRUCT *scored = place(1, BASE_HOME), *running = place(2, BASE_SECOND), *gone = place(3, BASE_THIRD);
    gamestate.runners[0] = batter;
    gamestate.runners[1] = scored;
    gamestate.runners[2] = running;
    gamestate.runners[3] = gone;
    scored->basereached = BASE_SCORED;
    running->runticks = 5;
    running->targetbase = BASE_THIRD;
    running->lineupword |= RUNNER_HEADFIRST;
    gone->targetbase = BASE_DUGOUT;
    gone->lineupword |= RUNNER_FEETFIRST;
    gone->motion.flags |= MOTIONFLAG_LOCK;
    EXPECT_EQ(RULES_HomeRunTrot(), 0);
    EXPECT_EQ(batter->targetbase, BASE_FIRST) << "from his base to the next";
    EXPECT_EQ(scored->targetbase, BASE_DUGOUT) << "from home to the dugout";
    EXPECT_EQ(running->targetbase, BASE_THIRD) << "a running runner keeps his run";
    EXPECT_EQ(running->lineupword & RUNNER_SLIDING, 0u) << "slide bits cleared";
    EXPECT_EQ(gone->targetbase, BASE_DUGOUT);
    EXPECT_EQ(gone->lineupword & RUNNER_SLIDING, RUNNER_FEETFIRST) << "a locked runner keeps his slide";
    // Bound for the dugout, every one: done.
    for (ACTORSTRUCT *r : {batter, scored, running})
        r->targetbase = BASE_DUGOUT;
    EXPECT_EQ(RULES_HomeRunTrot(), 1);
}

TEST_F(RulesRun, AfterAFoulBallRunnersOffTheirBaseGoBack)
{
    struct Case {
        int off;      // units off his start base toward the next
        bool running; // already running back to it
        int outs;
        int done, target; // the result, and his target afterwards
    } cases[] = {
        {0, false, 0, 1, BASE_SECOND},     // on his base
        {40, false, 0, 1, BASE_SECOND},    // within 40 units: close enough
        {200, false, 0, 0, BASE_SECOND},   // walks back
        {200, true, 0, 0, BASE_SECOND},    // left running
        {200, false, 3, 1, BASE_THIRD},    // three outs: done at once, nobody moves
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "off " << c.off << " outs " << c.outs);
        rulesdiamond();
        gamestate.batter = nullptr;
        ACTORSTRUCT *r = place(2, BASE_SECOND);
        gamestate.runners[2] = r;
        // Along the path, as far off as the case says (a 45-degree path:
        // 40 units along it stay inside the 40-unit square).
        if (c.off > 0)
            shortof(r, RULES_BasePoint(BASE_THIRD),
                    length2d(RULES_BasePoint(BASE_THIRD)[0] - RULES_BasePoint(BASE_SECOND)[0],
                             RULES_BasePoint(BASE_THIRD)[2] - RULES_BasePoint(BASE_SECOND)[2]) -
                        c.off);
        r->targetbase = BASE_THIRD;
        if (c.running) {
            r->runticks = 7;
            r->targetbase = BASE_SECOND;
            setpoint(r->target, RULES_BasePoint(BASE_SECOND));
        }
        gamestate.play.b[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        int32_t before[3] = {r->position[0], r->position[1], r->position[2]};
        EXPECT_EQ(RULES_ReturnAfterFoul(), c.done);
        EXPECT_EQ(r->targetbase, c.off > 40 || c.running ? c.target : BASE_THIRD);
        if (c.outs >= 3 || c.off <= 40) {
            EXPECT_EQ(r->position[0], before[0]);
        }
    }
}

// Both runners broke with the pitch: the one from third crossed the plate
// and is on his way to the dugout, the one from second reached third.
// The ball goes foul: the run does not count, and each goes back to the
// base he held at the pitch, whatever base the base running has since
// taken as his start. Sent to those, the runner from second stayed on
// third beside the runner coming back to it, and the one who had crossed
// stood at the plate beside the batter for the rest of the half-inning.
TEST_F(RulesRun, AfterAFoulBallEachRunnerGoesBackToTheBaseHeHeldAtThePitch)
{
    rulesdiamond();
    place(0, BASE_HOME);
    ACTORSTRUCT *second = place(2, BASE_SECOND), *third = place(3, BASE_THIRD);
    RULES_LoadRunnerSlots();
    RULES_SendToBase(second, BASE_THIRD, SEND_ADVANCE);
    RULES_SendToBase(third, BASE_SCORED, SEND_ADVANCE);
    for (int t = 0; t < 400 && (second->runticks != 0 || third->basereached != BASE_SCORED); t++) {
        runstep();
        // What the base running does each tick with no catchable fly.
        for (ACTORSTRUCT *r : {second, third})
            r->startbase = r->basereached;
    }
    ASSERT_EQ(second->basereached, BASE_THIRD);
    ASSERT_EQ(third->basereached, BASE_SCORED);
    ASSERT_EQ(third->targetbase, BASE_DUGOUT);

    gamestate.play.b[PLAY_FOULBALL] = 1;
    EXPECT_EQ(RULES_ReturnAfterFoul(), 0);
    EXPECT_EQ(second->targetbase, BASE_SECOND);
    EXPECT_EQ(third->targetbase, BASE_THIRD);
    for (int t = 0; t < 600 && (RULES_ReturnAfterFoul() == 0 || second->runticks != 0 || third->runticks != 0); t++)
        runstep();
    EXPECT_EQ(second->basereached, BASE_SECOND);
    EXPECT_EQ(third->basereached, BASE_THIRD);
    RULES_LoadRunnerSlots();
    EXPECT_EQ(gamestate.runners[2], second);
    EXPECT_EQ(gamestate.runners[3], third);
}

// After a foul the batter walks back to his box, unless the foul put him
// out (a two-strike bunt): then he keeps going to the dugout. Called back
// every tick while he was sent off every tick, he stood still for ever.
TEST_F(RulesRun, ABatterOutOnAFoulBuntIsNotCalledBackToTheBox)
{
    for (bool out : {false, true}) {
        SCOPED_TRACE(out ? "out" : "not out");
        rulesdiamond();
        ACTORSTRUCT *b = place(0, BASE_HOME);
        gamestate.batter = b;
        shortof(b, RULES_BasePoint(BASE_FIRST), 1300);
        gamestate.play.b[PLAY_OUTS] = 1;
        if (out)
            RULES_RecordOut(b);
        EXPECT_EQ(RULES_ReturnAfterFoul(), out ? 1 : 0);
        EXPECT_EQ(b->targetbase, out ? BASE_DUGOUT : BASE_HOME);
    }
}

// The same for a runner put out off his base before the ball was called
// foul (a runner picked off when the loose throw was then ruled foul): he
// keeps going to the dugout. Called back to his base every tick while the
// clearing of the out runners sent him off every tick, he stood still and
// the play never ended.
TEST_F(RulesRun, ARunnerOutOffHisBaseIsNotCalledBackAfterAFoul)
{
    for (bool out : {false, true}) {
        SCOPED_TRACE(out ? "out" : "not out");
        rulesdiamond();
        gamestate.batter = nullptr;
        ACTORSTRUCT *r = place(2, BASE_SECOND);
        r->position[0] += 150; // off toward third
        gamestate.play.b[PLAY_OUTS] = 1;
        if (out)
            RULES_RecordOut(r);
        gamestate.runners[2] = r; // his slot stays his until the play is booked
        RULES_ClearOutRunners(1);
        EXPECT_EQ(RULES_ReturnAfterFoul(), out ? 1 : 0);
        EXPECT_EQ(r->targetbase, out ? BASE_DUGOUT : BASE_SECOND);
    }
}

TEST_F(RulesRun, OutRunnersLeaveInBatchesUnlessForced)
{
    struct Case {
        int force, ticks;      // the call's force and the frame's ticks
        bool locked, strikeout;
        int expected;          // his target afterwards
    } cases[] = {
        {0, 19, false, false, BASE_SECOND},  // the timer has not reached 20
        {0, 20, false, false, BASE_DUGOUT},  // it has
        {1, 1, false, false, BASE_DUGOUT},   // forced: at once
        {1, 1, true, false, BASE_SECOND},    // a locked runner waits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "force " << c.force << " ticks " << c.ticks << " locked " << c.locked);
        rulesdiamond();
        ACTORSTRUCT *r = place(1, BASE_FIRST);
        gamestate.runners[1] = r;
        r->targetbase = BASE_SECOND;
        r->status |= STATUS_OUT;
        if (c.locked)
            r->motion.flags |= MOTIONFLAG_LOCK;
        gameticks.frameticks = c.ticks;
        int going = RULES_ClearOutRunners(c.force);
        EXPECT_EQ(r->targetbase, c.expected);
        EXPECT_EQ(going, c.locked || r->targetbase == BASE_DUGOUT ? 1 : 0);
    }
    // The batter out on strikes walks off by himself.
    rulesdiamond();
    ACTORSTRUCT *batter = place(0, BASE_HOME);
    gamestate.runners[0] = batter;
    batter->status |= STATUS_OUT;
    gamestate.play.b[PLAY_STRIKEOUT] = 1;
    EXPECT_EQ(RULES_ClearOutRunners(1), 0);
    EXPECT_EQ(batter->targetbase, BASE_HOME);
}

TEST_F(RulesRun, LeadsAreTakenSteppedBackAndDivedBackFrom)
{
    // Taking a lead: only from a base 1 to 3, not running, with no steps.
    struct Take {
        int base, steps;
        bool running;
        int stepsafter;
    } takes[] = {{1, 0, false, 1}, {3, 0, false, 1}, {0, 0, false, 0}, {1, 2, false, 2}, {2, 0, true, 0}};
    for (const Take &c : takes) {
        SCOPED_TRACE(testing::Message() << "take: base " << c.base << " steps " << c.steps);
        rulesdiamond();
        ACTORSTRUCT *r = place(1, c.base);
        RULES_SetLeadSteps(r, c.steps);
        if (c.running)
            r->runticks = 3;
        r->lineupword |= RUNNER_LEAVING;
        RULES_TakeLead(r);
        EXPECT_EQ(RULES_LeadSteps(r), c.stepsafter);
        if (c.stepsafter == 1) {
            EXPECT_TRUE(r->lineupword & RUNNER_ORDERRUN);
            EXPECT_FALSE(r->lineupword & RUNNER_LEAVING);
            EXPECT_EQ(r->targetbase, BASE_NONE);
            EXPECT_EQ(r->target[0], gamestate.fieldpoints.covers[c.base - 1][0]) << "toward his base's cover point";
            EXPECT_EQ(r->target[2], gamestate.fieldpoints.covers[c.base - 1][2]);
        }
    }
    // Stepping back: one step sends him back to his base; more, in the
    // lead stance, take one off; none does nothing.
    struct Back {
        int steps, sequence, stepsafter, target;
    } backs[] = {{1, MOTION_LEADSTANCE, 0, BASE_SECOND},
                 {3, MOTION_LEADSTANCE, 2, BASE_NONE},
                 {3, MOTION_LEADOFF, 3, BASE_NONE},
                 {0, MOTION_LEADSTANCE, 0, BASE_NONE}};
    for (const Back &c : backs) {
        SCOPED_TRACE(testing::Message() << "back: steps " << c.steps);
        rulesdiamond();
        ACTORSTRUCT *r = between(BASE_SECOND, 60);
        RULES_SetLeadSteps(r, c.steps);
        r->targetbase = BASE_NONE;
        r->motion.sequence = c.sequence;
        RULES_LeadStepBack(r);
        EXPECT_EQ(RULES_LeadSteps(r), c.stepsafter);
        EXPECT_EQ(r->targetbase, c.target);
    }
    // Diving back: facing by base, his steps kept in bits 11-13.
    struct Dive {
        int base, steps, facing;
    } dives[] = {{1, 2, 512}, {2, 3, 768}, {3, 1, 0}};
    for (const Dive &c : dives) {
        SCOPED_TRACE(testing::Message() << "dive: base " << c.base);
        rulesdiamond();
        ACTORSTRUCT *r = between(c.base, 60);
        RULES_SetLeadSteps(r, c.steps);
        r->motion.flags = MOTIONFLAG_MIRROR;
        RULES_DiveBack(r);
        EXPECT_EQ(RULES_LeadSteps(r), 0);
        EXPECT_EQ((r->lineupword & RUNNER_DIVELEADMASK) >> RUNNER_DIVELEADSHIFT, static_cast<uint32_t>(c.steps));
        EXPECT_EQ(r->targetbase, c.base);
        EXPECT_EQ(r->motion.queuedFacing, c.facing);
        EXPECT_EQ(r->motion.callback, ACTOR_BaseArrivalCallback);
        EXPECT_EQ(r->motion.callbackFrame, c.steps + 5);
        EXPECT_EQ(r->motion.flags & MOTIONFLAG_MIRROR, 0u) << "motion flags cleared";
    }
    rulesdiamond();
    ACTORSTRUCT *home = place(0, BASE_HOME);
    RULES_SetLeadSteps(home, 2);
    RULES_DiveBack(home);
    EXPECT_EQ(RULES_LeadSteps(home), 2) << "no dive from home";
}

} // namespace
