// The overlay queue: the short-lived boxes over the 3D picture, asked for
// by id, their timers advanced once per logic tick, and the two notice
// lists that feed the substitution and injury boxes.
#ifndef GAME_PRESENT_OVERLAY_H
#define GAME_PRESENT_OVERLAY_H

#include <cstddef>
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

// The layout (overlaylayout.cpp): font number, height and gap of a screen
// size on a path; the release of what a layout built; the text colour
// tables and their choice; a picture's size on the path drawn (the card's
// texture size there, 0 without a texture).
void OVERLAY_FontSpacing(int width, int height, int accelerator, int *number, int *fontheight, int *gap);
void OVERLAY_FreeLayout(void);
void OVERLAY_BuildTextColourTables(void);
void OVERLAY_RestoreTextColour(void);
void OVERLAY_RestoreTextState(void);
int OVERLAY_PictureWidth(int number);
int OVERLAY_PictureHeight(int number);

// The drawing services of every in-game 2D element, on both paths. Colours
// are 0xAARRGGBB. Anchor 0 left, 1 right, 2 centre; text alignment the
// same; align 0 left, 1 centred, 2 right.
void OVERLAY_MarkZone(int x, int y, int width, int height);
void OVERLAY_FillBox(int x, int y, int width, int height, uint32_t colour);
void OVERLAY_FillRect(int x, int y, int width, int height, uint32_t colour);
void OVERLAY_DrawPicture(int number, int x, int y);
void OVERLAY_DrawTextPlaque(int x, int y, const char *text, int anchor, int textAlign, int fixedWidth);
void OVERLAY_DrawPlaqueFrame(int x, int y, int width, int zoneHeight);
void OVERLAY_PrintAligned(const char *text, int x, int y, int align);
void OVERLAY_DrawManagerPanels(void);
// The plaque end's width on the path drawn, and the text row.
int OVERLAY_CapWidth(void);
int OVERLAY_Row(void);

// The score box with its runner markers and count plaque, the inning
// summary, and an inning as an ordinal ("1ST", "12th"; upper-cased by the
// summary).
void OVERLAY_DrawScoreBox(void);
void OVERLAY_DrawCountBox(void);
void OVERLAY_DrawInningSummary(void);
void OVERLAY_FormatOrdinal(char *buffer, size_t size, int n);

// The short notices: a call, the home run's distance, the pitch speed,
// and the wind box of the pause menu.
void OVERLAY_DrawCall(const char *text);
void OVERLAY_DrawDistance(int state);
void OVERLAY_DrawPitchSpeed(int speed, int state);
void OVERLAY_DrawWind(void);

// What later overlays bring: the replay help while a replay shows.
void OVERLAY_DrawReplayHelp(void);

#endif
