// Video modes and the mode switch: opening the card's window in a mode,
// with the default render state, on the host's window thread when the
// host lets the driver hook its messages.
#include "mosaicfx/voodoo.h"

#include <atomic>

#include "platform/display.h"
#include "platform/window.h"

int32_t voodoowidth, voodooheight;

// The card's resolution code of each mode number.
enum { VOODOO_MODES = 19 };
static const int32_t voodooresolution[VOODOO_MODES] = {
    0, 7, 8, 0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 4096, 4097,
};
enum { RESOLUTION_800X600 = 8 };

static PLATDD *voodooddraw;
static std::atomic<int> enablecallback;
static std::atomic<int32_t> voodoostatus;

void VOODOO_closewindow(void)
{
    if (voodooflag & VOODOO_WINDOWOPEN) {
        voodoolib.grSstWinClose();
        voodooflag &= ~VOODOO_WINDOWOPEN;
    }
}

static int32_t openwindow(int32_t resolution, int32_t colourbuffers, int32_t auxbuffers)
{
    int32_t opened = voodoolib.grSstWinOpen(voodoowinhandle, resolution, 0, 0, 0, colourbuffers, auxbuffers);
    if (opened) {
        int width = 640, height = 480; // the desktop window and codes beyond the table
        gliderestable(resolution, &width, &height);
        voodoowidth = width;
        voodooheight = height;
    }
    return opened;
}

int32_t VOODOO_setvm(int32_t mode, int32_t colourbuffers, int32_t auxbuffers)
{
    VOODOO_closewindow();
    if (colourbuffers == 0)
        return 0;
    // Mode numbers beyond the resolution table open nothing.
    if (mode < 0 || mode >= VOODOO_MODES)
        return 0;
    int32_t opened = 0;
    if (voodooisrush && voodoodesktopwindowmode)
        opened = openwindow(GLIDERES_DESKTOP, colourbuffers, auxbuffers);
    if (!opened) {
        int32_t resolution = voodooresolution[mode];
        // Two colour buffers at 800 x 600 fill a 2 MB frame buffer: no
        // room for a depth buffer.
        if (resolution == RESOLUTION_800X600 && colourbuffers >= 2 && auxbuffers > 0 &&
            voodooconfig.board[0].fbram == 2)
            auxbuffers = 0;
        opened = openwindow(resolution, colourbuffers, auxbuffers);
    }
    if (!opened)
        return 0;

    MOSAIC_treset();
    voodoolib.grAlphaTestReferenceValue(16);
    voodoolib.grTexCombine(0, 1, 0, 1, 0, 0, 0);
    voodoolib.grHints(3, 1);

    // The default render state, in this order.
    union {
        float f;
        uint32_t u;
    } value;
    MOSAIC_setstate(1, 0);
    MOSAIC_setstate(2, 1);
    MOSAIC_setstate(7, 1);
    MOSAIC_setstate(6, 1);
    MOSAIC_setstate(10, 2);
    MOSAIC_setstate(11, 1);
    MOSAIC_setstate(3, 0);
    MOSAIC_setstate(12, 0);
    MOSAIC_setstate(5, 1);
    MOSAIC_setstate(14, 0);
    MOSAIC_setstate(15, -1);
    MOSAIC_setstate(104, 0);
    MOSAIC_setstate(13, 0);
    value.f = 1.0f;
    MOSAIC_setstate(101, value.u);
    MOSAIC_setstate(24, 0);
    value.f = 0.25f;
    MOSAIC_setstate(8, value.u);
    MOSAIC_setstate(4, auxbuffers >= 1 ? 2 : 0);

    voodooflag |= VOODOO_WINDOWOPEN;
    return opened;
}

// The handler of message 1125 on the host's window thread.
static int VOODOO_setvideomodecallback(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t word, intptr_t param,
                                       intptr_t *result)
{
    if (!enablecallback.load())
        return 1;
    int32_t status = VOODOO_setvm((int32_t)word, (int32_t)(param & 0xFF), (int32_t)(param >> 8));
    voodoostatus.store(status);
    if (result != nullptr)
        *result = status == 0;
    if (voodoosignal != nullptr)
        VOODOO_setevent(voodoosignal);
    return 1;
}

// Posts one switch to the window thread and waits for it. A request that
// cannot be posted is not waited for: nothing would ever answer it.
static int postswitch(int32_t mode, int32_t colourbuffers, int32_t auxbuffers)
{
    intptr_t packed = ((intptr_t)auxbuffers << 8) + colourbuffers;
    if (!platpostmessage(voodoowinhandle, VOODOO_SETVIDEOMODEMESSAGE, (uintptr_t)mode, packed))
        return 0;
    VOODOO_waitevent(voodoosignal);
    return 1;
}

int32_t MOSAIC_setvideomode(int32_t mode, int32_t colourbuffers, int32_t auxbuffers)
{
    if (voodoogetwindowhandlefunc != nullptr)
        voodoowinhandle = voodoogetwindowhandlefunc();
    VOODOO_initddraw();
    if (voodoowinhandle != 0)
        platsetforegroundwindow(voodoowinhandle);
    if (voodoosetmessagefunc != nullptr && voodoowinhandle != 0 && voodoosignal != nullptr &&
        voodoosetmessagefunc(VOODOO_SETVIDEOMODEMESSAGE, VOODOO_setvideomodecallback)) {
        int wasopen = (voodooflag & VOODOO_WINDOWOPEN) != 0;
        voodoostatus.store(0);
        enablecallback.store(1);
        // The first switch runs twice: the card's first opening does not
        // always take.
        int posted = postswitch(mode, colourbuffers, auxbuffers);
        if (posted && !wasopen)
            posted = postswitch(mode, colourbuffers, auxbuffers);
        enablecallback.store(0);
        return posted ? voodoostatus.load() : 0;
    }
    return VOODOO_setvm(mode, colourbuffers, auxbuffers);
}

// ---------------------------------------------------------------- the display object

int VOODOO_initddraw(void)
{
    if (voodooddraw != nullptr || voodooisrush || !voodooenableddraw)
        return 0;
    if (platddcreate(nullptr, 0, &voodooddraw) != PLATDD_OK) {
        voodooddraw = nullptr;
        return 0;
    }
    return platddsetcooperativelevel(voodooddraw, voodoowinhandle, PLATDDSCL_EXCLUSIVE | PLATDDSCL_FULLSCREEN) ==
           PLATDD_OK;
}

int VOODOO_restoreddraw(void)
{
    if (voodooddraw != nullptr)
        platddrelease(voodooddraw);
    voodooddraw = nullptr;
    return 1;
}
