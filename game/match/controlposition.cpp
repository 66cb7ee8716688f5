// The position words of the controller slots: per side and fielding
// position, which slot is assigned to it (bit 1 << 2s) and which are barred
// from it (bit 2 << 2s). The in-game menus, the fielding code and the
// screens call these operations; since nothing reaches the two setters
// except through the "All" operations, which nothing calls, the words stay
// 0 and every slot may drive every position.
#include "game/match/control.h"
#include "game/records/gamestate.h"

namespace {

// Gives null for a side other than 0 or 1 or a position above 8 or below 0. The setters then do
// nothing and the queries answer 0.
uint16_t *word(int side, int position)
{
    if (side < 0 || side > 1 || position < 0 || position > 8)
        return nullptr;
    return &gamestate.positionwords[side][position];
}

// Slot 3 gives 0x40 and its barred bit is 0x80. Callers check validslot first, since a slot out of
// range would shift by a wrong or negative count.
uint16_t assigned(int slot)
{
    return static_cast<uint16_t>(1u << (2 * slot));
}

uint16_t barred(int slot)
{
    return static_cast<uint16_t>(2u << (2 * slot));
}

bool validslot(int slot)
{
    return slot >= 0 && slot < GAME_CONTROLSLOTS;
}

// The assigned bits of all slots together, used to clear a position's holder without knowing which
// slot it is. The barred bits stay out of the mask.
uint16_t allassigned(void)
{
    uint16_t all = 0;
    for (int s = 0; s < GAME_CONTROLSLOTS; s++)
        all = static_cast<uint16_t>(all | assigned(s));
    return all;
}

} // namespace

// A position has at most one assigned slot, so the previous holder loses it here. With slot 3
// assigned (0x40), assigning slot 5 leaves 0x400. The slot's own bar is lifted, but bars on other
// slots remain.
void CONTROL_AssignPosition(int side, int slot, int position)
{
    uint16_t *w = word(side, position);
    if (w == nullptr || !validslot(slot))
        return;
    *w = static_cast<uint16_t>((*w & ~allassigned() & ~barred(slot)) | assigned(slot));
}

// Assigned and barred exclude each other for one slot: barring slot 5 turns 0x400 into 0x800.
// Another slot's assignment is untouched.
void CONTROL_BarPosition(int side, int slot, int position)
{
    uint16_t *w = word(side, position);
    if (w != nullptr && validslot(slot))
        *w = static_cast<uint16_t>((*w & ~assigned(slot)) | barred(slot));
}

void CONTROL_UnassignPosition(int side, int slot, int position)
{
    uint16_t *w = word(side, position);
    if (w != nullptr && validslot(slot))
        *w = static_cast<uint16_t>(*w & ~assigned(slot));
}

void CONTROL_UnbarPosition(int side, int slot, int position)
{
    uint16_t *w = word(side, position);
    if (w != nullptr && validslot(slot))
        *w = static_cast<uint16_t>(*w & ~barred(slot));
}

int CONTROL_SlotAssigned(int side, int slot, int position)
{
    const uint16_t *w = word(side, position);
    return w != nullptr && validslot(slot) && (*w & assigned(slot)) != 0;
}

int CONTROL_SlotBarred(int side, int slot, int position)
{
    const uint16_t *w = word(side, position);
    return w != nullptr && validslot(slot) && (*w & barred(slot)) != 0;
}

void CONTROL_ClearAssigned(int side, int slot)
{
    for (int p = 0; p < 9; p++)
        CONTROL_UnassignPosition(side, slot, p);
}

void CONTROL_ClearBarred(int side, int slot)
{
    for (int p = 0; p < 9; p++)
        CONTROL_UnbarPosition(side, slot, p);
}

// Takes all nine positions of the side away from whichever slots held them.
void CONTROL_AssignAllPositions(int side, int slot)
{
    for (int p = 0; p < 9; p++)
        CONTROL_AssignPosition(side, slot, p);
}

void CONTROL_BarAllPositions(int side, int slot)
{
    for (int p = 0; p < 9; p++)
        CONTROL_BarPosition(side, slot, p);
}

// Slots that are not on the given side lose their bits in the words of both sides, so none are
// left from a side they drove earlier.
void CONTROL_DropOtherSideSlots(int side)
{
    for (int s = 0; s < GAME_CONTROLSLOTS; s++) {
        if (CONTROL_SlotSide(s) == side)
            continue;
        for (int w = 0; w < 2; w++)
            for (int p = 0; p < 9; p++) {
                CONTROL_UnassignPosition(w, s, p);
                CONTROL_UnbarPosition(w, s, p);
            }
    }
}

// Returns -1 when no slot is assigned, and also for a side or position out of range.
int CONTROL_SlotForPosition(int side, int position)
{
    for (int s = 0; s < GAME_CONTROLSLOTS; s++)
        if (CONTROL_SlotAssigned(side, s, position))
            return s;
    return -1;
}

// Without an assigned slot the actor keeps the control link it has.
void CONTROL_AttachAssigned(ACTORSTRUCT *actor)
{
    if (actor == nullptr || actor->positionindex > 8)
        return;
    int side = (actor->lineupword & LINEUP_SIDE) ? 1 : 0;
    int slot = CONTROL_SlotForPosition(side, actor->positionindex);
    if (slot >= 0)
        CONTROL_Attach(actor, &gamestate.slots[slot]);
}

void CONTROL_ClearPositionMasks(void)
{
    for (auto &side : gamestate.positionwords)
        for (uint16_t &w : side)
            w = 0;
}

// Clears only bit 0x100; the rest of the device word is kept.
void CONTROL_ClearSlotMarks(void)
{
    for (CONTROLSLOTSTRUCT &s : gamestate.slots)
        s.deviceword &= ~0x100u;
}
