// The manager panels' backdrop on the accelerator path. The card draws the
// scene, so the panels' picture (the manager layout's first picture, 8 bits
// through the layout's palette) reaches the screen as textured quads over
// it: six strips 128 pixels wide, each copied into one 256 x 256 texture in
// turn, with the palette's black keyed out so the scene shows through.
#include <cstring>

#include "game/league/settings.h"
#include "game/present/pausemenu.h"
#include "game/present/present.h"
#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

uint32_t managerpalette[256];

namespace {

enum { STRIPS = 6, STRIPWIDTH = 128, TEXTURESIZE = 256 };

WINDOWSTRUCT *stripwindow = nullptr;
void *striptexture = nullptr;
uint16_t texels[TEXTURESIZE * TEXTURESIZE];

uint16_t to565(uint32_t argb)
{
    return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F));
}

} // namespace

void RENDER_ManagerBackdropSetup(void)
{
    RENDER_ManagerBackdropRelease();
    if (acceleratorflag == 0 || gamesettings.managermode == 0)
        return;
    // One level: the strips are drawn at their own size, and one level is
    // all that is uploaded.
    striptexture = DRAW2D_CardTextureAlloc(TEXTURESIZE, TEXTURESIZE, 4, 0, 0);
    stripwindow = createwindow(TEXTURESIZE, TEXTURESIZE, 8, 0);
}

void RENDER_ManagerBackdropRelease(void)
{
    if (stripwindow != nullptr)
        freewindow(stripwindow);
    stripwindow = nullptr;
    striptexture = nullptr; // the card's memory goes with the driver's reset
}

void RENDER_SetManagerPalette(void)
{
    uint32_t palette[256];
    if (!EMANAGER_GetOverlayPalette(palette))
        return;
    // A layout colour of 0 would be see-through black: it is black.
    for (uint32_t &c : palette)
        if (c == 0)
            c = 0xFF000000u;
    memcpy(managerpalette, palette, sizeof managerpalette);
    setpaletteargb(0, 256, managerpalette);
    makeinversepalette();
}

void RENDER_DrawManagerStrips(const SHAPESTRUCT *picture, int x, int y)
{
    if (picture == nullptr || stripwindow == nullptr || striptexture == nullptr || (picture->type & 0x7F) != SHAPE_8)
        return;
    int pw = shapewidth(picture), ph = shapeheight(picture);
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    setstate(10, 1); // chroma key: the palette's black is not drawn
    // A picture taller than a texture (a whole screen of panels) goes up in
    // bands of texture height, each in strips.
    for (int top = 0; top < ph; top += TEXTURESIZE) {
        int h = ph - top < TEXTURESIZE ? ph - top : TEXTURESIZE;
        for (int k = 0; k < STRIPS && STRIPWIDTH * k < pw; k++) {
            int left = STRIPWIDTH * k;
            int w = pw - left < STRIPWIDTH ? pw - left : STRIPWIDTH;
            setcurrentwindow(stripwindow);
            resetclip();
            clearwindow(0);
            setclip(0, 0, w, h);
            copyshape(picture, -left, -top);
            for (int row = 0; row < TEXTURESIZE; row++)
                for (int col = 0; col < TEXTURESIZE; col++)
                    texels[row * TEXTURESIZE + col] = to565(managerpalette[stripwindow->picture[
                        stripwindow->rowtable[row] + stripwindow->columntable[col]]]);
            if (mosaicdriver.MOSAIC_tupdate != nullptr)
                mosaicdriver.MOSAIC_tupdate(striptexture, texels, nullptr);
            if (mosaicdriver.MOSAIC_settexture != nullptr)
                mosaicdriver.MOSAIC_settexture(striptexture);
            MOSAICVERTEXSTRUCT v[4];
            for (int c = 0; c < 4; c++) {
                float sx = (c == 1 || c == 2) ? 1.0f : 0.0f, sy = c >= 2 ? 1.0f : 0.0f;
                v[c] = {};
                v[c].x = static_cast<float>(x + left) + static_cast<float>(w) * sx;
                v[c].y = static_cast<float>(y + top) + static_cast<float>(h) * sy;
                v[c].u = sx * static_cast<float>(w) / static_cast<float>(TEXTURESIZE);
                v[c].v = sy * static_cast<float>(h) / static_cast<float>(TEXTURESIZE);
            }
            DRAW2D_CardQuad(v, 0xFFFFFFFF);
        }
    }
    setstate(10, 0);
    restorewindowstate(saved);
}

void RENDER_DrawManagerBackdrop(void)
{
    int32_t x, y;
    const SHAPESTRUCT *picture = EMANAGER_GetLayoutPicture(&x, &y);
    if (acceleratorflag == 0 || !EMANAGER_IsActive() || picture == nullptr)
        return;
    RENDER_DrawManagerStrips(picture, x, y);
}
