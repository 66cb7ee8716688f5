// Runs, field points and positions, callbacks, the throw release and the
// look-at, on the rules' test diamond with the kit's motion bank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/match/rulesdiamond.h"
#include "game/sim/actor.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"

namespace {

// Builds the same diamond before each test, with set heights and weights, fresh motion states, no
// wall pieces and fixed random words. State lives in globals such as gamestate, walls and
// gamerandom, so a test that changes something outside this setup can leak into the next one.
// Tests send actors with ACTOR_StartRun or a fielder or rules call, step them with
// ACTOR_UpdateRun, and add MOTION_Advance where the legs or frames matter. Motion states are made
// after the cards and position indices are filled in.
struct Field : ::testing::Test {
    void SetUp() override
    {
        rulesdiamond();
        for (PLAYERCARDSTRUCT *side : {gamestate.cards[0], gamestate.cards[1]})
            for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
                PLAYERDB_SetCardField(&side[slot], CARD_HEIGHT, 71);
                PLAYERDB_SetCardField(&side[slot], CARD_WEIGHT, 175);
            }
        for (int i = 0; i < GAME_ACTORS; i++)
            gamestate.actors[i].positionindex = static_cast<uint8_t>(i % 10);
        MOTION_InitActors();
        gamesettings.gameplayword = 0;
        walls.count = 0;
        gamestate.firstbase = fielder(2);
        gamestate.secondbase = fielder(3);
        gamestate.shortstop = fielder(4);
        gamestate.thirdbase = fielder(5);
        // Fixed seeds, 12345, 24690 and so on up to 74070, make whatever draws on these six words
        // repeat from one test run to the next.
        for (int i = 0; i < 6; i++)
            gamerandom[i] = 12345u * (i + 1);
    }
    // The kit's bank is the test's: the next test starts without one.
    void TearDown() override { MOTION_Free(); }
    static ACTORSTRUCT *fielder(int slot) { return &gamestate.fielding[slot]; }
    static void speed(ACTORSTRUCT *a, int rating) { PLAYERDB_SetCardField(a->card, 22, rating); }
    // Ticks of the run code until he stops (at most n).
    static int runfor(ACTORSTRUCT *a, int n = 2000)
    {
        int t = 0;
        // Zero runticks means he has stopped. The cap keeps a run that never ends from hanging the
        // test; in that case the count returned is n. Inside, the position moves first, so the
        // motion is advanced at the place he has just reached.
        while (a->runticks != 0 && t < n) {
            ACTOR_UpdateRun(a);
            MOTION_Advance(&a->motion, a->position);
            t++;
        }
        return t;
    }
    // Moves only the whole-unit position. The finer fixedposition keeps its old value, so a test
    // that needs both to agree must set it as well, as the dugout test by the wall does.
    static void at(ACTORSTRUCT *a, int32_t x, int32_t z)
    {
        a->position[0] = x;
        a->position[1] = 0;
        a->position[2] = z;
    }
};

// ---------------------------------------------------------------- runs

TEST_F(Field, SendingAgainToTheSameTargetChangesNothing)
{
    ACTORSTRUCT *ss = fielder(4);
    int32_t to[3] = {-1200, 0, 2200};
    ACTOR_StartRun(ss, ss->position, to, TARGET_BALL);
    for (int i = 0; i < 10; i++) {
        ACTOR_UpdateRun(ss);
        MOTION_Advance(&ss->motion, ss->position);
    }
    // Guards the test itself: the run must still be under way here, because only a repeated send
    // during a run is expected to do nothing.
    ASSERT_GT(ss->runticks, 1);
    // A copy by value, since ss goes on pointing at the live actor and would otherwise be compared
    // with itself.
    const ACTORSTRUCT before = *ss;
    speed(ss, 99); // a recomputed speed would differ
    ACTOR_StartRun(ss, ss->position, to, TARGET_BALL);
    EXPECT_EQ(ss->runspeed, before.runspeed);
    EXPECT_EQ(ss->runticks, before.runticks);
    EXPECT_EQ(ss->motion.sequence, before.motion.sequence);
    EXPECT_EQ(ss->motion.clock, before.motion.clock);
    EXPECT_EQ(ss->motion.speed, before.motion.speed);
    // The fixed-point place carries the fraction of a unit he has run. A restart that reloaded it
    // from the whole-unit position could lose that fraction even though position looked the same.
    EXPECT_EQ(ss->fixedposition[2], before.fixedposition[2]);
}

// The legs carry him: over a run, the ground his run cycle covers (the
// frames played, as a share of the cycle's stride length scaled by his
// build) is the ground he covers, for every run motion and build.
TEST_F(Field, TheRunCycleCoversTheGroundHeRuns)
{
    // Builds are 16.16 factors: 72090 is 1.1, 68812 is 1.05 and 58982 is 0.9 of the normal stride.
    struct Case {
        int sequence;
        int32_t build;
    } cases[] = {
        {MOTION_RUN, FIXED_ONE},       {MOTION_RUN, 72090},        {MOTION_HELDRUN, FIXED_ONE},
        {MOTION_JOG, FIXED_ONE},       {MOTION_WALK, 58982},       {MOTION_FIELDERJOG, FIXED_ONE},
        {MOTION_FIELDERSPRINT, 68812},
    };
    for (const Case &c : cases) {
        ACTORSTRUCT *ss = fielder(4);
        FIELDER_ResetAction(ss, MOTION_KEEPFACING); // a fresh run from a stand each time
        at(ss, -600, 1400);
        ss->motion.heightScale = c.build;
        // Target and start share the same x, so the run goes straight along z and the ground
        // covered is simply z less the starting 1400.
        int32_t to[3] = {-600, 0, 5000};
        ACTOR_StartRun(ss, ss->position, to, TARGET_BALL);
        // Overrides the motion the start chose, so that one plain run can exercise each cycle. The
        // check on the sequence inside the loop proves that the override took hold.
        ss->runmotion = static_cast<int16_t>(c.sequence);
        const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(c.sequence);
        ASSERT_NE(s, nullptr);
        int64_t cycleclock = int64_t{s->frameTotal} * FIXED_ONE;
        int64_t played = 0;
        for (int t = 0; t < 60; t++) {
            ACTOR_UpdateRun(ss);
            int32_t before = ss->motion.clock;
            MOTION_Advance(&ss->motion, ss->position);
            ASSERT_EQ(ss->motion.sequence, c.sequence);
            // The clock wraps when the cycle loops, which would make the plain difference
            // negative. In a 20 frame cycle, going from frame 19 to frame 1 gives -18, and adding
            // the cycle and reducing again gives the 2 frames really played.
            played += ((ss->motion.clock - before) % cycleclock + cycleclock) % cycleclock;
        }
        // The sequence length is counted in quarter units here, hence the division by 4; the build
        // is then turned from 16.16 into a plain factor.
        double stride = s->totalLength / 4.0 * c.build / 65536.0;
        double legs = static_cast<double>(played) / static_cast<double>(cycleclock) * stride;
        double ground = ss->position[2] - 1400;
        // The ratio is compared instead of the difference, so one tolerance of 2 percent suits a
        // slow walk and a sprint alike. It leaves room for position being held in whole units.
        EXPECT_NEAR(legs / ground, 1.0, 0.02) << c.sequence << " build " << c.build;
    }
}

// With a motion queued after the run, the cycle is placed so that it ends
// on the tick he arrives: the start frame lies inside the sequence and the
// last frame plays as the run runs out.
TEST_F(Field, WithAMotionQueuedTheCycleEndsAsTheRunDoes)
{
    for (int left : {1, 2, 7, 19, 40, 111}) {
        ACTORSTRUCT *ss = fielder(4);
        FIELDER_ResetAction(ss, MOTION_KEEPFACING); // a fresh run from a stand each time
        at(ss, -600, 1400);
        int32_t to[3] = {-600, 0, 5000};
        ACTOR_StartRun(ss, ss->position, to, TARGET_BALL);
        // Queued before the run motion is started below, because the queued motion is what makes
        // the cycle get placed by its end instead of just looping.
        MOTION_QueueNext(ss, MOTION_READY, MOTION_KEEPFACING, MOTION_OWNSTRIDE);
        // Cuts the run to a chosen number of ticks without moving the target. ACTOR_StartRunMotion
        // must then fit the cycle to this count, so the order of these two lines matters.
        ss->runticks = static_cast<int16_t>(left);
        ACTOR_StartRunMotion(ss, ss->motion.facing);
        // A reference, not a copy: the last check below reads the frame after the ticks have been
        // played through the same name.
        const MOTIONSTATESTRUCT &m = ss->motion;
        ASSERT_EQ(m.sequence, MOTION_RUN);
        EXPECT_GE(m.frame, 0) << left;
        EXPECT_LT(m.frame, m.frameTotal) << left;
        // The cycle must begin on a whole frame, with no fraction in the clock, and the frame and
        // clock fields must agree from the start.
        EXPECT_EQ(m.clock, m.frame * FIXED_ONE) << left;
        for (int t = 0; t < left; t++)
            MOTION_Advance(&ss->motion, ss->position);
        EXPECT_EQ(m.frame, m.frameTotal - 1) << left;
    }
}

TEST_F(Field, ARunArrivesOnItsTargetAndTheFielderFacesTheBatter)
{
    ACTORSTRUCT *lf = fielder(6);
    // The batter has to be there before the run ends, since the fielder turns towards him on
    // arrival and the facing is checked against his position.
    gamestate.batter = rulesplace(3, BASE_HOME);
    int32_t to[3] = {-3800, 0, 1400};
    ACTOR_RunTo(lf, lf->position, to, TARGET_SPOT);
    EXPECT_EQ(lf->motion.sequence, MOTION_RUN);
    EXPECT_EQ(lf->runstyle, RUNSTYLE_RUN);
    // Taken before the run, as position changes under way. Speed is in 16.16 units a tick, so 600
    // units at a runspeed of 393216, which is 6.0, should take 600 x 65536 / 393216 = 100 ticks.
    int32_t dist = length2d(to[0] - lf->position[0], to[2] - lf->position[2]);
    int ticks = runfor(lf);
    EXPECT_EQ(lf->runticks, 0);
    EXPECT_EQ(lf->position[0], to[0]);
    EXPECT_EQ(lf->position[2], to[2]);
    // About the distance over his speed.
    EXPECT_NEAR(ticks, static_cast<int64_t>(dist) * FIXED_ONE / lf->runspeed, 2);
    EXPECT_EQ(lf->motion.sequence, MOTION_READY);
    EXPECT_EQ(lf->motion.facing, FIELDER_AngleTo(lf->position, gamestate.batter->position));
    // Arrival hands the target over: what was targetbase becomes basereached, and targetbase is
    // cleared so that he no longer counts as bound for anywhere.
    EXPECT_EQ(lf->targetbase, TARGET_NONE);
    EXPECT_EQ(lf->basereached, TARGET_SPOT);
}

TEST_F(Field, ARunThatWouldCrossTheWallStopsIdleBeforeIt)
{
    walls.count = 1;
    // A straight wall along z 3000. The fielder starts at z 2600 and is sent to 3600 at the same
    // x, so his path must cross it.
    walls.segments[0] = WALLSEGMENTSTRUCT{-6000, 3000, 160, 3000, 3000, 160};
    ACTORSTRUCT *cf = fielder(7);
    at(cf, -1000, 2600);
    int32_t to[3] = {-1000, 0, 3600};
    ACTOR_StartRun(cf, cf->position, to, TARGET_BALL);
    // The crossing is found when the run starts, before the first tick, and is remembered as a
    // flag on his status.
    EXPECT_NE(cf->status & PLAYFLAG_CROSSESWALL, 0u);
    runfor(cf, 400);
    EXPECT_EQ(cf->runticks, 0);
    EXPECT_LT(cf->position[2], 3000);
    EXPECT_GT(cf->position[2], 3000 - 16);
    // Stopping also pulls the target back to where he stands. With the old target beyond the wall
    // left in place, his state would still describe a run he cannot finish.
    EXPECT_EQ(cf->target[0], cf->position[0]);
    EXPECT_EQ(cf->target[2], cf->position[2]);
    EXPECT_EQ(cf->motion.sequence, MOTION_READY);
    // He stays where he stopped.
    int32_t z = cf->position[2];
    ACTOR_UpdateRun(cf);
    EXPECT_EQ(cf->position[2], z);
}

// The right-field wall of the kit's park where a right fielder once ran to
// a ball at its foot and stepped out of the park.
void rightfieldwall()
{
    // Neighbouring pieces overlap by two or three units in x, for example -2375 against -2378, so
    // there is no gap at a joint for a path to slip through.
    const WALLSEGMENTSTRUCT pieces[] = {{-2998, 5607, 160, -2375, 5736, 160},
                                        {-2378, 5736, 160, -1747, 5767, 160},
                                        {-1750, 5767, 160, -1134, 5707, 160},
                                        {-1136, 5707, 160, -547, 5567, 160}};
    walls.count = 4;
    for (int i = 0; i < 4; i++)
        walls.segments[i] = pieces[i];
}

TEST_F(Field, ARunToTheFootOfTheWallNeverStepsOutOfThePark)
{
    rightfieldwall();
    // A point known to be inside the park. A line from here to a fielder crosses a wall piece
    // exactly when he has got outside, which is how the loop below tests him.
    const int32_t home[3] = {0, 0, 0};
    // The first start is hard against the wall: at x -1546 the wall's line lies at about z 5747.1,
    // and he stands at 5746. The others come at it from further in and from both sides.
    const int32_t starts[][2] = {{-1546, 5746}, {-1546, 5700}, {-1300, 5400}, {-1900, 5300}, {-1552, 4800}};
    int out = 0;
    for (const int32_t *from : starts)
        for (int32_t x = -1740; x <= -1150; x += 3) {
            // The last whole point inside the wall's line from (-1750, 5767)
            // to (-1134, 5707).
            int32_t to[3] = {x, 0, static_cast<int32_t>((5767 * 616 - (x + 1750) * 60 - 1) / 616)};
            // Makes sure the target is inside, so a step out is the run's doing. The 1 taken off
            // before dividing matters where the line falls on a whole unit: at x -1596 it lies
            // exactly at z 5752, and the target becomes 5751.
            ASSERT_EQ(WALL_PathCrosses(home, to), WALL_NONE) << x;
            ACTORSTRUCT *rf = fielder(8);
            // The same fielder is used for every case, and one that stepped out leaves the loop
            // with ticks still to run. Clearing them makes the next send a fresh start.
            rf->runticks = 0;
            at(rf, from[0], from[1]);
            ACTOR_StartRun(rf, rf->position, to, TARGET_BALL);
            for (int t = 0; t < 400 && rf->runticks != 0; t++) {
                ACTOR_UpdateRun(rf);
                // Tested on every tick and not just at the end, because he could step over the
                // line on the way and come back. Each run adds at most one to the count.
                if (WALL_PathCrosses(home, rf->position) != WALL_NONE) {
                    out++;
                    break;
                }
            }
        }
    EXPECT_EQ(out, 0);
}

TEST_F(Field, OneTheWallKeepsFromHisDugoutLeavesTheFieldWithTheRest)
{
    rightfieldwall();
    ACTORSTRUCT *rf = fielder(8);
    // At x -1552 the wall's line lies at about z 5747.7, so 5748 is beyond it by less than a third
    // of a unit.
    at(rf, -1552, 5748); // a hair beyond the wall
    rf->fixedposition[0] = rf->position[0] * FIXED_ONE;
    rf->fixedposition[2] = rf->position[2] * FIXED_ONE;
    int ticks = 0;
    // The call both sends the men off and tells whether all have gone, so it has to be repeated
    // each tick. Since it comes first in the condition, the tick count grows only while someone is
    // still on the field.
    while (!FIELDER_RunToDugouts(0) && ticks++ < 4000)
        for (int slot = 0; slot < 10; slot++)
            if (fielder(slot)->lineupword & LINEUP_ONFIELD)
                ACTOR_UpdateRun(fielder(slot));
    EXPECT_LT(ticks, 4000);
    for (int slot = 0; slot < 10; slot++)
        EXPECT_EQ(fielder(slot)->lineupword & LINEUP_ONFIELD, 0u) << slot;
    // He leaves the field without having moved at all: the wall blocks his run, so he is taken off
    // where he stands and does not hold up the others.
    EXPECT_EQ(rf->position[0], -1552);
    EXPECT_EQ(rf->position[2], 5748);
}

TEST_F(Field, ARunToWhereHeStandsEndsAtOnce)
{
    ACTORSTRUCT *b1 = fielder(2);
    // With nothing queued and the ready motion already playing, the check at the end shows that no
    // run motion was started for a run of no length.
    b1->motion.queuedSequence = MOTION_NONE;
    MOTION_Start(b1, MOTION_READY, 0, 0);
    int32_t here[3] = {b1->position[0], b1->position[1], b1->position[2]};
    ACTOR_StartRun(b1, here, here, TARGET_SPOT);
    EXPECT_EQ(b1->runticks, 0);
    // A run of zero ticks still counts as an arrival, so code waiting for basereached is not left
    // hanging.
    EXPECT_EQ(b1->basereached, TARGET_SPOT);
    EXPECT_EQ(b1->motion.sequence, MOTION_READY);
}

TEST_F(Field, ATrailingRunnerFromTheSameBaseRunsAtTheLeadRunnersSpeed)
{
    ACTORSTRUCT *lead = rulesplace(5, BASE_FIRST);
    ACTORSTRUCT *trail = rulesplace(6, BASE_HOME);
    ACTORSTRUCT *other = rulesplace(7, BASE_SECOND);
    RULES_LoadRunnerSlots();
    // Ratings are set far apart, so equal speeds for the first two can come only from the trailing
    // runner taking over the leader's speed, not from similar cards.
    speed(lead, 99);
    speed(trail, 10);
    speed(other, 40);
    trail->basereached = BASE_FIRST; // he came round to first behind him
    EXPECT_EQ(ACTOR_RunSpeed(trail), ACTOR_RunSpeed(lead));
    EXPECT_NE(ACTOR_RunSpeed(other), ACTOR_RunSpeed(lead));
    // A runner: (5.867 + the rating's speed) x 0.5.
    int32_t expect = 384477 + ACTOR_SpeedFromRating(40 * 255 / 99);
    // Checks the formula by hand: rating 40 out of 99 becomes 40 x 255 / 99 = 103 on the 255
    // scale, 384477 is 5.867 in 16.16, and the sum is halved. One unit of slack covers the
    // rounding.
    EXPECT_NEAR(ACTOR_RunSpeed(other), expect / 2, 1);
}

TEST_F(Field, AGaitServesOneRunStartAndLeavesTheRulesBitsAlone)
{
    ACTORSTRUCT *r = rulesplace(4, BASE_FIRST);
    RULES_LoadRunnerSlots();
    // Bits that belong to the rules and share lineupword with others. A run start that rewrote the
    // whole word would wipe them, and the slide or the order to run would be lost.
    const uint32_t rules = RUNNER_ORDERRUN | RUNNER_LEAVING | RUNNER_SLIDEREADY | RUNNER_FEETFIRST;
    r->lineupword |= rules;
    r->gait = GAIT_JOG;
    ACTOR_StartRun(r, r->position, gamestate.fieldpoints.covers[0], BASE_NONE);
    EXPECT_EQ(r->runspeed, RUNSPEED_JOG);
    EXPECT_EQ(r->runmotion, MOTION_JOG);
    EXPECT_EQ(r->runstyle, RUNSTYLE_JOG);
    // The gait is used up by the start that reads it, going back to the normal run, so a jog asked
    // for once does not slow the next run.
    EXPECT_EQ(r->gait, GAIT_RUN);
    EXPECT_EQ(r->lineupword & rules, rules);
    // Ends the first run by hand, so that the second start is a new run and not a change to one
    // under way.
    r->runticks = 0;
    ACTOR_StartRun(r, r->position, RULES_BasePoint(BASE_SECOND), BASE_SECOND);
    EXPECT_EQ(r->runmotion, MOTION_RUN);
    EXPECT_GT(r->runspeed, RUNSPEED_JOG / 2);
}

// A runner sent home who slides keeps his slide through the run start, so
// that the rules see the slide on his arrival, and he scores.
TEST_F(Field, ARunnerSentHomeSlidesAndScores)
{
    ACTORSTRUCT *r = rulesplace(4, BASE_THIRD);
    RULES_LoadRunnerSlots();
    RULES_SendRunner(r, BASE_THIRD, BASE_SCORED, SEND_ADVANCE);
    ASSERT_NE(r->runticks, 0);
    // Set after the send, so that the restart made by the pause is what has to preserve them.
    r->lineupword |= RUNNER_FEETFIRST | RUNNER_SLIDEREADY;
    ACTOR_PauseRun(r, 5); // the slide plan's pause restarts the run
    EXPECT_NE(r->lineupword & RUNNER_FEETFIRST, 0u);
    EXPECT_EQ(r->runmotion, MOTION_HELDRUN);
    // Only the run is stepped, not the motion: his arrival depends on the run's ticks and not on
    // the frames of his slide.
    for (int t = 0; t < 400 && r->basereached != BASE_SCORED; t++)
        ACTOR_UpdateRun(r);
    EXPECT_EQ(r->basereached, BASE_SCORED);
    EXPECT_NE(r->status & STATUS_ARRIVING, 0u); // the rules took his arrival as a slide
    EXPECT_EQ(r->targetbase, BASE_DUGOUT);      // and he runs off
    RULES_ScoreRuns();
    EXPECT_EQ(gamestate.runs[1], 1);
}

TEST_F(Field, PausingAHeldRunnerOnlyReplacesTheHold)
{
    ACTORSTRUCT *r = rulesplace(4, BASE_FIRST);
    RULES_LoadRunnerSlots();
    ACTOR_StartRun(r, r->position, RULES_BasePoint(BASE_SECOND), BASE_SECOND);
    ACTOR_PauseRun(r, 15);
    EXPECT_EQ(r->runmotion, MOTION_HELDRUN);
    EXPECT_NE(r->status & PLAYFLAG_HELDSTART, 0u);
    // Remembered after the first pause, because that one does restart the run. The second must
    // leave both the ticks left and the motion clock alone and change only holdticks, from 15 to
    // 3.
    int16_t ticks = r->runticks;
    int32_t clock = r->motion.clock;
    ACTOR_PauseRun(r, 3);
    EXPECT_EQ(r->holdticks, 3);
    EXPECT_EQ(r->runticks, ticks);
    EXPECT_EQ(r->motion.clock, clock);
    // Three ticks use up the new hold, after which the held run motion gives way to the normal one
    // without another send.
    for (int i = 0; i < 3; i++)
        ACTOR_UpdateRun(r);
    EXPECT_EQ(r->holdticks, 0);
    EXPECT_EQ(r->runmotion, MOTION_RUN);
}

TEST_F(Field, OnABuntDelaysAreASixteenthAndInfieldersRunFaster)
{
    struct CASE {
        int reaction, normal;
    };
    // (12 - b) x 4.2 rounded, b the reaction level's bucket.
    const CASE cases[] = {{0, 50}, {50, 34}, {99, 21}};
    for (const CASE &c : cases) {
        ACTORSTRUCT *f = fielder(4);
        PLAYERDB_SetCardField(f->card, 23, c.reaction);
        gamestate.play.b[PLAY_CONTACTKIND] = 1;
        ACTOR_SetReactionDelay(f);
        EXPECT_EQ(f->reactiondelay, c.normal) << c.reaction;
        gamestate.play.b[PLAY_CONTACTKIND] = 5;
        ACTOR_SetReactionDelay(f);
        EXPECT_EQ(f->reactiondelay, c.normal >> 4) << c.reaction;
    }
    gamestate.play.b[PLAY_CONTACTKIND] = 1;
    int32_t ss = ACTOR_RunSpeed(fielder(4)), lf = ACTOR_RunSpeed(fielder(6));
    // Only the contact kind changes between the two readings, so the gain is the bunt's alone:
    // 43574 x 55705 / 65536 = 37037. That product is about 2.43 billion, past the 32-bit signed
    // limit, hence the 64-bit factor.
    gamestate.play.b[PLAY_CONTACTKIND] = 5;
    // 0.665 more, times the computer's factor 0.85.
    EXPECT_NEAR(ACTOR_RunSpeed(fielder(4)) - ss, int64_t{43574} * 55705 / 65536, 1);
    EXPECT_EQ(ACTOR_RunSpeed(fielder(6)), lf);
}

// ------------------------------------------------------ positions

TEST_F(Field, AFielderOnHisSpotIsNeverSent)
{
    for (int slot = 0; slot < 9; slot++) {
        MOTION_Start(fielder(slot), MOTION_READY, 0, 0);
        // One advance moves the clock off zero. If positioning restarted the ready motion, the
        // clock would be back at zero, which the check below would catch even though the sequence
        // looked unchanged.
        MOTION_Advance(&fielder(slot)->motion, fielder(slot)->position);
    }
    for (int phase : {0, 1, 3}) {
        FIELDER_PositionForPlay(phase);
        for (int slot = 0; slot < 9; slot++) {
            EXPECT_EQ(fielder(slot)->runticks, 0) << phase << " " << slot;
            EXPECT_EQ(fielder(slot)->motion.sequence, MOTION_READY);
            EXPECT_NE(fielder(slot)->motion.clock, 0);
        }
    }
    // The ball in play sends the basemen to their bases all the same.
    FIELDER_PositionForPlay(2);
    const int basemen[3][2] = {{2, BASE_FIRST}, {3, BASE_SECOND}, {5, BASE_THIRD}};
    for (const auto &b : basemen) {
        EXPECT_NE(fielder(b[0])->runticks, 0);
        EXPECT_EQ(fielder(b[0])->targetbase, b[1]);
    }
    // Everyone else, the shortstop in slot 4 included, is already on his spot and must stay there.
    for (int slot : {0, 1, 4, 6, 7, 8})
        EXPECT_EQ(fielder(slot)->runticks, 0) << slot;
}

TEST_F(Field, WithTheBasesLoadedPhaseThreeCoversHomeAndEveryBase)
{
    rulesplace(4, BASE_FIRST);
    rulesplace(5, BASE_SECOND);
    rulesplace(6, BASE_THIRD);
    RULES_LoadRunnerSlots();
    FIELDER_PositionForPlay(3);
    const int sent[4][2] = {{0, BASE_HOME}, {2, BASE_FIRST}, {3, BASE_SECOND}, {5, BASE_THIRD}};
    for (const auto &s : sent) {
        EXPECT_NE(fielder(s[0])->runticks, 0) << s[0];
        EXPECT_EQ(fielder(s[0])->targetbase, s[1]);
        EXPECT_EQ(fielder(s[0])->target[2], RULES_BasePoint(s[1])[2]);
    }
    // Run after the men have been sent, so it shows that the coverers table names the same men who
    // are on their way to those bases.
    FIELDER_AssignBaseCoverage();
    EXPECT_EQ(gamestate.coverers[BASE_HOME], gamestate.catcher);
    EXPECT_EQ(gamestate.coverers[BASE_SECOND], gamestate.secondbase);
}

TEST_F(Field, TheReadyCrouchPlaysAtAboutNormalSpeed)
{
    gamestate.batter = rulesplace(3, BASE_HOME);
    // Both start at normal speed. If the crouch were always played at exactly that speed they
    // would stay equal, so the last check proves that the speed varies as well as staying within 5
    // percent.
    int32_t least = FIXED_ONE, most = FIXED_ONE;
    for (int k = 0; k < 20; k++) {
        FIELDER_GetSet();
        for (int slot = 2; slot < 9; slot++) {
            const MOTIONSTATESTRUCT &m = fielder(slot)->motion;
            EXPECT_EQ(m.sequence, MOTION_CROUCH);
            EXPECT_LE(std::abs(m.speed - FIXED_ONE), FIXED_ONE / 20);
            least = std::min(least, m.speed);
            most = std::max(most, m.speed);
        }
    }
    EXPECT_LT(least, most);
}

TEST_F(Field, TakingTheFieldAndLeavingIt)
{
    // Empties the field first, so that the men are brought on from the dugout instead of being
    // found in their places.
    for (int i = 0; i < 10; i++)
        gamestate.actors[i].lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
    FIELDER_TakeTheField();
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *f = fielder(slot);
        EXPECT_EQ(f->runspeed, RUNSPEED_SPRINT);
        // Coming on, a man counts as having last reached the dugout. His start is spread over 400
        // units of x, from -560 up to but not including -160.
        EXPECT_EQ(f->basereached, TARGET_DUGOUT);
        EXPECT_EQ(f->target[2], gamestate.fieldpoints.spots[slot][2]);
        EXPECT_GE(f->position[0], -560);
        EXPECT_LT(f->position[0], -560 + 400);
    }
    int ticks = 0;
    while (!FIELDER_AllStopped() && ticks++ < 2000)
        for (int slot = 0; slot < 9; slot++)
            ACTOR_UpdateRun(fielder(slot));
    EXPECT_TRUE(FIELDER_AllStopped());
    // The tick count carries on from the first loop, so taking the field and leaving it share the
    // limit of 4000.
    while (!FIELDER_RunToDugouts(0) && ticks++ < 4000)
        for (int slot = 0; slot < 9; slot++)
            ACTOR_UpdateRun(fielder(slot));
    for (int slot = 0; slot < 9; slot++)
        EXPECT_EQ(fielder(slot)->lineupword & LINEUP_ONFIELD, 0u) << slot;
}

TEST_F(Field, TheWinnersGatherRoundThePointAndAreNotSentTwice)
{
    int32_t *g = gamestate.fieldpoints.flowpoint;
    g[0] = -672;
    g[2] = 672;
    ASSERT_EQ(FIELDER_GatherAtHomePlate(0), 1);
    int32_t spots[10][3];
    for (int i = 0; i < 10; i++) {
        ACTORSTRUCT *a = &gamestate.actors[i];
        EXPECT_EQ(a->targetbase, TARGET_GATHER);
        int32_t r = length2d(a->target[0] - g[0], a->target[2] - g[2]);
        EXPECT_GE(r, 63) << i;
        EXPECT_LE(r, 112) << i;
        for (int c = 0; c < 3; c++)
            spots[i][c] = a->target[c];
    }
    // Called again while all are running. Drawing new places would change their targets, so these
    // must match the saved ones.
    FIELDER_GatherAtHomePlate(0);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(gamestate.actors[i].target[0], spots[i][0]) << i;
    for (int t = 0; t < 1500; t++)
        for (int i = 0; i < 10; i++)
            ACTOR_UpdateRun(&gamestate.actors[i]);
    for (int i = 0; i < 10; i++) {
        const ACTORSTRUCT &a = gamestate.actors[i];
        EXPECT_EQ(a.runticks, 0) << i;
        EXPECT_EQ(a.motion.sequence, MOTION_GATHER) << i;
        EXPECT_EQ(a.motion.facing, FIELDER_AngleTo(a.position, g)) << i;
    }
    // The third call comes after all have arrived: a man already in his place must not be sent off
    // again.
    FIELDER_GatherAtHomePlate(0);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(gamestate.actors[i].runticks, 0) << i;
}

// ------------------------------------------------------ callbacks

int fired = 0;
// Clears itself, as a callback left in place could fire again. This also means the null pointer
// seen after the first call in the test below is this function's work.
void countcall(MOTIONSTATESTRUCT *state)
{
    fired++;
    state->callback = nullptr;
}

TEST_F(Field, ACallbackOnAnEndedMotionFiresAtOnce)
{
    fired = 0;
    MOTIONSTATESTRUCT &m = fielder(4)->motion;
    m.flags |= MOTIONFLAG_ENDED;
    ACTOR_SetCallback(&m, countcall, 12);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(m.callback, nullptr);
    // With the ended flag gone the callback must wait: it is stored with its frame, and the count
    // stays at 1.
    m.flags &= ~static_cast<uint32_t>(MOTIONFLAG_ENDED);
    ACTOR_SetCallback(fielder(4), countcall, 12);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(m.callback, countcall);
    EXPECT_EQ(m.callbackFrame, 12);
}

TEST_F(Field, AResumedRunnerRunsOffToHisDugout)
{
    ACTORSTRUCT *r = rulesplace(4, BASE_SECOND);
    // Assigned, not added, so the lock is the only flag set when the callback has to get him
    // running.
    r->motion.flags = MOTIONFLAG_LOCK;
    r->motion.callback = ACTOR_ResumeRunCallback;
    ACTOR_ResumeRunCallback(&r->motion);
    EXPECT_EQ(r->motion.callback, nullptr);
    EXPECT_EQ(r->targetbase, BASE_DUGOUT);
    EXPECT_EQ(r->target[0], RULES_DugoutPoint(r)[0]);
    EXPECT_NE(r->runticks, 0);
}

TEST_F(Field, AWildThrowLandsWithin160UnitsAndGoesToNobody)
{
    ACTORSTRUCT *thrower = fielder(4), *receiver = fielder(2);
    for (int k = 0; k < 40; k++) {
        // Another random word each round, so that the wild throw is tried in many directions.
        gamerandom[0] = 777u * k + 1;
        gamestate.thrower = thrower;
        // Set again each round because the release of a wild throw clears the receiver, and the
        // next one needs somebody to miss.
        gamestate.receiver = receiver;
        gamestate.play.b[PLAY_THROWOUTCOME] = 1;
        gamestate.ball.throwSpeed = 40;
        releasethrow(&thrower->motion);
        const int32_t *t = gamestate.ball.targetPoint;
        // The miss is always about 160 units long, whatever its direction. The band from 158 to
        // 161 allows for x and z being rounded to whole units.
        EXPECT_LE(length2d(t[0] - receiver->position[0], t[2] - receiver->position[2]), 161);
        EXPECT_GE(length2d(t[0] - receiver->position[0], t[2] - receiver->position[2]), 158);
        EXPECT_EQ(gamestate.receiver, nullptr);
        EXPECT_EQ(gamestate.ball.live, 1);
    }
}

TEST_F(Field, AThrowIsAimedAtTheReceiversChestOrTheCatchersLowThrow)
{
    ACTORSTRUCT *receiver = fielder(3);
    struct CASE {
        int thrower, steal;
        int32_t height;
    };
    // Slot of the thrower, the catcher-throw byte, and the height aimed at. Only the two together,
    // slot 0 with the byte set, give the low throw of 16; either one alone still gives 80.
    const CASE cases[] = {{4, 0, 80}, {0, 1, 16}, {0, 0, 80}, {4, 1, 80}};
    for (const CASE &c : cases) {
        gamestate.thrower = fielder(c.thrower);
        gamestate.receiver = receiver;
        gamestate.play.b[PLAY_THROWOUTCOME] = 0;
        gamestate.play.b[PLAY_CATCHERTHROW] = static_cast<uint8_t>(c.steal);
        releasethrow(&fielder(c.thrower)->motion);
        const int32_t *t = gamestate.ball.targetPoint;
        int32_t scale = fielder(c.thrower)->motion.heightScale;
        EXPECT_EQ(t[0], receiver->position[0]);
        EXPECT_EQ(t[2], receiver->position[2]);
        // The height is scaled by the thrower's build, not the receiver's, and rounded to the
        // nearest unit: at a scale of 72090, which is 1.1, 80 becomes 88.
        EXPECT_EQ(t[1], (c.height * scale + 32768) >> 16) << c.thrower << " " << c.steal;
        EXPECT_EQ(gamestate.receiver, receiver);
    }
}

TEST_F(Field, TheHeadTurnsAtMost455AFrameAndStaysWithin1024OfTheBody)
{
    ACTORSTRUCT *a = fielder(4);
    MOTION_Start(a, MOTION_READY, 0, 0);
    MOTION_Advance(&a->motion, a->position);
    MOTIONSTATESTRUCT &m = a->motion;
    m.headYaw = 0;
    int32_t twist = ACTOR_WrapAngle(m.angles[3][1]);
    // Targets to either side and ahead of him, high and low.
    const int32_t targets[][3] = {{-4000, 900, 0}, {4000, 0, 0}, {-1500, -500, 4000}, {1500, 3000, 3000}};
    for (const auto &t : targets) {
        // Twelve frames are more than enough: going from one limit to the other is 2048, which
        // takes five frames at 455 each.
        for (int frame = 0; frame < 12; frame++) {
            int32_t before = m.headYaw;
            ACTOR_AimHead(&m, t[0], t[1], t[2]);
            // The difference is wrapped before it is measured, since a yaw passing the end of its
            // range would otherwise look like nearly a whole turn.
            EXPECT_LE(std::abs(ACTOR_WrapAngle(m.headYaw - before)), 455)
                << frame << " " << t[0] << " " << before << " " << m.headYaw << " twist " << twist;
            EXPECT_LE(std::abs(ACTOR_WrapAngle(m.headYaw - twist)), 1024);
            EXPECT_GE(m.headPitch, 5347);
            EXPECT_LE(m.headPitch, 7054);
            // The yaw kept in the state and the one in the head joint must agree, as the joint's
            // angle is what the pose holds.
            EXPECT_EQ(m.angles[6][0], m.headYaw);
        }
        // Each target lies more than 45 degrees to a side of the body, or
        // within reach: the head has gone as far as it may.
        EXPECT_NE(m.headYaw, 0) << t[0];
    }
    EXPECT_EQ(std::abs(ACTOR_WrapAngle(m.headYaw - twist)) <= 1024, true);
}

// The look-at keeps its last call and the head angles that call set; a
// call that changes any one thing it reads must work them out afresh.
TEST_F(Field, ALookAtThatChangesOneThingItReadsTurnsTheHeadAsAFreshOneWould)
{
    ACTORSTRUCT *a = fielder(4);
    MOTION_Start(a, MOTION_READY, 0, 0);
    MOTION_Advance(&a->motion, a->position);
    MOTIONSTATESTRUCT &m = a->motion;
    int32_t target[3] = {-600, 150, 3000};
    enum { JOINT_TORSO = 3, JOINT_NECK = 5, JOINT_HEAD = 6 }; // the skeleton's joints the look-at turns
    struct CASE {
        const char *what;
        void (*change)(MOTIONSTATESTRUCT &m, int32_t target[3]);
    };
    const CASE cases[] = {
        {"nothing", [](MOTIONSTATESTRUCT &, int32_t *) {}},
        // Further from where it looks than one frame's turn.
        {"the head's yaw",
         [](MOTIONSTATESTRUCT &m, int32_t *) {
             m.headYaw = static_cast<int16_t>(m.headYaw + (m.headYaw > 0 ? -500 : 500));
         }},
        {"the facing", [](MOTIONSTATESTRUCT &m, int32_t *) { m.facing = (m.facing + 100) & 1023; }},
        {"the upper body", [](MOTIONSTATESTRUCT &m, int32_t *) { m.angles[JOINT_TORSO][1] += 2500; }},
        {"the mirror", [](MOTIONSTATESTRUCT &m, int32_t *) { m.flags ^= MOTIONFLAG_MIRROR; }},
        {"the target across", [](MOTIONSTATESTRUCT &, int32_t *t) { t[0] += 1500; }},
        {"the target's height", [](MOTIONSTATESTRUCT &, int32_t *t) { t[1] += 600; }},
        {"the target's distance", [](MOTIONSTATESTRUCT &, int32_t *t) { t[2] -= 1500; }},
        {"the head's place", [](MOTIONSTATESTRUCT &m, int32_t *) { m.jointPositions[JOINT_HEAD][0] += 2000; }},
    };
    // The changes add up: each case starts from the state the one before it left, and the steady
    // calls let the head settle again.
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        // Steady first: the same call over and over.
        for (int i = 0; i < 16; i++)
            ACTOR_AimHead(&m, target[0], target[1], target[2]);
        c.change(m, target);
        // Taken after the change but before the call, because the call writes to the joint angles.
        // This is the starting point both calls must share.
        int16_t angles[MOTION_MAXSEQJOINTS][3];
        memcpy(angles, m.angles, sizeof angles);
        const int16_t yaw = m.headYaw;
        ACTOR_AimHead(&m, target[0], target[1], target[2]);
        const int16_t kept[3] = {m.headYaw, m.headPitch, m.angles[JOINT_NECK][1]};
        memcpy(m.angles, angles, sizeof angles);
        m.headYaw = yaw;
        // Clearing the memo forces the second call to work everything out. Angles and yaw have
        // been put back first, as the turn for one frame depends on where the head starts.
        m.lookMemo = 0;
        ACTOR_AimHead(&m, target[0], target[1], target[2]);
        EXPECT_EQ(kept[0], m.headYaw);
        EXPECT_EQ(kept[1], m.headPitch);
        EXPECT_EQ(kept[2], m.angles[JOINT_NECK][1]);
        EXPECT_EQ(m.angles[JOINT_HEAD][0], m.headYaw);
    }
}

TEST_F(Field, LookTargetsByKind)
{
    MOTIONSTATESTRUCT &m = fielder(4)->motion;
    ACTOR_SetLookTarget(&m, 2);
    // Bit 4 of lookBits goes with having a target: it is set for a kind that resolves to one and
    // cleared again below for a kind that does not.
    EXPECT_NE(m.lookBits & 4, 0);
    EXPECT_EQ(m.lookTarget[2], gamestate.firstbase->position[2]);
    ACTOR_SetLookTarget(&m, LOOK_HOME);
    EXPECT_EQ(m.lookTarget[0], gamestate.fieldpoints.bases[0][0]);
    ACTOR_SetLookTarget(&m, 10);
    EXPECT_EQ(m.lookKind, LOOK_NONE);
    EXPECT_EQ(m.lookBits & 4, 0);
    EXPECT_EQ(ACTOR_AngleDelta(4000, -4000), 192);
    EXPECT_EQ(ACTOR_WrapAngle(8192 + 4097), -4095);
}

// ------------------------------------------------------ the derby

TEST_F(Field, TheDerbyPitcherThrowsEveryKindAtOneSpeedAndTheBatterNamesHisDevice)
{
    // Each side has 25 index entries, and this fills entry 1 of side 0. It points the derby
    // pitcher at rating record 3, which is why the checks read that record.
    gamestate.play.b[PLAY_PITCHERINDEX + 25 * 0 + 1] = 3;
    PITCHRATINGSTRUCT &r = gamestate.ratings[0][3];
    PLAYERDB_SetPitcherField(&r, PITCH_STAMINA, 77);
    PITCHER_SetDerbyRatings(255);
    for (int code = 54; code <= 62; code++)
        EXPECT_EQ(PLAYERDB_PitcherField(&r, code), 99) << code;
    EXPECT_EQ(PLAYERDB_PitcherField(&r, 79), 95); // the fastball
    EXPECT_EQ(PLAYERDB_PitcherField(&r, 80), 95);
    // Stamina set before the call is still there: only the pitch ratings are overwritten, not the
    // whole record.
    EXPECT_EQ(PLAYERDB_PitcherField(&r, PITCH_STAMINA), 77);

    // A derby pitcher who is no pitcher of his club gets a rating record of
    // his own, not one of the staff's; with every record taken, the first.
    struct CASE {
        const char *what;
        int staff, expect;
    } cases[] = {{"a free record", 4, 4}, {"the staff full", STATS_SIDEPITCHERS, 0}};
    for (const CASE &c : cases) {
        uint8_t *indices = &gamestate.play.b[PLAY_PITCHERINDEX];
        // 255 marks an entry without a record. The staff then fills entries from 2 up with records
        // 0, 1 and so on, leaving entry 1 to be given one: with four taken the next free is 4.
        memset(indices, 255, 25);
        for (int n = 0; n < c.staff; n++)
            indices[2 + n] = static_cast<uint8_t>(n);
        // Blanked first, so that the values found afterwards must have been written by this call
        // and not by the case before.
        gamestate.ratings[0][c.expect] = PITCHRATINGSTRUCT{};
        PITCHER_SetDerbyRatings(255);
        EXPECT_EQ(indices[1], c.expect) << c.what;
        EXPECT_EQ(PLAYERDB_PitcherField(&gamestate.ratings[0][c.expect], 54), 99) << c.what;
        EXPECT_EQ(PLAYERDB_PitcherField(&gamestate.ratings[0][c.expect], 79), 95) << c.what;
        // The staff pitcher in entry 2 keeps his own record number, even when record 0 has to be
        // shared.
        EXPECT_EQ(indices[2], 0) << c.what;
    }

    ACTORSTRUCT *batter = rulesplace(3, BASE_HOME);
    // The expected 5 is the low hex digit of this word; the 3 above it must not show in the
    // answer.
    gamestate.slots[2].deviceword = 0x35;
    batter->control = &gamestate.slots[2];
    EXPECT_EQ(BATTER_DerbyDevice(), 0);
    gamestate.derbymode = 1;
    EXPECT_EQ(BATTER_DerbyDevice(), 5);
    // A batter without a control has no device to name, so the answer is 0 even in derby mode.
    batter->control = nullptr;
    EXPECT_EQ(BATTER_DerbyDevice(), 0);
}

} // namespace
