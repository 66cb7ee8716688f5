// The manager layout's opening on a damaged "zemanage.big": the archive's
// bytes as they come. Whatever the archive holds, the opening either
// resolves every element or refuses, keeping nothing.
#include <cstdlib>
#include <cstring>

#include "game/fe/felayout.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/window.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initmemsize(64 << 20);
    initrow();
    initfontstate();
    setfont(builtinfont);
    // As in the game: a shared shape file the layout names but the install
    // lacks is left out, not a stop, and what the opening leaves out is
    // expected here, so it is not logged on every input.
    checkswitch = 0;
    fechannel.threshold = -1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The fuzzer's own bytes: the opening only reads the archive, and a
    // copy of an archive of a hundred kilobytes cost a tenth of an input.
    EMANAGER_ClearState();
    int opened = EMANAGER_OpenLayout(data, size);
    if (opened) {
        for (int i = 0; i < EMEL_COUNT; i++)
            if (emanagerelements[i] == nullptr)
                abort();
        for (int i = 0; i < EMGRID_COUNT; i++)
            if (emanagergrids[i] == nullptr || emanagergrids[i]->kind != FEKIND_DATAGRID)
                abort();
    } else if (emanager.layoutOpen || felayoutroot != nullptr) {
        abort();
    }
    EMANAGER_CloseLayout();
    setfont(builtinfont);
    return 0;
}
