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

void DRAW2D_SetCardTextColour(uint32_t)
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
