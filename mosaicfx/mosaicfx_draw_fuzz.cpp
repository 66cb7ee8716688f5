// Arbitrary sequences of render states, textures, vertices and primitives
// through the driver into the drawing card stand-in, with clip windows,
// clears, swaps, frame-buffer locks and rectangles, mode switches, and
// texture records handed to the card directly. Vertices are mostly on or
// near the screen, sometimes any bits at all (not-a-number, infinities,
// huge values). Addresses the interface defines are always ones the host
// could pass.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lib/sys/driver.h"
#include "platform/dynlib.h"
#include "platform/glide/glidestandin.h"

namespace {

struct READER {
    const uint8_t *data;
    size_t size;
    uint8_t byte(void)
    {
        if (size == 0)
            return 0;
        size--;
        return *data++;
    }
    int32_t word(void)
    {
        uint32_t w = 0;
        for (int i = 0; i < 4; i++)
            w |= (uint32_t)byte() << (8 * i);
        return (int32_t)w;
    }
    float anyfloat(void)
    {
        int32_t w = word();
        float f;
        memcpy(&f, &w, sizeof f);
        return f;
    }
};

int32_t hostlock(int32_t flag) { return flag; }
void hostmessage(int32_t, const char *) {}

std::vector<void *> textures;
uint8_t pixels[256 * 256 * 2 * 2];
uint32_t palette[256];
uint8_t fogtable[64];
uint16_t rectangle[64 * 64];

void *texture(READER &r)
{
    uint8_t b = r.byte();
    return textures.empty() || b % 4 == 0 ? nullptr : textures[b % textures.size()];
}

MOSAICVERTEX vertex(READER &r)
{
    MOSAICVERTEX v;
    if (r.byte() % 8 == 0) { // any bits
        v.x = r.anyfloat();
        v.y = r.anyfloat();
        v.z = r.anyfloat();
        v.q = r.anyfloat();
        v.colour = (uint32_t)r.word();
        v.unused = 0;
        v.u = r.anyfloat();
        v.v = r.anyfloat();
        return v;
    }
    v.x = (float)(r.byte() * 3 - 64) + (float)(r.byte() & 15) / 16.0f;
    v.y = (float)(r.byte() * 2 - 16) + (float)(r.byte() & 15) / 16.0f;
    v.z = (float)r.byte() / 255.0f;
    v.q = (float)(r.byte() + 1) / 64.0f;
    v.colour = (uint32_t)r.word();
    v.unused = 0;
    v.u = (float)(int8_t)r.byte() / 16.0f;
    v.v = (float)(int8_t)r.byte() / 16.0f;
    return v;
}

// The render states with their values: addresses where the code takes one.
void setstate(READER &r)
{
    static const int32_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 24, 26, 28, 101, 102, 103,
                                    104, 105, 106, 0, 17, 108};
    int32_t code = codes[r.byte() % (sizeof codes / sizeof codes[0])];
    intptr_t value = r.byte() & 1 ? r.byte() % 4 : r.word();
    if (code == 1)
        value = (intptr_t)texture(r);
    else if (code == 26)
        value = value & 1 ? (intptr_t)hostmessage : 0;
    else if (code == 28)
        value = value & 1 ? (intptr_t)hostlock : 0;
    else if (code == 105) {
        for (uint8_t &f : fogtable)
            f = r.byte();
        value = value & 1 ? (intptr_t)fogtable : 0;
    }
    mosaicdriver.MOSAIC_setstate(code, value);
}

void primitive(READER &r)
{
    MOSAICDRIVERTABLE &d = mosaicdriver;
    MOSAICVERTEX v[10];
    int32_t n = r.byte() % 8;
    for (MOSAICVERTEX &x : v)
        x = vertex(r);
    int32_t indices[32];
    for (int32_t &i : indices)
        i = r.byte() % 10;
    switch (r.byte() % 11) {
    case 0:
        d.MOSAIC_drawpoint(&v[0]);
        break;
    case 1:
        d.MOSAIC_drawline(&v[0], &v[1]);
        break;
    case 2:
        d.MOSAIC_drawtri(&v[0], &v[1], &v[2]);
        break;
    case 3:
        d.MOSAIC_drawquad(&v[0], &v[1], &v[2], &v[3]);
        break;
    case 4:
        d.MOSAIC_drawtristrip(n, v);
        break;
    case 5:
        d.MOSAIC_drawtrifan(n, v);
        break;
    case 6:
        d.MOSAIC_drawlinestrip(n, v);
        break;
    case 7:
        d.MOSAIC_drawtrimesh(n, v, indices);
        break;
    case 8:
        d.MOSAIC_drawquadmesh(n, v, indices);
        break;
    case 9:
        d.MOSAIC_drawlinemesh(n, v, indices);
        break;
    default:
        d.MOSAIC_drawpointstrip(n, v);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    glidestandinreset(); // the drawing backend
    std::string driver = platprogramfolder() + "../bin/mosaicfx.dll";
    if (loaddriver(driver.c_str()) != 1 || mosaicdriver.MOSAIC_init() == 0)
        __builtin_trap();
    for (size_t i = 0; i < sizeof pixels; i++)
        pixels[i] = (uint8_t)(i * 7 + (i >> 9));
    for (int i = 0; i < 256; i++)
        palette[i] = (uint32_t)i * 0x010203u;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MOSAICDRIVERTABLE &d = mosaicdriver;
    READER r = {data, size};
    // Each input starts on a fresh window with the default state: 320 x 240
    // (mode 4), whose buffers cost less than half of 640 x 480's to clear
    // and show, through the same code.
    if (d.MOSAIC_setvideomode(4, 2, 1) == 0)
        __builtin_trap();
    textures.clear();
    glidestandinclear();
    // The first byte: calls recorded or not, and whether the card draws
    // with a worker thread beside the caller (one input in eight) or every
    // triangle as it comes. Workers end with every window and start again
    // at its first triangle: the machine's three, made and joined under
    // the sanitizers, cost more than the rest of an input.
    uint8_t first = r.byte();
    glidestandin.mode = first & 1 ? GLIDEMODE_RECORD : GLIDEMODE_NULL;
    glidestandin.workers = (first & 0x0E) == 0 ? 1 : 0;
    // A small clip window to start with: a screen-sized triangle then
    // costs a few thousand pixels, not three hundred thousand, and every
    // path of the pixel pipeline is as near. The input's own clip commands
    // open it up.
    d.MOSAIC_clip(0, 0, 96, 64);
    while (r.size > 0) {
        switch (r.byte() % 12) {
        case 0:
        case 1:
            setstate(r);
            break;
        case 2: {
            static const int32_t sides[] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
            int32_t width = sides[r.byte() % 9], height = sides[r.byte() % 9];
            int32_t format = r.byte() % 12, mips = r.byte() % 10;
            void *t = d.MOSAIC_talloc(width, height, format, 0, mips);
            if (t != nullptr) {
                textures.push_back(t);
                d.MOSAIC_tupdate(t, pixels, r.byte() & 1 ? palette : nullptr);
            }
            break;
        }
        case 3:
            d.MOSAIC_settexture(texture(r));
            break;
        case 4:
        case 5:
        case 6:
            primitive(r);
            break;
        case 7: {
            int32_t x0 = r.byte() & 1 ? r.word() : r.byte() * 3, y0 = r.byte() & 1 ? r.word() : r.byte() * 2;
            int32_t x1 = r.byte() & 1 ? r.word() : r.byte() * 3, y1 = r.byte() & 1 ? r.word() : r.byte() * 2;
            d.MOSAIC_clip(x0, y0, x1, y1);
            break;
        }
        case 8:
            switch (r.byte() % 4) {
            case 0:
                d.MOSAIC_clearwindow();
                break;
            case 1:
                d.MOSAIC_pageflip();
                break;
            default:
                d.MOSAIC_window(1 + (r.byte() & 1));
                break;
            }
            break;
        case 9: {
            int32_t x = r.byte() * 3 - 16, y = r.byte() * 2 - 16, w = r.byte() % 64, h = r.byte() % 64;
            if (r.byte() & 1)
                d.MOSAIC_writerect(x, y, w, h, rectangle);
            else
                d.MOSAIC_readrect(x, y, w, h, rectangle);
            MOSAICLOCKSTRUCT *lock = (MOSAICLOCKSTRUCT *)d.MOSAIC_lockwindow();
            if (lock != nullptr) {
                const GLIDEFRAMESTRUCT *frame = glidestandinframe();
                int row = r.byte() % frame->height, column = r.byte() % frame->width;
                ((uint16_t *)lock->pixels)[row * (lock->stride / 2) + column] = (uint16_t)r.word();
                d.MOSAIC_unlockwindow(lock);
            }
            break;
        }
        case 10: {
            // A texture record the driver would never make, straight to the card.
            GLIDETEXINFOSTRUCT info{(int32_t)(int8_t)r.byte(), (int32_t)(int8_t)r.byte(), (int32_t)(int8_t)r.byte(),
                                    (int32_t)(int8_t)r.byte(), pixels};
            uint32_t start = r.byte() & 1 ? (uint32_t)r.word() : (uint32_t)r.byte() << 14;
            if (r.byte() & 1)
                grTexDownloadMipMap(0, start, GLIDEMIPMAP_BOTH, &info);
            grTexSource(0, start, GLIDEMIPMAP_BOTH, &info);
            break;
        }
        default: {
            // A mode switch, now and then to a size of its own or none. A
            // window that grows costs a hundred inputs' time to clear, so
            // only one command in four that asks for a switch makes it.
            if (r.byte() % 4 != 0)
                break;
            int32_t mode = r.byte() % 19, colour = r.byte() % 4, aux = r.byte() % 2;
            // Past 640 x 480 (800 x 600 up) a window costs several times
            // more to clear and to show at every swap, and the next input
            // clears its rows again: one switch in eight to such a size
            // goes ahead.
            static const bool large[19] = {false, false, true,  false, false, false, false, false, false, false,
                                           true,  true,  false, true,  true,  true,  false, false, false};
            if (large[mode] && r.byte() % 8 != 0)
                break;
            d.MOSAIC_setvideomode(mode, colour, aux);
            textures.clear();
            // The new window comes with a clip window of its own size:
            // small again, as at the start.
            d.MOSAIC_clip(0, 0, 96, 64);
            break;
        }
        }
    }
    // What the input allocated goes back now, so that libFuzzer does not
    // run it again to look for a leak.
    d.MOSAIC_treset();
    glidestandinclear();
    return 0;
}
