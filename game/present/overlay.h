// The overlay queue: the short-lived boxes over the 3D picture, asked for
// by id, their timers advanced once per logic tick, and the two notice
// lists that feed the substitution and injury boxes.
#ifndef GAME_PRESENT_OVERLAY_H
#define GAME_PRESENT_OVERLAY_H

#include <cstdint>

#include "game/present/present.h"

enum OVERLAYIDS {
    OVERLAY_ID_DISTANCE = 0,
    OVERLAY_ID_SUMMARY = 1,
    OVERLAY_ID_BATTER_BOX = 2,
    OVERLAY_ID_INJURY = 4,
    OVERLAY_ID_PITCH_MENU = 5,
    OVERLAY_ID_DEFENCE_MENU = 6,
    OVERLAY_ID_OFFENCE_MENU = 7,
    OVERLAY_ID_BATTER_INTRO = 8,
    OVERLAY_ID_SUBSTITUTION = 9,
    OVERLAY_ID_DERBY_BATTER = 10,
    OVERLAY_ID_DERBY_DISTANCE = 11,
    OVERLAY_ID_PITCH_SPEED = 12,
    OVERLAY_ID_CALL = 13,
    OVERLAY_ID_DUE_UP = 14,
    OVERLAY_ID_PREPITCH = 15,
    OVERLAY_ID_FIELD_MARKER = 16,
    OVERLAY_ID_MANAGER = 18,
    OVERLAY_ID_DERBY_RESULTS = 19,
};

enum {
    OVERLAY_SLOTS = 10,
    OVERLAY_NOTICES = 10,     // per side, of each list
    OVERLAY_TEXTBYTES = 48,   // a slot's copy of its text, with the terminator
    OVERLAY_CLOSING = -2,     // hidden, still drawn until the next update
    OVERLAY_GONE = -1,        // removed by the next update
};

// One entry of the queue. `state` 0 or more: alive, the id's timer or
// phase. `text` is a copy of the caller's words; `number` is the integer
// they carry (the pitch speed of id 12), 0 when none.
struct OVERLAYSLOTSTRUCT {
    int16_t id;
    int16_t state;
    int16_t value;
    int16_t countdown;
    uint8_t reshown;
    char text[OVERLAY_TEXTBYTES];
    int32_t number;
};

struct OVERLAYSTATESTRUCT {
    int16_t slotCount;
    OVERLAYSLOTSTRUCT slots[OVERLAY_SLOTS];
    uint8_t subsFirstSide;
    uint8_t subsCount[2];
    uint8_t subsIn[2][OVERLAY_NOTICES];
    uint8_t subsOut[2][OVERLAY_NOTICES];
    uint8_t subsSlot[2][OVERLAY_NOTICES];
    uint8_t injuryFirstSide;
    uint8_t injuryCount[2];
    uint8_t injuryPlayer[2][OVERLAY_NOTICES];
    int16_t summaryLatch;
};
extern OVERLAYSTATESTRUCT overlaystate;

// Empties the queue and both notice lists at the start of a game.
void OVERLAY_Init(void);
void OVERLAY_HideAllButCall(void);
int OVERLAY_AnyButtonPressed(void);
// The notices return 0 when stored, 1 when the side's list is full.
int OVERLAY_StoreSubstitution(int side, int incoming, int outgoing, int place);
int OVERLAY_StoreInjury(int side, int place);
// Does nothing: the control help is not drawn over the game.
void OVERLAY_ClearControlHelp(void);

// The updaters: a slot's state in, its next state out.
int OVERLAY_UpdateDistance(int state);
int OVERLAY_UpdateBatterBox(int state);
int OVERLAY_UpdatePitchSpeed(int state);
int OVERLAY_UpdateDueUp(int state);
int OVERLAY_UpdateSubstitution(int state);
int OVERLAY_UpdateInjury(int state);
// The announcer's code for substitution notice j of side s.
int OVERLAY_SubstitutionCode(int s, int j);

#endif
