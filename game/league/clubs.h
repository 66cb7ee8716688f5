// The league's clubs and the rosters built into the program: club names,
// codes and nicknames, the starting rosters of every roster row, the
// all-star slot positions and the draft plans. The data kit builds
// "zplayers.att" and "zlc_vrhp.dat" from these same tables, so the players
// of the file always fit the rosters of the program.
#ifndef GAME_LEAGUE_CLUBS_H
#define GAME_LEAGUE_CLUBS_H

#include <cstdint>

// Roster rows. Clubs 0 to 13 form the first league (divisions West 0-3,
// Central 4-8, East 9-13), 14 to 29 the second (14-18, 19-24, 25-29).
enum {
    LEAGUE_ROWS = 36,
    LEAGUE_CLUBS = 30,
    LEAGUE_SLOTS = 25,
    LEAGUE_FIRSTLEAGUECLUBS = 14,
    ROW_ALLSTAR1 = 30,  // the first league's all-star team
    ROW_ALLSTAR2 = 31,
    ROW_DREAM = 32,
    ROW_FREEAGENTS1 = 33,
    ROW_FREEAGENTS2 = 34,
    ROW_CREATED = 35,   // the created-player pool
};

extern const char *const CLUBNAMETABLE[LEAGUE_ROWS];     // upper case
extern const char CLUBCODETABLE[LEAGUE_ROWS][4];         // three letters
extern const char *const CLUBNICKNAMETABLE[32];          // rows 0 to 31, upper case

// The built-in roster arrays. Entries 0 to 37 hold a count (25) and 25
// player ids: 0 to 29 the clubs, 30 and 31 the all-star teams, 32 the dream
// team (a copy of the first all-star team), 33 and 34 the free-agent pools,
// whose players are on no club, and 35 to 37 the all-star teams again.
// Entries 38 to 45 hold the 25 position codes of entry r - 8's slots; only
// 38 and 39, those of the all-star teams, are read.
enum {
    BUILTIN_ROSTERARRAYS = 38,
    BUILTIN_ARRAYS = 46,
};
extern const int16_t *const builtinrosters[BUILTIN_ARRAYS];

// The draft plan: the position group (1 to 11) each club's computer
// manager looks for in each of the 25 rounds.
extern const int32_t (&drafttable)[LEAGUE_CLUBS][25];

// How the built-in players are made up, for the data kit: every file player's
// club (his roster row, 33 for those on no row) and listed position, and the
// number of pitchers (the first N ids are the pitchers).
enum {
    BUILTIN_PLAYERS = 825,
    BUILTIN_ROSTERED = 800,  // ids 800 to 824 are on no built-in row
};
extern const int builtinpitchers;
extern const uint8_t (&builtinclub)[BUILTIN_PLAYERS];
extern const uint8_t (&builtinposition)[BUILTIN_PLAYERS];

// Pitcher delivery motion banks the data kit provides, as the two numbers
// of the pitcher ratings ("yp%02d%02d.mot").
struct PITCHERBANKSTRUCT {
    uint8_t a, b;
};
enum { PITCHERBANKS = 6 };
extern const PITCHERBANKSTRUCT pitcherbanks[PITCHERBANKS];

#endif
