// Update zones: the dirty rectangles of a screen drawn in software into a
// drawing window and shown in a separate display window. Each frame copies
// to the display only what changed in this frame or the one before, then
// erases this frame's zones in the drawing window.
#ifndef LIB_SYS_ZONE_H
#define LIB_SYS_ZONE_H

#include <cstdint>

// One rectangle, inclusive on all four sides.
struct ZONESTRUCT {
    int32_t minx, miny, maxx, maxy;
};

typedef void (*ZONECLEARFUNC)(void);

// Starts (or restarts) the manager for at most count zones a frame; the
// first two frames copy and erase the whole drawing window.
void zoneinit(ZONECLEARFUNC clear, int count);
void zonefree(void);
void zonesetclear(ZONECLEARFUNC clear); // null: clearwindow(0)
void zonereset(void);
void zonenew(void);
void zoneadd(int x, int y);
void zoneaddrect(int x, int y, int width, int height);
// Shows the frame; the drawing window must be current.
void zoneflip(void);

// Merges the previous and the current frame's zones into one list without
// overlaps, as zoneflip copies them; its length and the list.
int zonemerge(const ZONESTRUCT **zones);
// The insertion steps the last merge took: its work, which grows with the
// pieces that overlapping zones are cut into.
int zonemergesteps(void);

#endif
