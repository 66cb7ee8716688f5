// Functions of the renderer, the display options and the motion player that
// have not landed yet, with the least behaviour the game shell needs.
#include "game/render/motion.h"
#include "game/render/render.h"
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

void MOTION_Advance(MOTIONSTATESTRUCT *, int32_t *)
{
}

void MOTION_UpdateAll(void)
{
}

void MOTION_LoadPitcherBank(int)
{
}
