// The derby pick screen's sorted rosters and the tournament's pool.
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/screens/hrdpick.h"
#include "lib/cmn/random.h"
#include "lib/gfx/window.h"

// A batter's home runs are those of the season his player page shows:
// this season's while a season or the playoffs run, else last season's
// (outside a league this season has no games, and every batter would
// read 0).
int HRD_SortedRoster(int club, int32_t slots[HRD_ROSTERSLOTS], int32_t homeruns[HRD_ROSTERSLOTS])
{
    int count = club >= 0 && club < LEAGUE_ROWS ? LEAGUE_CountRoster(club) : 0;
    if (count > HRD_ROSTERSLOTS)
        count = HRD_ROSTERSLOTS;
    int last = !(gamesettings.femode == GAMEMODE_SEASON || gamesettings.femode == GAMEMODE_PLAYOFFS);
    for (int slot = 0; slot < count; slot++) {
        BATSTATSTRUCT batting;
        LEAGUE_GetBattingRecord(club, slot, &batting, last);
        slots[slot] = slot;
        homeruns[slot] = STATS_GetBatting(&batting, STAT_HOMERUN, SPLIT_BATTING);
    }
    sortpairs(count, homeruns, slots);
    return count;
}

void HRD_BuildTournamentPool(HRDPOOLSTRUCT *pool)
{
    // The divisions' club rows.
    static const int firstrow[HRD_POOLDIVISIONS + 1] = {0, 4, 9, 14, 19, 25, 30};
    pool->count = 0;
    for (int d = 0; d < HRD_POOLDIVISIONS; d++) {
        int32_t keys[5 * HRD_ROSTERSLOTS + HRD_ROSTERSLOTS], players[5 * HRD_ROSTERSLOTS + HRD_ROSTERSLOTS];
        int n = 0;
        for (int club = firstrow[d]; club < firstrow[d + 1]; club++) {
            int32_t slots[HRD_ROSTERSLOTS], homeruns[HRD_ROSTERSLOTS];
            int count = HRD_SortedRoster(club, slots, homeruns);
            for (int i = 0; i < count; i++) {
                keys[n] = homeruns[i];
                players[n++] = club * HRD_ROSTERSLOTS + slots[i];
            }
        }
        sortpairs(n, keys, players);
        for (int i = 0; i < n && i < HRD_POOLPERDIVISION; i++) {
            pool->club[pool->count] = static_cast<uint8_t>(players[i] / HRD_ROSTERSLOTS);
            pool->slot[pool->count] = static_cast<uint8_t>(players[i] % HRD_ROSTERSLOTS);
            pool->count++;
        }
    }
}

int HRD_DrawFromPool(const HRDPOOLSTRUCT *pool, int lastclub, const uint8_t drawn[HRD_POOLSIZE])
{
    // Draws are taken modulo the pool's real size, and the club rule gives
    // way when only that club is left, so the drawing always ends.
    int undrawn = 0, otherclub = 0;
    for (int i = 0; i < pool->count; i++) {
        undrawn += drawn[i] == 0;
        otherclub += drawn[i] == 0 && pool->club[i] != lastclub;
    }
    if (undrawn == 0)
        return -1;
    for (;;) {
        int i = static_cast<int>(getrandom() % static_cast<uint32_t>(pool->count));
        if (drawn[i] != 0 || (otherclub > 0 && pool->club[i] == lastclub))
            continue;
        return i;
    }
}
