// The renderer, the display options and the two-path 2D drawing, as the
// game shell calls them.
#ifndef GAME_RENDER_RENDER_H
#define GAME_RENDER_RENDER_H

#include <cstdint>

void RENDER_Frame(void);
void RENDER_UpdateBallTrail(void);

// The drawing path of the game being played, set by GFXOPT_StartDriver and
// cleared by GFXOPT_StopDriver: 0 software, 1 the rasteriser driver on a
// board of the first kind, 2 the driver on a board of another kind.
extern int32_t acceleratorflag;
int GFXOPT_StartDriver(void); // the accelerator flag

void GFXOPT_SetDisplayMode(void);
void GFXOPT_StopDriver(void);
// Software path: switches to mode number index during a game; 1 when
// switched. The mode table's 640 x 480 record.
int GFXOPT_ChangeMode(int index);
int GFXOPT_Mode640Index(void);

void DRAW2D_SetCardTextColour(uint32_t pixel);

// The in-game drawing path's screen-update rectangles: reserved for n, one
// added while the list exists, flushed to the screen each frame.
void ZONE_Alloc(int n);
void ZONE_Free(void);
void ZONE_Reset(void);
void ZONE_OpenRect(void);
void ZONE_GrowRect(int x, int y);
void ZONE_AddRect(int x, int y, int w, int h);
void ZONE_BuildMerged(void);
void ZONE_Flush(void);
// The drawing path of the game: 0 software, 1 or 2 the accelerator.
int GFXOPT_AcceleratorFlag(void);
// The figures' render records, reserved while the motion bank is loaded.
void RENDER_AllocModelRends(void);
void RENDER_FreeModelRends(void);

// What the game flow calls: the per-game scene, the wind, and the ballpark
// record's roof flag. (The hot weather the announcer speaks of is the wind
// the set-up picked: the flow's windy flag reads it.)
void RENDER_GameSetup(void);
// The ball's landing shadow (the ball code sets it every tick).
void RENDER_SetBallShadow(int flag);
void RENDER_GameRelease(void);
void PARK_PickWind(void);
int PARK_RoofFlag(void);

// The passes of the frame that belong to the figures, the field lines and
// the fireworks; each draws with the frame's view.
struct SCENEVIEWSTRUCT;
void RENDER_SortDepthBands(void);
void RENDER_DrawFieldLines(const SCENEVIEWSTRUCT *view);
void RENDER_DrawShadows(const SCENEVIEWSTRUCT *view);
void RENDER_DrawPlayersAndBall(const SCENEVIEWSTRUCT *view);
void RENDER_DrawMarkers(const SCENEVIEWSTRUCT *view);
void RENDER_DrawFireworks(const SCENEVIEWSTRUCT *view);
void RENDER_DrawOffscreenIndicators(const SCENEVIEWSTRUCT *view);
// The appearance code composes the player textures still pending; all
// players' textures marked for rebuilding.
void HEAD_ComposeTextures(void);
void RENDER_InvalidateActorTextures(void);

#endif
