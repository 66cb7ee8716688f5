// The ".3ob" reader and the wall builder on hostile files: every input is
// made into an object for one drawing path or the other, and an object
// that is accepted has its wall polygons built into the wall loop.
#include <cstdint>
#include <cstdlib>

#include "game/render/r3d.h"
#include "game/render/render.h"
#include "game/sim/wall.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

namespace {
TEXTURESLOTSTRUCT slots[16];
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    checkswitch = 0;
    initmem();
    atexit(exitmem);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    for (int accelerator = 0; accelerator < 2; accelerator++) {
        acceleratorflag = accelerator;
        R3D_Object *o = R3D_Create(data, static_cast<int32_t>(size), slots, 16);
        if (o == nullptr)
            continue;
        R3D_Object *list[2] = {o, nullptr};
        WALL_BuildFromModel(list);
        const int32_t from[3] = {0, 0, 0}, to[3] = {-9000, 10, 9000};
        int32_t hit[3], normal[3];
        WALL_FindHit(from, to, normal, hit);
        R3D_Free(o);
    }
    acceleratorflag = 0;
    return 0;
}
