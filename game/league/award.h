// Season award scores: the best hitter and the best pitcher of each league
// at a season's end, and the post-season's best player, scored from the
// players' records with formulas that reward milestone totals more than
// linearly.
#ifndef GAME_LEAGUE_AWARD_H
#define GAME_LEAGUE_AWARD_H

// League 0 scans roster rows 0 to 13, league 1 rows 14 to 29. The best
// score starts at -10,000 and only a greater one replaces it, so ties keep
// the earlier player; both outputs are 0 when there is nobody.
void SEASON_BestHitter(int league, int *team, int *slot);
void SEASON_BestPitcher(int league, int *team, int *slot);
// The score; -1 when the player is not eligible.
int SEASON_HitterAwardScore(int slot, int row);
int SEASON_PitcherAwardScore(int slot, int row);
int SEASON_PostseasonPlayerScore(int slot, int row);
// Looks through the bracket's eight clubs, in their bracket order.
void SEASON_PostseasonBestPlayer(int *club, int *slot);

#endif
