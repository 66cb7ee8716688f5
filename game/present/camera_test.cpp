#include <gtest/gtest.h>

#include <cstring>

#include "game/present/cameratest.h"
#include "game/match/flow.h"

namespace {

// The director in a game: the kit's data installed, the game set up as the
// scene set-up does it, the opening break over.
class Director : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        gamesettings.cameras[0] = CAMVIEW_AUTOMATIC; // fielding view
        gamesettings.cameras[1] = CAMVIEW_FIELD;     // batting view
        CAMERA_InitForGame();
    }
    static void frame(int n = 1)
    {
        for (int i = 0; i < n; i++) {
            CAMERA_PreFrame();
            CAMERA_Update(1);
        }
    }
    static const char *shown(void)
    {
        return camerastate.activeDefinition != nullptr ? camerastate.activeDefinition->name : "";
    }
};

} // namespace

// The broadcast of one pitch: the batting view while the pitch is set up,
// the fielding view 30 ticks after the release, the later phases of a play
// that continues, the batting view again at the next set-up and the break
// cameras after the play.
TEST_F(Director, ThePitchAndThePlay)
{
    // The opening break is over before the first frame: the fly-in gives way.
    EXPECT_EQ(camerastate.mode, CAMMODE_IDLE);
    uint8_t *p = gamestate.play.b;
    p[PLAY_ATBATPHASE] = 1;
    frame();
    EXPECT_EQ(camerastate.mode, CAMMODE_BATTING);
    EXPECT_STREQ(shown(), "BatField");

    p[PLAY_ATBATPHASE] = 0; // the release
    frame(30);
    EXPECT_EQ(camerastate.mode, CAMMODE_BATTING);
    frame();
    EXPECT_EQ(camerastate.mode, CAMMODE_FIELD1);
    EXPECT_EQ(camerastate.fieldPhase, 1);
    EXPECT_STREQ(shown(), "FieldBox"); // Automatic: the box seat until the batting code says
    frame(5);
    EXPECT_EQ(camerastate.mode, CAMMODE_FIELD1);

    gamestate.flowstate = FLOW_PLAYON;
    frame();
    EXPECT_EQ(camerastate.mode, CAMMODE_FIELD2);
    frame(3);
    EXPECT_EQ(camerastate.mode, CAMMODE_FIELD2); // nothing in the air
    gamestate.ball.stepsToLanding = 40;
    frame();
    EXPECT_EQ(camerastate.mode, CAMMODE_FIELD3);
    EXPECT_EQ(camerastate.fieldPhase, 3);

    gamestate.flowstate = FLOW_GAMESTART;
    p[PLAY_BREAK] = 1;
    frame();
    EXPECT_EQ(camerastate.mode, CAMMODE_BREAK);
    const char *cut = shown();
    EXPECT_TRUE(strcmp(cut, "NewCam0") == 0 || strcmp(cut, "NewCam1") == 0) << cut; // the game's first cut

    p[PLAY_BREAK] = 0;
    p[PLAY_ATBATPHASE] = 1;
    frame();
    EXPECT_EQ(camerastate.mode, CAMMODE_BATTING);
    EXPECT_EQ(camerastate.fieldPhase, 0);
}

// In the derby the break flag does not send the camera to the break
// cameras: the batting view holds between the derby's pitches.
TEST_F(Director, TheDerbyKeepsTheBattingView)
{
    gamestate.play.b[PLAY_DERBY] = 1;
    gamestate.play.b[PLAY_BREAK] = 1;
    gamestate.play.b[PLAY_ATBATPHASE] = 1;
    frame();
    EXPECT_EQ(camerastate.mode, CAMMODE_BATTING);
}

// A ball behind home plate, as seen from behind it, turns any fielding
// column to the aerial camera.
TEST_F(Director, ABallBehindThePlateIsSeenFromAbove)
{
    struct Case {
        int32_t x, z;
        const char *name;
    };
    const Case cases[] = {
        {0, 0, "FieldBox"},         {-3000, 3000, "FieldBox"}, {-500, -100, "FieldBox"},
        {500, -500, "FieldAerial"}, {800, 100, "FieldAerial"}, {-200, -900, "FieldAerial"},
    };
    for (const Case &c : cases) {
        ball(c.x, 0, c.z);
        EXPECT_STREQ(CAMERA_PhaseDefinition(1, CAMVIEW_BOXSEAT)->name, c.name) << c.x << "," << c.z;
    }
    // An index outside the table is definition 0.
    cameraphases.words[1 + 11 + 2] = 500;
    ball(0, 0, 0);
    EXPECT_EQ(CAMERA_PhaseDefinition(1, CAMVIEW_BOXSEAT), cameradefinitions[0]);
    cameraphases.words[1 + 11 + 2] = -7;
    EXPECT_EQ(CAMERA_PhaseDefinition(1, CAMVIEW_BOXSEAT), cameradefinitions[0]);
}

// The replay cameras in turn; the derby has no Locked camera.
TEST_F(Director, ReplayCameraCycle)
{
    const int normal[] = {3, 4, 5, 6, 7, 0, 1, 2, 3};
    const int derby[] = {3, 4, 5, 7, 0, 1, 2, 3};
    for (int d = 0; d < 2; d++) {
        gamestate.play.b[PLAY_DERBY] = static_cast<uint8_t>(d);
        camerastate.viewChoice[1] = CAMVIEW_PRESS;
        CAMERA_SetReplayCamera(0);
        EXPECT_EQ(camerastate.mode, CAMMODE_REPLAY);
        const int *seq = d ? derby : normal;
        int n = d ? 8 : 9;
        EXPECT_EQ(CAMERA_GetReplayCamera(), seq[0]);
        for (int i = 1; i < n; i++) {
            camerastate.reselect = 0;
            CAMERA_SetReplayCamera(1);
            EXPECT_EQ(CAMERA_GetReplayCamera(), seq[i]) << "derby " << d << " step " << i;
            EXPECT_EQ(camerastate.reselect, seq[i] == 7 ? 1 : 0);
        }
        CAMERA_LeaveReplayMode();
        EXPECT_EQ(camerastate.mode, CAMMODE_IDLE);
    }
    camerastate.viewChoice[1] = CAMVIEW_LOCKED;
    CAMERA_SetReplayCamera(0);
    EXPECT_EQ(CAMERA_GetReplayCamera(), 6);
    camerastate.viewChoice[1] = CAMVIEW_AUTOMATIC;
    camerastate.autoFieldChoice = CAMVIEW_AERIAL;
    CAMERA_SetReplayCamera(0);
    EXPECT_EQ(CAMERA_GetReplayCamera(), 4);
    CAMERA_SetReplayCamera(2);
    EXPECT_EQ(CAMERA_GetReplayCamera(), 7);
    gamestate.play.b[PLAY_REPLAY] = 1;
    CAMERA_SetReplayCamera(0);
    CAMERA_Update(1);
    EXPECT_STREQ(shown(), "FieldAerial"); // replay camera 4: row 1's aerial column
}

TEST_F(Director, ModesAndViewChoices)
{
    CAMERA_SetMode(CAMMODE_BATTING);
    camerastate.reselect = 0;
    CAMERA_SetMode(CAMMODE_BATTING);
    EXPECT_EQ(camerastate.reselect, 0); // the same mode again does nothing
    CAMERA_SetMode(14);
    EXPECT_EQ(camerastate.mode, CAMMODE_BATTING);
    CAMERA_SetMode(CAMMODE_FIELD1);
    CAMERA_SetMode(200);
    EXPECT_EQ(camerastate.mode, CAMMODE_BATTING);

    // A new choice for the view on show is re-evaluated; the keys also cut.
    camerastate.reselect = camerastate.blendRestart = 0;
    CAMERA_SetSideCamera(CAMVIEW_FIELD, 0);
    EXPECT_EQ(camerastate.reselect, 0); // unchanged
    CAMERA_SetSideCamera(CAMVIEW_AERIAL, 1);
    EXPECT_EQ(camerastate.reselect, 0); // not on show
    CAMERA_SetSideCamera(CAMVIEW_PRESS, 0);
    EXPECT_EQ(camerastate.reselect, 1);
    EXPECT_EQ(camerastate.blendRestart, 0);
    CAMERA_SetSideCameraKeys(CAMVIEW_GROUND, 0);
    EXPECT_EQ(camerastate.blendRestart, 1);
    CAMERA_SetSideCamera(CAMVIEW_GROUND, 2); // no such side
    EXPECT_EQ(CAMERA_GetSideCameraChoice(2), 0);

    CAMERA_SetSideCamera(CAMVIEW_AUTOMATIC, 1);
    CAMERA_SetAutoFieldCamera(CAMVIEW_PRESS);
    EXPECT_EQ(CAMERA_GetSideCamera(1), CAMVIEW_PRESS);
    EXPECT_EQ(CAMERA_GetSideCameraChoice(1), CAMVIEW_AUTOMATIC);
    const int classes[14] = {0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    for (int m = 0; m < 14; m++) {
        camerastate.mode = m;
        EXPECT_EQ(CAMERA_GetViewClass(), classes[m]) << m;
    }
}

// The Head Cam follows the running batter; with nobody running the field
// level camera stands in.
TEST_F(Director, HeadCamFollowsTheRunningBatter)
{
    camerastate.viewChoice[0] = CAMVIEW_HEAD;
    CAMERA_SetMode(CAMMODE_BATTING);
    EXPECT_STREQ(shown(), "BatField");
    EXPECT_EQ(CAMERA_HeadCamPlayer(), nullptr);

    ACTORSTRUCT &batter = gamestate.actors[13];
    batter.lineupword = LINEUP_ONFIELD;
    gamestate.batter = &batter;
    CAMERA_SetCue(CUE_BATTER, 1);
    CAMERA_Update(1);
    EXPECT_STREQ(shown(), "Batter1st");
    EXPECT_EQ(camerafollowed, &batter);
    EXPECT_EQ(CAMERA_HeadCamPlayer(), &batter);
    gamestate.play.b[PLAY_BATTERLEFT] = 1;
    CAMERA_Update(1);
    EXPECT_STREQ(shown(), "Batter1stL");
    CAMERA_SetCue(CUE_BATTER, 0);
    CAMERA_Update(1);
    EXPECT_STREQ(shown(), "Runner1st");
    batter.status = STATUS_OUT;
    CAMERA_Update(1);
    EXPECT_STREQ(shown(), "BatField");
    EXPECT_EQ(CAMERA_HeadCamPlayer(), nullptr);

    // In the derby the batting view's Head Cam also rules the fielding
    // phases, and after the hit the batter is watched.
    batter.status = 0;
    gamestate.play.b[PLAY_DERBY] = 1;
    camerastate.viewChoice[1] = CAMVIEW_AUTOMATIC;
    CAMERA_SetMode(CAMMODE_FIELD2);
    EXPECT_STREQ(shown(), "Runner1st");
    CAMERA_SetCue(CUE_BATTER, 2);
    CAMERA_Update(1);
    EXPECT_STREQ(shown(), "BatterWatch");
}

// The game's set-up: a demo's fixed views, the derby's automatic fielding
// view, no shot carried over from the last game, and the television
// cameras off in a game that is not a manager's.
TEST_F(Director, EveryGameStartsClean)
{
    CAMERA_RequestShot(20, 0);
    ASSERT_EQ(camerastate.shotKind, SHOTKIND_SCRIPTED);
    gamesettings.cameraoptions[0] = 1;
    CAMERA_InitForGame();
    EXPECT_EQ(camerastate.shotKind, SHOTKIND_NORMAL);
    EXPECT_EQ(CAMERA_GetCurrentShot(), 0);
    EXPECT_EQ(camerastate.pendingShot, 0);
    EXPECT_EQ(gamesettings.cameraoptions[0], 0);
    EXPECT_EQ(CAMERA_TVCameraOn(), 0); // only manager games use them
    EXPECT_EQ(camerastate.tvRow, -1);
    EXPECT_EQ(camerastate.cutRequest, 1);
    EXPECT_EQ(camerastate.viewChoice[1], CAMVIEW_AUTOMATIC);
    EXPECT_EQ(camerastate.viewChoice[0], CAMVIEW_FIELD);
    EXPECT_STREQ(camerastate.replaySpecialDefinition->name, "RevSpec1");

    gamestate.play.b[PLAY_DEMOGAME] = 1;
    CAMERA_InitForGame();
    EXPECT_EQ(camerastate.viewChoice[1], CAMVIEW_BOXSEAT);
    EXPECT_EQ(camerastate.viewChoice[0], CAMVIEW_GROUND);
    gamestate.play.b[PLAY_DEMOGAME] = 0;
    gamestate.play.b[PLAY_DERBY] = 1;
    gamesettings.cameras[0] = CAMVIEW_PRESS;
    CAMERA_InitForGame();
    EXPECT_EQ(camerastate.viewChoice[1], CAMVIEW_AUTOMATIC);
    EXPECT_EQ(camerastate.mode, CAMMODE_BATTING); // no fly-in in the derby
    // The default start view.
    gamestate.play.b[PLAY_DERBY] = 0;
    cameraflyin.keyCount = 0;
    CAMERA_InitForGame();
    EXPECT_EQ(cameraview.heading, 8192);
    EXPECT_EQ(cameraview.pitch, 49152);
    EXPECT_EQ(cameraview.eyeY, 2400);
}
