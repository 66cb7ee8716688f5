// Private to the league module: where a player's entries lie in the block's
// per-player tables.
#ifndef GAME_LEAGUE_LEAGUEINDEX_H
#define GAME_LEAGUE_LEAGUEINDEX_H

#include "game/league/league.h"

// Batting, jersey and injury index: the id for a file player, 825 + created
// slot for a created one; -1 for an empty slot or an unknown id.
inline int LEAGUE_PlayerIndex(int id)
{
    if (id < 0)
        return -1;
    if (id < PLAYERDB_PLAYERS)
        return id;
    int slot = LEAGUE_CreatedSlotOfId(id);
    return slot < 0 ? -1 : LEAGUE_CREATEDBASE + slot;
}

// Pitching and energy index: the id for a file pitcher (below 344), 344 +
// created slot for a created one. The tables have no room for anyone else,
// so any other id gives -1 and nothing is read or written for him.
inline int LEAGUE_PitcherIndex(int id)
{
    if (id < 0)
        return -1;
    if (id < LEAGUE_CREATEDPITCHBASE)
        return id;
    if (id < PLAYERDB_PLAYERS)
        return -1;
    int slot = LEAGUE_CreatedSlotOfId(id);
    return slot < 0 ? -1 : LEAGUE_CREATEDPITCHBASE + slot;
}

#endif
