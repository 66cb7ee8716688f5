#include "game/match/flow.h"
#include "game/sim/ball.h"
#include "game/sim/fieldingtest.h"

namespace {

using ThrowTest = FieldingFixture;

TEST_F(ThrowTest, SpeedsAndTimes)
{
    EXPECT_EQ(FIELDER_ThrowSpeed(static_cast<const ACTORSTRUCT *>(nullptr)), 25);
    ACTORSTRUCT *f = fielder(SLOT_RIGHT);
    PLAYERDB_SetCardField(f->card, 19, 0);
    EXPECT_EQ(FIELDER_ThrowSpeed(static_cast<const ACTORSTRUCT *>(f)), 20);
    PLAYERDB_SetCardField(f->card, 19, 99);
    EXPECT_EQ(FIELDER_ThrowSpeed(static_cast<const ACTORSTRUCT *>(f)), 28);
    EXPECT_EQ(FIELDER_ThrowSpeed(f, 0x8000), 14 << 16);
    // Standing on the base: no time at all.
    place(f, base(1)[0] + 20, base(1)[2]);
    EXPECT_EQ(FIELDER_ThrowTime(f, f->position, base(1)), 0);
    int32_t from[3] = {0, 0, 0}, to[3] = {0, 0, 1440};
    // 1440 / (28 x 0.97) = 53 ticks.
    EXPECT_EQ(FIELDER_ThrowTime(nullptr, from, to), 1440 * 65536 / (25 * 63569));
    EXPECT_EQ(FIELDER_BallToBaseTime(f, 5, 1), 1000);
}

// The defence's times for the runners: while the ball is in play, the
// throw's part (a fifth of the throw from where the best-placed fielder
// meets the ball) and the total, his time to the ball on top of it; once
// a fielder holds the ball both are his throw time; 5000 on a home run.
TEST_F(ThrowTest, TheDefencesTimesSplitTheFieldersRunFromTheThrow)
{
    ball(-2400, 0, 3600, 0, 0, 0, BALLKIND_BATTED); // in the gap in left-centre
    FIELDER_InvalidateRanking();
    int32_t throwtime[5], total[5];
    FIELDER_TimesToBases(throwtime, total);
    int32_t run = gamestate.ranking.times[0];
    ASSERT_GT(run, 30);
    ACTORSTRUCT *best = FIELDER_Get(gamestate.ranking.order[0]);
    for (int b = 0; b < 5; b++) {
        SCOPED_TRACE(b);
        EXPECT_EQ(total[b] - throwtime[b], run);
        EXPECT_EQ(throwtime[b], FIELDER_ThrowTime(best, gamestate.ranking.meet[0], base(b)) / 5);
    }
    // Held: the holder's throw time, and nothing before it.
    ACTORSTRUCT *h = fielder(SLOT_CENTRE);
    place(h, -2400, 3600);
    gamestate.holder = h;
    gamestate.flowstate = FLOW_PLAYON;
    FIELDER_TimesToBases(throwtime, total);
    for (int b = 0; b < 5; b++) {
        EXPECT_EQ(throwtime[b], total[b]);
        EXPECT_EQ(total[b], FIELDER_ThrowTime(h, h->position, base(b)));
    }
    gamestate.play.b[PLAY_HOMERUN] = 1;
    FIELDER_TimesToBases(throwtime, total);
    EXPECT_EQ(throwtime[2], 5000);
    EXPECT_EQ(total[2], 5000);
}

// A holder already on the bag while the forced runner is still coming does
// not throw: the force out is his.
TEST_F(ThrowTest, HolderOnBaseForcesWithoutThrow)
{
    ACTORSTRUCT *r = runner(1, 1, 2, true, -400, 1430);
    runner(0, 0, 1, true, -10, 200);
    ACTORSTRUCT *h = fielder(SLOT_SECOND);
    place(h, base(2)[0], base(2)[2]);
    gamestate.coverers[2] = h;
    gamestate.holder = h;
    FIELDER_Throw();
    EXPECT_TRUE(RULES_IsOut(r));
    EXPECT_EQ(gamestate.holder, h);
    EXPECT_FALSE(gamestate.ball.inFlight);
}

// Deep in the outfield with no play anywhere, the ball goes to the cut-off.
TEST_F(ThrowTest, DeepBallNoPlayGoesToCutoff)
{
    runner(1, 1, 1, false, base(1)[0], base(1)[2]);
    ACTORSTRUCT *h = fielder(SLOT_LEFT);
    place(h, -4200, 2600);
    gamestate.ball.position[0] = -4200;
    gamestate.ball.position[2] = 2600;
    gamestate.holder = h;
    FIELDER_ChooseThrowBase();
    EXPECT_EQ(gamestate.play.b[PLAY_THROWTARGET], THROW_CUTOFF);
    EXPECT_EQ(gamestate.play.b[PLAY_CLOSEPLAY], 1);
    // Nobody holding: hold.
    gamestate.holder = nullptr;
    FIELDER_ChooseThrowBase();
    EXPECT_EQ(gamestate.play.b[PLAY_THROWTARGET], THROW_HOLD);
}

// The batter running to first with an infielder holding the ball: the
// throw goes to first.
TEST_F(ThrowTest, GrounderGoesToFirst)
{
    runner(0, 0, 1, true, -10, 500);
    ACTORSTRUCT *h = fielder(SLOT_SHORTSTOP);
    gamestate.holder = h;
    gamestate.ball.position[0] = h->position[0];
    gamestate.ball.position[2] = h->position[2];
    FIELDER_ChooseThrowBase();
    EXPECT_EQ(gamestate.play.b[PLAY_THROWTARGET], 1);
}

// A fly caught with a runner well off his base: he must go back and touch
// it, so the ball goes to the base he left (doubling him off), not to the
// one he was heading for.
TEST_F(ThrowTest, ACaughtFlyDoublesOffTheRunnerAtTheBaseHeLeft)
{
    struct {
        int from;
        int32_t rx, rz; // the runner, well on his way to the next base
        int catcher;
        int32_t hx, hz; // where the catch was made
    } cases[] = {
        {1, -760, 1430, SLOT_SECOND, -900, 2200},  // shallow right-centre
        {2, -1430, 700, SLOT_SHORTSTOP, -2100, 1100}, // shallow left
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        SetUp();
        ACTORSTRUCT *r = runner(c.from, c.from, c.from, false, c.rx, c.rz);
        r->startbase = static_cast<uint8_t>(c.from);
        RULES_TagUpOnCatch();
        ASSERT_TRUE(r->lineupword & RUNNER_RETOUCH);
        ACTORSTRUCT *h = fielder(c.catcher);
        place(h, c.hx, c.hz);
        for (int k = 0; k < 3; k++)
            gamestate.ball.position[k] = h->position[k];
        gamestate.holder = h;
        gamestate.flowstate = FLOW_PLAYON;
        FIELDER_ChooseThrowBase();
        EXPECT_EQ(gamestate.play.b[PLAY_THROWTARGET], c.from);
    }
}

// A receiver 80 units away is handed the ball.
TEST_F(ThrowTest, HandOverWithinEighty)
{
    ACTORSTRUCT *b = runner(0, 0, 1, true, -10, 300);
    ACTORSTRUCT *rec = fielder(SLOT_FIRST), *h = fielder(SLOT_SECOND);
    place(rec, base(1)[0], base(1)[2]);
    place(h, base(1)[0] - 80, base(1)[2]);
    gamestate.coverers[1] = rec;
    gamestate.holder = h;
    FIELDER_Throw();
    EXPECT_EQ(gamestate.holder, rec);
    EXPECT_FALSE(gamestate.ball.inFlight);
    EXPECT_TRUE(RULES_IsOut(b));
}

// Farther away he throws: the release is hung on his motion and the
// thrower, receiver and speed are recorded.
TEST_F(ThrowTest, ThrowBegins)
{
    runner(0, 0, 1, true, -10, 300);
    ACTORSTRUCT *rec = fielder(SLOT_FIRST), *h = fielder(SLOT_THIRD);
    place(rec, base(1)[0], base(1)[2]);
    gamestate.coverers[1] = rec;
    gamestate.holder = h;
    FIELDER_Throw();
    EXPECT_EQ(gamestate.thrower, h);
    EXPECT_EQ(gamestate.receiver, rec);
    // His speed x 1.15, rounded to whole units a tick.
    int32_t s = BALL_Mul(FIELDER_ThrowSpeed(static_cast<const ACTORSTRUCT *>(h)) << 16, 75366);
    EXPECT_EQ(gamestate.ball.throwSpeed, (s + 32768) >> 16);
    // Without a throwing motion to play (no bank here) the ball leaves his
    // hand at once rather than staying there for ever.
    EXPECT_TRUE(gamestate.ball.inFlight);
    EXPECT_EQ(gamestate.holder, nullptr);
}

// A throw to a base hands the cover to the fielders' cover jobs: with
// nobody named beforehand, the first fielder sent to cover a base (the
// catcher, at home) is that base's coverer once the ball is thrown.
TEST_F(ThrowTest, AThrowToABaseAssignsItsCover)
{
    runner(0, 0, 1, true, -10, 300);
    ACTORSTRUCT *h = fielder(SLOT_THIRD);
    gamestate.holder = h;
    FIELDER_Throw();
    EXPECT_EQ(gamestate.thrower, h);
    EXPECT_EQ(gamestate.coverers[0], fielder(SLOT_CATCHER));
}

// A wide or short throw earlier in the play leaves its mark in the throw
// outcome byte; the next throw is judged afresh and still goes to its
// receiver (else after one error every throw of the play would go by).
TEST_F(ThrowTest, AnEarlierBadThrowDoesNotSpoilTheNext)
{
    for (int left : {1, 3}) {
        SetUp();
        runner(0, 0, 1, true, -10, 300);
        ACTORSTRUCT *rec = fielder(SLOT_FIRST), *h = fielder(SLOT_SECOND);
        place(rec, base(1)[0], base(1)[2]);
        gamestate.coverers[1] = rec;
        gamestate.holder = h;
        gamestate.play.b[PLAY_THROWOUTCOME] = static_cast<uint8_t>(left);
        FIELDER_Throw();
        ASSERT_EQ(gamestate.thrower, h) << left;
        EXPECT_EQ(gamestate.receiver, rec) << left;
        EXPECT_NE(gamestate.play.b[PLAY_THROWOUTCOME], left) << left;
        // All the way down to his glove he is still the receiver.
        for (int t = 0; t < gamestate.ball.stepsAtLaunch - 1; t++)
            BALL_Update();
        EXPECT_EQ(gamestate.receiver, rec) << left;
    }
}

// A right fielder who has come back to a short spot with the ball, a runner
// on second and one still targeted at second standing by first base (the
// one on second is the one the choice weighs): nobody to play on, so
// he holds; but not for ever, or the runner (waiting for the ball to come
// in) and the play would wait with him. After the holder wait he throws it
// in to the cut-off man.
TEST_F(ThrowTest, AHolderInShortOutfieldThrowsTheBallInAtLast)
{
    for (int wait : {int{FIELDER_HOLDWAIT}, FIELDER_HOLDWAIT + 1}) {
        SetUp();
        ACTORSTRUCT *r = runner(1, 1, 2, false, base(1)[0] - 24, base(1)[2]);
        r->runticks = 0;
        runner(2, 2, 2, false, base(2)[0], base(2)[2]);
        ACTORSTRUCT *h = fielder(SLOT_RIGHT);
        place(h, -704, 2627); // 1955 units from the mound
        for (int k = 0; k < 3; k++)
            gamestate.ball.position[k] = h->position[k];
        gamestate.holder = h;
        gamestate.flowstate = FLOW_PLAYON;
        gamestate.play.b[PLAY_HOLDERWAIT] = static_cast<uint8_t>(wait);
        FIELDER_Throw();
        ASSERT_EQ(gamestate.play.b[PLAY_THROWTARGET], THROW_HOLD) << "no play on the runner";
        if (wait <= FIELDER_HOLDWAIT) {
            EXPECT_EQ(gamestate.thrower, nullptr) << wait;
            EXPECT_EQ(gamestate.holder, h) << wait;
        } else {
            EXPECT_EQ(gamestate.thrower, h) << wait;
            ASSERT_NE(gamestate.receiver, nullptr) << wait;
            // Toward the infield.
            EXPECT_LT(FIELDER_Slot(gamestate.receiver), SLOT_LEFT) << wait;
        }
    }
}

// The same holder driven by a person: his button presses keep the holder
// wait at 0, so the wait never throws the ball in for him. Once he has held
// it long the computer chooses his throw: asked for, it goes to the cut-off
// man where the computer would hold. Before that, a throw without the stick
// takes the aid's choice, which is to hold.
TEST_F(ThrowTest, APersonAskingForAThrowTheComputerWouldHoldThrowsItIn)
{
    struct {
        bool pressed;
        int held;
        bool throws;
    } cases[] = {{false, 10, false}, {true, 10, false}, {false, 400, false}, {true, 400, true}};
    for (const auto &c : cases) {
        SetUp();
        ACTORSTRUCT *r = runner(1, 1, 2, false, base(1)[0] - 24, base(1)[2]);
        r->runticks = 0;
        runner(2, 2, 2, false, base(2)[0], base(2)[2]);
        ACTORSTRUCT *h = fielder(SLOT_RIGHT);
        place(h, -704, 2627);
        for (int k = 0; k < 3; k++)
            gamestate.ball.position[k] = h->position[k];
        gamestate.holder = h;
        gamestate.flowstate = FLOW_PLAYON;
        gamestate.heldticks = static_cast<uint16_t>(c.held);
        gamestate.play.b[PLAY_CONTROLSIDE] = 0;
        CONTROL_BindDevice(0, 0);
        CONTROL_Attach(h, &gamestate.slots[0]);
        gamestate.slots[0].current = c.pressed ? CONTROL_ActionTable(0)[5] : 0;
        FIELDER_Throw();
        EXPECT_EQ(gamestate.thrower == h, c.throws) << c.pressed << " " << c.held;
        if (c.throws) {
            ASSERT_NE(gamestate.receiver, nullptr);
            EXPECT_LT(FIELDER_Slot(gamestate.receiver), SLOT_LEFT);
        } else {
            EXPECT_EQ(gamestate.holder, h);
        }
    }
}

// The catcher holding the ball at home with no play to make throws it in
// to the cut-off man: here the second baseman, jogging back out past the
// mound toward second. The ball is thrown to where he is going; sent long
// before he can be there it went by him into the outfield, and every such
// throw started the chase again. The catcher keeps the ball until his man
// can meet it.
TEST_F(ThrowTest, ACutoffThrowWaitsForItsManToGetThere)
{
    struct {
        const char *what;
        int32_t x, z; // the second baseman, on his way to (-1100, 1100)
        bool throws;
    } cases[] = {
        {"far from where he is going", -700, 700, false},
        {"nearly there", -1080, 1080, true},
        {"standing there", -1100, 1100, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        runner(3, 3, 3, false, base(3)[0], base(3)[2]);
        ACTORSTRUCT *p = fielder(SLOT_PITCHER);
        place(p, base(3)[0], base(3)[2]); // he covered third
        ACTORSTRUCT *cut = fielder(SLOT_SECOND);
        place(cut, c.x, c.z);
        const int32_t spot[3] = {-1100, 0, 1100};
        for (int k = 0; k < 3; k++)
            cut->target[k] = spot[k];
        cut->runspeed = ACTOR_RunSpeed(cut);
        cut->runticks = 0;
        int t = ACTOR_TimeToPoint(cut, spot);
        cut->runticks = static_cast<int16_t>(t > 1 ? t : 0);
        ACTORSTRUCT *h = gamestate.catcher;
        place(h, base(0)[0], base(0)[2]);
        for (int k = 0; k < 3; k++)
            gamestate.ball.position[k] = h->position[k];
        gamestate.holder = h;
        gamestate.flowstate = FLOW_PLAYON;
        FIELDER_Throw();
        ASSERT_EQ(gamestate.play.b[PLAY_THROWTARGET], THROW_HOLD) << "no play on the runner";
        if (c.throws) {
            EXPECT_EQ(gamestate.thrower, h);
            EXPECT_EQ(gamestate.receiver, cut);
        } else {
            EXPECT_EQ(gamestate.thrower, nullptr);
            EXPECT_EQ(gamestate.holder, h);
        }
    }
}

// Whichever way the holder faces, the throw has a direction: one facing
// (the receiver 157 steps to his right of straight ahead) left him with no
// throwing motion, standing with the ball for ever.
TEST_F(ThrowTest, EveryFacingHasAThrow)
{
    for (int turn : {-157, -156, -158, 0, 512}) {
        SetUp();
        runner(0, 0, 1, true, -10, 300);
        ACTORSTRUCT *rec = fielder(SLOT_FIRST), *h = fielder(SLOT_THIRD);
        place(rec, base(1)[0], base(1)[2]);
        gamestate.coverers[1] = rec;
        gamestate.holder = h;
        h->motion.facing = (FIELDER_AngleTo(h->position, rec->position) - turn) & 1023;
        FIELDER_Throw();
        EXPECT_EQ(gamestate.thrower, h) << turn;
    }
}

// A throw that gets by everybody frees the ball for any fielder, and its
// thrower for the chase.
TEST_F(ThrowTest, AThrowGoneByIsAnybodysBall)
{
    ACTORSTRUCT *h = fielder(SLOT_THIRD), *rec = fielder(SLOT_FIRST);
    gamestate.thrower = h;
    gamestate.receiver = rec;
    ball(-700, 20, 700, 0, 0, 0, BALLKIND_THROWN);
    gamestate.ball.stepsAtLaunch = 40;
    gamestate.ball.stepsSinceLaunch = 71;
    FIELDER_ReceiveThrow();
    EXPECT_EQ(gamestate.receiver, nullptr);
    FIELDER_ReceiveThrow();
    EXPECT_EQ(gamestate.thrower, nullptr);
    ACTORSTRUCT *p = fielder(SLOT_PITCHER);
    place(p, -690, 700);
    FIELDER_GrabBall(p);
    EXPECT_EQ(gamestate.holder, p);
}

// A throw with an error pending gets by its receiver.
TEST_F(ThrowTest, ErrantThrowGetsBy)
{
    ACTORSTRUCT *rec = fielder(SLOT_FIRST);
    gamestate.thrower = fielder(SLOT_THIRD);
    gamestate.receiver = rec;
    ball(rec->position[0] + 100, 60, rec->position[2], -20, 0, 0, BALLKIND_THROWN);
    gamestate.ball.stepsAtLaunch = 60;
    gamestate.ball.stepsSinceLaunch = 55;
    gamestate.ball.stepsToLanding = 5;
    gamestate.play.b[PLAY_THROWOUTCOME] = 1;
    FIELDER_ReceiveThrow();
    EXPECT_EQ(gamestate.play.b[PLAY_FIELDOUTCOME], 4);
    EXPECT_EQ(gamestate.receiver, nullptr);
    EXPECT_EQ(gamestate.holder, nullptr);
}

TEST_F(ThrowTest, RankForBasePrefersTheCoverer)
{
    int order[9];
    int32_t scores[9];
    FIELDER_RankForBase(1, order, scores);
    EXPECT_EQ(order[0], SLOT_FIRST);
    for (int i = 1; i < 9; i++)
        EXPECT_GE(scores[i - 1], scores[i]);
    FIELDER_RankForBase(0, order, scores);
    EXPECT_EQ(order[0], SLOT_CATCHER);
}

} // namespace
