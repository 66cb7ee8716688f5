// Heads painted from hostile head parts files: skins, hair and beards of
// any size and pixel type drawn into a club's 32 x 32 head picture, for
// every skin, hair and beard code; the file's colour table laid over a
// palette.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/league/playerdb.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    checkswitch = 0;
    initmem();
    atexit(exitmem);
    initrow();
    cardshapes[4].window = createwindow(32, 32, 8, 0);
    ACTORSTRUCT &a = gamestate.actors[0];
    a.card = &gamestate.cards[0][0];
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    HEAD_UseHeadParts(data, static_cast<int32_t>(size));
    ACTORSTRUCT &a = gamestate.actors[0];
    for (int look = 0; look < 18; look++) {
        PLAYERDB_SetCardField(a.card, 10, look % 3);
        PLAYERDB_SetCardField(a.card, 5, look % 6);
        PLAYERDB_SetCardField(a.card, 28, look % 5);
        a.motion.flags = look & 1 ? MOTIONFLAG_FIELDING : 0;
        HEAD_ComposeHead(&a, 4);
    }
    uint32_t palette[256] = {};
    PARK_ApplyArtColours(HEAD_HeadParts(), palette);
    HEAD_FreeHeads();
    return 0;
}
