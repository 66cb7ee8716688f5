// The layout parser on any bytes: a layout is either refused or parsed
// into a tree that every walk can visit.
#include <cstddef>
#include <cstdint>

#include "game/fe/felayout.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initmemsize(32 << 20);
    checkswitch = 0;
    fechannel.threshold = -1; // refusals are expected: keep them quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FELAYOUTSTRUCT *root = nullptr;
    if (FELAYOUT_Load((const char *)data, size, "fuzz.fel", &root)) {
        FELAYOUT_BuildDrawList(root);
        FELAYOUT_FindElement(root, "BACK_GROUND");
        FELAYOUT_FindNthNode(root, felayoutcount - 1);
        FELAYOUT_FindNthOfKind(root, FEKIND_DATAGRID, 0);
        int x = 0, y = 0, w = 0, h = 0;
        FELAYOUT_GetBounds(root, &x, &y, &w, &h);
        FESCREEN_FocusFirstSelectable(root);
        FELAYOUT_Free();
    }
    return 0;
}
