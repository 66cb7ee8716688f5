// Functions of the cameras, replay, overlays, in-game menus and manager
// panels that have not landed yet, with the least behaviour the game shell
// needs: nothing is shown and manager mode is off.
#include "game/present/present.h"

int32_t emanagerpanelrequest = 0;

// No camera definitions are loaded yet; the frees are counted, so that the
// end of every game can be seen to release them.
int32_t camerafreecalls = 0;

void CAMERA_FreeDefinitions(void)
{
    camerafreecalls++;
}

void CAMERA_SetSideCamera(int, int)
{
}

void REPLAY_Record(int)
{
}

void REPLAY_Enter(void)
{
}

void REPLAY_Control(void)
{
}

void PAUSEMENU_Init(void)
{
}

void PAUSEMENU_Tick(void)
{
}

int PAUSEMENU_IsOpen(void)
{
    return 0;
}

void PAUSEMENU_SetRepeatMask(int)
{
}

int EMANAGER_IsActive(void)
{
    return 0;
}

void EMANAGER_StartGame(void *)
{
}

void EMANAGER_Frame(void)
{
}

int EMANAGER_LogicGate(void)
{
    return 1;
}

void EMANAGER_FrameTick(void)
{
}

int EMANAGER_ReceiveLinkMessage(void)
{
    return 0;
}

// Saved games and replays: only a block a loaded replay attached exists,
// and manager mode has no state yet.
static uint8_t *replayblock;

const uint8_t *REPLAY_GetBlock(void)
{
    return replayblock;
}

void REPLAY_Attach(uint8_t *block)
{
    replayblock = block;
}

void EMANAGER_Enable(void)
{
}

void EMANAGER_CopyState(uint8_t *dest)
{
    for (int i = 0; i < 704; i++)
        dest[i] = 0;
}

// What the game flow calls: the manager panels and the pause menu stay
// closed, the camera looks straight down the field.
void REPLAY_Create(void)
{
}

void REPLAY_Free(void)
{
}

void EMANAGER_Disable(void)
{
}

void EMANAGER_ResetPitchPanelRows(void)
{
}

int EMANAGER_PanelOpen(void)
{
    return 0;
}

int EMANAGER_LinkPanelActive(void)
{
    return 0;
}

void PAUSEMENU_Open(int)
{
}

int PAUSEMENU_GetOwnerSlot(void)
{
    return -1;
}

int CAMERA_UpdateHeadingOctant(void)
{
    return 0;
}

void CAMERA_ToggleFreeCamera(void)
{
}

void EMANAGER_RecordPitchLocation(int, int, int, int, int, int)
{
}

void REPLAY_Reset(void)
{
}

// The cameras' shots are not built yet: a requested shot and the throw's
// shot change nothing, and no cue or fielding camera is taken and no
// scripted shot runs until the cameras exist.

void CAMERA_RequestShot(int, int)
{
}

void CAMERA_ShotForThrow(ACTORSTRUCT *, ACTORSTRUCT *)
{
}

void CAMERA_SetCue(int, int)
{
}

void CAMERA_SetAutoFieldCamera(int)
{
}

int CAMERA_ScriptedShotRunning(void)
{
    return 0;
}

// No scripted shots yet.
int CAMERA_ScriptedShot(void)
{
    return -1;
}

void CAMERA_RequestShotShorten(int, int)
{
}

// The broadcast camera: behind home plate at 25 feet, looking down toward
// centre field, a 30-degree half field of view.
CAMERAVIEWSTRUCT cameraview = {8192, 65536 - 900, 560, 400, -560, 5461, 4187, 0, 0, 0, 0, 0};

void CAMERA_PreFrame(void)
{
}

void CAMERA_Update(int)
{
}

void OVERLAY_Draw(void)
{
}

void PAUSEMENU_Draw(void)
{
}

void OVERLAY_Layout(void)
{
}

int PAUSEMENU_IsTextEntryActive(void)
{
    return 0;
}

// Without link play every menu is this machine's.
int PAUSEMENU_OwnerIsLocal(void)
{
    return 1;
}

int EMANAGER_KeyboardCaptured(void)
{
    return 0;
}

int OVERLAY_CelebrationHeld(void)
{
    return 0;
}


// What the stat texts read of the overlay layout until it is built: the
// 640 x 480 software layout (font height 14, gap 6) without pictures, and
// the text colour tables left as they are. The championship's cameras
// change nothing yet.
OVERLAYLAYOUTSTRUCT overlaylayout = {1.0f, 1.0f, 14, 6};

const SHAPESTRUCT *OVERLAY_GetPicture(int)
{
    return nullptr;
}

void OVERLAY_SetTextColour(int)
{
}

void CAMERA_StartCelebration(int)
{
}
