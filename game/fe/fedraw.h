// The front-end renderer: layout elements drawn by kind into the back
// window, only inside the redraw zones of what changed, and a screen's
// opening (the white fade-in of its background, the slide-ins).
//
// Two drawing paths: outside a game the library's zone manager collects
// the zones and shows them; while a game runs (the settings' in-game flag)
// the game's screen-update rectangles do, and text colours and fonts are
// left to the game.
#ifndef GAME_FE_FEDRAW_H
#define GAME_FE_FEDRAW_H

#include <cstdint>

#include "lib/cmn/fixed.h"

struct FELAYOUTSTRUCT;

enum {
    FEDRAW_ZONES = 1000,
    FEDRAW_SLIDES = 16,
    FEDRAW_SLIDESTARTED = 15, // at most this many started per screen
    FEDRAW_SLIDESTEPS = 6,
    FEDRAW_LINEMAX = 199,     // characters of one printed line
    FEDRAW_DISABLEDFADE = 64,
};

struct FESLIDESTRUCT {
    int16_t active;
    int16_t steps; // left
    fixed position; // 16.16
    fixed step;     // 16.16
    FELAYOUTSTRUCT *element;
};
extern FESLIDESTRUCT feslides[FEDRAW_SLIDES];

typedef void (*FEREDRAWFUNC)(void);

// 1 while a game runs: the in-game drawing path.
int FEDRAW_InGame(void);
void FEDRAW_InitZones(FEREDRAWFUNC redraw, int capacity);
void FEDRAW_FreeZones(void);
void FEDRAW_AddDirtyRect(int x, int y, int w, int h);
void FEDRAW_Flip(void);
// Headless on the virtual clock the front end paces the clock between
// Begin and End: time moves one frame at each presented frame (Flip, or
// PaceFrame in a loop of the screen's own) and stands still in between.
// Anything that waits for the clock inside must pace its frames.
void FEDRAW_PaceBegin(void);
void FEDRAW_PaceEnd(void);
void FEDRAW_PaceFrame(void);
void FEDRAW_MarkAllDirty(void);
void FEDRAW_RedrawDirty(void);
void FEDRAW_DrawElements(void);
void FEDRAW_DrawElement(FELAYOUTSTRUCT *e);
void FEDRAW_DrawRect(FELAYOUTSTRUCT *e);
void FEDRAW_DrawShapeList(FELAYOUTSTRUCT *e);
void FEDRAW_PrintText(const char *text, int x, int y, int w, int h, int alignment);
void FEDRAW_FadeInBackground(void);
void FEDRAW_ClearSlides(void);
void FEDRAW_StartSlides(void);
// One step of every active slide; the number still active after it.
int FEDRAW_StepSlides(void);
void FEDRAW_RunSlides(void);
void FEDRAW_SelectFont(int font);
void FEDRAW_SetTextColour(uint32_t colour, uint32_t background);
void FEDRAW_SetTextShades(uint32_t colour, uint32_t background);
void FEDRAW_DrawBox(int x, int y, int w, int h, uint32_t colour);
void FEDRAW_SelectMainWindow(void);
// The shading flag of a font slot (0 for an empty or invalid slot).
int FEDRAW_FontShading(int font);
// The line height of a font slot, or of the current font for no slot.
int FEDRAW_FontHeight(int font);

#endif
