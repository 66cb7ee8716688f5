// The drawing thread's side of the display: locking and unlocking surfaces
// (with the recovery of lost ones), flips, blits and the palette hand-over.
// A surface stays locked, and displaylock held, from locksurface to
// unlocksurface.
#include <atomic>
#include <cstring>
#include <thread>

#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/threads.h"
#include "lib/sys/video.h"
#include "lib/sys/win.h"
#include "platform/clock.h"

#define SFPATH "win\\ddraw"

enum { TRACE_LOCK = 10 };
#define LOCKTRACE(...) logmessage(&displaychannel, TRACE_LOCK, __VA_ARGS__)

int32_t lastlockms, longestlockms;
static uint32_t locktick;   // when the current lock was taken
static int lockfailed;      // the last lock failed (each change is logged once)
static int reinitpending;   // a rebuild waits for the next lock taken at the outer level
static int32_t lockedpitch; // the locked surface's pitch

// The display layer's own holds of displaylock on this thread. The driver's
// hold through host entry 5 counts too: while this thread holds the lock,
// a set driver flag can only be this thread's.
static thread_local int lockdepth;

// The display lock is made on first use by whoever needs it first: the
// display layer or the driver binding.
MUTEXSTRUCT *makedisplaylock(void)
{
    MUTEXSTRUCT *lock = displaylock.load();
    if (lock != nullptr)
        return lock;
    MUTEXSTRUCT *made = getmutex();
    if (!displaylock.compare_exchange_strong(lock, made)) {
        freemutex(made);
        return lock;
    }
    return made;
}

// Threads waiting for displaylock, and a count of its takings. The mutex
// is not fair: a thread that leaves it and enters again at once gets it
// back before a waiter has even woken, so a relock with a waiter lets the
// lock go until someone else has taken it.
static std::atomic<int> displaywaiters{0};
static std::atomic<uint32_t> displaytakes{0};

void takedisplaylock(MUTEXSTRUCT *lock)
{
    displaywaiters++;
    entermutex(lock);
    displaywaiters--;
    displaytakes++;
}

void enterdisplaylock(void)
{
    takedisplaylock(makedisplaylock());
    lockdepth++;
}

void leavedisplaylock(void)
{
    lockdepth--;
    leavemutex(displaylock.load());
}

int displaylockheldhere(void)
{
    return lockdepth > 0;
}

static int heldmorethanonce(void) { return lockdepth + (driverdisplaylock.load() != 0) > 1; }

static uint32_t nowms(void) { return platclock->milliseconds(); }

static void notelockend(void)
{
    lastlockms = (int32_t)(nowms() - locktick);
    if (lastlockms > longestlockms)
        longestlockms = lastlockms;
}

// The page a surface plays in the display, so that the same page can be
// found again after the display was rebuilt.
enum { ROLE_OTHER, ROLE_PRIMARY, ROLE_BACK };
static int roleof(const WINDISPLAYSTRUCT *d, const PLATDDSURFACE *s)
{
    return s == d->primary ? ROLE_PRIMARY : s == d->back ? ROLE_BACK : ROLE_OTHER;
}
static PLATDDSURFACE *surfaceofrole(const WINDISPLAYSTRUCT *d, int role)
{
    return role == ROLE_PRIMARY ? d->primary : role == ROLE_BACK ? d->back : nullptr;
}

// Rebuilds the display outside the lock; the page of the given role, or
// null when it has none now.
static PLATDDSURFACE *rebuild(WINDISPLAYSTRUCT *d, int role)
{
    int depth = lockdepth;
    for (int i = 0; i < depth; i++)
        leavedisplaylock();
    reinitgraphics();
    for (int i = 0; i < depth; i++)
        enterdisplaylock();
    return surfaceofrole(d, role);
}

// Lock with recovery; *s may be replaced by the same page of a rebuilt
// display.
static int32_t lockwithrecovery(WINDISPLAYSTRUCT *d, PLATDDSURFACE **s, PLATDDSURFACEDESC *desc)
{
    int32_t err = platddslock(*s, desc, PLATDDLOCK_WAIT);
    if (d == nullptr || err != PLATDDERR_SURFACELOST)
        return err;
    LOCKTRACE("[DDRAW] SURFACE LOST, RESTORING\n");
    platddsrestore(*s);
    if (d->primary != nullptr && d->primary != *s && platddsislost(d->primary) != PLATDD_OK)
        platddsrestore(d->primary);
    if (d->back != nullptr && d->back != *s && platddsislost(d->back) != PLATDD_OK)
        platddsrestore(d->back);
    // A page that stays lost cannot come back by itself (a new desktop
    // mode, a failing driver): the display is rebuilt as for a failed
    // relock.
    err = platddsislost(*s) != PLATDD_OK ? PLATDDERR_SURFACELOST : platddslock(*s, desc, PLATDDLOCK_WAIT);
    LOCKTRACE("[DDRAW] relock = %x\n", (unsigned)err);
    if (err != PLATDD_OK) {
        LOCKTRACE("[DDRAW] restore failed, reiniting\n");
        // The rebuild needs the window thread, which needs the lock: held
        // more than once here, it cannot be left, so the lock fails now and
        // the rebuild waits for the next lock at the outer level.
        if (heldmorethanonce()) {
            reinitpending = 1;
            return err;
        }
        PLATDDSURFACE *again = rebuild(d, roleof(d, *s));
        if (again == nullptr)
            return PLATDDERR_SURFACELOST;
        *s = again;
        err = platddslock(*s, desc, PLATDDLOCK_WAIT);
        LOCKTRACE("[DDRAW] reinit lock = %x\n", (unsigned)err);
        if (err != PLATDD_OK)
            return err;
    }
    PLATHWND window = d->mainwindow.load();
    if (d->fullscreen.load() && !isappactive() && window != 0)
        platsetforegroundwindow(window);
    if (d->palette != nullptr) {
        int32_t e = platddpsetentries(d->palette, 0, 0, 256, d->entries);
        LOCKTRACE("[DDRAW] reset palette entries (%d)\n", (int)e);
        d->dirtyfirst = 256;
        d->dirtylast = -1;
        e = platddssetpalette(d->primary, d->palette);
        LOCKTRACE("[DDRAW] reset palette (%d)\n", (int)e);
    }
    LOCKTRACE("[DDRAW] restore done\n");
    if (restorehook != nullptr)
        restorehook();
    return PLATDD_OK;
}

// The first pixel of the picture on a locked page: on the primary, the
// client area of a window on the desktop or the centred rectangle of a
// larger mode.
static uint8_t *pageorigin(const WINDISPLAYSTRUCT *d, const PLATDDSURFACE *s, uint8_t *pixels, int32_t pitch)
{
    if (s != d->primary)
        return pixels;
    return pixels + (int64_t)d->clientx.load() * (d->bitcount / 8) + (int64_t)d->clienty.load() * pitch;
}

int32_t lockddsurface(WINDISPLAYSTRUCT *d, PLATDDSURFACE *s, PLATDDSURFACEDESC *desc)
{
    return lockwithrecovery(d, &s, desc);
}

int locksurface(WINDISPLAYSTRUCT *d, PLATDDSURFACE *s, WINDOWSTRUCT *window)
{
    if (d == nullptr)
        d = &windisplay;
    PLATDDSURFACEDESC desc{};
    if (s != nullptr && s == d->lockedsurface.load()) {
        if (window != nullptr)
            updatevideowindow(window, lockedpitch, pageorigin(d, s, d->lockedpointer, lockedpitch));
        return 1;
    }
    if (d->lockedsurface.load() != nullptr)
        unlocksurface(d);
    if (s == nullptr) {
        lockfailed = 0;
        return 1;
    }
    enterdisplaylock();
    if (reinitpending && !heldmorethanonce()) {
        reinitpending = 0;
        int role = roleof(d, s);
        s = rebuild(d, role);
        if (s == nullptr || role == ROLE_OTHER) {
            lastlockms = -1;
            leavedisplaylock();
            return 0;
        }
    }
    int32_t err;
    if (d->fullscreen.load() && !isappactive())
        err = LOCK_APPINACTIVE;
    else
        err = lockwithrecovery(d, &s, &desc);
    locktick = nowms();
    uint8_t *picture = desc.pixels;
    if (err == PLATDD_OK && s == d->primary) {
        // The picture's place on the primary: the client area of a window
        // on the desktop, or the centred rectangle of a larger mode. A
        // window that reaches past the page cannot be drawn into safely.
        int32_t x = d->clientx.load(), y = d->clienty.load();
        int64_t w = window != nullptr ? window->width : d->width;
        int64_t h = window != nullptr ? window->height : d->height;
        if (x < 0 || y < 0 || x + w > desc.width || y + h > desc.height) {
            platddsunlock(s, desc.pixels);
            err = LOCK_OUTSIDE;
        } else {
            picture = pageorigin(d, s, desc.pixels, desc.pitch);
        }
    }
    if (err != PLATDD_OK) {
        lastlockms = -1;
        if (!lockfailed)
            LOCKTRACE("[DDRAW] locksurface - FAILED TO LOCK SURFACE (%08x)\n", (unsigned)err);
        lockfailed = 1;
        d->lockedsurface.store(nullptr);
        leavedisplaylock();
        return 0;
    }
    if (lockfailed)
        LOCKTRACE("[DDRAW] locksurface - RESTORED\n");
    lockfailed = 0;
    d->lockedsurface.store(s);
    d->lockedpointer = desc.pixels;
    lockedpitch = desc.pitch;
    if (window != nullptr)
        updatevideowindow(window, desc.pitch, picture);
    return 1;
}

void unlocksurface(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    PLATDDSURFACE *s = (PLATDDSURFACE *)d->lockedsurface.load();
    if (s == nullptr)
        return;
    platddsunlock(s, d->lockedpointer);
    d->lockedsurface.store(nullptr);
    d->lockedpointer = nullptr;
    notelockend();
    leavedisplaylock();
}

int relocksurface(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    PLATDDSURFACE *s = (PLATDDSURFACE *)d->lockedsurface.load();
    if (s == nullptr)
        return 1;
    uint8_t *was = d->lockedpointer;
    platddsunlock(s, was);
    notelockend();
    // Other threads may take the display lock in between: one that waits
    // for it gets it before this thread takes it back. Held more than once
    // here, leaving does not free it, and there is nothing to hand over.
    int handover = !heldmorethanonce() && displaywaiters.load() > 0;
    uint32_t takes = displaytakes.load();
    leavedisplaylock();
    while (handover && displaywaiters.load() > 0 && displaytakes.load() == takes)
        std::this_thread::yield();
    enterdisplaylock();
    locktick = nowms();
    PLATDDSURFACEDESC desc{};
    PLATDDSURFACE *again = s;
    int32_t err = lockwithrecovery(d, &again, &desc);
    if (err == PLATDD_OK && again == s && desc.pixels == was)
        return 1;
    if (err == PLATDD_OK)
        platddsunlock(again, desc.pixels);
    d->lockedsurface.store(nullptr);
    d->lockedpointer = nullptr;
    lastlockms = 0;
    leavedisplaylock();
    if (scratchwindow == nullptr)
        scratchwindow = createwindow(WINDOW_SCRATCHSIZE, WINDOW_SCRATCHSIZE, screendepth, 1);
    setcurrentwindow(scratchwindow);
    LOCKTRACE("relocksurface failed\n");
    return 0;
}

int canlocksurface(PLATDDSURFACE *s)
{
    PLATDDSURFACEDESC desc{};
    if (lockddsurface(nullptr, s, &desc) != PLATDD_OK)
        return 0;
    platddsunlock(s, desc.pixels);
    return 1;
}

int flipsurface(WINDISPLAYSTRUCT *d, int wait)
{
    if (d == nullptr)
        d = &windisplay;
    unlocksurface(d);
    return platddsflip(d->primary, nullptr, wait ? PLATDDFLIP_WAIT : 0) == PLATDD_OK;
}

int flipdone(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    return platddsgetflipstatus(d->primary, PLATDDGFS_ISFLIPDONE) != PLATDDERR_WASSTILLDRAWING;
}

int bltsurface(PLATDDSURFACE *source, int x, int y, int width, int height, PLATDDSURFACE *target, int tx, int ty,
               int twidth, int theight, int flags)
{
    PLATDDRECT from{x, y, x + width, y + height};
    PLATDDRECT to{tx, ty, tx + twidth, ty + theight};
    clientrect(source, &from);
    clientrect(target, &to);
    PLATDDBLTFX fx{};
    static const uint32_t rotations[4] = {0, PLATDDBLTFX_ROTATE90, PLATDDBLTFX_ROTATE180, PLATDDBLTFX_ROTATE270};
    fx.effects = rotations[flags & 3] | ((flags & BLT_MIRRORLR) ? PLATDDBLTFX_MIRRORLEFTRIGHT : 0) |
                 ((flags & BLT_MIRRORUD) ? PLATDDBLTFX_MIRRORUPDOWN : 0);
    uint32_t how = PLATDDBLT_WAIT | (fx.effects != 0 ? PLATDDBLT_DDFX : 0) | ((flags & BLT_KEYSRC) ? PLATDDBLT_KEYSRC : 0);
    return platddsblt(target, &to, source, &from, how, &fx) == PLATDD_OK;
}

int fillsurface(PLATDDSURFACE *s, int x, int y, int width, int height, uint32_t colour)
{
    PLATDDRECT to{x, y, x + width, y + height};
    clientrect(s, &to);
    PLATDDBLTFX fx{};
    fx.fillcolour = colour;
    return platddsblt(s, &to, nullptr, nullptr, PLATDDBLT_COLORFILL | PLATDDBLT_WAIT, &fx) == PLATDD_OK;
}

void releasesurface(WINDISPLAYSTRUCT *d, PLATDDSURFACE *s)
{
    if (d == nullptr)
        d = &windisplay;
    if (s == nullptr)
        return;
    if (d->lockedsurface.load() == s)
        unlocksurface(d);
    platddsrelease(s);
}

void setwinpalette(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    if (d->lockedsurface.load() != nullptr) {
        FATAL(SFPATH, "setwinpalette - SURFACE MAY NOT BE LOCKED DURING SETPALETTE.\n");
        return;
    }
    if (d->palette == nullptr || d->bitcount > 8)
        return;
    LOCKTRACE("[DDRAW] setwinpalette\n");
    if (d->dirtyfirst < 256 && d->dirtyfirst <= d->dirtylast) {
        int first = d->dirtyfirst < 0 ? 0 : d->dirtyfirst;
        int last = d->dirtylast > 255 ? 255 : d->dirtylast;
        int32_t err = platddpsetentries(d->palette, 0, first, last - first + 1, d->entries + first);
        LOCKTRACE("[DDRAW] set entries (%d, %d); err=%d\n", first, last, (int)err);
    }
    // The desktop may keep some colours of its own.
    if (!d->fullscreen.load())
        platddpgetentries(d->palette, 0, 0, 256, d->entries);
    d->dirtyfirst = 256;
    d->dirtylast = -1;
}

void getwinpalette(WINDISPLAYSTRUCT *d, uint32_t *out)
{
    if (d == nullptr)
        d = &windisplay;
    for (int i = 0; i < 256; i++) {
        const PLATDDPALETTEENTRY &e = d->entries[i];
        out[i] = d->palette == nullptr ? 0 : 0xFF000000u | (uint32_t)e.red << 16 | (uint32_t)e.green << 8 | e.blue;
    }
}
