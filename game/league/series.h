// Series games: a series area inside the season header holds one 72-byte
// record per game (line score, pitchers of record), the clubs' condition
// between games, the series options, the position of the next game and each
// club's wins and losses. In series mode the area is at the header's start;
// a season played as series keeps one after the schedule. The area is saved
// with the league block, so its layout is a stored format (little-endian):
//
//   0      29 blocks of 288 bytes, each four 72-byte game records; block b,
//          record m at 288 b + 72 m
//   8,352  condition words of the club at home in the current record (25)
//   8,452  condition words of the other club (25)
//   8,552  options: bits 5-9 a value for the screens, 10-17 last block
//          number, 18-20 game option, 21-24 innings, 27-28 designated-hitter
//          rule (signed, as the season's)
//   8,556  position: bits 0-4 block, 5-9 record within the block (the
//          series game index), 10-13 records per block
//   8,560  series mode's picked clubs (8 bytes, 0xFF none)
//   8,568  wins by team id (35 bytes), 8,603 losses, 8,638 user flags
//
// A condition word: bits 0-8 injury days, 16-23 a pitcher's energy, 24-29
// injury type.
//
// A game record: 0 home id (32-bit), 4 visitor id, 8 home runs by inning
// 1-25, 33 the visitors', 60 a word (bits 0-6 the last inning, bit 7 the home
// side batted last, bit 8 computer game, bit 9 played, bits 18-25 home runs),
// 64 visitor runs, 65 home and 66 visitor errors, 67 home hits, 68 a word
// (bits 0-7 visitor hits, 8-17 winning and 18-27 losing pitcher's id).
#ifndef GAME_LEAGUE_SERIES_H
#define GAME_LEAGUE_SERIES_H

#include <cstdint>

#include "game/league/playerdb.h"

enum {
    SERIES_BYTES = 8676,
    SERIES_BLOCKS = 29,
    SERIES_LASTBLOCK = 28,
    SERIES_BLOCKBYTES = 288,
    SERIES_RECORDBYTES = 72,
    SERIES_RECORDS = 4,         // records in a block
    SERIES_CONDITIONHOME = 8352,
    SERIES_CONDITIONOTHER = 8452,
    SERIES_OPTIONS = 8552,
    SERIES_POSITION = 8556,
    SERIES_PICKED = 8560,
    SERIES_PICKS = 8,
    SERIES_WINS = 8568,
    SERIES_LOSSES = 8603,
    SERIES_USERFLAGS = 8638,
    SERIES_TEAMS = 35,
};

// Fields of a game record.
enum {
    SERIESREC_HOME = 0,
    SERIESREC_VISITOR = 4,
    SERIESREC_HOMEINNINGS = 8,
    SERIESREC_VISITORINNINGS = 33,
    SERIESREC_FLAGS = 60,
    SERIESREC_VISITORRUNS = 64,
    SERIESREC_HOMEERRORS = 65,
    SERIESREC_VISITORERRORS = 66,
    SERIESREC_HOMEHITS = 67,
    SERIESREC_LAST = 68,
    SERIESREC_CPU = 1 << 8,
    SERIESREC_PLAYED = 1 << 9,
};

// The record at the position; null when the position lies outside the
// game records (a block past the last, a record index past the block).
uint8_t *SERIES_CurrentRecord(uint8_t *area);
int SERIES_CurrentTeam(uint8_t *area, int which); // 0 home, else visitor
int SERIES_GameIndex(const uint8_t *area);

void SERIES_StartGame(uint8_t *area);
// Records the game just finished and moves the position on; a tied game is
// not recorded and is played again. Returns 0.
int SERIES_RecordGame(uint8_t *area);
void SERIES_StoreCondition(uint8_t *area, int home, int visitor);
void SERIES_CaptureCondition(uint8_t *area);
void SERIES_LoadCardInjury(uint8_t *area, PLAYERCARDSTRUCT *card, int row, int slot);
void SERIES_LoadPitcherEnergy(uint8_t *area, PITCHRATINGSTRUCT *ratings, int row, int slot);

int SERIES_GameDay(int n);
const char *SERIES_GameDateText(int n);
int SERIES_Nothing(void);
void SERIES_ShiftWords(uint32_t *words, int from, int to);
void SERIES_MoveConditionWords(uint8_t *area, int clubA, int fromA, int toA, int clubB, int fromB, int toB);

// The round-robin templates of series mode: for 2 to 8 clubs meeting 1, 2
// or 4 times, byte 0 the clubs, byte 1 the games per pairing, then entries
// of three bytes (round from 1, slot a, slot b; slots 1-8, slot b 255 for
// the club that sits the round out), ended by a round of 0. Every pair
// meets the given number of times and a round has at most four pairings.
enum { SERIESTEMPLATE_BYTES = 341, SERIESTEMPLATE_COUNT = 21, SERIESTEMPLATE_BYE = 255 };
// Template index 3 (clubs - 2) + 0, 1 or 2 for 1, 2 or 4 games; 1 when
// written, 0 for an index outside 0-20.
int SERIES_GetTemplate(int index, uint8_t out[SERIESTEMPLATE_BYTES]);
// The rounds of a series: (clubs - 1) x games for an even number of clubs,
// clubs x games for an odd one.
int SERIES_Rounds(int clubs, int games);

#endif
