// The display's half of the window module: locking the surface of a window
// made current, showing the back page (the part of pageflip inside the
// display lock), the surface-lock guard and the palette hand-over.
#include <cstring>

#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"

#define PFPATH "cmn\\window"

static int displaylockwindow(WINDOWSTRUCT *window)
{
    if (window == nullptr || window->surface == nullptr)
        return locksurface(&windisplay, nullptr, window);
    return locksurface(&windisplay, (PLATDDSURFACE *)window->surface, window);
}

static int displayrelock(void) { return relocksurface(&windisplay); }

static void displayrelease(WINDOWSTRUCT *window) { releasesurface(&windisplay, (PLATDDSURFACE *)window->surface); }

// With a flipping chain the pages change places; with one page the back
// page is copied: a blit from a back surface, or the library window drawn
// as a shape.
static void displayflip(void)
{
    WINDISPLAYSTRUCT *d = &windisplay;
    if (graphicsstate != GRAPHICS_UP)
        return;
    enterdisplaylock();
    if (d->primary != nullptr && surfacelost(d->primary) == PLATDD_OK && d->backwin != nullptr) {
        if (d->flipchain > 1) {
            flipsurface(d, 1);
        } else if (d->modex) {
            FATAL(PFPATH, "pageflip - NO SINGLE PAGE COPY IN MODE X\n");
        } else if (d->back != nullptr) {
            bltsurface(d->back, 0, 0, d->width, d->height, d->primary, 0, 0, d->width, d->height, 0);
        } else {
            WINDOWSTRUCT *back = getbackwindow();
            displaywindow();
            copyshape((const SHAPESTRUCT *)back->picture, 0, 0);
            releasewindow();
        }
    }
    leavedisplaylock();
}

static int displaysurfacelocked(void)
{
    return graphicsstate == GRAPHICS_UP && windisplay.lockedsurface.load() != nullptr;
}

// The palette copy's entries go to an 8-bit display. A display on the
// desktop gives back the colours it really took.
static void displaypalette(int first, int count)
{
    WINDISPLAYSTRUCT *d = &windisplay;
    if (graphicsstate != GRAPHICS_UP || d->bitcount > 8 || count <= 0)
        return;
    for (int i = first; i < first + count; i++) {
        uint32_t c = argbpalette[i];
        d->entries[i] = PLATDDPALETTEENTRY{(uint8_t)(c >> 16), (uint8_t)(c >> 8), (uint8_t)c, 0};
    }
    if (first < d->dirtyfirst)
        d->dirtyfirst = (int16_t)first;
    if (first + count - 1 > d->dirtylast)
        d->dirtylast = (int16_t)(first + count - 1);
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    releasewindow();
    setwinpalette(d);
    if (!d->fullscreen.load() && d->palette != nullptr)
        for (int i = 0; i < PALETTE_ENTRIES; i++) {
            const PLATDDPALETTEENTRY &e = d->entries[i];
            argbpalette[i] = (argbpalette[i] & 0xFF000000u) | (uint32_t)e.red << 16 | (uint32_t)e.green << 8 | e.blue;
        }
    restorewindowstate(saved);
}

static int displaymodex(void) { return windisplay.modex; }

void installdisplayhooks(void)
{
    windowhooks = {displaylockwindow, displayrelock,       displayrelease, displayflip,
                   displaysurfacelocked, displaypalette, displaymodex};
}
