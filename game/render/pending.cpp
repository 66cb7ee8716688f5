// Functions of the renderer, the display options and the motion player that
// have not landed yet, with the least behaviour the game shell needs.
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

void MOTION_Advance(MOTIONSTATESTRUCT *, int32_t *)
{
}

void MOTION_UpdateAll(void)
{
}

void MOTION_LoadPitcherBank(int)
{
}

// Sequences start and queue at once; they never play on, so the pose of
// the start stays (the motion player moves the figure and ends them).
void MOTION_Start(ACTORSTRUCT *actor, int sequence, int facing, int frame)
{
    MOTIONSTATESTRUCT &m = actor->motion;
    m.sequence = sequence;
    if (facing != MOTION_KEEPFACING)
        m.facing = facing & 1023;
    m.frame = frame;
    m.ended = 0;
}

void MOTION_StartEx(ACTORSTRUCT *actor, int sequence, int facing, int frame, int32_t, int32_t)
{
    if (!(actor->motion.flags & MOTIONFLAG_LOCK))
        MOTION_Start(actor, sequence, facing, frame);
}

void MOTION_QueueNext(ACTORSTRUCT *actor, int sequence, int facing, int32_t stride)
{
    MOTIONSTATESTRUCT &m = actor->motion;
    m.nextsequence = sequence;
    m.nextfacing = facing;
    m.nextstride = stride;
}

// Every joint stands where the figure stands.
void MOTION_GetJointPosition(ACTORSTRUCT *actor, int, int32_t out[3])
{
    for (int i = 0; i < 3; i++)
        out[i] = actor->position[i];
}

// What the game flow calls: no scene, an open ballpark at a mild
// temperature, motions that go nowhere.
void RENDER_GameSetup(void)
{
}

void RENDER_GameRelease(void)
{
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

void MOTION_Init(void)
{
}

void MOTION_GetDisplacement(int, int32_t *x, int32_t *z)
{
    *x = 0;
    *z = 0;
}

void MOTION_SetPlayerScale(int, int)
{
}
