// The drawing backend of the stand-in card: the null backend's window,
// buffers and answers, plus a depth buffer, texture memory and the render
// state that the rasteriser reads, and a screen: every swap shows the new
// front buffer on the program's display, as the card's own output would.
#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/glide/glidepixel.h"
#include "platform/glide/glidequeue.h"

GLIDESTATESTRUCT glidestate;

uint32_t glide565argb[65536];
static const bool glide565filled = [] {
    for (uint32_t w = 0; w < 65536; w++)
        glide565argb[w] = glideargb(255, glideexpand5(w >> 11), glideexpand6((w >> 5) & 63), glideexpand5(w & 31));
    return true;
}();

void glidestatedefault(void)
{
    GLIDEFRAMESTRUCT *frame = glideframe();
    GLIDESTATESTRUCT &s = glidestate;
    s = GLIDESTATESTRUCT{};
    s.clipmaxx = frame->width;
    s.clipmaxy = frame->height;
    s.colourfunction = s.alphafunction = GLIDECOMBINE_LOCAL;
    s.colourlocal = s.alphalocal = GLIDELOCAL_ITERATED;
    s.colourother = s.alphaother = GLIDEOTHER_TEXTURE;
    s.rgbsource = GLIDEBLEND_ONE;
    s.rgbdestination = GLIDEBLEND_ZERO;
    s.alphatest = GLIDECMP_ALWAYS;
    s.depthfunction = GLIDECMP_LESS;
    s.magfilter = s.minfilter = GLIDEFILTER_BILINEAR;
    s.constant = 0xFFFFFFFFu;
}

// The screen shows the front buffer (or, with no window, the program's own
// picture again).
static void showfront(void)
{
    GLIDEFRAMESTRUCT *frame = glideframe();
    if (frame->open)
        platddcardpicture(frame->buffer[GLIDEBUFFER_FRONT].data(), frame->width, frame->height, (int)frame->stride);
    else
        platddcardpicture(nullptr, 0, 0, 0);
}

void glidedrawreset(void)
{
    glidestatedefault();
    glidetexturereset();
    showfront();
}

// ---------------------------------------------------------------- window and buffers

// The workers end with the window (a driver unloads the library after its
// last close) and start again at the next triangle.
static void drawwinclose(void)
{
    glidequeuestop();
    glidequeuelock(0);
    int wasopen = glideframe()->open;
    glidenullbackend.grSstWinClose();
    if (wasopen)
        showfront();
}

static void drawshutdown(void)
{
    drawwinclose();
    glidenullbackend.grGlideShutdown();
    glideframe()->depth.clear();
}

static int32_t drawwinopen(uintptr_t window, int32_t resolution, int32_t refresh, int32_t colourformat,
                           int32_t origin, int32_t colourbuffers, int32_t auxbuffers)
{
    GLIDEFRAMESTRUCT *frame = glideframe();
    int wasopen = frame->open, oldwidth = frame->width, oldheight = frame->height;
    glidequeuelock(0);
    int32_t opened =
        glidenullbackend.grSstWinOpen(window, resolution, refresh, colourformat, origin, colourbuffers, auxbuffers);
    if (opened && auxbuffers > 0) {
        // Every depth starts at the far end (all bits set). The buffer keeps
        // its room as the colour buffers do; only the visible pixels of one
        // the window had at this size are set.
        size_t pixels = (size_t)frame->stride / 2 * frame->height;
        int samewindow = frame->depth.size() >= pixels && frame->width == oldwidth && frame->height == oldheight;
        if (frame->depth.size() < pixels)
            frame->depth.resize(pixels);
        if (samewindow)
            glidefillframe(frame->depth, 0xFF);
        else
            memset(frame->depth.data(), 0xFF, pixels * sizeof frame->depth[0]);
    } else {
        frame->depth.clear();
    }
    glidestatedefault();
    glidetexturesize();
    if (opened || wasopen)
        showfront();
    return opened;
}

static void drawclipwindow(uint32_t minx, uint32_t miny, uint32_t maxx, uint32_t maxy)
{
    GLIDEFRAMESTRUCT *frame = glideframe();
    uint32_t w = (uint32_t)frame->width, h = (uint32_t)frame->height;
    glidestate.clipminx = (int)(minx < w ? minx : w);
    glidestate.clipminy = (int)(miny < h ? miny : h);
    glidestate.clipmaxx = (int)(maxx < w ? maxx : w);
    glidestate.clipmaxy = (int)(maxy < h ? maxy : h);
}

// The clear fills the clip window: colour always, depth when there is a
// depth buffer and depth writes are on.
static void drawbufferclear(uint32_t colour, uint32_t, uint32_t depth)
{
    GLIDEFRAMESTRUCT *frame = glideframe();
    const GLIDESTATESTRUCT &s = glidestate;
    if (!frame->open || s.clipminx >= s.clipmaxx || s.clipminy >= s.clipmaxy)
        return;
    uint16_t pixel = (uint16_t)(((colour >> 8) & 0xF800) | ((colour >> 5) & 0x07E0) | ((colour >> 3) & 0x001F));
    size_t pitch = frame->stride / 2;
    uint16_t *target = frame->buffer[frame->renderbuffer].data();
    int cleardepth = !frame->depth.empty() && s.depthmask;
    // The first row is filled pixel by pixel, the others copied from it.
    size_t first = s.clipminy * pitch + s.clipminx, bytes = (size_t)(s.clipmaxx - s.clipminx) * 2;
    std::fill(target + first, target + first + bytes / 2, pixel);
    if (cleardepth)
        std::fill(&frame->depth[first], &frame->depth[first] + bytes / 2, (uint16_t)depth);
    for (int y = s.clipminy + 1; y < s.clipmaxy; y++) {
        memcpy(target + y * pitch + s.clipminx, target + first, bytes);
        if (cleardepth)
            memcpy(&frame->depth[y * pitch + s.clipminx], &frame->depth[first], bytes);
    }
}

// The card swaps its buffers at the display's vertical refresh: a swap with
// an interval of n returns once the new front buffer has been on the screen
// for n refreshes, so a program that swaps every frame draws one frame a
// refresh. An interval of 0 swaps at once.
static void drawbufferswap(int32_t interval)
{
    glidenullbackend.grBufferSwap(interval);
    if (!glideframe()->open)
        return;
    showfront();
    platddwaitrefresh(interval);
}

// While a buffer is locked its pixels may change under the caller's hand
// at any time, so triangles are drawn at once, in the caller's order.
static int32_t drawlfblock(int32_t type, int32_t buffer, int32_t writemode, int32_t origin, int32_t pixelpipeline,
                           GLIDELFBINFOSTRUCT *info)
{
    int32_t done = glidenullbackend.grLfbLock(type, buffer, writemode, origin, pixelpipeline, info);
    if (done)
        glidequeuelock(1);
    return done;
}

// What is written straight into the front buffer is on the screen at once.
static int32_t drawlfbunlock(int32_t type, int32_t buffer)
{
    glidequeuelock(-1);
    int32_t done = glidenullbackend.grLfbUnlock(type, buffer);
    if (done && type == GLIDELFB_WRITEONLY && buffer == GLIDEBUFFER_FRONT)
        showfront();
    return done;
}

static int32_t drawlfbwriteregion(int32_t buffer, uint32_t x, uint32_t y, int32_t format, uint32_t width,
                                  uint32_t height, int32_t stride, const void *data)
{
    int32_t done = glidenullbackend.grLfbWriteRegion(buffer, x, y, format, width, height, stride, data);
    if (done && buffer == GLIDEBUFFER_FRONT)
        showfront();
    return done;
}

// ---------------------------------------------------------------- render state

static void drawcolorcombine(int32_t function, int32_t factor, int32_t local, int32_t other, int32_t)
{
    GLIDESTATESTRUCT &s = glidestate;
    s.colourfunction = function;
    s.colourfactor = factor;
    s.colourlocal = local;
    s.colourother = other;
}

static void drawalphacombine(int32_t function, int32_t factor, int32_t local, int32_t other, int32_t)
{
    GLIDESTATESTRUCT &s = glidestate;
    s.alphafunction = function;
    s.alphafactor = factor;
    s.alphalocal = local;
    s.alphaother = other;
}

static void drawalphablendfunction(int32_t rgbsource, int32_t rgbdestination, int32_t, int32_t)
{
    glidestate.rgbsource = rgbsource;
    glidestate.rgbdestination = rgbdestination;
}

static void drawcullmode(int32_t mode)
{
    glidestate.cull = mode;
}

static void drawtexfiltermode(int32_t tmu, int32_t minfilter, int32_t magfilter)
{
    if (tmu != 0)
        return;
    glidestate.minfilter = minfilter;
    glidestate.magfilter = magfilter;
}

static void drawtexclampmode(int32_t tmu, int32_t sclamp, int32_t tclamp)
{
    if (tmu != 0)
        return;
    glidestate.sclamp = sclamp;
    glidestate.tclamp = tclamp;
}

static void drawtexmipmapmode(int32_t tmu, int32_t mode, int32_t)
{
    if (tmu == 0)
        glidestate.mipmode = mode;
}

static void drawtexlodbiasvalue(int32_t tmu, float bias)
{
    if (tmu == 0)
        glidestate.lodbias = bias;
}

static void drawchromakeymode(int32_t mode)
{
    glidestate.chromakey = mode;
}

static void drawchromakeyvalue(uint32_t colour)
{
    glidestate.chromavalue = colour & 0xFFFFFF;
}

static void drawalphatestfunction(int32_t function)
{
    glidestate.alphatest = function;
}

static void drawalphatestreferencevalue(uint32_t value)
{
    glidestate.alpharef = (int)(value & 255);
}

static void drawdepthbuffermode(int32_t mode)
{
    glidestate.depthmode = mode;
}

static void drawdepthbufferfunction(int32_t function)
{
    glidestate.depthfunction = function;
}

static void drawdepthmask(int32_t enable)
{
    glidestate.depthmask = enable != 0;
}

static void drawdepthbiaslevel(int32_t level)
{
    glidestate.depthbias = (int16_t)level;
}

static void drawfogcolorvalue(uint32_t colour)
{
    glidestate.fogcolour = colour & 0xFFFFFF;
}

static void drawfogmode(int32_t mode)
{
    glidestate.fogmode = mode;
}

static void drawfogtable(const uint8_t *table)
{
    if (table != nullptr)
        memcpy(glidestate.fogtable, table, GLIDEFOG_ENTRIES);
}

// ---------------------------------------------------------------- the pipeline

// How a combine unit's function and factor shade; anything but the
// settings the driver makes takes the local input.
static int shadeof(int function, int factor)
{
    if (function == GLIDECOMBINE_ZERO)
        return GLIDESHADE_ZERO;
    if (function == GLIDECOMBINE_SCALEOTHER && factor == GLIDEFACTOR_ZERO)
        return GLIDESHADE_ZERO;
    if (function == GLIDECOMBINE_SCALEOTHER && factor == GLIDEFACTOR_LOCAL)
        return GLIDESHADE_OTHERXLOCAL;
    return GLIDESHADE_LOCAL;
}

static int readsother(int shade)
{
    return shade == GLIDESHADE_OTHER || shade == GLIDESHADE_OTHERXLOCAL;
}

int glidemakepipe(GLIDEPIPESTRUCT *p)
{
    GLIDEFRAMESTRUCT *frame = glideframe();
    const GLIDESTATESTRUCT &s = glidestate;
    if (!frame->open || s.clipminx >= s.clipmaxx || s.clipminy >= s.clipmaxy)
        return 0;
    *p = GLIDEPIPESTRUCT{};
    p->colour = frame->buffer[frame->renderbuffer].data();
    p->pitch = (int)(frame->stride / 2);
    p->clipminx = s.clipminx;
    p->clipminy = s.clipminy;
    p->clipmaxx = s.clipmaxx;
    p->clipmaxy = s.clipmaxy;
    if (!frame->depth.empty() && (s.depthmode == GLIDEDEPTH_ZBUFFER || s.depthmode == GLIDEDEPTH_WBUFFER)) {
        p->depth = frame->depth.data();
        p->depthtest = 1;
        p->wbuffer = s.depthmode == GLIDEDEPTH_WBUFFER;
        p->depthfunction = s.depthfunction;
        p->depthwrite = s.depthmask;
        p->depthbias = s.depthbias;
    }
    p->colourshade = shadeof(s.colourfunction, s.colourfactor);
    p->alphashade = shadeof(s.alphafunction, s.alphafactor);
    p->colourlocal = s.colourlocal;
    p->colourother = s.colourother;
    p->alphalocal = s.alphalocal;
    p->alphaother = s.alphaother;
    p->constant = s.constant;
    p->chromakey = s.chromakey != 0;
    p->chromavalue = s.chromavalue;
    p->textured = (readsother(p->colourshade) && s.colourother == GLIDEOTHER_TEXTURE) ||
                  (readsother(p->alphashade) && s.alphaother == GLIDEOTHER_TEXTURE) ||
                  (p->chromakey && s.colourother == GLIDEOTHER_TEXTURE);
    if (p->textured) {
        if (!s.source.valid || s.source.end > glidetexturememory.size())
            return 0;
        p->source = s.source;
        p->texels = glidetexturememory.data();
        p->minfilter = s.minfilter;
        p->magfilter = s.magfilter;
        p->sclamp = s.sclamp == GLIDECLAMP_CLAMP;
        p->tclamp = s.tclamp == GLIDECLAMP_CLAMP;
        p->mipmapped = s.mipmode != GLIDEMIPMAP_DISABLE && s.source.levels > 1;
        p->lodbias = s.lodbias;
        p->filter = s.magfilter; // lines and points: the largest level
    }
    p->alphafunction = s.alphatest;
    p->alpharef = s.alpharef;
    p->fog = s.fogmode == GLIDEFOG_TABLE;
    p->fogcolour = s.fogcolour;
    p->fogtable = s.fogtable;
    p->rgbsource = s.rgbsource;
    p->rgbdestination = s.rgbdestination;
    p->blend = !(s.rgbsource == GLIDEBLEND_ONE && s.rgbdestination == GLIDEBLEND_ZERO);
    return 1;
}

// Anti-aliased primitives are drawn as plain ones.
static void drawaatriangle(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b, const GLIDEVERTEXSTRUCT *c,
                           int32_t, int32_t, int32_t)
{
    glidedrawtriangle(a, b, c);
}

// ---------------------------------------------------------------- the table

static GLIDETABLESTRUCT makedrawbackend(void)
{
    GLIDETABLESTRUCT t = glidenulltable();
    t.grGlideShutdown = drawshutdown;
    t.grSstWinClose = drawwinclose;
    t.grSstWinOpen = drawwinopen;
    t.grClipWindow = drawclipwindow;
    t.grBufferClear = drawbufferclear;
    t.grBufferSwap = drawbufferswap;
    t.grLfbLock = drawlfblock;
    t.grLfbUnlock = drawlfbunlock;
    t.grLfbWriteRegion = drawlfbwriteregion;
    t.grColorCombine = drawcolorcombine;
    t.grAlphaCombine = drawalphacombine;
    t.grAlphaBlendFunction = drawalphablendfunction;
    t.grCullMode = drawcullmode;
    t.grTexFilterMode = drawtexfiltermode;
    t.grTexClampMode = drawtexclampmode;
    t.grTexMipMapMode = drawtexmipmapmode;
    t.grTexLodBiasValue = drawtexlodbiasvalue;
    t.grChromakeyMode = drawchromakeymode;
    t.grChromakeyValue = drawchromakeyvalue;
    t.grAlphaTestFunction = drawalphatestfunction;
    t.grAlphaTestReferenceValue = drawalphatestreferencevalue;
    t.grDepthBufferMode = drawdepthbuffermode;
    t.grDepthBufferFunction = drawdepthbufferfunction;
    t.grDepthMask = drawdepthmask;
    t.grDepthBiasLevel = drawdepthbiaslevel;
    t.grFogColorValue = drawfogcolorvalue;
    t.grFogMode = drawfogmode;
    t.grFogTable = drawfogtable;
    t.grTexDownloadMipMap = glidetexdownloadmipmap;
    t.grTexSource = glidetexsource;
    t.grTexDownloadTable = glidetexdownloadtable;
    t.grDrawTriangle = glidedrawtriangle;
    t.grDrawLine = glidedrawline;
    t.grDrawPoint = glidedrawpoint;
    t.grAADrawTriangle = drawaatriangle;
    t.grAADrawLine = glidedrawline;
    return t;
}

const GLIDETABLESTRUCT glidedrawbackend = makedrawbackend();
