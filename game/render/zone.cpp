// Screen-update zones of the software path: every dynamic drawer reports
// the rectangles it draws into; each frame the union of this frame's and
// last frame's rectangles is copied from the draw window to the display.
// The background under them comes back from the cache when the next frame
// starts its figures, so between frames the draw window is the picture on
// the screen (a screenshot writes it).
#include <algorithm>
#include <climits>
#include <cstdio>

#include "game/render/render.h"
#include "game/render/scene.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/move.h"
#include "lib/gfx/window.h"

ZONELISTSTRUCT zones;

namespace {

bool inuse(void)
{
    return acceleratorflag == 0 && zones.block != nullptr;
}

void copyrect(const ZONESTRUCT &r, const WINDOWSTRUCT *source)
{
    setclip(r.minx, r.miny, r.maxx + 1, r.maxy + 1);
    copyshape(reinterpret_cast<const SHAPESTRUCT *>(source->picture), 0, 0);
}

// Adds the part of n that the list does not cover yet, as rectangles that
// overlap nothing listed. Where n meets a listed rectangle e, the pieces of
// n above and below e (its full width) and beside e (within e's rows) are
// merged on their own against the rectangles after e: the pieces never
// overlap one another, so no area is split twice and the work stays
// proportional to what the frame draws, however much its rectangles
// overlap (a sky full of fireworks).
void mergeinto(ZONESTRUCT n, int from)
{
    if (n.minx > n.maxx || n.miny > n.maxy)
        return;
    for (int i = from; i < zones.merged; i++) {
        const ZONESTRUCT e = zones.merge[i];
        if (n.minx > e.maxx || n.maxx < e.minx || n.miny > e.maxy || n.maxy < e.miny)
            continue;
        int32_t rowsmin = std::max(n.miny, e.miny), rowsmax = std::min(n.maxy, e.maxy);
        // Each bound moves by one only where e lies strictly inside n's
        // bound, so nothing overflows.
        if (e.miny > n.miny)
            mergeinto({n.minx, n.miny, n.maxx, e.miny - 1}, i + 1);
        if (e.maxy < n.maxy)
            mergeinto({n.minx, e.maxy + 1, n.maxx, n.maxy}, i + 1);
        if (e.minx > n.minx)
            mergeinto({n.minx, rowsmin, e.minx - 1, rowsmax}, i + 1);
        if (e.maxx < n.maxx)
            mergeinto({e.maxx + 1, rowsmin, n.maxx, rowsmax}, i + 1);
        return;
    }
    if (zones.merged >= zones.capacity) {
        zones.overflow = 1;
        return;
    }
    zones.merge[zones.merged++] = n;
}

} // namespace

void ZONE_Alloc(int n)
{
    if (acceleratorflag != 0 || n <= 0)
        return;
    ZONE_Free();
    char name[32];
    snprintf(name, sizeof name, "lbZONE%d", n);
    zones.block = static_cast<ZONESTRUCT *>(reservememadr(name, static_cast<int32_t>(n * 48), 0));
    zones.capacity = zones.block != nullptr ? n : 0;
    ZONE_Reset();
}

void ZONE_Free(void)
{
    if (zones.block != nullptr)
        freememadr(zones.block);
    zones = {};
}

void ZONE_Reset(void)
{
    zones.current = zones.block;
    zones.previous = zones.block != nullptr ? zones.block + zones.capacity : nullptr;
    zones.merge = zones.block != nullptr ? zones.block + 2 * zones.capacity : nullptr;
    zones.currentcount = zones.previouscount = zones.merged = 0;
    zones.open = nullptr;
    zones.overflow = 0;
    zones.restorewhole = 0;
    zones.pending = 0;
}

void ZONE_OpenRect(void)
{
    if (!inuse())
        return;
    if (zones.currentcount >= zones.capacity) {
        // More rectangles than the list holds: this frame goes whole.
        zones.overflow = 1;
        zones.open = nullptr;
        return;
    }
    ZONESTRUCT &r = zones.current[zones.currentcount++];
    r = {0x7FFFFFFF, 0x7FFFFFFF, INT32_MIN, INT32_MIN};
    zones.open = &r;
}

void ZONE_GrowRect(int x, int y)
{
    if (!inuse() || zones.open == nullptr)
        return;
    ZONESTRUCT &r = *zones.open;
    r.minx = std::min(r.minx, x);
    r.miny = std::min(r.miny, y);
    r.maxx = std::max(r.maxx, x);
    r.maxy = std::max(r.maxy, y);
}

void ZONE_AddRect(int x, int y, int w, int h)
{
    if (!inuse())
        return;
    ZONE_OpenRect();
    ZONE_GrowRect(x, y);
    ZONE_GrowRect(x + w - 1, y + h - 1);
}

void ZONE_MergeRect(const ZONESTRUCT *rect)
{
    mergeinto(*rect, 0);
}

void ZONE_BuildMerged(void)
{
    zones.merged = 0;
    for (int i = 0; i < zones.previouscount; i++)
        ZONE_MergeRect(&zones.previous[i]);
    for (int i = 0; i < zones.currentcount; i++)
        ZONE_MergeRect(&zones.current[i]);
}

void ZONE_Flush(void)
{
    if (!inuse() || renderstate.drawwindow == nullptr)
        return;
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    ZONE_BuildMerged();
    if (isdisplaymodex()) {
        // The page on a mode-X screen cannot be drawn into: the picture
        // goes whole to the back page, which the flip shows (a 320-wide
        // picture, so copying it all costs little).
        if (windowback.id == WINDOW_ID && backwindow()) {
            resetclip();
            copyshape(reinterpret_cast<const SHAPESTRUCT *>(renderstate.drawwindow->picture), 0, 0);
            pageflip();
        }
    } else if (windowdisplay.id == WINDOW_ID && displaywindow()) {
        if (zones.overflow) {
            // Too many rectangles to follow: the whole picture goes to
            // the screen.
            resetclip();
            copyshape(reinterpret_cast<const SHAPESTRUCT *>(renderstate.drawwindow->picture), 0, 0);
        } else {
            for (int i = 0; i < zones.merged; i++)
                copyrect(zones.merge[i], renderstate.drawwindow);
        }
    }
    restorewindowstate(saved);
    // This frame's list becomes last frame's; an overflowing frame was
    // copied whole, so the next frame starts with a full copy too and puts
    // the whole background back. Two flushes with no frame between them
    // (an in-game screen of its own) keep both lists for the restore.
    bool whole = zones.overflow || (zones.pending && zones.restorewhole);
    if (!whole && zones.pending) {
        if (zones.previouscount + zones.currentcount <= zones.capacity) {
            for (int i = 0; i < zones.currentcount; i++)
                zones.previous[zones.previouscount++] = zones.current[i];
        } else {
            whole = true;
        }
    } else {
        ZONESTRUCT *old = zones.previous;
        zones.previous = zones.current;
        zones.previouscount = zones.currentcount;
        zones.current = old;
    }
    if (whole)
        zones.previouscount = 0;
    zones.currentcount = 0;
    zones.open = nullptr;
    zones.restorewhole = whole;
    zones.pending = 1;
    if (zones.overflow)
        renderstate.fullrefresh = 1;
    zones.overflow = 0;
}

void ZONE_RestoreBackground(void)
{
    if (!inuse() || renderstate.drawwindow == nullptr || renderstate.cachewindow == nullptr)
        return;
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    setcurrentwindow(renderstate.drawwindow);
    if (zones.restorewhole) {
        resetclip();
        copyshape(reinterpret_cast<const SHAPESTRUCT *>(renderstate.cachewindow->picture), 0, 0);
    } else {
        for (int i = 0; i < zones.previouscount; i++)
            copyrect(zones.previous[i], renderstate.cachewindow);
    }
    zones.restorewhole = 0;
    zones.pending = 0;
    restorewindowstate(saved);
}
