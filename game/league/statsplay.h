// Private to the statistics: the lineup-word fields of an actor and the
// period a game's credits also go to.
#ifndef GAME_LEAGUE_STATSPLAY_H
#define GAME_LEAGUE_STATSPLAY_H

#include "game/league/settings.h"
#include "game/records/gamestate.h"

// An actor's lineup word: bits 0-4 his roster slot, bit 5 his side.
enum { LINK_SLOTMASK = 0x1F, LINK_SIDESHIFT = 5 };

// The period beyond this game that a game's credits also go to: the
// season in season games, the post-season in playoff games, -1 in others.
inline int extraperiod(void)
{
    switch (gamesettings.gamemode) {
    case GAMEMODE_SEASON: return 0;
    case GAMEMODE_PLAYOFFS: return 2;
    default: return -1;
    }
}

#endif
