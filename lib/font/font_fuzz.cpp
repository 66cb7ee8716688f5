// Fuzzes the font check, then prints with what it accepts: measuring and
// drawing single- and double-byte text on 8- and 16-bit windows.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/window.h"

static void quietfatal(const char *, ...) {}

static WINDOWSTRUCT *windows[2];

static void setup(void)
{
    fatalhook = quietfatal;
    checkswitch = 0;
    initmemsize(16 << 20);
    initrow();
    initfontstate();
    // 8-bit blend tables look their colours up rather than search.
    setpalettergb(0, 256, &standardpalette[0][0]);
    makeinversepalette();
    windows[0] = createwindow(40, 24, 8, 0);
    windows[1] = createwindow(40, 24, 16, 0);
    // Before leaks are counted: the text state's block, then the pool.
    atexit([] {
        freefontstate();
        exitmem();
    });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int ready = (setup(), 1);
    (void)ready;
    if (size == 0 || size > (1 << 20))
        return 0;
    // As the program has fonts: a memory block of exactly the file's size.
    uint8_t *block = (uint8_t *)reservememadr("fuzz.ffn", (int32_t)size, 0);
    if (block == nullptr)
        return 0;
    memcpy(block, data, size);
    if (checkfont(block, size)) {
        setfont(block);
        static const char *texts[] = {"Ab\n\tz~", "\x82\xA0\x83", "x\x82", "\x7F\x80\xFF"};
        for (WINDOWSTRUCT *w : windows) {
            setcurrentwindow(w);
            textcolour(7, 0);
            for (int blend = 0; blend <= 1; blend++) {
                settextblend(blend);
                for (const char *t : texts) {
                    textpixels(t);
                    fortextxy(t, -2, 3);
                    fortextxy(t, 30, 18);
                }
            }
        }
        setfont(builtinfont); // the font block is about to go
    }
    freememadr(block);
    return 0;
}
