// The renderer, the display options and the two-path 2D drawing, as the
// game shell calls them.
#ifndef GAME_RENDER_RENDER_H
#define GAME_RENDER_RENDER_H

#include <cstdint>

void RENDER_Frame(void);
void RENDER_UpdateBallTrail(void);

// 2 when the rasteriser driver runs and reports a board kind, 1 when it
// runs without one, 0 for the software path.
int GFXOPT_StartDriver(void);
void GFXOPT_SetDisplayMode(void);
void GFXOPT_StopDriver(void);

void DRAW2D_SetCardTextColour(uint32_t pixel);

// The drawing path of the game: 0 software, 1 or 2 the accelerator.
int GFXOPT_AcceleratorFlag(void);
// The figures' render records, reserved while the motion bank is loaded.
void RENDER_AllocModelRends(void);
void RENDER_FreeModelRends(void);

// What the game flow calls: the per-game scene, the wind, and two facts of
// the ballpark record (its roof flag, and the temperature value the scene
// set-up chose).
void RENDER_GameSetup(void);
void RENDER_GameRelease(void);
void PARK_PickWind(void);
int PARK_RoofFlag(void);
int32_t PARK_Temperature(void);

#endif
