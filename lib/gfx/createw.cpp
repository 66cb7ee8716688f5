// Memory windows: one named block holding the window record, a shape
// header and the pixel rows, with row and column tables from the row space.
#include <cstdio>
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

#define CWPATH "cmn\\createw"

WINDOWSTRUCT *createwindow(int width, int height, int depth, int memflags)
{
    if (depth == 0)
        depth = screendepth;
    if (depth == 0)
        depth = 8;
    if (width < 0 || width > WINDOW_MAXWIDTH || height < 0 || height > WINDOW_MAXHEIGHT) {
        if (checkswitch)
            FATAL(CWPATH, "createwindow - INVALID WINDOW DIMENSIONS\nrequested: %dx%dx%d maximum: %dx%d\n", width,
                  height, depth, WINDOW_MAXWIDTH, WINDOW_MAXHEIGHT);
        return nullptr;
    }
    int type = depthshapetype(depth);
    if (type == 0) {
        if (checkswitch)
            FATAL(CWPATH, "createwindow - INVALID DEPTH\nrequested: %dx%dx%d BPP MUST BE 1,4,8,15,16,24,OR 32\n",
                  width, height, depth);
        return nullptr;
    }
    int bits = depth == 15 ? 16 : depth;
    int rowbytes = (width * bits + 7) / 8;
    int32_t pixelbytes = rowbytes * height;
    // The record holds pointers: it starts at the first 8-byte boundary of
    // the block, whatever the pool's alignment.
    int32_t size = 7 + (int32_t)sizeof(WINDOWSTRUCT) + SHAPE_HEADERSIZE + pixelbytes;
    char name[48];
    snprintf(name, sizeof name, "%dx%dx%d", width, height, depth);
    SETREPORT(CWPATH);
    uint8_t *block = (uint8_t *)reservememadr(name, size, memflags);
    if (block == nullptr) {
        if (checkswitch) {
            outofmemorycount++;
            FATAL(CWPATH, "createwindowadr - OUT OF MEMORY\nrequested: %dx%dx%d bytes: %d available: %d\n", width,
                  height, depth, pixelbytes, largestfreeblock());
        }
        return nullptr;
    }
    WINDOWSTRUCT *w = (WINDOWSTRUCT *)(block + ((8 - (uintptr_t)block % 8) % 8));
    memset(w, 0, sizeof *w + SHAPE_HEADERSIZE);
    w->id = WINDOW_ID;
    w->width = width;
    w->height = height;
    w->maxx = width;
    w->maxy = height;
    w->bpp = (uint8_t)depth;
    w->type = (uint8_t)type;
    w->picture = (uint8_t *)(w + 1);
    w->rowbytes = rowbytes;
    w->block = block;
    setshapeheader((SHAPESTRUCT *)w->picture, type, width, height);
    if (!rowspaceready()) {
        freememadr(block);
        if (checkswitch)
            FATAL(CWPATH, "createwindow - ROW TABLE MANAGER NOT INITIALIZED\ncall initrow or initgraphics first.  requested: %dx%dx%d.\n",
                  width, height, depth);
        return nullptr;
    }
    w->rowtable = allocrow(SHAPE_HEADERSIZE, rowbytes, 0, height);
    w->columntable = allocrow(0, bits, 3, width);
    if (w->rowtable == nullptr || w->columntable == nullptr) {
        // Give back the run already taken, or the row space fills up a
        // little with every failure.
        removewindow(w->rowtable);
        removewindow(w->columntable);
        freememadr(block);
        if (checkswitch)
            FATAL(CWPATH, "createwindowblock - OUT OF ROW SPACE\nrequested: %dx%d\n", width, height);
        return nullptr;
    }
    return w;
}

void freewindow(WINDOWSTRUCT *window)
{
    // A record already freed ('WINk') would release its runs twice and
    // take tables away from the windows sharing them.
    if (window == nullptr || window->id != WINDOW_ID)
        return;
    if (window->surface != nullptr)
        windowhooks.release(window);
    removewindow(window->rowtable);
    removewindow(window->columntable);
    window->bpp = 0;
    window->type = 0;
    window->id = WINDOW_FREEDID;
    if (window->block != nullptr)
        freememadr(window->block);
}
