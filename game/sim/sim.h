// The simulation as the game shell calls it: actors' runs, the computer
// fielders, the decision tables and the pitchers of a game.
#ifndef GAME_SIM_SIM_H
#define GAME_SIM_SIM_H

struct ACTORSTRUCT;

void ACTOR_UpdateRun(ACTORSTRUCT *actor);

void FIELDER_InvalidateRanking(void);
void FIELDER_FindNearestToBall(void);
void FIELDER_ChooseThrowBase(void);
void FIELDER_UpdateCpuFielders(void);

void AIT_LoadTables(void);
void PITCHER_InitGamePitchers(void);

#endif
