// The camera director: like a television director it shows the batter
// before the pitch from the view the batting player chose, switches to the
// fielding view once the ball is in play, cuts between television cameras
// in breaks and lets the user pick a replay camera. Each frame it decides
// which definition is evaluated.
#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"
#include "game/match/game.h"

// Mode, view choices and shot state meet in camerastate, which the functions here share with the
// rest of the camera module. CAMERA_InitForGame has to come first, since it loads the definitions
// and sets the starting state. CAMERA_PreFrame then turns the game state into a mode, and
// CAMERA_Update advances the blend and lets CAMERA_SelectShot turn mode and view choice into a
// definition to apply. CAMERA_SetMode also selects a shot at once, so whatever a shot depends on
// must be set before the mode changes.
CAMERASTRUCT camerastate;

namespace {

enum { SETTING_FIELDVIEW = 0, SETTING_BATVIEW = 1 };  // gamesettings.cameras

bool derbygame(void)
{
    return gamestate.play.b[PLAY_DERBY] != 0;
}

bool replayshown(void)
{
    return gamestate.play.b[PLAY_REPLAY] != 0;
}

// The phase table's definition index of a row and view choice.
int32_t phaseindex(int row, int column)
{
    // Word 0 is skipped and each row takes 11 words: row 2, column 3 is word 1 + 22 + 3 = 26. A
    // negative argument or a word past the table gives definition 0.
    int word = 1 + 11 * row + column;
    if (row < 0 || column < 0 || word >= CAMERA_PHASEWORDS)
        return 0;
    return cameraphases.words[word];
}

} // namespace

int CAMERA_TVCameraOn(void)
{
    return gamesettings.cameraoptions[CAMERAOPTION_TV] != 0;
}

int CAMERA_ActionCamerasOn(void)
{
    return gamesettings.cameraoptions[CAMERAOPTION_ACTION] != 0;
}

void CAMERA_InitForGame(void)
{
    CAMERASTRUCT &s = camerastate;
    CAMERA_LoadData();
    s.ballZone = -1;
    s.activeDefinition = nullptr;
    // The -1 values mean "none yet". For lastWantBattingView it matches neither 0 nor 1, so the
    // first frame that compares it counts as a change and sets a mode.
    s.tvRow = -1;
    s.freeCamera = 0;
    CAMERA_ResetManualCamera();
    s.wantBattingView = 0;
    s.lastWantBattingView = -1;
    s.fieldPhase = 0;
    s.battingViewHold = 0;
    s.cutRequest = 1;
    s.mode = CAMMODE_IDLE;
    s.autoFieldChoice = CAMVIEW_BOXSEAT;
    s.reselect = 0;
    s.blendRestart = 0;
    // The last game's scripted shot, television state and cues end here.
    CAMERA_ResetShots();
    camerafollowed = nullptr;

    // The television cameras belong to a manager game outside the derby,
    // the only games whose options page offers them. Every other game starts
    // with them off, so that its pause menu offers the two views (which the
    // television mode hides) and a later manager game starts with them off
    // until the manager turns them on again.
    const uint8_t *p = gamestate.play.b;
    if (!EMANAGER_IsActive() || derbygame())
        gamesettings.cameraoptions[CAMERAOPTION_TV] = 0;
    // A demo game takes fixed views and ignores the user's settings; a derby keeps the batting
    // setting but forces the fielding view to automatic.
    if (p[PLAY_DEMOGAME]) {
        s.viewChoice[1] = CAMVIEW_BOXSEAT;
        s.viewChoice[0] = CAMVIEW_GROUND;
    } else {
        s.viewChoice[1] = derbygame() ? static_cast<int>(CAMVIEW_AUTOMATIC) : gamesettings.cameras[SETTING_FIELDVIEW];
        s.viewChoice[0] = gamesettings.cameras[SETTING_BATVIEW];
    }

    CAMERAVIEWSTRUCT start = {0, 0, 0, 0, 0, 5461, 4187, 0, 0, 0, 0, 0};
    CAMERA_DefaultView(&start);
    CAMERA_CopyView(&start);
    cameraworkview = cameraview;

    // The index is tested here because CAMERA_DefinitionAt would answer a missing name's negative
    // index with definition 0; the pointer stays null instead.
    int special = CAMERA_FindDefinition("RevSpec1");
    s.replaySpecialDefinition = special >= 0 ? CAMERA_DefinitionAt(special) : nullptr;
    CAMERA_StartFlyIn();
}

// An unknown mode becomes the batting mode. Setting the current mode again does nothing, so
// callers may repeat it every frame without forcing a reselect. A real change selects a shot
// immediately with zero elapsed ticks.
void CAMERA_SetMode(int mode)
{
    if (mode > CAMMODE_IDLE || mode < 0)
        mode = CAMMODE_BATTING;
    if (mode == camerastate.mode)
        return;
    camerastate.mode = mode;
    camerastate.reselect = 1;
    CAMERA_SelectShot(0);
}

void CAMERA_PreFrame(void)
{
    CAMERASTRUCT &s = camerastate;
    const BALLSTRUCT &ball = gamestate.ball;
    // The ground point is refreshed before any early return, so it follows the ball in every mode.
    cameraballground[0] = ball.position[0];
    cameraballground[1] = 0;
    cameraballground[2] = ball.position[2];
    // These modes, fly-in, free and replay among them, are not overruled here. Resetting the last
    // wanted view to -1 makes the first ordinary frame afterwards pick a mode afresh.
    if (s.mode >= 7 && s.mode <= CAMMODE_REPLAY) {
        s.lastWantBattingView = -1;
        return;
    }
    if (s.mode == 6)
        return;
    const uint8_t *p = gamestate.play.b;
    int ticks = gameticks.frameticks > 0 ? gameticks.frameticks : 1;
    int wanted;
    if (replayshown()) {
        wanted = 0;
    } else if (p[PLAY_ATBATPHASE] == 0 && p[PLAY_BREAK] != 0 && !derbygame()) {
        // Both are cleared so that a batting view wanted after the break counts as a change and
        // replaces the break camera.
        s.wantBattingView = s.lastWantBattingView = 0;
        if (s.mode != CAMMODE_BREAK)
            CAMERA_SetMode(CAMMODE_BREAK);
        return;
    } else {
        // The batting view stays on for 30 ticks after the release.
        if (p[PLAY_ATBATPHASE] != 0) {
            s.battingViewHold = 30;
        } else {
            int hold = s.battingViewHold - ticks;
            // At one tick a frame the hold runs 29, 28 and so on to 0, which keeps the batting
            // view for 30 frames; the next gives -1 and ends it. The floor of -50 keeps the value
            // within its 8 bits.
            s.battingViewHold = static_cast<int8_t>(hold < -50 ? -50 : hold);
        }
        wanted = s.battingViewHold >= 0 ? 1 : 0;
    }
    s.wantBattingView = static_cast<int8_t>(wanted);
    if (wanted != s.lastWantBattingView) {
        s.lastWantBattingView = static_cast<int8_t>(wanted);
        if (wanted) {
            CAMERA_SetMode(CAMMODE_BATTING);
            s.fieldPhase = 0;
        } else {
            // The old zone is dropped and a new one worked out before CAMERA_SetMode, which
            // already selects a shot.
            s.ballZone = -1;
            CAMERA_BallZone(1);
            CAMERA_SetMode(CAMMODE_FIELD1);
            s.fieldPhase = 1;
        }
        return;
    }
    // The fielding phase only moves forward until the batting view returns. The first frame of
    // play gives phase 2, and a later one with steps left to the ball's landing gives phase 3;
    // repeats of phase 3 are ignored by CAMERA_SetMode.
    if (wanted == 0 && gamestate.flowstate == FLOW_PLAYON) {
        if (s.fieldPhase < 2) {
            s.fieldPhase = 2;
            CAMERA_SetMode(CAMMODE_FIELD2);
        } else if (ball.stepsToLanding != 0) {
            s.fieldPhase = 3;
            CAMERA_SetMode(CAMMODE_FIELD3);
        }
    }
}

void CAMERA_Update(int ticks)
{
    CAMERASTRUCT &s = camerastate;
    if (ticks <= 0)
        ticks = 1;
    // The fly-in drives the view alone: no blend is advanced and no shot selected while it runs.
    if (s.mode == CAMMODE_FLYIN) {
        CAMERA_FlyInStep(ticks);
        return;
    }
    // The rate is 16.16 and ticks a plain integer, so the product is in whole steps: a rate of 8.0
    // over 2 ticks gives 16, where 256 is a complete blend.
    CAMERA_AdvanceBlend(BALL_Mul(s.blendRate, ticks));
    if (s.freeCamera && s.mode != CAMMODE_FREE)
        CAMERA_SetMode(CAMMODE_FREE);
    CAMERA_SelectShot(ticks);
}

CAMERADEFSTRUCT *CAMERA_PhaseDefinition(int row, int column)
{
    // A ball behind home plate, seen from behind the plate, is framed
    // from above.
    const int32_t *b = gamestate.ball.position;
    // The angle is taken from a point 10 feet behind the plate on both axes. Adding 7168 moves the
    // accepted wedge, centred on the line through the middle of fair ground, to 0..30720. A ball
    // on the plate gives 8192 + 7168 = 15360 and keeps its column; one at (320, -320) gives 48128
    // and gets the aerial view.
    int32_t a = (atan16(-(b[0] - 160), b[2] + 160) + 7168) & 0xFFFF;
    if (a > 30720)
        column = CAMVIEW_AERIAL;
    return CAMERA_DefinitionAt(phaseindex(row, column));
}

ACTORSTRUCT *CAMERA_RunningBatter(void)
{
    ACTORSTRUCT *b = gamestate.batter;
    if (b == nullptr || (b->lineupword & LINEUP_ONFIELD) == 0 || (b->status & STATUS_OUT) != 0)
        return nullptr;
    return b;
}

// Returns 0 with nothing applied when no batter is running, and the caller then falls back to the
// field view. The followed player is stored before the definition is applied, because definitions
// can anchor to him; with no runner it is cleared.
int CAMERA_ChooseRoleShot(int phase, int elapsed)
{
    static const char *const roles[3][4] = {
        {"Pitcher1st", "Field1st", "Throw1st", "Throw1st"},
        {"Batter1st", "Runner1st", "Runner1st", "Runner1st"},
        {"Runner1st", "Runner1st", "Runner1st", "Runner1st"},
    };
    ACTORSTRUCT *runner = CAMERA_RunningBatter();
    camerafollowed = runner;
    if (runner == nullptr)
        return 0;
    int cue = CAMERA_GetCue(CUE_BATTER);
    int role = cue != 0 ? 1 : 2;
    if (phase < 0 || phase > 3)
        phase = 0;
    const char *name;
    // The derby's cue 2 is tested first, so it wins over the left-handed variant.
    if (derbygame() && cue == 2)
        name = "BatterWatch";
    else if (role == 1 && gamestate.play.b[PLAY_BATTERLEFT] == 1)
        name = "Batter1stL";
    else
        name = roles[role][phase];
    CAMERA_ApplyDefinition(CAMERA_NamedDefinition(name), elapsed);
    return 1;
}

// Sources are tried in order of priority: scripted shot, Locked camera, television camera, then
// the mode's own view. A scripted or television shot that returns 0 passes control on to the next.
void CAMERA_SelectShot(int elapsed)
{
    CAMERASTRUCT &s = camerastate;
    bool fieldmodes = s.mode >= CAMMODE_FIELD1 && s.mode <= CAMMODE_FIELD3;
    if (s.mode != CAMMODE_FREE && !replayshown() && s.shotKind == SHOTKIND_SCRIPTED)
        if (CAMERA_RunScriptedShot(elapsed))
            return;
    if (s.viewChoice[1] == CAMVIEW_LOCKED && fieldmodes) {
        CAMERA_LockedShot(elapsed);
        return;
    }
    if (s.viewChoice[1] != CAMVIEW_LOCKED && CAMERA_TVCameraOn() && s.mode != CAMMODE_REPLAY && !replayshown())
        if (CAMERA_TVCameraAuto(elapsed))
            return;
    switch (s.mode) {
    case CAMMODE_BATTING: {
        int c = s.viewChoice[0];
        if (c == CAMVIEW_HEAD) {
            if (CAMERA_ChooseRoleShot(0, elapsed))
                return;
            c = CAMVIEW_FIELD;
        }
        CAMERA_ApplyDefinition(CAMERA_DefinitionAt(phaseindex(0, c)), elapsed);
        break;
    }
    case CAMMODE_FIELD1:
    case CAMMODE_FIELD2:
    case CAMMODE_FIELD3: {
        int c = CAMERA_GetSideCamera(1);
        // In a derby the head view chosen for batting carries on into the fielding phases.
        if (c == CAMVIEW_HEAD || (derbygame() && s.viewChoice[0] == CAMVIEW_HEAD)) {
            if (CAMERA_ChooseRoleShot(s.mode, elapsed))
                return;
            c = CAMVIEW_FIELD;
        }
        CAMERA_ApplyDefinition(CAMERA_PhaseDefinition(s.mode, c), elapsed);
        break;
    }
    case CAMMODE_BREAK:
    case 5: CAMERA_TVCameraShot(elapsed); break;
    case CAMMODE_FREE: CAMERA_DebugFreeCamera(); break;
    case CAMMODE_REPLAY: {
        // Values 0 to 4 are view choices in the first fielding row, 5 is the field view of the
        // batting row, 6 the Locked camera and 7 the manual one.
        int r = s.replayCamera;
        if (r >= 0 && r <= 4)
            CAMERA_ApplyDefinition(CAMERA_PhaseDefinition(1, r), elapsed);
        else if (r == 5)
            CAMERA_ApplyDefinition(CAMERA_PhaseDefinition(0, 1), elapsed);
        else if (r == 6)
            CAMERA_LockedShot(elapsed);
        else if (r == 7)
            CAMERA_ManualControl();
        break;
    }
    default: break; // the view stays
    }
}

void CAMERA_SetSideCamera(int choice, int side)
{
    CAMERASTRUCT &s = camerastate;
    if (side != 0 && side != 1)
        return;
    // Side numbers are compared directly with mode numbers: 0 is batting, 1 the first fielding
    // phase.
    if (s.mode == side && choice != s.viewChoice[side])
        s.reselect = 1;
    s.viewChoice[side] = choice;
}

void CAMERA_SetSideCameraKeys(int choice, int side)
{
    if (side != 0 && side != 1)
        return;
    CAMERA_SetSideCamera(choice, side);
    camerastate.blendRestart = 1;
}

void CAMERA_SetAutoFieldCamera(int choice)
{
    camerastate.autoFieldChoice = choice;
}

// Resolves an automatic fielding choice to the stored automatic view, whereas
// CAMERA_GetSideCameraChoice returns the choice as set.
int CAMERA_GetSideCamera(int side)
{
    if (side != 0 && side != 1)
        return 0;
    int c = camerastate.viewChoice[side];
    return side == 1 && c == CAMVIEW_AUTOMATIC ? camerastate.autoFieldChoice : c;
}

int CAMERA_GetSideCameraChoice(int side)
{
    return side == 0 || side == 1 ? camerastate.viewChoice[side] : 0;
}

int CAMERA_GetViewClass(void)
{
    int m = camerastate.mode;
    return m == CAMMODE_BATTING ? 0 : m <= CAMMODE_FIELD3 ? 1 : 2;
}

// With 1 it steps to the next replay camera, with 2 it goes to the manual one, and any other value
// starts from the fielding view.
void CAMERA_SetReplayCamera(int how)
{
    CAMERASTRUCT &s = camerastate;
    if (s.mode != CAMMODE_REPLAY)
        CAMERA_SetMode(CAMMODE_REPLAY);
    if (how == 1) {
        s.replayCamera++;
        // A derby skips the Locked camera: from 5 the step gives 6, which becomes 7, and the next
        // step wraps to 0.
        if (derbygame() && s.replayCamera == 6)
            s.replayCamera = 7;
        if (s.replayCamera >= 8)
            s.replayCamera = 0;
        if (s.replayCamera == 7)
            s.reselect = 1;
    } else if (how == 2) {
        if (s.replayCamera != 7) {
            s.replayCamera = 7;
            s.reselect = 1;
        }
    } else {
        int c = CAMERA_GetSideCamera(1);
        // Locked is view choice 7 but replay camera 6; copied unchanged it would select the manual
        // camera.
        s.replayCamera = c == CAMVIEW_LOCKED ? 6 : c;
    }
}

int CAMERA_GetReplayCamera(void)
{
    return camerastate.replayCamera;
}

// Idle has no view of its own. CAMERA_PreFrame left the last wanted view at -1 during the replay,
// so its next ordinary frame chooses the mode again.
void CAMERA_LeaveReplayMode(void)
{
    if (camerastate.mode == CAMMODE_REPLAY)
        CAMERA_SetMode(CAMMODE_IDLE);
}

// Gives the running batter only while the head view can really be in use: a normal shot,
// television cameras off, no replay and the head view chosen for batting. Otherwise it is null.
ACTORSTRUCT *CAMERA_HeadCamPlayer(void)
{
    const CAMERASTRUCT &s = camerastate;
    if (s.shotKind != SHOTKIND_NORMAL || CAMERA_TVCameraOn() || replayshown() || s.viewChoice[0] != CAMVIEW_HEAD)
        return nullptr;
    return CAMERA_RunningBatter();
}
