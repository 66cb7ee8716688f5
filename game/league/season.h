// The season: the schedule of days built from the template files, the
// calendar, the standings and the pennants, the single tie-break games added after
// the last scheduled day, and the move on to the playoffs. Everything lives in
// the season header of the league block (34,308 bytes, saved with it), so
// its layout below is a stored format; multi-byte fields are little-endian.
//
//   0       210 schedule days of 120 bytes: 15 games of 8 bytes a day. The
//           playoff bracket lies over the first 3,636 bytes once the
//           playoffs begin, the series area over the first 8,676 in series
//           mode.
//   25,200  32 team records of 8 bytes by team id (30, 31 the all-star teams)
//   25,456  user-team list: 30 team ids, 0xFF unused
//   25,486  pennant winner of league 0 and 1 (signed, negative undecided)
//   25,488  tie state of league 0 and 1: 0, the number of division
//           tie-break games scheduled, 0x40 once resolved
//   25,490  tie-break record of each league, 46 bytes: bytes 0 and 1 the
//           clubs of its last tie-break game, byte 45 the value 2
//   25,584  the series-play area (a season played as series, series.h)
//   34,260  day word: byte 0 schedule days, 1 season length in games, 2 the
//           current day, 3 the furthest day reached
//   34,264  date word: bits 0-8 first day (day of a non-leap year), 9-12 a
//           game option for set-up, 13-16 innings, 17-18 designated-hitter
//           rule (signed: 0 never, 1 always, else by league), 19-22 a season
//           option, 23-30 day of the game being played
//   34,268  option word: bits 0-3 slot of the game being played, 4-6 length
//           choice (15, 30, 60, 162 games), bit 7 series play, bit 8 the
//           regular season is done and the playoffs are on
//
// A schedule entry: first word bits 0-6 home id (signed 7 bits; bit 6 set
// = empty slot, 127 is written), 7-13 visitor, 14 computer-only, 15 played,
// 16 league, 17 all-star game, 18-24 home runs, 25-31 visitor runs; second
// word bits 0-9 winning and 10-19 losing pitcher's player id.
//
// A team record: byte 0 wins, 1 losses, 2-3 runs scored, 4-5 runs allowed,
// 6 games, 7 the current winning streak. Every counter stops at its top.
#ifndef GAME_LEAGUE_SEASON_H
#define GAME_LEAGUE_SEASON_H

#include <cstdint>

#include "game/league/league.h"
#include "lib/cmn/msg.h"

enum {
    SEASON_DAYS = 210,
    SEASON_DAYGAMES = 15,
    SEASON_DAYBYTES = 120,
    SEASON_ENTRYBYTES = 8,
    SEASON_TEAMRECORDS = 32,
    SEASON_USERTEAMS = 30,
    SEASON_TIERECORDBYTES = 46,
    SEASON_TEMPLATERECORDBYTES = 36,
    SEASON_TEMPLATEDAYBYTES = SEASON_DAYGAMES * SEASON_TEMPLATERECORDBYTES, // 540
    SEASON_EMPTYTEAM = 127,
    SEASON_MAXTEAM = 34,       // a set-up takes any other id as this one
};

// Offsets within the season header.
enum {
    SEASONHDR_TEAMRECORDS = 25200,
    SEASONHDR_USERTEAMS = 25456,
    SEASONHDR_PENNANTS = 25486,
    SEASONHDR_TIESTATE = 25488,
    SEASONHDR_TIERECORDS = 25490,
    SEASONHDR_SERIESPLAY = 25584,
    SEASONHDR_DAYWORD = 34260,
    SEASONHDR_DATEWORD = 34264,
    SEASONHDR_OPTIONWORD = 34268,
};

// Bits of the option word, and the tie state's resolved mark.
enum {
    SEASONOPT_SERIESPLAY = 1 << 7,
    SEASONOPT_PLAYOFFS = 1 << 8,
    SEASONTIE_RESOLVED = 0x40,
};

// Bits of a schedule entry's first word.
enum {
    SCHED_CPU = 1 << 14,
    SCHED_PLAYED = 1 << 15,
    SCHED_LEAGUE = 1 << 16,
    SCHED_ALLSTAR = 1 << 17,
};

// The date record of SEASON_GetDateInfo: the day word; the date word's bits
// 0-30; the slot of the game being played in bits 0-3, series play in bit
// 4 and the playoffs begun in bit 5.
struct SEASONDATESTRUCT {
    uint32_t words[3];
};

// A club's record by where and whom it played: home wins, away wins, away
// losses, home losses; wins against divisions 2, 1, 0; losses against 2, 1,
// 0; wins against 5, 4, 3; losses against 5, 4, 3; 1 for a user team.
struct TEAMDETAILSTRUCT {
    uint32_t counts[17];
};

// The season's trace channel (schedule files refused, tie-breaks).
extern LOGCHANNELSTRUCT seasonchannel;

// ---------------------------------------------------------------------------
// The header's fields.

SEASONHEADERSTRUCT *SEASON_Header(void); // the league block's
void SEASON_ClearHeader(void);
uint32_t SEASON_GetWord(const SEASONHEADERSTRUCT *header, int offset);
void SEASON_PutWord(SEASONHEADERSTRUCT *header, int offset, uint32_t value);
// The day word's bytes.
enum { SEASONDAY_COUNT = 0, SEASONDAY_LENGTH = 1, SEASONDAY_CURRENT = 2, SEASONDAY_FURTHEST = 3 };
int SEASON_DayByte(const SEASONHEADERSTRUCT *header, int which);
void SEASON_SetDayByte(SEASONHEADERSTRUCT *header, int which, int value);
// A field of bits `first` to `first + width - 1` of a header word.
uint32_t SEASON_GetBits(const SEASONHEADERSTRUCT *header, int offset, int first, int width);
void SEASON_SetBits(SEASONHEADERSTRUCT *header, int offset, int first, int width, uint32_t value);
// Schedule entry `slot` of `day` (null outside the schedule), its teams as
// signed 7-bit ids, and an entry's empty test.
uint8_t *SEASON_Entry(SEASONHEADERSTRUCT *header, int day, int slot);
int SEASON_EntryHome(uint32_t word);
int SEASON_EntryVisitor(uint32_t word);
int SEASON_EntryEmpty(uint32_t word);
// The first schedule day that the bracket or the series area does not lie
// over in the current mode: readers never look at the days before it.
int SEASON_FirstReadableDay(void);
// A club's team record, by team id 0-31 (null for any other).
uint8_t *SEASON_TeamRecord(SEASONHEADERSTRUCT *header, int team);
// The bytes of a team record (the season header's, and the playoff
// bracket's for its clubs): wins, losses, runs scored and allowed (16-bit,
// low byte first), games played and the current winning streak.
enum {
    TEAMRECORD_WINS = 0,
    TEAMRECORD_LOSSES = 1,
    TEAMRECORD_SCORED = 2,
    TEAMRECORD_ALLOWED = 4,
    TEAMRECORD_GAMES = 6,
    TEAMRECORD_STREAK = 7,
    TEAMRECORD_BYTES = 8,
};

// ---------------------------------------------------------------------------
// The schedule.

// Builds the schedule for the header's length choice and day count from the
// two template files. Every file is checked before anything changes: it
// must exist, hold every day and name only teams -1 and 0 to 31. Returns 1,
// or 0 with the season untouched and the reason (naming the file) on the
// season channel and, when why is given, in why.
int SEASON_BuildSchedule(char *why = nullptr, int whysize = 0);
// The template checks and the packing, on bytes already loaded (the two
// may be the same file). Returns 1, or 0 with nothing written; a refused
// template's reason (e.g. "DOES NOT HOLD 181 DAYS", or the day and game of
// a bad team id, a game without a visitor or a club playing itself) goes
// to reason when it is given.
int SEASON_CheckTemplate(const uint8_t *bytes, long size, int days, char *reason = nullptr, int reasonsize = 0);
int SEASON_BuildScheduleFrom(const uint8_t *league0, long size0, const uint8_t *league1, long size1);
// The template file names, by length choice and league.
const char *SEASON_TemplateName(int choice, int league);
// The days of a season of each length choice: 18, 35, 67, 181.
int SEASON_DaysForChoice(int choice);
int SEASON_GamesForChoice(int choice);

void SEASON_CopyDayGames(int day, uint8_t out[SEASON_DAYBYTES]);
void SEASON_CopyCurrentDayGames(uint8_t out[SEASON_DAYBYTES]);
int SEASON_TeamPlaysOnDay(SEASONHEADERSTRUCT *header, int day, int team);
void SEASON_SetComputerOnly(int day, int slot, int on);
// Puts a game on the earliest day, from the furthest day onward, that
// has a free slot and finds both clubs idle, adding a day if it must: 1, or 0 when
// the schedule is full.
int SEASON_ScheduleExtraGame(SEASONHEADERSTRUCT *header, int home, int visitor);

// ---------------------------------------------------------------------------
// The calendar.

int SEASON_CurrentDay(void);
int SEASON_DayCount(void);
int SEASON_InningsPerGame(void);
// Weekdays, 0 Sunday: of the season's first day, of a season day, of the
// current day. A game set up outside the season's days (the all-star game,
// the other modes) holds SEASON_NOWEEKDAY as its weekday.
enum { SEASON_NOWEEKDAY = 7 };
int SEASON_StartWeekday(void);
int SEASON_DayWeekday(int day);
int SEASON_CurrentWeekday(void);
void SEASON_GetDateInfo(SEASONDATESTRUCT *out);
void SEASON_DateText(char *text, int n, int weekday);
const char *SEASON_DayOfMonthText(char *text, int n, int *day);
int SEASON_InSeriesPlay(void);
int SEASON_InPlayoffs(void);
// 1 when the settings say the playoffs are being played (in their own mode,
// or after a season), which is when the bracket lies over the schedule's
// first days; the schedule being over (SEASON_InPlayoffs) is not enough.
int SEASON_PlayoffMode(const GAMESETTINGSSTRUCT *settings);
// How many days the club has rested before its next game (game set-up).
int SEASON_RestDays(int team);
// 0 an ordinary day; 1 when tie-break days were appended; 3 when the
// regular season has ended and the playoffs are next.
int SEASON_AdvanceDay(void);
void SEASON_ResolveTies(SEASONHEADERSTRUCT *header, int league);

// ---------------------------------------------------------------------------
// Games and standings.

int SEASON_TeamInList(const SEASONHEADERSTRUCT *header, int team);
int SEASON_UserTeam(int n); // -1 for none
// The club's team record as two words (wins in bits 0-7 of the first, the
// winning streak in bits 24-31 of the second); zero outside 0-31.
void SEASON_GetTeamRecord(int team, uint32_t out[2]);
int SEASON_LeagueChampion(int league);
int SEASON_FindClinchedTeam(int league);
int SEASON_BestRecordTeam(const SEASONHEADERSTRUCT *header, int league);
void SEASON_TeamRecordDetail(int team, TEAMDETAILSTRUCT *out);

// Sets up game `slot` of `day` (or, in series play, the next series game).
// With keepLineups 0 the clubs' stored lineups survive the set-up; with it
// set the computer rebuilds them first.
void SEASON_SetupScheduledGame(int day, int slot, int keepLineups);
// Copies both clubs' lineups aside (save 1) or back (save 0).
void SEASON_KeepLineups(int home, int visitor, int save);
// Records the game just finished: 0, or 3 + league when it clinched that
// league's pennant.
int SEASON_RecordGameResult(void);
void SEASON_RecordSeasonStats(void);

// Game set-up's stored condition of a roster player.
void SEASON_LoadCardInjury(int row, int slot, PLAYERCARDSTRUCT *card);
void SEASON_LoadPitcherEnergy(int row, int slot, PITCHRATINGSTRUCT *ratings);

// ---------------------------------------------------------------------------
// Series games as the season sees them (the series area of the mode: the
// series-play area while the front-end mode byte is 1, else the area at the
// header's start).

void SEASON_StartSeriesGame(void);
int SEASON_RecordSeriesGame(void);
int SEASON_SeriesHomeTeam(void);
int SEASON_SeriesVisitor(void);
int SEASON_SeriesGameIndex(void);
int SEASON_SeriesOptionValue(void);
void SEASON_GetSeriesRecord(int block, uint8_t out[72]);
void SEASON_MoveSeriesConditionWords(int clubA, int fromA, int toA, int clubB, int fromB, int toB);
void SEASON_MoveSeriesPlayConditionWords(int clubA, int fromA, int toA, int clubB, int fromB, int toB);

#endif
