// Player grades: one number that sums up how good a rostered player is, for
// the draft, trade and awards screens; and where each club stands in the
// team categories.
//
// Grade = 50 + score. Pitchers are scored by six pitching
// sub-scores, everyone else by five hitting sub-scores; each sub-score walks
// down a ladder of thresholds scaled by a, the number of 30-day stretches
// the statistics cover. A created player has no past seasons, so his
// ratings stand in for last season's statistics.
#ifndef GAME_LEAGUE_GRADE_H
#define GAME_LEAGUE_GRADE_H

#include <cstdint>

#include "game/league/stats.h"

int GRADE_PlayerGrade(int row, int slot);
int GRADE_PitcherScore(int row, int slot);
int GRADE_HitterScore(int row, int slot);

// The sub-scores, each a multiple of 5. `last` is 1 when the record is last
// season's.
int GRADE_ScoreHomeRuns(const BATSTATSTRUCT *record, int a);
int GRADE_ScoreAverage(const BATSTATSTRUCT *record, int a, int last);
int GRADE_ScoreRunsBattedIn(const BATSTATSTRUCT *record, int a);
int GRADE_ScoreTriplesSteals(const BATSTATSTRUCT *record, int a);
int GRADE_ScoreStrikeoutRatio(const BATSTATSTRUCT *record, int a);
int GRADE_ScoreWins(const PITCHSTATSTRUCT *record, int a);
int GRADE_ScoreSaves(const PITCHSTATSTRUCT *record, int a);
int GRADE_ScoreOuts(const PITCHSTATSTRUCT *record, int a);
int GRADE_ScoreBaserunners(const PITCHSTATSTRUCT *record, int a, int last);
int GRADE_ScoreControl(const PITCHSTATSTRUCT *record, int a, int last);
int GRADE_ScoreStrikeouts(const PITCHSTATSTRUCT *record, int a, int last);

// The draft pool (memory tag "pool", 9,604 bytes): entry i is (rows[i],
// slots[i], grades[i]) for i below the count.
enum { DRAFTPOOL_ENTRIES = 800, DRAFTPOOL_BYTES = 9604 };
struct DRAFTPOOLSTRUCT {
    int32_t rows[DRAFTPOOL_ENTRIES];
    int32_t slots[DRAFTPOOL_ENTRIES];
    int32_t grades[DRAFTPOOL_ENTRIES];
    int32_t count;
};
static_assert(sizeof(DRAFTPOOLSTRUCT) == DRAFTPOOL_BYTES);

// The players of the 30 clubs' built-in rosters, where they stand now.
void GRADE_CollectPlayerGrades(DRAFTPOOLSTRUCT *pool);
void GRADE_RemoveFromTable(DRAFTPOOLSTRUCT *pool, int row, int slot);
int GRADE_TeamTotal(int row);

// Stored grades (the league block's table, kept for rows 0 to 29 and 33 to
// 35) and the snapshot the awards screen takes at a season's end.
void GRADE_Snapshot(void);
int GRADE_GetStoredGrade(int row, int slot);
void GRADE_SetStoredGrade(int row, int slot, int value);

// The team category table: per roster row 0 to 31 the places (0 = first)
// in pitching, hitting, power, fielding, speed, overall and name order,
// from last season's records; -1 where a row is not ranked.
enum {
    RANK_PITCHING, RANK_HITTING, RANK_POWER, RANK_FIELDING, RANK_SPEED, RANK_OVERALL, RANK_NAME,
    RANK_CATEGORIES, RANK_ROWS = 32,
};
void GRADE_RankTeams(int32_t table[RANK_ROWS][RANK_CATEGORIES]);
// The same over the 30 clubs only (the all-star rows keep -1 but for the
// name order), with a name order of two letters.
void GRADE_RankThirtyClubs(int32_t table[RANK_ROWS][RANK_CATEGORIES]);

#endif
