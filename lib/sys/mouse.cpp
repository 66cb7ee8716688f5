// The pointer: its live position and buttons, kept inside its bounds by
// the window thread, the copies latched by the program's poll, and the
// moves the program asks for.
#include "lib/sys/mouse.h"

#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/threads.h"
#include "lib/sys/win.h"

POINTERSTATE pointerstate;

// The buttons gone down since the program's last poll, noted where the live
// buttons are stored: the press is seen by the poll exactly when the live
// state could show it, never before the window thread has handled it.
static std::atomic<int32_t> pointerpresses;

static int32_t pointernothing(int32_t)
{
    return 0;
}

std::atomic<POINTERFUNC> pointercallbacks[POINTERCALLBACK_SLOTS] = {
    pointernothing, pointernothing, pointernothing, pointernothing, pointernothing,
    pointernothing, pointernothing, pointernothing, pointernothing,
};

static int32_t pointerhide(int32_t)
{
    return pointerstate.visibility.fetch_sub(1) - 1;
}

static int32_t pointershow(int32_t)
{
    return pointerstate.visibility.fetch_add(1) + 1;
}

static int32_t pointerlatch(int32_t)
{
    pointerstate.x.store(pointerstate.livex.load());
    pointerstate.y.store(pointerstate.livey.load());
    // A press is latched until this read, even when it was let go already.
    int32_t buttons = pointerstate.livebuttons.load() | pointerpresses.exchange(0);
    pointerstate.buttons.store(buttons);
    return buttons;
}

int initmouse(void)
{
    pointerstate.minx.store(0);
    pointerstate.miny.store(0);
    pointerstate.maxx.store(screenwidth);
    pointerstate.maxy.store(screenheight);
    pointerstate.visibility.store(0);
    pointerpresses.store(0);
    pointercallbacks[0].store(pointerhide);
    pointercallbacks[1].store(pointerhide);
    pointercallbacks[2].store(pointershow);
    pointercallbacks[3].store(pointerlatch);
    pointerstate.initialised.store(1);
    return 1;
}

static int clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

void setmouserange(int minx, int miny, int maxx, int maxy)
{
    pointerstate.minx.store(minx);
    pointerstate.miny.store(miny);
    pointerstate.maxx.store(maxx);
    pointerstate.maxy.store(maxy);
    updatemouse(pointerstate.livex.load(), pointerstate.livey.load(), pointerstate.livebuttons.load(), 0);
}

void updatemouse(int x, int y, int buttons, int buttonevent)
{
    if (!pointerstate.initialised.load() || !haswinmessagelock())
        return;
    int cx = clamp(x, pointerstate.minx.load(), pointerstate.maxx.load());
    int cy = clamp(y, pointerstate.miny.load(), pointerstate.maxy.load());
    lockwinmessages();
    pointerpresses.fetch_or(buttons & ~pointerstate.livebuttons.load());
    pointerstate.livebuttons.store(buttons);
    // The pointer may not leave its bounds: put the system's cursor back.
    if (cx != x || cy != y)
        setcursorinwindow(&windisplay, cx, cy);
    if (cx != pointerstate.livex.load() || cy != pointerstate.livey.load()) {
        pointerstate.livex.store(cx);
        pointerstate.livey.store(cy);
    }
    unlockwinmessages();
    if (buttonevent)
        pointercallbacks[4].load()(buttons);
}

void getmousepos(int32_t *buttons, int32_t *x, int32_t *y)
{
    if (buttons != nullptr)
        *buttons = pointerstate.livebuttons.load();
    if (x != nullptr)
        *x = pointerstate.livex.load();
    if (y != nullptr)
        *y = pointerstate.livey.load();
}

int32_t pollmouse(void)
{
    return pointercallbacks[3].load()(0);
}

void setcursorinwindow(WINDISPLAYSTRUCT *display, int x, int y)
{
    int sx = x, sy = y;
    if (!platclienttoscreen(display->mainwindow.load(), &sx, &sy)) {
        sx = x;
        sy = y;
    }
    platsetcursorpos(sx, sy);
    platsetcursor(0);
}

void setmousepos(int x, int y)
{
    x = clamp(x, pointerstate.minx.load(), pointerstate.maxx.load());
    y = clamp(y, pointerstate.miny.load(), pointerstate.maxy.load());
    pointerstate.livex.store(x);
    pointerstate.livey.store(y);
    pointerstate.x.store(x);
    pointerstate.y.store(y);
    if (ismainthread(nullptr)) {
        // Leave any locked surface for the move, as other threads may wait
        // for the display lock meanwhile.
        WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
        savewindowstate(saved);
        releasewindow();
        setcursorinwindow(&windisplay, x, y);
        restorewindowstate(saved);
    } else {
        MUTEXSTRUCT *lock = displaylock.load();
        if (lock != nullptr)
            takedisplaylock(lock);
        setcursorinwindow(&windisplay, x, y);
        if (lock != nullptr)
            leavemutex(lock);
    }
}

static int pointerbuttons(uintptr_t word)
{
    return ((word & MK_LBUTTON) ? POINTER_LEFT : 0) | ((word & MK_RBUTTON) ? POINTER_RIGHT : 0) |
           ((word & MK_MBUTTON) ? POINTER_MIDDLE : 0);
}

int lib_mbutton(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t word, intptr_t param, intptr_t *)
{
    if (display == nullptr || window == 0 || window != windisplay.mainwindow.load())
        return 0;
    updatemouse((int)(param & 0xFFFF), (int)((param >> 16) & 0xFFFF), pointerbuttons(word), 1);
    return 0;
}

int lib_mouse(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t message, uintptr_t word, intptr_t param,
              intptr_t *)
{
    if (display == nullptr || window == 0 || window != windisplay.mainwindow.load())
        return 0;
    updatemouse((int)(param & 0xFFFF), (int)((param >> 16) & 0xFFFF), pointerbuttons(word),
                message != MSG_MOUSEMOVE);
    return 0;
}
