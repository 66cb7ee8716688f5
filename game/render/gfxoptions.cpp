// The graphics options of the in-game "Render Options" menu: the menu's
// copies of the five options, its open handler that applies a change while
// the menu is still open, and the three presets.
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/render.h"
#include "game/render/scene.h"

int32_t gfxoptmenu[5];

namespace {

void preset(int32_t player, int32_t shadow, int32_t texture, int32_t field, int32_t trail)
{
    if (!PAUSEMENU_OwnerIsLocal())
        return;
    int32_t *o = gamesettings.renderoptions;
    o[RENDEROPT_PLAYER] = player;
    o[RENDEROPT_SHADOW] = shadow;
    o[RENDEROPT_TEXTURE] = texture;
    o[RENDEROPT_FIELD] = field;
    o[RENDEROPT_TRAIL] = trail;
    GFXOPT_LoadMenuValues();
}

} // namespace

int GFXOPT_LoadMenuValues(void)
{
    for (int i = 0; i < 5; i++)
        gfxoptmenu[i] = gamesettings.renderoptions[i];
    RENDER_InvalidateActorTextures();
    return 1;
}

void GFXOPT_MenuHandler(int justopened)
{
    int32_t *o = gamesettings.renderoptions;
    if (justopened) {
        for (int i = 0; i < 5; i++)
            gfxoptmenu[i] = o[i];
        return;
    }
    if (!PAUSEMENU_OwnerIsLocal())
        return;
    int32_t texture = o[RENDEROPT_TEXTURE];
    for (int i = 0; i < 5; i++)
        o[i] = gfxoptmenu[i];
    if (o[RENDEROPT_TEXTURE] != texture)
        renderstate.staticframes = 0;
}

void GFXOPT_PresetP90(void)
{
    preset(2, 3, 1, 1, 0);
}

void GFXOPT_PresetP133(void)
{
    preset(1, 2, 1, 1, 1);
}

void GFXOPT_PresetP200(void)
{
    preset(0, 0, 1, 0, 1);
}
