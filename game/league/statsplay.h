// Private to the statistics: the play-state bytes they read, by index, and
// the lineup-word fields of an actor.
#ifndef GAME_LEAGUE_STATSPLAY_H
#define GAME_LEAGUE_STATSPLAY_H

#include "game/league/settings.h"
#include "game/records/gamestate.h"

enum {
    STATSPLAY_CLUB = PLAY_CLUB,               // + side: the club row of side 0 (home) and 1
    STATSPLAY_INNING = PLAY_INNING,           // from 1
    STATSPLAY_INNINGS = PLAY_INNINGS,         // the game's scheduled innings
    STATSPLAY_CONTROLSIDE = PLAY_CONTROLSIDE, // + controller slot 0-7: its side, 2 = none
    STATSPLAY_PLAYERS = PLAY_PLAYERS,         // + side: roster slots in use
    STATSPLAY_STARTER = PLAY_STARTER,         // + side: roster slot of the starting pitcher
    STATSPLAY_PITCHERINDEX = PLAY_PITCHERINDEX, // + side x 25 + roster slot: the slot's pitcher index
    STATSPLAY_PITCHER = PLAY_PITCHER,         // + side: roster slot of the current pitcher
    STATSPLAY_BATTINGSIDE = PLAY_BATTINGSIDE, // 1 the visitors bat (top half), 0 the home side
    STATSPLAY_BATTEDKIND = PLAY_CONTACTKIND,  // 1 fly, 2 line drive, 3 grounder, 4 pop-up, 5 bunt; 0 no contact
    STATSPLAY_STRIKES = PLAY_STRIKES,
    STATSPLAY_BALLS = PLAY_BALLS,
    STATSPLAY_OUTS = PLAY_OUTS,
    STATSPLAY_BATTERLEFT = PLAY_BATTERLEFT,   // 1 = the batter stands in left-handed
};

// The lineup word of an actor: roster slot in bits 0 to 4, side in bit 5.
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
