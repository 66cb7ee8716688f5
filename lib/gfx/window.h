// Windows, the row space and the current window.
//
// Every software drawing routine draws into the current window: a copy of a
// window record describing a pixel buffer. A memory window is one named
// block holding the record, a 16-byte shape header and the pixel rows, so
// that a window's picture may be drawn as a shape too. The pixel at (x, y)
// is at picture + rowtable[y] + columntable[x]; the tables are runs taken from the
// row space, shared between windows of one pitch or one width and depth.
#ifndef LIB_GFX_WINDOW_H
#define LIB_GFX_WINDOW_H

#include <cstdint>

#include "lib/cmn/surfaceguard.h" // checksurfacelock, the guard the window hooks answer

enum : uint32_t {
    WINDOW_ID = 0x57494E44,     // 'WIND'
    WINDOW_FREEDID = 0x57494E6B // 'WINk': the record of a freed window
};

enum {
    WINDOW_MAXWIDTH = 16384,
    WINDOW_MAXHEIGHT = 8192,
    ROWSPACE_DEFAULT = 14336, // entries of the "rowtbl" block
    ROWSPACE_MINIMUM = 204,
    WINDOW_SCRATCHSIZE = 8,
};

struct WINDOWSTRUCT {
    uint32_t id;          // WINDOW_ID
    int32_t width;        // pixels per row
    int32_t height;       // rows
    int32_t minx, miny;   // clip rectangle, inclusive top-left
    int32_t maxx, maxy;   // clip rectangle, exclusive bottom-right
    uint8_t bpp;          // 1, 4, 8, 15, 16, 24 or 32
    uint8_t type;         // shape type code of the pixels
    uint8_t isvideo;      // 0xFF over a display surface, 0 in memory
    uint8_t *picture;     // memory: the shape header; video: the first pixel
    int32_t rowbytes;     // bytes per row (the pitch of a video window)
    int32_t *rowtable;    // height entries: byte offset of row y from picture
    int32_t *columntable; // width entries: byte offset of pixel x in its row
    void *surface;        // the display surface of a video window, or null
    void *block;          // the memory block of a memory window (freewindow frees it)
};

// The library's three static records: the current window that every
// drawing routine reads (a copy), the visible page and the back page. The
// display layer fills the last two when it sets a display mode.
extern WINDOWSTRUCT windowcurrent;
extern WINDOWSTRUCT windowdisplay;
extern WINDOWSTRUCT windowback;
// The 8 x 8 window drawing falls back to when a surface cannot be locked;
// made on the first failed lock, freed by the display layer on restore.
extern WINDOWSTRUCT *scratchwindow;

// The display layer's half of the window module. Until a display layer
// installs its own, there is no display: every window is a memory window,
// nothing is ever locked and pageflip has nothing to show.
struct WINDOWHOOKSTRUCT {
    // Lock the window's surface (a memory window: unlock any locked surface
    // and succeed), or with null unlock any locked surface. 1 or 0.
    int (*lock)(WINDOWSTRUCT *window);
    // Give a long move's surface lock up and take it again; 0 when lost.
    int (*relock)(void);
    // Release the surface of a window being freed (unlocking it first).
    void (*release)(WINDOWSTRUCT *window);
    // Show the back page: the part of pageflip inside the display lock.
    void (*flip)(void);
    // 1 while the display is started and one of its surfaces is locked.
    int (*surfacelocked)(void);
    // The display's half of updatepalette: upload the palette copy's entries
    // first .. first + count - 1 (already clamped) to an 8-bit display.
    void (*palette)(int first, int count);
    // 1 when the display is a mode-X display.
    int (*modex)(void);
};
extern WINDOWHOOKSTRUCT windowhooks;
void resetwindowhooks(void); // back to no display (tests)

// The display depth used by createwindow for depth 0 and by the scratch
// window; the display layer keeps it. 0 without a display.
extern int screendepth;

// Row space.
extern int rowspacesize; // entries; at least ROWSPACE_MINIMUM
int initrow(void);
void freerow(void);
int32_t *initrowbuffer(int32_t *buffer, int n);
int32_t *allocrow(int32_t base, int32_t step, int shift, int count);
void removewindow(int32_t *entries);
int rowspaceinuse(void); // 1 when some run is in use (initrow may not run)
int rowspaceready(void); // 1 when there is a row space

// Memory windows.
WINDOWSTRUCT *createwindow(int width, int height, int depth, int memflags);
void freewindow(WINDOWSTRUCT *window);

// Window validation: every record is checked before it is drawn to.
int validatewindow(const WINDOWSTRUCT *window);
int checkwindow(const WINDOWSTRUCT *window, int32_t value, const char *name, int32_t low,
                int32_t high, int hexadecimal);

// The current window.
int setcurrentwindow(WINDOWSTRUCT *window);
int displaywindow(void);
int backwindow(void);
int releasewindow(void);
WINDOWSTRUCT *getdisplaywindow(void);
WINDOWSTRUCT *getbackwindow(void);
int isdisplaymodex(void);
// The buffer takes WINDOWSTATE_RECORDS records: the current, then the display.
enum { WINDOWSTATE_RECORDS = 2 };
void savewindowstate(WINDOWSTRUCT *buffer);
void restorewindowstate(const WINDOWSTRUCT *buffer);

// Clip rectangles: negative values become 0, values past the window's size
// its size. No order between min and max is enforced.
void setclip(int minx, int miny, int maxx, int maxy);
void resetclip(void);
void setwindowclip(WINDOWSTRUCT *window, int minx, int miny, int maxx, int maxy);

void pageflip(void);
void writepixel(int x, int y, uint32_t colour);
uint32_t readpixel(int x, int y);

// Sorts n keys into descending order, moving the values with them (a Shell
// sort whose exact order of equal keys linked machines rely on).
void sortpairs(int n, int32_t *keys, int32_t *values);
void donothing(void);

#endif
