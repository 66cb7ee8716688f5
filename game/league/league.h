// The league block: everything the league remembers between games (roster
// rows, this season's statistics, created players, the season header,
// pitcher energy, jersey numbers, injuries, the derby top ten, lineups,
// trade credit and stored grades), and the operations that read and change
// it in place. Saved games write the block whole, so its byte layout, given
// by SERIALFIELDS<LEAGUESTRUCT> below, is a file format.
//
// Player ids: 0 to 824 are file players ("zplayers.att"); created player n
// (0 to 24) has id 826 + n, found through the created-player id table; -1
// marks an empty roster slot. Per-player tables index created players by
// 825 + created slot (batting, jerseys, injuries) or 344 + created slot
// (pitching, energy).
#ifndef GAME_LEAGUE_LEAGUE_H
#define GAME_LEAGUE_LEAGUE_H

#include <cstddef>
#include <cstdint>

#include "game/league/clubs.h"
#include "game/league/derbysetup.h"
#include "game/league/playerdb.h"
#include "game/league/serial.h"
#include "game/league/settings.h"
#include "game/league/stats.h"

enum {
    LEAGUE_BYTES = 466712,
    LEAGUE_PLAYERINDICES = 850,  // file players, then 25 created
    LEAGUE_PITCHERINDICES = 369, // file pitchers below 344, then 25 created
    LEAGUE_CREATED = 25,
    LEAGUE_CREATEDBASE = 825,    // batting, jersey and injury index of created slot 0
    LEAGUE_CREATEDPITCHBASE = 344,
    LEAGUE_FIRSTCREATEDID = 826, // created player n has id 826 + n
    LEAGUE_CREATEDNAMEBYTES = 32,
    LEAGUE_LINEUPS = 35,         // one per roster row 0 to 34
    LEAGUE_MANAGERS = 35,        // a manager name per roster row 0 to 34
    LEAGUE_MANAGERNAMEBYTES = 32, // 31 characters and the terminator
    LEAGUE_LINEUPBYTES = 52,
    LEAGUE_SEASONHEADERBYTES = 34308,
    LEAGUE_TOPTENBYTES = 100,
    LEAGUE_JERSEYNONE = 255,
    LEAGUE_PITCHERGROUP = 20,    // LEAGUE_SlotPositionGroup of a pitcher
};

// One roster row: its 25 player ids in slot order, filled slots first.
struct TEAMROWSTRUCT {
    uint8_t flag;         // cleared when the rows are built
    uint8_t reserved[21];
    int16_t ids[25];      // -1 = empty
};
static_assert(sizeof(TEAMROWSTRUCT) == 72);

// A club's lineup; also the payload of lineup files and "zlc_vrhp.dat".
struct LINEUPSTRUCT {
    int16_t players[10];  // by position code; entry 1 is -1: the pitcher comes from the rotation
    int16_t order[9];     // batting order: position codes, first batter first
    int16_t reserved;
    int16_t rotation[4];  // starting pitchers' ids
    int16_t length;       // rotation entries in use
    int16_t nextstarter;  // index into the rotation, -1 = not set
};
static_assert(sizeof(LINEUPSTRUCT) == LEAGUE_LINEUPBYTES);

// The home-run derby top ten, kept in ascending order: index 9 is the best.
enum { DERBY_EMPTY = 65535 };
struct DERBYTOPTENSTRUCT {
    struct {
        uint16_t id;        // player id, 65535 = empty
        uint16_t tiebreak;  // longest home run
        uint16_t primary;   // home runs
        uint16_t third;     // best run of consecutive home runs
        uint16_t fourth;    // total distance in feet (low 16 bits)
    } entries[10];
};
static_assert(sizeof(DERBYTOPTENSTRUCT) == LEAGUE_TOPTENBYTES);

// The season header belongs to the season, playoff and series code; here it
// is kept as the bytes the block holds.
struct SEASONHEADERSTRUCT {
    uint8_t bytes[LEAGUE_SEASONHEADERBYTES];
};

struct LEAGUESTRUCT {
    uint8_t reserved0[20];
    GAMESETTINGSSTRUCT settings;             // copy of the match settings
    TEAMROWSTRUCT rows[LEAGUE_ROWS];
    BATSTATSTRUCT batting[LEAGUE_PLAYERINDICES];    // this season
    PITCHSTATSTRUCT pitching[LEAGUE_PITCHERINDICES];
    PLAYERCARDSTRUCT createdcards[LEAGUE_CREATED];
    PITCHRATINGSTRUCT createdratings[LEAGUE_CREATED];
    char creatednames[LEAGUE_CREATED][LEAGUE_CREATEDNAMEBYTES]; // empty = free slot
    uint8_t createdlist[100];                // kept by the created-player list screen
    int32_t createdids[LEAGUE_CREATED];      // -1 = free
    uint8_t createdlooks[LEAGUE_CREATED][16]; // appearance choices
    char frontend[LEAGUE_MANAGERS][LEAGUE_MANAGERNAMEBYTES]; // manager name of each roster row, kept by the front end
    SEASONHEADERSTRUCT seasonheader;
    uint8_t energy[LEAGUE_PITCHERINDICES];
    uint8_t jerseys[LEAGUE_PLAYERINDICES];   // 255 = none, else the number shown
    uint8_t reserved459211;
    uint16_t injurydays[LEAGUE_PLAYERINDICES];
    uint8_t injurytypes[LEAGUE_PLAYERINDICES];
    DERBYTOPTENSTRUCT topten;
    DERBYSETUPSTRUCT derbyextra;             // the derby result screens' copy
    LINEUPSTRUCT lineups[LEAGUE_LINEUPS];
    LINEUPSTRUCT keptlineups[LEAGUE_LINEUPS]; // before the draft; rebuilds start from it
    uint8_t reserved465586[2];
    int32_t credit[LEAGUE_ROWS];             // trade credit in grade points
    uint8_t grades[825];                     // stored grades by roster slot
    uint8_t reserved466557[155];
};
static_assert(sizeof(LEAGUESTRUCT) == LEAGUE_BYTES);

template <> struct SERIALFIELDS<TEAMROWSTRUCT> {
    static constexpr size_t size = 72;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.flag, 0);
        f(s.reserved, 1);
        f(s.ids, 22);
    }
};
template <> struct SERIALFIELDS<LINEUPSTRUCT> {
    static constexpr size_t size = LEAGUE_LINEUPBYTES;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.players, 0);
        f(s.order, 20);
        f(s.reserved, 38);
        f(s.rotation, 40);
        f(s.length, 48);
        f(s.nextstarter, 50);
    }
};
template <> struct SERIALFIELDS<DERBYTOPTENSTRUCT> {
    static constexpr size_t size = LEAGUE_TOPTENBYTES;
    template <class S, class F> static void each(S &s, F &&f)
    {
        for (size_t i = 0; i < 10; i++) {
            f(s.entries[i].id, 10 * i);
            f(s.entries[i].tiebreak, 10 * i + 2);
            f(s.entries[i].primary, 10 * i + 4);
            f(s.entries[i].third, 10 * i + 6);
            f(s.entries[i].fourth, 10 * i + 8);
        }
    }
};
template <> struct SERIALFIELDS<SEASONHEADERSTRUCT> {
    static constexpr size_t size = LEAGUE_SEASONHEADERBYTES;
    template <class S, class F> static void each(S &s, F &&f) { f(s.bytes, 0); }
};
template <> struct SERIALFIELDS<LEAGUESTRUCT> {
    static constexpr size_t size = LEAGUE_BYTES;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.reserved0, 0);
        f(s.settings, 20);
        f(s.rows, 7572);
        f(s.batting, 10164);
        f(s.pitching, 271964);
        f(s.createdcards, 419564);
        f(s.createdratings, 420264);
        f(s.creatednames, 421164);
        f(s.createdlist, 421964);
        f(s.createdids, 422064);
        f(s.createdlooks, 422164);
        f(s.frontend, 422564);
        f(s.seasonheader, 423684);
        f(s.energy, 457992);
        f(s.jerseys, 458361);
        f(s.reserved459211, 459211);
        f(s.injurydays, 459212);
        f(s.injurytypes, 460912);
        f(s.topten, 461762);
        f(s.derbyextra, 461862);
        f(s.lineups, 461946);
        f(s.keptlineups, 463766);
        f(s.reserved465586, 465586);
        f(s.credit, 465588);
        f(s.grades, 465732);
        f(s.reserved466557, 466557);
    }
};

// The block (static storage for the program's lifetime) and the league
// pointer every operation works through, set by LEAGUE_Init.
extern LEAGUESTRUCT leagueblock;
extern LEAGUESTRUCT *league;

// The block as stored in saved games, and back.
void LEAGUE_PackBlock(const LEAGUESTRUCT *block, uint8_t *bytes);   // LEAGUE_BYTES
void LEAGUE_UnpackBlock(const uint8_t *bytes, LEAGUESTRUCT *block);

// ---------------------------------------------------------------------------
// Start-up and settings.

// Default settings, the league pointer and LEAGUE_InitBlock. After
// PLAYERDB_Load. A missing, wrongly sized or unsound "zlc_vrhp.dat" is a
// fatal start-up error; 1 when the league is built.
int LEAGUE_Init(void);
void LEAGUE_DefaultSettings(void);
int LEAGUE_InitBlock(LEAGUESTRUCT *block);
int LEAGUE_StoreSettings(void); // -> 7552
void LEAGUE_CopySettings(void);
int LEAGUE_AlwaysReady(void);   // -> 1
SEASONHEADERSTRUCT *LEAGUE_GetSeasonHeader(void);
LEAGUESTRUCT *LEAGUE_GetBlock(void);
void LEAGUE_ResetSeasonStats(void);

// The two data files read while the block is built. Each check takes the
// file's bytes; 1 when they can be used. The lineup file is used when it
// holds the 35 lineups and each is sound as a saved one must be (players
// and rotation of the league's ids, batting order of positions, rotation
// length 0 to 4, next starter -1 to 3): a lineup of other values leaves
// the game waiting on players nobody can find.
enum { LINEUPFILE_BYTES = LEAGUE_LINEUPS * LEAGUE_LINEUPBYTES };
int LEAGUE_CheckLineupFile(const uint8_t *bytes, long size);
// The first club row of a whole lineup file whose lineup is unsound; -1
// when every one is sound.
int LEAGUE_UnsoundLineup(const uint8_t bytes[LINEUPFILE_BYTES]);
void LEAGUE_ReadLineups(const uint8_t bytes[LINEUPFILE_BYTES], LINEUPSTRUCT lineups[LEAGUE_LINEUPS]);
int LEAGUE_LoadTopTen(DERBYTOPTENSTRUCT *topten); // 1 from "topten.bin", 0 emptied
// Writes the league's table to "topten.bin" in the data folder (beside the
// old file, then renamed): 1, or 0 with the failure logged and the old
// file kept.
int LEAGUE_SaveTopTen(void);

// ---------------------------------------------------------------------------
// Roster rows and players (rows 0 to 35, slots 0 to 24).

int LEAGUE_GetRosterPlayer(int row, int slot); // -1 when empty or outside the rows
// A pitcher of record's id for a schedule entry's 10-bit field; 0 when
// the slot holds nobody.
inline uint32_t pitcherid(int row, int slot)
{
    int id = LEAGUE_GetRosterPlayer(row, slot);
    return id < 0 ? 0 : static_cast<uint32_t>(id) & 0x3FF;
}
void LEAGUE_GetTeamRow(int row, TEAMROWSTRUCT *out);
int LEAGUE_CountRoster(int row);
int LEAGUE_CountPitchers(int row);
int LEAGUE_OnRoster(int id, int row);
int LEAGUE_FindPlayerClub(int id, int *row, int *slot);
int LEAGUE_FindPlayerAnyClub(int id, int *row, int *slot);
int LEAGUE_FindPlayerAllStar(int id, int *row, int *slot);
int LEAGUE_FindInCreatedPool(int id, int *row, int *slot);
int LEAGUE_FindPlayerByPhotoNumber(int *index, int photo);
int LEAGUE_GetPlayerPhotoNumber(int row, int slot);
void LEAGUE_GetPlayerName(int row, int slot, char text[PLAYERDB_FULLNAMEBYTES]);
void LEAGUE_GetPlayerNameById(int id, char text[PLAYERDB_FULLNAMEBYTES]);
void LEAGUE_GetPlayerCard(int row, int slot, PLAYERCARDSTRUCT *card);
int LEAGUE_GetPitcherRatings(int row, int slot, PITCHRATINGSTRUCT *out); // 36 when written
int LEAGUE_CreatedPhotoKind(int row, int slot);
void LEAGUE_SwapRosterPlayers(int rowa, int slota, int rowb, int slotb);
// The season's roster rule, which every trade keeps and every draft
// leaves: 4 to 16 pitchers and a player at every position code 0 to 8 on
// each club (the free-agent and created-player rows 33 to 35 always pass).
enum { LEAGUE_MINPITCHERS = 4, LEAGUE_MAXPITCHERS = 16 };
int LEAGUE_TradeValid(int rowa, int slota, int rowb, int slotb);
void LEAGUE_SetRoster(const int32_t list[25], int row);
void LEAGUE_RebuildRosters(void);
int LEAGUE_SlotPositionGroup(int row, int slot);

// Jersey numbers.
int LEAGUE_GetJersey(int row, int slot);
int LEAGUE_GetNaturalJersey(int row, int slot);
int LEAGUE_JerseyFree(int row, int slot, int number);
void LEAGUE_FixJersey(int row, int slot);
void LEAGUE_FixJerseyNumbers(int row);

// This season's statistics; `last` = 1 builds last season's from the file.
void LEAGUE_GetBattingRecord(int row, int slot, BATSTATSTRUCT *out, int last);
void LEAGUE_GetBattingTotals(int row, int slot, BATSTATSTRUCT *out, int last);
void LEAGUE_StoreBattingRecord(int row, int slot, const BATSTATSTRUCT *record);
void LEAGUE_GetPitchingRecord(int row, int slot, PITCHSTATSTRUCT *out, int last);
void LEAGUE_GetPitchingTotals(int row, int slot, PITCHSTATSTRUCT *out, int last);
void LEAGUE_StorePitchingRecord(int row, int slot, const PITCHSTATSTRUCT *record);
void LEAGUE_GetSeasonBattingRecord(int row, int slot, BATSTATSTRUCT *out, int last);
void LEAGUE_GetSeasonPitchingRecord(int row, int slot, PITCHSTATSTRUCT *out, int last);
void LEAGUE_GetModeBattingRecord(int row, int slot, BATSTATSTRUCT *out);
void LEAGUE_GetModePitchingRecord(int row, int slot, PITCHSTATSTRUCT *out);

// Injuries and energy.
void LEAGUE_GetCardInjury(int row, int slot, PLAYERCARDSTRUCT *card);
void LEAGUE_StoreCardInjury(int row, int slot, const PLAYERCARDSTRUCT *card);
void LEAGUE_GetPitcherEnergy(int row, int slot, PITCHRATINGSTRUCT *ratings);
void LEAGUE_StorePitcherEnergy(int row, int slot, const PITCHRATINGSTRUCT *ratings);
void LEAGUE_SetCreatedPlayerByte(int slot, int value);
int LEAGUE_GetCreatedPlayerByte(int slot);

// Created players.
int LEAGUE_CreatedSlotOfId(int id);
int LEAGUE_CreatedSlotOfNumber(int n);
int LEAGUE_CreatedPlayerOnClub(void);
TEAMROWSTRUCT *LEAGUE_GetCreatedPoolRow(void);
const char *LEAGUE_GetCreatedName(int slot);
PLAYERCARDSTRUCT *LEAGUE_GetCreatedCard(int slot);            // null outside 0 to 24
PITCHRATINGSTRUCT *LEAGUE_GetCreatedPitcherRatings(int slot); // null outside 0 to 24
void LEAGUE_SetCreatedAppearance(int slot, int index, int value);
int LEAGUE_GetCreatedAppearance(int slot, int index);
int LEAGUE_HasCreatedPlayers(void);
void LEAGUE_SetCreatedId(int index, int id);
void LEAGUE_ClearCreatedId(int index);
int LEAGUE_CountCreatedPlayers(void);
int LEAGUE_CreatedPoolPlayer(int id);
void LEAGUE_SortCreatedPool(void);
// Deletes created player n (id 826 + n): the created slot, or -1 when there
// is no such player, or LEAGUE_DELETEREFUSED while he or a created player
// whose id the deletion would lower is on a club row.
enum { LEAGUE_DELETEREFUSED = -2 };
int LEAGUE_DeleteCreatedPlayer(int n);
int LEAGUE_ReturnTen(void);

// Lineups and rotations (team = club row 0 to 34).
void LEAGUE_GetLineupPositions(int team, int32_t out[10]);
void LEAGUE_SetLineup(int team, const int32_t players[10], const uint8_t order[9]);
void LEAGUE_SetLineupPositions(const int16_t players[10], int team);
void LEAGUE_GetBattingOrder(int team, uint8_t out[10]);
void LEAGUE_GetRotation(int team, int32_t ids[4], int *length);
void LEAGUE_SetRotation(int team, const int32_t *ids, int count);
void LEAGUE_SetRotationIds(const int16_t ids[4], int team);
int LEAGUE_PitcherNotInRotation(int team); // -1 when there is none
void LEAGUE_CheckRotation(int team);
int LEAGUE_NextStarter(int team);
void LEAGUE_TurnRotation(int team);

// Derby top ten and trade credit.
struct DERBYSHOWNSTRUCT {
    uint16_t id, tiebreak, primary, third, fourth;
    int row, slot; // 255 and 255 when the entry is empty
};
void LEAGUE_DerbyTopTenInsert(const uint8_t *results, const DERBYSETUPSTRUCT *participants);
void LEAGUE_GetDerbyTopTenEntry(int n, DERBYSHOWNSTRUCT *out);
int LEAGUE_DerbyTopTenAny(void);
int LEAGUE_SetDerbyExtra(const DERBYSETUPSTRUCT *src); // -> 84
int LEAGUE_GetDerbyExtra(DERBYSETUPSTRUCT *dst);       // -> 84
int LEAGUE_GetTeamCredit(int row);
void LEAGUE_SetTeamCredit(int row, int value);

#endif
