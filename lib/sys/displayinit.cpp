// Display start-up and display modes: a request for a size and depth
// becomes a working display, searching the modes the hardware offers and
// falling back to smaller sizes, to 8 bits, to the default mode and at last
// to the emulation layer. The work is done on the window thread; this side
// posts the requests and waits for them.
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/win.h"

#define IGPATH "win\\initgrf"

// Trace levels of the display channel.
enum {
    TRACE_FAILED = 1,
    TRACE_OPENING = 5,
    TRACE_FIRST = 7,
    TRACE_PROCESSED = 12,
    TRACE_SEND = 14,
    TRACE_INIT = 15,
    TRACE_PENDING = 16,
};
#define INITTRACE(level, ...) logmessage(&displaychannel, level, __VA_ARGS__)

// Holds the size of the picture, not of the mode: setscreenvars copies it from the display record,
// so a 640 x 480 picture centred in an 800 x 600 mode still gives 640 here.
int32_t screenwidth;
int32_t screenheight;
// Read and written: initgraphics takes it as the number of pages wanted unless a single primary is
// asked for, and setscreenvars then overwrites it with the number of pages obtained.
int32_t screenpages = 2;
uint32_t graphicsflags = 0x45;
int32_t graphicsstate;
// The handshake between the requesting thread and the window thread: 1 is a request under way, 0
// is finished, and -1 is postponed, to be sent again once the program is active.
std::atomic<int32_t> grfop_pending{0};
// The outcome of the last request: null for success, otherwise a short word naming the step that
// failed. The handlers write it before they clear grfop_pending, since the waiting side reads it
// as soon as it sees 0.
std::atomic<const char *> grfop_result{nullptr};
// When set, it takes over setgraphicsmode completely, with the arguments as the caller gave them,
// before any defaults are filled in.
void (*setgraphicsmodehook)(int width, int height, int depth);
void (*restoregraphicshook)(void);

// The counterpart of abortgraphics: it gives back the mutex which that function returned still
// held.
static void leaveabortlock(void *held) { leavemutex((MUTEXSTRUCT *)held); }

// Turns graphicsflags and screenpages into settings in the display record and does the one-time
// set-up if graphics are not up. Returns nonzero when the choice between full screen and window
// differs from the last one, which callers pass on as the order to reopen the window.
int initgraphics(void)
{
    if (mempools[0] == nullptr) {
        FATAL(IGPATH, "initgraphics - INITMEM REQUIRED BEFORE INITGRAPHICS\n");
        return 0;
    }
    WINDISPLAYSTRUCT *d = &windisplay;
    int fullscreen = (graphicsflags & GRAPHICS_FULLSCREEN) != 0;
    int changed = d->fullscreen.exchange(fullscreen) != fullscreen;
    // A single primary overrides the placement and library memory flags and screenpages: it has
    // two pages whatever was asked.
    if (graphicsflags & GRAPHICS_SINGLEPRIMARY) {
        d->placementb = d->placementd = d->libmem = 0;
        d->singleprimary = 1;
        d->pages = 2;
        d->flipchain = 2;
    } else {
        d->libmem = (graphicsflags & GRAPHICS_LIBMEM) != 0;
        d->placementd = (graphicsflags & GRAPHICS_PLACEMENTD) != 0;
        d->placementb = (graphicsflags & GRAPHICS_PLACEMENTB) != 0;
        d->singleprimary = 0;
        // The field is one byte, so the count is held to 0 to 255; 300 would otherwise be stored
        // as 44.
        d->pages = (uint8_t)(screenpages < 0 ? 0 : screenpages > 255 ? 255 : screenpages);
        d->flipchain = (graphicsflags & GRAPHICS_FLIPCHAIN1) || d->libmem ? 1 : 0;
    }
    d->memflags = 0; // the library's default memory flags
    // Skipped while graphics are up, so a second pass of setgraphicsmode or a change of mode
    // neither builds the row space nor installs the hooks again.
    if (graphicsstate != GRAPHICS_UP) {
        if (!rowspaceinuse())
            initrow();
        // Once for the program: the display comes and goes around every
        // game, and the exit list has room for only so many.
        static int exitregistered;
        if (!exitregistered) {
            exitregistered = 1;
            addexitfunc(restoregraphics);
        }
        installdisplayhooks();
        graphicsstate = GRAPHICS_UP;
        displayaborthook = abortgraphics;
        displayabortleave = leaveabortlock;
    }
    releasewindow();
    return changed;
}

// Posts one request to the window thread and blocks until it is finished, returning null for
// success or the word for the failure. A postponed request is sent again here, so the wait has no
// time limit while the program stays in the background.
const char *sendgraphicsrequest(uint32_t message, intptr_t argument)
{
    // Both are set before the message goes out: the window thread may answer at once, and a later
    // store would wipe out its answer. "SEND" is thus what the caller gets if the message cannot
    // be posted.
    grfop_pending.store(1);
    grfop_result.store("SEND");
    releasewindow(); // no surface may stay locked while the window thread works
    INITTRACE(TRACE_SEND, "[INIT] send ddraw request %d %d\n", (int)message, (int)argument);
    if (!sendwinmessage(message, argument, 0, 0)) {
        FATAL(IGPATH, "initgraphics - FAILED TO SEND MESSAGE TO WINDOW THREAD.\n");
        grfop_pending.store(0);
        return grfop_result.load();
    }
    INITTRACE(TRACE_INIT, "[INIT] sent message\n");
    while (grfop_pending.load() != 0) {
        sleepms(1);
        // System tasks go on running during a long wait, but only from the main thread; a request
        // from another thread just sleeps.
        if (ismainthread(nullptr))
            runsystemtasks(0);
        // A window that went away takes the request with it.
        if (windisplay.mainwindow.load() == 0 && grfop_pending.load() != 0) {
            grfop_result.store("OPEN");
            grfop_pending.store(0);
            break;
        }
        if (grfop_pending.load() < 0) {
            sleepms(100);
            if (isappactive()) {
                INITTRACE(TRACE_INIT, "[INIT] postponed, retrying\n");
                // Set back to 1 before the message is sent again, for the same reason as at the
                // start: the answer may arrive before sendwinmessage returns.
                grfop_pending.store(1);
                platsetforegroundwindow(windisplay.mainwindow.load());
                if (!sendwinmessage(message, argument, 0, 0)) {
                    FATAL(IGPATH, "initgraphics - FAILED TO SEND MESSAGE TO WINDOW THREAD.\n");
                    grfop_pending.store(0);
                    break;
                }
            } else {
                INITTRACE(TRACE_INIT, "[INIT] postponed, waiting\n");
            }
        }
        INITTRACE(TRACE_PENDING, "[INIT] grfop_pending = %d\n", (int)grfop_pending.load());
    }
    const char *result = grfop_result.load();
    INITTRACE(TRACE_PROCESSED, "[INIT] message processed (%s)\n", result != nullptr ? result : "okay");
    return result;
}

// Makes sure that a window and a display object exist. With an object present and no reopening
// asked for, it only lists the handlers and succeeds; without one it reopens whatever the caller
// passed. Returns 1 for success and 0 for failure.
int initddrawgraphics(int reopen)
{
    WINDISPLAYSTRUCT *d = &windisplay;
    int first = d->ddraw == nullptr;
    if (first)
        reopen = 1;
    // Listed on every call, because restoregraphics takes them out, and before the request below,
    // which needs them to be answered.
    setwinmessagefunc(WINMSG_INITGRAPHICS, lib_initgraphics);
    setwinmessagefunc(WINMSG_SETDISPLAYMODE, lib_setdisplaymode);
    if (first && d->fullscreen.load()) {
        INITTRACE(TRACE_FIRST, "[INIT] first init fullscreen\n");
        // A start through setgraphicsmodeindex may come here with no size ever requested, whereas
        // setgraphicsmode has already filled one in.
        if (d->width == 0) {
            d->width = 640;
            d->height = 480;
        }
    }
    const char *outcome = nullptr;
    if (reopen) {
        INITTRACE(TRACE_OPENING, "[INIT] opening window\n");
        if (openmainwindow(d->width, d->height, d->fullscreen.load()) == 0) {
            outcome = "OPEN";
        } else {
            outcome = sendgraphicsrequest(WINMSG_INITGRAPHICS, 0);
            platsetforegroundwindow(d->mainwindow.load());
        }
    }
    // Only a first start loads the standard palette, so reopening the window for an existing
    // display object does not overwrite the colours in use.
    if (first)
        setpalettergb(0, PALETTE_ENTRIES, &standardpalette[0][0]);
    if (outcome != nullptr) {
        INITTRACE(TRACE_FAILED, "[INIT] initddrawgraphics failed = %s\n", outcome);
        return 0;
    }
    return 1;
}

// Runs on the window thread. It replaces the display object when the program is active; otherwise
// it tries to bring the window forward and postpones the request. It does not write grfop_result
// itself, so the sender gets what openddraw and setupddraw leave there.
int lib_initgraphics(WINDISPLAYSTRUCT *d, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *result)
{
    INITTRACE(TRACE_INIT, "[INIT] lib_initgraphics\n");
    if (isappactive()) {
        disposewindisplay(d);
        if (openddraw(d))
            setupddraw(d);
        grfop_pending.store(0);
    } else {
        PLATHWND window = d->mainwindow.load();
        platshowwindow(window, SHOW_RESTORE);
        platsetforegroundwindow(window);
        grfop_pending.store(-1);
    }
    *result = 0;
    return 1;
}

// Runs on the window thread. The parameter is an index into the mode list, -1 for the default mode
// or the desktop window, or -2 to take the present mode down and set no other.
int lib_setdisplaymode(WINDISPLAYSTRUCT *d, PLATHWND, uint32_t, uintptr_t, intptr_t param, intptr_t *result)
{
    INITTRACE(TRACE_INIT, "[INIT] lib_setdisplaymode\n");
    *result = 0;
    // Tested before removewindisplay, so a request postponed for this reason leaves the present
    // display as it was.
    if (!isappactive()) {
        grfop_pending.store(-1);
        return 1;
    }
    removewindisplay(d);
    int index = (int)param;
    if (index == -2) {
        grfop_result.store(nullptr);
        grfop_pending.store(0);
        return 1;
    }
    switch (setwindisplaymode(d, index)) {
    case -1:
        grfop_result.store("RETRY");
        grfop_pending.store(-1);
        break;
    case 0:
        grfop_result.store("MODE");
        grfop_pending.store(0);
        break;
    default:
        // Cleared first because configwindisplay reports through it: a failure that leaves a word
        // here is final, while one that leaves it null is tried again.
        grfop_result.store(nullptr);
        if (configwindisplay(d)) {
            grfop_pending.store(0);
        } else if (grfop_result.load() != nullptr) {
            grfop_pending.store(0);
        } else {
            grfop_result.store("RETRY");
            grfop_pending.store(-1);
        }
        break;
    }
    return 1;
}

// Chooses a mode for the size and depth in the display record and sets it, returning 1 once a
// request succeeds. Full screen, it tries each fitting mode, then smaller limits, then 8 bits,
// then the default mode. In a window there is nothing to search, and index -1 is sent straight
// away.
int selectddrawmode(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    if (!d->fullscreen.load())
        return sendgraphicsrequest(WINMSG_SETDISPLAYMODE, -1) == nullptr;
    // The request as made: failed attempts may leave other sizes in the
    // record.
    const int32_t askw = d->width, askh = d->height;
    uint32_t w = (uint32_t)askw, h = (uint32_t)askh;
    int b = d->bitcount;
    INITTRACE(TRACE_SEND, "[INIT] searching for display mode [%dx%dx%d]\n", (int)w, (int)h, b);
    int have = 0;
    for (;;) {
        // The count doubles as the mark for nothing found, as no valid index can equal it.
        int count = d->modecount, best = count;
        uint32_t bestexcess = 0;
        for (int i = 0; i < count; i++) {
            const DDRAWMODESTRUCT &e = d->modelist[i];
            INITTRACE(TRACE_INIT, "[INIT]  ->mode %d of %d [%dx%dx%d]\n", i, count, (int)e.width, (int)e.height,
                      e.bitcount);
            if (e.bitcount != b || (e.flags & DDMODE_FAILED) || e.width < w || e.height < h)
                continue;
            // Only the width is ranked; the height need just be enough. For 640 x 480, a 1024 x
            // 480 mode has an excess of 384 and an 800 x 600 mode 160, so the latter wins. On a
            // tie the mode listed first stays.
            uint32_t excess = e.width - w;
            if (best == count || excess < bestexcess) {
                best = i;
                bestexcess = excess;
            }
        }
        INITTRACE(TRACE_INIT, "[INIT] search result = %d\n", best);
        if (best < count) {
            // Only the search limits w and h shrink. The record gets the requested size back
            // before each attempt, since a failed one may have changed it.
            d->width = askw;
            d->height = askh;
            if (sendgraphicsrequest(WINMSG_SETDISPLAYMODE, best) == nullptr) {
                have = 1;
                break;
            }
            // The mark keeps the next pass from choosing the same mode again, so the same limits
            // can be searched until no fitting mode is left. The list is checked anew because the
            // request has run in between.
            if (d->modelist != nullptr && best < d->modecount)
                d->modelist[best].flags |= DDMODE_FAILED;
            continue;
        }
        // From 640 x 480 the limits go to 440 x 280 and then 240 x 80, where the shrinking ends
        // because 240 is not above 320. A 320 x 240 mode is therefore found only on the third
        // pass.
        if ((int32_t)w > 320) {
            INITTRACE(TRACE_INIT, "[INIT] try smaller\n");
            w -= 200;
            h -= 200;
            continue;
        }
        // The 8-bit search starts again from the full requested size. A request that was for 8
        // bits from the start goes directly to the default mode.
        if (b != 8) {
            INITTRACE(TRACE_INIT, "[INIT] try 8bit\n");
            b = 8;
            w = (uint32_t)askw;
            h = (uint32_t)askh;
            continue;
        }
        INITTRACE(TRACE_INIT, "[INIT] attempting default resolution\n");
        d->width = askw;
        d->height = askh;
        have = sendgraphicsrequest(WINMSG_SETDISPLAYMODE, -1) == nullptr;
        break;
    }
    INITTRACE(TRACE_INIT, "[INIT] havemode %d\n", have);
    if (!have)
        INITTRACE(TRACE_INIT, "[INIT] all video modes failed\n");
    return have;
}

// Publishes the display record in the globals that the rest of the program reads. The pages are
// counted from the windows that exist, giving 0 to 2, and no surface is left locked.
void setscreenvars(void)
{
    WINDISPLAYSTRUCT *d = &windisplay;
    screendepth = d->depth;
    screenpages = (d->displaywin != nullptr) + (d->backwin != nullptr);
    screenwidth = d->width;
    screenheight = d->height;
    releasewindow();
}

// Starts the display or changes its mode. It returns nothing, so a caller learns of failure from
// graphicsstate, which is then 0.
void setgraphicsmode(int width, int height, int depth)
{
    if (setgraphicsmodehook != nullptr) {
        setgraphicsmodehook(width, height, depth);
        return;
    }
    // Width and height are defaulted separately: 0 and -1 give 640 x 480 and 1024 x 768, and a
    // mixed request such as 0 by -1 gives 640 x 768.
    if (width == 0)
        width = 640;
    else if (width == -1)
        width = 1024;
    if (height == 0)
        height = 480;
    else if (height == -1)
        height = 768;
    // A 15-bit request is searched for as 16, because selectddrawmode compares with the bits a
    // pixel takes up in the mode list.
    if (depth == 0 || depth == -1 || depth == 15)
        depth = 16;
    // Runs at most twice: the first pass that finds no mode sets the emulation flag, and a pass
    // that fails with the flag set gives up.
    for (;;) {
        int changed = initgraphics();
        WINDISPLAYSTRUCT *d = &windisplay;
        d->width = width;
        d->height = height;
        d->bitcount = depth;
        d->depth = (uint8_t)depth;
        INITTRACE(TRACE_INIT, "[INIT] requested mode is %dx%dx%d\n", width, height, depth);
        if (!initddrawgraphics(changed)) {
            graphicsstate = 0;
            return;
        }
        INITTRACE(TRACE_INIT, "[INIT] select mode which matches %dx%dx%d\n", d->width, d->height, d->bitcount);
        int selected = selectddrawmode(d);
        INITTRACE(TRACE_INIT, "[INIT] selectddrawmode return %d\n", selected);
        if (selected) {
            setscreenvars();
            return;
        }
        INITTRACE(TRACE_INIT, "[INIT] all video modes failed\n");
        // Once more with the emulation layer alone; the choice stays.
        if (graphicsflags & GRAPHICS_EMULATION) {
            graphicsstate = 0;
            return;
        }
        graphicsflags |= GRAPHICS_EMULATION;
    }
}

// Sets a mode by its place in the list, with no search and no second attempt under emulation. The
// picture size is the one already in the display record.
int setgraphicsmodeindex(int index)
{
    int changed = initgraphics();
    if (!initddrawgraphics(changed)) {
        graphicsstate = 0;
        return 0;
    }
    // Checked only after initddrawgraphics, as a first start has no mode list until then. An index
    // outside the list means the default mode.
    if (index < 0 || index >= windisplay.modecount)
        index = -1;
    const char *result = sendgraphicsrequest(WINMSG_SETDISPLAYMODE, index);
    // Done even when the request failed, so the globals follow whatever the record now holds.
    setscreenvars();
    return graphicsstate == GRAPHICS_UP && result == nullptr;
}

// May open the window and set the default mode as a side effect, since the list belongs to a
// started display.
int getnumdisplaymodes(void)
{
    if (windisplay.ddraw == nullptr)
        setgraphicsmodeindex(-1);
    return windisplay.modecount;
}

// Fills in one entry of the mode list, or the present window for index -1 when not full screen.
// The record is zeroed first, so a return of 0 leaves no stale fields. It never starts the display
// itself.
int getdisplaymodeinfo(int index, DISPLAYMODEINFOSTRUCT *info)
{
    memset(info, 0, sizeof *info);
    const WINDISPLAYSTRUCT *d = &windisplay;
    if (index >= 0 && index < d->modecount && d->modelist != nullptr) {
        const DDRAWMODESTRUCT &e = d->modelist[index];
        info->width = e.width;
        info->height = e.height;
        info->depth = e.depth;
        // The type follows the bits stored and the depth the bits used: a mode with 15 of 16 bits
        // in use reports depth 15 but has the same type as a full 16-bit one.
        info->shapetype = (uint32_t)depthshapetype(e.bitcount);
        uint32_t f = e.flags, out = 0;
        if (f & DDMODE_BANKSWITCHED)
            out |= DISPLAYMODE_BANKSWITCHED;
        if (f & DDMODE_MODEX)
            out |= DISPLAYMODE_MODEX;
        if (f & DDMODE_FLIP)
            out |= DISPLAYMODE_FLIP;
        if (f & DDMODE_ZBUFFER)
            out |= DISPLAYMODE_ZBUFFER;
        if (f & DDMODE_VBI)
            out |= DISPLAYMODE_VBI;
        // For a mode-X mode the drawing abilities are left out even if the entry has their flags
        // set.
        if (!(f & DDMODE_MODEX)) {
            if (f & DDMODE_SYSBLT)
                out |= DISPLAYMODE_SYSBLT;
            if (f & DDMODE_HWBLT)
                out |= DISPLAYMODE_HWBLT;
            if (f & DDMODE_COLORFILL)
                out |= DISPLAYMODE_COLORFILL;
            if (f & DDMODE_STRETCH)
                out |= DISPLAYMODE_STRETCH;
            if (f & DDMODE_HWCOLORKEY)
                out |= DISPLAYMODE_HWCOLORKEY;
            if (f & DDMODE_3D)
                out |= DISPLAYMODE_3D;
        }
        info->flags = out;
        return 1;
    }
    if (index == -1 && !d->fullscreen.load()) {
        info->width = (uint32_t)d->width;
        info->height = (uint32_t)d->height;
        info->depth = d->depth;
        info->shapetype = getdisplaywindow()->type;
        info->flags = (d->bankswitched ? DISPLAYMODE_BANKSWITCHED : 0) | (d->modex ? DISPLAYMODE_MODEX : 0) |
                      (d->flipchain > 1 && d->canflip ? DISPLAYMODE_FLIP : 0);
        return 1;
    }
    return 0;
}

uint32_t getvideomemory(uint32_t *depthmask, int *bankswitched)
{
    if (windisplay.ddraw == nullptr)
        setgraphicsmodeindex(-1);
    uint32_t total = 0;
    // Tested again because the start just attempted may have failed; the answer is then 0.
    if (windisplay.ddraw == nullptr || !getddrawcaps(&windisplay, &total, nullptr, bankswitched, depthmask))
        return 0;
    return total;
}

// With the window closed, its display object goes too, so setgraphicsmodeindex makes a first start
// and builds both afresh.
void reinitgraphics(void)
{
    closemainwindow();
    setgraphicsmodeindex(windisplay.modeindex);
}

// Takes the display down; it also runs from the exit list. Calling it with nothing started is
// harmless, as each step first tests what there is to undo.
void restoregraphics(void)
{
    // Comes before the hook as well, so that no surface stays locked whichever way the display is
    // taken down.
    releasewindow();
    if (restoregraphicshook != nullptr) {
        restoregraphicshook();
        return;
    }
    INITTRACE(TRACE_OPENING, "[INIT] restoring graphics\n");
    if (windisplay.mainwindow.load() != 0)
        closemainwindow(); // the window thread disposes of the display object as it ends
    // A display object whose start-up never got as far as its mode list
    // is still here: its pages must not outlive the row space.
    disposewindisplay(&windisplay);
    // The window thread's handlers of the display's requests go with the
    // display (the next start-up lists them again): a rasteriser driver
    // started after it must not find them answering its own mode message.
    // A handler someone else put in their place stays.
    lockwinmessages();
    // The message lock is held over both the test and the removal, so no other thread can put in
    // its own handler between them and lose it.
    if (getwinmessagefunc(WINMSG_INITGRAPHICS) == lib_initgraphics)
        setwinmessagefunc(WINMSG_INITGRAPHICS, nullptr);
    if (getwinmessagefunc(WINMSG_SETDISPLAYMODE) == lib_setdisplaymode)
        setwinmessagefunc(WINMSG_SETDISPLAYMODE, nullptr);
    unlockwinmessages();
    // The row space goes last, after the pages that depend on it. Clearing the state makes the
    // next initgraphics do its one-time set-up again.
    if (graphicsstate == GRAPHICS_UP) {
        if (scratchwindow != nullptr) {
            freewindow(scratchwindow);
            scratchwindow = nullptr;
        }
        freerow();
        graphicsstate = 0;
        displayaborthook = nullptr;
        INITTRACE(TRACE_OPENING, "[INIT] restore completed\n");
    }
}

// Called through displayaborthook. The main thread takes the display down completely and returns
// null; any other thread returns the display lock still held, to be given back through
// leaveabortlock.
void *abortgraphics(void)
{
    if (ismainthread(nullptr)) {
        restoregraphics();
        return nullptr;
    }
    // Another thread aborts: the lock is taken and kept, so that the main
    // thread draws no more, and the window gets out of the way.
    MUTEXSTRUCT *lock = displaylock.load();
    // Without a display lock there is nothing to hold the main thread back with, and the window is
    // left as it is.
    if (lock == nullptr)
        return nullptr;
    takedisplaylock(lock);
    platshowwindow(windisplay.mainwindow.load(), SHOW_MINIMIZE);
    return lock;
}
