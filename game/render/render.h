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

// What the game flow calls: the per-game scene, the wind, and two facts of
// the ballpark record (its roof flag, and the temperature value the scene
// set-up chose).
void RENDER_GameSetup(void);
// The ball's landing shadow (the ball code sets it every tick).
void RENDER_SetBallShadow(int flag);
// The drawing path of the game: 0 software, 1 the rasteriser driver with a
// board of kind 0, 2 with another board kind. Set by the display options
// before each game.
extern int32_t gfxaccelerator;
void RENDER_GameRelease(void);
void PARK_PickWind(void);
int PARK_RoofFlag(void);
int32_t PARK_Temperature(void);

#endif
