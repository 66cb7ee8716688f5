// The match-up of the coming or current game: the two clubs, the side each
// controller slot plays for, and the ballpark. Kept in the play state of
// the game-state block (through the statistics' game link, stats.h).
#ifndef GAME_LEAGUE_STATMATCHUP_H
#define GAME_LEAGUE_STATMATCHUP_H

enum { MATCHUP_NOSIDE = 2, MATCHUP_ALLSTARPARK = 15 };

// The club row of side 0 (home) or 1; setting it also sets the match
// settings' club of that side.
int MATCHUP_GetTeam(int side);
void MATCHUP_SetTeam(int side, int row);
// Which side controller slot 0-7 is on: 0, 1, or 2 for neither.
int MATCHUP_GetControllerSide(int slot);
void MATCHUP_SetControllerSide(int slot, int side);
int MATCHUP_GetStadium(void);
void MATCHUP_SetStadium(int park);
// A club's home ballpark: its row, 15 for the all-star teams.
int MATCHUP_HomeStadium(int row);
// 1 unless the row is a club of the first league (0 to 13) or its all-star team.
int MATCHUP_IsSecondLeague(int row);
// 1 for a club outside the league that plays with the designated hitter
// (rows 0-13 and the all-star team 30 are in it): the second league's test.
int MATCHUP_IsNotAmericanLeague(int row);

#endif
