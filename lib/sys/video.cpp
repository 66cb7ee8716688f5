// Video windows: records over display surfaces, made by the display layer
// when it configures its pages and updated whenever a surface is locked at
// a new address.
#include "lib/sys/video.h"

#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"

// Builds window records over the pixels of display surfaces, keeps them in step when the pixels
// move, and takes them down. makevideowindow fills a static page record or a reserved block and
// gives it two tables of byte offsets, one for rows and one for columns. updatevideowindow later
// swaps the picture address and rebuilds the rows only for a new row length. Locks go through the
// shared windisplay, and freevideowindow gives back the tables and any reserved block.
#define VWPATH "win\\vidwin"

WINDOWSTRUCT *makevideowindow(int width, int height, int rowbytes, int depth, int where, uint8_t *picture,
                              PLATDDSURFACE *surface)
{
    if (width < 0 || width > VIDEOWINDOW_MAXWIDTH || height < 0 || height > VIDEOWINDOW_MAXHEIGHT) {
        FATAL(VWPATH, "makevideowindow - INVALID WINDOW DIMENSIONS\nrequested: %dx%d maximum: %dx%d\n", width, height,
              VIDEOWINDOW_MAXWIDTH, VIDEOWINDOW_MAXHEIGHT);
        return nullptr;
    }
    if (depth == 0)
        depth = screendepth != 0 ? screendepth : 8;
    WINDOWSTRUCT *w;
    void *block = nullptr;
    if (where == VIDEOWINDOW_DISPLAY) {
        w = getdisplaywindow();
    } else if (where == VIDEOWINDOW_BACK) {
        w = getbackwindow();
    } else {
        SETREPORT(VWPATH);
        block = reservememadr("VIDWIND", (int32_t)sizeof(WINDOWSTRUCT), where);
        if (block == nullptr) {
            FATAL(VWPATH, "makevideowindow - OUT OF MEMORY\nrequested: %dx%d available: %d\n", width, height,
                  largestfreeblock());
            return nullptr;
        }
        w = (WINDOWSTRUCT *)block;
    }
    memset(w, 0, sizeof *w);
    // An odd depth is rounded up to the next even number for the column offsets: 15 becomes 16,
    // while 8, 16 and 32 stay as they are.
    int bits = (depth + 1) & ~1;
    w->id = WINDOW_ID;
    w->width = width;
    w->height = height;
    // The memset left minx and miny at 0, so the clip rectangle starts as the whole window; maxx
    // and maxy lie one past the last pixel.
    w->maxx = width;
    w->maxy = height;
    w->bpp = (uint8_t)depth;
    w->type = (uint8_t)depthshapetype(depth);
    w->isvideo = 0xFF;
    w->picture = picture;
    w->rowbytes = rowbytes;
    w->surface = surface;
    // Stays null for the two static records, which own no block.
    w->block = block;
    w->rowtable = allocrow(0, rowbytes, 0, height);
    // The shift by 3 turns bits into bytes: at 16 bits, column 3 starts at 3 * 16 / 8 = 6.
    w->columntable = allocrow(0, bits, 3, width);
    // Either table may have failed alone, so both are given back and the record is wiped before
    // the report.
    if (w->rowtable == nullptr || w->columntable == nullptr) {
        removewindow(w->rowtable);
        removewindow(w->columntable);
        memset(w, 0, sizeof *w);
        if (block != nullptr)
            freememadr(block);
        FATAL(VWPATH, "makevideowindow - OUT OF ROW SPACE\nrequested: %dx%d\n", width, height);
        return nullptr;
    }
    return w;
}

void updatevideowindow(WINDOWSTRUCT *w, int rowbytes, uint8_t *picture)
{
    if (w == nullptr)
        w = &windowcurrent;
    w->picture = picture;
    // With an unchanged row length the offsets still hold, because they are relative to the
    // picture address.
    if (rowbytes != w->rowbytes) {
        removewindow(w->rowtable);
        w->rowtable = allocrow(0, rowbytes, 0, w->height);
        if (w->rowtable == nullptr) {
            int width = w->width, height = w->height;
            // Nothing may be drawn through a window without rows.
            w->width = w->height = 0;
            FATAL(VWPATH, "updatevideowindow - OUT OF ROW SPACE\nrequested: %dx%d\n", width, height);
            return;
        }
        w->rowbytes = rowbytes;
    }
    setwindowclip(w, w->minx, w->miny, w->maxx, w->maxy);
}

void freevideowindow(WINDOWSTRUCT *w)
{
    if (w == nullptr || w->id != WINDOW_ID)
        return;
    removewindow(w->rowtable);
    removewindow(w->columntable);
    // Static records never came from reservememadr, so they are cleared instead of freed.
    if (w == getdisplaywindow() || w == getbackwindow())
        memset(w, 0, sizeof *w);
    else
        freememadr(w->block);
}

void lockvideowindow(WINDOWSTRUCT *w)
{
    if (w != nullptr && w->surface != nullptr)
        locksurface(&windisplay, (PLATDDSURFACE *)w->surface, w);
}

void unlockvideowindow(WINDOWSTRUCT *w)
{
    // Acts only when the display's locked surface is this window's, so a lock held on another
    // surface stays.
    if (w != nullptr && w->surface != nullptr && windisplay.lockedsurface.load() == w->surface)
        unlocksurface(&windisplay);
}

WINDOWSTRUCT *videowindowdefadr(int width, int where, int depth, int height)
{
    if (depth != 0 && depth != windisplay.depth) {
        FATAL(VWPATH, "videowindowdefadr - DEPTHS DIFFERENT THAN THAT OF THE DISPLAY NOT YET SUPPORTED.\n");
        return nullptr;
    }
    PLATDDSURFACE *s =
        makesurface(&windisplay, width, height, windisplay.bitcount, 0, 0, PLATDDSCAPS_OFFSCREENPLAIN, nullptr);
    if (s == nullptr)
        return nullptr;
    int w = 0, h = 0, pitch = 0, bits = 0;
    uint8_t *pixels = nullptr;
    // The record is built from what the surface reports, since its pitch can exceed the width in
    // bytes.
    getsurfaceinfo(s, &w, &h, &pitch, &pixels, &bits);
    WINDOWSTRUCT *window = makevideowindow(w, h, pitch, bits, where, pixels, s);
    // No record took the surface over, so it is released here.
    if (window == nullptr)
        releasesurface(&windisplay, s);
    return window;
}
