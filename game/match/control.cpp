// Controller slots: their records and devices, the per-tick poll, and the
// rules that attach a slot to the player it drives.
#include <cstring>

#include "game/present/present.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

// Reads each controller slot and keeps the two-way link between a slot and the player it drives.
// CONTROL_PollAll stores every slot's buttons and rebuilds the combined words, so it has to come
// before the tick functions if they are to see this tick's presses. Links are made in
// CONTROL_Attach, which keeps slot->actor and actor->control in step; CONTROL_TryAttach puts the
// permission checks in front of it. Players are dealt round a side's slots starting from
// gamestate.firstslot, which CONTROL_FindSideSlots fills from the side bytes.
uint16_t controlcombined;
// Buttons that went down in any slot since its last poll; those merely held are left out.
uint16_t controlcombinednew;

namespace {

// The number each slot shows on screen (it also picks the marker colour).
const uint8_t shownnumbers[GAME_CONTROLSLOTS] = {0, 1, 4, 3, 4, 4, 4, 4};

// Fielders in the order a free slot looks at them: pitcher, the infield
// from first base round to third, the catcher, then the outfield.
const uint8_t fielderorder[9] = {1, 2, 3, 4, 5, 0, 6, 7, 8};

bool linkplay(void)
{
    return gamestate.linkplay != 0;
}

int battingside(void)
{
    // Forced to 0 or 1, so that 1 - battingside() names the fielding side.
    return gamestate.play.b[PLAY_BATTINGSIDE] ? 1 : 0;
}

int actorside(const ACTORSTRUCT *actor)
{
    return (actor->lineupword & LINEUP_SIDE) ? 1 : 0;
}

bool active(const ACTORSTRUCT *actor)
{
    return (actor->lineupword & LINEUP_ONFIELD) != 0;
}

bool finished(const ACTORSTRUCT *actor)
{
    // Needs the whole STATUS_FINISHED mask set; part of it does not count.
    return (actor->status & STATUS_FINISHED) == STATUS_FINISHED;
}

int controllernumber(const CONTROLSLOTSTRUCT *slot)
{
    // The low four bits, which CONTROL_ResetSlots sets to the slot's own index; bits 4 to 7 hold
    // the number shown on screen.
    return static_cast<int>(slot->deviceword & 0xF);
}

bool freeplayer(const ACTORSTRUCT *actor)
{
    return actor != nullptr && active(actor) && actor->control == nullptr && !finished(actor);
}

// The first runner a slot of the batting side could take over; with test
// set only those the slot may drive.
ACTORSTRUCT *freerunner(const CONTROLSLOTSTRUCT *slot, bool test)
{
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *runner = gamestate.runners[k];
        if (freeplayer(runner) &&
            (!test || CONTROL_SlotMayDrive(battingside(), controllernumber(slot), runner->positionindex)))
            return runner;
    }
    return nullptr;
}

// An idle slot with a side takes a free runner of the batting side or a
// free fielder of the fielding side.
void takefreeplayer(CONTROLSLOTSTRUCT *slot, int i)
{
    // Callers leave out slots with no side, which would otherwise fall into the fielding branch.
    int side = CONTROL_SlotSide(i);
    if (side == battingside()) {
        ACTORSTRUCT *runner = freerunner(slot, false);
        if (runner != nullptr)
            CONTROL_Attach(runner, slot);
    } else {
        ACTORSTRUCT *fielder = CONTROL_FindFreeFielder(i);
        if (fielder != nullptr)
            CONTROL_TryAttach(fielder, slot);
    }
}

void attachnext(ACTORSTRUCT *actor, int side)
{
    // A reference, so the starting slot moves on after each success and the side's slots take
    // turns. With slots 0 and 2 on the side, the first player gets slot 0, the start becomes 1 and
    // the next player gets slot 2. A slot that already drives someone is moved off him.
    uint8_t &first = gamestate.firstslot[side];
    if (first == CONTROL_NOSIDE)
        return;
    for (int k = 0; k < GAME_CONTROLSLOTS; k++) {
        int i = (first + k) % GAME_CONTROLSLOTS;
        if (CONTROL_SlotSide(i) == side && CONTROL_TryAttach(actor, &gamestate.slots[i])) {
            first = static_cast<uint8_t>((i + 1) % GAME_CONTROLSLOTS);
            return;
        }
    }
}

int32_t grounddistance(const int32_t a[3], const int32_t b[3])
{
    return length2d(a[0] - b[0], a[2] - b[2]);
}

bool isfielder(const ACTORSTRUCT *actor)
{
    ACTORSTRUCT *team = gamestate.fielding;
    return team != nullptr && actor >= team && actor < team + 10;
}

} // namespace

// ---------------------------------------------------------------- records

CONTROLSLOTSTRUCT *CONTROL_Slot(int i)
{
    return i >= 0 && i < GAME_CONTROLSLOTS ? &gamestate.slots[i] : nullptr;
}

int CONTROL_SlotIndex(const CONTROLSLOTSTRUCT *slot)
{
    if (slot < gamestate.slots || slot >= gamestate.slots + GAME_CONTROLSLOTS)
        return -1;
    return static_cast<int>(slot - gamestate.slots);
}

int CONTROL_SlotSide(int i)
{
    return i >= 0 && i < GAME_CONTROLSLOTS ? gamestate.play.b[PLAY_CONTROLSIDE + i] : int{CONTROLSIDE_NONE};
}

int CONTROL_SlotMode(const CONTROLSLOTSTRUCT *slot)
{
    return slot != nullptr ? slot->mode : int{CONTROL_NOSLOTMODE};
}

int CONTROL_SlotMode(int slot)
{
    return CONTROL_SlotMode(CONTROL_Slot(slot));
}

void CONTROL_SetSlotMode(int slot, int mode)
{
    if (CONTROLSLOTSTRUCT *s = CONTROL_Slot(slot))
        s->mode = static_cast<uint8_t>(mode);
}

void CONTROL_SetAllSlotModes(int mode)
{
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        CONTROL_SetSlotMode(i, mode);
}

int CONTROL_SlotButtons(int i)
{
    const CONTROLSLOTSTRUCT *s = CONTROL_Slot(i);
    return s != nullptr ? s->current : 0;
}

int CONTROL_SlotDeviceNumber(int i)
{
    const CONTROLSLOTSTRUCT *s = CONTROL_Slot(i);
    return s != nullptr ? static_cast<int>(s->deviceword >> 4 & 0xF) : 0;
}

int CONTROL_SlotDeviceType(int i)
{
    const CONTROLSLOTSTRUCT *s = CONTROL_Slot(i);
    return s != nullptr ? s->devicetype : 0;
}

void CONTROL_BindDevice(int i, int devicetype)
{
    CONTROLSLOTSTRUCT *s = CONTROL_Slot(i);
    if (s == nullptr)
        return;
    s->devicetype = static_cast<uint16_t>(devicetype);
    s->actiontable = CONTROL_ActionTable(devicetype);
    // Replaces bits 4 to 7 and keeps the device number below them: slot 2 holding 0x02 becomes
    // 0x42.
    s->deviceword = (s->deviceword & ~0xF0u) | static_cast<uint32_t>(shownnumbers[i]) << 4;
}

void CONTROL_BindAllDevices(void)
{
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        CONTROL_BindDevice(i, JOY_DeviceType(i));
}

void CONTROL_FindSideSlots(void)
{
    for (int side = 0; side < 2; side++) {
        gamestate.firstslot[side] = CONTROL_NOSIDE;
        // Counts down so that the last write is the side's lowest slot.
        for (int i = GAME_CONTROLSLOTS - 1; i >= 0; i--)
            if (CONTROL_SlotSide(i) == side)
                gamestate.firstslot[side] = static_cast<uint8_t>(i);
    }
}

void CONTROL_ResetSlots(void)
{
    gamestate.firstslot[0] = gamestate.firstslot[1] = CONTROL_NOSIDE;
    for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
        CONTROLSLOTSTRUCT &s = gamestate.slots[i];
        s.deviceword = static_cast<uint32_t>(i) | static_cast<uint32_t>(shownnumbers[i]) << 4;
        s.actor = nullptr;
        // In link play the device types already in the records are kept, and a missing action
        // table is filled in from them; otherwise the local device decides both.
        if (!linkplay())
            CONTROL_BindDevice(i, JOY_DeviceType(i));
        else if (s.actiontable == nullptr)
            s.actiontable = CONTROL_ActionTable(s.devicetype);
    }
    // The slots have just dropped their actors, so the other end of each link has to go too.
    for (ACTORSTRUCT &a : gamestate.actors)
        a.control = nullptr;
    CONTROL_FindSideSlots();
}

int CONTROL_DevicePresent(int i)
{
    if (i < 0 || i >= GAME_CONTROLSLOTS)
        return 0;
    // In link play the joystick answers for local slots alone; the rest go by their presence
    // bytes.
    if (linkplay())
        return LINK_IsLocalSlot(i) ? JOY_IsPresent(i) : linkmachine.presence[i] != 0;
    return JOY_IsPresent(i);
}

// ---------------------------------------------------------------- sides

int CONTROL_SideAssigned(int side)
{
    // The slots' side bytes read in place: every running figure asks this
    // on every tick.
    const uint8_t *sides = gamestate.play.b + PLAY_CONTROLSIDE;
    // memchr compares single bytes, so without the range test a side of 256 would match side 0.
    return side >= 0 && side <= 255 && memchr(sides, side, GAME_CONTROLSLOTS) != nullptr;
}

int CONTROL_ActorSideAssigned(const ACTORSTRUCT *actor)
{
    return actor != nullptr && CONTROL_SideAssigned(actorside(actor));
}

int CONTROL_ActorSideHuman(const ACTORSTRUCT *actor)
{
    return actor != nullptr ? ACTOR_SideHasController(actorside(actor)) : 0;
}

// No position is closed to anybody: only a manager's slot drives nobody.
int CONTROL_SlotMayDrive(int, int slot, int)
{
    return CONTROL_SlotMode(slot) == CONTROL_MANAGERMODE ? 0 : 1;
}

// ---------------------------------------------------------------- attaching

// An actor and a slot always point at each other or not at all: a player
// taken over from another slot leaves that slot idle.
void CONTROL_Attach(ACTORSTRUCT *actor, CONTROLSLOTSTRUCT *slot)
{
    if (actor == nullptr || slot == nullptr || (actor->control == slot && slot->actor == actor))
        return;
    // Both old links are cut before the new one is made; otherwise the former player would still
    // point at this slot, or the former slot at this player.
    if (slot->actor != nullptr)
        slot->actor->control = nullptr;
    if (actor->control != nullptr)
        actor->control->actor = nullptr;
    slot->actor = actor;
    actor->control = slot;
}

void CONTROL_Detach(ACTORSTRUCT *actor)
{
    if (actor == nullptr)
        return;
    if (actor == gamestate.pitcher)
        PITCHER_SetPitchClock(1);
    // Clears the slot when it points back at this actor, so one that drives another player keeps
    // him.
    if (actor->control != nullptr && actor->control->actor == actor)
        actor->control->actor = nullptr;
    actor->control = nullptr;
}

void CONTROL_DetachSlot(int i)
{
    CONTROLSLOTSTRUCT *s = CONTROL_Slot(i);
    if (s != nullptr && s->actor != nullptr)
        CONTROL_Detach(s->actor);
}

int CONTROL_TryAttach(ACTORSTRUCT *actor, CONTROLSLOTSTRUCT *slot)
{
    // Refuses an actor who already has a slot, where CONTROL_Attach would take him over. A busy
    // slot is no obstacle: it leaves its present player.
    if (actor == nullptr || slot == nullptr || actor->control != nullptr)
        return 0;
    if (!CONTROL_SlotMayDrive(actorside(actor), controllernumber(slot), actor->positionindex))
        return 0;
    CONTROL_Attach(actor, slot);
    return 1;
}

void CONTROL_AttachNext(ACTORSTRUCT *actor)
{
    // Deals the actor to a slot of the fielding side; one already driven keeps his slot.
    if (actor != nullptr && actor->control == nullptr)
        attachnext(actor, 1 - battingside());
}

void CONTROL_AttachNextBatting(ACTORSTRUCT *actor)
{
    if (actor != nullptr && actor->control == nullptr)
        attachnext(actor, battingside());
}

ACTORSTRUCT *CONTROL_FindFreeRunner(const CONTROLSLOTSTRUCT *slot)
{
    return slot != nullptr ? freerunner(slot, true) : nullptr;
}

ACTORSTRUCT *CONTROL_FindFreeFielder(int slot)
{
    int side = 1 - battingside();
    auto qualifies = [&](ACTORSTRUCT *a) {
        return freeplayer(a) && isfielder(a) && CONTROL_SlotMayDrive(side, slot, a->positionindex);
    };
    // The man with the ball comes ahead of the fixed order. isfielder fails when there is no
    // fielding team, so he can be tested before the null check.
    if (gamestate.holder != nullptr && qualifies(gamestate.holder))
        return gamestate.holder;
    if (gamestate.fielding == nullptr)
        return nullptr;
    for (int k : fielderorder)
        if (qualifies(&gamestate.fielding[k]))
            return &gamestate.fielding[k];
    return nullptr;
}

ACTORSTRUCT *CONTROL_NextFreeRunner(ACTORSTRUCT *runner)
{
    // Stays 4 when the runner is null or not on the list, which starts the search at entry 3.
    int i = 4;
    for (int k = 0; k < 4; k++)
        if (runner != nullptr && gamestate.runners[k] == runner)
            i = k;
    // Goes down the entries and wraps: from entry 2 it tries 1, 0, 3 and then 2 itself. With
    // nobody free the caller gets his own argument back, null included.
    for (int step = 3; step >= 0; step--) {
        ACTORSTRUCT *a = gamestate.runners[(i + step) % 4];
        if (a != nullptr && active(a) && a->control == nullptr && a->basereached <= 3 && !finished(a))
            return a;
    }
    return runner;
}

void CONTROL_AttachFreeSlots(void)
{
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        if (CONTROL_SlotSide(i) != CONTROLSIDE_NONE && gamestate.slots[i].actor == nullptr)
            takefreeplayer(&gamestate.slots[i], i);
}

// ---------------------------------------------------------------- per tick

uint32_t CONTROL_ReadSlot(int devicenumber)
{
    if (linkplay())
        return LINK_ReadSlotInput(devicenumber);
    return JOY_ReadController(devicenumber, 1);
}

void CONTROL_PollSlot(CONTROLSLOTSTRUCT *slot)
{
    uint16_t word = static_cast<uint16_t>(CONTROL_ReadSlot(controllernumber(slot)));
    // Keeps the bits that are set now and were clear before, so it must come before current is
    // updated. Going from 0x0011 to 0x0012 gives 0x0002.
    slot->newpressed = static_cast<uint16_t>((slot->current ^ word) & word);
    slot->current = word;
    controlcombined |= slot->current;
    controlcombinednew |= slot->newpressed;
}

void CONTROL_PollAll(void)
{
    uint8_t *play = gamestate.play.b;
    // Cleared here because CONTROL_PollSlot ORs into both words and would otherwise add to the
    // last tick's buttons.
    controlcombined = 0;
    controlcombinednew = 0;
    for (CONTROLSLOTSTRUCT &slot : gamestate.slots) {
        CONTROL_PollSlot(&slot);
        // Asked right after this slot's own poll, so it follows the new word. In link play the
        // menu stays shut while EMANAGER is active without its panel open.
        if (CONTROL_QueryAction(&slot, ACTIONKIND_GAME, GAMEACTION_PAUSE) &&
            !(linkplay() && EMANAGER_IsActive() && !EMANAGER_PanelOpen()))
            PAUSEMENU_Open(controllernumber(&slot));
    }
    if (controlcombined != 0) {
        // Any button ends a demonstration game; the first action button
        // stops a game simulated without display.
        if (play[PLAY_DEMOGAME])
            play[PLAY_RUNSTATE] = RUNSTATE_QUIT;
        else if (play[PLAY_SEASONSIM] && (controlcombined & 0x10))
            play[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    }
    if (linkplay())
        LINK_PollTick();
}

void CONTROL_IdleSlotTick(void)
{
    for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
        CONTROLSLOTSTRUCT &slot = gamestate.slots[i];
        if (CONTROL_SlotSide(i) == CONTROLSIDE_NONE || slot.actor != nullptr || slot.mode == CONTROL_MANAGERMODE ||
            !CONTROL_QueryAction(&slot, ACTIONKIND_GAME, GAMEACTION_SWITCHPLAYER))
            continue;
        // The press is dropped whether or not a free player is then found.
        CONTROL_DropSwitchPress(&slot, GAMEACTION_SWITCHPLAYER);
        takefreeplayer(&slot, i);
    }
}

// Release, or switch to the fielder nearest the point the ball is going to.
void CONTROL_NearestFielderTick(void)
{
    const BALLSTRUCT &ball = gamestate.ball;
    for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
        CONTROLSLOTSTRUCT &slot = gamestate.slots[i];
        ACTORSTRUCT *current = slot.actor;
        if (CONTROL_SlotSide(i) == CONTROLSIDE_NONE || current == nullptr || !active(current) || !isfielder(current))
            continue;
        // Release is asked first and wins when both actions are given.
        if (CONTROL_QueryAction(&slot, ACTIONKIND_GAME, GAMEACTION_RELEASEPLAYER)) {
            CONTROL_Detach(current);
            continue;
        }
        if (!CONTROL_QueryAction(&slot, ACTIONKIND_GAME, GAMEACTION_SWITCHPLAYER))
            continue;
        const int32_t *point;
        // For a live ball higher than 96 the target point counts, for a lower one its own
        // position. With a dead ball the holder's position serves, and without a holder nobody
        // switches.
        if (ball.live)
            point = ball.position[1] > 96 ? ball.targetPoint : ball.position;
        else if (gamestate.holder != nullptr)
            point = gamestate.holder->position;
        else
            continue;
        ACTORSTRUCT *nearest = FIELDER_NearestTo(point, 0);
        // A tie keeps the present fielder; control moves to someone strictly nearer.
        if (nearest == nullptr || nearest == current ||
            grounddistance(nearest->position, point) >= grounddistance(current->position, point))
            continue;
        // CONTROL_Attach frees the old fielder without setting the pitch clock as CONTROL_Detach
        // does for the pitcher, so a switch to or from him sets it here.
        bool pitcher = nearest == gamestate.pitcher || current == gamestate.pitcher;
        CONTROL_TryAttach(nearest, &slot);
        if (pitcher)
            PITCHER_SetPitchClock(1);
    }
}
