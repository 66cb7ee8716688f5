// The home-run derby's set-up record: the rule and length of a turn, the
// format, and up to eight entrants with their controllers and results. The
// front end fills it, game set-up copies it into the game-state block, and
// the league block keeps one copy so that it is saved with the league.
#ifndef GAME_LEAGUE_DERBYSETUP_H
#define GAME_LEAGUE_DERBYSETUP_H

#include <cstddef>
#include <cstdint>

#include "game/league/serial.h"

enum {
    DERBYSETUP_BYTES = 84,
    DERBYSETUP_ENTRANTS = 8,
    // The rule: under OUTS a turn counts the tries that are not home runs,
    // under PITCHES every try.
    DERBY_RULEOUTS = 0,
    DERBY_RULEPITCHES = 1,
    // The format.
    DERBY_TOURNAMENT = 0,
    DERBY_REGULAR = 1,
    DERBY_COMPUTER = -1,          // controller of an entrant the computer bats
};

struct DERBYSETUPSTRUCT {
    uint8_t rule;                            // DERBY_RULEOUTS or DERBY_RULEPITCHES
    uint8_t count;                           // entrants 0..8; later entries are unused
    uint8_t length;                          // outs or pitches of a turn, 1..10
    uint8_t format;                          // DERBY_REGULAR or DERBY_TOURNAMENT
    uint8_t club[DERBYSETUP_ENTRANTS];       // roster row
    uint8_t slot[DERBYSETUP_ENTRANTS];       // roster slot
    int8_t controller[DERBYSETUP_ENTRANTS];  // 0..3, or DERBY_COMPUTER
    // 0 an empty entry, else present; in a tournament the high four bits
    // are the bracket position and the low four the matches won.
    uint8_t flags[DERBYSETUP_ENTRANTS];
    // Results (in a tournament, the entrant's best match): home runs, the
    // longest in feet, the longest run of home runs, the total in feet.
    uint8_t homeruns[DERBYSETUP_ENTRANTS];
    uint16_t longest[DERBYSETUP_ENTRANTS];
    uint8_t streak[DERBYSETUP_ENTRANTS];
    uint16_t total[DERBYSETUP_ENTRANTS];
};
static_assert(sizeof(DERBYSETUPSTRUCT) == DERBYSETUP_BYTES);

template <> struct SERIALFIELDS<DERBYSETUPSTRUCT> {
    static constexpr size_t size = DERBYSETUP_BYTES;
    template <class S, class F> static void each(S &s, F &&f)
    {
        f(s.rule, 0);
        f(s.count, 1);
        f(s.length, 2);
        f(s.format, 3);
        f(s.club, 4);
        f(s.slot, 12);
        f(s.controller, 20);
        f(s.flags, 28);
        f(s.homeruns, 36);
        f(s.longest, 44);
        f(s.streak, 60);
        f(s.total, 68);
    }
};

#endif
