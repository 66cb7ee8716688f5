// The batting side's plan for the next pitch: what the batter tries to do,
// the pitch location he looks for and how his swing is set up; the human
// offensive strategy menu; the rule that sends runners with the pitch.
#include <utility>

#include "game/audio/sound.h"
#include "game/present/present.h"
#include "game/match/control.h"
#include "game/match/rulesbook.h"
#include "game/records/gamerecords.h"
#include "game/sim/manager.h"
#include "game/sim/managerio.h"
#include "game/sim/sim.h"

using namespace managerio;

namespace {

int powerbucket(void) { return bucket(afield(gamestate.batter, 17)); }
int contactbucket(void) { return bucket(afield(gamestate.batter, 15)); }
bool batsleft(void) { return play()[PLAY_BATTERLEFT] == 1; }

} // namespace

int MANAGER_DecideTakePitch(void)
{
    const ACTORSTRUCT *b = gamestate.batter;
    if (balls() == 3 && strikes() == 0)
        return GAME_Random() < 32767;
    if (balls() == 3 && strikes() == 1 && b != nullptr && MANAGER_HitterRating(sideof(b), slotof(b)) >= 300)
        return GAME_Random() < 32767;
    return 0;
}

int MANAGER_DecidePowerSwing(void)
{
    static const int percent[8] = {0, 0, 0, 0, 1, 5, 25, 40};
    int chance = percent[powerbucket()] * 32767 / 100;
    if (lead() >= 2)
        chance /= 2;
    if (lead() >= 7)
        chance /= 2;
    return GAME_Random() < chance;
}

int MANAGER_DecideGrounderSwing(void)
{
    switch (basescode()) {
    case 0: return GAME_Random() < 16383;
    case 1: return GAME_Random() < (batsleft() ? 16383 : 27851);
    case 2: return GAME_Random() < 27851;
    case 4: return GAME_Random() < 16383;
    case 5:
    case 6: return outs() == 2;
    default: return 0; // first and second, or the bases loaded
    }
}

int MANAGER_DecideSacrificeFly(void)
{
    if (outs() >= 2)
        return 0;
    if (basescode() == 4)
        return GAME_Random() < 10813;
    if (basescode() == 7)
        return GAME_Random() < 24575;
    return 0;
}

int MANAGER_DecidePowerSwingForRunners(void)
{
    switch (basescode()) {
    case 1:
    case 2: return 1;
    case 3:
    case 7: return powerbucket() > 3;
    case 5:
    case 6: return GAME_Random() < 8191;
    default: return 0; // third only, or nobody on
    }
}

void MANAGER_ChooseOffensePlan(void)
{
    if (gamestate.batter == nullptr)
        return;
    STRATEGYSTRUCT &s = plan();
    s.swingkind = SWING_NORMAL;
    s.groundflag = s.liftflag = 0;
    if (!CONTROL_SideAssigned(batting())) {
        s.plan = PLAN_NORMAL;
        if (MANAGER_DecideTakePitch())
            s.plan = PLAN_TAKE;
        else if (MANAGER_DecideBunt())
            s.plan = runner(1) != nullptr  ? PLAN_SACBUNT
                     : runner(3) == nullptr ? PLAN_BUNTFORHIT
                     : GAME_Random() < 3276 ? PLAN_SUICIDESQUEEZE
                                            : PLAN_SAFETYSQUEEZE;
        else if (MANAGER_DecidePowerSwing()) {
            s.plan = PLAN_POWER;
            return;
        } else if (MANAGER_DecideHitAndRun())
            s.plan = PLAN_HITANDRUN;
        else if (MANAGER_DecideSacrificeFly())
            s.plan = PLAN_SACFLY;
        else if (MANAGER_DecideGrounderSwing())
            s.plan = PLAN_GROUNDER;
        else if (MANAGER_DecidePowerSwingForRunners()) {
            s.plan = PLAN_POWER;
            return;
        }
    }
    // A weak contact hitter protects the plate with strikes on him; a power
    // swing is never cut down.
    int c = contactbucket();
    if (s.plan != PLAN_POWER && ((c <= 1 && strikes() > 0) || (c <= 3 && strikes() == 2)))
        s.swingkind = SWING_CONTACT;
}

void MANAGER_ChooseSwingPlan(void)
{
    if (gamestate.batter == nullptr)
        return;
    STRATEGYSTRUCT &s = plan();
    int p = powerbucket();
    // The pull side first: zones 1-2 for a left-side batter, 6-7 for a
    // right-side one; else the middle (4) or the other field.
    int zone;
    if (batsleft())
        zone = GAME_Random() < 21626 ? (p > 4 ? 1 : 2) : GAME_Random() < 16384 ? 4 : p > 5 ? 7 : 6;
    else
        zone = GAME_Random() < 21626 ? (p > 4 ? 7 : 6) : GAME_Random() < 16384 ? 4 : p > 5 ? 1 : 2;

    switch (s.plan) {
    case PLAN_SWINGAWAY: s.swingkind = SWING_CONTACT; break;
    case PLAN_POWER: s.liftflag = 1; break;
    case PLAN_GROUNDER: s.groundflag = 1; break;
    case PLAN_SACFLY:
        s.liftflag = 1;
        s.swingkind = SWING_CONTACT;
        break;
    case PLAN_HITANDRUN:
    case PLAN_PANELHITANDRUN:
        zone = 8;
        s.groundflag = 1;
        s.swingkind = SWING_CONTACT;
        break;
    case PLAN_DRAGBUNT:
    case PLAN_PUSHBUNT:
    case PLAN_SACBUNT:
    case PLAN_BUNTFORHIT:
    case PLAN_SAFETYSQUEEZE:
    case PLAN_SUICIDESQUEEZE:
        s.groundflag = 1;
        zone = 3;
        if ((s.plan == PLAN_DRAGBUNT && batsleft()) || (s.plan == PLAN_PUSHBUNT && !batsleft()))
            zone = 1;
        else if (s.plan == PLAN_DRAGBUNT || s.plan == PLAN_PUSHBUNT)
            zone = 7;
        if (s.plan == PLAN_BUNTFORHIT) {
            s.groundflag = 0;
            zone = 7;
            s.liftflag = (GAME_Random() & 8) != 0;
        } else if (s.plan == PLAN_SAFETYSQUEEZE || s.plan == PLAN_SUICIDESQUEEZE) {
            s.liftflag = 1;
            s.groundflag = 0;
            zone = 2;
        }
        s.swingkind = SWING_BUNT;
        break;
    default: break;
    }
    // Weak hitters look toward the middle.
    if (p == 1)
        zone = zone == 1 ? 2 : zone >= 7 ? 6 : zone;
    else if (p == 0)
        zone = zone <= 2 ? 3 : zone >= 6 ? 5 : zone;
    s.guesszone = static_cast<uint8_t>(zone);

    int n = 10 - contactbucket();
    play()[PLAY_TIMING] = static_cast<uint8_t>(GAME_Random() % n - n / 2);
}

int MANAGER_RunnerGoesOnPitch(ACTORSTRUCT *who)
{
    if (who == nullptr)
        return 0;
    if (who == runner(1) && plan().plan == PLAN_HITANDRUN)
        return 1;
    if (balls() == 3 && strikes() == 2 && outs() == 2)
        return 2;
    if (who == runner(3) && plan().plan == PLAN_SUICIDESQUEEZE)
        return 2;
    return 0;
}

void MANAGER_SwapStrategyBlocks(void)
{
    std::swap(gamestate.plans[0], gamestate.plans[1]);
}

void MANAGER_HumanOffenceInput(void)
{
    if (EMANAGER_IsActive())
        return; // the manager panels take over
    uint8_t &open = play()[PLAY_OFFENCESLOT];
    if (open >= NOSLOT) {
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            if (CONTROL_SlotSide(i) == batting() &&
                CONTROL_QueryAction(&gamestate.slots[i], ACTIONKIND_GAME, GAMEACTION_OFFENCEMENU)) {
                open = static_cast<uint8_t>(i);
                break;
            }
        if (open >= NOSLOT)
            return;
    }
    const CONTROLSLOTSTRUCT *slot = &gamestate.slots[open];
    // The menu is the batting side's: a game starts with the byte naming
    // slot 0, whichever side that plays, and the pitcher's mode button
    // must neither choose the batters' plans nor hold their menu up (its
    // pitch clock restarted every tick, he would never pitch).
    bool batters = CONTROL_SlotSide(open) == batting();
    STRATEGYSTRUCT &s = plan();
    // The plan of each choice from the swing menu to the bunt menu's last,
    // by code (-1 for the running menu's steals).
    static const int8_t plans[GAMEACTION_CAUTIOUSRUNNING] = {
        -1, -1, -1, -1, PLAN_POWER, PLAN_NORMAL, PLAN_GROUNDER, PLAN_SACFLY, PLAN_SWINGAWAY, PLAN_TAKE,
        -1, -1, -1, -1, PLAN_DRAGBUNT, PLAN_PUSHBUNT, PLAN_BUNTFORHIT, PLAN_SACBUNT, PLAN_HITANDRUN, PLAN_HITANDRUN};
    for (int action = GAMEACTION_POWERSWING; action <= GAMEACTION_AGGRESSIVERUNNING && batters; action++) {
        if (!CONTROL_QueryAction(slot, ACTIONKIND_GAME, action))
            continue;
        SOUND_Command(SOUND_CLICK, 0);
        if (action < GAMEACTION_CAUTIOUSRUNNING && plans[action] >= 0) {
            if (action != GAMEACTION_SACBUNT || basescode() != 0)
                s.plan = static_cast<uint8_t>(plans[action]);
        } else if (action >= GAMEACTION_STEALHOME && action <= GAMEACTION_STEALSECOND) {
            static const int from[3] = {3, 2, 1}, to[3] = {0, 3, 2};
            if (runner(from[action - GAMEACTION_STEALHOME]) != nullptr)
                RULES_SendRunners(to[action - GAMEACTION_STEALHOME]);
        } else if (action == GAMEACTION_DOUBLESTEAL) {
            int n = (runner(1) != nullptr) + (runner(2) != nullptr) + (runner(3) != nullptr);
            if (n == 2)
                for (int base = 1; base <= 3; base++)
                    if (runner(base) != nullptr)
                        RULES_SetSendOrder(runner(base), 1);
        } else if (action == GAMEACTION_CAUTIOUSRUNNING || action == GAMEACTION_AGGRESSIVERUNNING) {
            for (int base = 1; base < 4; base++)
                s.leadset[base] = s.runset[base] = static_cast<uint8_t>(action == GAMEACTION_CAUTIOUSRUNNING ? 0 : 2);
        }
    }
    if (batters && CONTROL_QueryAction(slot, ACTIONKIND_GAME, GAMEACTION_OFFENCEMENU)) {
        OVERLAY_Show(OVERLAY_ID_OFFENCE_MENU, nullptr);
        PITCHER_SetPitchClock(1);
    } else {
        OVERLAY_Hide(OVERLAY_ID_OFFENCE_MENU);
        PITCHER_SetPitchClock(1);
        open = NOSLOT;
    }
}

void MANAGER_CloseStrategyMenus(void)
{
    if (play()[PLAY_DEFENCESLOT] < NOSLOT) {
        OVERLAY_Hide(OVERLAY_ID_DEFENCE_MENU);
        play()[PLAY_DEFENCESLOT] = NOSLOT;
    }
    if (play()[PLAY_OFFENCESLOT] < NOSLOT) {
        OVERLAY_Hide(OVERLAY_ID_OFFENCE_MENU);
        play()[PLAY_OFFENCESLOT] = NOSLOT;
    }
}
