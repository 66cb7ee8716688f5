#include "game/sim/fieldingtest.h"

#include "game/league/stats.h"
#include "game/render/motiontest.h"
#include "game/sim/ball.h"

namespace {

struct CatchTest : FieldingFixture {
    void SetUp() override
    {
        FieldingFixture::SetUp();
        runner(1, 1, 1, false, base(1)[0], base(1)[2]);   // somebody on base: errors count
    }
    // n tries of a batted ball of the speed coming at the fielder; how many
    // he caught.
    int tries(ACTORSTRUCT *f, int32_t speed, int n, int steps = 5)
    {
        int caught = 0;
        for (int i = 0; i < n; i++) {
            ball(f->position[0], 40, f->position[2], speed, 0, 0, BALLKIND_BATTED);
            gamestate.ball.stepsSinceLaunch = static_cast<int16_t>(steps);
            caught += FIELDER_ComputeCatch(f, 0);
        }
        return caught;
    }
};

TEST_F(CatchTest, RatingAndReach)
{
    ACTORSTRUCT *c = fielder(SLOT_CATCHER), *ss = fielder(SLOT_SHORTSTOP);
    PLAYERDB_SetCardField(c->card, 21, 99);
    EXPECT_EQ(FIELDER_CatchRating(c), 255);
    PLAYERDB_SetCardField(c->card, 9, SLOT_LEFT);        // an outfielder behind the plate
    EXPECT_EQ(FIELDER_CatchRating(c), 102);
    PLAYERDB_SetCardField(ss->card, 9, SLOT_FIRST);
    EXPECT_EQ(FIELDER_CatchRating(ss), 128 - 64);
    PLAYERDB_SetCardField(ss->card, 21, 10);
    EXPECT_EQ(FIELDER_CatchRating(ss), 0);
    // Computer sides: level 3 - the settings' bits.
    const int32_t reach[4] = {45, 51, 64, 70};
    for (int bits = 0; bits < 4; bits++) {
        gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_CPUSKILL, bits);
        EXPECT_EQ(FIELDER_Reach(ss), reach[bits]);
    }
}

// A ball slower than 20 units a tick is always caught, whatever the rating.
TEST_F(CatchTest, SlowBallAlwaysCaught)
{
    ACTORSTRUCT *f = fielder(SLOT_SECOND);
    PLAYERDB_SetCardField(f->card, 21, 0);
    PLAYERDB_SetCardField(f->card, CARD_CONDITION, 40);
    EXPECT_EQ(tries(f, 19, 500, 0), 500);
    // A hard ball off the bat at once is not: with errors on he misses some.
    EXPECT_LT(tries(f, 60, 500, 0), 500);
}

// With errors off every ball a fielder reaches is caught, even by one
// knocked to the ground; with errors on the fallen man catches nothing.
TEST_F(CatchTest, ErrorsOffEveryReachedBallIsCaught)
{
    ACTORSTRUCT *f = fielder(SLOT_SECOND);
    PLAYERDB_SetCardField(f->card, 21, 0);
    struct {
        int errors;
        uint32_t status;
        int caught;
    } cases[] = {{0, 0, 500}, {0, FIELDSTATUS_KNOCKEDDOWN, 500}, {1, FIELDSTATUS_KNOCKEDDOWN, 0}};
    for (const auto &c : cases) {
        gamesettings.errors = static_cast<uint8_t>(c.errors);
        f->fieldstatus = c.status;
        EXPECT_EQ(tries(f, 60, 500, 0), c.caught) << c.errors << " " << c.status;
    }
}

// A running fielder who takes a slow ball low: the slow-ball catch when
// his run was held, the ordinary running catch otherwise.
TEST_F(CatchTest, RunningCatchOfASlowBall)
{
    attachbank(kitsequences());
    ACTORSTRUCT *f = fielder(SLOT_SHORTSTOP);
    for (int held : {1, 0}) {
        SCOPED_TRACE(held);
        gamestate.holder = nullptr;
        f->motion.flags = 0;
        f->motion.sequence = MOTION_READY;
        f->runticks = 20;
        f->holdticks = static_cast<int16_t>(held ? 5 : 0);
        ball(f->position[0], 30, f->position[2], 1, 0, 1, BALLKIND_BATTED);
        gamestate.ball.stepsSinceLaunch = 40;
        FIELDER_GrabBall(f);
        ASSERT_EQ(gamestate.holder, f);
        EXPECT_EQ(f->motion.sequence, held ? 159 : 148); // the slow-ball and the running catch
        EXPECT_EQ(f->runticks, 0);
    }
}

TEST_F(CatchTest, HumanSideAtEasyLevelsNeverDrops)
{
    ACTORSTRUCT *f = fielder(SLOT_SECOND);
    PLAYERDB_SetCardField(f->card, 21, 0);
    gamestate.play.b[PLAY_CONTROLSIDE] = 0;              // a person plays the home side
    for (int level = 0; level < 2; level++) {
        gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_HUMANSKILL, level);
        EXPECT_EQ(tries(f, 60, 300, 0), 300) << level;
    }
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_HUMANSKILL, 3);
    EXPECT_LT(tries(f, 60, 300, 0), 300);
}

TEST_F(CatchTest, ForcedOutcomeAndKnockedDown)
{
    ACTORSTRUCT *f = fielder(SLOT_SECOND);
    gamestate.forcedoutcome = 11;
    EXPECT_EQ(tries(f, 10, 1), 0);
    EXPECT_EQ(gamestate.forcedoutcome, 0);
    f->fieldstatus = FIELDSTATUS_KNOCKEDDOWN;
    EXPECT_EQ(tries(f, 10, 50), 0);
    EXPECT_EQ(FIELDER_ComputeCatch(nullptr, 0), 0);
}

// The reach test is strict: exactly `reach` units away in x is out of reach.
TEST_F(CatchTest, GrabReachIsStrict)
{
    ACTORSTRUCT *f = fielder(SLOT_SHORTSTOP);
    int32_t reach = FIELDER_Reach(f);
    ball(f->position[0] + reach, 40, f->position[2], 5, 0, 0, BALLKIND_LOOSE);
    FIELDER_GrabBall(f);
    EXPECT_EQ(gamestate.holder, nullptr);
    ball(f->position[0] + reach - 1, 40, f->position[2], 5, 0, 0, BALLKIND_LOOSE);
    FIELDER_GrabBall(f);
    EXPECT_EQ(gamestate.holder, f);
    EXPECT_FALSE(gamestate.ball.live);
    // Too high or under the ground is not in reach either.
    gamestate.holder = nullptr;
    ball(f->position[0], 128, f->position[2], 5, 0, 0, BALLKIND_LOOSE);
    FIELDER_GrabBall(f);
    EXPECT_EQ(gamestate.holder, nullptr);
}

// A fly caught in the air retires the batter, credits the put-out and
// sends the runners back.
TEST_F(CatchTest, FlyCaughtInTheAir)
{
    ACTORSTRUCT *f = fielder(SLOT_CENTRE);
    ACTORSTRUCT *b = runner(0, 0, 1, true, -10, 700);
    ball(f->position[0], 60, f->position[2], 2, -3, 2, BALLKIND_BATTED);
    gamestate.ball.airborne = 1;
    gamestate.play.b[PLAY_CONTACTKIND] = 1;
    FIELDER_GrabBall(f);
    EXPECT_EQ(gamestate.holder, f);
    EXPECT_TRUE(RULES_IsOut(b));
    EXPECT_EQ(gamestate.play.b[PLAY_CAUGHTINAIR], 1);
    EXPECT_EQ(PLAY_FielderChainEntry(0), SLOT_CENTRE | CHAIN_FORCEAHEAD | CHAIN_BASE0);
}

// The catch marks a possible sacrifice fly while it leaves the side a
// chance to score after it: with none or one out, not when it is the third.
TEST_F(CatchTest, ACaughtFlyBeforeTwoOutMarksTheSacrificeFly)
{
    for (int outs : {0, 1, 2}) {
        SCOPED_TRACE(outs);
        SetUp();
        ACTORSTRUCT *f = fielder(SLOT_LEFT);
        runner(3, 3, 3, false, base(3)[0], base(3)[2]);
        runner(0, 0, 1, true, -10, 700);
        gamestate.play.b[PLAY_OUTS] = static_cast<uint8_t>(outs);
        ball(f->position[0], 60, f->position[2], 2, -3, 2, BALLKIND_BATTED);
        gamestate.ball.airborne = 1;
        gamestate.play.b[PLAY_CONTACTKIND] = 1;
        FIELDER_GrabBall(f);
        ASSERT_EQ(gamestate.holder, f);
        EXPECT_EQ(gamestate.play.b[PLAY_SACFLY], outs < 2 ? SACFLY_CAUGHT : 0);
    }
}

// An infield fly puts the batter out before it comes down, and the out
// has one putout whichever way it ends: caught, to the man who caught it;
// knocked about by another fielder first and then caught, to the man who
// caught it; let fall, to the fielder nearest where it lands, who would
// have caught it. Nothing is owed after it: the next pitch, knocked down
// in front of the plate, credits no one.
TEST_F(CatchTest, AnInfieldFlyHasOnePutoutHoweverItEnds)
{
    enum { CAUGHT, TOUCHEDFIRST, LETFALL };
    for (int how : {CAUGHT, TOUCHEDFIRST, LETFALL}) {
        SCOPED_TRACE(how);
        SetUp();
        gamesettings.errors = 0;                       // a ball in reach is held
        runner(2, 2, 2, false, base(2)[0], base(2)[2]);
        ACTORSTRUCT *batter = runner(0, 0, 1, true, -10, 100);
        gamestate.play.b[PLAY_CONTACTKIND] = 1;
        BALL_LoadPhysicsConstants();
        const int32_t bat[3] = {0, 48, 0};
        BALL_Launch(bat, 30, 8192, 14000);             // a pop-up over the mound
        ASSERT_EQ(ballpath.infieldFlyExcluded, 0);
        ACTORSTRUCT *f = fielder(SLOT_SHORTSTOP);
        place(f, gamestate.ball.targetPoint[0], gamestate.ball.targetPoint[2]);
        auto putouts = [](int slot) { return STATS_Get(0, slot, 1, STAT_PUTOUTS, 0); };
        auto teamputouts = [&] {
            int32_t n = 0;
            for (int slot = 0; slot < 9; slot++)
                n += putouts(slot);
            return n;
        };
        int32_t mine = putouts(SLOT_SHORTSTOP), team = teamputouts();
        bool ruled = false;
        for (int t = 0; t < 600 && gamestate.ball.inFlight; t++) {
            BALL_Update();
            ruled = ruled || RULES_IsOut(batter);
            if (how != LETFALL && ruled && gamestate.ball.position[1] < 100) {
                if (how == TOUCHEDFIRST) {
                    gamestate.ball.kind = BALLKIND_LOOSE;  // as a deflection leaves it
                    place(f, gamestate.ball.position[0], gamestate.ball.position[2]);
                }
                FIELDER_GrabBall(f);
            }
        }
        EXPECT_TRUE(ruled);
        EXPECT_EQ(gamestate.holder, how != LETFALL ? f : nullptr);
        EXPECT_EQ(gamestate.play.b[PLAY_OUTS], 1);
        EXPECT_EQ(putouts(SLOT_SHORTSTOP) - mine, 1);

        // The next pitch bounces off the batter and drops in front of the
        // plate; the ball record is as the play left it.
        gamestate.holder = nullptr;
        ball(0, 40, 60, 0, 0, -6, BALLKIND_PITCHED);
        BALL_Rebound();
        for (int t = 0; t < 120 && gamestate.ball.inFlight && gamestate.ball.groundContacts == 0; t++)
            BALL_Update();
        EXPECT_NE(gamestate.ball.groundContacts, 0);
        EXPECT_EQ(teamputouts() - team, 1);
    }
}

TEST_F(CatchTest, Interception)
{
    // Straight at a standing chaser: they meet at once.
    EXPECT_EQ(FIELDER_InterceptTime(100 << 16, 0, 0, 0, 100 << 16, 0, 5 << 16, nullptr), 0);
    // A ball 100 units away, still: 20 ticks at 5 a tick.
    int32_t meet[2];
    EXPECT_EQ(FIELDER_InterceptTime(100 << 16, 0, 0, 0, 0, 0, 5 << 16, meet), 20 << 16);
    EXPECT_EQ(meet[0], 100 << 16);
    // Rolling away faster than he runs: never.
    EXPECT_EQ(FIELDER_InterceptTime(100 << 16, 10 << 16, 0, 0, 0, 0, 5 << 16, nullptr), -1);
    // A ball running away barely slower than he runs meets him beyond any
    // field: no interception.
    EXPECT_EQ(FIELDER_InterceptTime(100 << 16, 5 << 16, 0, 0, 0, 0, (5 << 16) + 1, nullptr), -1);
    // Rolling toward him: 100 / (5 + 5) = 10 ticks, at x = 50.
    EXPECT_EQ(FIELDER_InterceptTime(100 << 16, -5 << 16, 0, 0, 0, 0, 5 << 16, meet), 10 << 16);
    EXPECT_EQ(meet[0], 50 << 16);
}

TEST_F(CatchTest, NearestToBall)
{
    ball(-4300, 0, 1100, 0, 0, 0, BALLKIND_BATTED);
    gamestate.ball.airborne = 1;
    gamestate.ball.targetPoint[0] = -4300;
    gamestate.ball.targetPoint[2] = 1100;
    FIELDER_FindNearestToBall();
    EXPECT_EQ(gamestate.nearest[0], fielder(SLOT_LEFT));
    EXPECT_LE(gamestate.nearesttimes[0], gamestate.nearesttimes[1]);
    EXPECT_LE(gamestate.nearesttimes[1], gamestate.nearesttimes[2]);
}

} // namespace
