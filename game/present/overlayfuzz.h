// What the overlay fuzz targets share: a memory pool, a 640 x 480 8-bit
// window with the inverse palette the game makes at start-up, small stand-in pictures in the card shape table, the test's own
// folder, and a card driver that records nothing but touches every texel
// it is handed.
#ifndef GAME_PRESENT_OVERLAYFUZZ_H
#define GAME_PRESENT_OVERLAYFUZZ_H

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/render/draw2d.h"
#include "game/render/render.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "platform/fuzzfolder.h"

namespace overlayfuzz {

inline volatile uint32_t texelsum = 0;
inline int texture = 0;

inline void *talloc(int32_t w, int32_t h, int32_t, int32_t, int32_t)
{
    return w > 0 && h > 0 && w <= 256 && h <= 256 ? &texture : nullptr;
}
inline void *tupdate(void *t, const void *pixels, const void *)
{
    // The card font: s x s bytes.
    const uint8_t *p = static_cast<const uint8_t *>(pixels);
    for (int i = 0; i < cardfont.size * cardfont.size; i++)
        texelsum = texelsum + p[i];
    return t;
}
inline int32_t quad(const MOSAICVERTEX *, const MOSAICVERTEX *, const MOSAICVERTEX *, const MOSAICVERTEX *)
{
    return 1;
}
inline int32_t settexture(void *)
{
    return 1;
}
inline int32_t setstate(int32_t, intptr_t)
{
    return 1;
}
inline int32_t strip(int32_t, const MOSAICVERTEX *)
{
    return 1;
}
inline int32_t mesh(int32_t, const MOSAICVERTEX *, const int32_t *)
{
    return 1;
}

// Once per process: the pool, the window, the pictures, the folder.
inline WINDOWSTRUCT *setup(void)
{
    static WINDOWSTRUCT *window = nullptr;
    if (window != nullptr)
        return window;
    initmem();
    initrow();
    checkswitch = 0;
    outputmode = 0;
    if (chdir(fuzzfolder("lboverlayfuzz").c_str()) != 0)
        abort();
    screenwidth = 640;
    screenheight = 480;
    window = createwindow(640, 480, 8, 0);
    setcurrentwindow(window);
    // Without it every font set matches each shade of 256 colours against
    // the palette one entry at a time, most of an input's time.
    if (!makeinversepalette())
        abort();
    setfont(builtinfont);
    static std::vector<std::vector<uint8_t>> pictures;
    for (int n = 0; n < CARDSHAPE_ENTRIES; n++) {
        int w = n == 173 ? 129 : 8, h = n == 173 ? 129 : n >= 166 && n <= 168 ? 26 : 8;
        std::vector<uint8_t> p(SHAPE_HEADERSIZE + static_cast<size_t>(w) * h, static_cast<uint8_t>(n));
        setshapeheader(reinterpret_cast<SHAPESTRUCT *>(p.data()), SHAPE_8, w, h, w / 2, h / 2);
        pictures.push_back(p);
    }
    static WINDOWSTRUCT cardwindow = {};
    cardwindow.width = 8;
    cardwindow.height = 32;
    for (int n = 0; n < CARDSHAPE_ENTRIES; n++) {
        cardshapes[n].picture = pictures[static_cast<size_t>(n)].data();
        cardshapes[n].window = &cardwindow;
        cardshapes[n].texture = &texture;
        static const float full[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        for (int k = 0; k < 8; k++)
            cardshapes[n].corners[k] = full[k];
    }
    mosaicdriver = {};
    mosaicdriver.MOSAIC_talloc = talloc;
    mosaicdriver.MOSAIC_tupdate = tupdate;
    mosaicdriver.MOSAIC_drawquad = quad;
    mosaicdriver.MOSAIC_settexture = settexture;
    mosaicdriver.MOSAIC_setstate = setstate;
    mosaicdriver.MOSAIC_drawlinestrip = strip;
    mosaicdriver.MOSAIC_drawtrifan = strip;
    mosaicdriver.MOSAIC_drawquadmesh = mesh;
    mosaicdriver.MOSAIC_drawtrimesh = mesh;
    return window;
}

} // namespace overlayfuzz

#endif
