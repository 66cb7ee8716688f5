// The championship celebration: the winners line up from home plate, the
// announcer names them, then each player in turn is shown on the player
// camera with a celebration motion and a line of his own.
#ifndef GAME_PRESENT_CELEBRATE_H
#define GAME_PRESENT_CELEBRATE_H

#include <cstdint>

enum {
    CELEBRATE_PLAYERS = 10,
    CELEBRATE_TARGETKIND = 13,    // a run's target kind: gathering
    CELEBRATE_SPACING = 128,      // field units between players in the line: 8 feet
    CELEBRATE_WAIT = 60,          // ticks between players
    CELEBRATE_FACING = 256,       // a quarter turn, toward the first-base side
    CELEBRATE_MOTION = 109,       // the celebration, then the ready stance
    CELEBRATE_AFTERMOTION = 140,
};

struct CELEBRATIONSTRUCT {
    int32_t side;    // the winning side
    int32_t step;    // 0 lining up, 1 coming to rest, 2 the team's call, 3 the players
    int32_t player;  // the next of the side's players to be shown
    int32_t wait;    // ticks before the next player
};
extern CELEBRATIONSTRUCT celebration;

// Starts the line-up runs of the side's ten players.
void CELEBRATE_WorldSeriesTeam(int side);
// One logic tick: 0 while it runs, 1 when it is over.
int CELEBRATE_WorldSeriesPlayer(void);

#endif
