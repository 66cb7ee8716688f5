// Test support for the window thread and the input modules: a window opened
// on the null desktop, and waits for what the window thread does.
#ifndef LIB_SYS_WINTEST_H
#define LIB_SYS_WINTEST_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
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

// The window thread's input as a program finds it, for the fixtures of
// tests that use it (before and after each, so that no test hears keys or
// clicks another left behind): no main window; the user looking at the
// program; no key held, toggled or queued, on a US keyboard; character
// mode, the user's break on, no Japanese substitution, no key source and
// no keyboard hook of the library's; no activation function and the
// default window-change hook; the pointer not started, every one of its
// callbacks the one that does nothing.
inline void resetinput(void)
{
    closemainwindow();
    platnullactivate(1);
    // The library takes its hook off only in full screen.
    int fullscreen = windisplay.fullscreen.exchange(1);
    removekeyboardhook();
    windisplay.fullscreen.store(fullscreen);
    platnullinputreset();
    setactivatefunc(nullptr);
    windowchangehook = countwindowmove;

    clearkeystate();
    setkeyqueuelength(KEYQUEUE_MAX); // empties the queue too
    keyscanmode.store(0);
    capslockstate.store(0);
    userbreak.store(1);
    lastscancode.store(0);
    keysubstitution.store(nullptr);
    setkeysource(nullptr);

    POINTERSTATE &p = pointerstate;
    for (std::atomic<int32_t> *word : {&p.x, &p.y, &p.buttons, &p.livex, &p.livey, &p.livebuttons, &p.minx,
                                       &p.miny, &p.maxx, &p.maxy})
        word->store(0);
    p.initialised.store(0);
    p.visibility.store(0);
    // The last slot is never used: it keeps the function they all start as.
    POINTERFUNC nothing = pointercallbacks[POINTERCALLBACK_SLOTS - 1].load();
    for (std::atomic<POINTERFUNC> &slot : pointercallbacks)
        slot.store(nothing);
}

// The checks that failed in a death test's child, told on standard error
// (which the test shows); the child's status.
inline int scriptprogramstatus(void)
{
    const testing::TestResult *result = testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); i++) {
        const testing::TestPartResult &part = result->GetTestPartResult(i);
        if (part.failed())
            fprintf(stderr, "%s:%d: %s\n", part.file_name() != nullptr ? part.file_name() : "?",
                    part.line_number(), part.message());
    }
    return ::testing::Test::HasFailure() ? 1 : 0;
}

// The script of LB_INPUT starts with the program's first window, once per
// run (the window class is registered once): a test that plays one runs
// in a program of its own (a death test's child, started afresh, whatever
// the tests before it in this process opened), which ends as a program
// does (its exit functions stop the script's player), with status 0 when
// every check held.
template <typename F> void scriptprogram(F body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            exit(scriptprogramstatus());
        },
        ::testing::ExitedWithCode(0), "");
}

#endif
