// Frame buffer and display: the render buffer, clearing and showing it,
// waiting for the card, direct pixel access and rectangle copies under the
// host's display lock, board selection, shutting down, and the driver's
// message routines.
#include "mosaicfx/voodoo.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

int32_t voodoowindow;
int32_t voodoolockcount;

// ---------------------------------------------------------------- messages

void VOODOO_message(int32_t kind, const char *text)
{
    fputs(text, stdout);
    fflush(stdout);
    if (kind == DRIVERMSG_FATAL)
        exit(10);
}

void VOODOO_printf(const char *format, ...)
{
    if (voodooprintfunc == nullptr)
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    voodooprintfunc(DRIVERMSG_OUTPUT, text);
}

// ---------------------------------------------------------------- buffers

int32_t MOSAIC_window(int32_t n)
{
    voodoowindow = n - 1;
    voodoolib.grRenderBuffer(n - 1);
    return 1;
}

int32_t MOSAIC_clearwindow(void)
{
    voodoolib.grBufferClear(voodooclearcolour, 0, voodoozfar & 0xFFFF);
    return 1;
}

int32_t MOSAIC_pageflip(void)
{
    voodoolib.grBufferSwap(voodoopageflipinterval);
    return 1;
}

int32_t MOSAIC_flushwindow(void)
{
    return 1;
}

int32_t MOSAIC_idle(void)
{
    return 1;
}

int32_t MOSAIC_sync(int32_t kind)
{
    switch (kind) {
    case 0:
        voodoolib.grSstIdle();
        return 0;
    case 1:
        return voodoolib.grSstIsBusy();
    case 2: {
        // Out of a retrace in progress, then into the next one; both waits
        // share one budget, so a card that never reports one cannot hang.
        int32_t budget = 4000000;
        while (budget > 0 && voodoolib.grSstVRetraceOn())
            budget--;
        while (budget > 0 && !voodoolib.grSstVRetraceOn())
            budget--;
        return 0;
    }
    case 3:
        return 65535 - (int32_t)((voodoolib.grSstStatus() >> 12) & 0xFFFF);
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- direct access

void *MOSAIC_lockwindow(void)
{
    if (voodoolockfunc != nullptr)
        voodoolockfunc(1);
    GLIDELFBINFOSTRUCT info{};
    info.size = sizeof info;
    if (voodoolib.grLfbLock(GLIDELFB_WRITEONLY, voodoowindow, GLIDELFBWRITE_ANY, 0, 0, &info)) {
        MOSAICLOCKSTRUCT *lock = new (std::nothrow) MOSAICLOCKSTRUCT;
        if (lock != nullptr) {
            *lock = MOSAICLOCKSTRUCT{};
            lock->pixels = info.lfbptr;
            lock->stride = (int32_t)info.stride;
            lock->format = MOSAICPIXEL_565;
            lock->buffer = voodoowindow;
            GLIDELFBINFOSTRUCT readinfo{};
            readinfo.size = sizeof readinfo;
            voodoolib.grLfbLock(GLIDELFB_READONLY, voodoowindow, GLIDELFBWRITE_ANY, 0, 0, &readinfo);
            voodoolockcount++;
            return lock;
        }
        voodoolib.grLfbUnlock(GLIDELFB_WRITEONLY, voodoowindow);
    }
    if (voodoolockfunc != nullptr)
        voodoolockfunc(0);
    return nullptr;
}

int32_t MOSAIC_unlockwindow(void *record)
{
    MOSAICLOCKSTRUCT *lock = (MOSAICLOCKSTRUCT *)record;
    if (lock == nullptr)
        return 1;
    voodoolib.grLfbUnlock(GLIDELFB_WRITEONLY, lock->buffer);
    voodoolib.grLfbUnlock(GLIDELFB_READONLY, lock->buffer);
    delete lock;
    voodoolockcount--;
    if (voodoolockfunc != nullptr)
        voodoolockfunc(0);
    return 1;
}

// A rectangle wholly inside the open window: anything else would copy
// from or to memory beyond the frame buffer.
static int insidewindow(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return (voodooflag & VOODOO_WINDOWOPEN) && x >= 0 && y >= 0 && width >= 0 && height >= 0 &&
           width <= voodoowidth - x && height <= voodooheight - y;
}

int32_t MOSAIC_readrect(int32_t x, int32_t y, int32_t width, int32_t height, void *destination)
{
    if (voodoolockcount != 0)
        VOODOO_printf("VOODOO_readrect - surface locked. COUNT = %d\n", voodoolockcount);
    if (!insidewindow(x, y, width, height) || destination == nullptr)
        return 0;
    MOSAICLOCKSTRUCT *lock = (MOSAICLOCKSTRUCT *)MOSAIC_lockwindow();
    if (lock == nullptr)
        return 0;
    int bytes = lock->format == 5 ? 4 : 2;
    const uint8_t *source = (const uint8_t *)lock->pixels + (size_t)x * bytes + (size_t)y * lock->stride;
    uint8_t *target = (uint8_t *)destination;
    size_t row = (size_t)width * bytes;
    for (int32_t i = 0; i < height; i++) {
        memcpy(target, source, row);
        source += lock->stride;
        target += row;
    }
    MOSAIC_unlockwindow(lock);
    return 1;
}

int32_t MOSAIC_writerect(int32_t x, int32_t y, int32_t width, int32_t height, const void *source)
{
    if (!insidewindow(x, y, width, height) || source == nullptr)
        return 0;
    if (voodoolockfunc != nullptr)
        voodoolockfunc(1);
    int32_t done = voodoolib.grLfbWriteRegion(voodoowindow, (uint32_t)x, (uint32_t)y, GLIDELFBWRITE_565,
                                              (uint32_t)width, (uint32_t)height, 2 * width, source);
    if (voodoolockfunc != nullptr)
        voodoolockfunc(0);
    return done;
}

// ---------------------------------------------------------------- boards and shutdown

int32_t MOSAIC_selectdisplay(int32_t n)
{
    if (n < 0 || n >= voodooconfig.boards)
        return 0;
    voodoolib.grSstSelect(n);
    return 1;
}

int32_t MOSAIC_restore(void)
{
    if (!(voodooflag & VOODOO_INITIALISED))
        return 1;
    if (voodooflag & VOODOO_WINDOWOPEN)
        MOSAIC_setvideomode(0, 0, 0);
    // Given back even when no window opened: a failed switch took it too.
    VOODOO_restoreddraw();
    // The handler goes with the registrar: the host may unload this
    // library, and a stray message must not call into it then.
    if (voodoosetmessagefunc != nullptr)
        voodoosetmessagefunc(VOODOO_SETVIDEOMODEMESSAGE, nullptr);
    voodoosetmessagefunc = nullptr;
    if (voodoosignal != nullptr)
        VOODOO_closeevent(voodoosignal);
    voodoosignal = nullptr;
    VOODOO_freetextures();
    voodoolib.grGlideShutdown();
    VOODOO_closedll();
    voodooprintfunc = nullptr;
    voodooflag = 0;
    return 1;
}
