#include <gtest/gtest.h>

#include "game/present/cameratest.h"
#include "game/render/motion.h"
#include "tools/datakit/motion.h"

namespace {

const int32_t NOSPEED = CAMERA_NOSPEEDLIMIT, NOACCEL = CAMERA_NOACCELLIMIT, ONE = 65536;

int32_t angledistance(int32_t a, int32_t b)
{
    int32_t d = (a - b) & 0xFFFF;
    return d > 32768 ? 65536 - d : d;
}

} // namespace

// Golden values of the spring, worked out by hand from its definition (ten
// sub-steps a tick, 16.16 products rounded half up), and the cap of 15
// ticks.
TEST(CameraMaths, IntegrateGolden)
{
    struct Case {
        int32_t c, g, v, lo, hi;
        int n;
        int32_t dv;
    };
    const Case cases[] = {
        {0, 1000, 0, -NOSPEED, NOSPEED, 1, 173},    {0, 1000, 0, -NOSPEED, NOSPEED, 15, 11},
        {0, 1000, 0, -NOSPEED, NOSPEED, 40, 11},    {500, -300, 12, -20, 20, 3, -32},
        {0, 1000, 5, -8, 8, 2, 3},                  {-2000, 2000, -40, -NOSPEED, NOSPEED, 4, 434},
        {0, 1000, 0, -NOSPEED, NOSPEED, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CAMERA_Integrate(c.c, c.g, c.v, c.lo, c.hi, c.n), c.dv) << c.c << " " << c.g << " n " << c.n;
}

// The limited move: the -1000.0/+1000.0 speed pair lands on the goal in one
// frame whatever the accelerations; the -100.0/+100.0 pair lifts only the
// acceleration limit; limits scale with the ticks.
TEST(CameraMaths, ClampToLimitsGolden)
{
    struct Case {
        int32_t c, g, v, smin, smax, amin, amax;
        int n;
        int32_t dv;
    };
    const Case cases[] = {
        {0, 1000, 0, -NOSPEED, NOSPEED, 0, 0, 3, 1000},
        {100, 50, 7, -NOSPEED, NOSPEED, -ONE, ONE, 1, -57},
        {0, 1000, 0, -10 * ONE, 10 * ONE, -NOACCEL, NOACCEL, 2, 20},
        {0, 1000, 0, -10 * ONE, 10 * ONE, -ONE, ONE, 2, 2},
        {0, 1000, 5, -10 * ONE, 10 * ONE, -2 * ONE, 2 * ONE, 3, 6},
        {0, -1000, -3, -4 * ONE, 4 * ONE, -NOACCEL, NOACCEL, 1, -1},
        // One unit off the sentinel is an ordinary (huge) limit.
        {0, 10, 0, -NOSPEED, NOSPEED + 1, -ONE, ONE, 1, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CAMERA_ClampToLimits(c.c, c.g, c.v, c.smin, c.smax, c.amin, c.amax, c.n), c.dv)
            << c.c << " " << c.g << " " << c.v;
}

// The eye region: its rounded corner behind the plate, how deep behind
// the corner the eye may go, the height band and the two straight limits.
TEST(CameraMaths, BrakeAtLimitsCorners)
{
    CAMERADEFSTRUCT d = CameraTest::still(0, 0, 0);
    d.limitMinX = -3000;
    d.limitMinY = 100;
    d.cornerZ = -600;
    d.cornerX = 600;
    d.limitMaxY = 800;
    d.limitMaxZ = 3000;
    d.cornerRadius = 300;
    d.cornerDepth = 200;
    struct Case {
        int32_t in[3], out[3];
    };
    const Case cases[] = {
        {{0, 400, 0}, {0, 400, 0}},               // inside
        {{1000, 50, -1000}, {741, 100, -741}},    // behind the corner: held at its depth, lifted
        {{1200, 900, -500}, {953, 800, -529}},    // beside it: onto the rounding, lowered
        {{-4000, 400, 4000}, {-3000, 400, 3000}}, // both straight limits
        {{-4000, 400, 5000}, {-3000, 400, 3000}},
        {{700, 400, -700}, {700, 400, -700}},     // within the depth allowed
        {{600, 400, 100}, {600, 400, 100}},
    };
    for (const Case &c : cases) {
        CAMERAVIEWSTRUCT v{};
        v.eyeX = c.in[0];
        v.eyeY = c.in[1];
        v.eyeZ = c.in[2];
        v.speedX = 9;
        CAMERA_BrakeAtLimits(&d, &v);
        EXPECT_EQ(v.eyeX, c.out[0]) << c.in[0] << "," << c.in[2];
        EXPECT_EQ(v.eyeY, c.out[1]) << c.in[0] << "," << c.in[2];
        EXPECT_EQ(v.eyeZ, c.out[2]) << c.in[0] << "," << c.in[2];
        EXPECT_EQ(v.speedX, 9); // speeds are the damping's
    }
}

// An angle outside its arc goes to the nearer end, also when the arc wraps
// through 0 and the angle lies just past its end.
TEST(CameraMaths, AngleInRange)
{
    struct Case {
        int32_t a, lo, hi, out;
    };
    const Case cases[] = {
        {15000, 10000, 20000, 15000}, {5000, 10000, 20000, 10000},  {30000, 10000, 20000, 20000},
        {50000, 10000, 20000, 10000}, {62000, 60000, 5000, 62000},  {3000, 60000, 5000, 3000},
        {6000, 60000, 5000, 5000},    {20000, 60000, 5000, 5000},   {40000, 60000, 5000, 60000},
        {59000, 60000, 5000, 60000},  {-3000, 60000, 5000, 62536},  {65536 + 15000, 10000, 20000, 15000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CAMERA_AngleInRange(c.a, c.lo, c.hi), c.out) << c.a << " in " << c.lo << ".." << c.hi;
    EXPECT_EQ(CAMERA_UnwrapAngle(65000, 500), 66036);
    EXPECT_EQ(CAMERA_UnwrapAngle(500, 65000), -536);
    EXPECT_EQ(CAMERA_UnwrapAngle(1000, 30000 + 131072), 30000);
    // The pull toward the middle of an arc: full at the ends, none there.
    EXPECT_EQ(CAMERA_ApproachAngle(0, 10000, ONE / 2, 5000), 5000);
    EXPECT_EQ(CAMERA_ApproachAngle(0, 10000, 1000, 10000), 9000);
    EXPECT_EQ(CAMERA_ApproachAngle(5, 5, 1000, 123), 123);
}

// With all damping modes 0 and no blends the eye stands exactly where the
// definition places it, every frame.
TEST_F(CameraTest, JumpPlacesTheEyeExactly)
{
    CAMERADEFSTRUCT d = still(0, 0, 0);
    d.eyeKind[0] = d.eyeKind[1] = d.eyeKind[2] = 1; // the ball's point plus the values
    d.eyeValue[0] = 300;
    d.eyeValue[1] = 200;
    d.eyeValue[2] = -300;
    d.aimAnchor = 1;
    d.headingKind = d.pitchKind = 2;
    for (int frame = 0; frame < 5; frame++) {
        ball(-200 * frame, 50 * frame, 300 * frame);
        CAMERA_ApplyDefinition(&d, 2);
        EXPECT_EQ(cameraview.eyeX, 300 - 200 * frame);
        EXPECT_EQ(cameraview.eyeY, 200 + 50 * frame);
        EXPECT_EQ(cameraview.eyeZ, -300 + 300 * frame);
        EXPECT_EQ(CAMERA_GetBlendProgress(), -1);
    }
    EXPECT_EQ(cameraview.fovH, 5461);
    EXPECT_EQ(cameraview.fovV, 4187);
}

// Eyes placed by kinds 2 and 4 jump on x and z whatever their damping,
// but damp on y; modes 3 and 4 jump on the frame of a cut, then damp.
TEST_F(CameraTest, DampingByAxisAndOnACut)
{
    CAMERADEFSTRUCT d = still(0, 0, 0);
    d.eyeKind[0] = d.eyeKind[2] = 4;
    d.eyeKind[1] = 1;
    d.eyeValue[1] = 500;
    for (int k = 0; k < 3; k++) {
        d.positionDamping[k] = 1;
        d.positionSpeedMin[k] = -10;
        d.positionSpeedMax[k] = 10;
    }
    d.basePoint[0] = 1000;
    d.basePoint[2] = -1000;
    d.eyeFraction[0] = d.eyeFraction[2] = ONE / 2;
    ball(0, 0, 0);
    CAMERA_ApplyDefinition(&d, 1);
    int32_t placed[3];
    CAMERA_PlaceEye(&d, placed);
    EXPECT_EQ(cameraview.eyeX, placed[0]);
    EXPECT_EQ(cameraview.eyeZ, placed[2]);
    EXPECT_LT(cameraview.eyeY, 50); // the spring, at most 10 a tick
    EXPECT_NEAR(placed[0], 500, 1); // half way from the base to the ball
    EXPECT_NEAR(placed[2], -500, 1);

    CAMERADEFSTRUCT e = still(800, 300, -800);
    for (int k = 0; k < 3; k++) {
        e.positionDamping[k] = 3;
        e.positionSpeedMin[k] = -10;
        e.positionSpeedMax[k] = 10;
    }
    CAMERA_ApplyDefinition(&e, 1); // a cut: jumps
    EXPECT_EQ(cameraview.eyeX, 800);
    e.eyeValue[0] = 1000;
    CAMERA_ApplyDefinition(&e, 1); // the same definition: the spring
    EXPECT_GT(cameraview.eyeX, 800);
    EXPECT_LE(cameraview.eyeX, 810);
}

// The limited mode with the "no limits" speed pair is on its goal in one
// frame; an elapsed count above 15 springs as 15.
TEST_F(CameraTest, LimitedWithoutLimitsAndTheSpringsCap)
{
    CAMERADEFSTRUCT d = still(0, 100, 0);
    d.positionDamping[0] = 2;
    d.positionAccelMin[0] = -1;
    d.positionAccelMax[0] = 1;
    CAMERA_ApplyDefinition(&d, 1);
    d.eyeValue[0] = 4000;
    CAMERA_ApplyDefinition(&d, 1);
    EXPECT_EQ(cameraview.eyeX, 4000);

    int32_t after[2];
    for (int i = 0; i < 2; i++) {
        CAMERADEFSTRUCT s = still(0, 100, 0);
        s.positionDamping[0] = 1;
        CAMERA_ResetBlend();
        camerastate.activeDefinition = nullptr;
        CAMERA_ApplyDefinition(&s, 1);
        s.eyeValue[0] = 4000;
        CAMERA_ApplyDefinition(&s, i == 0 ? 15 : 60);
        after[i] = cameraview.eyeX;
    }
    EXPECT_GT(after[0], 0);
    EXPECT_EQ(after[0], after[1]);
}

// A heading target across the 0/65535 seam is reached the short way; a
// heading arc with its start above its end wraps through 0.
TEST_F(CameraTest, AnglesTurnTheShortWayAndKeepTheirArc)
{
    CAMERADEFSTRUCT d = still(0, 100, 0);
    d.headingKind = d.pitchKind = 0;
    d.headingValue = 65000;
    CAMERA_ApplyDefinition(&d, 1);
    ASSERT_EQ(cameraview.heading, 65000);
    d.headingValue = 1000;
    d.angleDamping[0] = 1;
    for (int i = 0; i < 20; i++) {
        CAMERA_ApplyDefinition(&d, 1);
        EXPECT_LE(angledistance(cameraview.heading, 0), 1000) << i; // never round through the far side
    }
    EXPECT_LE(angledistance(cameraview.heading, 1000), 200);

    CAMERADEFSTRUCT arc = still(0, 100, 0);
    arc.headingKind = 0;
    arc.headingMin = 60000;
    arc.headingMax = 5000;
    arc.headingValue = 6000; // just past the arc's end
    CAMERA_ApplyDefinition(&arc, 1);
    EXPECT_EQ(cameraview.heading, 5000);
    arc.headingValue = 100;
    CAMERA_ApplyDefinition(&arc, 1);
    EXPECT_EQ(cameraview.heading, 100);
}

// Framing two aim players: the field of view from their spread, and 3640
// when one is missing; a size-framing kind raises its minimums in the
// loaded definition.
TEST_F(CameraTest, FieldOfViewByKind)
{
    ACTORSTRUCT &catcher = gamestate.actors[0], &batter = gamestate.actors[13];
    catcher.position[0] = 100;
    batter.position[0] = -100;
    gamestate.catcher = &catcher;
    CAMERADEFSTRUCT d = still(0, 0, -2000);
    d.aimAnchor = 7;
    d.aimAnchor2 = 6;
    d.headingKind = d.pitchKind = 8;
    CAMERA_ApplyDefinition(&d, 1);
    EXPECT_EQ(cameraview.fovH, 3640);
    EXPECT_EQ(d.aimPoint[0], 0); // not raised while a point is missing
    gamestate.batter = &batter;
    CAMERA_ApplyDefinition(&d, 1);
    EXPECT_EQ(d.aimPoint[0], 80);
    EXPECT_EQ(d.aimPoint[2], 800);
    // Spread 200 seen from 2000: atan(200 / 2000) in 16-bit angle units.
    EXPECT_NEAR(cameraview.fovH, 1040, 3);
    EXPECT_EQ(cameraview.fovV, (cameraview.fovH * 50244 + 32768) >> 16);

    CAMERADEFSTRUCT z = still(0, 0, -2000);
    z.zoom = ONE / 2;
    CAMERA_ApplyDefinition(&z, 1);
    EXPECT_EQ(cameraview.fovH, 2731);
    EXPECT_EQ(cameraview.fovV, 2094);
}

// A definition that blends travels from the old view and arrives at rest;
// the blend's rate comes from the definition unless it says -1.
TEST_F(CameraTest, ACutToABlendingDefinitionStartsABlend)
{
    CAMERADEFSTRUCT a = still(1000, 400, -1000), b = still(-1000, 400, 1000);
    a.headingKind = b.headingKind = 0;
    a.pitchKind = b.pitchKind = 0;
    CAMERA_ApplyDefinition(&a, 1);
    b.positionBlend = b.angleBlend = 1;
    b.blendRate = ONE;
    CAMERA_ApplyDefinition(&b, 1);
    EXPECT_EQ(CAMERA_GetBlendProgress(), 0);
    EXPECT_EQ(camerastate.blendRate, ONE);
    EXPECT_EQ(camerablendtarget.eyeX, -1000);
    EXPECT_EQ(camerablendtarget.speedX, 0);
    for (int i = 0; i < 300 && CAMERA_GetBlendProgress() >= 0; i++) {
        CAMERA_AdvanceBlend(BALL_Mul(camerastate.blendRate, 1));
        CAMERA_ApplyDefinition(&b, 1);
    }
    EXPECT_EQ(CAMERA_GetBlendProgress(), -1);
    EXPECT_EQ(cameraview.eyeX, -1000);
}

// The Head Cam looks through the running batter's eyes: level, the way he
// faces, in the kit's stance and run alike, whichever side he bats from.
TEST_F(CameraTest, HeadCamLooksWhereTheRunnerLooks)
{
    const CAMERADEFSTRUCT *d = named("Runner1st");
    ASSERT_NE(d, nullptr);
    ACTORSTRUCT &runner = gamestate.actors[13];
    runner.position[0] = -300;
    runner.position[2] = 420;
    camerafollowed = &runner;
    static int16_t angles[MOTION_MAXJOINTS][3];
    const struct {
        int sequence, facing, mirror;
    } cases[] = {{0, 128, 0}, {0, 128, 1}, {11, 256, 0}, {11, 256, 1}, {11, 900, 0}};
    for (const auto &c : cases) {
        KITSEQUENCESTRUCT s = KIT_MotionSequence(c.sequence, 0);
        ASSERT_FALSE(s.blocks.empty());
        for (int j = 0; j < s.joints; j++)
            for (int a = 0; a < 3; a++)
                angles[j][a] = s.blocks[0][3 + 3 * j + a];
        runner.motion.angles = angles;
        runner.motion.facing = c.facing;
        runner.motion.flags = c.mirror ? MOTIONFLAG_MIRROR : 0;
        camerastate.reselect = 1;
        CAMERA_ApplyDefinition(const_cast<CAMERADEFSTRUCT *>(d), 1);
        EXPECT_EQ(cameraview.pitch, 0) << c.sequence << " " << c.mirror;
        EXPECT_EQ(cameraview.heading, (c.facing * 64) & 0xFFFF) << c.sequence << " " << c.mirror;
        // A motion not bound to its player has no joints: the eye stands
        // over his feet.
        EXPECT_EQ(cameraview.eyeX, runner.position[0]);
        EXPECT_EQ(cameraview.eyeY, 24);
        EXPECT_EQ(cameraview.eyeZ, runner.position[2]);
    }
    runner.motion.angles = nullptr;
    camerafollowed = nullptr;
}
