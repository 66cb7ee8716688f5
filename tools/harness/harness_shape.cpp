// lbharness shape FILE [--depth D] --out X.tga: draws every entry of a
// shape file, transparently, side by side onto a window of depth D (16 by
// default) and captures the window as a TGA file, so a person can look at
// the pictures. Entries that are colour tables or 1-bit pictures are not
// drawable and are listed as skipped.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/capture.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "tools/harness/harness.h"

enum { SHAPEGAP = 8, SHAPEROWWIDTH = 640 };

int HARNESS_Shape(int argc, char **argv)
{
    const char *file = nullptr, *out = nullptr;
    int depth = 16;
    for (int i = 0; i < argc; i++) {
        if (strcmp(argv[i], "--depth") == 0 && i + 1 < argc) {
            long n = 0;
            depth = HARNESS_Number(argv[++i], 4, 32, &n) ? static_cast<int>(n) : 0; // 0: the usage
        } else if (strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (file == nullptr)
            file = argv[i];
        else
            file = nullptr, i = argc; // a stray argument: usage
    }
    if (file == nullptr || out == nullptr || depthshapetype(depth) == 0 || depth < 4) {
        fprintf(stderr, "usage: lbharness shape FILE [--depth 4|8|15|16|24|32] --out X.tga\n");
        return 2;
    }
    if (mempools[0] == nullptr)
        initmem();
    initrow();
    checkswitch = 0; // refusals come back as results, reported below

    shapefileerror = "";
    uint8_t *bytes = (uint8_t *)loadshapefile(file, 0);
    if (bytes == nullptr) {
        if (shapefileerror[0] != 0)
            printf("shape: refused: %s\n", shapefileerror);
        else
            printf("shape: cannot load %s\n", file);
        return 1;
    }
    // The file's own palette when it keeps one, else the standard one.
    setpalettergb(0, 256, &standardpalette[0][0]);
    SHAPESTRUCT *palette = findshape(bytes, "!pal");
    if (palette != nullptr && isclut(palette->type))
        setclut(palette);
    makeinversepalette();

    // Lay the drawable entries out in rows.
    int n = getshapecount(bytes);
    struct PLACE {
        int x, y;
    };
    std::string skipped;
    PLACE *places = new PLACE[n > 0 ? n : 1];
    int x = SHAPEGAP, y = SHAPEGAP, rowheight = 0, width = 1, drawable = 0;
    for (int i = 0; i < n; i++) {
        SHAPESTRUCT *s = getshape(bytes, i);
        places[i] = {-1, -1};
        if (conversionclass(s->type) < 0 || shapewidth(s) <= 0 || shapeheight(s) <= 0) {
            uint32_t name;
            getshapename(bytes, i, &name);
            if (!skipped.empty())
                skipped += ' ';
            skipped.append((const char *)&name, 4);
            continue;
        }
        int w = shapewidth(s), h = shapeheight(s);
        if (x > SHAPEGAP && x + w > SHAPEROWWIDTH) {
            x = SHAPEGAP;
            y += rowheight + SHAPEGAP;
            rowheight = 0;
        }
        places[i] = {x, y};
        x += w + SHAPEGAP;
        rowheight = h > rowheight ? h : rowheight;
        width = x > width ? x : width;
        drawable++;
    }
    int height = y + rowheight + SHAPEGAP;
    width = width > WINDOW_MAXWIDTH ? WINDOW_MAXWIDTH : width;
    height = height > WINDOW_MAXHEIGHT ? WINDOW_MAXHEIGHT : height;
    WINDOWSTRUCT *window = createwindow(width, height, depth, 0);
    if (window == nullptr) {
        printf("shape: no window of %dx%dx%d\n", width, height, depth);
        delete[] places;
        freememadr(bytes);
        return 1;
    }
    setcurrentwindow(window);
    clearwindow(rgbcolour(0xFF303030));
    for (int i = 0; i < n; i++)
        if (places[i].x >= 0)
            drawshape(getshape(bytes, i), places[i].x, places[i].y);
    int written = savetga(out);
    printf("file: %s\nentries: %d\ndrawn: %d\nskipped: %s\nwindow: %dx%dx%d\ntga: %s\nbytes: %d\n", file, n, drawable,
           skipped.c_str(), width, height, depth, out, written);
    releasewindow();
    freewindow(window);
    delete[] places;
    freememadr(bytes);
    return written > 0 ? 0 : 1;
}
