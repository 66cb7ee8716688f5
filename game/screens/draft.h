// The player draft's shared records: the two pool blocks the draft screen
// keeps while it runs (and across a visit to the player statistics
// screen), and their release.
#ifndef GAME_SCREENS_DRAFT_H
#define GAME_SCREENS_DRAFT_H

#include "game/league/grade.h"

// "pool": every player of the 30 clubs' built-in rosters not yet drafted;
// "poolsubset": those fitting the selected needs row, best first. Null
// while no draft holds them.
extern DRAFTPOOLSTRUCT *draftpool;
extern DRAFTPOOLSTRUCT *draftsubset;

// Both blocks reserved (when not already) and emptied: 1, or 0 when out of
// memory (nothing held).
int DRAFT_ReservePool(void);
// Frees both blocks; nothing when none is held.
void DRAFT_FreePool(void);

#endif
