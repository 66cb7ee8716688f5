// Functions of the replay, overlays, in-game menus and manager
// panels that have not landed yet, with the least behaviour the game shell
// needs: nothing is shown and manager mode is off.
#include "game/present/present.h"

int32_t emanagerpanelrequest = 0;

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

// What the game flow calls: no overlay is ever shown, no day text, the
// manager panels and the pause menu stay closed.
void STATTEXT_BatterDayText(char *buffer, int, int, int, int, int)
{
    if (buffer != nullptr)
        buffer[0] = 0;
}

void STATTEXT_ShowLeaderOrBlurb(ACTORSTRUCT *)
{
}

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

void EMANAGER_RecordPitchLocation(int, int, int, int, int, int)
{
}

void REPLAY_Reset(void)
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

