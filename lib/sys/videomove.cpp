// Moves of rectangles between video windows: blits between their surfaces,
// clipped as the drawing routines clip.
#include <algorithm>
#include <cstdint>

#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/video.h"

// Turns moves, reads, fills and scaled copies between windows into blits on the surfaces behind
// them. Each routine first releases the current window, then refuses windows that have no surface.
// The unscaled moves and the fill next cut the rectangle and drop it if nothing is left, while the
// scaled copy works out its target size from a 16.16 factor.
#define VMPATH "win\\vidmov"

// Reads through the pointer without a test, so callers check the window first.
static PLATDDSURFACE *surfaceof(const WINDOWSTRUCT *w) { return (PLATDDSURFACE *)w->surface; }

void movevideowindow(WINDOWSTRUCT *source, WINDOWSTRUCT *target, int x, int y, int colourkey)
{
    // Comes before the checks, so even a refused call ends drawing.
    releasewindow();
    if (source == nullptr || target == nullptr || source->surface == nullptr || target->surface == nullptr) {
        FATAL(VMPATH, "movevideowindow - MUST BE CALLED WITH TWO VIDEO WINDOWS");
        return;
    }
    // The sums are made in 64 bits because x plus a width can overflow an int near its limits;
    // after clipping the results fit again.
    int64_t x0 = std::max<int64_t>(x, target->minx), y0 = std::max<int64_t>(y, target->miny);
    int64_t x1 = std::min<int64_t>((int64_t)x + source->width, target->maxx);
    int64_t y1 = std::min<int64_t>((int64_t)y + source->height, target->maxy);
    if (x1 <= x0 || y1 <= y0)
        return;
    int w = (int)(x1 - x0), h = (int)(y1 - y0);
    // What was cut from the left or top is skipped in the source too: with x = 3 and a clip
    // starting at 100, reading begins at source column 97.
    bltsurface(surfaceof(source), (int)(x0 - x), (int)(y0 - y), w, h, surfaceof(target), (int)x0, (int)y0, w, h,
               colourkey ? BLT_KEYSRC : 0);
}

void readvideowindow(WINDOWSTRUCT *source, WINDOWSTRUCT *target, int x, int y)
{
    releasewindow();
    if (source == nullptr || target == nullptr || source->surface == nullptr || target->surface == nullptr) {
        FATAL(VMPATH, "readvideowindow - MUST BE CALLED WITH TWO VIDEO WINDOWS");
        return;
    }
    // Parts outside the source are cut; a negative position moves the
    // target's start instead.
    int64_t sx0 = std::max<int64_t>(x, 0), sy0 = std::max<int64_t>(y, 0);
    // Here x and y are a position in the source, and the target's full size sets how much is read.
    int64_t sx1 = std::min<int64_t>((int64_t)x + target->width, source->width);
    int64_t sy1 = std::min<int64_t>((int64_t)y + target->height, source->height);
    if (sx1 <= sx0 || sy1 <= sy0)
        return;
    int w = (int)(sx1 - sx0), h = (int)(sy1 - sy0);
    // With x = -5 and a target 20 wide, 15 columns are read from source column 0 and land at
    // target column 5.
    bltsurface(surfaceof(source), (int)sx0, (int)sy0, w, h, surfaceof(target), (int)(sx0 - x), (int)(sy0 - y), w, h,
               0);
}

void fillvideowindow(WINDOWSTRUCT *window, int x, int y, int width, int height, uint32_t colour)
{
    releasewindow();
    if (window == nullptr || window->surface == nullptr) {
        FATAL(VMPATH, "fillvideowindow - MUST BE CALLED WITH VIDEO WINDOW");
        return;
    }
    int64_t x0 = std::max<int64_t>(x, window->minx), y0 = std::max<int64_t>(y, window->miny);
    int64_t x1 = std::min<int64_t>((int64_t)x + width, window->maxx);
    int64_t y1 = std::min<int64_t>((int64_t)y + height, window->maxy);
    // Also catches a zero or negative width or height, which leaves the end at or before the
    // start.
    if (x1 <= x0 || y1 <= y0)
        return;
    fillsurface(surfaceof(window), (int)x0, (int)y0, (int)(x1 - x0), (int)(y1 - y0), colour);
}

void copyvideowindow(WINDOWSTRUCT *source, int x, int y, int width, int height, WINDOWSTRUCT *target, int tx, int ty,
                     int32_t scale, int colourkey)
{
    releasewindow();
    if (source == nullptr || target == nullptr || source->surface == nullptr || target->surface == nullptr) {
        FATAL(VMPATH, "copyvideowindow - MUST BE CALLED WITH TWO VIDEO WINDOWS");
        return;
    }
    // Adding 0x8000 rounds to the nearest pixel: 3 pixels at half size (0x8000) give 1.5, which
    // becomes 2.
    int64_t tw = ((int64_t)width * scale + 0x8000) >> 16;
    int64_t th = ((int64_t)height * scale + 0x8000) >> 16;
    // A small scale can round a side to 0, and then nothing is copied; the upper limit keeps the
    // casts to int below from losing bits.
    if (width <= 0 || height <= 0 || tw <= 0 || th <= 0 || tw > INT32_MAX || th > INT32_MAX)
        return;
    bltsurface(surfaceof(source), x, y, width, height, surfaceof(target), tx, ty, (int)tw, (int)th,
               colourkey ? BLT_KEYSRC : 0);
}
