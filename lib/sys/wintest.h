// Test support for the window thread and the input modules: a window opened
// on the null desktop, and waits for what the window thread does.
#ifndef LIB_SYS_WINTEST_H
#define LIB_SYS_WINTEST_H

#include <gtest/gtest.h>

#include "lib/sys/threads.h"
#include "lib/sys/win.h"
#include "platform/input.h"
#include "platform/window.h"

// Waits (without a limit of its own: ctest has one) until cond holds.
template <typename F> void awaitcondition(F cond)
{
    while (!cond())
        sleepms(1);
}

// Opens the main window and waits until the window thread has taken every
// message the opening made (the activation among them).
inline PLATHWND openandsettle(int width, int height, int fullscreen)
{
    initmainthread(0);
    PLATHWND window = openmainwindow(width, height, fullscreen);
    if (window > 1)
        platwaitidle(window);
    return window;
}

// The window thread has handled everything sent to the main window so far.
inline void settle(void)
{
    PLATHWND window = windisplay.mainwindow.load();
    if (window != 0)
        platwaitidle(window);
}

// A key going down and coming up on the platform keyboard.
inline void press(int scan, int extended = 0)
{
    platkeyevent(scan, extended, 1, 1);
    platkeyevent(scan, extended, 0, 1);
}

#endif
