// The library's display: start-up and display modes, the display record
// with its surfaces and palette, surface locking, flips and blits.
//
// Every call that creates or reconfigures the display runs on the window
// thread: the requester posts a private message (1124 a new display object,
// 1125 a mode) and waits on grfop_pending while it runs the system tasks.
// The main thread draws, locks, flips and blits. displaylock (lib/sys/
// threads.h) guards the surfaces: it is held from a surface lock to its
// unlock, during flips and while surfaces change.
#ifndef LIB_SYS_DISPLAY_H
#define LIB_SYS_DISPLAY_H

#include <atomic>
#include <cstdint>

#include "platform/display.h"
#include "platform/window.h"

struct WINDOWSTRUCT;
struct MUTEXSTRUCT;

// The current display: size in pixels (0 before the first start-up), the
// page windows in use (2 requested at load; after start-up display page
// plus back page), its configuration and whether it is up. The depth is
// screendepth of lib/gfx/window.h.
extern int32_t screenwidth;
extern int32_t screenheight;
extern int32_t screenpages;
extern uint32_t graphicsflags; // 0x45 at load
constexpr uint32_t GRAPHICS_FULLSCREEN = 0x01;
constexpr uint32_t GRAPHICS_PLACEMENTD = 0x02;    // back page in system memory
constexpr uint32_t GRAPHICS_PLACEMENTB = 0x04;    // back page in system memory
constexpr uint32_t GRAPHICS_LIBMEM = 0x08;        // back page as a plain library window
constexpr uint32_t GRAPHICS_SINGLEPRIMARY = 0x10; // system-memory primary, back page shown by copying
constexpr uint32_t GRAPHICS_RESIZABLE = 0x20;     // a window on the desktop gets a resizable frame
constexpr uint32_t GRAPHICS_FLIPCHAIN1 = 0x40;
constexpr uint32_t GRAPHICS_EMULATION = 0x80; // the display object of the emulation layer only
// 0 no display, GRAPHICS_UP the display is up.
extern int32_t graphicsstate;
enum { GRAPHICS_UP = 7 };

// The outstanding window-thread request: 1 sent, 0 done, -1 postponed (the
// application is not active). Its result: null for success, else a text.
extern std::atomic<int32_t> grfop_pending;
extern std::atomic<const char *> grfop_result;

// One entry of the mode list ("DDRAWMODES", 20 bytes).
struct DDRAWMODESTRUCT {
    uint32_t width, height;
    uint32_t refresh; // 0 when not given
    uint32_t flags;   // DDMODE_*
    uint16_t pages;   // 1 + back buffers
    uint8_t bitcount; // bits per pixel (16 for both 16-bit layouts)
    uint8_t depth;    // bits in use: 15 for a 5-5-5 mode
};
static_assert(sizeof(DDRAWMODESTRUCT) == 20, "a mode entry is 20 bytes");
constexpr uint32_t DDMODE_ALPHA = 0x001;
constexpr uint32_t DDMODE_ZBUFFER = 0x002;
constexpr uint32_t DDMODE_MODEX = 0x004;
    // The device's capabilities (displaycaps) from here on.
constexpr uint32_t DDMODE_BANKSWITCHED = 0x008;
constexpr uint32_t DDMODE_FLIP = 0x010;
constexpr uint32_t DDMODE_3D = 0x020;
constexpr uint32_t DDMODE_HWBLT = 0x040;
constexpr uint32_t DDMODE_COLORFILL = 0x080;
constexpr uint32_t DDMODE_STRETCH = 0x100;
constexpr uint32_t DDMODE_HWCOLORKEY = 0x200;
constexpr uint32_t DDMODE_SYSBLT = 0x400;
constexpr uint32_t DDMODE_VBI = 0x800;
constexpr uint32_t DDMODE_FAILED = 0x80000000; // the mode could not be set: never chosen again

// A display mode as handed to callers.
struct DISPLAYMODEINFOSTRUCT {
    uint32_t width, height;
    uint32_t depth;     // 8, 15, 16, 24 or 32
    uint32_t shapetype; // of the bit count (16-bit modes report the 16-bit type)
    uint32_t flags;     // DISPLAYMODE_*
};
constexpr uint32_t DISPLAYMODE_BANKSWITCHED = 0x002;
constexpr uint32_t DISPLAYMODE_MODEX = 0x004;
constexpr uint32_t DISPLAYMODE_FLIP = 0x008;
constexpr uint32_t DISPLAYMODE_ZBUFFER = 0x010;
constexpr uint32_t DISPLAYMODE_SYSBLT = 0x020;
constexpr uint32_t DISPLAYMODE_HWBLT = 0x040;
constexpr uint32_t DISPLAYMODE_COLORFILL = 0x080;
constexpr uint32_t DISPLAYMODE_STRETCH = 0x100;
constexpr uint32_t DISPLAYMODE_HWCOLORKEY = 0x200;
constexpr uint32_t DISPLAYMODE_3D = 0x400;
constexpr uint32_t DISPLAYMODE_VBI = 0x800;

// The library display record (one instance, windisplay). The window thread
// writes the main window, the full-screen style and the client position;
// the display layer the rest, under displaylock where surfaces change.
struct WINDISPLAYSTRUCT {
    void *ddraw;               // the display object (a PLATDD), null when none
    PLATDDCLIPPER *clipper;    // a display on the desktop only
    int32_t modecount;         // entries in the list (its capacity while it fills)
    int32_t modeindex;         // the entry last set
    DDRAWMODESTRUCT *modelist; // "DDRAWMODES"
    int32_t width, height;     // requested, then actual display size
    int32_t bitcount;          // requested, then actual bits per pixel
    uint32_t memflags;         // for a back page in library memory
    PLATDDPALETTE *palette;
    uint32_t paletteversion, palettesize; // 0x300, 256
    PLATDDPALETTEENTRY entries[256];      // the program's copy of the palette
    int16_t dirtyfirst, dirtylast;        // not yet handed over; empty is 256, -1
    uint8_t placementb, placementd;       // a back page in system memory was asked for
    uint8_t libmem;                       // the back page is a library window
    uint8_t pages;                        // requested pages, 1 or 2
    std::atomic<void *> lockedsurface;    // the surface locked for drawing, or null
    uint8_t *lockedpointer;               // its pixels while locked
    PLATDDSURFACE *primary, *back;
    WINDOWSTRUCT *displaywin, *backwin; // the video windows over the pages
    WINDOWSTRUCT *libwindow;            // the library window behind a back page in memory
    std::atomic<PLATHWND> mainwindow;   // 0 while no window exists
    uint8_t depth;                      // 8, 15, 16, 24 or 32
    std::atomic<int> fullscreen;        // exclusive full screen (the style of the last openmainwindow)
    uint8_t singleprimary;
    uint8_t modex;     // the primary is a mode-X surface
    uint8_t canflip;   // the hardware can flip pages
    uint8_t bankswitched;
    uint8_t flipchain; // surfaces in the flipping chain (0 or 1: none)
    // The client area's place on the desktop, or the centring offset of a
    // smaller picture in a larger full-screen mode.
    std::atomic<int32_t> clientx, clienty;
};
extern WINDISPLAYSTRUCT windisplay;

extern uint32_t displaycaps;  // DDMODE_BANKSWITCHED .. DDMODE_VBI of the device
extern int allowmodex;        // 1: full screen may use mode-X modes
extern uint8_t displaydriverid[16]; // tried first when not all zero
extern int ddrawobjectcount;  // display objects made so far
// Called after surfaces were configured or restored; the default counts.
typedef void (*RESTOREHOOK)(void);
extern RESTOREHOOK restorehook;
extern int restorecount;
// Lock statistics (milliseconds; last is -1 after a failed lock).
extern int32_t lastlockms, longestlockms;
// Hooks that replace setgraphicsmode and restoregraphics when set.
extern void (*setgraphicsmodehook)(int width, int height, int depth);
extern void (*restoregraphicshook)(void);

// Display start-up and modes.
void setgraphicsmode(int width, int height, int depth);
int setgraphicsmodeindex(int index);
int initgraphics(void);
int initddrawgraphics(int reopen);
int selectddrawmode(WINDISPLAYSTRUCT *display);
void setscreenvars(void);
const char *sendgraphicsrequest(uint32_t message, intptr_t argument);
int getnumdisplaymodes(void);
int getdisplaymodeinfo(int index, DISPLAYMODEINFOSTRUCT *info);
uint32_t getvideomemory(uint32_t *depthmask, int *bankswitched);
void reinitgraphics(void);
void restoregraphics(void);
void *abortgraphics(void);
int lib_initgraphics(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_setdisplaymode(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);

// The display object, modes and surfaces (on the window thread).
int openddraw(WINDISPLAYSTRUCT *display);
int setupddraw(WINDISPLAYSTRUCT *display);
int setwindisplaymode(WINDISPLAYSTRUCT *display, int index);
int configwindisplay(WINDISPLAYSTRUCT *display);
int removewindisplay(WINDISPLAYSTRUCT *display);
void disposewindisplay(WINDISPLAYSTRUCT *display);
PLATDDSURFACE *makesurface(WINDISPLAYSTRUCT *display, int width, int height, int bitcount, int backbuffers,
                           int formatkind, uint32_t caps, PLATDDPALETTE *palette);
PLATDDSURFACE *makeprimarysurface(WINDISPLAYSTRUCT *display, uint32_t caps);
void setmoderecord(WINDISPLAYSTRUCT *display, int index, const PLATDDSURFACEDESC *description, int apply);
int getddrawcaps(WINDISPLAYSTRUCT *display, uint32_t *total, uint32_t *free, int *bankswitched,
                 uint32_t *depthmask);

// The display lock, counted per thread (the display layer's own entries).
// Every other taking of displaylock goes through takedisplaylock, so that
// a relock knows when a thread waits for it.
MUTEXSTRUCT *makedisplaylock(void);
void takedisplaylock(MUTEXSTRUCT *lock);
void enterdisplaylock(void);
void leavedisplaylock(void);
// 1 when the calling thread holds the display lock through the display
// layer's own entries (a locked surface is held that way).
int displaylockheldhere(void);

// Locking, flips and blits (the drawing thread).
constexpr int32_t LOCK_APPINACTIVE = 0x0DEADBAD; constexpr int32_t LOCK_OUTSIDE = 0x0BADF00D;
int locksurface(WINDISPLAYSTRUCT *display, PLATDDSURFACE *surface, WINDOWSTRUCT *window);
void unlocksurface(WINDISPLAYSTRUCT *display);
int relocksurface(WINDISPLAYSTRUCT *display);
int canlocksurface(PLATDDSURFACE *surface);
int32_t lockddsurface(WINDISPLAYSTRUCT *display, PLATDDSURFACE *surface, PLATDDSURFACEDESC *description);
int flipsurface(WINDISPLAYSTRUCT *display, int wait);
int flipdone(WINDISPLAYSTRUCT *display);
constexpr int BLT_ROTATE90 = 1, BLT_ROTATE180 = 2, BLT_ROTATE270 = 3, BLT_MIRRORLR = 0x04, BLT_MIRRORUD = 0x08,
              BLT_KEYSRC = 0x10;
int bltsurface(PLATDDSURFACE *source, int x, int y, int width, int height, PLATDDSURFACE *target, int tx, int ty,
               int twidth, int theight, int flags);
int fillsurface(PLATDDSURFACE *surface, int x, int y, int width, int height, uint32_t colour);
void releasesurface(WINDISPLAYSTRUCT *display, PLATDDSURFACE *surface);
void setwinpalette(WINDISPLAYSTRUCT *display);
void getwinpalette(WINDISPLAYSTRUCT *display, uint32_t *out);

// Small queries.
PLATHWND getmainwindow(void);
void *getddrawobject(void);
int getddrawcount(void);
void getclientsize(int *width, int *height);
void showmainwindow(int hide);
void activatemainwindow(void);
typedef int (*DDRAWDRIVERFUNC)(const uint8_t *driverid, const char *description, const char *name);
void enumddrawdrivers(DDRAWDRIVERFUNC function);
int getmonitorfrequency(void);
int getverticalblank(void);
void waitverticalblank(int which);
int32_t surfacelost(PLATDDSURFACE *surface); // null: the primary
PLATDDSURFACE *getbacksurface(PLATDDSURFACE *surface);
PLATDDSURFACE *getalphasurface(PLATDDSURFACE *surface);
PLATDDSURFACE *getzbuffersurface(PLATDDSURFACE *surface);
void waitbltdone(PLATDDSURFACE *surface);
void getsurfaceinfo(PLATDDSURFACE *surface, int *width, int *height, int *pitch, uint8_t **pixels, int *depth);
int pagelocksurface(PLATDDSURFACE *surface);
int pageunlocksurface(PLATDDSURFACE *surface);
void clientpoint(PLATDDSURFACE *surface, int *x, int *y);
void clientrect(PLATDDSURFACE *surface, PLATDDRECT *rect);
int countbits(uint32_t word);

// The display's half of the window module (lib/gfx/window.h): installed by
// the first start-up.
void installdisplayhooks(void);

#endif
