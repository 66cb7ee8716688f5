// The library's own handlers of the main window's messages: activation,
// closing, the stop request, painting, moves, system commands, settings and
// power. Each answers only for the main window.
#include "lib/cmn/msg.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"
#include "lib/sys/threads.h"
#include "lib/sys/win.h"

enum { TRACE_HANDLER = 2 };

void callactivatefunc(int active); // winmsg.cpp
void disablescreensaver(void);     // win.cpp
void requestwindowstop(void);      // win.cpp

static int formainwindow(const WINDISPLAYSTRUCT *display, PLATHWND window)
{
    return display != nullptr && window != 0 && window == windisplay.mainwindow.load();
}

int lib_activate(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t message, uintptr_t word, intptr_t param,
                 intptr_t *result)
{
    if (!formainwindow(display, window))
        return 1;
    int minimised = (word >> 16) != 0;
    if ((word & 0xFFFF) != ACT_INACTIVE && !minimised) {
        *result = platdefwindowproc(window, message, word, param);
        appactive.store(1);
        keyhookactivate(1);
        callactivatefunc(1);
        logmessage(&windowchannel, TRACE_HANDLER, "lib_activate (active)\n");
    } else {
        appactive.store(0);
        keyhookactivate(0);
        logmessage(&windowchannel, TRACE_HANDLER, "lib_activate (inactive)\n");
        callactivatefunc(0);
        platshowcursor(1);
        clearkeystate();
        *result = platdefwindowproc(window, message, word, param);
    }
    return 1;
}

// The close box: the window stays; the loop's quit message ends the program
// through a system task.
int lib_close(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    if (!formainwindow(display, window))
        return 0;
    logmessage(&windowchannel, TRACE_HANDLER, "lib_close\n");
    platpostquitmessage(0);
    return 1;
}

int lib_stopthread(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    if (!formainwindow(display, window))
        return 0;
    logmessage(&windowchannel, TRACE_HANDLER, "lib_stopthread\n");
    requestwindowstop();
    return 1;
}

int lib_windestroyed(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    if (formainwindow(display, window))
        logmessage(&windowchannel, TRACE_HANDLER, "lib_windestroyed\n");
    return 0;
}

// Closing, minimising, maximising and restoring keep their usual meaning;
// in full screen every other system command (the window menu, the screen
// saver) is swallowed.
int lib_syscommand(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t word, intptr_t, intptr_t *)
{
    if (!formainwindow(display, window))
        return 0;
    switch (word & 0xFFF0) {
    case SC_CLOSE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
        return 0;
    default:
        return display->fullscreen.load();
    }
}

int lib_setchange(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t param,
                  intptr_t *result)
{
    if (!formainwindow(display, window))
        return 0;
    const char *name = param != 0 ? (const char *)param : "";
    logmessage(&windowchannel, TRACE_HANDLER, "lib_setchange '%s'", name);
    if (display->fullscreen.load()) {
        logmessage(&windowchannel, TRACE_HANDLER, " disable screensaver");
        disablescreensaver();
    }
    logmessage(&windowchannel, TRACE_HANDLER, "\n");
    *result = 0;
    return 0;
}

int lib_winchange(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    if (!formainwindow(display, window))
        return 0;
    logmessage(&windowchannel, TRACE_HANDLER, "lib_winchange\n");
    if (!display->fullscreen.load()) {
        int x = 0, y = 0;
        platclienttoscreen(window, &x, &y);
        display->clientx.store(x);
        display->clienty.store(y);
        if (windowchangehook != nullptr)
            windowchangehook();
    }
    return 0;
}

// Nothing is drawn: the area is only validated, inside the display lock so
// that it cannot happen while the main thread draws into a locked surface.
int lib_paint(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t, intptr_t *result)
{
    if (!formainwindow(display, window))
        return 0;
    int fullscreen = display->fullscreen.load();
    if (fullscreen)
        platsetforegroundwindow(window);
    logmessage(&windowchannel, TRACE_HANDLER, "lib_paint\n");
    MUTEXSTRUCT *lock = displaylock.load();
    if (lock != nullptr)
        takedisplaylock(lock);
    platvalidatewindow(window);
    if (lock != nullptr)
        leavemutex(lock);
    if (!fullscreen && windowchangehook != nullptr)
        windowchangehook();
    *result = 1;
    return 1;
}

int lib_erasebackground(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    return formainwindow(display, window) && display->fullscreen.load() ? 1 : 0;
}

// A request to suspend is refused while the program runs.
int lib_power(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t, intptr_t *result)
{
    if (!formainwindow(display, window))
        return 0;
    logmessage(&windowchannel, TRACE_HANDLER, "lib_power\n");
    *result = (intptr_t)BROADCAST_QUERY_DENY;
    return 1;
}
