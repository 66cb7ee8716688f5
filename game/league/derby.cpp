// The home-run derby top ten and the clubs' trade credit.
#include <cstring>

#include "game/league/clubs.h"
#include "game/league/leagueindex.h"

enum {
    DERBY_LOWEST = 0,
    DERBY_BEST = 9,
};

static int le16(const uint8_t *p) { return p[0] | p[1] << 8; }

// Hitters the computer batted are not eligible. The results: 16-bit home runs at 8 + 2i, longest
// at 24 + 2i, best run at 40 + 2i, 32-bit total distance at 56 + 4i.
void LEAGUE_DerbyTopTenInsert(const uint8_t *results, const DERBYSETUPSTRUCT *participants)
{
    auto &t = league->topten.entries;
    const DERBYSETUPSTRUCT &p = *participants;
    int count = p.count > DERBYSETUP_ENTRANTS ? static_cast<int>(DERBYSETUP_ENTRANTS) : p.count;
    for (int i = 0; i < count; i++) {
        if (p.controller[i] < 0)
            continue;
        // A damaged record names no player: a club row or slot out of range.
        if (p.club[i] >= LEAGUE_ROWS || p.slot[i] >= LEAGUE_SLOTS)
            continue;
        int primary = le16(results + 8 + 2 * i);
        int tiebreak = le16(results + 24 + 2 * i);
        const auto &low = t[DERBY_LOWEST];
        int qualifies = (low.id == DERBY_EMPTY && primary >= 1) || primary > low.primary ||
                        (primary >= 1 && primary == low.primary && tiebreak > low.tiebreak);
        if (!qualifies)
            continue;
        // He goes below the first entry that beats or ties him.
        int place = DERBY_BEST;
        for (int e = 1; e <= DERBY_BEST; e++) {
            if (t[e].id == DERBY_EMPTY)
                continue;
            if (t[e].primary > primary || (t[e].primary == primary && t[e].tiebreak >= tiebreak)) {
                place = e - 1;
                break;
            }
        }
        for (int e = 0; e < place; e++)
            t[e] = t[e + 1];
        t[place].id = static_cast<uint16_t>(LEAGUE_GetRosterPlayer(p.club[i], p.slot[i]));
        t[place].tiebreak = static_cast<uint16_t>(tiebreak);
        t[place].primary = static_cast<uint16_t>(primary);
        t[place].third = static_cast<uint16_t>(le16(results + 40 + 2 * i));
        t[place].fourth = static_cast<uint16_t>(le16(results + 56 + 4 * i));
    }
}

void LEAGUE_GetDerbyTopTenEntry(int n, DERBYSHOWNSTRUCT *out)
{
    if (n < 0 || n > DERBY_BEST) {
        *out = {DERBY_EMPTY, 0, 0, 0, 0, 255, 255};
        return;
    }
    const auto &e = league->topten.entries[DERBY_BEST - n];
    *out = {e.id, e.tiebreak, e.primary, e.third, e.fourth, 255, 255};
    if (e.id != DERBY_EMPTY)
        LEAGUE_FindPlayerClub(e.id, &out->row, &out->slot);
}

int LEAGUE_DerbyTopTenAny(void) { return league->topten.entries[DERBY_BEST].id != DERBY_EMPTY; }

int LEAGUE_SetDerbyExtra(const DERBYSETUPSTRUCT *src)
{
    league->derbyextra = *src;
    return DERBYSETUP_BYTES;
}

int LEAGUE_GetDerbyExtra(DERBYSETUPSTRUCT *dst)
{
    *dst = league->derbyextra;
    return DERBYSETUP_BYTES;
}

int LEAGUE_GetTeamCredit(int row) { return league->credit[row]; }

void LEAGUE_SetTeamCredit(int row, int value) { league->credit[row] = value; }
