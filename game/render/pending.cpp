// Functions of the renderer and the display options that have not landed
// yet, with the least behaviour the game shell needs.
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/shell/gamestate.h"
#include "lib/sys/timer.h"

void RENDER_UpdateBallTrail(void)
{
}

// The players' head and skin textures are the appearance code's: nothing
// to mark for rebuilding yet.
void RENDER_InvalidateActorTextures(void)
{
}

// The figures are not drawn yet: no depth bands, shadows, players, ball,
// markers, indicators, fireworks or field lines; no textures to compose.
void RENDER_SortDepthBands(void)
{
}

void RENDER_DrawFieldLines(const SCENEVIEWSTRUCT *)
{
}

void RENDER_DrawShadows(const SCENEVIEWSTRUCT *)
{
}

void RENDER_DrawPlayersAndBall(const SCENEVIEWSTRUCT *)
{
}

void RENDER_DrawMarkers(const SCENEVIEWSTRUCT *)
{
}

void RENDER_DrawFireworks(const SCENEVIEWSTRUCT *)
{
}

void RENDER_DrawOffscreenIndicators(const SCENEVIEWSTRUCT *)
{
}

void HEAD_ComposeTextures(void)
{
}

// An open ballpark at a mild temperature.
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
