// The draft order screen (FESCREEN_DRAFTORDER): the order in which the drafting
// teams pick, built-in, random, randomly finished or placed by hand.
#ifndef GAME_SCREENS_DRAFTORDER_H
#define GAME_SCREENS_DRAFTORDER_H

#include <cstdint>

enum { DRAFTORDER_PLACES = 30, DRAFTORDER_EMPTY = 99, DRAFTORDER_ROWS = 10 };
enum { DRAFTFILL_NONE = 0, DRAFTFILL_RANDOM = 1, DRAFTFILL_FINISH = 2, DRAFTFILL_PREVIOUS = 3 };
enum { DRAFTACTION_NONE = -1, DRAFTACTION_SWAP = 0, DRAFTACTION_PLACE = 1, DRAFTACTION_REMOVE = 2 };

// The final order the draft screen reads with its place count.
extern int32_t DRAFTORDER[DRAFTORDER_PLACES];
extern int32_t draftorderplaces;

struct DRAFTORDERSTRUCT {
    int32_t series;
    int32_t count;                         // places used
    int32_t teams[DRAFTORDER_PLACES];      // the drafting teams
    uint8_t available[DRAFTORDER_PLACES];  // by club: 0 may still be placed
    int32_t places[DRAFTORDER_PLACES];     // team id or 99
    int32_t current;                       // the current team
    int32_t place;                         // the current place, 0-based
    int32_t top;
    int32_t pickedup, second;              // -1 none
    int32_t action;
    int32_t fill;
    int32_t complete;
};
extern DRAFTORDERSTRUCT draftorder;

// The drafting teams: all 30 clubs, or in a series the users' teams.
void DRAFTORDER_Begin(int series);
// An order kind chosen (SOB1..SOB4: 1 previous season, 2 random, 3 random
// finish, 4 custom) and one frame of a fill.
void DRAFTORDER_Choose(int kind);
void DRAFTORDER_FillStep(void);
void DRAFTORDER_Place(void);
void DRAFTORDER_Remove(void);
void DRAFTORDER_Swap(void);
void DRAFTORDER_ClickTeam(int place);
void DRAFTORDER_SelectPlace(int place);
void DRAFTORDER_StepTeam(int team, int direction);
// Leaving: unless SETUP was used or a used place is empty, the places
// become the final order and the order-set byte 1. 1 when committed.
int DRAFTORDER_Commit(int setup);

#endif
