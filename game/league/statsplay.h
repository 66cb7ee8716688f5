// Private to the statistics: the play-state bytes they read, by index, and
// the lineup-word fields of an actor.
#ifndef GAME_LEAGUE_STATSPLAY_H
#define GAME_LEAGUE_STATSPLAY_H

enum {
    STATSPLAY_CLUB = 0,            // + side: the club row of side 0 (home) and 1
    STATSPLAY_INNING = 5,          // from 1
    STATSPLAY_INNINGS = 6,         // the game's scheduled innings
    STATSPLAY_CONTROLSIDE = 67,    // + controller slot 0-7: its side, 2 = none
    STATSPLAY_PLAYERS = 76,        // + side: roster slots in use
    STATSPLAY_STARTER = 82,        // + side: roster slot of the starting pitcher
    STATSPLAY_PITCHERINDEX = 89,   // + side x 25 + roster slot: the slot's pitcher index
    STATSPLAY_PITCHER = 157,       // + side: roster slot of the current pitcher
    STATSPLAY_BATTINGSIDE = 224,   // 1 the visitors bat (top half), 0 the home side
    STATSPLAY_BATTEDKIND = 247,    // 1 fly, 2 line drive, 3 grounder, 4 pop-up, 5 bunt; 0 no contact
    STATSPLAY_STRIKES = 248,
    STATSPLAY_BALLS = 249,
    STATSPLAY_OUTS = 250,
    STATSPLAY_BATTERLEFT = 254,    // 1 = the batter stands in left-handed
};

// The lineup word of an actor: roster slot in bits 0 to 4, side in bit 5.
enum { LINK_SLOTMASK = 0x1F, LINK_SIDESHIFT = 5 };

#endif
