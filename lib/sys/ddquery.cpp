// Small questions and requests answered by one call on the display record,
// its primary or a given surface.
#include "lib/sys/display.h"

// Answers questions about the display, mostly with a single platform call on the object, window or
// primary kept in windisplay, which the display code fills. Window handle and client origin are
// read through atomic loads. No function here takes the display lock, so a caller that needs the
// surfaces to stay in place must hold it. The last functions turn picture coordinates into
// positions on the primary.
static PLATDD *ddof(void) { return (PLATDD *)windisplay.ddraw; }

PLATHWND getmainwindow(void) { return windisplay.mainwindow.load(); }
void *getddrawobject(void) { return windisplay.ddraw; }
int getddrawcount(void) { return ddrawobjectcount; }

void getclientsize(int *width, int *height)
{
    int w = 0, h = 0;
    platgetclientrect(windisplay.mainwindow.load(), &w, &h);
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

// The argument asks for hiding: 0 shows the window.
void showmainwindow(int hide) { platshowwindow(windisplay.mainwindow.load(), hide ? SHOW_HIDE : SHOW_SHOW); }
void activatemainwindow(void) { platsetforegroundwindow(windisplay.mainwindow.load()); }

// Fits the caller's function, carried in the context pointer, to the platform's callback. A null
// id is replaced by a 16-byte array, so the function can read the id without a check.
static int calldriverfunc(const uint8_t *driverid, const char *description, const char *name, void *context)
{
    static const uint8_t none[16] = {0};
    return ((DDRAWDRIVERFUNC)context)(driverid != nullptr ? driverid : none, description, name);
}

void enumddrawdrivers(DDRAWDRIVERFUNC function)
{
    if (function != nullptr)
        platddenumdrivers(calldriverfunc, (void *)function);
}

int getmonitorfrequency(void)
{
    uint32_t hertz = 0;
    return platddgetmonitorfrequency(ddof(), &hertz) == PLATDD_OK ? (int)hertz : -1;
}

int getverticalblank(void)
{
    int inblank = 0;
    platddgetverticalblankstatus(ddof(), &inblank);
    return inblank;
}

// Only 2 waits for the end of the blank; other values wait for its beginning.
void waitverticalblank(int which)
{
    platddwaitforverticalblank(ddof(), which == 2 ? PLATDDWAITVB_BLOCKEND : PLATDDWAITVB_BLOCKBEGIN);
}

// Without a display there is nothing to lose.
int32_t surfacelost(PLATDDSURFACE *surface)
{
    if (graphicsstate != GRAPHICS_UP)
        return 0;
    if (surface == nullptr)
        surface = windisplay.primary;
    if (surface == nullptr)
        return 0;
    return platddsislost(surface);
}

// A null surface and a failed query both give null, so callers have one case to test.
static PLATDDSURFACE *attached(PLATDDSURFACE *surface, uint32_t caps)
{
    PLATDDSURFACE *found = nullptr;
    if (surface == nullptr || platddsgetattachedsurface(surface, caps, &found) != PLATDD_OK)
        return nullptr;
    return found;
}

PLATDDSURFACE *getbacksurface(PLATDDSURFACE *surface) { return attached(surface, PLATDDSCAPS_BACKBUFFER); }
PLATDDSURFACE *getalphasurface(PLATDDSURFACE *surface) { return attached(surface, PLATDDSCAPS_ALPHA); }
PLATDDSURFACE *getzbuffersurface(PLATDDSURFACE *surface) { return attached(surface, PLATDDSCAPS_ZBUFFER); }

// Repeats only while the blit is still drawing. Another error, such as a lost surface, ends the
// wait instead of looping on it.
void waitbltdone(PLATDDSURFACE *surface)
{
    while (platddsgetbltstatus(surface, PLATDDGBS_ISBLTDONE) == PLATDDERR_WASSTILLDRAWING) {
    }
}

// Each pointer may be null. For a null surface or a failed query the values are 0 and the pixels
// null. In a 16-bit format the depth is the number of mask bits, so it can be 15.
void getsurfaceinfo(PLATDDSURFACE *surface, int *width, int *height, int *pitch, uint8_t **pixels, int *depth)
{
    PLATDDSURFACEDESC d{};
    int ok = surface != nullptr && platddsgetsurfacedesc(surface, &d) == PLATDD_OK;
    int bits = 0;
    if (ok)
        bits = d.format.bitcount == 16 ? countbits(d.format.rmask | d.format.gmask | d.format.bmask)
                                       : (int)d.format.bitcount;
    if (width != nullptr)
        *width = ok ? d.width : 0;
    if (height != nullptr)
        *height = ok ? d.height : 0;
    if (pitch != nullptr)
        *pitch = ok ? d.pitch : 0;
    if (pixels != nullptr)
        *pixels = ok ? d.pixels : nullptr;
    if (depth != nullptr)
        *depth = bits;
}

int pagelocksurface(PLATDDSURFACE *surface) { return platddspagelock(surface, 0) == PLATDD_OK; }
int pageunlocksurface(PLATDDSURFACE *surface) { return platddspageunlock(surface, 0) == PLATDD_OK; }

// The picture sits at the client origin of the primary, on the desktop and
// (centred in a larger mode) in full screen alike.
void clientpoint(PLATDDSURFACE *surface, int *x, int *y)
{
    // Other surfaces have their own origin at 0,0 and stay as they are. For a 640x480 picture
    // centred in 800x600 the origin is 80,60, so point 10,10 becomes 90,70.
    if (surface == nullptr || surface != windisplay.primary)
        return;
    *x += windisplay.clientx.load();
    *y += windisplay.clienty.load();
}

// Both pairs of edges move by the same amount, so the rectangle keeps its size.
void clientrect(PLATDDSURFACE *surface, PLATDDRECT *rect)
{
    if (surface == nullptr || surface != windisplay.primary)
        return;
    int32_t x = windisplay.clientx.load(), y = windisplay.clienty.load();
    rect->left += x;
    rect->right += x;
    rect->top += y;
    rect->bottom += y;
}

int countbits(uint32_t word) { return __builtin_popcount(word); }
