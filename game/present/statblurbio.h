// Private to the stat blurbs' modules: the statistics they read and the
// wording of the season in this game's mode.
#ifndef GAME_PRESENT_STATBLURBIO_H
#define GAME_PRESENT_STATBLURBIO_H

#include <cstdint>

#include "game/league/settings.h"

namespace statblurbio {

enum { PERIOD_SEASON = 0, PERIOD_TODAY = 1, PERIOD_POST = 2 };
enum { SPLIT_RISP = 2, SPLIT_LEFTIES = 1, SPLIT_PITCHING14 = 14, SPLIT_AGAINST20 = 20 };

// Stat numbers read by the blurbs.
enum {
    ST_GAMES = 0, ST_AB = 1, ST_DOUBLES = 3, ST_TRIPLES = 4, ST_HR = 5, ST_RBI = 11, ST_RUNS = 12, ST_SB = 13,
    ST_K = 17, ST_SBATTEMPTS = 18, ST_HITS = 21, ST_WINS = 47, ST_SAVES = 49, ST_OUTS = 54, ST_SAVEOPPS = 63,
};

// A split's complement: the situations in which it does not hold.
constexpr int NOT(int split) { return static_cast<int>(0x80000000u | static_cast<uint32_t>(split)); }

// In a season the statistics of period 0 are this season's; in every other
// mode last season's.
inline bool seasonmode(void) { return gamesettings.gamemode == GAMEMODE_SEASON; }

} // namespace statblurbio

#endif
