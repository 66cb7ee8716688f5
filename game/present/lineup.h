// The in-game roster page: either side's lineup or full roster with four
// statistics columns, and for the user's own side position swaps,
// substitutions and the bullpen's warm-ups. A page of the pause menu.
#ifndef GAME_PRESENT_LINEUP_H
#define GAME_PRESENT_LINEUP_H

#include <cstdint>

#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/records/gamestate.h"

enum {
    LINEUPVIEW_LINEUP = 0,
    LINEUPVIEW_SWAP = 1,
    LINEUPVIEW_SUBSTITUTE = 2,
    LINEUPVIEW_ROSTER = 3,
    LINEUP_VISIBLEROWS = 10,
    LINEUP_MESSAGETICKS = 120,
    LINEUP_GROUPS = 6,
};
enum { LINEUPMESSAGE_NONE = 0, LINEUPMESSAGE_NOPITCHERS = 1, LINEUPMESSAGE_NOFIELDERS = 2 };

// The page's state, kept for the whole run (see LINEUP_ResetPageState).
struct LINEUPPAGESTRUCT {
    uint8_t view;
    uint8_t side;
    uint8_t byBattingOrder;
    int32_t currentRow, firstRow;
    int32_t firstColumn;
    int32_t period;
    int32_t splitIndex[LINEUP_GROUPS];
    int32_t actionSlot;
    uint8_t pinchHitMode;
    uint8_t replacePinchHitter;
    uint8_t message;
    int32_t messageTicks;
    uint8_t blink;
};
extern LINEUPPAGESTRUCT lineuppage;
extern PAUSEMENUSTRUCT lineupmenu;

void LINEUP_ResetPageState(void);
int LINEUP_Update(int pressed);
void LINEUP_OpenClose(int justOpened);
void LINEUP_Draw(void);
// Opens the substitute view for the pitcher's lineup slot of a side; 0
// when no pitcher can come in (the lineup then shows "No pitchers
// available").
int LINEUP_OpenForSide(int side);
void LINEUP_SetView(int view);
int LINEUP_MapSlotForDH(int row);
int LINEUP_RowEligible(int row);
void LINEUP_DrawStatPage(void);
void LINEUP_DrawRows(void);
// The number of rows the view lists, and the roster slot a row shows.
int LINEUP_RowCount(void);
int LINEUP_RowPlayer(int row);
// The list's box on the screen (x, y, width, height), for the pointer.
void LINEUP_ListBox(int32_t box[4]);
// The status picture of a roster slot (by its condition and the blink).
int LINEUP_StatusPicture(int side, int slot);

// The roster slot of a side's pitcher.
enum { PITCHERSLOT = 1 };

// The side of the slot that owns the menus (the batting side for a slot on
// no side).
inline int ownside(void)
{
    int slot = PAUSEMENU_GetOwnerSlot();
    int side = slot >= 0 && slot < PAUSEMENU_SLOTS ? gamestate.play.b[PLAY_CONTROLSIDE + slot] : static_cast<int>(CONTROLSIDE_NONE);
    return side == CONTROLSIDE_NONE ? gamestate.play.b[PLAY_BATTINGSIDE] & 1 : side & 1;
}

#endif
