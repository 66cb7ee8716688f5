// Functions of the overlays, in-game menus and manager
// panels that have not landed yet, with the least behaviour the game shell
// needs: nothing is shown and manager mode is off.
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/shell/gamestate.h"

int32_t emanagerpanelrequest = 0;

// Manager mode's on/off flag, all the controller screen needs until the
// manager panels land.
static int manageron;

int EMANAGER_IsActive(void)
{
    return manageron;
}

void EMANAGER_ResetState(void)
{
    manageron = 0;
}

void EMANAGER_StartGame(void *)
{
}

void EMANAGER_Frame(void)
{
}

// The manager panels draw nothing yet.
void EMANAGER_DrawPanels(void)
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

// Manager mode has no state yet.
void EMANAGER_Enable(void)
{
    manageron = 1;
}

void EMANAGER_CopyState(uint8_t *dest)
{
    for (int i = 0; i < 704; i++)
        dest[i] = 0;
}

void EMANAGER_Disable(void)
{
    manageron = 0;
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

void EMANAGER_RecordPitchLocation(int, int, int, int, int, int)
{
}

int EMANAGER_KeyboardCaptured(void)
{
    return 0;
}

// Manager mode's part of the game flow: off, so nothing is pending and no
// panel is active.
int EMANAGER_TakePendingChoice(void)
{
    return -1;
}

void EMANAGER_ReapplyAlignment(void)
{
}

void EMANAGER_ResetPitchChart(void)
{
}

int EMANAGER_DefencePanelActive(void)
{
    return 0;
}

int EMANAGER_OffencePanelActive(void)
{
    return 0;
}

void EMANAGER_RequestPanel(void)
{
}

void EMANAGER_FinishPanel(void)
{
}

void EMANAGER_RecordPitchResult(void)
{
}

void EMANAGER_SwitchSides(void)
{
}

// No manager layout is loaded: no palette, no picture.
int EMANAGER_GetOverlayPalette(uint32_t *)
{
    return 0;
}

const SHAPESTRUCT *EMANAGER_GetLayoutPicture(int32_t *x, int32_t *y)
{
    *x = 0;
    *y = 0;
    return nullptr;
}
