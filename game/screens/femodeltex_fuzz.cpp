// Fuzz target: the player preview's model archive ("zfemdl.big"). Whatever
// loads is dressed in every dress and look, its head and decal painted
// from the archive's pictures, and drawn.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/screens/femodel.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"

namespace {

WINDOWSTRUCT *screen;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    checkswitch = 0;
    initmem();
    atexit(exitmem);
    initrow();
    screendepth = 16;
    screen = createwindow(640, 480, 16, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    static auto m = std::make_unique<FEMODELSTRUCT>();
    *m = FEMODELSTRUCT{};
    m->lengthscale = m->girthscale = 65536;
    const char *why = nullptr;
    if (FEMODEL_LoadTextures(m.get(), data, size, &why) == 0) {
        for (SHAPESTRUCT *t : m->textures)
            if (t != nullptr)
                abort(); // a refused archive leaves nothing behind
        return 0;
    }
    setcurrentwindow(screen);
    for (int look = 0; look < 12; look++) {
        FEMODEL_SetName(m.get(), look & 1 ? "john doe" : "x wwwwwwwwwwwwwwwwwwwwwwwwwwwww");
        FEMODEL_SetJersey(m.get(), look * 9);
        FEMODEL_SetSkin(m.get(), look % 3);
        FEMODEL_SetHair(m.get(), look % 6);
        FEMODEL_SetFacialHair(m.get(), look % 5);
        FEMODEL_SetBatGlove(m.get(), look % 3);
        FEMODEL_SetFieldGlove(m.get(), look % 4);
        m->mirror = look & 2 ? 1 : 0;
        m->dress = 1 + look % 3;
        FEMODEL_Dress(m.get());
        FEMODEL_Draw(m.get(), 400, 94, 180, 290);
    }
    FEMODEL_FreeTextures(m.get());
    return 0;
}
