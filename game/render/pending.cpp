// Functions of the renderer and the display options that have not landed
// yet, with the least behaviour the game shell needs.
#include "game/render/motion.h"
#include "game/render/render.h"
#include "game/shell/gamestate.h"
#include "lib/sys/timer.h"

// A frame takes its time on the display: until the renderer draws one, the
// frame waits for the next timer tick.
void RENDER_Frame(void)
{
    waitnexttick(systemticks.load());
}

void RENDER_UpdateBallTrail(void)
{
}

int GFXOPT_StartDriver(void)
{
    return 0; // the software path
}

void GFXOPT_SetDisplayMode(void)
{
}

void GFXOPT_StopDriver(void)
{
}

void DRAW2D_SetCardTextColour(uint32_t)
{
}

// What the game flow calls: no scene, an open ballpark at a mild
// temperature.
void RENDER_GameSetup(void)
{
}

// The per-game release gives back what the game's set-up loaded: the
// motion bank.
void RENDER_GameRelease(void)
{
    MOTION_Free();
}

void PARK_PickWind(void)
{
}

int PARK_RoofFlag(void)
{
    return 0;
}

int32_t PARK_Temperature(void)
{
    return 0;
}

// The software path, and no render records to reserve.
int GFXOPT_AcceleratorFlag(void)
{
    return 0;
}

void RENDER_AllocModelRends(void)
{
}

void RENDER_FreeModelRends(void)
{
}
