// Functions of the front end that have not landed yet, with the least
// behaviour the game shell needs.
#include <vector>

#include "game/fe/fe.h"

// The leaders' ranking as the club ranking needs it: a stable descending
// order, places by input.
#include <algorithm>
#include <numeric>

#include "game/fe/leaders.h"

void LEADERS_SortIndicesByValue(int count, int league, int32_t *values, int32_t *places)
{
    int cap = league < 14 ? 350 : 400;
    count = std::clamp(count, 0, cap);
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [values](int a, int b) { return values[a] > values[b]; });
    std::vector<int32_t> sorted(static_cast<size_t>(count));
    for (int place = 0; place < count; place++) {
        places[order[place]] = place;
        sorted[place] = values[order[place]];
    }
    std::copy(sorted.begin(), sorted.end(), values);
}

#include "game/league/league.h"

void LEADERS_ComputeLeaderMarks(int)
{
}

// The all-star teams as their roster rows stand.
void LEADERS_PickAllStarTeam(int32_t ids[25], int row)
{
    for (int slot = 0; slot < 25; slot++)
        ids[slot] = LEAGUE_GetRosterPlayer(row, slot);
}
