// The main window and the window thread.
//
// The program's one window lives on a thread of its own, which runs its
// message loop and calls, for every message, the handler that the sorted
// handler table lists for it. Work that must run on that thread (display
// start-up, the sound output's start, the rasteriser driver's mode switch)
// is posted as a private message and answered by a handler. The main thread
// never pumps messages; it waits for the window thread by polling while it
// runs the system tasks.
#ifndef LIB_SYS_WIN_H
#define LIB_SYS_WIN_H

#include <atomic>
#include <cstdint>

#include "lib/sys/display.h"
#include "platform/window.h"

// Private messages of the library and its neighbours.
enum : uint32_t {
    WINMSG_INITGRAPHICS   = 1124,   // display start-up: a new display object
    WINMSG_SETDISPLAYMODE = 1125,   // display start-up: set a mode (also the driver's)
    WINMSG_STOPTHREAD     = 1126,   // end the window thread
    WINMSG_SOUNDSTART     = 0x8200, // the sound library's start-up worker
};

enum { WINMESSAGE_MAX = 128 };

// A message handler: non-zero when it handled the message; the window
// procedure then answers with *result (0 unless the handler set it). Zero
// lets the platform's default processing answer.
typedef int (*WINMESSAGEFUNC)(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t message,
                              uintptr_t word, intptr_t param, intptr_t *result);
typedef void (*ACTIVATEFUNC)(int active);
typedef void (*WINCHANGEFUNC)(void);

// 1 while the main window is the active, non-minimised window. Written by
// the window thread.
extern std::atomic<int> appactive;
// The window class name, title and single-instance name.
enum { WINDOWNAME_MAX = 256 };
extern char windowname[WINDOWNAME_MAX];
// The style word new windows start from.
extern uint32_t windowstyle;
// Called after the window moved or was repainted in a window on the
// desktop; the default counts the moves, which the movie overlay reads.
extern WINCHANGEFUNC windowchangehook;
extern std::atomic<int> windowmoves;
void countwindowmove(void);

// The window.
PLATHWND openmainwindow(int width, int height, int fullscreen);
void closemainwindow(void);
void setwindowrect(int x, int y, int width, int height);
void centrewindow(int width, int height);
void fullscreenwindow(void);

// Handlers and messages.
int setwinmessagefunc(uint32_t message, WINMESSAGEFUNC handler);
WINMESSAGEFUNC getwinmessagefunc(uint32_t message);
int countwinmessagefuncs(void);
void lockwinmessages(void);
void unlockwinmessages(void);
int sendwinmessage(uint32_t message, intptr_t param, uintptr_t word, int notify);
void setactivatefunc(ACTIVATEFUNC function);
// Makes the message mutex if it does not exist yet; whether it exists.
void makewinmessagelock(void);
int haswinmessagelock(void);

// Gives the lower library (lib/cmn) what it needs from this layer: the
// surface-lock guard's answers from the display and the thread layer
// (lib/cmn/surfaceguard.h) and the abort routine's message box (msg.h).
// initmainthread does it.
void installlibraryhooks(void);
// Gives the platform's own files (the sound file, the program's lock, the
// input script) the file layer's rule of whose an entry is
// (platform/filerule.h). installlibraryhooks does it, and singleinstance
// before the lock.
void installfilerule(void);

// Queries.
int surfacelocked(void);
int isappactive(void);
int ismodex(void);
int ispageflipping(void);
int flipchainlength(void);
int refreshsurfacelock(void);
void getscreensize(int32_t size[3]); // width, height, 0
int detectdirectdraw(void);
int detectdirect3d(void);
int detectdirectsound(void);

// The single-instance guard: 1, or (another copy runs) that copy's window
// comes forward and this program ends.
int singleinstance(const char *name);

// The library's handlers, registered by the first openmainwindow.
int lib_activate(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_winchange(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_close(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_windestroyed(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_paint(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_erasebackground(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_setchange(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_syscommand(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_stopthread(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_power(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);

#endif
