// Manager mode's record, its switch and the queries the game asks of it.
#include <atomic>
#include <cstddef>
#include <cstring>

#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/present/emanager.h"
#include "game/present/present.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/sim/manager.h"

EMANAGERSTRUCT emanager;
int32_t emanagerpanelrequest = 0;

static_assert(sizeof(EMANAGERSTRUCT) == EMANAGER_RECORDBYTES, "the kept block is 704 bytes");
static_assert(offsetof(EMANAGERSTRUCT, chart) == EMANAGERAT_CHART);
static_assert(offsetof(EMANAGERSTRUCT, lastPitchType) == EMANAGERAT_LASTPITCHTYPE);
static_assert(offsetof(EMANAGERSTRUCT, sprayClass) == EMANAGERAT_SPRAYCLASS);

int EMANAGER_PanelState(void)
{
    return std::atomic_ref<int32_t>(emanager.panelState).load(std::memory_order_relaxed);
}

void EMANAGER_SetPanelState(int state)
{
    std::atomic_ref<int32_t>(emanager.panelState).store(state, std::memory_order_relaxed);
}

// The kept byte goes with a suspended game; the panel's mirror follows it.
static void setkeptbyte(int value)
{
    gamesettings.managermode = static_cast<uint8_t>(value);
    gamesettings.managerpanel = static_cast<uint8_t>(value);
}

void EMANAGER_ClearState(void)
{
    emanager = EMANAGERSTRUCT{};
}

void EMANAGER_ResetState(void)
{
    EMANAGER_ClearState();
    EMANAGER_Leave();
    setkeptbyte(0);
}

// Manager play is turned on here only: the kept byte names the managed
// side (controller slot 0's, + 1) for the sim's readers and for a
// suspended game.
void EMANAGER_Enable(void)
{
    emanager.active = 1;
    setkeptbyte(gamestate.play.b[PLAY_CONTROLSIDE + 0] == 1 ? 2 : 1);
    EMANAGER_SetPanelState(EMSTATE_ENABLED);
}

void EMANAGER_Disable(void)
{
    emanager.active = 0;
    setkeptbyte(0);
}

int EMANAGER_IsActive(void)
{
    if (emanager.active)
        return 1;
    if (SAVE_GetReplayBuffer() != nullptr)
        return 0;
    const uint8_t *image = static_cast<const uint8_t *>(SAVE_GetGameImage());
    if (image == nullptr)
        return 0;
    // The kept byte is the managed side + 1; anything else is no manager game.
    int kept = image[SAVEIMAGE_SETTINGSAT + 59];
    return kept == 1 || kept == 2 ? 1 : 0;
}

int EMANAGER_PanelBusy(void)
{
    int s = EMANAGER_PanelState();
    return s == EMSTATE_OPEN || s == EMSTATE_CLOSING || s == EMSTATE_WAITPEER;
}

int EMANAGER_PanelOpen(void)
{
    return EMANAGER_PanelState() == EMSTATE_OPEN;
}

int EMANAGER_LinkPanelActive(void)
{
    return emanager.active && gamestate.linkplay ? 1 : 0;
}

void EMANAGER_RequestPanel(void)
{
    if (emanager.active)
        EMANAGER_SetPanelState(EMSTATE_PREPARE);
}

void EMANAGER_FinishPanel(void)
{
    if (emanager.active)
        EMANAGER_SetPanelState(EMSTATE_PITCHING);
}

int EMANAGER_PanelDone(void)
{
    return !emanager.active || EMANAGER_PanelState() == EMSTATE_CHOSEN;
}

int EMANAGER_OffencePanelActive(void)
{
    return EMANAGER_IsActive() && (emanager.userOnOffence || gamestate.linkplay);
}

int EMANAGER_DefencePanelActive(void)
{
    return EMANAGER_IsActive() && (!emanager.userOnOffence || gamestate.linkplay);
}

int EMANAGER_TakePendingChoice(void)
{
    int slot = emanager.pendingPitcher;
    emanager.pendingPitcher = -1;
    return slot;
}

// Every game swaps the blocks at the change of sides: the batting side's
// plan is always the first block.
void EMANAGER_SwitchSides(void)
{
    MANAGER_SwapStrategyBlocks();
    EMANAGER_ResetAlignmentChoices();
}

int EMANAGER_FindUserSlot(void)
{
    if (gamestate.linkplay)
        return LINK_GetRole() != 0 ? 0 : 2;
    return gamestate.slots[0].mode == 3 ? 0 : 1;
}

int EMANAGER_FindUserSide(void)
{
    int slot = EMANAGER_FindUserSlot();
    const uint8_t *play = gamestate.play.b;
    emanager.userOnOffence = play[PLAY_CONTROLSIDE + slot] == play[PLAY_BATTINGSIDE] ? 1 : 0;
    return emanager.userOnOffence;
}

int EMANAGER_KeyboardCaptured(void)
{
    return emanager.active && emanager.chatOpen ? 1 : 0;
}

void EMANAGER_SceneSetupHook(void)
{
}

// The start values of the choices, pages and lists when the layout opens.
void EMANAGER_SetInitialChoices(void)
{
    EMANAGERSTRUCT &m = emanager;
    m.resetInningTop = m.resetInningBottom = -1;
    m.pendingPitcher = -1;
    m.offRosterPage = 0;
    m.offStatsView = 1;
    m.offExtended = 0;
    m.offBattingSel = m.offDefenceSel = m.offBullpenSel = -1;
    m.offOpponentPage = 6;
    m.offControlPage = 0;
    m.swingChoice = 2;
    m.buntChoice = 8;
    for (int b = 0; b < 3; b++) {
        m.stealChoice[b] = 14 + 3 * b;
        m.runChoice[b] = 40 + 5 * b;
        m.leadChoice[b] = 25 + 5 * b;
        m.holdChoice[b] = 96 + 4 * b;
    }
    m.strategyChoice = 53;
    m.lookForChoice = 4096;
    m.zoneChoice = 768;
    m.lastPitchType = -1;
    m.defRosterPage = 9;
    m.defLineupSel = m.defDefenceSel = m.defBullpenSel = -1;
    m.defOpponentPage = 12;
    m.hitChartShown = 0;
    m.effortChoice = 73;
    m.locationChoice = 78;
    m.pitchChoice = 60;
    m.lookForCount = 4;
    m.pitchButtonCount = 4;
    EMANAGER_ResetAlignmentChoices();
}
