// User records: personal bests set by a player who keeps to one of two
// fixed gameplay presets ("PRO" and "ALLSTAR"): single-game totals, season
// totals by season length, and home-run-derby bests. Whether a game counts
// is decided as it starts and ends, from the user-record words of the match
// settings (so the state travels with saved games); the records live in
// "userrec.bin" in the folder of the installation key "USERPATH:", a
// CRC-16 word in front of the BTree-packed, scrambled 7,160-byte record.
#ifndef GAME_LEAGUE_USERREC_H
#define GAME_LEAGUE_USERREC_H

#include <cstddef>
#include <cstdint>

#include "game/league/serial.h"

enum {
    USERREC_BYTES = 7160,
    USERREC_VERSION = 288,
    USERREC_NAMEBYTES = 40,
    USERREC_DERBYCATEGORIES = 3,
    USERREC_SEASONLENGTHS = 4,
    USERREC_SEASONCATEGORIES = 8,
    USERREC_GAMECATEGORIES = 6,
    USERREC_MODES = 2,
    USERREC_ROWS = 14,
    USERREC_PACKBYTES = 14320,      // the packing buffer of a save
    // A file as a save can write it: the CRC word and a stream that fills
    // the packing buffer. (Files of up to 4,000 bytes were all a load once
    // took, which refused record sets that had grown past it.)
    USERREC_FILEMAX = 4 + USERREC_PACKBYTES,
    USERREC_SCRAMBLE = 0x6D,
    USERREC_NOERA = 999,            // "Lowest ERA" before any record: 9.99
    USERREC_MAXID = 800,            // a higher player id is a created player
};

// Record modes.
enum { USERRECMODE_OFF = 0, USERRECMODE_PRO = 1, USERRECMODE_ALLSTAR = 2 };

// Results of loading and saving.
enum {
    USERREC_OK = 0,
    USERREC_EMEMORY = -2,
    USERREC_ESIZE = -3,
    USERREC_EREAD = -4,
    USERREC_ECRC = -5,
    USERREC_EWRITE = -6,
};

// Categories.
enum { USERDERBY_STREAK, USERDERBY_LONGEST, USERDERBY_HOMERUNS };
enum {
    USERSEASON_WINS,
    USERSEASON_HOMERUNS,
    USERSEASON_ERA,
    USERSEASON_AVERAGE,
    USERSEASON_STRIKEOUTS,
    USERSEASON_STOLENBASES,
    USERSEASON_RUNS,
    USERSEASON_STREAK,
};
enum { USERGAME_HITS, USERGAME_HOMERUNS, USERGAME_RBI, USERGAME_STOLENBASES, USERGAME_RUNS, USERGAME_STRIKEOUTS };

extern const char *const userrecmodenames[3];        // "", "PRO", "ALLSTAR"
extern const char *const userderbycategories[USERREC_DERBYCATEGORIES];
extern const char *const userseasonlengths[USERREC_SEASONLENGTHS];
extern const char *const userseasoncategories[USERREC_SEASONCATEGORIES];
extern const char *const usergamecategories[USERREC_GAMECATEGORIES];

struct USERRECDERBYSTRUCT {
    char username[USERREC_NAMEBYTES];
    char playername[USERREC_NAMEBYTES];
    char parkname[USERREC_NAMEBYTES];
    int32_t counter;
    int32_t value;
    int32_t set;
};
struct USERRECSEASONSTRUCT {
    char username[USERREC_NAMEBYTES];
    uint8_t unused[USERREC_NAMEBYTES];
    int32_t value;
    int32_t set;
};
struct USERRECGAMESTRUCT {
    char username[USERREC_NAMEBYTES];
    char clubname[USERREC_NAMEBYTES];
    int32_t gamekind;
    int32_t value;
    int32_t set;
};
struct USERRECORDSTRUCT {
    int32_t version;
    uint32_t identity[3];           // calendar time, a draw and the tick word
    uint8_t unused[12];
    USERRECDERBYSTRUCT derby[USERREC_DERBYCATEGORIES];
    USERRECSEASONSTRUCT season[USERREC_SEASONLENGTHS][USERREC_SEASONCATEGORIES][USERREC_MODES];
    USERRECGAMESTRUCT game[USERREC_GAMECATEGORIES][USERREC_MODES];
};

template <> struct SERIALFIELDS<USERRECDERBYSTRUCT> {
    static constexpr size_t size = 132;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.username, 0);
        f(s.playername, 40);
        f(s.parkname, 80);
        f(s.counter, 120);
        f(s.value, 124);
        f(s.set, 128);
    }
};
template <> struct SERIALFIELDS<USERRECSEASONSTRUCT> {
    static constexpr size_t size = 88;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.username, 0);
        f(s.unused, 40);
        f(s.value, 80);
        f(s.set, 84);
    }
};
template <> struct SERIALFIELDS<USERRECGAMESTRUCT> {
    static constexpr size_t size = 92;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.username, 0);
        f(s.clubname, 40);
        f(s.gamekind, 80);
        f(s.value, 84);
        f(s.set, 88);
    }
};
template <> struct SERIALFIELDS<USERRECORDSTRUCT> {
    static constexpr size_t size = USERREC_BYTES;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.version, 0);
        f(s.identity, 4);
        f(s.unused, 16);
        f(s.derby, 28);
        f(s.season, 424);
        f(s.game, 6056);
    }
};

// The rows the user-record screen lists: per row a "new" flag, the name
// field of the record entry it shows (where the typed name goes) and four
// texts.
struct USERRECROWSTRUCT {
    int32_t isnew;
    char *name;
    char text0[40];
    char text1[40];
    char text2[40];
    char text3[16];
};
struct USERRECDISPLAYSTRUCT {
    int32_t count;
    int32_t scroll;
    USERRECROWSTRUCT rows[USERREC_ROWS];
};

// ---------------------------------------------------------------------------
// Record keeping and whether the game counts (the user-record words of
// gamesettings).

void USERREC_SetMode(int mode);
void USERREC_Disable(void);
void USERREC_ClearFlagsIfOn(void);
void USERREC_NoteUserTeam(void);
// Notes the side the user plays for the records.
void USERREC_FindUserSide(void);
// The game (and its season) do not count.
void USERREC_DisqualifyGame(void);
void USERREC_MarkSimulated(void);
int USERREC_GameCounts(void);
void USERREC_DisqualifyDerby(void);
void USERREC_ClearDerbyFlag(void);
void USERREC_ClearGameFlag(void);
// Decides whether the game counts (newgame 1 at its start).
void USERREC_CheckGameCounts(int newgame);

// What the decision looks at, gathered from the game.
struct USERRECFACTSSTRUCT {
    int gamekind;        // the settings' game mode
    int femode;          // the settings' mode byte copy
    int runstate;
    int demo;            // an attract game
    int seasonsim;       // a season game simulated without display
    int linked;
    int optionflag;      // the settings' user-record option byte
    int hiddencode;      // a hidden code was used this game
    int innings;
    int rosteredit;      // rosters changed since the last rebuild...
    int draft;           // ...which the draft may do
    int preset2, preset3; // the gameplay settings equal preset 2 or 3
    int sides[8];        // each controller slot's side, 2 = none
    int slotmodes[8];
    int clubs[2];        // home, visitors
    int maxplayerid;     // the highest id on either side's game roster
    int derbybatterid;   // the current derby batter's id
};
void USERREC_GatherFacts(USERRECFACTSSTRUCT *facts);
void USERREC_DecideGameCounts(int newgame, const USERRECFACTSSTRUCT *facts);

// ---------------------------------------------------------------------------
// The record and its file.

void USERREC_InitRecord(USERRECORDSTRUCT *record);
// USERREC_OK or a negative code; a missing file is created with a fresh
// identity, and anything else at the name that cannot be read
// (USERREC_EREAD) is left as it is.
int USERREC_Load(USERRECORDSTRUCT *record);
int USERREC_Save(USERRECORDSTRUCT *record);
// The record from a file's bytes: USERREC_OK, USERREC_ESIZE or USERREC_ECRC
// (the record is untouched unless USERREC_OK).
int USERREC_ParseFile(const uint8_t *bytes, int size, USERRECORDSTRUCT *record);
void USERREC_Scramble(uint8_t *bytes, int size);
void USERREC_Unscramble(uint8_t *bytes, int size);
// "%08x-%08x-%08x" of the identity words; text of at least 27 bytes.
void USERREC_IdentityText(const USERRECORDSTRUCT *record, char *text);

// ---------------------------------------------------------------------------
// Checking a finished game or season against the records. Each check
// writes new records into the record and appends a display row for each.

// Checks the records of derby player `player` (from 0), or of the game and
// the season; the number of new records.
int USERREC_CheckRecords(USERRECORDSTRUCT *record, USERRECDISPLAYSTRUCT *display, int player);

struct USERRECDERBYRESULTSTRUCT {
    int32_t value[USERREC_DERBYCATEGORIES]; // best streak, longest (feet), home runs
    int32_t human;
    int32_t counter;
    char playername[USERREC_NAMEBYTES];
    char parkname[USERREC_NAMEBYTES];
};
int USERREC_CompareDerby(USERRECORDSTRUCT *record, USERRECDISPLAYSTRUCT *display,
                         const USERRECDERBYRESULTSTRUCT *result);
// values by USERGAME_...; modeindex 0 for "PRO" games, 1 otherwise.
int USERREC_CompareGame(USERRECORDSTRUCT *record, USERRECDISPLAYSTRUCT *display, const int32_t *values,
                        int modeindex, const char *clubname, int gamekind);
// values by USERSEASON_...; a category whose `have` is 0 (nothing to divide
// by) is skipped. length 0-3.
int USERREC_CompareSeason(USERRECORDSTRUCT *record, USERRECDISPLAYSTRUCT *display, const int32_t *values,
                          const int *have, int length, int modeindex);
// The noted club's season values from the league block and its record.
void USERREC_SeasonValues(int club, int32_t values[USERREC_SEASONCATEGORIES], int have[USERREC_SEASONCATEGORIES]);

// The user-record screen after a game (FESCREEN_USERRECORDS): 1, or 0 when the user
// left through its SETUP button.
int USERREC_Screen(void);

#endif
