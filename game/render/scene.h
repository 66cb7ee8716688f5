// The in-game scene: the frame driver's per-game state, the software
// ground plane, the sky dome and the objects' software drawing, as the
// renderer's own modules share them.
#ifndef GAME_RENDER_SCENE_H
#define GAME_RENDER_SCENE_H

#include <cstdint>

#include "game/render/r3d.h"
#include "game/render/view.h"
#include "game/records/gamestate.h"
#include "lib/sys/driver.h"
#include "lib/sys/zone.h"

struct SHAPESTRUCT;
struct WINDOWSTRUCT;

// The seven camera view words the frame reads: yaw and pitch (16-bit
// angles), the eye (world units), the half fields of view (16-bit angles).
struct RENDERCAMERASTRUCT {
    int32_t yaw, pitch;
    int32_t eyex, eyey, eyez;
    int32_t fovx, fovy;
};

// Render-pass switches, reset per game by the world set-up.
struct RENDERPASSSTRUCT {
    int32_t depthbands, sky, mainmodels, stadium, fieldlines, shadows, players, fireworks;
};

// Indices of the graphics options in the settings' renderoptions words.
enum {
    RENDEROPT_PLAYER = 0,  // 0 High, 1 Medium, 2 Low
    RENDEROPT_SHADOW = 1,  // 0 High, 1 Medium, 2 Low, 3 Off
    RENDEROPT_TEXTURE = 2, // texture detail 0 or 1 (no menu item)
    RENDEROPT_FIELD = 3,   // 0 High, 1 Low
    RENDEROPT_TRAIL = 4,   // 0 Off, 1 On
};

// The frame's state, written by the frame driver and the world set-up.
struct RENDERSTATESTRUCT {
    RENDERPASSSTRUCT passes;
    int32_t overlayshidden;
    int32_t staticcaching;   // software path: the still-camera cache is on
    int32_t staticframes;    // frames in a row with an unchanged camera
    int32_t fullrefresh;     // the next presentation copies the whole picture
    int32_t camerastarted;
    int32_t wear;            // line wear 0..65536
    RENDERCAMERASTRUCT previous; // the camera of the last frame
    char shotletter;         // screenshot burst letter, from 'A'
    int32_t shotcounter;
    int32_t shotheld;        // the screenshot key was held last frame
    uint32_t lastshotticks;  // LB_SCREENSHOT: the logic ticks at the last shot
    int32_t lodthresholds[3];
    int32_t shadowmode, shadowdetail;
    WINDOWSTRUCT *drawwindow;  // software path: the frame is drawn here
    WINDOWSTRUCT *cachewindow; // software path: the still scenery
};
extern RENDERSTATESTRUCT renderstate;

// The camera the frame draws from (the camera module's current view).
RENDERCAMERASTRUCT RENDER_CameraWords(void);
// The size of the picture the frame draws.
void RENDER_ScreenSize(int *width, int *height);
// The view the frame projects through: the camera words on that picture.
void RENDER_CameraView(SCENEVIEWSTRUCT *view);

void RENDER_ApplySettings(void);
int RENDER_KeyPressed(int scancode);
void RENDER_ShowOverlays(void);
void RENDER_BeginFrame(void);
void RENDER_PresentFrame(void);
void RENDER_PresentSoftware(void);
void RENDER_CheckStaticView(void);
// Before the players are drawn, every on-field player actor stands on the
// ground under him (the mound's height, 0 elsewhere); the heights the game
// gave them are kept in saved and put back after the frame's drawing.
void RENDER_LiftActors(int32_t saved[GAME_ACTORS]);
void RENDER_LowerActors(const int32_t saved[GAME_ACTORS]);
// The screenshot name of a burst: "<dir>/<letter>scr<nnn>.tga", the first
// counter value whose file does not exist yet, taken by making the file
// (empty) where nothing stands, so that two programs writing into one
// folder never take the same name. Advances the counter. 1; 0, with out
// empty, when the name does not fit size bytes; -1 when the file could
// not be made (errno says why).
int RENDER_ScreenshotName(char *out, int size, const char *dir);
// The folder LB_SCREENSHOT names, or null; the current window written there
// under the next free name, the folder made when it is missing. A folder
// that cannot be made or written, or whose frame names would be cut, is
// named through the fatal routine.
const char *RENDER_ScreenshotFolder(void);
void RENDER_WriteScreenshot(const char *dir);
// 1 while the game is drawn (a window, or LB_SCREENSHOT on the null
// platform); the ball's landing shadow flag of this tick.
int RENDER_Drawing(void);
// 1 between the set-up and the release of a game nobody watches (the null
// platform without LB_SCREENSHOT), with the 3D card on or off.
int RENDER_Headless(void);
extern int32_t renderballshadow;
void RENDER_WorldSetup(void);
void RENDER_SetFireworks(int flag);

// The manager panels' backdrop on the accelerator path (backdrop.cpp): its
// texture and strip window (reserved with the art in manager games), the
// layout's palette taken by a mode change, the strips of a picture drawn at
// (x, y), and the whole backdrop as the frame presents it.
extern uint32_t managerpalette[256];
void RENDER_ManagerBackdropSetup(void);
void RENDER_ManagerBackdropRelease(void);
void RENDER_SetManagerPalette(void);
void RENDER_DrawManagerStrips(const SHAPESTRUCT *picture, int x, int y);
void RENDER_DrawManagerBackdrop(void);

// The graphics options' menu copies (in renderoptions order) and handlers.
extern int32_t gfxoptmenu[5];
int GFXOPT_LoadMenuValues(void);
void GFXOPT_MenuHandler(int justopened);
void GFXOPT_PresetP90(void);
void GFXOPT_PresetP133(void);
void GFXOPT_PresetP200(void);

// Screen-update zones: three lists of capacity rectangles in one block
// "lbZONE<n>" (current, previous, merged). Rectangles are the library's
// update zones (lib/sys/zone.h), inclusive on all sides.
struct ZONELISTSTRUCT {
    ZONESTRUCT *block;
    int32_t capacity;
    ZONESTRUCT *current, *previous, *merge;
    int32_t currentcount, previouscount, merged;
    ZONESTRUCT *open;
    int32_t overflow; // this frame opened more than the lists hold
    int32_t restorewhole; // the last flush overflowed: the whole background goes back
    int32_t pending;      // flushed, and the background not yet put back
};
extern ZONELISTSTRUCT zones;
void ZONE_MergeRect(const ZONESTRUCT *rect);
// Puts the cached background back under last frame's rectangles (all of
// it after an overflowing frame) before this frame's figures are drawn.
// Until then the draw window holds the picture last presented.
void ZONE_RestoreBackground(void);

// The software ground plane.
enum { GROUND_ROWBYTES = 2048 };
void RENDER_SetGroundTextures(const SHAPESTRUCT *field, const SHAPESTRUCT *tile);
void RENDER_SetGroundColour(uint32_t pixel);
void RENDER_DrawGround(const SCENEVIEWSTRUCT *view, const RENDERCAMERASTRUCT *camera);
void RENDER_GroundPoint(int sx, int sy, const SCENEVIEWSTRUCT *ground, float out[3]);
void RENDER_GroundSpanField(void);
void RENDER_GroundSpanTile(void);
void RENDER_GroundSpanMixed(void);
// Rows of the last RENDER_DrawGround by span kind (field, tile, mixed), and
// the rows filled flat; for tests and benchmarks.
struct GROUNDCOUNTSTRUCT {
    int32_t field, tile, mixed, flat;
};
extern GROUNDCOUNTSTRUCT groundcounts;
extern int32_t groundhalfrows;  // Field Quality low: spans computed for row pairs
extern int32_t groundfullrows;  // forces full row quality (the cached picture)

// The sky dome.
extern int32_t cloudscrollx, cloudscrollz;
void RENDER_DrawSky(const RENDERCAMERASTRUCT *camera);
// Picture of cloud tile t (0..3): the card shape table's entries 0..3.
extern const SHAPESTRUCT *skytiles[4];
// Accelerator path: each tile's texture and its four texture corners.
extern void *skytiletextures[4];
extern float skytilecorners[4][8];

// Sets one of the rasteriser's states, when the driver has the entry.
inline void setstate(int32_t code, intptr_t value)
{
    if (mosaicdriver.MOSAIC_setstate != nullptr)
        mosaicdriver.MOSAIC_setstate(code, value);
}

#endif
