// The home run derby's pick screen: the all-star rosters sorted by home
// runs, and the tournament's pool of the divisions' best hitters from which
// the free entries are drawn; the controller screen and the computer's
// derby.
#ifndef GAME_SCREENS_HRDPICK_H
#define GAME_SCREENS_HRDPICK_H

#include <cstdint>

#include "game/league/derbysetup.h"

enum {
    HRD_ROSTERSLOTS = 25,
    HRD_LISTROWS = 11,
    HRD_POOLDIVISIONS = 6,
    HRD_POOLPERDIVISION = 10,
    HRD_POOLSIZE = HRD_POOLDIVISIONS * HRD_POOLPERDIVISION,
};

// The derby screens' mode titles: frames of their title pictures.
enum { HRD_DERBYTITLE = 2, HRD_TOURNAMENTTITLE = 3 };

// The front end's derby record, which the derby screens fill and hand to
// the game; a copy of its format for the screens (DERBY_REGULAR or
// DERBY_TOURNAMENT); set when no entrant has a controller.
extern DERBYSETUPSTRUCT hrdsetup;
extern int hrdformat;
extern int hrdcomputeronly;

// A club's rostered players by season home runs, most first: their slots
// and home runs; the number of players.
int HRD_SortedRoster(int club, int32_t slots[HRD_ROSTERSLOTS], int32_t homeruns[HRD_ROSTERSLOTS]);

// The tournament's pool: the ten best hitters of each division (fewer when
// a division has fewer players), in division order.
struct HRDPOOLSTRUCT {
    int count;
    uint8_t club[HRD_POOLSIZE];
    uint8_t slot[HRD_POOLSIZE];
};
void HRD_BuildTournamentPool(HRDPOOLSTRUCT *pool);
// One draw from the pool: an index not yet marked in `drawn` whose club
// differs from `lastclub` (-1 for none); when every undrawn entry is of
// that club, any undrawn one; -1 when the pool is spent.
int HRD_DrawFromPool(const HRDPOOLSTRUCT *pool, int lastclub, const uint8_t drawn[HRD_POOLSIZE]);

// The pick list's eleven rows: the club's players sorted by home runs from
// `start` on (rows past the roster blank), and the roster slot shown at a
// row (-1 past the roster).
void HRD_FillPlayerList(int club, int start);
int HRD_ListSlot(int club, int row, int start);
// Entry n takes the player at that row and the chosen list shows him.
void HRD_AddPick(int club, int start, int n, int row);
// The player at the row goes into the first free entry: 1, or 0 when all
// eight are taken or the row is blank.
int HRD_PickHighlighted(int row);
void HRD_RefreshPicks(void);
struct FELAYOUTSTRUCT;
void HRD_OnTeamScroll(FELAYOUTSTRUCT *bar, int position);
void HRD_OnListScroll(FELAYOUTSTRUCT *bar, int position);

// low + (high - low) x fraction / 65536, the fraction (16.16) held to
// 0..65536, rounded to the nearest with halves up.
int HRD_InterpolateFixed(int32_t fraction, int32_t low, int32_t high);
// The whole derby of the game state's record decided by the computer into
// the game state's results, entrant by entrant.
void HRD_SimulateComputerDerby(void);

#endif
