// The display object, its mode list and its surfaces: creating the object,
// the cooperative level, setting a mode and building the pages and video
// windows that the configuration asks for. Runs on the window thread.
#include <cstdio>
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/threads.h"
#include "lib/sys/video.h"

// Takes a display from nothing to drawable pages in a fixed order: openddraw makes the object and
// reads its abilities, setupddraw sets the cooperative level and fills the mode list,
// setwindisplaymode switches the mode or sizes the window, and configwindisplay builds the pages
// and the windows over them. The steps share one record, windisplay when the caller passes null,
// and later steps correct its sizes to what was really obtained. Many refusals leave their reason
// in grfop_result. removewindisplay drops only pages and windows; disposewindisplay drops the
// object and mode list too.
#define DDPATH "win\\ddraw"

enum { TRACE_DDRAW = 10 };

WINDISPLAYSTRUCT windisplay;
// The hardware's abilities as DDMODE_ bits, set by openddraw and merged into the flags of each
// mode record, so openddraw must run before the list is filled.
uint32_t displaycaps;
int allowmodex = 1;
uint8_t displaydriverid[16];
// Counts successful creations, not living objects: disposewindisplay does not lower it.
int ddrawobjectcount;
int restorecount;
static void countrestore(void) { restorecount++; }
// Called at the end of each successful configwindisplay, after the lock is left. It may be null.
RESTOREHOOK restorehook = countrestore;

// The depths seen by the last enumeration (bit 0 8, 1 15, 2 16, 3 24, 4 32).
static uint32_t depthmask;
// The callback only adds to this, so a pass that wants its own count sets it to 0 first.
static int enumerated; // modes counted by the last enumeration

static PLATDD *ddof(WINDISPLAYSTRUCT *d) { return (PLATDD *)d->ddraw; }

#define DDTRACE(...) logmessage(&displaychannel, TRACE_DDRAW, __VA_ARGS__)

static int createddrawobject(const uint8_t *driverid, int emulation, PLATDD **out)
{
    int32_t err = platddcreate(driverid, emulation, out);
    if (err == PLATDD_OK)
        ddrawobjectcount++;
    // The first value tells the kind of object: 2 for emulation, 1 for a driver given by id, 0 for
    // the default driver.
    DDTRACE("[DDRAW] DirectDrawCreate(%x) = 0x%08x, count = %d, err = %d\n", emulation ? 2 : driverid != nullptr,
            (unsigned)(uintptr_t)*out, ddrawobjectcount, (int)err);
    return err == PLATDD_OK;
}

// Translates the platform's bits into the library's own. openddraw passes the hardware half only,
// so an ability that exists just in emulation is not listed.
static uint32_t capsofdevice(const PLATDDCAPS &c)
{
    uint32_t caps = 0;
    if (c.caps & PLATDDCAPS_BANKSWITCHED)
        caps |= DDMODE_BANKSWITCHED;
    if (c.scaps & PLATDDSCAPS_FLIP)
        caps |= DDMODE_FLIP;
    if (c.caps & PLATDDCAPS_3D)
        caps |= DDMODE_3D;
    if (c.caps & PLATDDCAPS_BLT)
        caps |= DDMODE_HWBLT;
    if (c.caps & PLATDDCAPS_BLTCOLORFILL)
        caps |= DDMODE_COLORFILL;
    if (c.caps & PLATDDCAPS_BLTSTRETCH)
        caps |= DDMODE_STRETCH;
    // Both are needed: the colour key help in general and its use with a source key in blits.
    if ((c.caps & PLATDDCAPS_COLORKEYHWASSIST) && (c.ckeycaps & PLATDDCKEYCAPS_SRCBLT))
        caps |= DDMODE_HWCOLORKEY;
    if (c.caps & PLATDDCAPS_CANBLTSYSMEM)
        caps |= DDMODE_SYSBLT;
    if (c.caps & PLATDDCAPS_VBI)
        caps |= DDMODE_VBI;
    // A 3D board that wants aligned blit targets is not trusted to blit.
    if ((c.caps & PLATDDCAPS_3D) && (c.caps & PLATDDCAPS_ALIGNBOUNDARYDEST))
        caps &= ~(DDMODE_HWBLT | DDMODE_COLORFILL | DDMODE_STRETCH | DDMODE_SYSBLT);
    return caps;
}

// Tries the chosen driver, then the default one, then emulation, each only when the one before
// gave no object. GRAPHICS_EMULATION goes straight to the last. Returns 1 with the object in
// d->ddraw, or 0 with d->ddraw null.
int openddraw(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    enterdisplaylock(); // makes the lock on first use
    leavedisplaylock();
    PLATDD *first = nullptr;
    if (!(graphicsflags & GRAPHICS_EMULATION)) {
        static const uint8_t none[16] = {0};
        if (memcmp(displaydriverid, none, 16) != 0) {
            DDTRACE("[DDRAW] create specific HAL\n");
            createddrawobject(displaydriverid, 0, &first);
        }
        if (first == nullptr) {
            DDTRACE("[DDRAW] create default HAL\n");
            createddrawobject(nullptr, 0, &first);
        }
    }
    if (first == nullptr) {
        DDTRACE("[DDRAW] create HEL\n");
        createddrawobject(nullptr, 1, &first);
    }
    if (first == nullptr) {
        d->ddraw = nullptr;
        grfop_result = "FAILED DirectDrawCreate";
        return 0;
    }
    PLATDD *second = nullptr;
    int32_t err = platddquery2(first, &second);
    // The second interface holds a reference of its own, so the first is released whether the
    // query worked or not, and must not be used from here on.
    platddrelease(first);
    DDTRACE("[DDRAW] Query for DirectDraw2, err = %d\n", (int)err);
    if (err != PLATDD_OK) {
        d->ddraw = nullptr;
        grfop_result = "FAILED TO ACQUIRE DDRAW2 INTERFACE";
        return 0;
    }
    d->ddraw = second;
    PLATDDCAPS hal{}, hel{};
    err = platddgetcaps(second, &hal, &hel);
    DDTRACE("[DDRAW] GetCaps (HAL=%08x, HEL=%08x) (err %d)\n", hal.caps, hel.caps, (int)err);
    displaycaps = capsofdevice(hal);
    grfop_result = nullptr;
    return 1;
}

// The enumeration's context: the record being filled, or null to count.
struct ENUMSTRUCT {
    WINDISPLAYSTRUCT *display;
    // The index of the next free record. While the list is being filled, modecount holds the
    // capacity this is checked against.
    int filled;
};

// A 16-bit mode can hold 15 or 16 bits of colour, which only the masks tell: 5-5-5 masks join to
// 0x7FFF, 15 bits, and 5-6-5 masks to 0xFFFF, 16 bits.
static int modedepth(const PLATDDSURFACEDESC *m)
{
    if (m->format.bitcount == 16)
        return countbits(m->format.rmask | m->format.gmask | m->format.bmask);
    return (int)m->format.bitcount;
}

// Serves three passes: counting, filling the list, and collecting depths with a null context.
// Returning 1 asks for the next mode, 0 ends the enumeration.
static int enummodescallback(const PLATDDSURFACEDESC *m, void *context)
{
    ENUMSTRUCT *e = (ENUMSTRUCT *)context;
    int depth = modedepth(m);
    // One bit for each depth met: a board with 8, 16 and 32 bit modes gives 1 + 4 + 16 = 21. Other
    // depths set no bit but are still counted.
    switch (depth) {
    case 8: depthmask |= 1; break;
    case 15: depthmask |= 2; break;
    case 16: depthmask |= 4; break;
    case 24: depthmask |= 8; break;
    case 32: depthmask |= 16; break;
    default: break;
    }
    if (e == nullptr || e->display == nullptr || e->display->modelist == nullptr) {
        enumerated++;
        return 1;
    }
    WINDISPLAYSTRUCT *d = e->display;
    // The fill pass may offer more modes than the count pass did. Stopping here keeps the writes
    // inside the list; the surplus modes are dropped.
    if (e->filled >= d->modecount) {
        DDTRACE("[DDRAW] DirectDraw lied too badly about the number of modes, must abort search.\n");
        return 0;
    }
    setmoderecord(d, e->filled, m, 0);
    DDTRACE("[DDRAW] %c %4dx%4dx%2d(%2d) [%4d] %1d pg %c%c 4cc=%08x\n", ' ', m->width, m->height,
            (int)m->format.bitcount, depth, m->pitch, m->backbuffers + 1, (m->caps & PLATDDSCAPS_MODEX) ? 'X' : 'N',
            (m->caps & PLATDDSCAPS_FLIP) ? 'F' : 'D', m->format.fourcc);
    e->filled++;
    enumerated++;
    return 1;
}

// Pointer and count are cleared together, so a second call does nothing and an index check against
// modecount fails.
static void freemodelist(WINDISPLAYSTRUCT *d)
{
    if (d->modelist != nullptr)
        freememadr(d->modelist);
    d->modelist = nullptr;
    d->modecount = 0;
}

// Needs the object from openddraw and an existing main window. It can be called again, for
// instance after fullscreen changes: the mode list is built anew and an existing clipper is kept.
int setupddraw(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    if (d->ddraw == nullptr) {
        grfop_result = "DIRECTDRAW IS NOT INITIALIZED";
        return 0;
    }
    PLATHWND window = d->mainwindow.load();
    if (window == 0) {
        grfop_result = "GDI WINDOW DOES NOT EXIST.";
        return 0;
    }
    uint32_t level;
    // Changing the display mode needs the exclusive level, which goes with full screen; a window
    // shares the desktop at the normal level.
    if (d->fullscreen.load()) {
        DDTRACE("[DDRAW] about to set fullscreen cooperative level\n");
        level = PLATDDSCL_EXCLUSIVE | PLATDDSCL_FULLSCREEN | (allowmodex ? PLATDDSCL_ALLOWMODEX : 0);
    } else {
        DDTRACE("[DDRAW] about to set windowed cooperative level\n");
        level = PLATDDSCL_NORMAL;
    }
    int32_t err = platddsetcooperativelevel(ddof(d), window, level);
    DDTRACE("[DDRAW] have set cooperative level (err = %d)\n", (int)err);
    if (err != PLATDD_OK) {
        grfop_result = "FAILED TO SetCooperativeLevel";
        return 0;
    }
    // The old list goes before counting, so that the count pass cannot
    // mistake it for a list to fill.
    freemodelist(d);
    DDTRACE("[DDRAW] Counting DDraw modes: ");
    enumerated = 0;
    ENUMSTRUCT counting{d, 0};
    err = platddenumdisplaymodes(ddof(d), PLATDDEDM_REFRESHRATES, &counting, enummodescallback);
    if (err != PLATDD_OK) {
        grfop_result = "COULD NOT ENUMERATE DISPLAY MODES";
        return 0;
    }
    DDTRACE("%d modes\n", enumerated);
    // At least 16 records, which leaves room if the second pass finds more than the first: 5
    // counted modes reserve 16, 40 reserve 40.
    int capacity = enumerated > 16 ? enumerated : 16;
    SETREPORT(DDPATH);
    d->modelist = (DDRAWMODESTRUCT *)reservememadr("DDRAWMODES", capacity * (int32_t)sizeof(DDRAWMODESTRUCT), 1);
    if (d->modelist == nullptr) {
        grfop_result = "FAILED TO ALLOCATE MEMORY FOR MODE LIST";
        return 0;
    }
    memset(d->modelist, 0, (size_t)capacity * sizeof(DDRAWMODESTRUCT));
    // The capacity for now, as the callback checks against it; after the pass the number really
    // filled replaces it.
    d->modecount = capacity;
    enumerated = 0;
    ENUMSTRUCT filling{d, 0};
    err = platddenumdisplaymodes(ddof(d), PLATDDEDM_REFRESHRATES, &filling, enummodescallback);
    DDTRACE("[DDRAW] enumdisplaymodes %d modes, defaults %04x, err = %d\n", filling.filled, displaycaps, (int)err);
    d->modecount = filling.filled;
    d->paletteversion = 0x300;
    d->palettesize = 256;
    // Only a window shares the primary with other windows, so only it needs a clipper to keep
    // blits to its visible part.
    if (!d->fullscreen.load() && d->clipper == nullptr) {
        if (platddcreateclipper(ddof(d), 0, &d->clipper) == PLATDD_OK)
            platddcsethwnd(d->clipper, 0, window);
    }
    grfop_result = nullptr;
    return 1;
}

// Two jobs in one. With index 0 or above it writes that record of the list; with apply set it
// takes the description as the mode now in effect. The enumeration uses the first alone, and
// configwindisplay the second alone, with index -1.
void setmoderecord(WINDISPLAYSTRUCT *d, int index, const PLATDDSURFACEDESC *m, int apply)
{
    if (d == nullptr)
        d = &windisplay;
    int depth = modedepth(m);
    if (index >= 0 && d->modelist != nullptr) {
        DDRAWMODESTRUCT &e = d->modelist[index];
        e.width = (uint32_t)m->width;
        e.height = (uint32_t)m->height;
        e.bitcount = (uint8_t)m->format.bitcount;
        e.depth = (uint8_t)depth;
        // The front page plus the back buffers, counted only if the description says that field is
        // valid: 2 back buffers give 3 pages, no flag gives 1.
        e.pages = (uint16_t)(1 + ((m->flags & PLATDDSD_BACKBUFFERCOUNT) ? m->backbuffers : 0));
        e.refresh = (m->flags & PLATDDSD_REFRESHRATE) ? m->refresh : 0;
        e.flags = displaycaps | ((m->flags & PLATDDSD_ALPHABITDEPTH) ? DDMODE_ALPHA : 0) |
                  ((m->flags & PLATDDSD_ZBUFFERBITDEPTH) ? DDMODE_ZBUFFER : 0) |
                  ((m->caps & PLATDDSCAPS_MODEX) ? DDMODE_MODEX : 0);
    }
    if (!apply)
        return;
    // modeindex is -1 after the default mode was asked for, and then there is no record to
    // correct. canflip must be up to date before this call.
    if (d->modelist != nullptr && d->modeindex >= 0 && d->modeindex < d->modecount) {
        DDRAWMODESTRUCT &e = d->modelist[d->modeindex];
        e.flags = d->canflip ? (e.flags | DDMODE_FLIP) : (e.flags & ~DDMODE_FLIP);
    }
    // A picture centred in a larger mode keeps its own size; a mode that
    // came out smaller than asked shrinks the picture to it.
    if (d->fullscreen.load()) {
        if (m->width < d->width)
            d->width = m->width;
        if (m->height < d->height)
            d->height = m->height;
    }
    // bitcount is the storage of a pixel and depth its colour bits, so a 5-5-5 mode leaves 16 here
    // and 15 below.
    d->bitcount = (int32_t)m->format.bitcount;
    d->depth = (uint8_t)depth;
}

// Each result pointer may be null. Only a wanted mask costs an enumeration.
int getddrawcaps(WINDISPLAYSTRUCT *d, uint32_t *total, uint32_t *free, int *bankswitched, uint32_t *mask)
{
    if (d == nullptr)
        d = &windisplay;
    if (d->ddraw == nullptr)
        return 0;
    PLATDDCAPS hal{}, hel{};
    if (platddgetcaps(ddof(d), &hal, &hel) != PLATDD_OK)
        return 0;
    if (total != nullptr)
        *total = hal.vidmemtotal;
    if (free != nullptr)
        *free = hal.vidmemfree;
    if (bankswitched != nullptr)
        *bankswitched = (hal.caps & PLATDDCAPS_BANKSWITCHED) != 0;
    if (mask != nullptr) {
        enumerated = 0;
        depthmask = 0;
        // A null context makes the callback count and collect depths without touching the mode
        // list. Without the refresh rate flag, modes that differ only in rate come once.
        platddenumdisplaymodes(ddof(d), 0, nullptr, enummodescallback);
        DDTRACE("[DDRAW] got %d modes\n", enumerated);
        *mask = depthmask;
    }
    // When no mask was asked for, no pass has run here and the answer rests on the count left by
    // the last one.
    return enumerated > 0;
}

// Returns 1 when the mode is in effect, 0 when it failed, and -1 when the exclusive level is not
// held. A windowed display changes no mode, only the window, and gives 1.
int setwindisplaymode(WINDISPLAYSTRUCT *d, int index)
{
    if (d == nullptr)
        d = &windisplay;
    DDTRACE("[DDRAW] set display mode (%d)\n", index);
    PLATDDSURFACEDESC desktop{};
    int32_t err = platddgetdisplaymode(ddof(d), &desktop);
    DDTRACE("[DDRAW] current display mode (err %d) = %d x %d x %d\n", (int)err, desktop.width, desktop.height,
            (int)desktop.format.bitcount);
    PLATHWND window = d->mainwindow.load();
    if (!d->fullscreen.load()) {
        // The window's client area gets the requested size; a window parked
        // off the desktop is centred first.
        int x = 0, y = 0, w = 0, h = 0, sw = 0, sh = 0;
        platclienttoscreen(window, &x, &y);
        platgetscreensize(&sw, &sh);
        // On a 1024x768 desktop a parked 640x480 window goes to x 192 and y 144. The axes are
        // tested separately, so one that is on the desktop stays put.
        if (d->clientx.load() < -5000)
            x = (sw - d->width) / 2;
        if (d->clienty.load() < -5000)
            y = (sh - d->height) / 2;
        platsetclientrect(window, x, y, d->width, d->height);
        // platclienttoscreen converts a client point in place, so 0,0 must go in again to get the
        // new origin. Size and origin are read back because the system may not grant what was
        // asked.
        x = y = 0;
        platgetclientrect(window, &w, &h);
        platclienttoscreen(window, &x, &y);
        d->width = w;
        d->height = h;
        d->clientx.store(x);
        d->clienty.store(y);
        d->bitcount = err == PLATDD_OK ? (int32_t)desktop.format.bitcount : screendepth;
        return 1;
    }
    if (d->modelist == nullptr) {
        DDTRACE("[DDRAW] ddraw modes not initialized\n");
        return 0;
    }
    int width, height, bitcount;
    uint32_t refresh;
    // A negative index asks for 640x480 in 16 bits with the refresh rate left open, whatever the
    // list holds; an index past the end falls back to the first record.
    if (index < 0) {
        DDTRACE("[DDRAW] trying for default display mode\n");
        width = 640;
        height = 480;
        bitcount = 16;
        refresh = 0;
    } else {
        if (index >= d->modecount)
            index = 0;
        const DDRAWMODESTRUCT &e = d->modelist[index];
        width = (int)e.width;
        height = (int)e.height;
        bitcount = e.bitcount;
        refresh = e.refresh;
        DDTRACE("[DDRAW] mode parameters = %d x %d x %d\n", width, height, bitcount);
    }
    // The hardware palette goes black for the switch; the copy keeps the
    // colours and the next setwinpalette brings them back.
    if (d->palette != nullptr) {
        PLATDDPALETTEENTRY black[256] = {};
        platddpsetentries(d->palette, 0, 0, 256, black);
        d->dirtyfirst = 0;
        d->dirtylast = 255;
    }
    DDTRACE("[DDRAW] calling IDirectDraw2_SetDisplayMode... ");
    int32_t set = platddsetdisplaymode(ddof(d), width, height, bitcount, refresh, 0);
    DDTRACE("[DDRAW] IDirectDraw2_SetDisplayMode (err=%d)\n", (int)set);
    // Read even after a failed switch, so that size and origin in the record fit the screen as it
    // really is.
    PLATDDSURFACEDESC actual{};
    platddgetdisplaymode(ddof(d), &actual);
    // Each axis is handled alone. A 640x400 picture in a 640x480 mode keeps x at 0 and gets y (480
    // - 400) / 2 = 40.
    if (d->width < actual.width) {
        d->clientx.store((actual.width - d->width) / 2);
    } else {
        d->width = actual.width;
        d->clientx.store(0);
    }
    if (d->height < actual.height) {
        d->clienty.store((actual.height - d->height) / 2);
    } else {
        d->height = actual.height;
        d->clienty.store(0);
    }
    int result;
    // A switch that reports success with another pixel size still counts as failed, since the
    // pages would not have the format asked for.
    if (set == PLATDD_OK && (int)actual.format.bitcount == bitcount) {
        result = 1;
    } else if (set == PLATDDERR_NOEXCLUSIVEMODE) {
        result = -1;
    } else {
        result = 0;
        // The record remembers that this mode did not work. A lost exclusive level is not marked,
        // as it says nothing about the mode.
        if (index >= 0)
            d->modelist[index].flags |= DDMODE_FAILED;
    }
    d->bitcount = (int32_t)actual.format.bitcount;
    d->modeindex = index;
    DDTRACE("[DDRAW] setdisplaymode requested %dx%dx%d, and got %dx%dx%d\n", width, height, bitcount, actual.width,
            actual.height, (int)actual.format.bitcount);
    return result;
}

// Creates one surface, or a flip chain when backbuffers is above 0, and proves it usable before
// returning it. Null means it could not be created or locked. The caller owns the result.
PLATDDSURFACE *makesurface(WINDISPLAYSTRUCT *d, int width, int height, int bitcount, int backbuffers, int formatkind,
                           uint32_t caps, PLATDDPALETTE *palette)
{
    if (d == nullptr)
        d = &windisplay;
    PLATDDSURFACEDESC want{};
    want.flags = PLATDDSD_CAPS;
    want.caps = caps;
    if (backbuffers > 0) {
        want.flags |= PLATDDSD_BACKBUFFERCOUNT;
        want.backbuffers = backbuffers;
        want.caps |= PLATDDSCAPS_COMPLEX | PLATDDSCAPS_FLIP;
    }
    // A primary takes size and format from the display mode, so width and height count only for
    // other surfaces. Format kind 0 copies the primary's pixel format, so blits between them need
    // no conversion; a negative kind leaves the format to the platform.
    if (!(caps & (PLATDDSCAPS_PRIMARYSURFACE | PLATDDSCAPS_PRIMARYSURFACELEFT))) {
        want.flags |= PLATDDSD_WIDTH | PLATDDSD_HEIGHT;
        want.width = width;
        want.height = height;
        if (formatkind > 0) {
            FATAL(DDPATH, "makesurface - ALTERNATIVE TEXTURE FORMATS NOT YET SUPPORTED.\n");
            return nullptr;
        }
        if (formatkind == 0 && d->primary != nullptr) {
            PLATDDSURFACEDESC primary{};
            if (platddsgetsurfacedesc(d->primary, &primary) == PLATDD_OK) {
                want.flags |= PLATDDSD_PIXELFORMAT;
                want.format = primary.format;
            }
        }
    }
    DDTRACE("[DDRAW] CreateSurface(%dx%dx%d %d pages)\n", width, height, bitcount, backbuffers + 1);
    PLATDDSURFACE *s = nullptr;
    int32_t err = platddcreatesurface(ddof(d), &want, &s);
    if (err != PLATDD_OK) {
        DDTRACE("[DDRAW] CreateSurface err=%x\n", (unsigned)err);
        return nullptr;
    }
    DDTRACE("[DDRAW] Surface created\n");
    // A surface that cannot be locked is no use for drawing, except that
    // mode-X surfaces never can be.
    enterdisplaylock();
    PLATDDSURFACEDESC test{};
    err = lockddsurface(nullptr, s, &test);
    if (err == PLATDD_OK)
        platddsunlock(s, test.pixels);
    leavedisplaylock();
    if (err != PLATDD_OK) {
        DDTRACE("[DDRAW] CreateSurface LOCK failure (%x)\n", (unsigned)err);
        // configwindisplay clears modex before its first attempt, so a primary that cannot be
        // locked is dropped there, and sets it before the second, which lets the same surface
        // through.
        if (!d->modex) {
            platddsrelease(s);
            return nullptr;
        }
    }
    PLATDDSURFACEDESC made{};
    platddsgetsurfacedesc(s, &made);
    // Source pixels equal to the key are skipped in keyed blits: index 255 with a palette, value 0
    // in the deeper formats.
    if (made.format.bitcount <= 8) {
        platddssetcolorkey(s, PLATDDCKEY_SRCBLT, 255, 255);
        if (palette != nullptr)
            platddssetpalette(s, palette);
    } else {
        platddssetcolorkey(s, PLATDDCKEY_SRCBLT, 0, 0);
    }
    return s;
}

// Tries up to four times, from what was asked to what may still work: the requested memory, any
// memory, the other kind of memory, and last a primary without flipping.
PLATDDSURFACE *makeprimarysurface(WINDISPLAYSTRUCT *d, uint32_t caps)
{
    if (d == nullptr)
        d = &windisplay;
    // flipchain counts the front page too, so a chain of 3 asks for 2 back buffers.
    int backs = d->flipchain > 1 ? d->flipchain - 1 : 0;
    const uint32_t memory = PLATDDSCAPS_VIDEOMEMORY | PLATDDSCAPS_SYSTEMMEMORY;
    DDTRACE("[DDRAW] trying for requested backsurface\n");
    PLATDDSURFACE *s = makesurface(d, d->width, d->height, d->bitcount, backs, 0, caps, d->palette);
    if (s != nullptr)
        return s;
    DDTRACE("[DDRAW] trying for any backsurface\n");
    uint32_t any = caps & ~memory;
    s = makesurface(d, d->width, d->height, d->bitcount, backs, 0, any, d->palette);
    if (s != nullptr)
        return s;
    DDTRACE("[DDRAW] trying for other kind of backsurface\n");
    uint32_t other = any | ((caps & PLATDDSCAPS_VIDEOMEMORY) ? PLATDDSCAPS_SYSTEMMEMORY : PLATDDSCAPS_VIDEOMEMORY);
    s = makesurface(d, d->width, d->height, d->bitcount, backs, 0, other, d->palette);
    // Without a chain the last attempt would only repeat the second one, so it ends here.
    if (s != nullptr || d->flipchain <= 1)
        return s;
    DDTRACE("[DDRAW] trying for nonflipping surface\n");
    // The record must tell the change: configwindisplay reads flipchain again and then makes the
    // back page as a surface of its own.
    d->flipchain = 1;
    return makesurface(d, d->width, d->height, d->bitcount, 0, 0, any, d->palette);
}

// Drops pages and windows but keeps object, palette, clipper and mode list, so configwindisplay
// can build again at once. With nothing built it does no harm, as each part is tested for null.
int removewindisplay(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    DDTRACE("[DDRAW] removing previous surfaces & windows\n");
    // Under the lock: the drawing thread may be about to lock these pages.
    enterdisplaylock();
    // Brings the desktop's own page to the front while the chain still exists; otherwise a
    // released page might be the one on show.
    if (d->primary != nullptr && d->ddraw != nullptr)
        platddfliptogdi(ddof(d));
    // With a library window, backwin is only a copy of its structure and shares its pixels. They
    // are freed once, through libwindow, and the copy is zeroed so that no stale pixel pointer
    // remains.
    if (d->libwindow != nullptr) {
        freewindow(d->libwindow);
        d->libwindow = nullptr;
        if (d->backwin != nullptr)
            memset(d->backwin, 0, sizeof *d->backwin);
    } else if (d->backwin != nullptr) {
        freevideowindow(d->backwin);
    }
    if (d->displaywin != nullptr)
        freevideowindow(d->displaywin);
    d->backwin = d->displaywin = nullptr;
    if (d->back != nullptr)
        releasesurface(d, d->back);
    if (d->primary != nullptr)
        releasesurface(d, d->primary);
    d->back = d->primary = nullptr;
    // A mode-X primary went with them: until the next one is made, drawing
    // through the display window (into memory, say, once the display is
    // restored) is not refused as mode X.
    d->modex = 0;
    leavedisplaylock();
    DDTRACE("[DDRAW] old video system destroyed\n");
    return 1;
}

void disposewindisplay(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    if (d->ddraw == nullptr)
        return;
    DDTRACE("[DDRAW] disposewindisplay\n");
    // removewindisplay enters the same lock again, as do makesurface and removewindisplay under
    // configwindisplay, so the lock must let its own thread in repeatedly.
    enterdisplaylock();
    removewindisplay(d);
    DDTRACE("[DDRAW] direct draw object ...");
    platddrelease(ddof(d));
    DDTRACE("released!\n");
    freemodelist(d);
    // Both belonged to the object just released. Null makes the next setupddraw and
    // configwindisplay create new ones instead of using dead pointers.
    d->clipper = nullptr;
    d->palette = nullptr;
    d->ddraw = nullptr;
    leavedisplaylock();
}

// Builds everything drawing needs for the current mode and returns 1, or 0 on a refusal. The old
// pages go first, so after most refusals the display has no pages at all.
int configwindisplay(WINDISPLAYSTRUCT *d)
{
    if (d == nullptr)
        d = &windisplay;
    if (d->lockedsurface.load() != nullptr) {
        FATAL(DDPATH, "initgraphics - CONFIG DISPLAY WHILE SURFACE LOCKED, PLEASE REPORT.\n");
        return 0;
    }
    DDTRACE("[DDRAW] configwindisplay\n");
    enterdisplaylock();
    removewindisplay(d);
    PLATDDCAPS hal{}, hel{};
    platddgetcaps(ddof(d), &hal, &hel);
    if (d->pages == 0)
        d->pages = 1;
    if (d->pages > 2) {
        grfop_result = "ONLY 1 OR 2 VIDEO PAGES SUPPORTED.";
        leavedisplaylock();
        return 0;
    }
    d->canflip = (hal.scaps & PLATDDSCAPS_FLIP) != 0;
    d->bankswitched = (hal.caps & PLATDDCAPS_BANKSWITCHED) != 0;
    uint32_t caps = 0;
    // One primary in system memory with a back page of its own: two pages, but no flip chain. This
    // overrides what the caller had set for memory and pages.
    if (d->singleprimary) {
        d->libmem = 0;
        d->placementd = 1;
        d->pages = 2;
        d->flipchain = 1;
        caps = PLATDDSCAPS_PRIMARYSURFACE | PLATDDSCAPS_SYSTEMMEMORY | PLATDDSCAPS_3DDEVICE;
    } else if (d->libmem) {
        d->placementb = d->placementd = 1;
    }
    caps |= PLATDDSCAPS_PRIMARYSURFACE;
    // A flip chain goes to system memory when a bank switched board cannot flip or when either
    // placement value is set, otherwise to video memory. Without a chain no memory kind is added
    // here.
    if (d->flipchain > 1)
        caps |= ((!d->canflip && d->bankswitched) || d->placementb || d->placementd) ? PLATDDSCAPS_SYSTEMMEMORY
                                                                                     : PLATDDSCAPS_VIDEOMEMORY;
    // An existing palette is kept and refilled from the record's colours, which also ends the
    // black that setwindisplaymode left in it.
    if (d->palette == nullptr)
        platddcreatepalette(ddof(d), PLATDDPCAPS_8BIT | PLATDDPCAPS_ALLOW256, d->entries, &d->palette);
    else
        platddpsetentries(d->palette, 0, 0, 256, d->entries);
    d->dirtyfirst = 0;
    d->dirtylast = 255;
    d->modex = 0;
    DDTRACE("[DDRAW] Requested config: %s, %s\n",
            d->flipchain > 1 && !(caps & PLATDDSCAPS_SYSTEMMEMORY) ? "pageflip" : "doublebuffer",
            d->libmem ? "LIBMEM" : (caps & PLATDDSCAPS_VIDEOMEMORY) ? "VRAM" : "DRAM");

    PLATDDSURFACE *primary = makeprimarysurface(d, caps);
    PLATDDSURFACEDESC pd{};
    if (primary != nullptr)
        platddsgetsurfacedesc(primary, &pd);
    // Either no lockable primary could be made or the one made is mode X. Both lead to a second
    // attempt with a chain of two pages, this time accepting a surface that cannot be locked.
    if (primary == nullptr || (pd.caps & PLATDDSCAPS_MODEX)) {
        d->modex = 1;
        DDTRACE("[DDRAW] recreate ModeX primary surface\n");
        d->pages = 2;
        d->flipchain = 2;
        if (primary != nullptr)
            platddsrelease(primary);
        primary = makeprimarysurface(d, caps);
        if (primary == nullptr) {
            grfop_result = "FAILED TO CREATE PRIMARY SURFACE";
            leavedisplaylock();
            return 0;
        }
        platddsgetsurfacedesc(primary, &pd);
        // Whatever made the first attempt fail, the byte tells what the
        // primary now is: drawing to a linear page is refused only in mode X.
        d->modex = (pd.caps & PLATDDSCAPS_MODEX) != 0;
    }
    if (!d->fullscreen.load() && d->clipper != nullptr)
        platddssetclipper(primary, d->clipper);
    // Index -1 writes no new record. It has to come before the windows are made, since it may
    // shrink width and height and sets the depth they are built with.
    setmoderecord(d, -1, &pd, 1);
    d->primary = primary;

    PLATDDSURFACE *back = nullptr;
    // Tested anew, as makeprimarysurface may have given up flipping. A chain already contains its
    // back page; otherwise two pages need a separate surface, unless library memory is wanted.
    if (d->flipchain > 1) {
        platddsgetattachedsurface(primary, PLATDDSCAPS_BACKBUFFER, &back);
    } else if (!d->libmem && d->pages == 2) {
        if (!d->placementb && !d->placementd) {
            DDTRACE("[DDRAW] make backbuffer VRAM surface\n");
            back = makesurface(d, d->width, d->height, d->bitcount, 0, 0,
                               PLATDDSCAPS_OFFSCREENPLAIN | PLATDDSCAPS_VIDEOMEMORY, nullptr);
        }
        // Reached with null when system memory was asked for from the start or when video memory
        // had no room, so one call covers both.
        if (back == nullptr) {
            DDTRACE("[DDRAW] make backbuffer DRAM surface\n");
            back = makesurface(d, d->width, d->height, d->bitcount, 0, 0,
                               PLATDDSCAPS_OFFSCREENPLAIN | PLATDDSCAPS_SYSTEMMEMORY, nullptr);
        }
    }
    d->back = back;

    // The windows over the pages; their pixels are reached through a lock.
    d->displaywin = makevideowindow(d->width, d->height, pd.pitch, d->depth, VIDEOWINDOW_DISPLAY, nullptr, primary);
    char backkind = ' ';
    if (back != nullptr) {
        PLATDDSURFACEDESC bd{};
        platddsgetsurfacedesc(back, &bd);
        d->backwin = makevideowindow(d->width, d->height, bd.pitch, d->depth, VIDEOWINDOW_BACK, nullptr, back);
        backkind = (bd.caps & PLATDDSCAPS_SYSTEMMEMORY) ? 'D' : 'V';
    } else if (d->pages == 2) {
        // Comes here when library memory was asked for or when no back surface could be made.
        DDTRACE("[DDRAW] attempting to use library window\n");
        d->libwindow = createwindow(d->width, d->height, d->depth, (int)d->memflags);
        // If this window cannot be made either, backwin stays null and the function still returns
        // 1, so users of the back page must test for it.
        if (d->libwindow != nullptr) {
            *getbackwindow() = *d->libwindow;
            d->backwin = getbackwindow();
            backkind = 'L';
        }
    }
    DDTRACE("[DDRAW] New video mode: %3dx%3dx%2d(%2d) [%4d] %1dpg %c%c%c%c\n", d->width, d->height, d->bitcount,
            d->depth, d->displaywin != nullptr ? d->displaywin->rowbytes : 0, d->pages, d->modex ? 'X' : ' ',
            backkind, d->placementb ? 'B' : ' ', d->flipchain > 1 ? 'F' : ' ');
    leavedisplaylock();
    // Runs outside the lock with the new pages in place, so the hook can draw or take the lock
    // itself.
    if (restorehook != nullptr)
        restorehook();
    return 1;
}
