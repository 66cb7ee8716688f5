// Window validation: every record is checked field by field before it is
// drawn to.
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"

// Range-checks a window record's id, sizes, depth, type and clip edges, stopping at the first bad
// one. The chained calls each return 1 to go on or 0 to stop, and the global checkswitch decides
// whether a bad field is also reported through FATAL.
#define VWPATH "cmn\\validwin"

int checkwindow(const WINDOWSTRUCT *w, int32_t value, const char *name, int32_t low, int32_t high,
                int hexadecimal)
{
    // Both bounds are inclusive, and a good value passes whatever checkswitch holds.
    if (low <= value && value <= high)
        return 1;
    // With checks off a bad field is a quiet 0, which setcurrentwindow relies on to refuse a
    // record without a report.
    if (!checkswitch)
        return 0;
    unsigned long address = (unsigned long)(uintptr_t)w;
    // Equal bounds mean one permitted value, as for the id, so the message names that value and
    // not a range.
    if (low == high) {
        if (hexadecimal)
            FATAL(VWPATH, "checkwindow - BAD WINDOW FIELD '%s'.\nVALUE IS %x.  SHOULD BE %x.  %dx%dx%d @ %lx\n",
                  name, value, low, w->width, w->height, w->bpp, address);
        else
            FATAL(VWPATH, "checkwindow - BAD WINDOW FIELD '%s'.\nVALUE IS %d.  SHOULD BE %d.  %dx%dx%d @ %lx\n",
                  name, value, low, w->width, w->height, w->bpp, address);
    } else {
        if (hexadecimal)
            FATAL(VWPATH, "checkwindow - BAD WINDOW FIELD '%s'.\nVALUE IS %x.  SHOULD BE %x..%x.  %dx%dx%d @ %lx\n",
                  name, value, low, high, w->width, w->height, w->bpp, address);
        else
            FATAL(VWPATH, "checkwindow - BAD WINDOW FIELD '%s'.\nVALUE IS %d.  SHOULD BE %d..%d.  %dx%dx%d @ %lx\n",
                  name, value, low, high, w->width, w->height, w->bpp, address);
    }
    return 0;
}

int validatewindow(const WINDOWSTRUCT *w)
{
    return checkwindow(w, (int32_t)w->id, "id", (int32_t)WINDOW_ID, (int32_t)WINDOW_ID, 1) &&
           checkwindow(w, w->width, "width", 1, 16384, 0) &&
           checkwindow(w, w->height, "height", 1, 16384, 0) &&
           checkwindow(w, w->bpp, "bpp", 1, 32, 0) &&
           checkwindow(w, w->type, "type", 0, 127, 1) &&
           checkwindow(w, w->minx, "minx", 0, 16384, 0) &&
           checkwindow(w, w->maxx, "maxx", 0, 16384, 0) &&
           checkwindow(w, w->miny, "miny", 0, 16384, 0) &&
           checkwindow(w, w->maxy, "maxy", 0, 16384, 0);
}
