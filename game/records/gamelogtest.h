// Test support for the game log: a writer of whole plate appearances and
// half-innings, and a game played into the log until it is full.
#ifndef GAME_RECORDS_GAMELOGTEST_H
#define GAME_RECORDS_GAMELOGTEST_H

#include <initializer_list>

#include "game/records/gamelog.h"
#include "game/records/gamestate.h"

struct LOGPITCH {
    int kind;     // 0-9
    int location; // the location byte
    int call;     // 0x80, 0x81, 0x82, or a result code that ends the appearance
};

inline void logpitch(const LOGPITCH &p)
{
    GAMELOG_Write(GAMELOG_PITCH + p.kind);
    GAMELOG_Write(90);
    GAMELOG_Write(p.location);
    GAMELOG_Write(p.call);
}

// A plate appearance of the batter byte: its pitches, the last one's call
// being the result.
inline void logappearance(int batter, std::initializer_list<LOGPITCH> pitches)
{
    GAMELOG_Write(GAMELOG_NEWBATTER);
    GAMELOG_Write(batter);
    for (const LOGPITCH &p : pitches)
        logpitch(p);
}

// The end of a half-inning; the play state moves on to the next half as
// the game flow would.
inline void loghalfend(void)
{
    uint8_t *play = gamestate.play.b;
    int inning = play[PLAY_INNING], bottom = play[PLAY_BATTINGSIDE] == 0;
    GAMELOG_Write(GAMELOG_HALFINNING);
    GAMELOG_Write(2 * inning - 2 + bottom);
    GAMELOG_Write(gamestate.runs[1]);
    GAMELOG_Write(gamestate.runs[0]);
    if (bottom)
        play[PLAY_INNING] = static_cast<uint8_t>(inning + 1);
    play[PLAY_BATTINGSIDE] = static_cast<uint8_t>(bottom);
}

// A new game's log and play state: the top of the first.
inline void logstart(void)
{
    gamestate.log = GAMELOGSTRUCT{};
    gamestate.play.b[PLAY_INNING] = 1;
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    GAMELOG_Write(GAMELOG_GAMESTART);
}

// Three quick outs for the side at bat.
inline void logquickhalf(void)
{
    int team = gamestate.play.b[PLAY_BATTINGSIDE] ? 0x80 : 0;
    for (int k = 0; k < 3; k++)
        logappearance(team | k, {{1, 0x77, 0x81}, {2, 0x35, GAMELOG_GROUNDOUT}});
    loghalfend();
}

// A full log: half-innings of 15 plate appearances until the next byte
// would drop the oldest inning, which happens in the 10th.
inline void logfullgame(void)
{
    logstart();
    for (int batter = 0;; batter++) {
        int team = gamestate.play.b[PLAY_BATTINGSIDE] ? 0x80 : 0;
        if (gamestate.log.used > GAMELOG_BYTES - 40) {
            while (gamestate.log.used < GAMELOG_BYTES)
                GAMELOG_Write(GAMELOG_BALL);
            return;
        }
        logappearance(team | batter % 9, {{batter % 9, (batter * 37) & 0xFF, 0x80}, {1, 0x88, 0x81},
                                          {3, 0x5A, batter % 4 == 0 ? GAMELOG_SINGLE : GAMELOG_FLYOUT}});
        if (batter % 15 == 14)
            loghalfend();
    }
}

#endif
