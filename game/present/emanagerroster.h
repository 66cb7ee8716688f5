// What the manager pages read of the two clubs in the game: lineups,
// batting order, bench, staff and warm-ups, by side (0 home, 1 visitors)
// and roster slot. Every reader answers -1 (or 0) for a side, slot or
// place outside the game's, so damaged or restored values read as nobody.
#ifndef GAME_PRESENT_EMANAGERROSTER_H
#define GAME_PRESENT_EMANAGERROSTER_H

// Side 0 or 1: a side of the game.
bool EMROSTER_ValidSide(int side);
int EMROSTER_BattingSide(void);
int EMROSTER_Players(int side);
int EMROSTER_Card(int side, int slot, int field);
int EMROSTER_IsPitcher(int side, int slot);
int EMROSTER_DesignatedHitter(void);
// The lineup place (position code 0-9) of batting place k (0-8), -1 none.
int EMROSTER_OrderPlace(int side, int k);
// The batting place (0-8) of a lineup place, -1 when it does not bat.
int EMROSTER_OrderOf(int side, int place);
// The batting place of the side's next batter.
int EMROSTER_NextOrderPlace(int side);
// The roster slot at a lineup place, -1 none; the place of a slot.
int EMROSTER_PlaceSlot(int side, int place);
int EMROSTER_PlaceOf(int side, int slot);
int EMROSTER_InLineup(int side, int slot);
int EMROSTER_UpcomingSlot(int side, int k);
int EMROSTER_CurrentPitcher(int side);
// Warm-up place w (0, 1): its pitcher, or -1 when empty or not a pitcher
// of the side; a slot's warm-up place, -1 none; its warm-up level.
int EMROSTER_WarmingSlot(int side, int w);
int EMROSTER_WarmingPlace(int side, int slot);
int EMROSTER_WarmUpLevel(int side, int slot);
// The base (1-3) the player stands on as a runner, 0 none.
int EMROSTER_RunnerBase(int side, int slot);
int EMROSTER_PostSeason(void);

#endif
