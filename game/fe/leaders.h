// The league leaders screens, as the league's club ranking uses them.
#ifndef GAME_FE_LEADERS_H
#define GAME_FE_LEADERS_H

#include <cstdint>

// Sorts values[0..count-1] into descending order in place and writes each
// input's place (0 = highest) into places; equal values take consecutive
// places in input order. The count is capped at 350 for a league below 14,
// else 400. Callers that need their values afterwards pass a copy.
void LEADERS_SortIndicesByValue(int count, int league, int32_t *values, int32_t *places);

// The all-star roster of the first league (row 30) or the second (31):
// 25 player ids.
void LEADERS_PickAllStarTeam(int32_t ids[25], int row);

// Recomputes the league leader marks of the settings record.
void LEADERS_ComputeLeaderMarks(int flag);

#endif
