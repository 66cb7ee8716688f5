// The score box's background on the accelerator path: a small infield of
// translucent untextured panels (grass, dirt, base paths, mound) and a
// bevelled diamond outline, placed at the top right of the screen or
// mirrored to the top left.
#ifndef GAME_PRESENT_SCOREBOX_H
#define GAME_PRESENT_SCOREBOX_H

#include <cstdint>

#include "lib/sys/mosaic.h"

// Where the box stands, shared by every panel (screen pixels).
struct SCOREBOXPLACEMENTSTRUCT {
    int32_t width, height;
    int32_t left, top;
    int32_t centreX, centreY;
    int32_t mirrored; // 1: the mirrored copies are drawn
    float scaleX, scaleY;
};

struct SCOREBOXPANELSTRUCT;
typedef void (*SCOREBOXDRAWFUNC)(const SCOREBOXPANELSTRUCT *panel);

enum { SCOREBOX_MAXVERTICES = 36, SCOREBOX_MAXINDICES = 72, SCOREBOX_PANELS = 9 };

// One panel: its shape in panel units (one unit a pixel of a 640 x 480
// screen, from the box centre, y down), the shape placed on the screen and
// at the mirrored place, its indices and its draw operation.
struct SCOREBOXPANELSTRUCT {
    SCOREBOXPLACEMENTSTRUCT *placement;
    SCOREBOXPANELSTRUCT *next;
    uint32_t colour;
    int32_t count; // primitives handed to the driver
    int32_t vertexCount;
    MOSAICVERTEXSTRUCT source[SCOREBOX_MAXVERTICES];
    MOSAICVERTEXSTRUCT placed[SCOREBOX_MAXVERTICES];
    MOSAICVERTEXSTRUCT mirroredCopy[SCOREBOX_MAXVERTICES];
    const int32_t *indices;
    SCOREBOXDRAWFUNC draw;
};

extern SCOREBOXPLACEMENTSTRUCT scoreboxplacement;
extern SCOREBOXPANELSTRUCT scoreboxpanels[SCOREBOX_PANELS];

// Places the box with its top-right corner at (rightX, topY) for the
// screen's scales and builds the nine panels.
void SCOREBOX_Setup(int32_t rightX, int32_t topY, float scaleX, float scaleY);
void SCOREBOX_InitPanel(SCOREBOXPANELSTRUCT *panel, int vertexCount, int count, SCOREBOXDRAWFUNC draw,
                        uint32_t colour);
void SCOREBOX_Draw(void);
void SCOREBOX_DrawMirrored(void);
// The outline over the panels and the markers; the next frame starts
// unmirrored.
void SCOREBOX_DrawFrame(void);
int32_t SCOREBOX_GetWidth(void);
int32_t SCOREBOX_GetHeight(void);

#endif
