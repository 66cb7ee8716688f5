#include <gtest/gtest.h>

#include <cstring>

#include "game/present/cameratest.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

namespace {

class Shots : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        camerastate.mode = CAMMODE_IDLE; // nothing but the shot chooses
    }
    static const char *shown(void)
    {
        return camerastate.activeDefinition != nullptr ? camerastate.activeDefinition->name : "";
    }
};

} // namespace

// A strikeout: the shot shows at once and ends 240 ticks after the request
// of shot 0 that follows it.
TEST_F(Shots, ScriptedShotHoldsThenEnds)
{
    CAMERA_RequestShot(18, 0);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 18);
    CAMERA_RequestShot(0, 240);
    for (int t = 1; t < 240; t++) {
        CAMERA_Update(1);
        ASSERT_EQ(CAMERA_GetCurrentShot(), 18) << t;
        ASSERT_STREQ(shown(), "Strikeout B");
    }
    CAMERA_Update(1);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 0);
    EXPECT_EQ(camerastate.shotKind, SHOTKIND_NORMAL);
    EXPECT_EQ(CAMERA_ScriptedShot(), -1);

    // Ids outside 1..30 are shot 0.
    CAMERA_RequestShot(31, 0);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 0);
}

// What a request or a shortening does to the pending shot.
TEST_F(Shots, RequestsAndShortening)
{
    CAMERA_RequestShot(5, 0);
    CAMERA_RequestShot(0, 100); // pending 0 for 100 ticks
    camerastate.shotHold = 100;
    CAMERA_RequestShot(5, 0); // the shot on show: ignored
    EXPECT_EQ(camerastate.pendingShot, 0);
    CAMERA_RequestShot(0, 50); // the pending shot with a shorter hold: ignored
    EXPECT_EQ(camerastate.shotHold, 100);
    CAMERA_RequestShot(0, 100); // equal: replaces
    EXPECT_EQ(camerastate.shotHold, 100);
    CAMERA_RequestShot(0, 180); // longer: replaces
    EXPECT_EQ(camerastate.shotHold, 180);
    CAMERA_RequestShotShorten(0, 200); // a longer shortening: ignored
    EXPECT_EQ(camerastate.shotHold, 180);
    CAMERA_RequestShotShorten(0, 30); // shorter: takes
    EXPECT_EQ(camerastate.shotHold, 30);
    CAMERA_RequestShotShorten(5, 0); // the shot on show: ignored
    EXPECT_EQ(camerastate.pendingShot, 0);
    CAMERA_RequestShotShorten(0, 0);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 0);
    EXPECT_EQ(CAMERA_ScriptedShotRunning(), 0);
}

// With the action cameras off the shot is not shown but its state runs;
// a shot the data lack ends itself at once.
TEST_F(Shots, ActionCamerasOffAndMissingShots)
{
    gamesettings.cameraoptions[1] = 0;
    CAMERA_RequestShot(20, 0);
    CAMERA_Update(1);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 20);
    EXPECT_STRNE(shown(), "Homerun");
    gamesettings.cameraoptions[1] = 1;
    CAMERA_Update(1);
    EXPECT_STREQ(shown(), "Homerun");

    CAMERADEFSTRUCT only = still(0, 100, 0);
    snprintf(only.name, sizeof only.name, "only");
    ASSERT_TRUE(CAMERA_InstallDefinitions(&only, 1));
    camerastate.activeDefinition = nullptr;
    CAMERA_RequestShot(3, 0);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 3); // not yet looked up
    CAMERA_Update(1);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 0);
    EXPECT_EQ(camerastate.shotKind, SHOTKIND_NORMAL);
}

// The batter after a play: shown while he is on the field; once he has
// left it (the retired batter gone into the dugout, where nobody draws him)
// the shot ends instead of showing the grass where he stood.
TEST_F(Shots, APlayersShotEndsWhenHeLeavesTheField)
{
    ACTORSTRUCT *batter = &gamestate.actors[16];
    gamestate.batter = batter;
    batter->lineupword = LINEUP_ONFIELD;
    batter->position[0] = 300;
    batter->position[2] = 800;
    CAMERA_RequestShot(27, 0);
    CAMERA_RequestShot(0, 150);
    CAMERA_Update(1);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 27);
    EXPECT_STREQ(shown(), "BatterAway2");
    batter->position[0] = batter->position[2] = 560; // at the dugout
    batter->lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
    CAMERA_Update(1);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 0);
    EXPECT_EQ(camerastate.shotKind, SHOTKIND_NORMAL);
}

// The throw's shot by the base and where the thrower stands.
TEST(CameraThrowShot, ByBaseAndThrower)
{
    struct Case {
        int base;
        int32_t x, z;
        int bunt, shot;
    };
    const Case cases[] = {
        {1, -2000, 1000, 1, 7},  {1, -500, 500, 0, 7},     {1, -2000, 1600, 0, 5}, {1, -2000, 1000, 0, 6},
        {1, -700, 719, 0, 7},    {1, -720, 500, 0, 6},     {2, -1600, 1600, 0, 8}, {2, -1000, 4000, 0, 9},
        {2, -3200, 3200, 0, 10}, {2, -4000, 1000, 0, 11},  {3, -1920, 1920, 0, 12}, {3, -1000, 4000, 0, 13},
        {3, -3200, 3200, 0, 14}, {3, -4000, 1000, 0, 15},  {4, -3000, 500, 0, 16}, {4, -500, 3000, 0, 17},
        {4, 300, 300, 0, 17},    {2, 500, 2500, 0, 9},    {0, 0, 0, 0, 0},        {5, 0, 0, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CAMERA_ThrowShotFor(c.base, c.x, c.z, c.bunt), c.shot) << c.base << " " << c.x << "," << c.z;
}

// A throw to a base a runner is still heading for gets its shot; a throw
// to the pitcher, to no base, or to a base nobody runs to gets none.
TEST_F(Shots, ShotForThrow)
{
    FIELDER_InitFieldPoints();
    ACTORSTRUCT &thrower = gamestate.actors[6], &receiver = gamestate.actors[5], &runner = gamestate.actors[12];
    thrower.position[0] = -4000;
    thrower.position[2] = 1000;
    const int32_t *third = gamestate.fieldpoints.bases[3];
    memcpy(receiver.position, third, sizeof receiver.position);
    gamestate.pitcher = &gamestate.actors[1];
    CAMERA_ShotForThrow(&thrower, &receiver);
    EXPECT_EQ(camerastate.pendingShot, 0); // nobody runs to third
    runner.lineupword = LINEUP_ONFIELD;
    runner.targetbase = 3;
    runner.runticks = 30;
    memcpy(runner.target, third, sizeof runner.target);
    gamestate.runners[2] = &runner;
    CAMERA_ShotForThrow(&thrower, gamestate.pitcher);
    EXPECT_EQ(camerastate.pendingShot, 0);
    CAMERA_ShotForThrow(&thrower, &receiver);
    EXPECT_EQ(camerastate.pendingShot, 15); // from left field
    EXPECT_EQ(camerastate.shotHold, 5);
    receiver.position[0] = -700; // off the base
    CAMERA_ResetShots();
    CAMERA_ShotForThrow(&thrower, &receiver);
    EXPECT_EQ(camerastate.pendingShot, 0);
}

// The ball zones keep the zone of the last frame within 32 units of the
// infield's edge and 5 angle units of the outfield's boundaries, so a ball
// on a boundary does not flicker between two cameras.
TEST(CameraZones, Hysteresis)
{
    // Out along the line to centre field: the infield's edge.
    for (int d = 1100; d <= 1260; d += 4) {
        int32_t x = -848 - d * 46341 / 65536, z = 848 + d * 46341 / 65536;
        int32_t r = length2d(x + 848, z - 848);
        EXPECT_EQ(CAMERA_ClassifyBallZone(x, z, -1), r <= 1176 ? 0 : 2) << r;
        EXPECT_EQ(CAMERA_ClassifyBallZone(x, z, 0), r <= 1208 ? 0 : 2) << r;
        EXPECT_EQ(CAMERA_ClassifyBallZone(x, z, 2), r <= 1144 ? 0 : 2) << r;
    }
    // Round the outfield: right field to centre field and centre to left.
    for (int step = 0; step <= 120; step++) {
        int32_t angle16 = 3000 + step * 100;
        int32_t x = -368 - (3000 * sin16(angle16) >> 16), z = 368 + (3000 * cos16(angle16) >> 16);
        int32_t b = atan10(-(x + 368), z - 368) & 1023;
        int free = b < 80 ? 3 : b > 176 ? 1 : 2;
        EXPECT_EQ(CAMERA_ClassifyBallZone(x, z, -1), free) << b;
        EXPECT_EQ(CAMERA_ClassifyBallZone(x, z, 3), b < 85 ? 3 : b > 176 ? 1 : 2) << b;
        EXPECT_EQ(CAMERA_ClassifyBallZone(x, z, 2), b < 75 ? 3 : b > 181 ? 1 : 2) << b;
        EXPECT_EQ(CAMERA_ClassifyBallZone(x, z, 1), b < 80 ? 3 : b > 171 ? 1 : 2) << b;
    }
    // Foul ground.
    EXPECT_EQ(CAMERA_ClassifyBallZone(400, 1000, -1), 6);
    EXPECT_EQ(CAMERA_ClassifyBallZone(300, -600, -1), 5);
    EXPECT_EQ(CAMERA_ClassifyBallZone(-1000, -400, -1), 4);
    EXPECT_EQ(CAMERA_ClassifyBallZone(-600, 600, -1), 0);
}

// The Locked camera: by the ball's landing point while it flies free, by
// the ball when it has landed or is held.
TEST_F(Shots, LockedCameraByZone)
{
    camerastate.viewChoice[1] = CAMVIEW_LOCKED;
    camerastate.ballZone = -1;
    gamestate.ball.targetPoint[0] = -4000;
    gamestate.ball.targetPoint[2] = 1000;
    CAMERA_SetMode(CAMMODE_FIELD1);
    EXPECT_STREQ(shown(), "LeftfieldLocked");
    EXPECT_EQ(camerastate.ballZone, 1);
    gamestate.ball.groundContacts = 1;
    ball(-600, 0, 600);
    CAMERA_Update(1);
    EXPECT_STREQ(shown(), "InfieldLocked");
    EXPECT_EQ(camerastate.blendRestart, 0); // every Locked frame is a cut
    EXPECT_EQ(CAMERA_GetBlendProgress(), -1);
}

// The television cameras: a row the state has not chosen shows row 0, the
// batter row is turned to the batter's side, an empty break list shows
// nothing new and long lists are cut to the table.
TEST_F(Shots, TelevisionRowsAndBreakLists)
{
    camerastate.tvRow = -1;
    EXPECT_STREQ(CAMERA_TVRowDefinition(-1)->name, "TVWide");
    EXPECT_STREQ(CAMERA_TVRowDefinition(99)->name, "TVWide");
    CAMERADEFSTRUCT *batter = named("TVBatter");
    ASSERT_NE(batter, nullptr);
    int32_t heading = batter->headingValue, x = batter->eyeValue[0], z = batter->eyeValue[2];
    ASSERT_LT(heading, 8192);
    EXPECT_EQ(CAMERA_TVRowDefinition(1), batter); // a batter on the right: turned
    EXPECT_EQ(batter->headingValue, 16384 - heading);
    EXPECT_EQ(batter->eyeValue[0], -z);
    EXPECT_EQ(batter->eyeValue[2], -x);
    CAMERA_TVRowDefinition(1); // already his side: kept
    EXPECT_EQ(batter->headingValue, 16384 - heading);
    gamestate.play.b[PLAY_BATTERLEFT] = 1;
    CAMERA_TVRowDefinition(1);
    EXPECT_EQ(batter->headingValue, heading);

    // The automatic part in an idle mode: row 0 at once.
    EXPECT_EQ(CAMERA_TVCameraAuto(1), 1);
    EXPECT_STREQ(shown(), "TVWide");
    // A fielding play picks the row by the ball's direction after the hold.
    camerastate.mode = CAMMODE_FIELD1;
    gamestate.ball.targetPoint[0] = -4000;
    gamestate.ball.targetPoint[2] = 500;
    for (int i = 0; i < 40; i++)
        CAMERA_TVCameraAuto(1);
    EXPECT_EQ(camerastate.tvRow, 4);
    EXPECT_STREQ(shown(), "TVLeft");

    gamestate.play.b[PLAY_BREAK] = 1;
    camerastate.mode = CAMMODE_BREAK;
    camerastate.cutRequest = 0;
    camerastate.reselect = 1;
    cameraphases.words[44] = 0;
    camerastate.activeDefinition = nullptr;
    EXPECT_EQ(CAMERA_TVCameraShot(1), 0);
    EXPECT_EQ(camerastate.activeDefinition, nullptr);
    cameraphases.words[44] = 1000; // only the 32 entries of the table
    for (int i = 0; i < 32; i++)
        cameraphases.words[45 + i] = CAMERA_FindDefinition("BreakDugout");
    cameraphases.words[77] = CAMERA_FindDefinition("Homerun"); // beyond the list
    for (int i = 0; i < 50; i++) {
        camerastate.reselect = 1;
        EXPECT_EQ(CAMERA_TVCameraShot(1), 1);
        ASSERT_STREQ(shown(), "BreakDugout");
    }
    camerastate.cutRequest = 2;
    CAMERA_TVCameraShot(1);
    EXPECT_EQ(strncmp(shown(), "Home Run0", 9), 0);
    EXPECT_EQ(camerastate.cutRequest, 0);
    CAMERA_StartCelebration(1);
    CAMERA_TVCameraShot(1);
    EXPECT_STREQ(shown(), "WSPlayerCam");
    gamestate.play.b[PLAY_BREAK] = 0;
    CAMERA_TVCameraShot(1);
    EXPECT_EQ(camerastate.mode, CAMMODE_IDLE);
}
