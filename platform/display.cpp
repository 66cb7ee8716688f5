// The display stand-in: display objects, modes, surfaces, palettes and
// clippers in memory, with the null device's scripted answers.
#include "platform/display.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

// Keeps a DirectDraw-like display in process memory and does its drawing on the processor. Every
// object, surface, palette and clipper is registered in one locked state, and the calls check a
// handle against that registry before reading through it. A caller creates an object, sets its
// cooperative level and mode, makes a primary with its back buffers, draws by lock or blit and
// flips. Calls that touch the shown picture then notify the backend, which can fetch pixels
// through platddscanout. The fields of platnulldisplay script failures and odd answers, and
// platddcounters records what was asked.
struct PLATDD {
    int refs = 1;
    int emulation = 0;
    PLATHWND window = 0;
    uint32_t level = 0;
    int setmode = 0;      // this object changed the screen's mode
    int enumerations = 0; // complete enumerations so far
};

// A page of pixels, or the head of a flipping chain. The palette and clipper are borrowed pointers
// without a reference count; releasing either one clears it from the surfaces that use it. The
// owner decides which surfaces go when a display object is released.
struct PLATDDSURFACE {
    PLATDD *owner = nullptr;
    uint32_t caps = 0;
    int width = 0, height = 0, pitch = 0;
    PLATDDPIXELFORMAT format{};
    std::vector<uint8_t> memory;
    // Counts the caller's references. Back buffers start at 0 instead, since their primary owns
    // them.
    int refs = 1;
    int locked = 0;
    // Set by a mode change or by platnulllosesurfaces. Locks, flips and blits are refused until
    // platddsrestore clears it; the pixels themselves stay in memory.
    int lost = 0;
    PLATDDSURFACE *root = nullptr;     // the primary of a flipping chain, for its back buffers
    std::vector<PLATDDSURFACE *> back; // a primary's back buffers, in flip order
    PLATDDPALETTE *palette = nullptr;
    PLATDDCLIPPER *clipper = nullptr;
    uint32_t colourkey = 0;
    int keyed = 0;
    // How many more polls of platddsgetflipstatus answer that the flip is still going on.
    int flipbusy = 0;
    // The primary of a chain carries the bytes of the whole chain and its back buffers carry 0, so
    // freeing the chain gives the amount back once.
    uint32_t vidmem = 0; // video memory taken
};

// Not reference counted: one release destroys it however many surfaces use it.
struct PLATDDPALETTE {
    PLATDD *owner = nullptr;
    PLATDDPALETTEENTRY entries[256]{};
};

// Holds the window and not a rectangle, so each blit looks up where the window is at that moment.
struct PLATDDCLIPPER {
    PLATDD *owner = nullptr;
    PLATHWND window = 0;
};

// Everything here is guarded by one lock. The backend is told of a new
// picture after the lock is left.
struct DDSTATESTRUCT {
    std::mutex lock;
    // These four sets are what makes a handle valid. A pointer is looked up here before it is
    // followed, so a released handle that is in no set gets an error or 0.
    std::set<PLATDD *> objects;
    std::set<PLATDDSURFACE *> surfaces;
    std::set<PLATDDPALETTE *> palettes;
    std::set<PLATDDCLIPPER *> clippers;
    int modewidth = 0, modeheight = 0, modebitcount = 0; // 0: the desktop's
    int modeindex = -1;           // the listed mode set, -1 for the desktop or an unlisted one
    PLATDDSURFACE *screen = nullptr; // the primary that the screen shows
    // Never entered in the surfaces set, so surface calls do not accept it and loseall does not
    // touch it.
    PLATDDSURFACE card;              // the 3D card's picture, shown in its place while cardshown
    int cardshown = 0;
    uint32_t vidmemused = 0;
    int setmodescript = 0;        // script entries used
};

// The function-local static is built on first use, so the state is ready even for the reset that
// runs while globals are still being initialised.
static DDSTATESTRUCT &state()
{
    // Never destroyed: a window thread may still release surfaces at exit.
    static DDSTATESTRUCT *s = new DDSTATESTRUCT;
    return *s;
}

// With both functions null, present does nothing and platddwaitrefresh returns at once.
const PLATDISPLAYBACKEND platdisplaynull = {"null", nullptr, nullptr};
const PLATDISPLAYBACKEND *platdisplaybackend = &platdisplaynull;

PLATNULLDISPLAYSTRUCT platnulldisplay;
PLATDDCOUNTERS platddcounters;

// Call it without the state lock. The mutex is not recursive, so a backend that called
// platddscanout from its present function would otherwise deadlock.
static void present(void)
{
    if (platdisplaybackend->present != nullptr)
        platdisplaybackend->present();
}

// The pixel format of a depth: 15 is a 16-bit format with 5-5-5 masks.
static PLATDDPIXELFORMAT formatof(int bitcount, int depth)
{
    // Depths below 16 bits keep zero masks, as their pixels are palette indices. The test for
    // depth 15 comes first, because such a mode also has a bitcount of 16.
    PLATDDPIXELFORMAT f{};
    f.bitcount = (uint32_t)bitcount;
    if (bitcount == 16 && depth == 15) {
        f.rmask = 0x7C00;
        f.gmask = 0x03E0;
        f.bmask = 0x001F;
    } else if (bitcount == 16) {
        f.rmask = 0xF800;
        f.gmask = 0x07E0;
        f.bmask = 0x001F;
    } else if (bitcount >= 24) {
        f.rmask = 0xFF0000;
        f.gmask = 0x00FF00;
        f.bmask = 0x0000FF;
    }
    return f;
}

// Rows are padded past their pixels so that a pitch taken for the width
// shows as a picture sheared across the page.
static int paddedpitch(int width, int bitcount)
{
    // Rounds the row up to 16 bytes and adds 64. A 640-pixel row at 8 bits gives 640 + 64 = 704; a
    // 500-pixel row gives 512 + 64 = 576.
    return ((width * (bitcount / 8) + 15) & ~15) + 64;
}

// platddsetdisplaymode takes the first entry that matches in width, height and bitcount, so of two
// entries that differ only in depth the earlier one wins.
static const PLATNULLMODESTRUCT defaultmodes[] = {
    {320, 200, 8, 8, 60, 0, 1},     {320, 240, 8, 8, 60, 0, 1},     {512, 384, 8, 8, 60, 0, 0},
    {640, 400, 8, 8, 60, 0, 0},     {640, 480, 8, 8, 60, 0, 0},     {800, 600, 8, 8, 60, 0, 0},
    {1024, 768, 8, 8, 60, 0, 0},    {640, 480, 16, 16, 60, 0, 0},   {800, 600, 16, 16, 60, 0, 0},
    {1024, 768, 16, 16, 60, 0, 0},  {640, 480, 32, 32, 60, 0, 0},   {800, 600, 32, 32, 60, 0, 0},
    {1024, 768, 32, 32, 60, 0, 0},
};

// Restores the scripted answers, the counters and the desktop mode. Objects and surfaces that are
// still alive stay registered, and vidmemused goes on counting their memory.
void platnulldisplayreset(void)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    platnulldisplay = PLATNULLDISPLAYSTRUCT{};
    int n = (int)(sizeof defaultmodes / sizeof defaultmodes[0]);
    std::copy(defaultmodes, defaultmodes + n, platnulldisplay.modes);
    platnulldisplay.modecount = n;
    platnulldisplay.desktopbitcount = 16;
    platnulldisplay.hal.caps = PLATDDCAPS_BLT | PLATDDCAPS_BLTCOLORFILL | PLATDDCAPS_BLTSTRETCH |
                               PLATDDCAPS_COLORKEYHWASSIST | PLATDDCAPS_CANBLTSYSMEM | PLATDDCAPS_VBI;
    platnulldisplay.hal.ckeycaps = PLATDDCKEYCAPS_SRCBLT;
    platnulldisplay.hal.scaps = PLATDDSCAPS_FLIP;
    platnulldisplay.hal.vidmemtotal = platnulldisplay.hal.vidmemfree = 8u << 20;
    // Copied after hal is filled in, so the emulation starts with the same capabilities; setting
    // hal later does not change it.
    platnulldisplay.hel = platnulldisplay.hal;
    platddcounters = PLATDDCOUNTERS{};
    s.modewidth = s.modeheight = s.modebitcount = 0;
    s.modeindex = -1;
    s.setmodescript = 0;
}

namespace {
struct NULLDISPLAYINIT {
    // Runs at load. It has to stand below the definitions of platnulldisplay and platddcounters,
    // since globals of one source file are initialised in order and the reset writes to both.
    NULLDISPLAYINIT() { platnulldisplayreset(); }
} nulldisplayinit;
} // namespace

// The screen's current mode (the desktop's until a mode is set).
static void screenmode(DDSTATESTRUCT &s, int *width, int *height, int *bitcount)
{
    *width = s.modewidth != 0 ? s.modewidth : platnulldesktop.screenwidth;
    *height = s.modeheight != 0 ? s.modeheight : platnulldesktop.screenheight;
    *bitcount = s.modebitcount != 0 ? s.modebitcount : platnulldisplay.desktopbitcount;
}

// The depth tells 5-5-5 from 5-6-5, which the bitcount alone cannot. Only a listed mode has its
// own depth; the desktop and unlisted modes use the bitcount, so 16 there means 5-6-5.
static int screendepthof(DDSTATESTRUCT &s)
{
    if (s.modeindex >= 0 && s.modeindex < platnulldisplay.modecount)
        return platnulldisplay.modes[s.modeindex].depth;
    int w, h, b;
    screenmode(s, &w, &h, &b);
    return b;
}

// Compares the address with the registry and does not read through it, so a null or released
// pointer is no harm here. The caller must hold the lock, and keep it while it uses the object.
static int liveobject(DDSTATESTRUCT &s, PLATDD *dd) { return dd != nullptr && s.objects.count(dd) != 0; }
static int livesurface(DDSTATESTRUCT &s, PLATDDSURFACE *p) { return p != nullptr && s.surfaces.count(p) != 0; }

// ---------------------------------------------------------------- objects

int32_t platddcreate(const uint8_t driverid[16], int emulationonly, PLATDD **out)
{
    (void)driverid;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    // Counts attempts, refused ones included, while the objects counter below follows the objects
    // now alive.
    platddcounters.creates++;
    *out = nullptr;
    if (emulationonly ? platnulldisplay.failhel : platnulldisplay.failhal)
        return PLATDDERR_GENERIC;
    PLATDD *dd = new PLATDD;
    dd->emulation = emulationonly != 0;
    s.objects.insert(dd);
    platddcounters.objects++;
    *out = dd;
    return PLATDD_OK;
}

// Hands back the same pointer with one more reference, so each success needs a platddrelease of
// its own.
int32_t platddquery2(PLATDD *dd, PLATDD **out)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    *out = nullptr;
    if (!liveobject(s, dd))
        return PLATDDERR_INVALIDPARAMS;
    if (platnulldisplay.failquery)
        return PLATDDERR_NOINTERFACE;
    dd->refs++;
    *out = dd;
    return PLATDD_OK;
}

// Returns the new count, or 0 for an object that is not alive.
int platddaddref(PLATDD *dd)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    return liveobject(s, dd) ? ++dd->refs : 0;
}

// The caller holds the lock. This erases from s.surfaces, for the back buffers too, so it must not
// be called from a loop over that set.
static void freesurface(DDSTATESTRUCT &s, PLATDDSURFACE *p)
{
    for (PLATDDSURFACE *b : p->back)
        freesurface(s, b);
    if (s.screen == p)
        s.screen = nullptr;
    s.vidmemused -= p->vidmem;
    s.surfaces.erase(p);
    platddcounters.surfaces--;
    delete p;
}

// Returns the references left. The last one takes the object's surfaces, palettes and clippers
// with it, so handles to them are dead even if the caller never released them.
int platddrelease(PLATDD *dd)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!liveobject(s, dd))
        return 0;
    if (--dd->refs > 0)
        return dd->refs;
    // The roots are gathered first because freesurface erases from the set being walked. Back
    // buffers are left out: their root frees them, and listing them would free them twice.
    std::vector<PLATDDSURFACE *> roots;
    for (PLATDDSURFACE *p : s.surfaces)
        if (p->owner == dd && p->root == nullptr)
            roots.push_back(p);
    for (PLATDDSURFACE *p : roots)
        freesurface(s, p);
    // The erase invalidates the current iterator, so the loop goes on from the one that erase
    // returns and steps by itself only past entries it keeps.
    for (auto it = s.palettes.begin(); it != s.palettes.end();)
        if ((*it)->owner == dd) {
            delete *it;
            it = s.palettes.erase(it);
        } else {
            ++it;
        }
    for (auto it = s.clippers.begin(); it != s.clippers.end();)
        if ((*it)->owner == dd) {
            delete *it;
            it = s.clippers.erase(it);
        } else {
            ++it;
        }
    // The object that took the screen gives the desktop its mode back.
    if (dd->setmode) {
        s.modewidth = s.modeheight = s.modebitcount = 0;
        s.modeindex = -1;
    }
    s.objects.erase(dd);
    platddcounters.objects--;
    delete dd;
    return 0;
}

// Either output may be null, and only the ones given are filled.
int32_t platddgetcaps(PLATDD *dd, PLATDDCAPS *driver, PLATDDCAPS *emulation)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!liveobject(s, dd))
        return PLATDDERR_INVALIDPARAMS;
    // An object of the emulation layer alone has no driver underneath: it
    // reports the emulation's capabilities for both.
    if (driver != nullptr)
        *driver = dd->emulation ? platnulldisplay.hel : platnulldisplay.hal;
    if (emulation != nullptr)
        *emulation = platnulldisplay.hel;
    // Replaces the configured free figure by what live surfaces leave: 8 MB in total with 1 MB
    // taken reports 7 MB. The comparison gives 0 where the unsigned subtraction would wrap.
    if (driver != nullptr)
        driver->vidmemfree = driver->vidmemtotal > s.vidmemused ? driver->vidmemtotal - s.vidmemused : 0;
    return PLATDD_OK;
}

int32_t platddsetcooperativelevel(PLATDD *dd, PLATHWND window, uint32_t flags)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!liveobject(s, dd))
        return PLATDDERR_INVALIDPARAMS;
    if (platnulldisplay.failcooperative)
        return PLATDDERR_GENERIC;
    // Either flag makes the request exclusive, and then both flags and a window are required. A
    // request with neither is accepted even without a window.
    int exclusive = (flags & (PLATDDSCL_EXCLUSIVE | PLATDDSCL_FULLSCREEN)) != 0;
    if (exclusive && ((flags & PLATDDSCL_EXCLUSIVE) == 0 || (flags & PLATDDSCL_FULLSCREEN) == 0 || window == 0))
        return PLATDDERR_INVALIDPARAMS;
    dd->window = window;
    // platddsetdisplaymode and the making of a flipping chain both look here for the exclusive
    // flag, so the level has to be set before either.
    dd->level = flags;
    return PLATDD_OK;
}

// Describes a mode as a surface made in it would look: the pitch comes from the same padding and
// the masks from the same depth rule.
static PLATDDSURFACEDESC modedescription(const PLATNULLMODESTRUCT &m, uint32_t flags)
{
    PLATDDSURFACEDESC d{};
    d.flags = PLATDDSD_WIDTH | PLATDDSD_HEIGHT | PLATDDSD_PITCH | PLATDDSD_PIXELFORMAT | PLATDDSD_CAPS;
    d.width = m.width;
    d.height = m.height;
    d.pitch = paddedpitch(m.width, m.bitcount);
    d.format = formatof(m.bitcount, m.depth);
    d.caps = m.modex ? PLATDDSCAPS_MODEX : 0;
    if (m.backbuffers > 0) {
        d.flags |= PLATDDSD_BACKBUFFERCOUNT;
        d.backbuffers = m.backbuffers;
    }
    // The refresh rate is given only on request, so without this flag the caller sees no rate in
    // the description.
    if (flags & PLATDDEDM_REFRESHRATES) {
        d.flags |= PLATDDSD_REFRESHRATE;
        d.refresh = m.refresh;
    }
    return d;
}

// Builds the whole list under the lock, then calls back from the copy, so a callback that changes
// modes or scripts does not disturb the enumeration under way. A callback returning 0 ends it.
int32_t platddenumdisplaymodes(PLATDD *dd, uint32_t flags, void *context, PLATDDMODEFUNC callback)
{
    std::vector<PLATDDSURFACEDESC> list;
    {
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!liveobject(s, dd) || callback == nullptr)
            return PLATDDERR_INVALIDPARAMS;
        if (platnulldisplay.failenumerate)
            return PLATDDERR_GENERIC;
        for (int i = 0; i < platnulldisplay.modecount && i < PLATNULL_MAXMODES; i++)
            list.push_back(modedescription(platnulldisplay.modes[i], flags));
        // A driver that finds more modes the second time it is asked.
        if (dd->enumerations > 0)
            for (int i = 0; i < platnulldisplay.extramodes; i++)
                list.push_back(modedescription(PLATNULLMODESTRUCT{1280 + 16 * i, 1024, 16, 16, 75, 0, 0}, flags));
        // Counted once the list is built, even if the callback then stops early. With extramodes
        // at 2, the next call also lists 1280x1024 and 1296x1024, and so does a call made from
        // inside the callback.
        dd->enumerations++;
    }
    // The callback runs without the lock: it may call the display.
    for (const PLATDDSURFACEDESC &d : list)
        if (!callback(&d, context))
            break;
    return PLATDD_OK;
}

// Only sets the flag, for surfaces of every object and for back buffers too. The caller holds the
// lock.
static void loseall(DDSTATESTRUCT &s)
{
    for (PLATDDSURFACE *p : s.surfaces)
        p->lost = 1;
}

int32_t platddsetdisplaymode(PLATDD *dd, int width, int height, int bitcount, uint32_t refresh, uint32_t flags)
{
    (void)refresh;
    (void)flags;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!liveobject(s, dd))
        return PLATDDERR_INVALIDPARAMS;
    // Counts every request on a live object, including those refused just below for want of
    // exclusive mode.
    platddcounters.setmodes++;
    if ((dd->level & PLATDDSCL_EXCLUSIVE) == 0 || platnulldisplay.exclusivelost)
        return PLATDDERR_NOEXCLUSIVEMODE;
    // The default answer is success with zeros, and a zero means that the requested value is
    // taken.
    PLATNULLSETMODESTRUCT answer{PLATDD_OK, 0, 0, 0};
    // Each call that gets this far uses up one script entry, whatever its result. Calls refused
    // for lack of exclusive mode use none, which matters when counting entries for a test.
    int scripted = s.setmodescript < platnulldisplay.setmodecount && s.setmodescript < PLATNULL_MAXSCRIPT;
    if (scripted)
        answer = platnulldisplay.setmode[s.setmodescript++];
    if (answer.result != PLATDD_OK)
        return answer.result;
    // Each value is replaced on its own: a request for 640x480 at 16 bits, answered with only a
    // width of 800, sets 800x480 at 16 bits.
    int actualw = answer.width != 0 ? answer.width : width;
    int actualh = answer.height != 0 ? answer.height : height;
    int actualb = answer.bitcount != 0 ? answer.bitcount : bitcount;
    int index = -1;
    for (int i = 0; i < platnulldisplay.modecount && i < PLATNULL_MAXMODES; i++) {
        const PLATNULLMODESTRUCT &m = platnulldisplay.modes[i];
        if (m.width == actualw && m.height == actualh && m.bitcount == actualb) {
            index = i;
            break;
        }
    }
    // An unlisted mode passes only when a script entry answered for it. The index then stays -1
    // and screendepthof falls back to the bitcount.
    if (index < 0 && !scripted)
        return PLATDDERR_INVALIDMODE;
    s.modewidth = actualw;
    s.modeheight = actualh;
    s.modebitcount = actualb;
    s.modeindex = index;
    // Makes the final platddrelease of this object put the desktop mode back.
    dd->setmode = 1;
    // Every surface made for the old mode is gone with it.
    loseall(s);
    return PLATDD_OK;
}

int32_t platddgetdisplaymode(PLATDD *dd, PLATDDSURFACEDESC *mode)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!liveobject(s, dd) || mode == nullptr)
        return PLATDDERR_INVALIDPARAMS;
    int w, h, b;
    screenmode(s, &w, &h, &b);
    PLATNULLMODESTRUCT m{w, h, b, screendepthof(s), 60, 0, 0};
    *mode = modedescription(m, PLATDDEDM_REFRESHRATES);
    return PLATDD_OK;
}

// ---------------------------------------------------------------- surfaces

static PLATDDSURFACE *newsurface(DDSTATESTRUCT &s, PLATDD *dd, uint32_t caps, int width, int height,
                                 PLATDDPIXELFORMAT format)
{
    // Makes and registers one zero-filled page with one reference. The caller holds the lock and
    // does the video memory accounting itself.
    PLATDDSURFACE *p = new PLATDDSURFACE;
    p->owner = dd;
    p->caps = caps;
    p->width = width;
    p->height = height;
    p->format = format;
    p->pitch = paddedpitch(width, (int)format.bitcount);
    p->memory.assign((size_t)p->pitch * (size_t)height, 0);
    s.surfaces.insert(p);
    platddcounters.surfaces++;
    return p;
}

int32_t platddcreatesurface(PLATDD *dd, const PLATDDSURFACEDESC *d, PLATDDSURFACE **out)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    *out = nullptr;
    if (!liveobject(s, dd) || d == nullptr)
        return PLATDDERR_INVALIDPARAMS;
    uint32_t caps = (d->flags & PLATDDSD_CAPS) ? d->caps : 0;
    // Refuses this many creations in a row, counting down, and then lets them through again.
    if (platnulldisplay.failsurfaces > 0) {
        platnulldisplay.failsurfaces--;
        return PLATDDERR_OUTOFMEMORY;
    }
    // Tests the caps as the caller gave them, before a memory kind is chosen below. A script that
    // refuses video memory therefore catches only requests that name it.
    if (caps & platnulldisplay.failsurfacecaps)
        return PLATDDERR_OUTOFMEMORY;
    if ((caps & PLATDDSCAPS_SYSTEMMEMORY) && (caps & PLATDDSCAPS_VIDEOMEMORY))
        return PLATDDERR_INVALIDPARAMS;
    int primary = (caps & (PLATDDSCAPS_PRIMARYSURFACE | PLATDDSCAPS_PRIMARYSURFACELEFT)) != 0;
    int backbuffers = (d->flags & PLATDDSD_BACKBUFFERCOUNT) ? d->backbuffers : 0;
    if (backbuffers < 0 || backbuffers > 3)
        return PLATDDERR_INVALIDPARAMS;
    // Back buffers need both the flip and the complex flag; one of them alone is refused.
    if (backbuffers > 0 && ((caps & (PLATDDSCAPS_FLIP | PLATDDSCAPS_COMPLEX)) !=
                                (PLATDDSCAPS_FLIP | PLATDDSCAPS_COMPLEX)))
        return PLATDDERR_INVALIDPARAMS;
    const PLATDDCAPS &device = dd->emulation ? platnulldisplay.hel : platnulldisplay.hal;
    int width, height;
    PLATDDPIXELFORMAT format;
    int sw, sh, sb;
    screenmode(s, &sw, &sh, &sb);
    if (primary) {
        for (PLATDDSURFACE *p : s.surfaces)
            if (p->owner == dd && (p->caps & PLATDDSCAPS_PRIMARYSURFACE))
                return PLATDDERR_GENERIC; // one primary at a time
        // A flipping chain needs the screen to itself.
        if (backbuffers > 0 && ((dd->level & PLATDDSCL_EXCLUSIVE) == 0 || (device.scaps & PLATDDSCAPS_FLIP) == 0))
            return PLATDDERR_NOEXCLUSIVEMODE;
        // A primary takes its size and format from the current mode; a size in the description is
        // ignored.
        width = sw;
        height = sh;
        format = formatof(sb, screendepthof(s));
        if (s.modeindex >= 0 && s.modeindex < platnulldisplay.modecount && platnulldisplay.modes[s.modeindex].modex &&
            (dd->level & PLATDDSCL_ALLOWMODEX))
            caps |= PLATDDSCAPS_MODEX;
    } else {
        if ((d->flags & (PLATDDSD_WIDTH | PLATDDSD_HEIGHT)) != (PLATDDSD_WIDTH | PLATDDSD_HEIGHT) || d->width <= 0 ||
            d->height <= 0 || d->width > 8192 || d->height > 8192)
            return PLATDDERR_INVALIDPARAMS;
        width = d->width;
        height = d->height;
        format = (d->flags & PLATDDSD_PIXELFORMAT) ? d->format : formatof(sb, screendepthof(s));
        // Only whole-byte pixels are accepted, since the pitch, ddread and ddwrite all work with
        // bitcount / 8.
        if (format.bitcount != 8 && format.bitcount != 16 && format.bitcount != 24 && format.bitcount != 32)
            return PLATDDERR_INVALIDPARAMS;
    }
    // Where the memory comes from: video memory while there is room,
    // unless system memory is asked for.
    uint32_t bytes = (uint32_t)(paddedpitch(width, (int)format.bitcount) * height) * (uint32_t)(backbuffers + 1);
    // A total set below what is already in use counts as no room, where the subtraction would wrap
    // to a huge figure.
    uint32_t room = device.vidmemtotal > s.vidmemused ? device.vidmemtotal - s.vidmemused : 0;
    if (!(caps & PLATDDSCAPS_SYSTEMMEMORY)) {
        // The chain is placed as a whole. A 640x480 page at 16 bits has a pitch of 1344 and takes
        // 645120 bytes; with one back buffer that is 1290240, so an empty 8 MB holds six such
        // chains.
        if (bytes <= room) {
            caps |= PLATDDSCAPS_VIDEOMEMORY;
        } else if (caps & PLATDDSCAPS_VIDEOMEMORY) {
            // A caller that insisted on video memory gets an error; one that named no kind falls
            // back to system memory below.
            return PLATDDERR_OUTOFMEMORY;
        } else {
            caps |= PLATDDSCAPS_SYSTEMMEMORY;
        }
    }
    PLATDDSURFACE *p = newsurface(s, dd, caps | (backbuffers > 0 ? PLATDDSCAPS_FRONTBUFFER : 0), width, height, format);
    if (caps & PLATDDSCAPS_VIDEOMEMORY) {
        // Charged here for all the pages together; the back buffers made below keep their 0.
        p->vidmem = bytes;
        s.vidmemused += bytes;
    }
    // Only the first buffer gets the back buffer flag, so asking platddsgetattachedsurface for
    // that flag finds the page that the next flip shows.
    for (int i = 0; i < backbuffers; i++) {
        uint32_t backcaps = (caps & ~(PLATDDSCAPS_PRIMARYSURFACE | PLATDDSCAPS_FRONTBUFFER)) |
                            (i == 0 ? PLATDDSCAPS_BACKBUFFER : 0);
        PLATDDSURFACE *b = newsurface(s, dd, backcaps, width, height, format);
        b->root = p;
        b->refs = 0; // lives as long as its primary
        p->back.push_back(b);
    }
    // The newest primary takes the screen. When it is freed the screen is left empty; an earlier
    // primary does not return to it.
    if (primary)
        s.screen = p;
    *out = p;
    return PLATDD_OK;
}

int32_t platddslock(PLATDDSURFACE *p, PLATDDSURFACEDESC *d, uint32_t flags)
{
    (void)flags;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p) || d == nullptr)
        return PLATDDERR_INVALIDPARAMS;
    // Counts attempts, so a refused lock is included, while unlocks counts only those that
    // succeeded.
    platddcounters.locks++;
    if (p->lost)
        return PLATDDERR_SURFACELOST;
    // Comes after the lost check, so a lost surface uses up none of the scripted failures.
    if (platnulldisplay.faillocks > 0) {
        platnulldisplay.faillocks--;
        return platnulldisplay.faillockcode != 0 ? platnulldisplay.faillockcode : PLATDDERR_GENERIC;
    }
    if (p->locked)
        return PLATDDERR_SURFACEBUSY;
    // Mode-X memory is planar: the page on the screen cannot be reached as
    // a linear page. Its back buffers are linear pages that a flip turns
    // planar, so they lock as any page does (they are where a mode-X
    // display is drawn).
    if ((p->caps & PLATDDSCAPS_MODEX) && (p->caps & PLATDDSCAPS_PRIMARYSURFACE))
        return PLATDDERR_UNSUPPORTED;
    p->locked = 1;
    *d = PLATDDSURFACEDESC{};
    d->flags = PLATDDSD_WIDTH | PLATDDSD_HEIGHT | PLATDDSD_PITCH | PLATDDSD_PIXELFORMAT | PLATDDSD_CAPS;
    d->width = p->width;
    d->height = p->height;
    d->pitch = p->pitch;
    d->format = p->format;
    d->caps = p->caps;
    // Points straight into the page, with row y starting at y * pitch. It holds until the unlock;
    // flips refuse while a page of the chain is locked because they would move this memory to
    // another surface.
    d->pixels = p->memory.data();
    return PLATDD_OK;
}

int32_t platddsunlock(PLATDDSURFACE *p, void *pixels)
{
    (void)pixels;
    // Decided under the lock and used after it, since the screen's surface may change once the
    // lock is left.
    int shown;
    {
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!livesurface(s, p))
            return PLATDDERR_INVALIDPARAMS;
        if (!p->locked)
            return PLATDDERR_NOTLOCKED;
        p->locked = 0;
        platddcounters.unlocks++;
        shown = p == s.screen;
    }
    if (shown)
        present();
    return PLATDD_OK;
}

// A handle that is not alive gives an error of its own, not the lost code.
int32_t platddsislost(PLATDDSURFACE *p)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p))
        return PLATDDERR_INVALIDPARAMS;
    return p->lost ? PLATDDERR_SURFACELOST : PLATDD_OK;
}

int32_t platddsrestore(PLATDDSURFACE *p)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p))
        return PLATDDERR_INVALIDPARAMS;
    platddcounters.restores++;
    if (platnulldisplay.failrestore)
        return PLATDDERR_GENERIC;
    // A primary comes back only in the mode it was made for.
    if (p->caps & PLATDDSCAPS_PRIMARYSURFACE) {
        // Compares size and bitcount with the mode now set, so a primary made for 640x480 at 16
        // bits stays lost while the screen is at 800x600. Other surfaces come back in any mode.
        int w, h, b;
        screenmode(s, &w, &h, &b);
        if (w != p->width || h != p->height || b != (int)p->format.bitcount)
            return PLATDDERR_INVALIDMODE;
    }
    // Clears the flag only, and for the primary's back buffers as well. The old pixels are still
    // there.
    p->lost = 0;
    for (PLATDDSURFACE *b : p->back)
        b->lost = 0;
    return PLATDD_OK;
}

int32_t platddsflip(PLATDDSURFACE *p, PLATDDSURFACE *target, uint32_t flags)
{
    (void)flags;
    int shown;
    {
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!livesurface(s, p) || (target != nullptr && !livesurface(s, target)))
            return PLATDDERR_INVALIDPARAMS;
        // A back buffer has no chain of its own, so flipping one ends here too; only the primary
        // of a chain can be flipped.
        if (p->back.empty())
            return PLATDDERR_NOTFLIPPABLE;
        if (p->lost)
            return PLATDDERR_SURFACELOST;
        if (p->locked)
            return PLATDDERR_SURFACEBUSY;
        // A locked page has given out a pointer into its memory, and the move below would leave
        // that pointer on a page belonging to another surface.
        for (PLATDDSURFACE *b : p->back)
            if (b->locked)
                return PLATDDERR_SURFACEBUSY;
        // The pages' memory moves round the chain: the back buffer's page
        // is shown, the shown page becomes the last buffer.
        std::vector<uint8_t> shownpage = std::move(p->memory);
        // Surfaces keep their handles and only the memory moves, without copying pixels. With the
        // primary holding A and two buffers holding B and C, a flip leaves B on the primary, then
        // C and A in the buffers.
        p->memory = std::move(p->back[0]->memory);
        for (size_t i = 0; i + 1 < p->back.size(); i++)
            p->back[i]->memory = std::move(p->back[i + 1]->memory);
        p->back.back()->memory = std::move(shownpage);
        p->flipbusy = platnulldisplay.flipbusy;
        platddcounters.flips++;
        shown = p == s.screen;
    }
    if (shown)
        present();
    return PLATDD_OK;
}

// Reads a pixel as a raw value, low byte first. It checks no bounds, so the coordinates must
// already lie within the page.
static uint32_t ddread(const PLATDDSURFACE *p, int x, int y)
{
    const uint8_t *a = p->memory.data() + (size_t)y * p->pitch + (size_t)x * (p->format.bitcount / 8);
    switch (p->format.bitcount) {
    case 8:
        return a[0];
    case 16:
        return (uint32_t)(a[0] | a[1] << 8);
    case 24:
        return (uint32_t)(a[0] | a[1] << 8 | a[2] << 16);
    default:
        // The casts come before the shifts, because a top byte of 0x80 or more shifted by 24 would
        // not fit a signed int.
        return (uint32_t)a[0] | (uint32_t)a[1] << 8 | (uint32_t)a[2] << 16 | (uint32_t)a[3] << 24;
    }
}

// Writes the low byte first and drops the bits above the pixel size: 0x1234 at 16 bits is stored
// as 0x34, 0x12. Like ddread it leaves bounds to the caller.
static void ddwrite(PLATDDSURFACE *p, int x, int y, uint32_t v)
{
    uint8_t *a = p->memory.data() + (size_t)y * p->pitch + (size_t)x * (p->format.bitcount / 8);
    for (uint32_t i = 0; i < p->format.bitcount / 8; i++)
        a[i] = (uint8_t)(v >> (8 * i));
}

// The rectangle of the screen that a clipper's window covers, in the
// primary's coordinates.
static PLATDDRECT clipperrect(PLATHWND window)
{
    int x = 0, y = 0, w = 0, h = 0;
    // Without a window, or when its place cannot be found, the rectangle is empty and the blit
    // draws nothing.
    if (window == 0 || !platgetclientrect(window, &w, &h) || !platclienttoscreen(window, &x, &y))
        return PLATDDRECT{0, 0, 0, 0};
    return PLATDDRECT{x, y, x + w, y + h};
}

int32_t platddsblt(PLATDDSURFACE *target, const PLATDDRECT *targetrect, PLATDDSURFACE *source,
                   const PLATDDRECT *sourcerect, uint32_t flags, const PLATDDBLTFX *fx)
{
    PLATDDRECT clip{0, 0, 0, 0};
    int hasclipper = 0;
    PLATHWND clipwindow = 0;
    {
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!livesurface(s, target))
            return PLATDDERR_INVALIDPARAMS;
        if (target->clipper != nullptr) {
            // Copied out because the clipper itself may be gone by the time the lock is taken
            // again.
            hasclipper = 1;
            clipwindow = target->clipper->window; // its place is looked up without the lock
        }
    }
    if (hasclipper)
        clip = clipperrect(clipwindow);
    int shown;
    {
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        // The lock was let go for the window lookup, and another thread may have released the
        // target meanwhile, so it is checked afresh.
        if (!livesurface(s, target))
            return PLATDDERR_INVALIDPARAMS;
        int fill = (flags & PLATDDBLT_COLORFILL) != 0;
        // A colour fill needs no source, which is why each later test of the source first asks
        // whether this is a fill.
        if (!fill && !livesurface(s, source))
            return PLATDDERR_INVALIDPARAMS;
        if ((fill || (flags & PLATDDBLT_DDFX)) && fx == nullptr)
            return PLATDDERR_INVALIDPARAMS;
        if (target->lost || (!fill && source->lost))
            return PLATDDERR_SURFACELOST;
        if (target->locked || (!fill && source->locked))
            return PLATDDERR_SURFACEBUSY;
        uint32_t effects = (flags & PLATDDBLT_DDFX) ? fx->effects : 0;
        if (effects & (PLATDDBLTFX_ROTATE90 | PLATDDBLTFX_ROTATE180 | PLATDDBLTFX_ROTATE270))
            return PLATDDERR_UNSUPPORTED;
        PLATDDRECT to = targetrect != nullptr ? *targetrect : PLATDDRECT{0, 0, target->width, target->height};
        // The target rectangle may reach outside the page and is clipped below, but it may not be
        // empty or reversed; the scaling divides by its size.
        if (to.right <= to.left || to.bottom <= to.top)
            return PLATDDERR_INVALIDRECT;
        PLATDDRECT from{0, 0, 0, 0};
        if (!fill) {
            from = sourcerect != nullptr ? *sourcerect : PLATDDRECT{0, 0, source->width, source->height};
            // The source rectangle is not clipped: it must lie wholly within its page, which keeps
            // the reads below in bounds.
            if (from.left < 0 || from.top < 0 || from.right > source->width || from.bottom > source->height ||
                from.right <= from.left || from.bottom <= from.top)
                return PLATDDERR_INVALIDRECT;
            // Pixels are copied as raw values with no conversion. Only the bitcounts are compared,
            // not the colour masks.
            if (source->format.bitcount != target->format.bitcount)
                return PLATDDERR_INVALIDPARAMS;
        }
        // Clipped to the page and to the clipper's window.
        PLATDDRECT c{std::max(to.left, 0), std::max(to.top, 0), std::min(to.right, target->width),
                     std::min(to.bottom, target->height)};
        if (hasclipper) {
            c.left = std::max(c.left, clip.left);
            c.top = std::max(c.top, clip.top);
            c.right = std::min(c.right, clip.right);
            c.bottom = std::min(c.bottom, clip.bottom);
        }
        if (fill) {
            for (int y = c.top; y < c.bottom; y++)
                for (int x = c.left; x < c.right; x++)
                    ddwrite(target, x, y, fx->fillcolour);
            platddcounters.fills++;
            // Clipping can leave both sides negative, and their product would then count as
            // pixels.
            if (c.right > c.left && c.bottom > c.top)
                platddcounters.bltpixels += (int64_t)(c.right - c.left) * (c.bottom - c.top);
        } else {
            // A copy of the source first: source and target may be one page.
            const PLATDDSURFACE *src = source;
            PLATDDSURFACE copy;
            // Without the copy, an overlapping stretch or mirror would read pixels that it had
            // already overwritten.
            if (source == target) {
                copy = *source;
                copy.back.clear();
                src = &copy;
            }
            // 64 bits, so that an offset times a source size does not overflow in the scaling.
            int64_t tw = to.right - to.left, th = to.bottom - to.top;
            int64_t fw = from.right - from.left, fh = from.bottom - from.top;
            // The flag alone has no effect on a source that was never given a colour key.
            int keyed = (flags & PLATDDBLT_KEYSRC) != 0 && source->keyed;
            int bytes = (int)target->format.bitcount / 8;
            if (!keyed && effects == 0 && tw == fw && th == fh) {
                // One to one: whole rows at a time.
                for (int y = c.top; y < c.bottom; y++) {
                    // The offset is measured from the unclipped target corner, so cutting off the
                    // top or left does not shift the picture: with to.top at -10 and from.top at
                    // 0, page row 0 shows source row 10.
                    const uint8_t *from8 = src->memory.data() + (size_t)(from.top + y - to.top) * src->pitch +
                                           (size_t)(from.left + c.left - to.left) * bytes;
                    uint8_t *to8 = target->memory.data() + (size_t)y * target->pitch + (size_t)c.left * bytes;
                    memmove(to8, from8, (size_t)(c.right - c.left) * bytes);
                }
                if (c.right > c.left && c.bottom > c.top)
                    platddcounters.bltpixels += (int64_t)(c.right - c.left) * (c.bottom - c.top);
                // Empties the row range so that the scaling loop below does not run, while the
                // shared count after it still does.
                c.bottom = c.top; // done
            }
            for (int y = c.top; y < c.bottom; y++) {
                // Nearest row by integer division, again from the unclipped corner. Stretching 2
                // rows over 4 reads 0, 0, 1, 1, and mirrored 1, 1, 0, 0. The columns work alike.
                int64_t v = (y - to.top) * fh / th;
                if (effects & PLATDDBLTFX_MIRRORUPDOWN)
                    v = fh - 1 - v;
                for (int x = c.left; x < c.right; x++) {
                    int64_t u = (x - to.left) * fw / tw;
                    if (effects & PLATDDBLTFX_MIRRORLEFTRIGHT)
                        u = fw - 1 - u;
                    uint32_t pixel = ddread(src, (int)(from.left + u), (int)(from.top + v));
                    // Pixels of the key colour leave the target as it was and are not counted in
                    // bltpixels.
                    if (keyed && pixel == source->colourkey)
                        continue;
                    ddwrite(target, x, y, pixel);
                    platddcounters.bltpixels++;
                }
            }
            platddcounters.blts++;
        }
        shown = target == s.screen;
    }
    if (shown)
        present();
    return PLATDD_OK;
}

int32_t platddsgetflipstatus(PLATDDSURFACE *p, uint32_t flags)
{
    (void)flags;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p))
        return PLATDDERR_INVALIDPARAMS;
    // Each poll uses up one busy answer: with flipbusy at 2, two calls report a flip still going
    // on and the third reports success.
    if (p->flipbusy > 0) {
        p->flipbusy--;
        return PLATDDERR_WASSTILLDRAWING;
    }
    return PLATDD_OK;
}

// Blits are finished by the time platddsblt returns, so a live surface is never busy here.
int32_t platddsgetbltstatus(PLATDDSURFACE *p, uint32_t flags)
{
    (void)flags;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    return livesurface(s, p) ? PLATDD_OK : PLATDDERR_INVALIDPARAMS;
}

int32_t platddsgetsurfacedesc(PLATDDSURFACE *p, PLATDDSURFACEDESC *d)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p) || d == nullptr)
        return PLATDDERR_INVALIDPARAMS;
    *d = PLATDDSURFACEDESC{};
    d->flags = PLATDDSD_WIDTH | PLATDDSD_HEIGHT | PLATDDSD_PITCH | PLATDDSD_PIXELFORMAT | PLATDDSD_CAPS;
    d->width = p->width;
    d->height = p->height;
    d->pitch = p->pitch;
    d->format = p->format;
    d->caps = p->caps;
    if (!p->back.empty()) {
        d->flags |= PLATDDSD_BACKBUFFERCOUNT;
        d->backbuffers = (int32_t)p->back.size();
    }
    // The pixel address is given only while the surface is locked, as it has no lasting value
    // otherwise.
    d->pixels = p->locked ? p->memory.data() : nullptr;
    return PLATDD_OK;
}

int32_t platddsgetattachedsurface(PLATDDSURFACE *p, uint32_t caps, PLATDDSURFACE **out)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    *out = nullptr;
    if (!livesurface(s, p))
        return PLATDDERR_INVALIDPARAMS;
    // The first buffer that has all the caps asked for is returned, so caps of 0 matches the
    // first. The added reference is the caller's to release, but it does not keep the buffer alive
    // past its primary.
    for (PLATDDSURFACE *b : p->back)
        if ((b->caps & caps) == caps) {
            b->refs++;
            *out = b;
            return PLATDD_OK;
        }
    return PLATDDERR_NOTFOUND;
}

int32_t platddssetpalette(PLATDDSURFACE *p, PLATDDPALETTE *palette)
{
    int shown;
    {
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!livesurface(s, p) || (palette != nullptr && s.palettes.count(palette) == 0))
            return PLATDDERR_INVALIDPARAMS;
        // Takes no reference. A null palette detaches the current one.
        p->palette = palette;
        shown = p == s.screen;
    }
    if (shown)
        present();
    return PLATDD_OK;
}

int32_t platddssetclipper(PLATDDSURFACE *p, PLATDDCLIPPER *clipper)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p) || (clipper != nullptr && s.clippers.count(clipper) == 0))
        return PLATDDERR_INVALIDPARAMS;
    // Takes no reference. A null clipper leaves only the edges of the page as the limit.
    p->clipper = clipper;
    return PLATDD_OK;
}

int32_t platddssetcolorkey(PLATDDSURFACE *p, uint32_t flags, uint32_t low, uint32_t high)
{
    (void)high;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p) || (flags & PLATDDCKEY_SRCBLT) == 0)
        return PLATDDERR_INVALIDPARAMS;
    // The key is one colour, compared exactly; the high end of the range is not used. Once set it
    // stays on for this surface, though only blits with the key flag heed it.
    p->colourkey = low;
    p->keyed = 1;
    return PLATDD_OK;
}

// Both go through the surface's second interface, which may be missing.
static int32_t pagelocking(PLATDDSURFACE *p, int *counter)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p))
        return PLATDDERR_INVALIDPARAMS;
    // With this set, a live surface answers as one without that interface and nothing is counted.
    // Otherwise the count is the whole effect.
    if (platnulldisplay.nosurface2)
        return PLATDDERR_NOINTERFACE;
    (*counter)++;
    return PLATDD_OK;
}

int32_t platddspagelock(PLATDDSURFACE *p, uint32_t) { return pagelocking(p, &platddcounters.pagelocks); }
int32_t platddspageunlock(PLATDDSURFACE *p, uint32_t) { return pagelocking(p, &platddcounters.pageunlocks); }

int platddsrelease(PLATDDSURFACE *p)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!livesurface(s, p))
        return 0;
    // A back buffer rises to 1 when platddsgetattachedsurface hands it out and falls to 0 here,
    // but stays registered. Setting it to 0 below also absorbs a release too many.
    if (--p->refs > 0)
        return p->refs;
    // A back buffer goes with its primary.
    if (p->root == nullptr)
        freesurface(s, p);
    else
        p->refs = 0;
    return 0;
}

// ---------------------------------------------------------------- palettes, clippers and the rest

int32_t platddcreatepalette(PLATDD *dd, uint32_t flags, const PLATDDPALETTEENTRY *entries, PLATDDPALETTE **out)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    *out = nullptr;
    if (!liveobject(s, dd) || (flags & PLATDDPCAPS_8BIT) == 0)
        return PLATDDERR_INVALIDPARAMS;
    if (platnulldisplay.failpalette)
        return PLATDDERR_GENERIC;
    PLATDDPALETTE *p = new PLATDDPALETTE;
    p->owner = dd;
    // Copies the whole table, so a caller that passes entries must supply all 256.
    if (entries != nullptr)
        memcpy(p->entries, entries, sizeof p->entries);
    s.palettes.insert(p);
    *out = p;
    return PLATDD_OK;
}

int32_t platddpsetentries(PLATDDPALETTE *p, uint32_t flags, int first, int count, const PLATDDPALETTEENTRY *entries)
{
    (void)flags;
    int shown;
    {
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        // The range must end within the table: from 250, a count of 6 is accepted and 7 is
        // refused. A count of 0 passes.
        if (p == nullptr || s.palettes.count(p) == 0 || entries == nullptr || first < 0 || count < 0 ||
            first + count > 256)
            return PLATDDERR_INVALIDPARAMS;
        memcpy(p->entries + first, entries, (size_t)count * sizeof *entries);
        platddcounters.setentries++;
        // A palette change alters the picture without touching a pixel, so the backend is told,
        // but only if the surface on the screen uses this palette.
        shown = s.screen != nullptr && s.screen->palette == p;
    }
    if (shown)
        present();
    return PLATDD_OK;
}

// Takes the same range as platddpsetentries and copies into the caller's array, which needs room
// for count entries.
int32_t platddpgetentries(PLATDDPALETTE *p, uint32_t flags, int first, int count, PLATDDPALETTEENTRY *out)
{
    (void)flags;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (p == nullptr || s.palettes.count(p) == 0 || out == nullptr || first < 0 || count < 0 || first + count > 256)
        return PLATDDERR_INVALIDPARAMS;
    memcpy(out, p->entries + first, (size_t)count * sizeof *out);
    return PLATDD_OK;
}

int platddprelease(PLATDDPALETTE *p)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    // The erase is both the validity check and the removal, so a second release of the same handle
    // finds nothing and returns 0.
    if (p == nullptr || s.palettes.erase(p) == 0)
        return 0;
    // Surfaces hold plain pointers, so they are cleared before the delete; platddscanout would
    // otherwise read a freed palette.
    for (PLATDDSURFACE *x : s.surfaces)
        if (x->palette == p)
            x->palette = nullptr;
    delete p;
    return 0;
}

int32_t platddcreateclipper(PLATDD *dd, uint32_t flags, PLATDDCLIPPER **out)
{
    (void)flags;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    *out = nullptr;
    if (!liveobject(s, dd))
        return PLATDDERR_INVALIDPARAMS;
    PLATDDCLIPPER *c = new PLATDDCLIPPER;
    // The window stays 0 until platddcsethwnd is called, and until then a blit through this
    // clipper draws nothing.
    c->owner = dd;
    s.clippers.insert(c);
    *out = c;
    return PLATDD_OK;
}

int32_t platddcsethwnd(PLATDDCLIPPER *c, uint32_t flags, PLATHWND window)
{
    (void)flags;
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (c == nullptr || s.clippers.count(c) == 0)
        return PLATDDERR_INVALIDPARAMS;
    // Takes effect with the next blit, which looks up the window's place anew.
    c->window = window;
    return PLATDD_OK;
}

int platddcrelease(PLATDDCLIPPER *c)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (c == nullptr || s.clippers.erase(c) == 0)
        return 0;
    // Detaches the clipper before it is freed, since platddsblt reads the window through the
    // surface's pointer.
    for (PLATDDSURFACE *x : s.surfaces)
        if (x->clipper == c)
            x->clipper = nullptr;
    delete c;
    return 0;
}

// Only checks the object; no page or mode changes.
int32_t platddfliptogdi(PLATDD *dd)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    return liveobject(s, dd) ? PLATDD_OK : PLATDDERR_INVALIDPARAMS;
}

// Gives the rate of the listed mode that is set, or 60 for the desktop and for unlisted modes.
int32_t platddgetmonitorfrequency(PLATDD *dd, uint32_t *hertz)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!liveobject(s, dd) || hertz == nullptr)
        return PLATDDERR_INVALIDPARAMS;
    *hertz = s.modeindex >= 0 ? platnulldisplay.modes[s.modeindex].refresh : 60;
    return PLATDD_OK;
}

// Reports that the screen is not in its blank every time, so a loop that polls for a 1 would not
// end.
int32_t platddgetverticalblankstatus(PLATDD *dd, int *inblank)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!liveobject(s, dd) || inblank == nullptr)
        return PLATDDERR_INVALIDPARAMS;
    *inblank = 0;
    return PLATDD_OK;
}

int32_t platddwaitforverticalblank(PLATDD *dd, uint32_t flags)
{
    (void)flags;
    {
        // The inner block lets the lock go before the wait. Held through it, the lock would stall
        // every other display call for the length of a refresh.
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!liveobject(s, dd))
            return PLATDDERR_INVALIDPARAMS;
    }
    platddwaitrefresh(1);
    return PLATDD_OK;
}

// A backend that shows pictures paces by its presentation.
void platddwaitrefresh(int count)
{
    // Waits for count presentations one after another. A count of 0 or less, or a backend without
    // a wait function, returns at once.
    for (int i = 0; i < count && platdisplaybackend->waitpresent != nullptr; i++)
        platdisplaybackend->waitpresent();
}

// Reports a single driver with a null identifier and ignores the callback's answer, as there is
// nothing further to list. No lock is held, so the callback may call the display.
int32_t platddenumdrivers(PLATDDDRIVERFUNC callback, void *context)
{
    if (callback == nullptr)
        return PLATDDERR_INVALIDPARAMS;
    callback(nullptr, "Null display", "null", context);
    return PLATDD_OK;
}

// ---------------------------------------------------------------- tests

void platnulllosesurfaces(void)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    // Acts as a mode change does on surfaces but leaves the mode alone, so a primary made for this
    // mode can be restored straight away.
    loseall(s);
}

// Copies the picture under the lock, so the caller gets one whole frame that later drawing does
// not alter. Returns 0, with an empty result, when there is nothing to show.
int platddscanout(PLATDDSCANOUT *out)
{
    DDSTATESTRUCT &s = state();
    std::lock_guard<std::mutex> hold(s.lock);
    *out = PLATDDSCANOUT{};
    // The card's picture covers the primary while it is shown; the primary goes on being drawn and
    // flipped underneath.
    const PLATDDSURFACE *p = s.cardshown ? &s.card : s.screen;
    if (p == nullptr)
        return 0;
    out->width = p->width;
    out->height = p->height;
    out->bitcount = (int)p->format.bitcount;
    out->rmask = p->format.rmask;
    out->gmask = p->format.gmask;
    out->bmask = p->format.bmask;
    // The rows are packed without their padding: a 640-pixel row at 8 bits takes 640 bytes of the
    // 704 in the page.
    size_t row = (size_t)p->width * (p->format.bitcount / 8);
    out->pixels.resize(row * (size_t)p->height);
    for (int y = 0; y < p->height; y++)
        memcpy(out->pixels.data() + row * (size_t)y, p->memory.data() + (size_t)p->pitch * (size_t)y, row);
    if (p->palette != nullptr)
        memcpy(out->palette, p->palette->entries, sizeof out->palette);
    return 1;
}

void platddcardpicture(const uint16_t *pixels, int width, int height, int stride)
{
    {
        DDSTATESTRUCT &s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        // The stride is in bytes and each pixel takes two, so a width of 640 needs at least 1280.
        // Null pixels or sizes that do not fit turn the card's picture off, and the primary shows
        // again.
        s.cardshown = pixels != nullptr && width > 0 && height > 0 && stride >= 2 * width;
        if (s.cardshown) {
            PLATDDSURFACE &card = s.card;
            card.width = width;
            card.height = height;
            // The copy has no row padding, unlike ordinary surfaces, so source and copy step by
            // different amounts per row.
            card.pitch = 2 * width;
            card.format = formatof(16, 16);
            card.memory.resize((size_t)card.pitch * (size_t)height);
            for (int y = 0; y < height; y++)
                memcpy(card.memory.data() + (size_t)card.pitch * (size_t)y,
                       (const uint8_t *)pixels + (size_t)stride * (size_t)y, (size_t)card.pitch);
        }
    }
    // Told in either case, because turning the card's picture off also changes what the screen
    // shows.
    present();
}
