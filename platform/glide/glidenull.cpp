// The null backend of the stand-in card: it answers the queries from the
// stand-in's settings, keeps the open window's colour buffers in memory
// (clears, swaps, frame-buffer locks and rectangle copies work on them)
// and sizes textures as the card would. It draws nothing.
#include <cstring>

#include "platform/glide/glidequeue.h"
#include "platform/glide/glidestandin.h"

static GLIDEFRAMESTRUCT frame;
static int retrace; // the vertical retrace flag, which flips at every poll

GLIDEFRAMESTRUCT *glidestandinframe(void)
{
    glidequeuewait();
    return &frame;
}

GLIDEFRAMESTRUCT *glideframe(void)
{
    return &frame;
}

void glidenullreset(void)
{
    frame = GLIDEFRAMESTRUCT{};
    retrace = 0;
}

static void fillconfig(GLIDECONFIGSTRUCT *config)
{
    const GLIDESTANDINSTRUCT &s = glidestandin;
    *config = GLIDECONFIGSTRUCT{};
    config->boards = s.boards < 0 ? 0 : s.boards > GLIDE_MAXBOARDS ? GLIDE_MAXBOARDS : s.boards;
    for (int i = 0; i < config->boards; i++)
        config->board[i] = GLIDEBOARDSTRUCT{s.boardtype, s.fbram, s.fbirev, 1, s.tmuram};
}

static int32_t nullqueryboards(GLIDECONFIGSTRUCT *config)
{
    if (config == nullptr || glidestandin.failqueryboards)
        return 0;
    fillconfig(config);
    return 1;
}

static int32_t nullqueryhardware(GLIDECONFIGSTRUCT *config)
{
    if (config == nullptr || glidestandin.failqueryhardware)
        return 0;
    fillconfig(config);
    return config->boards > 0;
}

// The buffers stay allocated: the next open, nearly always at the same size
// (a mode switch closes and reopens), then only clears them.
static void nullwinclose(void)
{
    frame.open = 0;
}

static void nullshutdown(void)
{
    nullwinclose();
    frame.buffer[0].clear();
    frame.buffer[1].clear();
}

static int32_t nullwinopen(uintptr_t, int32_t resolution, int32_t, int32_t, int32_t, int32_t colourbuffers,
                           int32_t auxbuffers)
{
    nullwinclose();
    int width = 0, height = 0;
    if (glidestandin.boards <= 0 || resolution == glidestandin.failresolution || colourbuffers < 1 ||
        colourbuffers > 3 || auxbuffers < 0 || auxbuffers > 1)
        return 0;
    if (resolution == GLIDERES_DESKTOP) {
        if (glidestandin.boardtype != GLIDEBOARD_WINDOWED)
            return 0;
        width = 640, height = 480; // the stand-in's desktop window
    } else if (!gliderestable(resolution, &width, &height)) {
        return 0;
    }
    size_t pixels = (size_t)(width * 2 <= 2048 ? 2048 : 4096) / 2 * height;
    int samewindow = frame.width == width && frame.height == height && frame.buffer[0].size() >= pixels &&
                     frame.buffer[1].size() >= pixels;
    frame.open = 1;
    frame.width = width;
    frame.height = height;
    // Rows are padded as on the card, so that code that takes the stride
    // for width x 2 shows its fault.
    frame.stride = (uint32_t)(width * 2 <= 2048 ? 2048 : 4096);
    frame.colourbuffers = colourbuffers;
    frame.auxbuffers = auxbuffers;
    frame.renderbuffer = GLIDEBUFFER_BACK;
    // The buffers keep the room of the largest window opened: growing one
    // zeroes the new room pixel by pixel, slowly, and mode switches back
    // and forth would pay that every time. A window opened at a new size
    // clears its rows; one reopened at the size it had (most mode switches)
    // only its visible pixels, as the padding past each row's end is never
    // drawn and still holds the zeros of that clear.
    for (std::vector<uint16_t> &b : frame.buffer) {
        if (b.size() < pixels)
            b.resize(pixels);
        if (samewindow)
            glidefillframe(b, 0);
        else
            memset(b.data(), 0, pixels * sizeof b[0]);
    }
    return 1;
}

void glidefillframe(std::vector<uint16_t> &buffer, int byte)
{
    for (int y = 0; y < frame.height; y++)
        memset(&buffer[(size_t)y * frame.stride / 2], byte, (size_t)frame.width * 2);
}

static void nullrenderbuffer(int32_t buffer)
{
    frame.renderbuffer = buffer == GLIDEBUFFER_FRONT ? GLIDEBUFFER_FRONT : GLIDEBUFFER_BACK;
}

// The colour is 0xAARRGGBB; the buffers hold 5-6-5 pixels.
static void nullbufferclear(uint32_t colour, uint32_t, uint32_t)
{
    if (!frame.open)
        return;
    uint16_t pixel = (uint16_t)(((colour >> 8) & 0xF800) | ((colour >> 5) & 0x07E0) | ((colour >> 3) & 0x001F));
    for (uint16_t &p : frame.buffer[frame.renderbuffer])
        p = pixel;
}

static void nullbufferswap(int32_t)
{
    if (!frame.open)
        return;
    frame.buffer[0].swap(frame.buffer[1]);
    frame.swaps++;
}

static int32_t nullvretraceon(void)
{
    retrace ^= 1;
    return retrace;
}

static uint32_t nullstatus(void)
{
    return glidestandin.status;
}

static int32_t nulllfblock(int32_t, int32_t buffer, int32_t, int32_t, int32_t, GLIDELFBINFOSTRUCT *info)
{
    if (glidestandin.faillfblock > 0) {
        glidestandin.faillfblock--;
        return 0;
    }
    if (!frame.open || info == nullptr || (buffer != GLIDEBUFFER_FRONT && buffer != GLIDEBUFFER_BACK))
        return 0;
    info->lfbptr = frame.buffer[buffer].data();
    info->stride = frame.stride;
    info->writemode = GLIDELFBWRITE_565;
    info->origin = 0;
    return 1;
}

static int32_t nulllfbunlock(int32_t, int32_t)
{
    return frame.open;
}

static int insideframe(int32_t buffer, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    return frame.open && (buffer == GLIDEBUFFER_FRONT || buffer == GLIDEBUFFER_BACK) && x <= (uint32_t)frame.width &&
           y <= (uint32_t)frame.height && width <= (uint32_t)frame.width - x && height <= (uint32_t)frame.height - y;
}

static int32_t nulllfbwriteregion(int32_t buffer, uint32_t x, uint32_t y, int32_t format, uint32_t width,
                                  uint32_t height, int32_t stride, const void *data)
{
    if (format != GLIDELFBWRITE_565 || data == nullptr || !insideframe(buffer, x, y, width, height) ||
        stride < (int32_t)(width * 2))
        return 0;
    uint8_t *target = (uint8_t *)frame.buffer[buffer].data();
    for (uint32_t row = 0; row < height; row++)
        memcpy(target + (y + row) * frame.stride + x * 2, (const uint8_t *)data + (size_t)row * stride, width * 2);
    return 1;
}

static int32_t nulllfbreadregion(int32_t buffer, uint32_t x, uint32_t y, uint32_t width, uint32_t height,
                                 uint32_t stride, void *data)
{
    if (data == nullptr || !insideframe(buffer, x, y, width, height) || stride < width * 2)
        return 0;
    const uint8_t *source = (const uint8_t *)frame.buffer[buffer].data();
    for (uint32_t row = 0; row < height; row++)
        memcpy((uint8_t *)data + (size_t)row * stride, source + (y + row) * frame.stride + x * 2, width * 2);
    return 1;
}

// Bytes of all levels from largelod down to smalllod, 8-byte aligned;
// formats below 8 have one byte a texel, the others two. 0 for codes out
// of range.
static uint32_t nulltexcalcmemrequired(int32_t smalllod, int32_t largelod, int32_t aspect, int32_t format)
{
    if (largelod < GLIDELOD_256 || smalllod > GLIDELOD_1 || largelod > smalllod || aspect < GLIDEASPECT_8X1 ||
        aspect > GLIDEASPECT_1X8 || format < 0 || format > 15)
        return 0;
    int shift = GLIDEASPECT_1X1 - aspect; // log2 width - log2 height
    uint32_t bytes = 0;
    for (int lod = largelod; lod <= smalllod; lod++) {
        uint32_t side = 256u >> lod;
        uint32_t width = shift >= 0 ? side : side >> -shift;
        uint32_t height = shift >= 0 ? side >> shift : side;
        bytes += (width == 0 ? 1 : width) * (height == 0 ? 1 : height) * (format < 8 ? 1 : 2);
    }
    return (bytes + 7) & ~7u;
}

static uint32_t nulltexminaddress(int32_t)
{
    return 0;
}

static uint32_t nulltexmaxaddress(int32_t)
{
    return glidestandin.tmuram >= 8 ? glidestandin.tmuram - 8 : 0;
}

static void nullgetversion(char *version)
{
    if (version == nullptr)
        return;
    memcpy(version, glidestandin.version, GLIDE_VERSIONBYTES);
    version[GLIDE_VERSIONBYTES - 1] = 0;
}

// The null backend's table; the drawing backend starts from it.
GLIDETABLESTRUCT glidenulltable(void)
{
    GLIDETABLESTRUCT t{};
    t.grSstQueryHardware = nullqueryhardware;
    t.grSstQueryBoards = nullqueryboards;
    t.grGlideShutdown = nullshutdown;
    t.grSstWinClose = nullwinclose;
    t.grSstWinOpen = nullwinopen;
    t.grRenderBuffer = nullrenderbuffer;
    t.grBufferClear = nullbufferclear;
    t.grBufferSwap = nullbufferswap;
    t.grSstStatus = nullstatus;
    t.grSstVRetraceOn = nullvretraceon;
    t.grLfbLock = nulllfblock;
    t.grLfbUnlock = nulllfbunlock;
    t.grLfbWriteRegion = nulllfbwriteregion;
    t.grLfbReadRegion = nulllfbreadregion;
    t.grTexCalcMemRequired = nulltexcalcmemrequired;
    t.grTexMinAddress = nulltexminaddress;
    t.grTexMaxAddress = nulltexmaxaddress;
    t.grGlideGetVersion = nullgetversion;
    return t;
}

const GLIDETABLESTRUCT glidenullbackend = glidenulltable();
