// A stand-in rasteriser driver: records what the program asks of it.
#include "lib/sys/testdrivers/fakedriver.h"

#include <cstring>

#ifndef FAKE_VERSION
// A build may define its own number first; whichever holds ends up as the third word of the block
// MOSAIC_about returns.
#define FAKE_VERSION 103
#endif

// C linkage keeps each name unmangled for lookup by name, and default visibility exports it even
// when the build hides symbols.
#define EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
// The initialiser goes by position, so it must follow the field order of the struct; the lone 1 is
// initresult.
__attribute__((visibility("default"))) FAKEDRIVERSTATESTRUCT fakedriverstate = {0, 0, 0, 0, 0, 1, 0, {0}, 0, 0, nullptr};
}

EXPORT void *MOSAIC_about(void)
{
    // Counted ahead of the #ifdef, so the variant that answers null still records the call.
    fakedriverstate.abouts++;
#ifdef FAKE_NULLABOUT
    return nullptr;
#else
    // Static, so the pointer stays good after the return; bytes past the three words stay zero.
    static uint8_t about[128];
    int32_t words[3] = {0x33444658, 128, FAKE_VERSION}; // "XFD3", size, version
    memcpy(about, words, sizeof words);
    return about;
#endif
}

EXPORT int32_t MOSAIC_init(void)
{
    fakedriverstate.inits++;
    // Read afresh on each call: a value written to initresult beforehand becomes the answer.
    return fakedriverstate.initresult;
}

EXPORT int32_t MOSAIC_is(void)
{
    // The comma drops the count: the answer is 100 on every call.
    return ++fakedriverstate.is, 100;
}

EXPORT int32_t MOSAIC_restore(void)
{
    fakedriverstate.restores++;
    return 1;
}

EXPORT int32_t MOSAIC_setstate(int32_t code, intptr_t value)
{
    FAKEDRIVERSTATESTRUCT &s = fakedriverstate;
    // Only the first eight codes are kept, but the count runs on: after ten calls setstates is 10,
    // so a reader of codes must stop at 8.
    if (s.setstates < 8)
        s.codes[s.setstates] = code;
    s.setstates++;
    // The latest value of these three states wins; any other code is only counted and its value
    // dropped, yet it is answered 1 too.
    if (code == MOSAICSTATE_ARGUMENT)
        s.argument = value;
    else if (code == MOSAICSTATE_WINDOW)
        s.window = value;
    else if (code == MOSAICSTATE_HOSTTABLE)
        s.host = (const MOSAICHOSTTABLE *)value;
    return 1;
}

#ifndef FAKE_PARTIAL
// With FAKE_PARTIAL defined, nothing from here on is exported, leaving about, init, is, restore
// and setstate.
EXPORT int32_t MOSAIC_idle(void)
{
    fakedriverstate.idles++;
    return 0;
}

// From here on the calls record nothing and ignore their arguments, apart from tupdate.
EXPORT int32_t MOSAIC_clearwindow(void) { return 1; }
EXPORT int32_t MOSAIC_clip(int32_t, int32_t, int32_t, int32_t) { return 1; }
EXPORT int32_t MOSAIC_drawline(const MOSAICVERTEX *, const MOSAICVERTEX *) { return 1; }
EXPORT int32_t MOSAIC_drawlinemesh(int32_t, const MOSAICVERTEX *, const int32_t *) { return 1; }
EXPORT int32_t MOSAIC_drawlinestrip(int32_t, const MOSAICVERTEX *) { return 1; }
EXPORT int32_t MOSAIC_drawpoint(const MOSAICVERTEX *) { return 1; }
EXPORT int32_t MOSAIC_drawpointstrip(int32_t, const MOSAICVERTEX *) { return 1; }
EXPORT int32_t MOSAIC_drawpointmesh(int32_t, const MOSAICVERTEX *, const int32_t *) { return 1; }
EXPORT int32_t MOSAIC_drawquad(const MOSAICVERTEX *, const MOSAICVERTEX *, const MOSAICVERTEX *, const MOSAICVERTEX *) { return 1; }
EXPORT int32_t MOSAIC_drawquadmesh(int32_t, const MOSAICVERTEX *, const int32_t *) { return 1; }
EXPORT int32_t MOSAIC_drawtri(const MOSAICVERTEX *, const MOSAICVERTEX *, const MOSAICVERTEX *) { return 1; }
EXPORT int32_t MOSAIC_drawtrifan(int32_t, const MOSAICVERTEX *) { return 1; }
EXPORT int32_t MOSAIC_drawtrimesh(int32_t, const MOSAICVERTEX *, const int32_t *) { return 1; }
EXPORT int32_t MOSAIC_drawtristrip(int32_t, const MOSAICVERTEX *) { return 1; }
EXPORT int32_t MOSAIC_flushwindow(void) { return 1; }
EXPORT void *MOSAIC_lockwindow(void) { return nullptr; }
EXPORT int32_t MOSAIC_pageflip(void) { return 1; }
// Answers 1 without writing to the buffer, which keeps its old contents.
EXPORT int32_t MOSAIC_readrect(int32_t, int32_t, int32_t, int32_t, void *) { return 1; }
EXPORT int32_t MOSAIC_selectdisplay(int32_t) { return 1; }
EXPORT int32_t MOSAIC_settexture(void *) { return 1; }
EXPORT int32_t MOSAIC_setvideomode(int32_t, int32_t, int32_t) { return 1; }
EXPORT int32_t MOSAIC_sync(int32_t) { return 0; }
EXPORT void *MOSAIC_talloc(int32_t, int32_t, int32_t, int32_t, int32_t) { return nullptr; }
EXPORT int32_t MOSAIC_treset(void) { return 1; }
// Hands back the texture pointer it was given, null included.
EXPORT void *MOSAIC_tupdate(void *texture, const void *, const void *) { return texture; }
EXPORT int32_t MOSAIC_unlockwindow(void *) { return 1; }
EXPORT int32_t MOSAIC_window(int32_t) { return 1; }
EXPORT int32_t MOSAIC_writerect(int32_t, int32_t, int32_t, int32_t, const void *) { return 1; }
#endif
