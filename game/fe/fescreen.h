// The front-end screen framework as the user-record screen drives it: a
// screen loaded from its layout, its elements found by name, a data grid,
// a scroll bar, one edited text, and the frame loop's input and buttons.
#ifndef GAME_FE_FESCREEN_H
#define GAME_FE_FESCREEN_H

#include <cstdint>

#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"

struct SHAPESTRUCT;

// The event codes of the elements named "FORWARD" and "BACK".
enum { FEEVENT_FORWARD = 4096, FEEVENT_BACK = 8192 };

// A button table: element names and what pressing them does, ended by a
// null name.
struct FEBUTTONSTRUCT {
    const char *name;
    int action;
};

// A change callback: the element whose value changed and its new value.
typedef void (*FECHANGEFUNC)(FELAYOUTSTRUCT *element, int value);

int FESCREEN_Load(const char *archive, const char *layout); // 1 when loaded
void FESCREEN_Unload(void);
void FESCREEN_Start(void);
void FESCREEN_End(void);
void FESCREEN_Frame(void);
int FESCREEN_PollInput(void);             // the frame's event code
void FESCREEN_DispatchEvent(int code);
int FESCREEN_CheckButtons(const FEBUTTONSTRUCT *table); // non-zero: leave the screen
void FESCREEN_SetFlowTitle(const char *element);
void FESCREEN_HideElement(FELAYOUTSTRUCT *element);
void FESCREEN_SetScrollBar(const char *name, int positions, int position);
void FESCREEN_BeginTextEdit(FELAYOUTSTRUCT *element);
void FESCREEN_EndTextEdit(int cancelled);
void FESCREEN_SetTextEditLimit(int length);

void FELAYOUT_SetText(FELAYOUTSTRUCT *element, const char *text);
const char *FELAYOUT_GetText(const FELAYOUTSTRUCT *element);
void FELAYOUT_SetChangeCallback(FELAYOUTSTRUCT *element, FECHANGEFUNC callback);
// The picture drawn at the pointer each frame (null: none).
void FESCREEN_SetMouseCursor(const SHAPESTRUCT *picture);

#endif
