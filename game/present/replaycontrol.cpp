// Playback of the instant replay: entering and leaving it, and the tape
// deck the replay's owner drives each logic tick (play, stop, rewind, frame
// steps, the newest and oldest frame, the next camera, the help page).
#include "game/present/present.h"
#include "game/present/replayio.h"
#include "game/render/render.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"

// The live scene was saved into the block since the pause menu last let
// play go on; a replay entered again keeps that first saved scene.
static bool livesaved;
// The held frame-step button has stepped fast at least once: letting go
// of it then ends the fast steps.
static bool faststepped;

void REPLAY_ClearLiveSaved(void) { livesaved = false; }

static uint8_t &replayflag(void) { return gamestate.play.b[PLAY_REPLAY]; }

// The replay clock runs with real logic ticks; the 16-bit stamps are
// compared by their wrapping difference.
static void clocktoshown(void) { gameticks.replayticks = (uint32_t)REPLAYIO_Stamp(REPLAYIO_Shown()); }

static bool clockreached(void)
{
    return (int16_t)(uint16_t)(gameticks.replayticks - (uint32_t)REPLAYIO_Stamp(REPLAYIO_Shown())) >= 0;
}

static void setvcr(int state) { REPLAYIO_SetHalf(REPLAY_VCRSTATEAT, (uint32_t)state); }

static void setstep(int state) { REPLAYIO_SetHalf(REPLAY_STEPSTATEAT, (uint32_t)state); }

// Frames moved, up to n, each way.
static int forward(int n)
{
    int moved = 0;
    while (moved < n && REPLAY_StepForward())
        moved++;
    return moved;
}

static int back(int n)
{
    int moved = 0;
    while (moved < n && REPLAY_StepBack())
        moved++;
    return moved;
}

void REPLAY_Enter(void)
{
    if (replayblock == nullptr || replayflag() != 0)
        return;
    CAMERA_SetReplayCamera(0);
    replayflag() = 2;
    setvcr(REPLAYVCR_STOPPED);
    setstep(REPLAYSTEP_NONE);
    faststepped = false;
    if (!livesaved) {
        REPLAY_TakeSnapshot(replayblock + REPLAY_LIVESNAPSHOTAT);
        for (int k = 0; k < 3; k++)
            REPLAYIO_SetWord(REPLAY_LIVETRACKAT + 4 * k, (uint32_t)gamestate.ball.trackPoint[k]);
        livesaved = true;
    }
    REPLAYIO_SetHalf(REPLAY_FRAMESBEHINDAT, 0);
    REPLAYIO_SetWord(REPLAY_READPOSITIONAT, 0);
    uint32_t count = 1;
    while (count < 0xFFFF && REPLAY_StepBack())
        count++;
    REPLAYIO_SetHalf(REPLAY_FRAMECOUNTAT, count);
    clocktoshown();
}

void REPLAY_Leave(void)
{
    if (replayblock == nullptr || replayflag() == 0)
        return;
    CAMERA_LeaveReplayMode();
    replayflag() = 0;
    REPLAY_RestoreSnapshot(replayblock + REPLAY_LIVESNAPSHOTAT);
    for (int k = 0; k < 3; k++)
        gamestate.ball.trackPoint[k] = (int32_t)REPLAYIO_Word(REPLAY_LIVETRACKAT + 4 * k);
    // The recorder codes its next frame against the newest snapshot.
    while (REPLAYIO_Half(REPLAY_FRAMESBEHINDAT) > 0 && REPLAY_StepForward())
        ;
    // Every figure is posed afresh from the restored state.
    for (ACTORSTRUCT &a : gamestate.actors) {
        a.motion.pendingEvent = 0;
        a.motion.posedSequence = -1;
    }
    for (UMPIRESTRUCT &u : gamestate.umpires) {
        u.motion.pendingEvent = 0;
        u.motion.posedSequence = -1;
    }
}

// The panel's action and the owner's buttons, first pressed first.
static int applycontrols(int pressed, int held, int action)
{
    int moved = 0;
    int step = REPLAY_StepState();
    switch (action) {
    case 1:
        setvcr(REPLAYVCR_STOPPED);
        break;
    case 2:
        setvcr(REPLAYVCR_REWINDING);
        clocktoshown();
        break;
    case 5:
        moved += forward(0xFFFF);
        clocktoshown();
        break;
    case 6:
        moved += back(0xFFFF);
        clocktoshown();
        break;
    default:
        break;
    }

    if (pressed & REPLAYBUTTON_CAMERA) {
        CAMERA_SetReplayCamera(1);
        setvcr(REPLAYVCR_STOPPED);
        setstep(REPLAYSTEP_NONE);
    } else if (pressed & REPLAYBUTTON_PLAYSTOP) {
        if (REPLAY_VcrState() != REPLAYVCR_STOPPED) {
            setvcr(REPLAYVCR_STOPPED);
        } else {
            setvcr(REPLAYVCR_PLAYING);
            clocktoshown();
        }
        setstep(REPLAYSTEP_NONE);
    } else if (pressed & REPLAYBUTTON_ADVANCE) {
        bool fast = step == REPLAYSTEP_FORWARD || step == REPLAYSTEP_FORWARDFAST;
        moved += forward(step == REPLAYSTEP_FORWARDFAST ? 2 : 1);
        setvcr(REPLAYVCR_STOPPED);
        setstep(fast ? REPLAYSTEP_FORWARDFAST : REPLAYSTEP_FORWARD);
        faststepped = false;
    } else if (pressed & REPLAYBUTTON_BACK) {
        bool fast = step == REPLAYSTEP_BACK || step == REPLAYSTEP_BACKFAST;
        moved += back(step == REPLAYSTEP_BACKFAST ? 2 : 1);
        setvcr(REPLAYVCR_STOPPED);
        setstep(fast ? REPLAYSTEP_BACKFAST : REPLAYSTEP_BACK);
        faststepped = false;
    } else if ((held & REPLAYBUTTON_ADVANCE) && step == REPLAYSTEP_FORWARDFAST) {
        moved += forward(2);
        faststepped = true;
    } else if ((held & REPLAYBUTTON_BACK) && step == REPLAYSTEP_BACKFAST) {
        moved += back(2);
        faststepped = true;
    } else if (faststepped) {
        // The button held for fast steps was let go; a quick tap keeps the
        // fast step for the next tap.
        setstep(REPLAYSTEP_NONE);
        faststepped = false;
    }
    return moved;
}

void REPLAY_Control(void)
{
    if (replayblock == nullptr)
        return;
    int action = -1;
    int pressed = PAUSEMENU_TakePressed() | PAUSEMENU_ReplayMenuChoice(&action);
    int held = PAUSEMENU_HeldButtons();
    int moved = 0;
    if (!PAUSEMENU_IsHelpShown())
        moved += applycontrols(pressed, held, action);
    if (pressed & REPLAYBUTTON_HELP) {
        setvcr(REPLAYVCR_STOPPED);
        PAUSEMENU_ToggleHelp();
    }

    // Playing runs at the speed of the recording; rewinding takes a frame
    // every tick, twice that speed.
    if (REPLAY_VcrState() == REPLAYVCR_PLAYING && clockreached()) {
        int stepped = REPLAY_StepForward();
        moved += stepped;
        if (!stepped || REPLAYIO_Half(REPLAY_FRAMESBEHINDAT) == 0)
            setvcr(REPLAYVCR_STOPPED);
    } else if (REPLAY_VcrState() == REPLAYVCR_REWINDING && clockreached()) {
        int stepped = REPLAY_StepBack();
        moved += stepped;
        if (!stepped)
            setvcr(REPLAYVCR_STOPPED);
    }

    if (moved > 0 || replayflag() == 2) {
        replayflag() = 1;
        const uint8_t *shown = REPLAYIO_Shown();
        REPLAY_RestoreSnapshot(shown);
        BALLSTRUCT &ball = gamestate.ball;
        ball.trackPoint[0] = ball.position[0];
        ball.trackPoint[1] = 0;
        ball.trackPoint[2] = ball.position[2];
        // No operation of this game fills the cues, so a cue in a loaded
        // replay can only come from a damaged file: only a replay recorded
        // here plays its cues.
        if (REPLAY_IsOwnBlock())
            REPLAY_PlaySoundCues(shown);
    }
    RENDER_UpdateBallTrail();
    PAUSEMENU_ReplayPanelLight(action);
}
