// The season, as the grades and the award scores read it.
#ifndef GAME_LEAGUE_SEASON_H
#define GAME_LEAGUE_SEASON_H

#include <cstdint>

// The date record: the day word (bits 0-7 schedule days, 8-15 season length
// in games, 16-23 current day, 24-31 furthest day), the date word (bits
// 13-16 innings per game among its fields) and the slot and mode word.
struct SEASONDATESTRUCT {
    uint32_t words[3];
};
void SEASON_GetDateInfo(SEASONDATESTRUCT *out);

// As the user records read the season: the current day of the mode's
// schedule and the number of schedule days, entry n of the user-team list
// (-1 for none), and a club's 8-byte team record as two words (wins in
// bits 0-7 of the first, the winning streak in bits 24-31 of the second).
int SEASON_CurrentDay(void);
int SEASON_DayCount(void);
int SEASON_UserTeam(int n);
void SEASON_GetTeamRecord(int team, uint32_t out[2]);

#endif
