/*
 * Checks the ball's flight by launching, throwing or placing it in the shared game state, running
 * its tick and comparing the record with what was predicted at launch. Tests of a single rule call
 * BALL_Step on local arrays instead, which leaves the ball record out of it. A test that changes
 * the park or the sky has to reload the physics constants before the next flight, while a change
 * of wind acts on the next launch without a reload. Tolerances cover whole-unit rounding and the
 * distance flown in a tick; exact comparisons pin the fixed-point arithmetic itself.
 */
#include "game/sim/balltest.h"

namespace {

const int32_t HOME[3] = {0, 48, 0};

// Runs the ball's tick until its flight ends or the ticks run out.
int fly(int limit = 3000)
{
    int ticks = 0;
    // The limit keeps a ball that never stops from hanging the test. A result equal to the limit
    // can therefore mean that the flight had not ended.
    while (gamestate.ball.inFlight && ticks < limit) {
        BALL_Update();
        ticks++;
    }
    return ticks;
}

// The horizontal parts are divided by 16 to give length2d smaller numbers, and the length is
// multiplied back so that both arguments of atan16 are on the same scale.
int elevationof(const int32_t v[3]) { return atan16(v[1], length2d(v[0] / 16, v[2] / 16) * 16); }

} // namespace

using Ball = BallTest;

TEST_F(Ball, PhysicsRowsByParkAndSky)
{
    struct Case {
        int park, sky;
        int32_t restitution, drag;
    };
    // Skies 2 and 3 take the day drag, 0 and 1 the night drag: park 15 has 0xA3 under sky 3 and
    // 0xB0 under sky 0. Park numbers wrap at 34, so 35 reads row 1.
    const Case cases[] = {
        {0, 2, 0x4CCC, 0xC2},  {0, 1, 0x4CCC, 0xCB}, {0, 0, 0x4CCC, 0xCB}, {15, 3, 0x4CCC, 0xA3},
        {15, 0, 0x4CCC, 0xB0}, {8, 2, 0x5999, 0xB4}, {31, 2, 0x7333, 2},   {31, 0, 0x7333, 2},
        {35, 2, 0x4CCC, 0xBD}, // 35 is park 1 again
    };
    for (const Case &c : cases) {
        gamestate.park = static_cast<uint8_t>(c.park);
        gamesettings.sky = static_cast<uint8_t>(c.sky);
        BALL_LoadPhysicsConstants();
        EXPECT_EQ(ballconstants.restitution, c.restitution) << c.park;
        EXPECT_EQ(ballconstants.drag, c.drag) << c.park << " sky " << c.sky;
    }
}

TEST_F(Ball, ACentreFieldFlyGoesAboutThreeHundredSeventyFeet)
{
    // Heading 8192 is 45 degrees, the middle of fair ground, and elevation 5461 is 30 degrees. At
    // 16 units to the foot the bounds of 5600 and 6200 are 350 and about 387 feet.
    BALL_Launch(HOME, 39, 8192, 5461);
    int day = gamestate.ball.landingDistance;
    EXPECT_GT(day, 5600);
    EXPECT_LT(day, 6200);
    gamesettings.sky = 0;
    BALL_LoadPhysicsConstants();
    BALL_Launch(HOME, 39, 8192, 5461);
    EXPECT_LT(gamestate.ball.landingDistance, day); // night air is heavier
    gamestate.park = 31;
    BALL_LoadPhysicsConstants();
    BALL_Launch(HOME, 39, 8192, 5461);
    EXPECT_GT(gamestate.ball.landingDistance, day + 2000); // almost no drag
}

TEST_F(Ball, LaunchPredictsItsFirstLanding)
{
    BALL_Launch(HOME, 30, 4000, 8000);
    // This is a copy, not a reference: the updates below change the live record, and the landing
    // has to be compared with the prediction as it stood at launch.
    BALLSTRUCT b = gamestate.ball;
    EXPECT_EQ(b.kind, BALLKIND_BATTED);
    EXPECT_TRUE(b.inFlight && b.live && b.airborne);
    EXPECT_EQ(b.stepsAtLaunch, b.stepsToLanding);
    int steps = b.stepsToLanding;
    for (int i = 0; i < steps; i++)
        BALL_Update();
    EXPECT_EQ(gamestate.ball.stepsToLanding, 0);
    EXPECT_EQ(gamestate.ball.groundContacts, 2); // the first landing counts twice
    EXPECT_EQ(gamestate.ball.airborne, 0);
    EXPECT_NEAR(gamestate.ball.position[0], b.targetPoint[0], 2);
    EXPECT_NEAR(gamestate.ball.position[2], b.targetPoint[2], 2);
    for (int i = 0; i < 50; i++)
        BALL_Update();
    EXPECT_EQ(gamestate.ball.stepsToLanding, 0); // never below 0
}

// A ball far out with nothing to stop it stops at the edge of the 16.16
// range rather than wrapping to the other side of the field.
TEST_F(Ball, AStepNearTheEdgeOfTheRangeSaturates)
{
    int32_t position[3] = {INT32_MAX - 1000, 1 << 20, INT32_MIN + 1000};
    // 400000 is about 6 units per tick, far more than the 1000 left before either end of the
    // range, so a plain 32-bit addition would overflow on both axes.
    int32_t velocity[3] = {400000, 0, -400000};
    BALL_Step(position, velocity, nullptr, 0);
    EXPECT_EQ(position[0], INT32_MAX);
    EXPECT_EQ(position[2], INT32_MIN);
}

// The delayed throw waits out its countdown on the ball's own tick, then
// leaves as the throw it names; nothing is pending afterwards.
TEST_F(Ball, TheDelayedThrowLeavesWhenItsCountdownEnds)
{
    BALLTHROWSTRUCT &t = balldelayedthrow;
    // A countdown of 3 means the throw leaves during the third update, not after it. The ball is
    // not in flight meanwhile, which shows that the countdown runs without a live flight.
    t = BALLTHROWSTRUCT{{-1300, 60, 1300}, {-20, 40, 1420}, 30, BALLKIND_DEFLECTED, 3};
    gamestate.ball.inFlight = 0;
    BALL_Update();
    BALL_Update();
    EXPECT_FALSE(gamestate.ball.inFlight);
    BALL_Update();
    const BALLSTRUCT &b = gamestate.ball;
    EXPECT_TRUE(b.inFlight);
    EXPECT_EQ(b.kind, BALLKIND_DEFLECTED);
    EXPECT_EQ(b.launchPoint[0], -1300);
    EXPECT_EQ(b.targetPoint[2], 1420);
    EXPECT_EQ(t.countdown, 0);
    // No countdown, no throw.
    gamestate.ball.inFlight = 0;
    for (int i = 0; i < 5; i++)
        BALL_Update();
    EXPECT_FALSE(gamestate.ball.inFlight);
}

TEST_F(Ball, AThrowToTheSameSpotHasSpeedOneAndTimeOne)
{
    // The two points differ only in height, so the horizontal distance is 0. The speed of 30
    // passed in is not used, and speed and time both come out as 1.
    const int32_t at[3] = {-500, 40, 900};
    const int32_t below[3] = {-500, 0, 900};
    BALL_ThrowTo(at, below, 0, 30, BALLKIND_THROWN);
    EXPECT_EQ(gamestate.ball.launchSpeed, 1);
    EXPECT_EQ(gamestate.ball.stepsToLanding, 1);
    EXPECT_EQ(gamestate.ball.landingDistance, 0);
}

TEST_F(Ball, AReachableThrowArrivesOnTime)
{
    const int32_t from[3] = {-1440, 60, 1440}, to[3] = {-20, 60, 1420};
    BALL_ThrowTo(from, to, 0, 0 /* 5 */, BALLKIND_THROWN);
    EXPECT_EQ(gamestate.ball.launchSpeed, 5);
    BALL_ThrowTo(from, to, 0, 40, BALLKIND_THROWN);
    int t = gamestate.ball.stepsToLanding;
    ASSERT_GT(t, 0);
    // The 40 units allowed horizontally are what a throw of speed 40 covers in one tick, so
    // arriving a tick early or late still passes.
    for (int i = 0; i < t; i++)
        BALL_Update();
    EXPECT_NEAR(gamestate.ball.position[0], to[0], 40);
    EXPECT_NEAR(gamestate.ball.position[2], to[2], 40);
    EXPECT_NEAR(gamestate.ball.position[1], to[1], 24);
}

TEST_F(Ball, AThrowNeedingMoreThanTwelveDegreesLeavesAtTwelve)
{
    const int32_t from[3] = {0, 60, 0};
    // The first target is about 3536 units away, too far for speed 12. The second is only 424
    // units away but 340 higher, a slope of almost 39 degrees, so both need more than the
    // 12-degree fallback.
    const int32_t far[3] = {-2500, 60, 2500}, up[3] = {-300, 400, 300};
    struct Case {
        const int32_t *to;
        int reach;    // byte [229] before
        int after;    // and after
    };
    const Case cases[] = {{far, 0, 3}, {far, 1, 1}, {up, 1, 1}};
    for (const Case &c : cases) {
        // The outcome byte is input as well as output: a throw that falls short turns 0 into 3,
        // but a 1 set beforehand is kept.
        gamestate.play.b[PLAY_THROWOUTCOME] = static_cast<uint8_t>(c.reach);
        BALL_ThrowTo(from, c.to, 0, 12, BALLKIND_THROWN);
        const BALLSTRUCT &b = gamestate.ball;
        EXPECT_EQ(b.velocity16[1], 12 * sin16(BALL_THROWANGLE));
        EXPECT_NEAR(elevationof(b.velocity16), BALL_THROWANGLE, 8);
        EXPECT_GT(b.stepsToLanding, 0); // positive with byte 229 = 1; the first bounce when it never arrives
        EXPECT_EQ(gamestate.play.b[PLAY_THROWOUTCOME], c.after);
    }
}

TEST_F(Ball, AThrowThatArrivesOnTheBounceIsMarkedLow)
{
    // The target is about 1273 units away. Even a throw of speed 20 carries only about 1147 at 12
    // degrees, so one of speed 13 has to bounce first.
    const int32_t from[3] = {0, 60, 0}, to[3] = {900, 60, 900}; // clear of the mound
    gamestate.play.b[PLAY_THROWOUTCOME] = 0;
    BALL_ThrowTo(from, to, 0, 13, BALLKIND_THROWN);
    EXPECT_EQ(gamestate.play.b[PLAY_THROWOUTCOME], 2);
}

TEST_F(Ball, ThrowRangeIsTheTwelveDegreeFlight)
{
    EXPECT_NEAR(BALL_ThrowRange(20), 1147, 6);
    // Without drag the range grows with the square of the speed: 1.5 times the speed gives 2.25
    // times the range. Drag takes some of that back, so the test asks for more than double.
    EXPECT_GT(BALL_ThrowRange(30), 2 * BALL_ThrowRange(20));
}

TEST_F(Ball, ASlowBallStopsDeadHorizontallyEvenInTheAir)
{
    // The threshold is 0x4000, a quarter unit per tick. With both parts one below it the ball
    // loses its horizontal motion, while a part of exactly 0x4000 passes through unchanged.
    int32_t p[3] = {0, 500 << 16, 0}, v[3] = {0x3FFF, 0x20000, -0x3FFF};
    BALL_Step(p, v, nullptr, 0);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[2], 0);
    int32_t w[3] = {0x4000, 0x20000, 0};
    BALL_Step(p, w, nullptr, 0);
    EXPECT_EQ(w[0], 0x4000);
}

TEST_F(Ball, GroundContactBouncesOrRolls)
{
    int32_t spin = 999;
    // From 10 units up and falling 20 per tick, the ball would end below the ground, so its height
    // is set to 0. Restitution 0x4CCC (0.3) sends it up at 6, and bounce friction 0xE666 (0.9)
    // cuts 8 to 7.2.
    int32_t p[3] = {0, 10 << 16, 0}, v[3] = {8 << 16, -20 << 16, 0};
    int r = BALL_Step(p, v, &spin, 0);
    EXPECT_EQ(r, BALLSTEP_GROUND);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(spin, 0);
    EXPECT_EQ(v[1], BALL_Mul(20 << 16, 0x4CCC));
    EXPECT_EQ(v[0], BALL_Mul(8 << 16, 0xE666)); // bouncing
    // A fall of 0x800, a 32nd of a unit per tick, is too slow to bounce, so the milder rolling
    // factor 0xF999 applies and 8 becomes 7.8.
    int32_t q[3] = {0, 0, 0}, u[3] = {8 << 16, -0x800, 0};
    BALL_Step(q, u, nullptr, 0);
    EXPECT_EQ(u[0], BALL_Mul(8 << 16, 0xF999)); // rolling
}

TEST_F(Ball, ABallOverTheWallStopsAtItsNextGroundContact)
{
    kitwalls();
    BALL_Launch(HOME, 44, 8192, 5461);
    int ticks = fly();
    const BALLSTRUCT &b = gamestate.ball;
    EXPECT_LT(ticks, 3000);
    EXPECT_EQ(b.overWall, 1);
    EXPECT_EQ(b.inFlight, 0);
    EXPECT_EQ(b.touchedWall, 0);
    EXPECT_GT(b.wallHeight, 160); // above the wall's top where it crossed
    EXPECT_EQ(b.position[1], 0);
    EXPECT_GT(length2d(b.position[0], b.position[2]), 6400);
}

TEST_F(Ball, ABallIntoTheWallComesBack)
{
    kitwalls();
    BALL_Launch(HOME, 60, 8192, 1500); // a line drive that lands short and bounds into the wall
    int ticks = 0;
    while (!gamestate.ball.touchedWall && ticks++ < 1000)
        BALL_Update();
    const BALLSTRUCT &b = gamestate.ball;
    ASSERT_EQ(b.touchedWall, 1);
    EXPECT_EQ(b.airborne, 0);
    EXPECT_EQ(b.overWall, 0);
    EXPECT_GT(b.velocity16[0], 0); // heading back toward the infield
    EXPECT_LT(b.velocity16[2], 0);
    EXPECT_LT(length2d(b.position[0], b.position[2]), 6400);
}

TEST_F(Ball, TheTrackPointStopsAtTheWall)
{
    kitwalls();
    BALL_Launch(HOME, 60, 8192, 6000);
    // The predicted landing lies beyond the wall, while the track point has to stay inside it. The
    // 4 units over 6400 allow for rounding.
    EXPECT_GT(gamestate.ball.landingDistance, 7000);
    EXPECT_LE(length2d(gamestate.ball.trackPoint[0], gamestate.ball.trackPoint[2]), 6404);
}

TEST_F(Ball, PassedBaseBlocksAFoulRuling)
{
    for (int passed = 0; passed < 2; passed++) {
        BALLSTRUCT &b = gamestate.ball;
        BALL_Launch(HOME, 10, 0, 0);
        // These fields put the ball in the state it has after its first landing, when the contact
        // count is already 2, so that one update is enough to reach the ruling.
        b.airborne = 0;
        b.groundContacts = 2;
        b.passedBase = static_cast<uint8_t>(passed);
        // A positive x is outside fair ground. The ball rolls at half a unit per tick, above the
        // speed at which BALL_Step stops it, so only passedBase differs between the two rounds.
        const int32_t foul[3] = {200, 0, 2000};
        for (int k = 0; k < 3; k++)
            b.position16[k] = foul[k] << 16;
        b.velocity16[0] = 0x8000;
        b.velocity16[1] = 0;
        b.velocity16[2] = 0x8000;
        BALL_Update();
        EXPECT_EQ(b.ruled, passed ? 0 : 1) << passed;
    }
}

TEST_F(Ball, ARollingFairBallPassesTheBase)
{
    BALLSTRUCT &b = gamestate.ball;
    BALL_Launch(HOME, 10, 8192, 0);
    b.airborne = 0;
    b.groundContacts = 2;
    const int32_t fair[3] = {-1100, 0, 1100};
    for (int k = 0; k < 3; k++)
        b.position16[k] = fair[k] << 16;
    // Only the vertical velocity is cleared. The horizontal velocity from the launch keeps the
    // ball rolling outward between the foul lines.
    b.velocity16[1] = 0;
    for (int i = 0; i < 30; i++)
        BALL_Update();
    EXPECT_EQ(b.passedBase, 1);
    EXPECT_EQ(b.ruled, 0);
}

TEST_F(Ball, RowThirtyOneBouncesHigh)
{
    int32_t p[3] = {0, 0, 0}, v[3] = {0, -10 << 16, 0};
    gamestate.park = 31;
    BALL_LoadPhysicsConstants();
    BALL_Step(p, v, nullptr, 0);
    EXPECT_EQ(v[1], BALL_Mul(10 << 16, 0x7333));
}

TEST_F(Ball, WindPushesTheFly)
{
    BALL_Launch(HOME, 39, 8192, 5461);
    int calm = gamestate.ball.landingDistance;
    gamestate.windspeed = 20 * 167563; // 20 mph out to centre
    gamestate.windheading = 8192;
    BALL_Launch(HOME, 39, 8192, 5461);
    EXPECT_GT(gamestate.ball.landingDistance, calm + 100);
    // Adding 32768, half a turn, reverses the wind.
    gamestate.windheading = 8192 + 32768; // blowing in
    BALL_Launch(HOME, 39, 8192, 5461);
    EXPECT_LT(gamestate.ball.landingDistance, calm - 100);
}

TEST_F(Ball, PathTableFollowsTheFlight)
{
    BALL_Launch(HOME, 35, 7000, 6000);
    int landing = gamestate.ball.stepsToLanding;
    EXPECT_EQ(ballpath.pathPendingLanding, 1);
    // Until the prediction reaches the landing, the table holds the launch's target point in entry
    // 0. Within five updates it has passed the landing, and pathBase then stands at about that
    // tick, so the entries describe the ball after it lands.
    EXPECT_EQ(ballpath.pathTable[0][0], gamestate.ball.targetPoint[0] << 16);
    for (int i = 0; i < 5; i++)
        BALL_Update();
    EXPECT_EQ(ballpath.pathPendingLanding, 0);
    EXPECT_NEAR(ballpath.pathBase, landing, 1);
    // Entry i is the ball at tick pathBase + i: fly there and compare.
    int32_t expect[3];
    memcpy(expect, ballpath.pathTable[10], sizeof expect);
    int target = ballpath.pathBase + 10;
    while (gamestate.ball.stepsSinceLaunch < target)
        BALL_Update();
    // The match has to be exact because the prediction and the live ball must go through the same
    // steps. A change to only one of them shows up here.
    EXPECT_EQ(gamestate.ball.position16[0], expect[0]);
    EXPECT_EQ(gamestate.ball.position16[2], expect[2]);
}

TEST_F(Ball, ReboundDeflectAndPlace)
{
    BALLSTRUCT &b = gamestate.ball;
    b.velocity16[0] = 80 << 16;
    b.velocity16[1] = 6 << 16;
    b.velocity16[2] = -80 << 16;
    gamestate.play.b[PLAY_PITCHINFLIGHT] = 1;
    BALL_Rebound();
    // A rebound reverses the horizontal velocity and keeps an eighth of it, 80 becoming 10, while
    // the vertical velocity keeps its sign and is halved.
    EXPECT_EQ(b.velocity16[0], -(10 << 16));
    EXPECT_EQ(b.velocity16[1], 3 << 16);
    EXPECT_EQ(b.velocity16[2], 10 << 16);
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHINFLIGHT], 0);
    BALL_Deflect();
    EXPECT_EQ(b.kind, BALLKIND_LOOSE);
    // The rebound left (-10, 10) horizontally, a length of about 14. The deflection may keep three
    // quarters of that, and the 1 allows for rounding.
    EXPECT_LE(length2d(b.velocity16[0] / 65536, b.velocity16[2] / 65536), 14 * 3 / 4 + 1);
    const int32_t p[3] = {-100, 30, 200};
    BALL_Place(p, 1);
    EXPECT_EQ(b.live, 1);
    EXPECT_EQ(b.position16[1], 30 << 16);
    EXPECT_EQ(b.velocity16[0], 0);
    // Placing the ball also resets the plate crossing to a height of 48, whatever the height of
    // the point, here 30.
    EXPECT_EQ(b.plateCrossing[1], 48);
}

TEST_F(Ball, ClearAndStopFlight)
{
    BALL_Launch(HOME, 20, 8192, 4000);
    // A null actor stops the flight without giving the ball to anyone.
    BALL_StopFlight(nullptr);
    EXPECT_EQ(gamestate.ball.live, 0);
    EXPECT_EQ(gamestate.ball.inFlight, 0);
    EXPECT_EQ(gamestate.ball.stepsToLanding, 0);
}
