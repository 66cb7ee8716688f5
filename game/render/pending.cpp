// Functions of the renderer and the display options that have not landed
// yet, with the least behaviour the game shell needs.
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/shell/gamestate.h"
#include "lib/sys/timer.h"

// No markers, indicators or fireworks yet.
void RENDER_DrawMarkers(const SCENEVIEWSTRUCT *)
{
}

void RENDER_DrawFireworks(const SCENEVIEWSTRUCT *)
{
}

void RENDER_DrawOffscreenIndicators(const SCENEVIEWSTRUCT *)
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
