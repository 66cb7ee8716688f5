#include "game/match/flow.h"
#include "game/sim/fieldingtest.h"

namespace {

using FielderTest = FieldingFixture;

int32_t score(const int32_t scores[FIELDER_TASKS], const int32_t order[FIELDER_TASKS], int task)
{
    for (int i = 0; i < FIELDER_TASKS; i++)
        if (order[i] == task)
            return scores[i];
    return -1;
}

// With a runner on first, covering second scores 80 and backing it up 30
// once a runner is off his base; the tasks come out in descending order.
TEST_F(FielderTest, TaskScores)
{
    runner(1, 1, 2, true, -400, 1430);
    runner(0, 0, 1, true, -10, 500);
    gamestate.play.b[PLAY_CONTACTKIND] = 3;
    int32_t scores[FIELDER_TASKS], order[FIELDER_TASKS];
    FIELDER_JobInputs(scores, order);
    EXPECT_EQ(score(scores, order, 0), 100);
    EXPECT_EQ(score(scores, order, 1), 55);
    EXPECT_EQ(score(scores, order, 4), 80);   // cover second
    EXPECT_EQ(score(scores, order, 8), 30);   // back up second
    EXPECT_EQ(score(scores, order, 3), 80);   // cover first (the batter last reached home)
    EXPECT_EQ(score(scores, order, 5), 10);   // cover third
    EXPECT_EQ(score(scores, order, 2), 10);
    for (int i = 1; i < FIELDER_TASKS; i++)
        EXPECT_GE(scores[i - 1], scores[i]);
    // Nobody on and the flow elsewhere: nothing to do.
    gamestate.runners[0] = gamestate.runners[1] = nullptr;
    gamestate.flowstate = FLOW_PITCHRESULT;
    FIELDER_JobInputs(scores, order);
    for (int i = 0; i < FIELDER_TASKS; i++)
        EXPECT_EQ(scores[i], 0);
}

// A grounder to short with the batter running: short chases, first base is
// covered, the others keep to their jobs.
TEST_F(FielderTest, JobsForAGrounder)
{
    runner(0, 0, 1, true, -10, 300);
    ACTORSTRUCT *ss = fielder(SLOT_SHORTSTOP);
    ball(ss->position[0] + 200, 0, ss->position[2] - 200, -2, 0, 2, BALLKIND_BATTED);
    gamestate.play.b[PLAY_CONTACTKIND] = 3;
    int32_t scores[FIELDER_TASKS], order[FIELDER_TASKS], chase[3], second[3];
    int jobs[9];
    FIELDER_JobInputs(scores, order);
    FIELDER_ComputeJobs(scores, order, jobs, chase, second, 0);
    EXPECT_EQ(jobs[SLOT_SHORTSTOP], JOB_CHASE);
    EXPECT_EQ(gamestate.chaser, ss);
    EXPECT_EQ(jobs[SLOT_FIRST], JOB_COVER + 1);
    EXPECT_EQ(jobs[SLOT_RIGHT], JOB_BACKUP + 1);
}

// A controller-driven fielder follows the job list only with automatic
// assistance, his stick idle, in the ball-in-play state.
TEST_F(FielderTest, ControlledFielderFollowsJobsOnlyWhenAutomatic)
{
    runner(0, 0, 1, true, -10, 300);
    ACTORSTRUCT *ss = fielder(SLOT_SHORTSTOP);
    CONTROL_Attach(ss, &gamestate.slots[0]);
    gamestate.play.b[PLAY_CONTROLSIDE] = 0;
    ball(ss->position[0] + 300, 0, ss->position[2] - 300, -2, 0, 2, BALLKIND_BATTED);
    gamestate.ball.groundContacts = 1;
    struct {
        int mode, state;
        bool moves;
    } cases[] = {{FIELDINGMODE_MANUAL, FLOW_BALLINPLAY, false},
                 {FIELDINGMODE_CPUASSIST, FLOW_BALLINPLAY, false},
                 {FIELDINGMODE_AUTOMATIC, FLOW_BALLHIT, false},
                 {FIELDINGMODE_AUTOMATIC, FLOW_BALLINPLAY, true}};
    for (const auto &c : cases) {
        gamesettings.gameplayword = static_cast<uint32_t>(c.mode);
        gamestate.flowstate = static_cast<uint8_t>(c.state);
        ss->runticks = 0;
        FIELDER_UpdateCpuFielders();
        EXPECT_EQ(ss->runticks != 0, c.moves) << c.mode << " " << c.state;
    }
}

// A side is a person's while one of its slots has a device: the keyboard
// always, a pad slot only with a pad behind it.
TEST_F(FielderTest, ASideIsAPersonsWhileASlotOfItHasADevice)
{
    uint8_t *sides = gamestate.play.b + PLAY_CONTROLSIDE;
    struct {
        int slot, side;
        int home, visitors;
    } cases[] = {
        {-1, 0, 0, 0},        // nobody
        {2, 0, 0, 0},         // a pad slot with no pad plugged in
        {0, 0, 1, 0},         // the keyboard on the home side
        {0, 1, 0, 1},
    };
    for (const auto &c : cases) {
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            sides[i] = CONTROLSIDE_NONE;
        if (c.slot >= 0)
            sides[c.slot] = static_cast<uint8_t>(c.side);
        EXPECT_EQ(ACTOR_SideHasController(0), c.home) << c.slot << " " << c.side;
        EXPECT_EQ(ACTOR_SideHasController(1), c.visitors) << c.slot << " " << c.side;
    }
}

// With the automatic aid and his stick let go, the person's fielder runs
// the job the aid gave him; the per-tick input of his controller does not
// stop him in his tracks (he used to stutter in place). Standing, he faces
// the ball; a push of the stick takes over at once.
TEST_F(FielderTest, TheAidsJobRunsOnWhileTheStickIsIdle)
{
    runner(0, 0, 1, true, -10, 300);
    ACTORSTRUCT *ss = fielder(SLOT_SHORTSTOP);
    CONTROL_Attach(ss, &gamestate.slots[0]);
    gamestate.play.b[PLAY_CONTROLSIDE] = 0;
    gamesettings.gameplayword = FIELDINGMODE_AUTOMATIC;
    ball(ss->position[0] + 300, 0, ss->position[2] - 300, -2, 0, 2, BALLKIND_BATTED);
    gamestate.ball.groundContacts = 1;
    FIELDER_UpdateCpuFielders();
    ASSERT_NE(ss->runticks, 0);
    int32_t target[3] = {ss->target[0], ss->target[1], ss->target[2]};
    for (int tick = 0; tick < 5; tick++) {
        FIELDER_UpdateHumanFielders();
        EXPECT_NE(ss->runticks, 0) << tick;
        EXPECT_EQ(ss->target[0], target[0]) << tick;
        EXPECT_EQ(ss->target[2], target[2]) << tick;
    }
    // Standing with nothing to do: he turns to the ball.
    ss->runticks = 0;
    ss->motion.sequence = 140; // the ready pose
    ss->motion.facing = 0;
    FIELDER_UpdateHumanFielders();
    EXPECT_EQ(ss->motion.facing, FIELDER_AngleTo(ss->position, gamestate.ball.position));
    // The stick: he goes where it points.
    gamestate.slots[0].current = BUTTON_UP;
    FIELDER_UpdateHumanFielders();
    EXPECT_NE(ss->runticks, 0);
}

TEST_F(FielderTest, NoCollisionNearABase)
{
    ACTORSTRUCT *a = fielder(SLOT_SECOND), *b = fielder(SLOT_SHORTSTOP);
    gamestate.nearest[0] = a;
    gamestate.nearest[1] = b;
    place(a, base(2)[0] + 100, base(2)[2] - 20);
    place(b, base(2)[0] + 110, base(2)[2] - 30);
    FIELDER_CheckCollision();
    EXPECT_EQ(a->fieldstatus, 0u);
    EXPECT_EQ(b->fieldstatus, 0u);
    place(a, -900, 2000);
    place(b, -915, 2020);
    FIELDER_CheckCollision();
    EXPECT_EQ(a->fieldstatus, FIELDSTATUS_KNOCKEDDOWN);
    EXPECT_EQ(b->fieldstatus, FIELDSTATUS_KNOCKEDDOWN);
}

// Two fielders who collided and got up side by side do not fall over each
// other again on the same play (each fall used to start the next while the
// ball lay untouched); on the next pitch they may collide again.
TEST_F(FielderTest, ACollisionIsOnceAPlay)
{
    ACTORSTRUCT *a = fielder(SLOT_CENTRE), *b = fielder(SLOT_RIGHT);
    gamestate.nearest[0] = a;
    gamestate.nearest[1] = b;
    place(a, -2520, 4605);
    place(b, -2489, 4610);
    FIELDER_CheckCollision();
    ASSERT_EQ(a->fieldstatus, FIELDSTATUS_KNOCKEDDOWN);
    // Back on their feet where they fell.
    a->fieldstatus = b->fieldstatus = 0;
    a->motion.sequence = b->motion.sequence = 0;
    for (int tick = 0; tick < 3; tick++) {
        FIELDER_CheckCollision();
        EXPECT_EQ(a->fieldstatus | b->fieldstatus, 0u) << tick;
        EXPECT_EQ(a->motion.sequence, 0) << tick;
    }
    FIELDER_ClearPitchFlags();
    FIELDER_CheckCollision();
    EXPECT_EQ(a->fieldstatus, FIELDSTATUS_KNOCKEDDOWN);
}

TEST_F(FielderTest, ChaseRunner)
{
    ACTORSTRUCT *f = fielder(SLOT_SHORTSTOP);
    ACTORSTRUCT *r = runner(2, 2, 3, false, f->position[0] - 100, f->position[2]);
    ACTORSTRUCT *forced = runner(1, 1, 2, true, f->position[0] + 100, f->position[2]);
    EXPECT_EQ(FIELDER_CanChaseRunner(f, forced), 0);
    EXPECT_EQ(FIELDER_CanChaseRunner(f, r), 1);
    EXPECT_TRUE(f->status & PLAYFLAG_CHASERUNNER);
    // He runs the runner down at a sprint, on this play only: the next
    // pitch's base coverage ends the chase.
    ACTOR_RunTo(f, f->position, base(3), 11);
    EXPECT_EQ(f->runstyle, RUNSTYLE_SPRINT);
    FIELDER_AssignBaseCoverage();
    EXPECT_FALSE(f->status & PLAYFLAG_CHASERUNNER);
    ACTOR_RunTo(f, f->position, base(2), 11);
    EXPECT_EQ(f->runstyle, RUNSTYLE_RUN);
    place(r, f->position[0] - 400, f->position[2]);
    EXPECT_EQ(FIELDER_CanChaseRunner(f, r), 0);
}

} // namespace
