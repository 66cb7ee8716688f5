// Functions of the simulation that have not landed yet, with the least
// behaviour the game shell needs: the players stand still.
#include "game/sim/ball.h"
#include "game/sim/sim.h"

#include "game/shell/control.h"

BALLTHROWSTRUCT balldelayedthrow;


// A side is a person's while a controller slot is assigned to it.
int ACTOR_SideHasController(int side)
{
    return CONTROL_SideAssigned(side);
}

// No pitch keeps its break amount yet: the crowd's pitch sound takes 0.
int32_t BALL_PitchBreak(void)
{
    return 0;
}
