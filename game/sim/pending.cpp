// Functions of the simulation that have not landed yet, with the least
// behaviour the game shell needs: the ball and the players stand still.
#include "game/sim/ball.h"
#include "game/sim/sim.h"

void BALL_UpdatePitch(void)
{
}

void BALL_Update(void)
{
}

void ACTOR_UpdateRun(ACTORSTRUCT *)
{
}

void FIELDER_InvalidateRanking(void)
{
}

void FIELDER_FindNearestToBall(void)
{
}

void FIELDER_ChooseThrowBase(void)
{
}

void FIELDER_UpdateCpuFielders(void)
{
}

void AIT_LoadTables(void)
{
}

void PITCHER_InitGamePitchers(void)
{
}
