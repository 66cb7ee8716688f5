// The rasteriser interface MOSAIC, shared by the program and the driver
// library that implements it on an accelerator: the 34 operations the
// driver exports (by these undecorated names), the 32-byte vertex, and the
// table of eight host routines through which the driver calls back.
//
// Every operation takes and returns 32-bit words, except that an address
// travels as a pointer-sized argument or result; a float value given to
// MOSAIC_setstate travels as its IEEE bits in the low 32 bits.
#ifndef LIB_SYS_MOSAIC_H
#define LIB_SYS_MOSAIC_H

#include <cstddef>
#include <cstdint>

#include "platform/window.h"

// The interface version the program requires, and where the driver's
// capability record (returned by MOSAIC_about) keeps it: its third 32-bit
// word.
enum { MOSAIC_VERSION = 103, MOSAIC_ABOUTVERSIONOFFSET = 8 };

// Render-state codes the binding uses.
enum { MOSAICSTATE_ARGUMENT = 18, MOSAICSTATE_HOSTTABLE = 19, MOSAICSTATE_WINDOW = 25 };

// A screen-space vertex: eight 32-bit words.
struct MOSAICVERTEXSTRUCT {
    float x, y;     // screen pixels
    float z;        // depth 0.0 .. 1.0
    float q;        // 1 / w
    uint32_t colour; // 0xAARRGGBB
    uint32_t unused;
    float u, v;     // texture coordinates 0.0 .. 1.0
};
static_assert(sizeof(MOSAICVERTEXSTRUCT) == 32, "a vertex is 32 bytes");

typedef MOSAICVERTEXSTRUCT MOSAICVERTEX;

// The driver's entry points, in the order of its export ordinals 1 to 34;
// null where the driver does not export the name.
struct MOSAICDRIVERTABLE {
    void *(*MOSAIC_about)(void);
    int32_t (*MOSAIC_clearwindow)(void);
    int32_t (*MOSAIC_clip)(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    int32_t (*MOSAIC_drawline)(const MOSAICVERTEX *a, const MOSAICVERTEX *b);
    int32_t (*MOSAIC_drawlinemesh)(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices);
    int32_t (*MOSAIC_drawlinestrip)(int32_t n, const MOSAICVERTEX *vertices);
    int32_t (*MOSAIC_drawpoint)(const MOSAICVERTEX *a);
    int32_t (*MOSAIC_drawpointstrip)(int32_t n, const MOSAICVERTEX *vertices);
    int32_t (*MOSAIC_drawpointmesh)(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices);
    int32_t (*MOSAIC_drawquad)(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c, const MOSAICVERTEX *d);
    int32_t (*MOSAIC_drawquadmesh)(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices);
    int32_t (*MOSAIC_drawtri)(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c);
    int32_t (*MOSAIC_drawtrifan)(int32_t n, const MOSAICVERTEX *vertices);
    int32_t (*MOSAIC_drawtrimesh)(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices);
    int32_t (*MOSAIC_drawtristrip)(int32_t n, const MOSAICVERTEX *vertices);
    int32_t (*MOSAIC_flushwindow)(void);
    int32_t (*MOSAIC_idle)(void);
    int32_t (*MOSAIC_init)(void);
    int32_t (*MOSAIC_is)(void);
    void *(*MOSAIC_lockwindow)(void);
    int32_t (*MOSAIC_pageflip)(void);
    int32_t (*MOSAIC_readrect)(int32_t x, int32_t y, int32_t width, int32_t height, void *destination);
    int32_t (*MOSAIC_restore)(void);
    int32_t (*MOSAIC_selectdisplay)(int32_t n);
    int32_t (*MOSAIC_setstate)(int32_t code, intptr_t value);
    int32_t (*MOSAIC_settexture)(void *texture);
    int32_t (*MOSAIC_setvideomode)(int32_t mode, int32_t colourbuffers, int32_t auxbuffers);
    int32_t (*MOSAIC_sync)(int32_t kind);
    void *(*MOSAIC_talloc)(int32_t width, int32_t height, int32_t format, int32_t unused, int32_t mips);
    int32_t (*MOSAIC_treset)(void);
    void *(*MOSAIC_tupdate)(void *texture, const void *pixels, const void *palette);
    int32_t (*MOSAIC_unlockwindow)(void *lock);
    int32_t (*MOSAIC_window)(int32_t n);
    int32_t (*MOSAIC_writerect)(int32_t x, int32_t y, int32_t width, int32_t height, const void *source);
};
enum { MOSAIC_ENTRIES = 34 };
static_assert(sizeof(MOSAICDRIVERTABLE) == MOSAIC_ENTRIES * sizeof(void (*)(void)), "34 entries");

// A window-thread message handler, as the library's window module defines
// it (lib/sys/win.h).
struct WINDISPLAYSTRUCT;
typedef int (*WINMESSAGEFUNC)(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t message,
                              uintptr_t word, intptr_t param, intptr_t *result);

// The host routines handed to the driver with render state 19.
struct MOSAICHOSTTABLE {
    int32_t (*runtasks)(void);                          // 0: run the system tasks once
    PLATHWND (*mainwindow)(void);                       // 1: the main window
    int (*setmessagefunc)(uint32_t message, WINMESSAGEFUNC handler); // 2
    WINMESSAGEFUNC (*getmessagefunc)(uint32_t message); // 3
    intptr_t (*ddraw)(void *object);                    // 4: take or release a display object
    int32_t (*lockdisplay)(int32_t flag);               // 5: take (non-zero) or leave the display lock
    void (*message)(int32_t kind, const char *text);    // 6: 0 fatal, 1 console, 2 output, 3 debugger
    void (*windowchange)(int32_t code, intptr_t value); // 7: code 2: the window changed
};

// The driver's capability record, returned by MOSAIC_about: 128 bytes of
// little-endian 32-bit words, read by the program across the library
// boundary. The address words are 0 here (addresses do not fit a word).
struct MOSAICABOUTSTRUCT {
    char tag[4];              // "XFD3"
    int32_t size;             // 128
    int32_t version;          // MOSAIC_VERSION
    int32_t flags;
    int32_t constants[7];
    int32_t texturetypecount; // entries of the texture-format table
    int32_t texturetypes;     // its address: 0
    int32_t cluttypecount;    // entries of the palette-type table
    int32_t cluttypes;        // its address: 0
    int32_t displaymodecount; // entries of the display-mode table
    int32_t displaymodes;     // its address: 0
    int32_t reserved68[2];
    char boardname[32];
    int32_t boardkind;        // 0 first board kind, 1 windowed, 2, 3
    int32_t reserved112[4];
};
static_assert(sizeof(MOSAICABOUTSTRUCT) == 128, "the capability record is 128 bytes");
static_assert(offsetof(MOSAICABOUTSTRUCT, version) == MOSAIC_ABOUTVERSIONOFFSET, "version at 8");
static_assert(offsetof(MOSAICABOUTSTRUCT, boardkind) == 108, "board kind at 108");

// A frame-buffer lock made by MOSAIC_lockwindow.
enum { MOSAICPIXEL_565 = 4 };
struct MOSAICLOCKSTRUCT {
    void *pixels;       // the locked buffer's first pixel, upper-left origin
    int32_t stride;     // bytes from one row to the next
    int32_t format;     // MOSAICPIXEL_565
    int32_t reserved[2];
    int32_t buffer;     // 0 front, 1 back
};

// The kinds of host entry 6.
enum { DRIVERMSG_FATAL, DRIVERMSG_CONSOLE, DRIVERMSG_OUTPUT, DRIVERMSG_DEBUGGER };

#endif
