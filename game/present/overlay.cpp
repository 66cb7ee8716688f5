// The overlay queue: slots used from 0 upward without holes, shown by id,
// advanced once per logic tick and removed when their state turns gone.
#include "game/present/emanager.h"
#include "game/present/overlay.h"

#include <cstdlib>
#include <cstring>

#include "game/match/control.h"
#include "game/records/gamestate.h"

OVERLAYSTATESTRUCT overlaystate;


void OVERLAY_Init(void)
{
    overlaystate.slotCount = 0;
    overlaystate.subsCount[0] = overlaystate.subsCount[1] = 0;
    overlaystate.injuryCount[0] = overlaystate.injuryCount[1] = 0;
    overlaystate.summaryLatch = 0;
    EMANAGER_Enter();
}

void OVERLAY_ClearControlHelp(void)
{
}

// Nothing is shown while a season game is simulated, outside a running
// game, or while the instant replay plays.
static int refused(void)
{
    const uint8_t *play = gamestate.play.b;
    return play[PLAY_SEASONSIM] != 0 || play[PLAY_RUNSTATE] == RUNSTATE_NONE || play[PLAY_REPLAY] != 0;
}

void OVERLAY_Show(int id, const char *text)
{
    if (refused())
        return;
    for (int i = 0; i < overlaystate.slotCount; i++) {
        OVERLAYSLOTSTRUCT *s = &overlaystate.slots[i];
        if (s->id == id && s->state >= 0) {
            s->reshown = 1; // the first text and the running timer stay
            return;
        }
    }
    if (overlaystate.slotCount >= OVERLAY_SLOTS)
        return;
    OVERLAYSLOTSTRUCT *s = &overlaystate.slots[overlaystate.slotCount++];
    s->id = static_cast<int16_t>(id);
    s->state = 0;
    s->value = 0;
    s->countdown = 0;
    s->reshown = 0;
    s->text[0] = 0;
    s->number = 0;
    if (text != nullptr) {
        strncpy(s->text, text, OVERLAY_TEXTBYTES - 1);
        s->text[OVERLAY_TEXTBYTES - 1] = 0;
        s->number = static_cast<int32_t>(strtol(text, nullptr, 10));
    }
}

// Every live slot of the id closes, so that a second hide in one tick finds
// the slot a show of the same tick added.
void OVERLAY_Hide(int id)
{
    for (int i = 0; i < overlaystate.slotCount; i++) {
        OVERLAYSLOTSTRUCT *s = &overlaystate.slots[i];
        if (s->id == id && s->state >= 0) {
            s->state = OVERLAY_CLOSING;
            s->reshown = 0;
        }
    }
}

void OVERLAY_HideAllButCall(void)
{
    for (int i = 0; i < overlaystate.slotCount; i++) {
        OVERLAYSLOTSTRUCT *s = &overlaystate.slots[i];
        if (s->id != OVERLAY_ID_CALL && s->state >= 0)
            s->state = OVERLAY_CLOSING;
    }
}

int OVERLAY_IsShown(int id)
{
    for (int i = 0; i < overlaystate.slotCount; i++) {
        const OVERLAYSLOTSTRUCT *s = &overlaystate.slots[i];
        if (s->id == id && s->state >= 0)
            return 1;
    }
    return 0;
}

int OVERLAY_AnyButtonPressed(void)
{
    return CONTROL_AnySlotAction(0, ACTIONKIND_GAME, GAMEACTION_CONTINUE) ||
           CONTROL_AnySlotAction(1, ACTIONKIND_GAME, GAMEACTION_CONTINUE);
}

int OVERLAY_UpdateDistance(int state)
{
    int next = state + tickstep();
    if (next > 60 && next < 300 && OVERLAY_AnyButtonPressed())
        next = 300;
    return next >= 360 ? OVERLAY_GONE : next;
}

int OVERLAY_UpdateBatterBox(int state)
{
    if (gamestate.play.b[PLAY_PAUSED])
        return 1;
    if (state > 460)
        return OVERLAY_GONE;
    return state + tickstep();
}

int OVERLAY_UpdatePitchSpeed(int state)
{
    return state > 90 ? OVERLAY_GONE : state + tickstep();
}

int OVERLAY_UpdateDueUp(int state)
{
    const uint8_t *play = gamestate.play.b;
    if (play[PLAY_INNING] == 1 && play[PLAY_BATTINGSIDE] == 1 && state < 40)
        return state + tickstep();
    if (state < 40)
        state = 40;
    if (state > 240 || OVERLAY_AnyButtonPressed())
        return OVERLAY_GONE;
    if (play[PLAY_DEMOGAME] && state > 90)
        return OVERLAY_GONE;
    return state + tickstep();
}

static int updateslot(const OVERLAYSLOTSTRUCT *s)
{
    int state = s->state;
    // The batter box and the radar gun's plaque keep their timers running
    // through a hide: a gone slot of theirs comes back with a fresh timer, so
    // hiding everything at the delivery or after a play leaves them up for
    // their full time. Every other overlay hidden is gone at this update.
    if (s->id == OVERLAY_ID_BATTER_BOX)
        return OVERLAY_UpdateBatterBox(state);
    if (s->id == OVERLAY_ID_PITCH_SPEED)
        return OVERLAY_UpdatePitchSpeed(state);
    if (state == OVERLAY_GONE)
        return state;
    switch (s->id) {
    case OVERLAY_ID_DISTANCE:
        return OVERLAY_UpdateDistance(state);
    case OVERLAY_ID_INJURY:
        return OVERLAY_UpdateInjury(state);
    case OVERLAY_ID_PITCH_MENU:
        return state == 0 ? 1 : state;
    case OVERLAY_ID_SUBSTITUTION:
        return OVERLAY_UpdateSubstitution(state);
    case OVERLAY_ID_CALL:
        state += tickstep();
        return state > 60 ? OVERLAY_GONE : state;
    case OVERLAY_ID_DUE_UP:
        return OVERLAY_UpdateDueUp(state);
    default:
        return state;
    }
}

void OVERLAY_Update(void)
{
    for (int i = 0; i < overlaystate.slotCount; i++) {
        OVERLAYSLOTSTRUCT *s = &overlaystate.slots[i];
        if (s->state == OVERLAY_CLOSING)
            s->state = OVERLAY_GONE;
        s->state = static_cast<int16_t>(updateslot(s));
    }
    // A gone slot takes the last used slot in its place; the same index is
    // looked at again.
    int i = 0;
    while (i < overlaystate.slotCount) {
        if (overlaystate.slots[i].state != OVERLAY_GONE) {
            i++;
            continue;
        }
        int last = --overlaystate.slotCount;
        if (i != last)
            overlaystate.slots[i] = overlaystate.slots[last];
    }
}
