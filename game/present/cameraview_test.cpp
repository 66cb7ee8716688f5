#include <gtest/gtest.h>

#include "game/present/cameratest.h"
#include "game/sim/wall.h"
#include "lib/sys/key.h"

namespace {

CAMERAVIEWSTRUCT view(int32_t heading, int32_t pitch, int32_t x, int32_t y, int32_t z)
{
    return {heading, pitch, x, y, z, 5461, 4187, 0, 0, 0, 0, 0};
}

} // namespace

// The curve meets its ends and their slopes (within the rounding of the
// 16.16 products).
TEST(CameraBlend, HermiteMeetsItsEnds)
{
    const int32_t cases[][4] = {{0, 1000, 0, 0}, {-500, 2500, 300, -200}, {40000, -2000, -5000, 0}};
    for (const auto &c : cases) {
        CUBICSTRUCT s = CAMERA_HermiteCoefficients(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(CAMERA_CubicValue(&s, 0), c[0]);
        EXPECT_NEAR(CAMERA_CubicValue(&s, 65536), c[1], 1);
        EXPECT_EQ(CAMERA_CubicSlope(&s, 0), c[2]);
        EXPECT_NEAR(CAMERA_CubicSlope(&s, 65536), c[3], 1);
    }
}

// A blend started while another runs begins where the view is, with the
// old blend's velocity: no jump and no kink.
TEST_F(CameraTest, ABlendStartedDuringAnotherHasNoKink)
{
    CAMERA_CopyView(nullptr);
    CAMERAVIEWSTRUCT a = view(0, 0, 0, 500, 0), b = view(0, 0, 4000, 500, 0), c = view(0, 0, 4000, 500, 4000);
    CAMERA_CopyView(&a);
    CAMERA_StartBlend(&b);
    for (int i = 0; i < 100; i++)
        CAMERA_AdvanceBlend(1);
    int32_t x = cameraview.eyeX;
    CAMERA_AdvanceBlend(1);
    int32_t step = cameraview.eyeX - x; // the old blend's last move
    ASSERT_GT(step, 0);
    x = cameraview.eyeX;
    CAMERA_StartBlend(&c);
    EXPECT_EQ(cameraview.eyeX, x);
    CAMERA_AdvanceBlend(1);
    EXPECT_NEAR(cameraview.eyeX - x, step, 2);
    EXPECT_EQ(cameraview.eyeZ >= 0, true);

    // A target equal to the running one changes nothing.
    int32_t progress = CAMERA_GetBlendProgress();
    CAMERAVIEWSTRUCT same = camerablendtarget;
    same.speedX = 77;
    CAMERA_StartBlend(&same);
    EXPECT_EQ(CAMERA_GetBlendProgress(), progress);
}

// Headings blend the short way round through 0, both ways; a rate of 0
// never moves; the blend ends exactly on its target.
TEST_F(CameraTest, BlendedHeadingsTakeTheShortWay)
{
    const int32_t cases[][2] = {{65000, 500}, {500, 65000}, {60000, 3000}};
    for (const auto &c : cases) {
        CAMERAVIEWSTRUCT from = view(c[0], 0, 0, 100, 0), to = view(c[1], 0, 0, 100, 0);
        CAMERA_SetBlendCurves(1, 1);
        CAMERA_CopyView(&from);
        CAMERA_StartBlend(&to);
        int32_t span = ((c[1] - c[0]) & 0xFFFF) > 32768 ? 65536 - ((c[1] - c[0]) & 0xFFFF) : (c[1] - c[0]) & 0xFFFF;
        for (int i = 0; i < 300 && CAMERA_GetBlendProgress() >= 0; i++) {
            CAMERA_AdvanceBlend(1);
            int32_t h = cameraview.heading & 0xFFFF;
            int32_t d0 = (h - c[0]) & 0xFFFF, d1 = (c[1] - h) & 0xFFFF;
            d0 = d0 > 32768 ? 65536 - d0 : d0;
            d1 = d1 > 32768 ? 65536 - d1 : d1;
            EXPECT_LE(d0 + d1, span + 2) << c[0] << "->" << c[1] << " at " << h;
        }
        EXPECT_EQ(CAMERA_GetBlendProgress(), -1);
        EXPECT_EQ(cameraview.heading, c[1]);
    }
    CAMERAVIEWSTRUCT a = view(0, 0, 0, 100, 0), b = view(0, 0, 900, 100, 0);
    CAMERA_CopyView(&a);
    CAMERA_StartBlend(&b);
    for (int i = 0; i < 1000; i++)
        EXPECT_EQ(CAMERA_AdvanceBlend(0), 0);
    EXPECT_EQ(cameraview.eyeX, 0);
    EXPECT_EQ(CAMERA_AdvanceBlend(1000), 65536);
    EXPECT_EQ(CAMERA_AdvanceBlend(1), 65536); // no blend runs
}

TEST(CameraOctant, SectorsAndBoundaries)
{
    // Octant of each sector's middle away from the boundaries.
    const int plain[32] = {7, 7, -1, 0, 0, 0, -1, 1, 1, 1, -1, 2, 2, 2, -1, 3,
                           3, 3, -1, 4, 4, 4, -1, 5, 5, 5, -1, 6, 6, 6, -1, 7};
    for (int sector = 0; sector < 32; sector++) {
        int32_t h = sector * 2048 + 1024;
        if (plain[sector] >= 0) {
            for (int previous = 0; previous < 8; previous++)
                EXPECT_EQ(CAMERA_HeadingOctant(h, previous), plain[sector]) << sector;
            continue;
        }
        // A boundary keeps a neighbouring octant and otherwise takes the
        // one before it.
        int before = plain[(sector + 31) % 32], after = plain[(sector + 1) % 32];
        EXPECT_EQ(CAMERA_HeadingOctant(h, before), before) << sector;
        EXPECT_EQ(CAMERA_HeadingOctant(h, after), after) << sector;
        EXPECT_EQ(CAMERA_HeadingOctant(h, (after + 3) % 8), before) << sector;
    }
    EXPECT_EQ(CAMERA_HeadingOctant(8192, 5), 0); // down the field
    EXPECT_EQ(CAMERA_HeadingOctant(65535, 0), 7);
    EXPECT_EQ(CAMERA_HeadingOctant(65536 + 8192, 5), 0);
}

// The fly-in: no keys and one key end at once (one key is shown), several
// keys are flown through and the view rests on the last; the fly-in stops
// when the opening break ends.
TEST_F(CameraTest, FlyInWithNoneOneOrSeveralKeys)
{
    gamestate.play.b[PLAY_BREAK] = 1;
    cameraflyin = FLYINSTRUCT{};
    cameraflyin.zoom = 65536;
    cameraflyin.speed = 65536;
    for (int k = 0; k < CAMERA_FLYINKEYS; k++)
        cameraflyin.keys[k] = view(8192, 60000, 1000 * k, 500 + k, -1000);

    CAMERA_StartFlyIn();
    EXPECT_EQ(camerastate.mode, CAMMODE_FLYIN);
    EXPECT_TRUE(CAMERA_FlyInDone());
    EXPECT_EQ(cameraview.eyeY, 0); // nothing shown

    cameraflyin.keyCount = 1;
    CAMERA_StartFlyIn();
    EXPECT_TRUE(CAMERA_FlyInDone());
    EXPECT_EQ(cameraview.eyeY, 500);
    EXPECT_EQ(CAMERA_GetBlendProgress(), -1);

    cameraflyin.keyCount = 3;
    CAMERA_StartFlyIn();
    EXPECT_FALSE(CAMERA_FlyInDone());
    EXPECT_EQ(cameraview.eyeY, 500);
    EXPECT_EQ(cameraview.fovH, 5461);
    int ticks = 0;
    while (!CAMERA_FlyInDone() && ticks < 2000) {
        CAMERA_Update(1);
        ticks++;
    }
    EXPECT_EQ(ticks, 2 * 256 + 2); // two segments of 256 ticks, and a start step after each
    EXPECT_EQ(cameraview.eyeY, 502);
    CAMERA_Update(1);
    EXPECT_EQ(cameraview.eyeY, 502);

    gamestate.play.b[PLAY_BREAK] = 0;
    CAMERA_Update(1);
    EXPECT_EQ(camerastate.mode, CAMMODE_IDLE);

    gamestate.play.b[PLAY_DERBY] = 1;
    CAMERA_StartFlyIn();
    EXPECT_EQ(camerastate.mode, CAMMODE_BATTING);
}

namespace {

// A straight outfield wall across the field at z = 2000, and two players.
class ManualCamera : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        walls = WALLSTRUCT{};
        walls.count = 1;
        walls.segments[0] = {-8000, 2000, 300, 8000, 2000, 300};
        gamestate.play.b[PLAY_REPLAY] = 1;
        camerastate.mode = CAMMODE_REPLAY;
        camerastate.replayCamera = 7;
        for (ACTORSTRUCT &a : gamestate.actors) {
            a.position[0] = 20000;
            a.position[2] = -20000;
        }
        CAMERA_ResetManualCamera();
        camerastate.manualTarget[0] = -200;
        camerastate.manualTarget[2] = 1000;
    }
    void TearDown() override
    {
        walls = WALLSTRUCT{};
        CameraTest::TearDown();
    }
};

enum { UP = 1, DOWN = 2, RIGHT = 4, LEFT = 8, SLOW = 0x200, ROTATE = 0x400, DISTANCE = 0x2000 };

} // namespace

// The target moves with the view's heading, never beyond the wall as seen
// from home plate; the eye is never beyond it nor below 80.
TEST_F(ManualCamera, WallAndHeightRules)
{
    cameramanualview.heading = 0; // looking down the first-base line: up moves +z
    CAMERA_ManualStep(0);
    for (int i = 0; i < 40; i++)
        CAMERA_ManualStep(UP);
    EXPECT_LT(camerastate.manualTarget[2], 2000);
    EXPECT_GT(camerastate.manualTarget[2], 1900 - 80);
    EXPECT_LT(cameraview.eyeZ, 2000);
    int32_t slow = camerastate.manualTarget[2];
    CAMERA_ManualStep(DOWN | SLOW);
    EXPECT_EQ(camerastate.manualTarget[2], slow - 20);

    // Looking up raises the pitch past the horizon: the eye would go below
    // 80 and the frame is undone.
    for (int i = 0; i < 40; i++)
        CAMERA_ManualStep(ROTATE | DOWN);
    EXPECT_GE(cameraview.eyeY, 80);
    const CAMERAVIEWSTRUCT held = cameramanualview;
    CAMERA_ManualStep(ROTATE | DOWN);
    EXPECT_EQ(cameramanualview.pitch, held.pitch);

    // Distance and zoom stay in their ranges.
    for (int i = 0; i < 60; i++)
        CAMERA_ManualStep(DISTANCE | UP | LEFT);
    EXPECT_EQ(camerastate.manualDistance, 320);
    EXPECT_EQ(camerastate.manualZoom, 13107);
    EXPECT_EQ(cameraview.fovH, (13107 * 5461 + 32768) >> 16);
}

// Coming within 75 of a player locks onto him; he is followed until a
// blocked move leaves him farther than 75 from the target.
TEST_F(ManualCamera, FollowsTheNearestPlayer)
{
    ACTORSTRUCT &runner = gamestate.actors[12];
    runner.position[0] = -200;
    runner.position[2] = 1170;
    cameramanualview.heading = 0;
    CAMERA_ManualStep(UP);
    EXPECT_EQ(camerastate.manualFollow, nullptr); // 90 away after the first move
    CAMERA_ManualStep(UP);
    ASSERT_EQ(camerastate.manualFollow, runner.position);
    // He runs on; the camera goes with him without a button.
    runner.position[2] = 1400;
    CAMERA_ManualStep(0);
    EXPECT_EQ(camerastate.manualTarget[2], 1400);
    EXPECT_EQ(cameraview.eyeZ, cameramanualview.eyeZ);
    // He runs so far beyond the wall's line that the eye would follow him
    // there: the frame is undone and the target left behind, so he is let go.
    runner.position[2] = 2900;
    CAMERA_ManualStep(0);
    EXPECT_EQ(camerastate.manualFollow, nullptr);
    EXPECT_EQ(camerastate.manualTarget[2], 1400);
}

// The keyboard free camera flies where the keys say and leaves when its
// flag is cleared.
TEST_F(CameraTest, FreeCameraMovesByKeysAndLeaves)
{
    CAMERAVIEWSTRUCT start = view(0, 0, 0, 300, 0);
    CAMERA_CopyView(&start);
    CAMERA_ToggleFreeCamera();
    CAMERA_Update(1);
    EXPECT_EQ(camerastate.mode, CAMMODE_FREE);
    keystatetable[0x48] = 1; // up: forward along the heading
    CAMERA_Update(1);
    keystatetable[0x48] = 0;
    EXPECT_EQ(cameraview.eyeZ, 64);
    keystatetable[3] = keystatetable[0x4D] = 1; // turn right
    CAMERA_Update(1);
    keystatetable[3] = keystatetable[0x4D] = 0;
    EXPECT_EQ(cameraview.heading, 512);
    keystatetable[7] = 1; // narrower
    for (int i = 0; i < 300; i++)
        CAMERA_Update(1);
    keystatetable[7] = 0;
    EXPECT_EQ(cameraview.fovH, 1000);
    EXPECT_EQ(cameraview.fovV, 1000 * 4187 / 5461);
    CAMERA_ToggleFreeCamera();
    CAMERA_Update(1);
    EXPECT_NE(camerastate.mode, CAMMODE_FREE);
}
