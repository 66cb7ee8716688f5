// Fuzzes the shape-file check, then uses what it accepts the way the
// library does: lookups, cluts, conversion and drawing onto small windows.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

static void quietfatal(const char *, ...) {}

static WINDOWSTRUCT *windows[3];

static void setup(void)
{
    fatalhook = quietfatal;
    checkswitch = 0;
    initmemsize(64 << 20);
    initrow();
    windows[0] = createwindow(24, 16, 8, 0);
    windows[1] = createwindow(24, 16, 16, 0);
    windows[2] = createwindow(24, 16, 32, 0);
    atexit(exitmem); // the pool and its lock go back before leaks are counted
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int ready = (setup(), 1);
    (void)ready;
    std::vector<uint8_t> file(data, data + size); // exactly size bytes: overreads show
    if (!checkshapefile(file.data(), file.size()))
        return 0;
    int n = getshapecount(file.data());
    for (int i = 0; i < n && i < 64; i++) {
        SHAPESTRUCT *s = getshape(file.data(), i);
        uint32_t name;
        getshapename(file.data(), i, &name);
        if (findshape(file.data(), &name) == nullptr)
            __builtin_trap();
        if (getshapebpp(s) == 0)
            continue;
        uint32_t clut[256];
        uint16_t clut16[256];
        getclutptr(s, clut);
        getclut16ptr(s, clut16);
        getclut16aptr(s, clut);
        SHAPESTRUCT *c = getshapeclut(s);
        if (c != nullptr && isclut(c->type))
            setclut(c);
        if ((int64_t)shapewidth(s) * shapeheight(s) > 65536)
            continue;
        for (WINDOWSTRUCT *w : windows) {
            setcurrentwindow(w);
            drawshape(s, -3, 2);
            copyshape(s, 5, -4);
            drawshapefaded(s, 10, 7, 100);
        }
        SHAPESTRUCT *converted = convertshapetype(s, SHAPE_4);
        if (converted != nullptr)
            freememadr(converted);
    }
    return 0;
}
