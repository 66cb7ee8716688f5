// The pointer: the window thread stores each move and button change inside
// the pointer's bounds; the program reads the copies latched by its poll.
#ifndef LIB_SYS_MOUSE_H
#define LIB_SYS_MOUSE_H

#include <atomic>
#include <cstdint>

#include "lib/sys/display.h"
#include "platform/window.h"

enum { POINTER_LEFT = 1, POINTER_RIGHT = 2, POINTER_MIDDLE = 4 };
enum { POINTERCALLBACK_SLOTS = 9 };

// The library's pointer record. The live position and buttons are written
// by the window thread; x, y and buttons are the copies the last poll
// latched, which the program reads.
struct POINTERSTATE {
    std::atomic<int32_t> x, y, buttons;
    std::atomic<int32_t> livex, livey, livebuttons;
    std::atomic<int32_t> minx, miny, maxx, maxy; // inclusive
    std::atomic<int> initialised;
    std::atomic<int> visibility;
};
extern POINTERSTATE pointerstate;

// Slots 0 and 1 hide, 2 shows, 3 latches (and returns the buttons), 4 hears
// the button word after every button message; 5..8 are unused. Each slot
// starts as a function that returns 0.
typedef int32_t (*POINTERFUNC)(int32_t value);
extern std::atomic<POINTERFUNC> pointercallbacks[POINTERCALLBACK_SLOTS];

int initmouse(void);
void setmouserange(int minx, int miny, int maxx, int maxy);
void updatemouse(int x, int y, int buttons, int buttonevent);
void getmousepos(int32_t *buttons, int32_t *x, int32_t *y);
int32_t pollmouse(void);
void setmousepos(int x, int y);
void setcursorinwindow(WINDISPLAYSTRUCT *display, int x, int y);

// The window thread's handlers of the button and move messages.
int lib_mbutton(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_mouse(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);

#endif
