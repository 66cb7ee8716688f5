// The ".3tx" texture-list reader on hostile files, against a small picture
// set, so that both the found and the missing shape names are walked.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/render/park.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/shape.h"

namespace {

// Two 2 x 2 8-bit pictures, "wall" and "seat".
void makepictures(void)
{
    static uint8_t file[16 + 16 + 2 * 20];
    memcpy(file, "SHPP", 4);
    file[4] = sizeof file;
    file[8] = 2;
    memcpy(file + 12, "FUZZ", 4);
    const char *names[2] = {"wall", "seat"};
    for (int i = 0; i < 2; i++) {
        memcpy(file + 16 + 8 * i, names[i], 4);
        file[20 + 8 * i] = static_cast<uint8_t>(32 + 20 * i);
        SHAPESTRUCT *s = reinterpret_cast<SHAPESTRUCT *>(file + 32 + 20 * i);
        setshapeheader(s, SHAPE_8, 2, 2);
    }
    parkmodels.pictures = file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    checkswitch = 0;
    initmem();
    atexit(exitmem);
    makepictures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    if (PARK_LoadTextureList(data, static_cast<int32_t>(size))) {
        for (int32_t i = 0; i < parkmodels.texturecount; i++) {
            const TEXTURESLOTSTRUCT &s = parkmodels.textures[i];
            if (s.kind < 0 || s.kind > 4 || ((s.kind == 1 || s.kind == 2) && s.shape == nullptr))
                abort();
        }
        freememadr(parkmodels.textures);
        parkmodels.textures = nullptr;
    }
    return 0;
}
