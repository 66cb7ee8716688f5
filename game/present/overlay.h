// The overlay queue: the short-lived boxes over the 3D picture, asked for
// by id, their timers advanced once per logic tick, and the two notice
// lists that feed the substitution and injury boxes.
#ifndef GAME_PRESENT_OVERLAY_H
#define GAME_PRESENT_OVERLAY_H

#include <cstddef>
#include <cstdint>

#include "game/present/present.h"
#include "game/render/render.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"

struct ACTORSTRUCT;

enum {
    OVERLAY_SLOTS = 10,
    OVERLAY_NOTICES = 10,     // per side, of each list
    OVERLAY_TEXTBYTES = 48,   // a slot's copy of its text, with the terminator
    OVERLAY_CLOSING = -2,     // hidden, still drawn until the next update
    OVERLAY_GONE = -1,        // removed by the next update
};

// One entry of the queue. `state` 0 or more: alive, the id's timer or
// phase. `text` is a copy of the caller's words; `number` is the integer
// they carry (the pitch speed of OVERLAY_ID_PITCH_SPEED), 0 when none.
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
// Does nothing: the control help panels are drawn afresh every frame from
// the game's state, so there is nothing to clear.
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
// A picture's unscaled width times the horizontal scale, cut: the width
// the strips and boxes lay their pieces out by.
int OVERLAY_ScaledWidth(int number);
// A strip's pieces: an end drawn keyed at its place (on the card stretched
// to width x height, in software at its own size) and a middle stretched
// to width x height.
void OVERLAY_DrawEnd(int number, int x, int y, int width, int height);
void OVERLAY_DrawStretched(int number, int x, int y, int width, int height);
// An end stretched to width x height on both paths, keyed.
void OVERLAY_DrawEndScaled(int number, int x, int y, int width, int height);
// The control-help option (the overlay mode of the gameplay word).
int OVERLAY_ControlHelpOn(void);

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

// The people at the plate: the position label of a side's roster slot (a
// buffer of LINEUP_CELLBYTES), the one-row player strip, the batter
// introduction with the pitcher strip, the batter box and the due-up list.
void OVERLAY_PositionText(char *buffer, int side, int player);
// A field of a player's card, and his roster name fitted to a width.
int OVERLAY_CardField(int side, int slot, int field);
void OVERLAY_FittedName(char *out, size_t size, int side, int slot, int width);
void OVERLAY_DrawPlayerStrip(const char *text, const ACTORSTRUCT *actor, int x, int y, int width, int flag);
void OVERLAY_DrawBatterIntro(int force);
void OVERLAY_DrawBatterBox(int state);
void OVERLAY_DrawDueUp(int state);

// The substitution and injury boxes.
void OVERLAY_DrawSubstitution(int state);
void OVERLAY_DrawInjury(int state);

// The strategy menus held open by a controller's buttons, and the pitch
// menu.
void OVERLAY_DrawOffenceMenu(void);
void OVERLAY_DrawDefenceMenu(void);
void OVERLAY_DrawPitchMenu(void);

// The home-run derby's batter box, live distance and results.
void OVERLAY_DrawDerbyBatter(void);
void OVERLAY_DrawDerbyDistance(void);
void OVERLAY_DrawDerbyResults(void);

// The controls help panels and the field marker. OVERLAY_ProjectFieldPoints
// projects count (at most OVERLAY_PROJECTMAX) field points, three integers
// each, to screen points, two each, through the current camera; it returns
// 1 when every point lies beyond the near plane, else 0.
enum { OVERLAY_PROJECTMAX = 100 };
void OVERLAY_DrawControlsHelp(void);
void OVERLAY_DrawBattingHelp(void);
void OVERLAY_DrawPitchLocationHelp(void);
void OVERLAY_DrawFieldMarker(void);
int OVERLAY_ProjectFieldPoints(int count, const int32_t *in, int32_t *out);

// What later overlays bring: the replay help while a replay shows.
void OVERLAY_DrawReplayHelp(void);

// The overlays' own colours.
constexpr uint32_t OVERLAYBLUE = 0xFF2124D6, OVERLAYBLACK = 0xFF000000, OVERLAYGREY = 0xFF4E4E4E;

// A screen coordinate of the layout, truncated to a pixel.
inline int cut(float v)
{
    return static_cast<int>(v);
}

// A 16.16 product, rounded half up.
inline int32_t mul16(int64_t a, int64_t b)
{
    int64_t p = a * b;
    return static_cast<int32_t>((p >> 16) + ((p >> 15) & 1));
}

inline bool accelerator(void)
{
    return acceleratorflag != 0;
}

// The device type of the slot that drives a player: 0 without one, and
// kinds beyond the four pads read as the keyboard.
inline int devicetype(const ACTORSTRUCT *a)
{
    if (a == nullptr || a->control == nullptr)
        return 0;
    int slot = CONTROL_SlotIndex(a->control);
    int type = slot >= 0 ? CONTROL_SlotDeviceType(slot) : 0;
    return type >= 0 && type <= 4 ? type : 0;
}

// The ticks this frame stands for, at least one.
inline int tickstep(void)
{
    int step = gameticks.frameticks;
    return step > 0 ? step : 1;
}

// No suffix for exactly one.
inline const char *plural(int n, const char *suffix)
{
    return n == 1 ? "" : suffix;
}

#endif
