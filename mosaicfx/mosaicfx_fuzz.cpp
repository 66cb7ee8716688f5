// The driver's render-state and texture operations with arbitrary
// arguments, through the recording card library. Arguments that the
// interface defines as addresses (a texture, the host table, a host
// routine, a fog table) are always ones the host could really pass: the
// driver's own textures, a host table of harmless routines, a buffer.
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
    int32_t word(void)
    {
        int32_t w = 0;
        size_t n = size < 4 ? size : 4;
        memcpy(&w, data, n);
        data += n;
        size -= n;
        return w;
    }
    uint8_t byte(void)
    {
        if (size == 0)
            return 0;
        size--;
        return *data++;
    }
};

int32_t hostlock(int32_t flag) { return flag; }
void hostmessage(int32_t, const char *) {}
PLATHWND hostwindow(void) { return 0; }
int hostsetmessage(uint32_t, WINMESSAGEFUNC) { return 0; }
const MOSAICHOSTTABLE host = {nullptr, hostwindow, hostsetmessage, nullptr, nullptr, hostlock, hostmessage, nullptr};

std::vector<void *> textures;
uint8_t pixels[256 * 256 * 2 * 2];
uint32_t palette[256];
uint8_t fogtable[64];

void *texture(READER &r)
{
    uint8_t b = r.byte();
    return textures.empty() || b % 4 == 0 ? nullptr : textures[b % textures.size()];
}

// A side: mostly powers of two, sometimes anything.
int32_t side(READER &r)
{
    uint8_t b = r.byte();
    return b < 224 ? 1 << (b % 10) : r.word();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    glidestandinreset();
    glidestandin.mode = GLIDEMODE_RECORD;
    // The driver is built into the programs' folder, this target into one
    // of its own.
    std::string driver = platprogramfolder() + "../bin/mosaicfx.dll";
    if (loaddriver(driver.c_str()) != 1 || mosaicdriver.MOSAIC_init() == 0 ||
        mosaicdriver.MOSAIC_setvideomode(1, 2, 1) == 0)
        __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MOSAICDRIVERTABLE &d = mosaicdriver;
    READER r = {data, size};
    d.MOSAIC_treset();
    textures.clear();
    glidestandinclear();
    // A small clip window: a triangle of arbitrary vertices then fills a
    // few thousand pixels, not the whole screen, through the same paths.
    d.MOSAIC_clip(0, 0, 96, 64);
    // Half the inputs go through the recorder as well.
    glidestandin.mode = r.byte() & 1 ? GLIDEMODE_RECORD : GLIDEMODE_NULL;
    while (r.size > 0) {
        switch (r.byte() % 6) {
        case 0: {
            int32_t code = r.byte() % 112;
            intptr_t value = r.word();
            if (code == 1)
                value = (intptr_t)texture(r);
            else if (code == 19)
                value = value & 1 ? (intptr_t)&host : 0;
            else if (code == 26)
                value = value & 1 ? (intptr_t)hostmessage : 0;
            else if (code == 27)
                value = value & 1 ? (intptr_t)hostsetmessage : 0;
            else if (code == 28)
                value = value & 1 ? (intptr_t)hostlock : 0;
            else if (code == 105) {
                memset(fogtable, (int)value, sizeof fogtable);
                value = value & 1 ? (intptr_t)fogtable : 0;
            }
            d.MOSAIC_setstate(code, value);
            break;
        }
        case 1: {
            int32_t width = side(r), height = side(r), format = r.byte() % 16 - 2, mips = r.byte() % 12 - 1;
            void *t = d.MOSAIC_talloc(width, height, format, r.word(), mips);
            if (t != nullptr)
                textures.push_back(t);
            break;
        }
        case 2: {
            void *t = texture(r);
            uint8_t b = r.byte();
            d.MOSAIC_tupdate(t, b & 1 ? pixels : nullptr, b & 2 ? palette : nullptr);
            break;
        }
        case 3:
            d.MOSAIC_settexture(texture(r));
            break;
        case 4:
            d.MOSAIC_treset();
            textures.clear();
            break;
        case 5: {
            MOSAICVERTEX v[3];
            for (MOSAICVERTEX &x : v) {
                int32_t words[8];
                for (int32_t &w : words)
                    w = r.word();
                memcpy(&x, words, sizeof x);
            }
            d.MOSAIC_drawtri(&v[0], &v[1], &v[2]);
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
