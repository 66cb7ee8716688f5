// The front end's frame pace on the virtual clock. A screen's frames are
// paced by the display (its vertical blank) on a real clock; headless on
// the virtual clock there is no display to wait for, and the clock would
// run on at the timer's speed while a screen loads or draws. So while the
// front end runs it is one of the clock's pacers: time stands still while
// it works and moves on one frame (1/60 s) at each presented frame, and a
// scripted click meets the same frame of the same screen on every run.
// On the real clock time runs on while a screen loads or the machine is
// busy elsewhere: there the presented frames gate a script's input
// instead, so that a click never lands during a load or together with the
// next one, whatever the machine's load.
#include <atomic>

#include "game/fe/fedraw.h"
#include "lib/sys/display.h"
#include "lib/sys/timer.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/window.h"

// The frame's length alternates 17, 17 and 16 ms: 60 frames a second.
enum { PACEFRAMES = 3, PACEMS = 50 };

static const PLATCLOCKSTRUCT *paceclock; // non-null while pacing
static int paceframe;
static int pacedalready; // the thread paced the clock before (timerpacebegin)
static int gating;       // the frames gate a script's input (the real clock)

// The length of the next frame in milliseconds.
static uint32_t nextlength(void)
{
    int n = paceframe;
    paceframe = (paceframe + 1) % PACEFRAMES;
    return (uint32_t)((n + 1) * PACEMS / PACEFRAMES - n * PACEMS / PACEFRAMES);
}

void FEDRAW_PaceBegin(void)
{
    if (paceclock != nullptr || gating)
        return;
    if (!platclock->lockstep) {
        gating = 1;
        paceframe = 0;
        platinputscriptframes(1);
        return;
    }
    paceclock = platclock;
    pacedalready = timerpacing();
    if (!pacedalready)
        paceclock->pacebegin();
    paceframe = 0;
}

void FEDRAW_PaceEnd(void)
{
    if (gating) {
        gating = 0;
        platinputscriptframes(0);
    }
    if (paceclock == nullptr)
        return;
    if (!pacedalready)
        paceclock->paceend();
    paceclock = nullptr;
}

void FEDRAW_PaceFrame(void)
{
    if (gating)
        platinputscriptframe(nextlength());
    if (paceclock == nullptr) {
        // On a real clock a frame lasts until the display has shown it:
        // without the wait a fast machine ran the menus' frame-by-frame
        // motion (the credits' scrolling, a held key's steps) at hundreds
        // of frames a second. A display that shows nothing does not wait.
        waitverticalblank(1);
        return;
    }
    uint32_t length = nextlength();
    static const std::atomic<int> never{0};
    paceclock->paceuntil(paceclock->milliseconds() + length, &never);
    // Input made while the front end slept (a script's clicks and keys)
    // reaches the pointer and the key queue through the window thread, which
    // does not pace the clock: let it handle everything before the next
    // frame looks, or a busy machine would see a click where the pointer was.
    platwaitidle(getmainwindow());
}
