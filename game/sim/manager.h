// The computer manager: its decision tables (the twelve ".AIT" files), the
// offence and swing plans, substitutions and pitching changes, for the 3D
// game and for the statistics-only game of the season.
#ifndef GAME_SIM_MANAGER_H
#define GAME_SIM_MANAGER_H

#include <cstddef>
#include <cstdint>

struct ACTORSTRUCT;

// ---------------------------------------------------------------------------
// Decision tables. A file holds nothing but signed bytes, percentage
// points, in rows of one width: no header, no checksum.

enum {
    AIT_TABLES = 12,
    AIT_CLUBS = 33,         // club ids 0-32: 30 and 31 the all-star clubs, 32 the dream team
};

// The tables in the order AIT_LoadTables reads them.
enum {
    AIT_PITCHOUT, AIT_HITNRUN, AIT_IBB, AIT_BUNT, AIT_PINCHHIT, AIT_HOOKSTARTER, AIT_HOOKMIDDLE, AIT_HOOKCLOSER,
    AIT_STEALCLUB, AIT_MOMOFFENCE, AIT_MOMDEFENCE, AIT_STEALSHARED,
};

struct AITFILESTRUCT {
    const char *name;
    int width;              // bytes of a row
    int bytes;              // the buffer, and the largest file accepted
    int least;              // the smallest file accepted
};
extern const AITFILESTRUCT aitfiles[AIT_TABLES];

// The buffers, each as large as its table's `bytes`.
struct AITSTRUCT {
    int8_t pitchout[510];
    int8_t hitnrun[1050];
    int8_t ibb[1170];
    int8_t bunt[1110];
    int8_t pinchhit[1110];
    int8_t hookstarter[1140];
    int8_t hookmiddle[1110];
    int8_t hookcloser[930];
    int8_t stealclub[450];
    int8_t momoffence[90];
    int8_t momdefence[108];
    int8_t stealshared[30];
};
// Written by AIT_LoadTables at the start of every game; read by the
// decisions below.
extern AITSTRUCT ait;
int8_t *AIT_Table(int table);

// The table row of each club id.
extern const uint8_t AITROWMAP[AIT_CLUBS];

enum { AIT_ERRORBYTES = 96 };
// 1 when a file of `size` bytes fits table `table`; else 0, with the error
// (naming the file) in `error` when given.
int AIT_CheckSize(int table, long size, char *error, size_t errorsize);
// Takes a table's bytes as read from its file: checked as AIT_CheckSize
// does; a refused file leaves the table all zero (its decisions never
// fire). 1 or 0.
int AIT_SetTable(int table, const uint8_t *bytes, long size, char *error, size_t errorsize);
// Loads one file from the data directory into its table; a missing or
// wrongly sized file is reported on the game's channel and leaves the
// table all zero. 1 or 0.
int AIT_LoadFile(int table);
// (declared in sim.h) AIT_LoadTables: all twelve, at the start of every game.
int AIT_TablesLoaded(void);

// ---------------------------------------------------------------------------
// What the decisions read.

// A 0-99 rating as a level 0-255 and its bucket 0-7.
int MANAGER_RatingLevel(int rating);
int MANAGER_RatingBucket(int rating);
// 50..350 from the card's contact and batting control.
int MANAGER_HitterRating(int team, int slot);
// The batting side's lead clamped to low..high.
int MANAGER_ScoreBucket(int low, int high);
// The table row of the club at bat, or -1 for a club id above 32.
int MANAGER_ClubRow(void);

// Decisions: 1 do it, 0 not.
int MANAGER_DecideHitAndRun(void);
int MANAGER_DecideBunt(void);
int MANAGER_DecidePinchHit(int candidate);
int MANAGER_ShouldPullPitcher(void);
int MANAGER_PullStarter(void);
int MANAGER_PullMiddleReliever(void);
int MANAGER_PullCloser(void);
// (declared in sim.h) MANAGER_DecidePitchOut, MANAGER_DecideIntentionalWalk,
// MANAGER_DecideSteal.

// The play's facts the momentum reads, set by the play code as the play
// settles (kept in the game-state block).
int MANAGER_MomentumChange(void);

// ---------------------------------------------------------------------------
// Offence and swing plans.

enum {
    PLAN_NORMAL = 0, PLAN_POWER = 1, PLAN_GROUNDER = 2, PLAN_SACFLY = 3, PLAN_DRAGBUNT = 4, PLAN_PUSHBUNT = 5,
    PLAN_SACBUNT = 6, PLAN_BUNTFORHIT = 7, PLAN_HITANDRUN = 8, PLAN_SWINGAWAY = 9, PLAN_TAKE = 10,
    PLAN_PANELHITANDRUN = 11, PLAN_SAFETYSQUEEZE = 12, PLAN_SUICIDESQUEEZE = 13,
};
enum { SWING_CONTACT = 1, SWING_NORMAL = 2, SWING_BUNT = 3 };

void MANAGER_ChooseOffensePlan(void);
void MANAGER_ChooseSwingPlan(void);
int MANAGER_DecideTakePitch(void);
int MANAGER_DecidePowerSwing(void);
int MANAGER_DecideGrounderSwing(void);
int MANAGER_DecideSacrificeFly(void);
int MANAGER_DecidePowerSwingForRunners(void);
void MANAGER_SwapStrategyBlocks(void);
void MANAGER_HumanOffenceInput(void);
void MANAGER_CloseStrategyMenus(void);

// ---------------------------------------------------------------------------
// Substitutions.

// The 3D game's substitution: the notice, the lineup, the body scales and
// the batter's side.
void MANAGER_SubstitutePlayer(int side, int place, int slot);
int MANAGER_UpdateLineupAfterSub(int side, int place, int slot);
// The computer manager's checks before each batter.
void MANAGER_CheckPitchingChange(void);
void MANAGER_CheckPinchHitter(void);
void MANAGER_CheckFielderReplacements(void);
void MANAGER_ReplaceFielder(ACTORSTRUCT *actor);

int MANAGER_RateReplacement(int side, int slot, int place);
// The best unused position player (the roster's last one included) to take
// the fielding place of the player in roster slot `slot`; -1 none.
int MANAGER_BestReplacement(int side, int slot, int place);
int MANAGER_BestReliever(int side, int role);
int MANAGER_PitcherSlotIsPitcher(int side);
void MANAGER_SimReplaceFielder(ACTORSTRUCT *actor);
// (declared in sim.h) MANAGER_SetLineupPlayer, MANAGER_PickReliever,
// MANAGER_ConsiderSubstitutions.

#endif
