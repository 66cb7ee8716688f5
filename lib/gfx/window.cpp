// The current window and its siblings: selecting a window for drawing, the
// clip rectangle, single pixels, showing the drawn page and the guard
// against blocking calls while a display surface is locked.
#include "lib/gfx/window.h"

#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/gfx/pixio.h"

#define WPATH "cmn\\window"

WINDOWSTRUCT windowcurrent;
WINDOWSTRUCT windowdisplay;
WINDOWSTRUCT windowback;
WINDOWSTRUCT *scratchwindow;
int screendepth;

// Without a display: a memory window locks trivially, a window over a
// display surface cannot be locked, and there is nothing to show.
static int nodisplaylock(WINDOWSTRUCT *window) { return window == nullptr || window->surface == nullptr; }
static int nodisplayrelock(void) { return 0; }
static void nodisplayrelease(WINDOWSTRUCT *) {}
static void nodisplayflip(void) {}
static int nodisplaylocked(void) { return 0; }
static void nodisplaypalette(int, int) {}
static int nodisplaymodex(void) { return 0; }

WINDOWHOOKSTRUCT windowhooks = {nodisplaylock,   nodisplayrelock,  nodisplayrelease, nodisplayflip,
                                nodisplaylocked, nodisplaypalette, nodisplaymodex};

void resetwindowhooks(void)
{
    windowhooks = {nodisplaylock,   nodisplayrelock,  nodisplayrelease, nodisplayflip,
                   nodisplaylocked, nodisplaypalette, nodisplaymodex};
}

int isdisplaymodex(void) { return windowhooks.modex(); }

int setcurrentwindow(WINDOWSTRUCT *window)
{
    if (window != nullptr && !validatewindow(window))
        return 0;
    int locked = windowhooks.lock(window);
    if (window == nullptr) {
        // Width, height and clip all 0: every clipped drawing draws nothing
        // until a window is made current.
        memset(&windowcurrent, 0, sizeof windowcurrent);
        windowcurrent.bpp = windowdisplay.bpp;
        windowcurrent.type = windowdisplay.type;
        windowcurrent.isvideo = windowdisplay.isvideo;
        windowcurrent.columntable = windowdisplay.columntable;
        return locked;
    }
    if (locked) {
        windowcurrent = *window;
        return 1;
    }
    // The surface could not be locked: drawing goes on harmlessly into a
    // small scratch window until a later lock succeeds.
    if (scratchwindow == nullptr)
        scratchwindow = createwindow(WINDOW_SCRATCHSIZE, WINDOW_SCRATCHSIZE, screendepth, 1);
    if (scratchwindow != nullptr)
        windowcurrent = *scratchwindow;
    else
        memset(&windowcurrent, 0, sizeof windowcurrent); // width 0: nothing is drawn
    return 0;
}

int displaywindow(void)
{
    if (isdisplaymodex() && checkswitch)
        FATAL(WPATH, "displaywindow - DOES NOT WORK IN THIS DISPLAY MODE (isdisplaymodex()=%d)\n",
              isdisplaymodex());
    return setcurrentwindow(&windowdisplay);
}

int backwindow(void) { return setcurrentwindow(&windowback); }
int releasewindow(void) { return setcurrentwindow(nullptr); }
WINDOWSTRUCT *getdisplaywindow(void) { return &windowdisplay; }
WINDOWSTRUCT *getbackwindow(void) { return &windowback; }

void savewindowstate(WINDOWSTRUCT *buffer)
{
    buffer[0] = windowcurrent;
    buffer[1] = windowdisplay;
}

void restorewindowstate(const WINDOWSTRUCT *buffer)
{
    // The saved record may be the empty one of a released window: restoring
    // it must not be a fatal report.
    int checks = checkswitch;
    checkswitch = 0;
    WINDOWSTRUCT saved = buffer[0];
    setcurrentwindow(&saved);
    checkswitch = checks;
    windowdisplay = buffer[1];
}

void setwindowclip(WINDOWSTRUCT *w, int minx, int miny, int maxx, int maxy)
{
    auto clampx = [w](int v) { return v < 0 ? 0 : v > w->width ? w->width : v; };
    auto clampy = [w](int v) { return v < 0 ? 0 : v > w->height ? w->height : v; };
    w->minx = clampx(minx);
    w->miny = clampy(miny);
    w->maxx = clampx(maxx);
    w->maxy = clampy(maxy);
}

void setclip(int minx, int miny, int maxx, int maxy) { setwindowclip(&windowcurrent, minx, miny, maxx, maxy); }

void resetclip(void) { setclip(0, 0, windowcurrent.width, windowcurrent.height); }

void pageflip(void)
{
    releasewindow();
    windowhooks.flip();
}

static uint8_t *pixeladdress(int x, int y)
{
    return windowcurrent.picture + windowcurrent.rowtable[y] + windowcurrent.columntable[x];
}

static int inclip(int x, int y)
{
    const WINDOWSTRUCT &w = windowcurrent;
    return x >= w.minx && x < w.maxx && y >= w.miny && y < w.maxy;
}

void writepixel(int x, int y, uint32_t colour)
{
    if (!inclip(x, y))
        return;
    uint8_t *p = pixeladdress(x, y);
    switch (windowcurrent.bpp) {
    case 4:
        // Only the pixel's own nibble: a wider colour would spill into the
        // neighbour sharing the byte.
        colour &= 0xF;
        *p = x & 1 ? (uint8_t)((*p & 0x0F) | (colour << 4)) : (uint8_t)((*p & 0xF0) | colour);
        break;
    case 8:
        *p = (uint8_t)colour;
        break;
    case 15:
    case 16:
        st16(p, colour);
        break;
    case 24:
        st24(p, colour);
        break;
    case 32:
        st32(p, colour);
        break;
    default:
        if (checkswitch)
            FATAL(WPATH, "writepixel - INVALID CURRENTWINDOW. BPP %d\n", windowcurrent.bpp);
        break;
    }
}

uint32_t readpixel(int x, int y)
{
    if (!inclip(x, y))
        return 0;
    const uint8_t *p = pixeladdress(x, y);
    switch (windowcurrent.bpp) {
    case 4:
        return x & 1 ? *p >> 4 : *p & 0xF;
    case 8:
        return *p;
    case 15:
    case 16:
        return ld16(p);
    case 24:
        return ld24(p);
    case 32:
        return ld32(p);
    default:
        if (checkswitch)
            FATAL(WPATH, "readpixel - INVALID CURRENTWINDOW. BPP %d\n", windowcurrent.bpp);
        return 0;
    }
}

void donothing(void) {}

// Shell sort with the gap sequence 1, 4, 13, 40, ... (each 3h + 1). The
// order of equal keys is part of the result: fielders are ordered with it
// and linked machines must agree, so this is exactly this sort.
static const int32_t sortgaps[] = {1,    4,     13,    40,     121,    364,    1093,
                                   3280, 9841,  29524, 88573,  265720, 797161, 2147483647};

void sortpairs(int n, int32_t *keys, int32_t *values)
{
    int k = 1;
    while (sortgaps[k] < n)
        k++;
    while (--k >= 0) {
        int h = sortgaps[k];
        for (int i = h; i < n; i++) {
            int32_t key = keys[i], value = values[i];
            int j = i;
            for (; j >= h && key > keys[j - h]; j -= h) {
                keys[j] = keys[j - h];
                values[j] = values[j - h];
            }
            keys[j] = key;
            values[j] = value;
        }
    }
}
