// Functions of the renderer and the display options that have not landed
// yet, with the least behaviour the game shell needs.
#include "game/render/motion.h"
#include "game/render/park.h"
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

void GFXOPT_SetDisplayMode(void)
{
}

void DRAW2D_SetCardTextColour(uint32_t)
{
}

// No in-game rectangle list exists yet: nothing is collected or flushed.
void ZONE_Alloc(int)
{
}

void ZONE_AddRect(int, int, int, int)
{
}

void ZONE_Flush(void)
{
}

// What the game flow calls: a scene that makes only its game-random draws
// and loads the park's geometry, an open ballpark at a mild temperature.
void RENDER_GameSetup(void)
{
    RENDER_SceneLogicSetup();
}

// The per-game release gives back what the game's set-up loaded: the
// motion bank.
void RENDER_GameRelease(void)
{
    PARK_FreeModels();
    MOTION_Free();
}

void RENDER_SetBallShadow(int)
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

// No render records to reserve.
void RENDER_AllocModelRends(void)
{
}

void RENDER_FreeModelRends(void)
{
}

void MOTION_SetPlayerScale(int, int)
{
}
