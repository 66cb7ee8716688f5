// The team roster screen (FESCREEN_ROSTER): the two clubs of the next game, their
// rosters, lineup card, rotation and defence, edited into the next game's
// lineup and the league's lineup records.
#ifndef GAME_SCREENS_ROSTERFE_H
#define GAME_SCREENS_ROSTERFE_H

#include <cstdint>

#include "game/fe/leaders.h"
#include "game/league/playerdb.h"

enum { ROSTERFE_DEFENCE = 0, ROSTERFE_ROTATION = 1, ROSTERFE_LINEUP = 2, ROSTERFE_ROSTER = 3 };
enum { ROSTERFE_SLOTS = 25, ROSTERFE_NOSLOT = 255, ROSTERFE_PITCHER = 1, ROSTERFE_DH = 9 };

// A lineup card row: its position index (fielding slot 0..9), roster slot,
// player id (-1 blank) and name.
struct ROSTERCARDROWSTRUCT {
    uint8_t position;
    uint8_t slot;
    int32_t id;
    char name[PLAYERDB_FULLNAMEBYTES];
};

// The screen's working record for one visit.
struct ROSTERFESTRUCT {
    int32_t team;     // roster row shown
    int32_t sideflag; // 1 while the shown club is side 0 of the next game
    int32_t mode;
    int32_t statpage;
    int32_t selector; // statistics: 0 this season, 1 last season
    int32_t reload;
    uint8_t codes[ROSTERFE_SLOTS]; // position code per slot, 255 empty
    int32_t cardlength;            // 9, or 10 with the designated hitter
    ROSTERCARDROWSTRUCT card[10];
    int32_t positionids[10];       // player id per position index
    int32_t hitters[ROSTERFE_SLOTS], nhitters;
    int32_t pitchers[ROSTERFE_SLOTS], npitchers;
    int32_t injured[ROSTERFE_SLOTS], ninjured;
    int32_t bench[ROSTERFE_SLOTS], nbench;
    int32_t rotationids[4], rotationslots[4], nrotation;
    int32_t candidates[ROSTERFE_SLOTS], ncandidates;
    int32_t hittop, pitchtop, injuredtop, benchtop;
    // Choices: a row index or -1.
    int32_t linea, lineb, benchrow, rota, rotb, candidate, defa, defb;
    TMPSTATSSTRUCT *stats;
};
extern ROSTERFESTRUCT rosterfe;

// The side of the next game the shown club plays.
int ROSTERFE_Side(void);
// Starts the record on a club of the next game (1: side 0) and builds it.
void ROSTERFE_Begin(int sideflag);
void ROSTERFE_Build(void);
// The click rules of the five grids (row within the list, header excluded):
// each returns the sound cue it played, 0 for none.
int ROSTERFE_ClickLineup(int row);
int ROSTERFE_ClickBench(int row);
int ROSTERFE_ClickRotation(int row);
int ROSTERFE_ClickCandidate(int row);
int ROSTERFE_ClickDefence(int row);
// The card into the next game's lineup and the league's lineup record.
void ROSTERFE_Commit(void);
// 1 when the trade screen is out of reach for this club.
int ROSTERFE_TradesHidden(int team);
// The screen the roster screen returns to, kept across visits to the
// lineup load/save, trade and player statistics screens.
int ROSTERFE_ReturnScreen(int last);

#endif
