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

// ---------------------------------------------------------------------------
// The draft: up to 30 teams pick 25 players each from the pool, round by
// round, users live, the computer by each club's position plan.

enum {
    DRAFT_TEAMS = 30,
    DRAFT_ROUNDS = 25,
    DRAFT_EMPTY = 99,  // a needs row without its player
    DRAFT_LIVE = 1,
    DRAFT_AUTOMATIC = 2,
    DRAFT_KEEP = 73,   // the grade every later pick keeps under the cap
    DRAFT_ROOM = 1875,
    DRAFT_SMALLROOM = 1975, // a series of at most 4 teams
    DRAFT_SHOWN = 15,       // rows the needs and pool lists show at once
};
// A pick's verdict: made, or refused with the overlay that says why.
enum { DRAFT_PICKED = 0, DRAFT_FILLED = 4, DRAFT_NOTOPEN = 6, DRAFT_OVERCAP = 7, DRAFT_NOBODY = -1 };

struct DRAFTTEAMSTRUCT {
    int32_t kind;
    int32_t picked;
    // The selections of the needs list and the pool list: the first row
    // shown and the selected row among the DRAFT_SHOWN shown (0 to 14), so
    // that the selected row is always in view; needs row = top + row.
    int32_t needsrow, needstop;
    int32_t picks;
    int32_t poolrow, pooltop;
    int32_t computer;
    int32_t done;
    int32_t team;
    int32_t room;
    int32_t rows[DRAFT_ROUNDS], slots[DRAFT_ROUNDS]; // by needs row, 99 empty
    int32_t grades[DRAFT_ROUNDS];
};
extern DRAFTTEAMSTRUCT draftteams[DRAFT_TEAMS];

struct DRAFTSTATESTRUCT {
    int32_t count;   // drafting teams
    int32_t current; // whose turn
    int32_t cap;     // the room every team starts with
    int32_t users[DRAFT_TEAMS]; // 1 for a user team, by record
};
extern DRAFTSTATESTRUCT draftstate;

// Selects position p of a list of count rows: the window of DRAFT_SHOWN
// rows moves only as far as it must to show it (*top), and *row is p's
// place in it. p is brought into 0..count - 1.
void DRAFT_ShowRow(int p, int count, int32_t *top, int32_t *row);
// 1 when the pool player fits the needs row.
int DRAFT_Fits(int needsrow, int row, int slot);
// 1 when a live team may fill the needs row now.
int DRAFT_RowOpen(const DRAFTTEAMSTRUCT *t, int needsrow);
// The subset for a needs row: the fitting players best first, or the whole
// pool in its order when nobody fits.
void DRAFT_BuildSubset(int needsrow);
// The largest grade the team may take with the cap on.
int DRAFT_Allowance(const DRAFTTEAMSTRUCT *t);
// The teams (ids in pick order) and the user flags; every record reset,
// the pool built, the subset for row 0. 0 when out of memory.
int DRAFT_Begin(const int32_t *teams, int count, const int32_t *users, int series);
// A pick of subset entry `entry` for the team's selected needs row; a
// computer or automatic team over the cap takes another player.
int DRAFT_Pick(int t, int entry);
// The computer's pick for team t by its plan; DRAFT_PICKED, or a refusal.
int DRAFT_ComputerPick(int t);
// The turn after team t's, past finished teams; -1 when all are done.
int DRAFT_NextTeam(int t);
int DRAFT_AllDone(void);
// 1 when the team's needs rows name the picked players' own positions: an
// automatic team's picks and everyone's after the draft go into the rows
// in order, whatever the players' positions; a live team's rows keep their
// labels.
int DRAFT_ShowsPickedPositions(const DRAFTTEAMSTRUCT *t);
// The computer plan's needs row and announcement text of a position group.
int DRAFT_PlanRow(int group);
int DRAFT_PlanText(int group);
// Every team drafts automatically to the end.
void DRAFT_RunAutomatic(void);
// The drafted rosters, lineups, rotations, jerseys, draft bytes and trade
// credits into the league; the pool freed.
void DRAFT_Complete(void);

#endif
