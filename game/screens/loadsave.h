// The load and save screen: one body for the seven screens that load and
// save games, replays and lineups in 40 named slots.
#ifndef GAME_SCREENS_LOADSAVE_H
#define GAME_SCREENS_LOADSAVE_H

// Screen kinds: 0-4 save that kind of game, 5 load any kind, 6 the lineups
// of one club.
enum {
    LOADSAVE_EXHIBITION = 0,
    LOADSAVE_SEASON = 1,
    LOADSAVE_SERIES = 2,
    LOADSAVE_PLAYOFFS = 3,
    LOADSAVE_DERBY = 4,
    LOADSAVE_LOAD = 5,
    LOADSAVE_LINEUPS = 6,
};

// File kinds shown: 0-4 the game kinds, 5 lineups, 6 replays.
enum { LOADSAVE_FILELINEUPS = 5, LOADSAVE_FILEREPLAYS = 6 };

void LOADSAVE_Screen(int screenkind, int save);

// The message shown for a save-slot result code (64 bytes are enough).
void LOADSAVE_ErrorText(int code, char *text, int size);

#endif
