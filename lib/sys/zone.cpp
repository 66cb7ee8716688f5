// The zone manager. Three lists of N zones live in one block: the zones of
// the frame being drawn, those of the frame shown last, and their merge,
// which holds no overlaps so that each changed pixel is copied once.
//
// The lists are bounded by N. A frame that registers more zones widens its
// last zone to cover them; a merge that would need more than N pieces
// becomes one rectangle bounding everything. Either way every changed
// pixel is still copied.
#include "lib/sys/zone.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/systask.h"
#include "lib/sys/video.h"

#define ZNPATH "win\\zones"

enum { ZONE_MAXCOUNT = 1 << 20 };

static ZONESTRUCT *zoneblock;
static int zonecount;                   // N
static ZONESTRUCT *currentlist, *previouslist, *mergelist;
static int currentcount, previouscount, mergecount;
static ZONESTRUCT *openzone;            // null until zoneinit: the "initialised" mark
static int fullclear;                   // frames still erased whole
static int mergeoverflow;
static ZONECLEARFUNC clearfunction;

static const ZONESTRUCT emptyzone = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};

static void defaultclear(void) { clearwindow(0); }

void zonefree(void)
{
    if (zoneblock != nullptr)
        freememadr(zoneblock);
    zoneblock = nullptr;
    openzone = nullptr;
    currentlist = previouslist = mergelist = nullptr;
    currentcount = previouscount = mergecount = 0;
}

void zonesetclear(ZONECLEARFUNC clear) { clearfunction = clear != nullptr ? clear : defaultclear; }

void zonereset(void)
{
    currentcount = previouscount = mergecount = 0;
    currentlist = zoneblock;
    previouslist = zoneblock + zonecount;
    mergelist = zoneblock + 2 * zonecount;
    openzone = currentlist;
    fullclear = 0;
}

void zoneinit(ZONECLEARFUNC clear, int count)
{
    zonecount = std::clamp(count, 1, (int)ZONE_MAXCOUNT);
    if (zoneblock != nullptr)
        zonefree();
    else
        addexitfunc(zonefree);
    char name[32];
    snprintf(name, sizeof name, "ZUZone %d", zonecount);
    SETREPORT(ZNPATH);
    zoneblock = (ZONESTRUCT *)reservememadr(name, 3 * zonecount * (int32_t)sizeof(ZONESTRUCT), 0);
    openzone = nullptr;
    if (zoneblock == nullptr)
        return;
    zonesetclear(clear);
    zonereset();
    fullclear = 2;
    currentcount = 0;
    zonenew();
    zoneaddrect(0, 0, INT_MAX, INT_MAX);
}

void zonenew(void)
{
    if (openzone == nullptr) {
        FATAL(ZNPATH, "zonenew - ZONE MANAGER NOT INITIALIZED.  MUST CALL zoneinit().\n");
        return;
    }
    // A full list: what comes now widens its last zone.
    if (currentcount >= zonecount) {
        openzone = &currentlist[zonecount - 1];
        return;
    }
    openzone = &currentlist[currentcount++];
    *openzone = emptyzone;
}

void zoneadd(int x, int y)
{
    if (openzone == nullptr) {
        FATAL(ZNPATH, "zoneadd - ZONE MANAGER NOT INITIALIZED.  MUST CALL zoneinit().\n");
        return;
    }
    openzone->minx = std::min(openzone->minx, (int32_t)x);
    openzone->miny = std::min(openzone->miny, (int32_t)y);
    openzone->maxx = std::max(openzone->maxx, (int32_t)x);
    openzone->maxy = std::max(openzone->maxy, (int32_t)y);
}

static int32_t saturate(int64_t v) { return (int32_t)std::clamp<int64_t>(v, INT_MIN, INT_MAX); }

void zoneaddrect(int x, int y, int width, int height)
{
    zonenew();
    zoneadd(x, y);
    zoneadd(saturate((int64_t)x + width - 1), saturate((int64_t)y + height - 1));
}

// Rectangles in 64 bits: the pieces around a zone at the integer limits
// reach one past them.
struct RECT64 {
    int64_t minx, miny, maxx, maxy;
};

static RECT64 intersect(const RECT64 &a, const RECT64 &b)
{
    return RECT64{std::max(a.minx, b.minx), std::max(a.miny, b.miny), std::min(a.maxx, b.maxx),
                  std::min(a.maxy, b.maxy)};
}
static bool nonempty(const RECT64 &r) { return r.minx <= r.maxx && r.miny <= r.maxy; }
static RECT64 widen(const ZONESTRUCT &z) { return RECT64{z.minx, z.miny, z.maxx, z.maxy}; }

static int insertsteps;                 // zoneinsert calls of the last merge

// Adds r to the merge list without overlaps, scanning from entry first on.
// Where r meets an entry p, only the parts of r outside p go on: the rows
// above p and below it at r's full width, and beside p only within p's
// rows, so that the pieces are disjoint and no area is split twice. The
// entries before p did not meet r, so they cannot meet its pieces either;
// each piece goes on scanning after p.
static void zoneinsert(const RECT64 &r, int first)
{
    insertsteps++;
    if (mergeoverflow)
        return;
    for (int i = first; i < mergecount; i++) {
        RECT64 p = widen(mergelist[i]);
        if (!nonempty(intersect(p, r)))
            continue;
        // Every piece starts at 0: what is split loses its negative rows
        // and columns, which lie outside every window.
        int64_t rowsfrom = std::max<int64_t>(p.miny, 0);
        const RECT64 around[4] = {
            {0, 0, INT_MAX, p.miny - 1},               // above
            {0, p.maxy + 1, INT_MAX, INT_MAX},         // below
            {0, rowsfrom, p.minx - 1, p.maxy},         // left
            {p.maxx + 1, rowsfrom, INT_MAX, p.maxy},   // right
        };
        for (const RECT64 &side : around) {
            RECT64 piece = intersect(r, side);
            if (nonempty(piece))
                zoneinsert(piece, i + 1);
        }
        return;
    }
    if (mergecount >= zonecount) {
        mergeoverflow = 1;
        return;
    }
    mergelist[mergecount++] = ZONESTRUCT{(int32_t)r.minx, (int32_t)r.miny, (int32_t)r.maxx, (int32_t)r.maxy};
}

int zonemerge(const ZONESTRUCT **zones)
{
    mergecount = 0;
    mergeoverflow = 0;
    insertsteps = 0;
    RECT64 bound{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (int pass = 0; pass < 2; pass++) {
        const ZONESTRUCT *list = pass == 0 ? previouslist : currentlist;
        int count = pass == 0 ? previouscount : currentcount;
        for (int i = 0; i < count; i++) {
            RECT64 r = widen(list[i]);
            if (!nonempty(r))
                continue; // a zone that never got a point
            bound = RECT64{std::min(bound.minx, r.minx), std::min(bound.miny, r.miny), std::max(bound.maxx, r.maxx),
                           std::max(bound.maxy, r.maxy)};
            zoneinsert(r, 0);
        }
    }
    if (mergeoverflow) {
        bound.minx = std::max<int64_t>(bound.minx, 0);
        bound.miny = std::max<int64_t>(bound.miny, 0);
        mergecount = 0;
        if (nonempty(bound))
            mergelist[mergecount++] =
                ZONESTRUCT{(int32_t)bound.minx, (int32_t)bound.miny, (int32_t)bound.maxx, (int32_t)bound.maxy};
    }
    if (zones != nullptr)
        *zones = mergelist;
    return mergecount;
}

int zonemergesteps(void) { return insertsteps; }

// A zone as a clip rectangle, whose maxima are exclusive.
static int clipmax(int32_t v) { return saturate((int64_t)v + 1); }

void zoneflip(void)
{
    int video = windowcurrent.isvideo == 0xFF;
    WINDOWSTRUCT *display = video ? getdisplaywindow() : nullptr;
    WINDOWSTRUCT *back = video ? getbackwindow() : nullptr;
    if (openzone == nullptr) {
        FATAL(ZNPATH, "zoneflip - ZONE MANAGER NOT INITIALIZED.  MUST CALL zoneinit().\n");
        return;
    }
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    const SHAPESTRUCT *picture = (const SHAPESTRUCT *)windowcurrent.picture;
    zonemerge(nullptr);
    if (video) {
        for (int i = 0; i < mergecount; i++) {
            const ZONESTRUCT &z = mergelist[i];
            setwindowclip(display, z.minx, z.miny, clipmax(z.maxx), clipmax(z.maxy));
            movevideowindow(back, display, 0, 0, 0);
        }
    } else {
        displaywindow();
        for (int i = 0; i < mergecount; i++) {
            const ZONESTRUCT &z = mergelist[i];
            setclip(z.minx, z.miny, clipmax(z.maxx), clipmax(z.maxy));
            copyshapeatpos(picture);
        }
    }
    restorewindowstate(saved);
    savewindowstate(saved);
    if (fullclear != 0) {
        clearfunction();
        fullclear--;
    } else {
        for (int i = 0; i < currentcount; i++) {
            const ZONESTRUCT &z = currentlist[i];
            setclip(z.minx, z.miny, clipmax(z.maxx), clipmax(z.maxy));
            clearfunction();
        }
    }
    ZONESTRUCT *was = previouslist;
    previouslist = currentlist;
    previouscount = currentcount;
    currentlist = was;
    currentcount = 0;
    openzone = currentlist;
    restorewindowstate(saved);
}
