// The display's globals and record, as far as the window thread, the input
// modules and the driver binding use them. The display layer owns them and
// completes them when it lands; until then lib/sys/pending.cpp defines them.
#ifndef LIB_SYS_DISPLAY_H
#define LIB_SYS_DISPLAY_H

#include <atomic>
#include <cstdint>

#include "platform/window.h"

// The current display's size in pixels (0 before the first start-up) and
// its configuration (0x45 at load; 0x20 asks for a resizable window).
extern int32_t screenwidth;
extern int32_t screenheight;
extern uint32_t graphicsflags;
enum { GRAPHICS_RESIZABLE = 0x20 };
// 0 no display, 7 the display is up.
extern int32_t graphicsstate;

// Start-up of the display at a size and depth (0 width 640, 0 height 480;
// depth 0, -1 and 15 mean 16); the caller tests graphicsstate.
void setgraphicsmode(int width, int height, int depth);

// The library display record. The window thread writes the main window and
// the client position, the display layer the rest.
struct WINDISPLAYSTRUCT {
    void *ddraw;                     // the display object, null when none
    void *modelist;                  // the mode list, null when none
    uint8_t placementb, placementd;  // a back page in system memory was asked for
    std::atomic<void *> lockedsurface; // the surface locked for drawing, or null
    std::atomic<PLATHWND> mainwindow;  // 0 while no window exists
    std::atomic<int> fullscreen;     // the style of the last openmainwindow
    uint8_t modex;                   // the primary is a mode-X surface
    uint8_t canflip;                 // the hardware can flip pages
    uint8_t flipchain;               // surfaces in the flipping chain
    std::atomic<int32_t> clientx, clienty; // the client area's place on the desktop
};
extern WINDISPLAYSTRUCT windisplay;

// Display objects made so far (the driver's host table counts the ones it
// hands over).
extern int ddrawobjectcount;

// The main window's handle, 0 when none is open.
PLATHWND getmainwindow(void);

// Releases everything the record holds; the window thread calls it as it
// ends.
void disposewindisplay(WINDISPLAYSTRUCT *display);

#endif
