// "grmodes.bin" images of any bytes: a table is taken only when every
// record the game may select is usable.
#include <cstddef>
#include <cstdint>

#include "game/render/gfxmodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    GFXMODETABLESTRUCT t;
    GFXOPT_ChooseModes(data, size, static_cast<int>(size & 1), static_cast<int>((size >> 1) & 1), &t);
    if (t.count < 1 || t.count > GFXMODE_RECORDS || t.selected < 0 || t.selected >= t.count)
        __builtin_trap();
    const GFXMODERECORDSTRUCT &r = t.records[t.selected];
    if (r.width <= 0 || r.width > GFXMODE_MAXWIDTH || (r.width & 3) != 0)
        __builtin_trap();
    return 0;
}
