// Game set-up: the two clubs of the next game copied from the league block
// into the game-state block (cards, names, photos, statistics, pitcher
// ratings), rest and injuries applied, the ten players of each side chosen
// for the field and the batting orders built; the derby's set-up; the
// default lineup file and the computer's lineup changes between games.
#ifndef GAME_RECORDS_GAMESETUP_H
#define GAME_RECORDS_GAMESETUP_H

#include <cstdint>

#include "game/league/league.h"

enum {
    SETUP_NOINDEX = 255,          // a roster slot's pitcher index when he cannot pitch
    SETUP_HURT = 11,              // injury types from here on keep a player out
    SETUP_FIELDPLAYERS = 10,      // a club needs this many players for a game
};

// Sets up a game between club row0 (side 0, home) and row1 (side 1): 1, or
// 0 when a club has fewer than ten players (reported; nothing is set up).
int GAMESETUP_SetupGame(int row0, int row1);
// Sets up the home-run derby from its set-up record.
void GAMESETUP_SetupDerby(const DERBYSETUPSTRUCT *setup);
void GAMESETUP_LoadTeams(void);
// Before a linked game: the condition field (injury or streak type) of the
// game's 50 cards, 25 a side, cleared.
void GAMESETUP_ClearInjuries(void);
void GAMESETUP_LoadTeam(int side, int row);
void GAMESETUP_InitActorSides(void);
// which: 0 side 0, 1 side 1, 2 both. 0 when a side has fewer than ten
// players (reported; that side is left as it was).
int GAMESETUP_AssignPositions(int which);
// How well a roster player suits a position; -1 when he may not play it.
int GAMESETUP_PositionScore(int side, int slot, int position);
// The best-scoring slot not marked used; when nobody may play the position,
// the best unused slot regardless; -1 when every slot is used.
int GAMESETUP_BestForPosition(int side, const uint8_t used[STATS_SIDESLOTS], int position);
int GAMESETUP_PositionAllowed(int side, int slot, int position);
void GAMESETUP_RestPitchers(int side);
// 0 fresh to 3 worn out.
int GAMESETUP_PitcherFatigueClass(int side, int slot);
void GAMESETUP_ReadBattingOrder(int32_t slots[10], int32_t codes[10], int side);
// The player id in a side's game roster slot, -1 for none.
int GAMESETUP_PlayerId(int side, int slot);

// Lineups in the league block.
void GAMESETUP_PitcherTakesDHSlot(int row0, int row1);
void GAMESETUP_RebuildLineup(int row);
int GAMESETUP_InRotation(int row, int id);
int GAMESETUP_SlotInRotation(int row, int slot);
// "zlc_vrhp.dat" into the caller's buffer; 1, or 0 (reported) when it is
// missing, of the wrong size, fails its checksum or holds an unsound
// lineup (LEAGUE_CheckLineupFile).
int GAMESETUP_ReadLineupFile(uint8_t dst[LINEUPFILE_BYTES]);
// The default lineups into the league block and its kept copy; 1 or 0.
int GAMESETUP_LoadDefaultLineups(void);
void GAMESETUP_KeepLineups(void);

// The byte-pair codec's memory: a "galloc" block from the pools, and its
// release (1).
void *GAME_Alloc(int32_t size);
int GAME_Free(void *block);

#endif
