// Functions of the overlays, in-game menus and manager
// panels that have not landed yet, with the least behaviour the game shell
// needs: nothing is shown and manager mode is off.
#include "game/present/overlay.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/shell/gamestate.h"

void PAUSEMENU_Init(void)
{
}

void PAUSEMENU_Tick(void)
{
}

static PAUSEMENUSTRUCT *pendingcurrentmenu = nullptr;

int PAUSEMENU_IsOpen(void)
{
    return pendingcurrentmenu != nullptr;
}

void PAUSEMENU_SetRepeatMask(int)
{
}

// The manager panels and the replay help draw nothing yet.
void EMANAGER_DrawPanels(void)
{
}

void OVERLAY_DrawReplayHelp(void)
{
}

void PAUSEMENU_Open(int)
{
}

int PAUSEMENU_GetOwnerSlot(void)
{
    return -1;
}

void PAUSEMENU_Draw(void)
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

int PAUSEMENU_TakePressed(void)
{
    int bits = 0;
    for (const CONTROLSLOTSTRUCT &slot : gamestate.slots)
        bits |= slot.newpressed;
    return bits;
}

int PAUSEMENU_HeldButtons(void)
{
    int bits = 0;
    for (const CONTROLSLOTSTRUCT &slot : gamestate.slots)
        bits |= slot.current;
    return bits;
}

int PAUSEMENU_IsHelpShown(void)
{
    return 0;
}

void PAUSEMENU_ToggleHelp(void)
{
}

void PAUSEMENU_MouseState(int32_t *x, int32_t *y, int *leftclick)
{
    *x = -1;
    *y = -1;
    *leftclick = 0;
}

// The in-game lineup: not built yet; each request is counted with the
// side asked for, so that a side without a pitcher can be seen to ask.
int32_t pausemenulineupcalls = 0, pausemenulineupside = -1;

void PAUSEMENU_OpenLineup(int side)
{
    pausemenulineupcalls++;
    pausemenulineupside = side;
}

// The menu stack as the graphics options use it: a pushed menu becomes
// current over the one before, its cursor on its first selectable row;
// popping goes back.

int PAUSEMENU_PushMenu(PAUSEMENUSTRUCT *menu)
{
    menu->previous = pendingcurrentmenu;
    pendingcurrentmenu = menu;
    menu->cursor = 0;
    for (int i = 0; i < menu->itemCount; i++)
        if ((menu->items[i].flags & (MENUITEM_TITLE | MENUITEM_HIDDEN)) == 0) {
            menu->cursor = static_cast<uint8_t>(i);
            break;
        }
    for (int i = 0; i < menu->itemCount; i++) {
        if (menu->items[i].flags != MENUITEM_VALUELIST)
            continue;
        auto *list = static_cast<MENUVALUELISTSTRUCT *>(menu->items[i].target);
        if (list->values == nullptr) {
            list->current = *list->variable;
            continue;
        }
        for (int k = 0; k < list->count; k++)
            if (list->values[k] == *list->variable) {
                list->current = k;
                break;
            }
    }
    return menu->itemCount;
}

void PAUSEMENU_PopMenu(void)
{
    if (pendingcurrentmenu != nullptr)
        pendingcurrentmenu = pendingcurrentmenu->previous;
}

PAUSEMENUSTRUCT *PAUSEMENU_GetCurrentMenu(void)
{
    return pendingcurrentmenu;
}

void PAUSEMENU_DisableItem(PAUSEMENUSTRUCT *menu, int index)
{
    for (int i = 0; i < menu->itemCount; i++)
        if (index == -1 || index == i)
            menu->items[i].flags |= MENUITEM_HIDDEN;
}

void PAUSEMENU_EnableItem(PAUSEMENUSTRUCT *menu, int index)
{
    for (int i = 0; i < menu->itemCount; i++)
        if (index == -1 || index == i)
            menu->items[i].flags &= ~static_cast<uint32_t>(MENUITEM_HIDDEN);
}

// The menus never open yet: their actions are never called.
void PAUSEMENU_ChangeResolution(void)
{
}

void PAUSEMENU_SelectSecondItem(int)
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

// The manager pages, groups and panel steps, drawn and filled later: the
// panel cycle runs without them.
// The alignment buttons put their code in force; the pictures follow later.
void EMANAGER_InfieldApply(void)
{
    EMANAGER_ApplyAndRedraw(emanager.infieldDepth + emanager.infieldPosition);
}

void EMANAGER_OutfieldApply(void)
{
    EMANAGER_ApplyAndRedraw(emanager.outfieldDepth + emanager.outfieldPosition);
}

void EMANAGER_StealCascade(int)
{
}

void EMANAGER_FollowFieldView(void)
{
}

void EMANAGER_UpdateRunnerButtons(void)
{
}

void EMANAGER_DrawPage(void)
{
}

void EMANAGER_RefreshPage(void)
{
}

void EMANAGER_DrawScoreLine(void)
{
}

void EMANAGER_RebuildPitchButtons(void)
{
}

void EMANAGER_RebuildLookFor(void)
{
}

void EMANAGER_ResetPitchPanelRows(void)
{
}

void EMANAGER_RecordPitchLocation(int, int, int, int, int, int)
{
}

void EMANAGER_ResetPitchChart(void)
{
}

void EMANAGER_RecordPitchResult(void)
{
}
