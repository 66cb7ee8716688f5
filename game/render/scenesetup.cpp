// The scene of one game: set up when the game starts (the park, the pass
// switches, the light, the windows of the software path, the first clear
// screen) and released when it ends. A game nobody watches (the null
// platform without LB_SCREENSHOT) makes the same game-random draws and
// loads the same park, but draws nothing.
#include <cstdlib>

#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/emanager.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/gfxmenu.h"
#include "game/render/gfxmodes.h"
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"
#include "lib/gfx/capture.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "platform/window.h"

int32_t renderdrawing = 0;
// 1 from the set-up of a game nobody watches to its release: its frames
// draw nothing on either path (the overlays' fonts, pictures and score
// box panels are not even laid out).
int32_t renderheadless = 0;
int32_t renderballshadow = 0;

namespace {

constexpr int RENDER_ZONES = 500;

void freewindows(void)
{
    if (renderstate.drawwindow != nullptr)
        freewindow(renderstate.drawwindow);
    if (renderstate.cachewindow != nullptr)
        freewindow(renderstate.cachewindow);
    renderstate.drawwindow = renderstate.cachewindow = nullptr;
}

} // namespace

const char *RENDER_ScreenshotFolder(void)
{
    const char *dir = getenv("LB_SCREENSHOT");
    return dir != nullptr && dir[0] != 0 ? dir : nullptr;
}

int RENDER_Drawing(void)
{
    return renderdrawing;
}

int RENDER_Headless(void)
{
    return renderheadless;
}

void RENDER_GameSetup(void)
{
    RENDERPASSSTRUCT &p = renderstate.passes;
    p = {1, 1, 1, 1, 1, 1, 1, 0};
    renderballshadow = 0;
    CAMERA_ResetBlend();
    OVERLAY_Init();
    CAMERA_InitForGame();
    RENDER_WorldSetup();
}

void RENDER_WorldSetup(void)
{
    RENDERSTATESTRUCT &s = renderstate;
    bool accelerator = acceleratorflag != 0;
    // Drawn in a window, or on the null platform only when frames are asked for.
    renderdrawing = platwindowbackend != &platwindownull || RENDER_ScreenshotFolder() != nullptr;
    renderheadless = !renderdrawing;
    s.overlayshidden = 0;
    s.staticcaching = !accelerator;
    cloudscrollx = cloudscrollz = 0;
    s.camerastarted = 0;
    s.shadowmode = 1;
    s.shadowdetail = 2880;
    s.shotheld = 0;
    s.lastshotticks = 0;
    GFXOPT_SetResolutionRows();
    gamesettings.displaymode[DISPLAYMODE_CHOICE] = gfxmodes.selected;
    bool software = renderdrawing && !accelerator && graphicsstate == GRAPHICS_UP;
    bool card = renderdrawing && accelerator;
    // A manager game on the card draws its panels into a window of its
    // own, which the backdrop puts on the card.
    bool manager = card && EMANAGER_IsActive() != 0;
    if (software) {
        ZONE_Alloc(RENDER_ZONES);
        freewindows();
        s.cachewindow = createwindow(screenwidth, screenheight, 8, 0);
        s.drawwindow = createwindow(screenwidth, screenheight, 8, 0);
        if (s.cachewindow != nullptr) {
            setwindowclip(s.cachewindow, 0, 0, screenwidth, screenheight);
        }
    } else if (manager) {
        freewindows();
        s.drawwindow = createwindow(screenwidth, screenheight, 8, 0);
    }
    if (software || card)
        RENDER_BeginFrame();
    // The draws of the scene, made whether or not it is drawn: the light,
    // the park (its geometry, its art and its colours), the uniforms.
    RENDER_SceneLogicSetup();
    if (renderdrawing) {
        PARK_LoadArt();
        RENDER_ShadowSetup();
        RENDER_InitMarkerColours();
        // The overlays' fonts and pictures for the screen, on both paths.
        OVERLAY_Layout(screenwidth, screenheight);
    }
    for (int slot = 0; slot < 8; slot++)
        markerspin[slot] = 0;
    fireworksetup = 1;
    // The game opens on a black screen; the card keeps its one mode (a
    // manager game takes the panels' palette there).
    if (software || card) {
        GFXOPT_ChangeMode(gfxmodes.selected);
        if (software) {
            clearwindow(0);
            s.fullrefresh = 1;
        } else {
            DRAW2D_CardFillRect(0, 0, screenwidth, screenheight, 0xFF000000);
            if (manager && s.drawwindow != nullptr) {
                WINDOWSTRUCT kept[WINDOWSTATE_RECORDS];
                savewindowstate(kept);
                setcurrentwindow(s.drawwindow);
                clearwindow(0);
                restorewindowstate(kept);
            }
        }
        RENDER_PresentFrame();
    }
    RENDER_CheckStaticView();
    s.staticframes = 0;
    initdivtable();
    // The ground's colour where no ground texel shows, by the sky: a pixel
    // in software, a colour on the card.
    static const uint32_t groundcolours[4] = {0xFF141418, 0xFF23231E, 0xFF5A5A80, 0xFF828282};
    uint32_t ground = groundcolours[gamesettings.sky & 3];
    RENDER_SetGroundColour(accelerator ? ground : rgbcolour(ground));
}

void RENDER_GameRelease(void)
{
    // The last frame of a watched game is kept with the others.
    const char *dir = RENDER_ScreenshotFolder();
    if (dir != nullptr && renderdrawing && renderstate.drawwindow != nullptr) {
        RENDER_BeginFrame();
        RENDER_WriteScreenshot(dir);
    }
    OVERLAY_Shutdown();
    MOTION_Free();
    RENDER_RestoreFireworkPalette();
    RENDER_ShadowRelease();
    freewindows();
    PARK_FreeModels();
    ZONE_Free();
    renderdrawing = 0;
    renderheadless = 0;
}

void RENDER_SetBallShadow(int flag)
{
    renderballshadow = flag;
}

void RENDER_SetFireworks(int flag)
{
    // The flash of the last bursts must not stay on the palette.
    if (!flag)
        RENDER_RestoreFireworkPalette();
    renderstate.passes.fireworks = flag;
}
