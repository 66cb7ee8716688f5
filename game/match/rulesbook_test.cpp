// The rules bookkeeping, by scripted plays on the tests' run layer: forced
// runs, tags after a run, runs after the third out, retouching, two runners
// on a base, the turn rule, the score's limits, the bases-loaded walk.
#include <gtest/gtest.h>

#include "game/match/baserun.h"
#include "game/match/flow.h"
#include "game/match/rulestest.h"

namespace {

class Rules : public RulesDiamond {};

bool forced(const ACTORSTRUCT *a) { return (a->lineupword & RUNNER_FORCED) != 0; }
int linescore(int side, int inning) { return gamestate.play.b[PLAY_LINESCORE + 25 * side + inning - 1]; }

TEST_F(Rules, TwoOutRunWaitsForTheForcedBatter)
{
    for (bool batterout : {false, true}) {
        SetUp();
        SCOPED_TRACE(batterout ? "batter thrown out" : "batter safe");
        gamestate.play.b[PLAY_OUTS] = 2;
        gamestate.play.b[PLAY_CONTACTKIND] = 3;
        ACTORSTRUCT *batter = place(0, BASE_HOME), *third = place(3, BASE_THIRD);
        RULES_LoadRunnerSlots();
        RULES_SetForces();
        EXPECT_TRUE(forced(batter));
        EXPECT_FALSE(forced(third)) << "nobody on first or second";
        shortof(third, RULES_BasePoint(BASE_SCORED), 300);
        RULES_SendToBase(third, BASE_SCORED, SEND_ADVANCE);
        RULES_SendRunner(batter, BASE_HOME, BASE_FIRST, SEND_ADVANCE);
        playuntil([&] { return third->basereached == BASE_SCORED; });
        EXPECT_EQ(RULES_RunMark(third), 1);
        EXPECT_EQ(gamestate.runs[1], 0) << "the third out can still be a force";
        if (batterout)
            RULES_RecordOut(batter);
        playuntil([&] { return batter->basereached == BASE_FIRST || !RULES_IsActive(batter); });
        RULES_ScoreRuns();
        int runs = batterout ? 0 : 1;
        EXPECT_EQ(gamestate.runs[1], runs);
        EXPECT_EQ(linescore(1, 1), runs);
        EXPECT_EQ(rulesplay.runs, runs);
        EXPECT_EQ(loggedruns().size(), static_cast<size_t>(runs));
        EXPECT_EQ(gamestate.play.b[PLAY_OUTS], batterout ? 3 : 2);
    }
}

// The same run when the runner has crossed the plate and reached the dugout
// before the batter is safe at first: the run is his all the same, once.
TEST_F(Rules, ATwoOutRunCountsAfterTheRunnerHasReachedTheDugout)
{
    gamestate.play.b[PLAY_OUTS] = 2;
    gamestate.play.b[PLAY_CONTACTKIND] = 3;
    ACTORSTRUCT *batter = place(0, BASE_HOME), *third = place(3, BASE_THIRD);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
    shortof(third, RULES_BasePoint(BASE_SCORED), 300);
    RULES_SendToBase(third, BASE_SCORED, SEND_ADVANCE);
    RULES_SendRunner(batter, BASE_HOME, BASE_FIRST, SEND_ADVANCE);
    batter->reactiondelay = 250; // slow out of the box
    playuntil([&] { return third->basereached == BASE_SCORED; });
    ASSERT_EQ(third->targetbase, BASE_DUGOUT);
    playuntil([&] { return third->runticks == 0; });
    RULES_RunnerArrives(third); // in the dugout, as the game's run code reports it
    ASSERT_EQ(third->basereached, BASE_DUGOUT);
    ASSERT_LT(batter->basereached, BASE_FIRST) << "the batter must still be on his way";
    EXPECT_EQ(gamestate.runs[1], 0);
    playuntil([&] { return batter->basereached == BASE_FIRST; });
    RULES_ScoreRuns();
    EXPECT_EQ(gamestate.runs[1], 1);
    EXPECT_EQ(rulesplay.runs, 1);
    EXPECT_EQ(loggedruns().size(), 1u);
}

TEST_F(Rules, ARunCountsBeforeATagOutAtHome)
{
    gamestate.play.b[PLAY_OUTS] = 2;
    gamestate.play.b[PLAY_CONTACTKIND] = 2;
    ACTORSTRUCT *batter = place(0, BASE_HOME), *second = place(2, BASE_SECOND), *third = place(3, BASE_THIRD);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
    RULES_SendRunner(batter, BASE_HOME, BASE_FIRST, SEND_ADVANCE);
    playuntil([&] { return batter->basereached == BASE_FIRST; });
    RULES_SendToBase(third, BASE_SCORED, SEND_ADVANCE);
    RULES_SendToBase(second, BASE_THIRD, SEND_ADVANCE);
    playuntil([&] { return third->basereached == BASE_SCORED; });
    EXPECT_EQ(gamestate.runs[1], 1) << "it counts as he crosses";
    playuntil([&] { return second->basereached == BASE_THIRD; });
    RULES_SendToBase(second, BASE_SCORED, SEND_ADVANCE);
    playuntil([&] { return RULES_GroundDistance(second->position, RULES_BasePoint(BASE_SCORED)) < 100; });
    RULES_RecordOut(second);
    playuntil([] { return false; }, 200);
    EXPECT_EQ(gamestate.play.b[PLAY_OUTS], 3);
    EXPECT_EQ(gamestate.runs[1], 1);
    EXPECT_EQ(loggedruns(), std::vector<int>{runnerbyte(third)});
    EXPECT_EQ(linescore(1, 1), 1);
}

// The run is charged to the pitcher who let its runner on: a pitcher of
// the staff, or a position player left on the mound, whose figures go to a
// spare pitching block.
TEST_F(Rules, ARunIsChargedToThePitcherWhoLetItsRunnerOn)
{
    static const struct {
        const char *who;
        int index; // the home pitcher's pitcher index byte
        int block;
    } cases[] = {{"a pitcher", 0, 0}, {"a position player", STATS_SPAREINDEX + 3, 3}};
    for (const auto &c : cases) {
        SetUp();
        SCOPED_TRACE(c.who);
        gamestate.play.b[PLAY_PITCHERINDEX + 1] = static_cast<uint8_t>(c.index);
        gamestate.play.b[PLAY_CONTACTKIND] = 3;
        ACTORSTRUCT *third = place(3, BASE_THIRD);
        RULES_LoadRunnerSlots();
        RULES_SetForces();
        RULES_SendToBase(third, BASE_SCORED, SEND_ADVANCE);
        playuntil([&] { return third->basereached == BASE_SCORED; });
        RULES_ScoreRuns();
        EXPECT_EQ(gamestate.runs[1], 1);
        const PITCHSTATSTRUCT *game = &gamestate.stats.pitching[0][c.block].periods[1];
        EXPECT_EQ(STATS_GetPitching(game, STAT_EARNEDRUNS, SPLIT_PITCHING), 1);
    }
}

TEST_F(Rules, NoRunCrossesAfterTheThirdOut)
{
    gamestate.play.b[PLAY_OUTS] = 2;
    gamestate.play.b[PLAY_CONTACTKIND] = 3;
    ACTORSTRUCT *batter = place(0, BASE_HOME), *first = place(1, BASE_FIRST), *third = place(3, BASE_THIRD);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
    RULES_SendRunner(batter, BASE_HOME, BASE_FIRST, SEND_ADVANCE);
    RULES_SendToBase(first, BASE_SECOND, SEND_ADVANCE);
    RULES_SendToBase(third, BASE_SCORED, SEND_ADVANCE);
    playuntil([] { return false; }, 40);
    RULES_RecordOut(first); // forced out at second
    playuntil([&] { return third->basereached == BASE_SCORED; });
    EXPECT_EQ(RULES_RunMark(third), 0);
    RULES_ScoreRuns();
    EXPECT_EQ(gamestate.runs[1], 0);
    EXPECT_TRUE(loggedruns().empty());
}

TEST_F(Rules, ARunnerWhoLeftEarlyMustRetouchBeforeHisRunCounts)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_OUTS] = 1;
    play[PLAY_CONTACTKIND] = 1;
    play[PLAY_CATCHABLE] = 1;
    play[PLAY_RUNPHASE] = PHASE_INPLAY;
    play[PLAY_STEALSTATE] = 1;
    gamestate.ball.kind = BALLKIND_BATTED;
    gamestate.ball.airborne = 1;
    ACTORSTRUCT *batter = place(0, BASE_HOME), *third = place(3, BASE_THIRD);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
    RULES_SendToBase(third, BASE_SCORED, SEND_ADVANCE);
    playuntil([&] { return third->basereached == BASE_SCORED; });
    EXPECT_EQ(gamestate.runs[1], 0) << "the ball is still in the air";

    // The catch: the batter is out, the runner must go back to third.
    gamestate.ball.airborne = 0;
    play[PLAY_CATCHABLE] = 0;
    RULES_RecordOut(batter);
    RULES_TagUpOnCatch();
    EXPECT_TRUE(third->lineupword & RUNNER_RETOUCH);
    EXPECT_TRUE(forced(third));
    gamestate.ball.position[0] = -10000; // deep in the outfield
    gamestate.ball.position[2] = 10000;
    bool retouched = false;
    for (int t = 0; t < 2000 && gamestate.runs[1] == 0; t++) {
        runstep();
        RULES_BaseRunningTick();
        if (third->basereached == BASE_THIRD && !(third->lineupword & RUNNER_RETOUCH) && !retouched) {
            retouched = true;
            EXPECT_EQ(gamestate.runs[1], 0);
        }
    }
    EXPECT_TRUE(retouched);
    EXPECT_EQ(gamestate.runs[1], 1);
    EXPECT_EQ(third->basereached, BASE_SCORED);
    EXPECT_EQ(loggedruns(), std::vector<int>{runnerbyte(third)});
}

TEST_F(Rules, TheRunnerWhoBeganAheadOwnsASharedBase)
{
    ACTORSTRUCT *a = place(1, BASE_FIRST), *b = place(2, BASE_SECOND);
    place(0, BASE_HOME);
    RULES_LoadRunnerSlots();
    a->basereached = BASE_SECOND;
    setpoint(a->position, RULES_BasePoint(BASE_SECOND));
    EXPECT_EQ(RULES_RunnerHoldsBase(b), 1);
    EXPECT_EQ(RULES_RunnerHoldsBase(a), 0);
    EXPECT_EQ(RULES_RunnerSharingBase(a), b);
    EXPECT_EQ(RULES_RunnerSharingBase(b), nullptr);
    EXPECT_EQ(RULES_RunnerComingToBase(b), a);
    EXPECT_EQ(RULES_RunnerAheadInWay(a), b);
    // A forced runner holds only the base he is forced to.
    b->lineupword |= RUNNER_FORCED;
    EXPECT_EQ(RULES_RunnerHoldsBase(b), 0);
    setpoint(b->position, RULES_BasePoint(BASE_THIRD));
    EXPECT_EQ(RULES_RunnerHoldsBase(b), 1);
}

TEST_F(Rules, ARunnerTurnsBackOnlyFarFromHisBase)
{
    struct Case {
        int shortby;
        bool turns;
    };
    for (const Case c : {Case{1000, true}, Case{241, true}, Case{240, true}, Case{239, false}, Case{30, false}}) {
        SetUp();
        ACTORSTRUCT *r = place(1, BASE_FIRST);
        RULES_LoadRunnerSlots();
        RULES_SendToBase(r, BASE_SECOND, SEND_ADVANCE);
        // On the line into second, straight along x.
        r->position[0] = RULES_BasePoint(BASE_SECOND)[0] + c.shortby;
        r->position[2] = RULES_BasePoint(BASE_SECOND)[2];
        RULES_SendToBase(r, BASE_FIRST, SEND_ADVANCE);
        EXPECT_EQ(r->targetbase, c.turns ? BASE_FIRST : BASE_SECOND) << c.shortby;
        EXPECT_EQ(RULES_IsRunning(r), !c.turns) << "stopped where he is";
        int base = c.turns ? BASE_FIRST : BASE_SECOND;
        EXPECT_LT(playuntil([&] { return !RULES_IsRunning(r) && RUNNER_IsAtBase(r->position, base); }), 2000);
        EXPECT_EQ(r->basereached, base);
    }
}

// The innings from the 25th on share the line score's last cell, so that
// the line adds up to the runs; the cell, like the score, stops at 255.
TEST_F(Rules, TheScoreStopsAt255AndInningsFromThe25thOnShareTheLastCell)
{
    struct Case {
        int inning, runsbefore, runsafter;
        int cell, cellbefore, cellafter;
    };
    const Case cases[] = {{25, 254, 255, 25, 0, 1}, {26, 255, 255, 25, 0, 1}, {40, 3, 4, 25, 2, 3},
                          {1, 0, 1, 1, 0, 1},       {24, 0, 1, 24, 0, 1},     {30, 200, 201, 25, 255, 255}};
    for (const Case &c : cases) {
        SetUp();
        SCOPED_TRACE(c.inning);
        gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        gamestate.play.b[PLAY_LINESCORE + 25 + c.cell - 1] = static_cast<uint8_t>(c.cellbefore);
        gamestate.runs[1] = static_cast<uint8_t>(c.runsbefore);
        ACTORSTRUCT *r = place(3, BASE_THIRD);
        RULES_LoadRunnerSlots();
        RULES_SendToBase(r, BASE_SCORED, SEND_ADVANCE);
        playuntil([&] { return RULES_RunMark(r) == 2; });
        EXPECT_EQ(gamestate.runs[1], c.runsafter);
        EXPECT_EQ(gamestate.play.b[PLAY_HALFRUNS], 1);
        EXPECT_EQ(loggedruns().size(), 1u) << "the log records every run";
        EXPECT_EQ(linescore(1, c.cell), c.cellafter);
        int others = 0;
        for (int inning = 1; inning <= 25; inning++)
            others += inning == c.cell ? 0 : linescore(1, inning) + linescore(0, inning);
        EXPECT_EQ(others, 0);
        EXPECT_EQ(gamestate.play.b[PLAY_CONTROLSIDE], CONTROLSIDE_NONE) << "nothing written past the line score";
    }
}

TEST_F(Rules, ABasesLoadedWalkForcesInARun)
{
    ACTORSTRUCT *batter = place(0, BASE_HOME), *first = place(1, BASE_FIRST), *second = place(2, BASE_SECOND),
                *third = place(3, BASE_THIRD);
    RULES_LoadRunnerSlots();
    EXPECT_EQ(RULES_BasesLoaded(), 1);
    RULES_SetForces();
    RULES_SendRunner(batter, BASE_HOME, BASE_FIRST, SEND_FORCED);
    EXPECT_EQ(RULES_PendingForcedRunners(), 4);
    playuntil([&] { return !RULES_IsRunning(batter) && !RULES_IsRunning(first) && !RULES_IsRunning(second) &&
                           !RULES_IsRunning(third) && RULES_RunMark(third) == 2; });
    EXPECT_EQ(batter->basereached, BASE_FIRST);
    EXPECT_EQ(first->basereached, BASE_SECOND);
    EXPECT_EQ(second->basereached, BASE_THIRD);
    EXPECT_EQ(third->basereached, BASE_SCORED);
    EXPECT_EQ(gamestate.runs[1], 1);
    EXPECT_EQ(loggedruns(), std::vector<int>{runnerbyte(third)});
    EXPECT_EQ(RULES_AllRunnersArrived(), 1);
    EXPECT_EQ(RULES_PendingForcedRunners(), 0);
}

TEST_F(Rules, AnOutIsBookedOnceAndLiftsTheForcesAhead)
{
    ACTORSTRUCT *batter = place(0, BASE_HOME), *first = place(1, BASE_FIRST), *second = place(2, BASE_SECOND);
    RULES_LoadRunnerSlots();
    RULES_SetForces();
    second->lineupword |= RUNNER_RETOUCH;
    RULES_RecordOut(first);
    RULES_RecordOut(first);
    EXPECT_EQ(gamestate.play.b[PLAY_OUTS], 1);
    EXPECT_EQ(rulesplay.outs, 1);
    EXPECT_TRUE(first->status & STATUS_OUT);
    EXPECT_TRUE(first->status & STATUS_OUTCALLSHOWN);
    EXPECT_FALSE(forced(first));
    EXPECT_TRUE(forced(second)) << "a runner who must retouch stays forced";
    EXPECT_TRUE(forced(batter)) << "the force behind him stays";
    EXPECT_EQ(first->targetbase, BASE_DUGOUT);
    // The batter out on strikes walks off to his dugout.
    gamestate.play.b[PLAY_STRIKEOUT] = 1;
    RULES_RecordOut(batter);
    EXPECT_TRUE(batter->lineupword & RUNNER_LEAVING);
    EXPECT_EQ(batter->targetbase, BASE_DUGOUT);
    EXPECT_EQ(gamestate.play.b[PLAY_OUTS], 2);
}

// The bottom of the 9th, tied, two out, runners on second and third: a
// ground ball, both runners cross while the batter runs to first, and both
// runs wait on him. The run from third ends the game as the batter reaches
// first: the runner behind him does not score (but for a home run, which
// brings every runner in), and a tag after it is no out.
TEST_F(Rules, TheWinningRunEndsTheGameAsItCounts)
{
    static const struct {
        bool homerun;
        int runs;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto &c : cases) {
        SetUp();
        SCOPED_TRACE(c.homerun ? "home run" : "ground ball");
        uint8_t *play = gamestate.play.b;
        // The home side bats: the diamond's batting players become home
        // players, its fielders visitors.
        for (int i = 0; i < GAME_ACTORS; i++)
            gamestate.actors[i].lineupword ^= LINEUP_SIDE;
        play[PLAY_BATTINGSIDE] = 0;
        play[PLAY_INNING] = 9;
        play[PLAY_OUTS] = 2;
        play[PLAY_CONTACTKIND] = 3;
        play[PLAY_HOMERUN] = c.homerun ? 1 : 0;
        ACTORSTRUCT *batter = place(0, BASE_HOME), *second = place(2, BASE_SECOND), *third = place(3, BASE_THIRD);
        RULES_LoadRunnerSlots();
        RULES_SetForces();
        RULES_SendRunner(batter, BASE_HOME, BASE_FIRST, SEND_ADVANCE);
        batter->reactiondelay = 250; // both runners cross before he is safe
        RULES_SendToBase(third, BASE_SCORED, SEND_ADVANCE);
        RULES_SendToBase(second, BASE_THIRD, SEND_ADVANCE);
        playuntil([&] { return second->basereached == BASE_THIRD; });
        RULES_SendToBase(second, BASE_SCORED, SEND_ADVANCE);
        playuntil([&] { return second->basereached == BASE_SCORED; });
        EXPECT_EQ(gamestate.runs[0], 0) << "the batter can still be forced out";
        playuntil([&] { return batter->basereached == BASE_FIRST; });
        RULES_ScoreRuns();
        EXPECT_EQ(gamestate.runs[0], c.runs);
        EXPECT_EQ(loggedruns().front(), static_cast<int>(third->lineupword & 0x1F)) << "the run from third wins it";
        EXPECT_EQ(FLOW_IsGameOver(), 1);
        EXPECT_EQ(play[PLAY_PLAYOVER], 1) << "the fielders' play is over too";
        RULES_RecordOut(batter);
        EXPECT_FALSE(RULES_IsOut(batter));
        EXPECT_EQ(play[PLAY_OUTS], 2);
    }
}

TEST_F(Rules, StealOrdersAndTheBasePath)
{
    ACTORSTRUCT *first = place(1, BASE_FIRST), *second = place(2, BASE_SECOND);
    place(0, BASE_HOME);
    RULES_LoadRunnerSlots();
    int base = 0;
    EXPECT_EQ(RULES_StealUnderway(&base), 0);
    RULES_SendRunners(3); // the runner from second, and those ahead
    EXPECT_EQ(RULES_SendOrder(first), 0);
    EXPECT_EQ(RULES_SendOrder(second), 1);
    EXPECT_EQ(RULES_StealUnderway(&base), 1);
    EXPECT_EQ(base, 3);
    RULES_SendRunners(2);
    EXPECT_EQ(RULES_SendOrder(first), 1);
    RULES_HoldRunners(2);
    EXPECT_EQ(RULES_SendOrder(first), 0);
    EXPECT_EQ(RULES_SendOrder(second), 1);
    gamestate.play.b[PLAY_FOULBALL] = 1;
    EXPECT_EQ(RULES_StealUnderway(&base), 0) << "no steal after a foul ball";
    RULES_CancelSteals();
    EXPECT_EQ(RULES_SendOrder(second), 0);

    struct Case {
        int base, x, z, progress;
    };
    const Case cases[] = {{0, 0, 700, 700}, {1, -700, 1440, 2140}, {2, -1440, 720, 3600}, {3, -100, 0, 5660}, {4, 0, 0, 16000}};
    for (const Case &c : cases) {
        ACTORSTRUCT a = {};
        a.basereached = static_cast<uint8_t>(c.base);
        a.position[0] = c.x;
        a.position[2] = c.z;
        EXPECT_EQ(RULES_BasePathProgress(&a), c.progress) << "from base " << c.base;
    }
    EXPECT_EQ(RULES_BasePathProgress(nullptr), 16000);
}

// Holding calls back every runner behind the held one, across an empty
// base: with runners on first and third, holding the runner on third must
// also stop the one on first.
TEST_F(Rules, HoldingReachesRunnersBehindAnEmptyBase)
{
    struct Case {
        int hold;           // base given to RULES_HoldRunners
        int first, third;   // send orders left on first and third
    };
    const Case cases[] = {{0, 0, 0}, {4, 0, 0}, {3, 0, 1}, {2, 0, 1}};
    for (const Case &c : cases) {
        ACTORSTRUCT *first = place(1, BASE_FIRST), *third = place(3, BASE_THIRD);
        place(0, BASE_HOME);
        RULES_LoadRunnerSlots();
        RULES_SendRunners(2); // first and everyone ahead of him on occupied bases
        RULES_SetSendOrder(third, 1);
        ASSERT_EQ(RULES_SendOrder(first), 1);
        RULES_HoldRunners(c.hold);
        EXPECT_EQ(RULES_SendOrder(first), c.first) << "hold " << c.hold;
        EXPECT_EQ(RULES_SendOrder(third), c.third) << "hold " << c.hold;
    }
}

TEST_F(Rules, AfterThePlayTheRunnersSettle)
{
    ACTORSTRUCT *first = place(1, BASE_FIRST);
    place(0, BASE_HOME);
    RULES_LoadRunnerSlots();
    EXPECT_EQ(RULES_SettleRunners(), 1);
    RULES_SendToBase(first, BASE_SECOND, SEND_ADVANCE);
    playuntil([] { return false; }, 30);
    EXPECT_EQ(RULES_RunnersUnsettled(), 1);
    EXPECT_EQ(RULES_SettleRunners(), 0);
    EXPECT_EQ(first->motion.callback, RULES_ResumeRunCallback) << "sent back to first";
    // Running back to the base he reached settles him; the play stays live
    // until he stands on it.
    EXPECT_EQ(RULES_SettleRunners(), 1);
    EXPECT_LT(playuntil([] { return RULES_RunnersUnsettled() == 0; }), 2000);
    EXPECT_EQ(first->basereached, BASE_FIRST);
    EXPECT_TRUE(RUNNER_IsAtBase(first->position, BASE_FIRST));
    EXPECT_EQ(RULES_RunnersUnsettled(), 0);
    gamestate.play.b[PLAY_OUTS] = 3;
    first->targetbase = BASE_SECOND;
    EXPECT_EQ(RULES_SettleRunners(), 1) << "three outs settle everything";
}

} // namespace
