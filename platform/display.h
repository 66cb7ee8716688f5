// The platform's display: display objects, display modes, surfaces with
// their locks, flips and blits, palettes and clippers; the stand-in for the
// display interface that the library's display layer (lib/sys/dd*.cpp)
// talks to.
//
// A display object offers the desktop's modes, takes the cooperative level
// of a window, sets a mode, and makes surfaces. The primary surface is what
// the screen shows: in full screen the mode's size, on the desktop the
// whole desktop (the program's window is a rectangle of it). A primary may
// carry back buffers that Flip exchanges with it. Every other surface is an
// off-screen page. Surfaces are memory with a padded pitch, so code that
// assumes pitch = width x bytes shows its fault.
//
// The machinery is the same for every backend; a backend is told when the
// screen's picture changes (the front page of the primary). The null
// backend shows nothing: tests read the front page with platddscanout and
// script the device through platnulldisplay.
#ifndef PLATFORM_DISPLAY_H
#define PLATFORM_DISPLAY_H

#include <cstdint>
#include <vector>

#include "platform/window.h"

struct PLATDD;        // a display object
struct PLATDDSURFACE; // a surface
struct PLATDDPALETTE; // a 256-entry palette
struct PLATDDCLIPPER; // a clipper bound to a window

// Results: 0 success, else one of these.
constexpr int32_t PLATDD_OK = 0;
constexpr int32_t PLATDDERR_GENERIC = 0x10001;
constexpr int32_t PLATDDERR_INVALIDPARAMS = 0x10002;
constexpr int32_t PLATDDERR_OUTOFMEMORY = 0x10003;
constexpr int32_t PLATDDERR_NOINTERFACE = 0x10004;
constexpr int32_t PLATDDERR_SURFACELOST = 0x10005;
constexpr int32_t PLATDDERR_SURFACEBUSY = 0x10006;     // locked, or a locked surface blitted
constexpr int32_t PLATDDERR_WASSTILLDRAWING = 0x10007; // a flip or blit still in progress
constexpr int32_t PLATDDERR_NOEXCLUSIVEMODE = 0x10008; // a mode set without exclusive full-screen access
constexpr int32_t PLATDDERR_INVALIDMODE = 0x10009;
constexpr int32_t PLATDDERR_NOTFLIPPABLE = 0x1000A;
constexpr int32_t PLATDDERR_NOTFOUND = 0x1000B;        // no attached surface of that kind
constexpr int32_t PLATDDERR_UNSUPPORTED = 0x1000C;     // e.g. rotating blits
constexpr int32_t PLATDDERR_INVALIDRECT = 0x1000D;
constexpr int32_t PLATDDERR_NOTLOCKED = 0x1000E;

// Device capabilities (PLATDDCAPS.caps).
constexpr uint32_t PLATDDCAPS_3D = 0x0001;
constexpr uint32_t PLATDDCAPS_BANKSWITCHED = 0x0002;
constexpr uint32_t PLATDDCAPS_BLT = 0x0004;
constexpr uint32_t PLATDDCAPS_BLTCOLORFILL = 0x0008;
constexpr uint32_t PLATDDCAPS_BLTSTRETCH = 0x0010;
constexpr uint32_t PLATDDCAPS_COLORKEYHWASSIST = 0x0020;
constexpr uint32_t PLATDDCAPS_CANBLTSYSMEM = 0x0040;
constexpr uint32_t PLATDDCAPS_ALIGNBOUNDARYDEST = 0x0080;
constexpr uint32_t PLATDDCAPS_VBI = 0x0100;
constexpr uint32_t PLATDDCAPS_OVERLAY = 0x0200;
constexpr uint32_t PLATDDCAPS_OVERLAYFOURCC = 0x0400;
constexpr uint32_t PLATDDCAPS_OVERLAYSTRETCH = 0x0800;
constexpr uint32_t PLATDDCAPS_BLTFOURCC = 0x1000;
// Colour-key capabilities (PLATDDCAPS.ckeycaps).
constexpr uint32_t PLATDDCKEYCAPS_SRCBLT = 0x1;

// Surface capabilities: of a surface, of a request, and of the device
// (PLATDDCAPS.scaps).
constexpr uint32_t PLATDDSCAPS_PRIMARYSURFACE = 0x0001;
constexpr uint32_t PLATDDSCAPS_PRIMARYSURFACELEFT = 0x0002;
constexpr uint32_t PLATDDSCAPS_SYSTEMMEMORY = 0x0004;
constexpr uint32_t PLATDDSCAPS_VIDEOMEMORY = 0x0008;
constexpr uint32_t PLATDDSCAPS_3DDEVICE = 0x0010;
constexpr uint32_t PLATDDSCAPS_OFFSCREENPLAIN = 0x0020;
constexpr uint32_t PLATDDSCAPS_BACKBUFFER = 0x0040;
constexpr uint32_t PLATDDSCAPS_FRONTBUFFER = 0x0080;
constexpr uint32_t PLATDDSCAPS_FLIP = 0x0100;
constexpr uint32_t PLATDDSCAPS_COMPLEX = 0x0200;
constexpr uint32_t PLATDDSCAPS_MODEX = 0x0400;
constexpr uint32_t PLATDDSCAPS_ALPHA = 0x0800;
constexpr uint32_t PLATDDSCAPS_ZBUFFER = 0x1000;
constexpr uint32_t PLATDDSCAPS_OVERLAY = 0x2000;

struct PLATDDCAPS {
    uint32_t caps;      // PLATDDCAPS_*
    uint32_t ckeycaps;  // PLATDDCKEYCAPS_*
    uint32_t scaps;     // PLATDDSCAPS_* the device can make (FLIP, MODEX, ...)
    uint32_t vidmemtotal, vidmemfree;
};

// Which fields of a description are given.
constexpr uint32_t PLATDDSD_CAPS = 0x001;
constexpr uint32_t PLATDDSD_WIDTH = 0x002;
constexpr uint32_t PLATDDSD_HEIGHT = 0x004;
constexpr uint32_t PLATDDSD_PITCH = 0x008;
constexpr uint32_t PLATDDSD_BACKBUFFERCOUNT = 0x010;
constexpr uint32_t PLATDDSD_PIXELFORMAT = 0x020;
constexpr uint32_t PLATDDSD_REFRESHRATE = 0x040;
constexpr uint32_t PLATDDSD_ZBUFFERBITDEPTH = 0x080;
constexpr uint32_t PLATDDSD_ALPHABITDEPTH = 0x100;

struct PLATDDPIXELFORMAT {
    uint32_t bitcount;          // 8, 16, 24 or 32
    uint32_t rmask, gmask, bmask; // 0 for a palettised 8-bit format
    uint32_t fourcc;            // 0: plain RGB
};

struct PLATDDSURFACEDESC {
    uint32_t flags; // PLATDDSD_*
    int32_t width, height, pitch;
    int32_t backbuffers;
    uint32_t refresh;
    uint32_t zbufferdepth, alphadepth;
    uint32_t caps; // PLATDDSCAPS_*
    PLATDDPIXELFORMAT format;
    uint8_t *pixels; // set by a lock
};

// Cooperative levels.
constexpr uint32_t PLATDDSCL_FULLSCREEN = 0x01;
constexpr uint32_t PLATDDSCL_ALLOWMODEX = 0x40;
constexpr uint32_t PLATDDSCL_NORMAL = 0x08;
constexpr uint32_t PLATDDSCL_EXCLUSIVE = 0x10;

// Blit flags and effects.
constexpr uint32_t PLATDDBLT_COLORFILL = 0x0400;
constexpr uint32_t PLATDDBLT_DDFX = 0x0800;
constexpr uint32_t PLATDDBLT_KEYSRC = 0x8000;
constexpr uint32_t PLATDDBLT_WAIT = 0x1000000;
constexpr uint32_t PLATDDBLTFX_MIRRORLEFTRIGHT = 0x02;
constexpr uint32_t PLATDDBLTFX_MIRRORUPDOWN = 0x04;
constexpr uint32_t PLATDDBLTFX_ROTATE180 = 0x10;
constexpr uint32_t PLATDDBLTFX_ROTATE270 = 0x20;
constexpr uint32_t PLATDDBLTFX_ROTATE90 = 0x40;
struct PLATDDBLTFX {
    uint32_t effects;    // PLATDDBLTFX_*
    uint32_t fillcolour; // pixel value for PLATDDBLT_COLORFILL
};
struct PLATDDRECT {
    int32_t left, top, right, bottom; // right and bottom exclusive
};

// Lock, flip and status flags.
constexpr uint32_t PLATDDLOCK_WAIT = 0x1;
constexpr uint32_t PLATDDFLIP_WAIT = 0x1;
constexpr uint32_t PLATDDGFS_ISFLIPDONE = 0x2;
constexpr uint32_t PLATDDGBS_ISBLTDONE = 0x2;
constexpr uint32_t PLATDDCKEY_SRCBLT = 0x8;
constexpr uint32_t PLATDDWAITVB_BLOCKBEGIN = 0x1;
constexpr uint32_t PLATDDWAITVB_BLOCKEND = 0x4;
constexpr uint32_t PLATDDEDM_REFRESHRATES = 0x1;
constexpr uint32_t PLATDDPCAPS_8BIT = 0x4;
constexpr uint32_t PLATDDPCAPS_ALLOW256 = 0x40;

struct PLATDDPALETTEENTRY {
    uint8_t red, green, blue, flags;
};

// The display object. A creation asks for a driver (null: the default) or
// for the emulation layer alone.
int32_t platddcreate(const uint8_t driverid[16], int emulationonly, PLATDD **out);
// The second interface of the object: the same object with one more
// reference (hosts hand objects to each other through it).
int32_t platddquery2(PLATDD *dd, PLATDD **out);
int platddaddref(PLATDD *dd);
// Drops a reference; the last one frees the object with every surface,
// palette and clipper it made, and gives the desktop its mode back.
int platddrelease(PLATDD *dd);
int32_t platddgetcaps(PLATDD *dd, PLATDDCAPS *driver, PLATDDCAPS *emulation);
int32_t platddsetcooperativelevel(PLATDD *dd, PLATHWND window, uint32_t flags);
// Calls back for every mode; the callback answers 1 to go on, 0 to stop.
typedef int (*PLATDDMODEFUNC)(const PLATDDSURFACEDESC *mode, void *context);
int32_t platddenumdisplaymodes(PLATDD *dd, uint32_t flags, void *context, PLATDDMODEFUNC callback);
int32_t platddsetdisplaymode(PLATDD *dd, int width, int height, int bitcount, uint32_t refresh, uint32_t flags);
int32_t platddgetdisplaymode(PLATDD *dd, PLATDDSURFACEDESC *mode);
int32_t platddcreatesurface(PLATDD *dd, const PLATDDSURFACEDESC *description, PLATDDSURFACE **out);
int32_t platddcreatepalette(PLATDD *dd, uint32_t flags, const PLATDDPALETTEENTRY *entries, PLATDDPALETTE **out);
int32_t platddcreateclipper(PLATDD *dd, uint32_t flags, PLATDDCLIPPER **out);
int32_t platddfliptogdi(PLATDD *dd);
int32_t platddgetmonitorfrequency(PLATDD *dd, uint32_t *hertz);
int32_t platddgetverticalblankstatus(PLATDD *dd, int *inblank);
int32_t platddwaitforverticalblank(PLATDD *dd, uint32_t flags);
// Waits for the display's next vertical refresh, which shows the screen's
// picture as it stands, and then for count - 1 refreshes more: what a flip
// or a buffer swap synchronised to the refresh waits for. At once on a
// backend that shows nothing (headless, tests), and for a count below 1.
void platddwaitrefresh(int count);
// Lists the drivers: (identifier or null for the primary driver,
// description, name, context); the callback answers 1 to go on.
typedef int (*PLATDDDRIVERFUNC)(const uint8_t *driverid, const char *description, const char *name,
                                void *context);
int32_t platddenumdrivers(PLATDDDRIVERFUNC callback, void *context);

// Surfaces.
int32_t platddslock(PLATDDSURFACE *s, PLATDDSURFACEDESC *description, uint32_t flags);
int32_t platddsunlock(PLATDDSURFACE *s, void *pixels);
int32_t platddsislost(PLATDDSURFACE *s);
int32_t platddsrestore(PLATDDSURFACE *s);
int32_t platddsflip(PLATDDSURFACE *s, PLATDDSURFACE *target, uint32_t flags);
int32_t platddsblt(PLATDDSURFACE *target, const PLATDDRECT *targetrect, PLATDDSURFACE *source,
                   const PLATDDRECT *sourcerect, uint32_t flags, const PLATDDBLTFX *fx);
int32_t platddsgetflipstatus(PLATDDSURFACE *s, uint32_t flags);
int32_t platddsgetbltstatus(PLATDDSURFACE *s, uint32_t flags);
int32_t platddsgetsurfacedesc(PLATDDSURFACE *s, PLATDDSURFACEDESC *description);
int32_t platddsgetattachedsurface(PLATDDSURFACE *s, uint32_t caps, PLATDDSURFACE **out);
int32_t platddssetpalette(PLATDDSURFACE *s, PLATDDPALETTE *palette);
int32_t platddssetclipper(PLATDDSURFACE *s, PLATDDCLIPPER *clipper);
int32_t platddssetcolorkey(PLATDDSURFACE *s, uint32_t flags, uint32_t low, uint32_t high);
// The surface's second interface, which pins its memory in place.
int32_t platddspagelock(PLATDDSURFACE *s, uint32_t flags);
int32_t platddspageunlock(PLATDDSURFACE *s, uint32_t flags);
// Frees the surface and the back buffers attached to it.
int platddsrelease(PLATDDSURFACE *s);

// Palettes and clippers.
int32_t platddpsetentries(PLATDDPALETTE *p, uint32_t flags, int first, int count, const PLATDDPALETTEENTRY *entries);
int32_t platddpgetentries(PLATDDPALETTE *p, uint32_t flags, int first, int count, PLATDDPALETTEENTRY *out);
int platddprelease(PLATDDPALETTE *p);
int32_t platddcsethwnd(PLATDDCLIPPER *c, uint32_t flags, PLATHWND window);
int platddcrelease(PLATDDCLIPPER *c);

// The backend's part: told (outside the display's lock) whenever the
// screen's picture may have changed. Null for a backend that shows nothing.
struct PLATDISPLAYBACKEND {
    const char *name;
    void (*present)(void);
    // Waits until the screen's picture has been shown once more (the
    // vertical blank of a backend that shows pictures). Null: no wait.
    void (*waitpresent)(void);
};
extern const PLATDISPLAYBACKEND platdisplaynull;
extern const PLATDISPLAYBACKEND *platdisplaybackend;

// What the screen shows: the front page of the current primary, rows packed
// (width x bytes per pixel each). 0 when there is no primary.
struct PLATDDSCANOUT {
    int width, height, bitcount;
    uint32_t rmask, gmask, bmask; // of 16-, 24- and 32-bit screens
    std::vector<uint8_t> pixels;
    PLATDDPALETTEENTRY palette[256]; // the primary's palette, 8-bit screens
};
int platddscanout(PLATDDSCANOUT *out);
// The scan-out's rectangle (left, top, width, height; inside it) as
// 0xRRGGBB words, rows packed: palette entries for 8-bit screens, each
// field of a 16-bit pixel widened to 8 bits by repeating its top bits.
void platddscanoutrgb(const PLATDDSCANOUT *s, int left, int top, int width, int height, uint32_t *out);

// The null device, for tests and headless runs. Reset it with
// platnulldisplayreset while no display object exists.
enum { PLATNULL_MAXMODES = 64, PLATNULL_MAXSCRIPT = 16 };
struct PLATNULLMODESTRUCT {
    int width, height, bitcount;
    int depth;      // 15 for a 16-bit 5-5-5 mode
    uint32_t refresh;
    int backbuffers; // reported by the enumeration
    int modex;      // a mode-X mode: its primary is a mode-X surface
};
// One scripted answer of SetDisplayMode: the result, and the size and bit
// count actually set (0: as asked).
struct PLATNULLSETMODESTRUCT {
    int32_t result;
    int width, height, bitcount;
};
struct PLATNULLDISPLAYSTRUCT {
    PLATNULLMODESTRUCT modes[PLATNULL_MAXMODES];
    int modecount;
    int extramodes;        // the enumeration lists this many more modes when asked for every mode a second time
    int desktopbitcount;   // the desktop's depth (its size is platnulldesktop's)
    PLATDDCAPS hal, hel;   // the driver's and the emulation layer's capabilities
    int failhal, failhel;  // creating the object for the driver / the emulation layer fails
    int failquery;         // the second interface cannot be had
    int failcooperative;
    int failenumerate;
    int failpalette;
    // SetDisplayMode answers from the script, one entry per call, then
    // normally. A mode with no such entry in the list is INVALIDMODE.
    PLATNULLSETMODESTRUCT setmode[PLATNULL_MAXSCRIPT];
    int setmodecount;
    uint32_t failsurfacecaps; // creating a surface that asks for any of these caps fails
    int failsurfaces;         // this many next creations fail
    int faillocks;            // this many next locks fail with faillockcode
    int32_t faillockcode;
    int failrestore;          // Restore fails (the surface stays lost)
    int flipbusy;             // GetFlipStatus reports a flip in progress this many times after each flip
    int nosurface2;           // the page lock's interface cannot be had
    int exclusivelost;        // mode sets answer NOEXCLUSIVEMODE (another program has the screen)
};
extern PLATNULLDISPLAYSTRUCT platnulldisplay;
void platnulldisplayreset(void);
// Every surface is lost, as when another program takes the screen.
void platnulllosesurfaces(void);

// Calls made so far (reset by platnulldisplayreset).
struct PLATDDCOUNTERS {
    int creates, objects;   // creations asked for; objects alive
    int setmodes, surfaces; // mode sets; surfaces alive
    int locks, unlocks, flips, blts, fills, restores;
    int64_t bltpixels; // pixels written by blits and fills
    int setentries, pagelocks, pageunlocks;
};
extern PLATDDCOUNTERS platddcounters;

// The 3D card's output, as its pass-through shows it: while the card shows
// a picture, the screen is the card's front buffer (16-bit 5-6-5, rows
// stride bytes apart, copied) in place of the primary's front page; null
// pixels give the screen back to the primary. The backend is told.
void platddcardpicture(const uint16_t *pixels, int width, int height, int stride);

#endif
