// The 3D card's library as the rasteriser driver sees it: the records it
// fills and reads, and the 55 entry points the driver binds by name. Here
// the library is our stand-in, libglide2x.so, found next to the program;
// it answers like a card with a configurable board, keeps a trace of every
// call for the tests (record mode) and hands each call to a backend, a
// table of the same entry points (the null backend keeps a memory frame
// buffer and answers; the drawing backend also rasterises into it and shows
// it on the program's display).
//
// Every entry takes 32-bit words, except that addresses are pointer-sized.
#ifndef PLATFORM_GLIDE_GLIDE_H
#define PLATFORM_GLIDE_GLIDE_H

#include <cstdint>

// The hardware configuration filled by grSstQueryBoards and
// grSstQueryHardware.
enum { GLIDE_MAXBOARDS = 4 };
enum {
    GLIDEBOARD_VOODOO = 0,   // the first board kind: a full-screen card
    GLIDEBOARD_WINDOWED = 1, // renders into a window of the desktop
    GLIDEBOARD_AT3D = 2,
    GLIDEBOARD_VOODOO2 = 3,
};
struct GLIDEBOARDSTRUCT {
    int32_t type;    // GLIDEBOARD_*
    int32_t fbram;   // frame-buffer megabytes (type 0)
    int32_t fbirev;  // pixel-chip revision (type 0)
    int32_t tmus;    // texture units
    uint32_t tmuram; // bytes of texture memory per unit
};
struct GLIDECONFIGSTRUCT {
    int32_t boards;
    GLIDEBOARDSTRUCT board[GLIDE_MAXBOARDS];
};

// A vertex as the card takes it: screen position (snapped by the caller's
// bias), colour 0.0 .. 255.0, depth, 1/w and per-unit texture coordinates
// already divided by w.
struct GLIDETMUVERTEXSTRUCT {
    float sow, tow, oow;
};
// Callers snap x and y to the card's 1/16-pixel grid by adding this bias
// (the sum's last mantissa bit is 1/16); the card takes it off again.
constexpr float GLIDE_SNAPBIAS = 786432.0f;
struct GLIDEVERTEXSTRUCT {
    float x, y, z;
    float r, g, b;
    float ooz;
    float a;
    float oow;
    GLIDETMUVERTEXSTRUCT tmuvtx[2];
};

// A texture as the card takes it: levels of detail (code 8 - log2 of the
// side: 0 is 256 texels, 8 one texel), aspect code (3 - (log2 width -
// log2 height)), format, and the host's pixels.
struct GLIDETEXINFOSTRUCT {
    int32_t smalllod, largelod, aspect, format;
    const void *data;
};
enum { GLIDELOD_256 = 0, GLIDELOD_1 = 8, GLIDEASPECT_8X1 = 0, GLIDEASPECT_1X1 = 3, GLIDEASPECT_1X8 = 6 };
enum { GLIDEMIPMAP_BOTH = 3 }; // even and odd levels on one unit
enum {
    GLIDETEX_RGB332 = 0,
    GLIDETEX_ALPHAINTENSITY44 = 4,
    GLIDETEX_P8 = 5,
    GLIDETEX_RGB565 = 10,
    GLIDETEX_ARGB1555 = 11,
    GLIDETEX_ARGB4444 = 12,
    GLIDETEX_AP88 = 14,
};

// A locked frame buffer.
struct GLIDELFBINFOSTRUCT {
    int32_t size;        // the caller's sizeof
    void *lfbptr;        // first pixel, upper-left origin
    uint32_t stride;     // bytes from row to row
    int32_t writemode;
    int32_t origin;
};
enum { GLIDELFB_READONLY = 0, GLIDELFB_WRITEONLY = 1 };
enum { GLIDEBUFFER_FRONT = 0, GLIDEBUFFER_BACK = 1 };
enum { GLIDELFBWRITE_565 = 0, GLIDELFBWRITE_ANY = 0xFF };

// Screen resolutions of grSstWinOpen: codes 0 to 15, and 255 for the
// desktop window of a windowed board.
enum { GLIDERES_COUNT = 16, GLIDERES_DESKTOP = 255 };
// Width and height of a resolution code; 0 for an unknown one.
inline int gliderestable(int code, int *width, int *height)
{
    static const int16_t size[GLIDERES_COUNT][2] = {
        {320, 200}, {320, 240}, {400, 256}, {512, 384},  {640, 200},   {640, 350},   {640, 400},  {640, 480},
        {800, 600}, {960, 720}, {856, 480}, {512, 256},  {1024, 768},  {1280, 1024}, {1600, 1200}, {400, 300},
    };
    if (code < 0 || code >= GLIDERES_COUNT)
        return 0;
    *width = size[code][0];
    *height = size[code][1];
    return 1;
}

// The entry points, in the order the driver binds them:
// GLIDEENTRY(result, name, (parameters), (arguments)).
#define GLIDEENTRIES(GLIDEENTRY)                                                                                   \
    GLIDEENTRY(void, grGlideInit, (void), ())                                                                      \
    GLIDEENTRY(int32_t, grSstQueryHardware, (GLIDECONFIGSTRUCT * config), (config))                                \
    GLIDEENTRY(int32_t, grSstQueryBoards, (GLIDECONFIGSTRUCT * config), (config))                                  \
    GLIDEENTRY(void, grGlideShutdown, (void), ())                                                                  \
    GLIDEENTRY(void, grSstSelect, (int32_t board), (board))                                                        \
    GLIDEENTRY(void, grSstWinClose, (void), ())                                                                    \
    GLIDEENTRY(int32_t, grSstWinOpen,                                                                              \
               (uintptr_t window, int32_t resolution, int32_t refresh, int32_t colourformat, int32_t origin,       \
                int32_t colourbuffers, int32_t auxbuffers),                                                       \
               (window, resolution, refresh, colourformat, origin, colourbuffers, auxbuffers))                    \
    GLIDEENTRY(void, grTexCombineFunction, (int32_t tmu, int32_t function), (tmu, function))                       \
    GLIDEENTRY(void, grChromakeyValue, (uint32_t colour), (colour))                                                \
    GLIDEENTRY(void, grAlphaTestReferenceValue, (uint32_t value), (value))                                         \
    GLIDEENTRY(void, grTexDownloadTable, (int32_t tmu, int32_t type, const void *table), (tmu, type, table))       \
    GLIDEENTRY(void, grRenderBuffer, (int32_t buffer), (buffer))                                                   \
    GLIDEENTRY(void, grBufferClear, (uint32_t colour, uint32_t alpha, uint32_t depth), (colour, alpha, depth))     \
    GLIDEENTRY(void, grBufferSwap, (int32_t interval), (interval))                                                 \
    GLIDEENTRY(uint32_t, grSstStatus, (void), ())                                                                  \
    GLIDEENTRY(int32_t, grSstVRetraceOn, (void), ())                                                               \
    GLIDEENTRY(void, grSstIdle, (void), ())                                                                        \
    GLIDEENTRY(int32_t, grSstIsBusy, (void), ())                                                                   \
    GLIDEENTRY(void, grClipWindow, (uint32_t minx, uint32_t miny, uint32_t maxx, uint32_t maxy),                   \
               (minx, miny, maxx, maxy))                                                                          \
    GLIDEENTRY(void, grColorCombine,                                                                               \
               (int32_t function, int32_t factor, int32_t local, int32_t other, int32_t invert),                  \
               (function, factor, local, other, invert))                                                          \
    GLIDEENTRY(void, grAlphaCombine,                                                                               \
               (int32_t function, int32_t factor, int32_t local, int32_t other, int32_t invert),                  \
               (function, factor, local, other, invert))                                                          \
    GLIDEENTRY(void, grAlphaBlendFunction,                                                                         \
               (int32_t rgbsource, int32_t rgbdestination, int32_t alphasource, int32_t alphadestination),        \
               (rgbsource, rgbdestination, alphasource, alphadestination))                                        \
    GLIDEENTRY(void, grCullMode, (int32_t mode), (mode))                                                           \
    GLIDEENTRY(void, grTexFilterMode, (int32_t tmu, int32_t minfilter, int32_t magfilter),                        \
               (tmu, minfilter, magfilter))                                                                       \
    GLIDEENTRY(void, grDitherMode, (int32_t mode), (mode))                                                         \
    GLIDEENTRY(void, grChromakeyMode, (int32_t mode), (mode))                                                      \
    GLIDEENTRY(void, grAlphaTestFunction, (int32_t function), (function))                                          \
    GLIDEENTRY(void, grDepthBufferMode, (int32_t mode), (mode))                                                    \
    GLIDEENTRY(void, grDepthBufferFunction, (int32_t function), (function))                                        \
    GLIDEENTRY(void, grDepthMask, (int32_t enable), (enable))                                                      \
    GLIDEENTRY(void, grFogColorValue, (uint32_t colour), (colour))                                                 \
    GLIDEENTRY(void, grFogMode, (int32_t mode), (mode))                                                            \
    GLIDEENTRY(void, grFogTable, (const uint8_t *table), (table))                                                  \
    GLIDEENTRY(int32_t, grLfbLock,                                                                                 \
               (int32_t type, int32_t buffer, int32_t writemode, int32_t origin, int32_t pixelpipeline,           \
                GLIDELFBINFOSTRUCT * info),                                                                       \
               (type, buffer, writemode, origin, pixelpipeline, info))                                            \
    GLIDEENTRY(int32_t, grLfbUnlock, (int32_t type, int32_t buffer), (type, buffer))                              \
    GLIDEENTRY(int32_t, grLfbWriteRegion,                                                                          \
               (int32_t buffer, uint32_t x, uint32_t y, int32_t format, uint32_t width, uint32_t height,          \
                int32_t stride, const void *data),                                                                \
               (buffer, x, y, format, width, height, stride, data))                                               \
    GLIDEENTRY(int32_t, grLfbReadRegion,                                                                           \
               (int32_t buffer, uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t stride,         \
                void *data),                                                                                      \
               (buffer, x, y, width, height, stride, data))                                                       \
    GLIDEENTRY(void, grDrawTriangle,                                                                               \
               (const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b, const GLIDEVERTEXSTRUCT *c), (a, b, c))   \
    GLIDEENTRY(void, grDrawLine, (const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b), (a, b))                 \
    GLIDEENTRY(void, grDrawPoint, (const GLIDEVERTEXSTRUCT *a), (a))                                               \
    GLIDEENTRY(void, grGammaCorrectionValue, (float value), (value))                                               \
    GLIDEENTRY(void, grDepthBiasLevel, (int32_t level), (level))                                                   \
    GLIDEENTRY(void, grTexMipMapMode, (int32_t tmu, int32_t mode, int32_t lodblend), (tmu, mode, lodblend))        \
    GLIDEENTRY(void, grTexCombine,                                                                                 \
               (int32_t tmu, int32_t rgbfunction, int32_t rgbfactor, int32_t alphafunction, int32_t alphafactor,  \
                int32_t rgbinvert, int32_t alphainvert),                                                          \
               (tmu, rgbfunction, rgbfactor, alphafunction, alphafactor, rgbinvert, alphainvert))                 \
    GLIDEENTRY(uint32_t, grTexCalcMemRequired, (int32_t smalllod, int32_t largelod, int32_t aspect, int32_t format), \
               (smalllod, largelod, aspect, format))                                                              \
    GLIDEENTRY(void, grTexDownloadMipMap,                                                                          \
               (int32_t tmu, uint32_t start, int32_t evenodd, const GLIDETEXINFOSTRUCT *info),                    \
               (tmu, start, evenodd, info))                                                                       \
    GLIDEENTRY(uint32_t, grTexMinAddress, (int32_t tmu), (tmu))                                                    \
    GLIDEENTRY(uint32_t, grTexMaxAddress, (int32_t tmu), (tmu))                                                    \
    GLIDEENTRY(void, grTexSource, (int32_t tmu, uint32_t start, int32_t evenodd, const GLIDETEXINFOSTRUCT *info),  \
               (tmu, start, evenodd, info))                                                                       \
    GLIDEENTRY(void, grTexClampMode, (int32_t tmu, int32_t sclamp, int32_t tclamp), (tmu, sclamp, tclamp))         \
    GLIDEENTRY(void, grGlideGetVersion, (char *version), (version))                                                \
    GLIDEENTRY(void, grAADrawTriangle,                                                                             \
               (const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b, const GLIDEVERTEXSTRUCT *c, int32_t abaa, \
                int32_t bcaa, int32_t caaa),                                                                      \
               (a, b, c, abaa, bcaa, caaa))                                                                       \
    GLIDEENTRY(void, grAADrawLine, (const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b), (a, b))               \
    GLIDEENTRY(void, grHints, (int32_t type, uint32_t hints), (type, hints))                                       \
    GLIDEENTRY(void, grTexLodBiasValue, (int32_t tmu, float bias), (tmu, bias))

// grGlideGetVersion writes at most this many bytes, the zero included.
enum { GLIDE_VERSIONBYTES = 80 };

// Entry numbers, in binding order.
enum GLIDEENTRYID {
#define GLIDEENTRYID_(result, name, parameters, arguments) GLIDE_##name,
    GLIDEENTRIES(GLIDEENTRYID_)
#undef GLIDEENTRYID_
    GLIDE_ENTRIES
};
static_assert(GLIDE_ENTRIES == 55, "the driver binds 55 entries");

// The prototypes of the library's exports.
extern "C" {
#define GLIDEPROTOTYPE_(result, name, parameters, arguments) result name parameters;
GLIDEENTRIES(GLIDEPROTOTYPE_)
#undef GLIDEPROTOTYPE_
}

// One pointer per entry: the driver's binding table and the stand-in's
// backends share this shape. A null entry of a backend answers 0.
struct GLIDETABLESTRUCT {
#define GLIDEPOINTER_(result, name, parameters, arguments) result(*name) parameters;
    GLIDEENTRIES(GLIDEPOINTER_)
#undef GLIDEPOINTER_
};

// The names of the entries, in binding order.
inline const char *const glideentrynames[GLIDE_ENTRIES] = {
#define GLIDENAME_(result, name, parameters, arguments) #name,
    GLIDEENTRIES(GLIDENAME_)
#undef GLIDENAME_
};

#endif
