// The playoffs: eight clubs in a three-round bracket (four series, two,
// then the final) in one of four formats of series lengths, seeded from the
// season standings, game by game to the champion, with each player's
// post-season record and each series' MVP. The bracket overlays the season
// header's first 3,636 bytes and goes to disk inside the league block, so its layout is a stored format (little-endian):
//
//   0      41 game entries of 8 bytes: first word bits 0-5 first listed
//          club, 6-11 second (63 none), 12 computer-only, 13 played, 14 a
//          series flag for the screens, 15-21 first club's runs, 22-28 the
//          second's; second word bits 0-9 winning and 10-19 losing pitcher
//   328    team records of the 8 bracket clubs (the season's layout)
//   392    the 8 bracket club ids (0xFF none)
//   400    user flag by club id (30)
//   430    game entry being played
//   431    the champion's id
//   432    post-season player records: 8 clubs x 25 slots x 16 bytes
//   3,632  flag word: bit 0 this game tallied, 1 the home club is one win
//          from the series, 2 the visitor is, 3-10 playoff day counter,
//          11-12 round (3 once the final is over), 13-16 game of the series,
//          17-19 format, 20-22 game option, 23-26 innings code ((innings -
//          1) / 2), 27-29 designated-hitter rule (signed)
//
// A post-season player record: 16-bit points; a word of at-bats (bits 0-7),
// hits (8-14), homers (15-20), RBI (21-28); a word of stolen
// bases (0-5), outs pitched (6-12), wins (13-15), losses (16-18), saves
// (19-21), strikeouts (22-28); a byte of earned runs (0-6). Every counter
// stops at its top.
#ifndef GAME_LEAGUE_PLAYOFF_H
#define GAME_LEAGUE_PLAYOFF_H

#include <cstdint>

enum {
    PLAYOFF_BYTES = 3636,
    PLAYOFF_GAMES = 41,
    PLAYOFF_CLUBS = 8,
    PLAYOFF_ROUNDS = 3,
    PLAYOFF_NOCLUB = 63,
    PLAYOFF_RECORDBYTES = 16,
    // Offsets.
    PLAYOFF_TEAMRECORDS = 328,
    PLAYOFF_CLUBIDS = 392,
    PLAYOFF_USERFLAGS = 400,
    PLAYOFF_PLAYING = 430,
    PLAYOFF_CHAMPION = 431,
    PLAYOFF_PLAYERRECORDS = 432,
    PLAYOFF_FLAGS = 3632,
};

// The counters of a post-season player record (the layout above): the
// record's byte where the counter's little-endian word starts, its first
// bit and its width. The points come first, 16 bits at byte 0.
enum {
    PLAYOFFREC_ATBATS,
    PLAYOFFREC_HITS,
    PLAYOFFREC_HOMERUNS,
    PLAYOFFREC_RBI,
    PLAYOFFREC_STEALS,
    PLAYOFFREC_OUTS,
    PLAYOFFREC_WINS,
    PLAYOFFREC_LOSSES,
    PLAYOFFREC_SAVES,
    PLAYOFFREC_STRIKEOUTS,
    PLAYOFFREC_EARNED,
    PLAYOFFREC_COUNTERS,
};
struct PLAYOFFRECFIELDSTRUCT {
    int at, first, width;
};
inline constexpr PLAYOFFRECFIELDSTRUCT playoffrecfields[PLAYOFFREC_COUNTERS] = {
    {2, 0, 8}, {2, 8, 7},  {2, 15, 6}, {2, 21, 8}, {6, 0, 6},  {6, 6, 7},
    {6, 13, 3}, {6, 16, 3}, {6, 19, 3}, {6, 22, 7}, {10, 0, 7},
};
enum { PLAYOFFREC_POINTS = 0 };

// One counter of a post-season player record.
inline int PLAYOFF_RecordCounter(const uint8_t *record, int counter)
{
    const PLAYOFFRECFIELDSTRUCT &f = playoffrecfields[counter];
    const uint8_t *p = record + f.at;
    uint32_t word = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int>(word >> f.first & ((1u << f.width) - 1));
}

// Bits of a game entry's first word.
enum {
    PLAYOFFGAME_CPU = 1 << 12,
    PLAYOFFGAME_PLAYED = 1 << 13,
    PLAYOFFGAME_SERIESFLAG = 1 << 14,
};

// The current format, as PLAYOFF_SelectFormat leaves it for the screens.
struct PLAYOFFFORMATSTRUCT {
    int8_t seriesperround[3];
    int8_t gamesperseries[3];
    int8_t firstentry[3];
    int8_t winsneeded[3];
    const int8_t *gamenumbers;  // 41 entries: each entry's game number in its series
    int8_t boxentries[3];       // entries per display box by round
    int8_t linelength[13];      // display lines: series length
    int8_t linefirst[13];       // and first entry (-1: the final's first)
};
extern PLAYOFFFORMATSTRUCT playoffformat;

uint8_t *PLAYOFF_GetBracket(void);
void PLAYOFF_InitBracket(uint8_t *bracket);
void PLAYOFF_SelectFormat(uint8_t *bracket);
void PLAYOFF_SeedFromStandings(void);

// Fields of the flag word and of a game entry.
int PLAYOFF_Round(const uint8_t *bracket);
int PLAYOFF_Format(const uint8_t *bracket);
int PLAYOFF_DayCounter(const uint8_t *bracket);
int PLAYOFF_EntryFirst(const uint8_t *bracket, int entry);
int PLAYOFF_EntrySecond(const uint8_t *bracket, int entry);
int PLAYOFF_EntryPending(const uint8_t *bracket, int entry);

int PLAYOFF_NextUnplayedGame(int *gameNumber);
int PLAYOFF_HomeSideOfGame(int round, int entry);
int PLAYOFF_HomeSideOfGameNumber(int round, int gameNumber);
// 0 more games in the round, 1 the next round is set up, 2 the final is
// over. A tied game credits nobody and stays to be played again.
int PLAYOFF_RecordGameResult(uint8_t *bracket);
void PLAYOFF_RecordPostseasonStats(void);
void PLAYOFF_AdvanceGameCounter(uint8_t *bracket);
void PLAYOFF_TallyGame(uint8_t *homeRecords, uint8_t *visitorRecords);
int PLAYOFF_SeriesMvp(int *club, int *position, int *side, int *slot);

int PLAYOFF_GetChampion(void);
int PLAYOFF_AnyUserTeam(void);
void PLAYOFF_MarkBracketClubs(const uint8_t *bracket, int32_t flags[30]);
void PLAYOFF_SetSeriesCpuFlag(int series, int mode);
int PLAYOFF_SeriesPendingCpuFlag(int series);
int PLAYOFF_UserGamePending(const uint8_t *bracket);
int PLAYOFF_ListBoxGames(const uint8_t *bracket, int box, int32_t *out);
int PLAYOFF_LineGameCount(const uint8_t *bracket, int line);
void PLAYOFF_LineWins(const uint8_t *bracket, int *first, int *second, int line, int last);

// Simulates the computer-only games in entry order: 1 when no user game is
// left pending, else 0. After each game it waits through `playoffwait`: by
// default 60 ticks of the tick word or until the front end reports event
// 16; headless runs put a routine that returns at once.
int PLAYOFF_SimulateCpuGames(uint8_t *bracket);
void PLAYOFF_DefaultWait(uint32_t endtick);
extern void (*playoffwait)(uint32_t endtick);

#endif
