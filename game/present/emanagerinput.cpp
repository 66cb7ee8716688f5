// The panels' input, one frame late: a press polled in one frame is drawn
// pressed and acted on in the next, and no poll happens in the frame that
// acts. Also the side's panels shown, and the chat line's edit.
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/present/overlay.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/records/gamestate.h"
#include "lib/font/font.h"
#include "lib/gfx/window.h"
#include "lib/sys/timer.h"

enum { EVENT_ENTER = 0x8000 };

const uint32_t emanagercolours[14] = {0x010101, 0xDCDCDC, 0xFFFF00, 0xC00000, 0x00C000, 0x6065BF, 0x6064B9,
                                      0xE1ECE1, 0x8890B0, 0x8890B0, 0x8890B7, 0xFF8034, 0xFF0000, 0x8D908D};

static int deferred, storedevent;

void EMANAGER_ResetInput(void)
{
    deferred = 0;
    storedevent = 0;
}

int EMANAGER_InputDeferred(void)
{
    return deferred;
}

void EMANAGER_InputStep(void)
{
    if (emanager.remoteChatUntil != 0 && ticksince(emanager.remoteChatUntil) > 0) {
        EMANAGER_HideElement(EMEL_REMOTECHATGRP);
        emanager.remoteChatUntil = 0;
    }
    if (emanager.layoutOpen) {
        if (deferred) {
            deferred = 0;
            FESCREEN_DispatchEvent(storedevent);
        } else {
            storedevent = FESCREEN_PollInput();
            if (storedevent != 0 || (fepressed != nullptr && (fepressed->latch || fepressed->pressed)))
                deferred = 1;
            if (storedevent == EVENT_ENTER)
                EMANAGER_SendChatLine();
            if (!deferred)
                FESCREEN_DispatchEvent(storedevent);
        }
    }
    EMANAGER_MarkElement(emanager.userOnOffence ? EMEL_OFFDEFFIELD : EMEL_DEFFIELD);
}

// The fourteen panel groups, by the side they belong to (1 offence, 0
// defence, 2 shown by a view switch).
static const struct {
    int element, side;
} panelgroups[14] = {
    {EMEL_OFFENSE, 1},        {EMEL_OFFCONTROLGRP, 1}, {EMEL_OFFBASERUNGRP, 1}, {EMEL_OFFROSTGRP, 1},
    {EMEL_OFFDEFPITCHGRP, 1}, {EMEL_OFFDEFPOSGRP, 1},  {EMEL_OFFDEFROSTGRP, 1}, {EMEL_DEFENSE, 0},
    {EMEL_DEFCONTROLGRP, 0},  {EMEL_DEFROSTGRP, 0},    {EMEL_DEFALIGNGRP, 0},   {EMEL_DEFOFFROSTGRP, 0},
    {EMEL_OFFROSTEXTGRP, 2},  {EMEL_DEFOFFHCHARTGRP, 2},
};

void EMANAGER_ShowSidePanels(void)
{
    for (const auto &p : panelgroups)
        EMANAGER_HideElement(p.element);
    if (gamestate.linkplay) {
        if (emanager.chatOpen)
            EMANAGER_BeginChatEdit();
    } else {
        EMANAGER_FindUserSide();
    }
    bool offence = emanager.userOnOffence != 0;
    EMANAGER_ShowElement(offence ? EMEL_OFFSTART : EMEL_DEFSTART);
    EMANAGER_HideElement(offence ? EMEL_OFFSTOP : EMEL_DEFSTOP);
    for (const auto &p : panelgroups)
        if (p.side == emanager.userOnOffence)
            EMANAGER_ShowElement(p.element);
    if (offence && emanager.offExtended)
        EMANAGER_ShowElement(EMEL_OFFROSTEXTGRP);
    if (!offence && emanager.hitChartShown)
        EMANAGER_ShowElement(EMEL_DEFOFFHCHARTGRP);
}

void EMANAGER_BeginChatEdit(void)
{
    if (emanagerelements[EMEL_LOCALCHAT] != nullptr)
        FESCREEN_BeginTextEdit(emanagerelements[EMEL_LOCALCHAT]);
}

void EMANAGER_CloseChatLine(void)
{
    EMANAGER_HideElement(EMEL_LOCALCHATGRP);
    if (emanager.layoutOpen && FESCREEN_GetEditElement() != nullptr)
        FESCREEN_EndTextEdit(0);
}

void EMANAGER_ToggleChat(void)
{
    FELAYOUTSTRUCT *group = emanagerelements[EMEL_LOCALCHATGRP];
    if (group == nullptr)
        return;
    if (group->state < 0) {
        EMANAGER_ShowElement(EMEL_LOCALCHATGRP);
        FELAYOUTSTRUCT *line = emanagerelements[EMEL_LOCALCHAT];
        line->textbuffer[0] = 0;
        line->text = line->textbuffer;
        EMANAGER_BeginChatEdit();
        emanager.chatOpen = 1;
    } else {
        EMANAGER_CloseChatLine();
        emanager.chatOpen = 0;
    }
}

void EMANAGER_SendChatLine(void)
{
    FELAYOUTSTRUCT *line = emanagerelements[EMEL_LOCALCHAT];
    if (line == nullptr)
        return;
    if (line->text != nullptr && line->text[0] != 0) {
        EMANAGER_SendChat(line->text);
        line->textbuffer[0] = 0;
        line->text = line->textbuffer;
        EMANAGER_BeginChatEdit();
    } else {
        EMANAGER_CloseChatLine();
        emanager.chatOpen = 0;
    }
}

// What a frame or a link message draws into the panels (a text edit, a
// refreshed element) goes to the overlay surface, the window the game's
// frame is drawn in, in the layout's first font; afterwards the window that
// was current and the overlay font come back. Only the outermost selection
// saves and restores.
static WINDOWSTRUCT layoutsaved[WINDOWSTATE_RECORDS];
static int layoutselected;

void EMANAGER_SelectLayoutSurface(void)
{
    if (layoutselected++ != 0)
        return;
    savewindowstate(layoutsaved);
    if (acceleratorflag == 0 && renderstate.drawwindow != nullptr)
        setcurrentwindow(renderstate.drawwindow);
    if (emanager.layoutOpen && fefontslots[0].font != nullptr && fontstate.font != fefontslots[0].font)
        setfont(fefontslots[0].font);
}

void EMANAGER_RestoreOverlaySurface(void)
{
    if (layoutselected == 0 || --layoutselected != 0)
        return;
    restorewindowstate(layoutsaved);
    OVERLAY_RestoreTextState();
}
