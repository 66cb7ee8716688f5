// The player database: "zplayers.att", the one read-only file holding the
// 825 players of the league, and the two packed forms the rest of the game
// works with, the 28-byte player card and the 36-byte pitcher ratings. Also
// the rosters, all-star slots and draft plans built into the program.
//
// "zplayers.att", little-endian:
//   0               N, signed 32-bit: the number of pitchers (0 to 344)
//   4               N pitcher records of 800 bytes, ids 0 to N-1
//   4 + 800 N       825 - N records of 376 bytes, ids N to 824
// A record starts with the first name and the surname (16 bytes each,
// NUL-terminated) and continues with bit fields, reached by selector through
// PLAYERDB_GetField. Pitchers' records go on past byte 375 with last
// season's pitching and the pitcher's ratings.
#ifndef GAME_LEAGUE_PLAYERDB_H
#define GAME_LEAGUE_PLAYERDB_H

#include <cstddef>
#include <cstdint>

#include "game/league/serial.h"
#include "game/league/stats.h"

enum {
    PLAYERDB_PLAYERS = 825,       // file players, ids 0 to 824
    PLAYERDB_MAXPITCHERS = 344,   // the season tables hold pitchers below 344
    PLAYERDB_PITCHERBYTES = 800,
    PLAYERDB_BATTERBYTES = 376,
    PLAYERDB_NAMEBYTES = 16,      // each of the first name and the surname
    PLAYERDB_FULLNAMEBYTES = 32,  // "first surname" with its NUL
    PLAYERDB_SELECTORS = 170,     // PLAYERDB_GetField selectors 0 to 169
    PLAYERDB_HEADERBYTES = 4,
    PLAYERDB_CARDBYTES = 28,
    PLAYERDB_RATINGBYTES = 36,
};

// Position codes of the card, and the lineups' position indices.
enum {
    POS_C = 0, POS_P = 1, POS_1B = 2, POS_2B = 3, POS_SS = 4,
    POS_3B = 5, POS_LF = 6, POS_CF = 7, POS_RF = 8, POS_DH = 9,
};

// Card field numbers that the league code reads and writes by name. The
// others carry attributes and ratings for the simulation, presentation and
// front end, which read them by number.
enum {
    CARD_WEIGHT = 3,
    CARD_HEIGHT = 4,
    CARD_JERSEY = 6,
    CARD_BATS = 7,
    CARD_POSITION = 9,
    CARD_THROWS = 11,
    CARD_AGE = 12,
    CARD_INJURYDAYS = 24, // the day until which he is out (an absolute day)
    CARD_INJURYTYPE = 25, // 0 healthy, 1-5 hot, 6-10 cold, 11 and up hurt
    CARD_CLUB = 26,       // club row
    CARD_FIELDS = 46,     // field numbers 0 to 45
};

// Pitcher ratings codes (the characters '.' to '`').
enum {
    PITCH_ENERGY = 46,  // byte 0: current energy, full = stamina x 255 / 99
    PITCH_STAMINA = 53,
    PITCH_ROLE = 63,    // 1 starter, 2 middle reliever, 3 closer
    PITCH_FIRSTCODE = 46,
    PITCH_LASTCODE = 96,
    PITCH_BANKA = 77,   // the two numbers that name his delivery motion bank
    PITCH_BANKB = 78,
};

// A player's attribute record as PLAYERDB_CopyRecord fills it: 800 bytes of
// room, of which a position player's record uses the first 376.
struct PLAYERATTRSTRUCT {
    uint8_t bytes[PLAYERDB_PITCHERBYTES];
};

// Seven little-endian words of bit fields (see PLAYERDB_CardField).
struct PLAYERCARDSTRUCT {
    uint32_t words[7];
};
// The card of an empty place.
inline const PLAYERCARDSTRUCT emptycard = {};
// Nine words; byte 0 (the low byte of word 0) is the current energy.
struct PITCHRATINGSTRUCT {
    uint32_t words[9];
};
static_assert(sizeof(PLAYERCARDSTRUCT) == PLAYERDB_CARDBYTES);
static_assert(sizeof(PITCHRATINGSTRUCT) == PLAYERDB_RATINGBYTES);

template <> struct SERIALFIELDS<PLAYERCARDSTRUCT> {
    static constexpr size_t size = PLAYERDB_CARDBYTES;
    template <class S, class F> static void each(S &s, F &&f) { f(s.words, 0); }
};
template <> struct SERIALFIELDS<PITCHRATINGSTRUCT> {
    static constexpr size_t size = PLAYERDB_RATINGBYTES;
    template <class S, class F> static void each(S &s, F &&f) { f(s.words, 0); }
};

// Where a selector's bits lie in a record: the little-endian 32-bit word at
// `offset`, `width` bits from `bit`.
struct PLAYERFIELDSTRUCT {
    int offset;
    int bit;
    int width;
};

// The file's own checks, on its bytes (with any CRCF trailer already taken
// off). 0 when sound; otherwise one of these, with the pitcher count read.
enum {
    PLAYERDB_OK = 0,
    PLAYERDB_TOOSHORT = 1,   // not even the pitcher count
    PLAYERDB_BADCOUNT = 2,   // N outside 0 to 344
    PLAYERDB_BADSIZE = 3,    // not exactly the bytes N calls for
};
long PLAYERDB_FileSize(int pitchers);
int PLAYERDB_CheckFile(const uint8_t *bytes, long size, int *pitchers);

// Loads "zplayers.att" from the current (data) directory. A missing,
// damaged or wrongly sized file is a fatal start-up error; 1 when loaded.
int PLAYERDB_Load(void);
// Uses bytes the caller keeps (a test, the fuzzer); the checks of
// PLAYERDB_CheckFile apply and their result is returned.
int PLAYERDB_Attach(const uint8_t *bytes, long size);
void PLAYERDB_Free(void);
int PLAYERDB_Loaded(void);
int PLAYERDB_PitcherCount(void); // N
// A file player's record, or null for an id outside 0 to 824 or no file.
const uint8_t *PLAYERDB_Record(int id);

// Fields of an attribute record. Selectors 136 to 169 take a split (bit 31
// ignored) to choose the row; a split with no row for the selector gives 0.
int PLAYERDB_FieldPlace(int sel, int split, PLAYERFIELDSTRUCT *place);
int32_t PLAYERDB_GetField(const uint8_t *record, int sel, int split);

int PLAYERDB_CopyRecord(int id, PLAYERATTRSTRUCT *out); // 800, 376, or 0
void PLAYERDB_GetName(int id, char text[PLAYERDB_FULLNAMEBYTES]);
int PLAYERDB_GetPhotoNumber(int id);

// Cards and ratings. The packers write every field with a source in the
// record and leave the others as the caller had them.
void PLAYERDB_PackCard(PLAYERCARDSTRUCT *card, const uint8_t *record);
void PLAYERDB_GetCard(int id, PLAYERCARDSTRUCT *card); // zero card for a bad id
void PLAYERDB_PackPitcherRatings(PITCHRATINGSTRUCT *out, const uint8_t *record);
int PLAYERDB_GetPitcherRatings(int id, PITCHRATINGSTRUCT *out); // 36, or 0 untouched
// Packs every file player's card and ratings for the two above; attaching
// the file does it.
void PLAYERDB_PackFilePlayers(void);

// Last season's statistics records.
void PLAYERDB_BuildBattingRecord(BATSTATSTRUCT *out, const uint8_t *record, int all);
void PLAYERDB_GetBattingRecord(int id, BATSTATSTRUCT *out, int all);
void PLAYERDB_BuildPitchingRecord(PITCHSTATSTRUCT *out, const uint8_t *record, int all);
void PLAYERDB_GetPitchingRecord(int id, PITCHSTATSTRUCT *out, int all);

int PLAYERDB_CardField(const PLAYERCARDSTRUCT *card, int field);
void PLAYERDB_SetCardField(PLAYERCARDSTRUCT *card, int field, int value);
int PLAYERDB_PitcherField(const PITCHRATINGSTRUCT *record, int code);
void PLAYERDB_SetPitcherField(PITCHRATINGSTRUCT *record, int code, int value);
// Full energy for a stamina rating: stamina x 255 / 99, at most 255.
int PLAYERDB_FullEnergy(int stamina);

// Built-in roster arrays 0 to 37 (see clubs.h).
int PLAYERDB_DefaultRosterCount(int array);
int PLAYERDB_DefaultRosterPlayer(int array, int slot); // -1 outside the array
void PLAYERDB_CopyAllStarArrays(void);
void PLAYERDB_AllStarPosition(int row, int slot, PLAYERCARDSTRUCT *card);
int PLAYERDB_DraftRoundPosition(int club, int round);

// The same operations on player `slot` of built-in roster array t.
void PLAYERDB_DefaultRosterName(int t, int slot, char text[PLAYERDB_FULLNAMEBYTES]);
int PLAYERDB_DefaultRosterRecord(int t, int slot, PLAYERATTRSTRUCT *out);
void PLAYERDB_DefaultRosterCard(int t, int slot, PLAYERCARDSTRUCT *card);
void PLAYERDB_DefaultRosterPitcherRatings(int t, int slot, PITCHRATINGSTRUCT *out);
void PLAYERDB_DefaultRosterBatting(int t, int slot, BATSTATSTRUCT *out, int all);
void PLAYERDB_DefaultRosterPitching(int t, int slot, PITCHSTATSTRUCT *out, int all);
void PLAYERDB_ClearPair(int id, uint8_t *first, uint8_t *second);

// The all-star position table: the position code of each slot of rows 30
// and 31, for season play. Not saved.
extern int16_t allstarpositions[2][25];

#endif
