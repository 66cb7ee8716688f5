// The manager panels' cycle, one step each frame: placed when enabled,
// prepared when the game flow asks for them before a pitch, opened once
// the stat blurb has gone, closed by START; and the frame tick and logic
// gate that, in linked play, hold the game while the panels are up.
#include <atomic>

#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "game/records/gamelog.h"
#include "game/records/gamestate.h"
#include "game/sim/manager.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"

enum { TICKS_PER_CALL = 60 };

// The states in which, in linked play, the game runs on: between pitches
// and while the pitch is thrown.
static bool gamerunsin(int state)
{
    return state == EMSTATE_ENABLED || state == EMSTATE_PLAY || state == EMSTATE_CHOSEN ||
           state == EMSTATE_PITCHING;
}

void EMANAGER_FrameTick(void)
{
    std::atomic_ref<int32_t> guard(emanager.tickGuard);
    if (guard.exchange(1) != 0)
        return;
    if (!gamestate.linkplay || gamerunsin(EMANAGER_PanelState())) {
        uint32_t rate = static_cast<uint32_t>(timerrate.load() > 0 ? timerrate.load() : 100);
        gameticks.accumulator += TICKS_PER_CALL;
        while (gameticks.accumulator > rate) {
            gameticks.accumulator -= rate;
            gameticks.available.fetch_add(1);
        }
    }
    guard.store(0);
}

int EMANAGER_LogicGate(void)
{
    runsystemtasks(0);
    const uint8_t *play = gamestate.play.b;
    if (play[PLAY_REPLAY] || play[PLAY_PAUSED])
        return 1;
    if (gamestate.linkplay && !gamerunsin(EMANAGER_PanelState()))
        return 0;
    gameticks.resync.fetch_add(1);
    return 1;
}

// At a half-inning's first pitch the computer's plan and suggestion become
// the starting choices (codes 116 and 115).
void EMANAGER_ReapplyChoices(void)
{
    const uint8_t *play = gamestate.play.b;
    int inning = play[PLAY_INNING];
    int32_t &last = play[PLAY_BATTINGSIDE] ? emanager.resetInningTop : emanager.resetInningBottom;
    if (inning == last)
        return;
    EMANAGER_ApplyCommand(116);
    EMANAGER_ApplyCommand(115);
    if (emanager.userOnOffence)
        EMANAGER_ReadOffenceChoices();
    else
        EMANAGER_ReadDefenceChoices();
    last = inning;
}

void EMANAGER_PreparePitch(void)
{
    emanager.autoUsed = 0;
    // The panels stand in for the strategy menus: none is open, or the
    // pitcher would wait for it to close.
    MANAGER_CloseStrategyMenus();
    EMANAGER_ButtonNormal(EMEL_DEFAUTOBUTTON);
    EMANAGER_ButtonNormal(EMEL_OFFAUTOBUTTON);
    EMANAGER_FindUserSide();
    if (gamestate.batter != nullptr)
        GAMELOG_SprayZones(gamestate.batter, emanager.sprayClass);
    if (!gamestate.linkplay && emanager.userOnOffence)
        EMANAGER_ReadAlignmentChoice();
    EMANAGER_ReapplyChoices();
    EMANAGER_DrawScoreLine();
    emanager.pitchRecorded = 0;
    emanager.stealChoice[0] = 14;
    emanager.stealChoice[1] = 17;
    emanager.stealChoice[2] = 20;
    EMANAGER_RefreshAllGroups();
    if (!emanager.userOnOffence) {
        // The chosen alignment is put back every pitch.
        EMANAGER_ApplyAndRedraw(emanager.infieldDepth + emanager.infieldPosition);
        EMANAGER_ApplyAndRedraw(emanager.outfieldDepth + emanager.outfieldPosition);
    }
    EMANAGER_SetPanelState(EMSTATE_OPENING);
}

static void openpanels(void)
{
    EMANAGER_ShowSidePanels();
    EMANAGER_DrawPage();
    EMANAGER_RefreshPage();
    EMANAGER_InvalidateLayout();
    OVERLAY_Show(OVERLAY_ID_MANAGER, nullptr);
    EMANAGER_SetPanelState(EMSTATE_OPEN);
    EMANAGER_InputStep();
}

static void closepanels(void)
{
    emanager.peerReady = 0;
    EMANAGER_ButtonNormal(EMEL_OFFSTART);
    EMANAGER_ButtonNormal(EMEL_DEFSTART);
    if (gamestate.linkplay)
        EMANAGER_CloseChatLine();
    EMANAGER_HideElement(emanager.userOnOffence ? EMEL_OFFREADYGRP : EMEL_DEFREADYGRP);
    OVERLAY_Hide(OVERLAY_ID_MANAGER);
    EMANAGER_InvalidateLayout();
    EMANAGER_SetPanelState(EMSTATE_CHOSEN);
}

// In linked play the pause menu and a replay run while the panels wait:
// this machine polls and ticks them itself.
static bool linkedinterruption(void)
{
    const uint8_t *play = gamestate.play.b;
    return gamestate.linkplay && (play[PLAY_REPLAY] || PAUSEMENU_IsOpen());
}

void EMANAGER_Frame(void)
{
    if (!emanager.active)
        return;
    runsystemtasks(0);
    EMANAGER_SelectLayoutSurface();
    if (emanager.pinchNoticeUntil != 0 && ticksince(emanager.pinchNoticeUntil) > 0) {
        EMANAGER_HideElement(EMEL_PINCHGRP);
        emanager.pinchNoticeUntil = 0;
    }
    if (linkedinterruption()) {
        CONTROL_PollAll();
        PAUSEMENU_Tick();
        if (!linkedinterruption())
            EMANAGER_InvalidateLayout();
        emanager.resumeChat = 1;
        EMANAGER_RestoreOverlaySurface();
        return;
    }
    if (emanager.resumeChat && emanager.chatOpen)
        EMANAGER_BeginChatEdit();
    emanager.resumeChat = 0;

    switch (EMANAGER_PanelState()) {
    case EMSTATE_ENABLED:
        EMANAGER_ResetLayout();
        EMANAGER_SetPanelState(EMSTATE_PLAY);
        break;
    case EMSTATE_PREPARE:
        EMANAGER_PreparePitch();
        break;
    case EMSTATE_OPENING:
        if (!STATTEXT_IsBlurbShown())
            openpanels();
        break;
    case EMSTATE_OPEN:
        if (gamestate.linkplay) {
            CONTROL_PollAll();
            PAUSEMENU_Tick();
        }
        if (gamestate.play.b[PLAY_PAUSED])
            EMANAGER_InvalidateLayout();
        EMANAGER_InputStep();
        break;
    case EMSTATE_WITHDRAW:
        EMANAGER_InputStep();
        break;
    case EMSTATE_CLOSING:
        closepanels();
        break;
    case EMSTATE_WAITPEER:
        if (emanager.peerReady)
            EMANAGER_SetPanelState(EMSTATE_CLOSING);
        EMANAGER_InputStep();
        break;
    default:
        break;
    }
    EMANAGER_RestoreOverlaySurface();
}

int EMANAGER_RequestClose(void)
{
    if (!emanager.active)
        return 0;
    if (!gamestate.linkplay) {
        EMANAGER_SetPanelState(EMSTATE_CLOSING);
        return 1;
    }
    if (!EMANAGER_SendMessage(EMMSG_READY, -1, 0, 0, 0))
        return 0;
    EMANAGER_SetPanelState(EMSTATE_WAITPEER);
    return 1;
}

int EMANAGER_StartPressed(void)
{
    if (EMANAGER_PanelState() != EMSTATE_OPEN)
        return 0;
    if (EMANAGER_RequestClose())
        return 1;
    EMANAGER_ButtonNormal(emanager.userOnOffence ? EMEL_OFFSTART : EMEL_DEFSTART);
    return 0;
}

// One AUTO a pitch: the computer's plan (offence) or suggestion (defence).
static void autopressed(int code, int button)
{
    if (emanager.autoUsed)
        return;
    emanager.autoUsed = 1;
    EMANAGER_ApplyAndRedraw(code);
    if (code == 116)
        EMANAGER_ReadOffenceChoices();
    else
        EMANAGER_ReadDefenceChoices();
    EMANAGER_ButtonNormal(button);
}

void EMANAGER_OffenceAutoPressed(void)
{
    autopressed(116, EMEL_OFFAUTOBUTTON);
}

void EMANAGER_DefenceAutoPressed(void)
{
    autopressed(115, EMEL_DEFAUTOBUTTON);
}

// Bound to no element, as the layout ships: asks the peer to take back a
// READY not yet answered.
int EMANAGER_WithdrawReady(void)
{
    if (EMANAGER_PanelState() != EMSTATE_WAITPEER)
        return 0;
    if (!EMANAGER_SendMessage(EMMSG_WITHDRAW, -1, 0, 0, 0))
        return 0;
    EMANAGER_SetPanelState(EMSTATE_WITHDRAW);
    return 1;
}
