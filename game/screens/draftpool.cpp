// The draft's two pool blocks.
#include <cstring>

#include "game/screens/draft.h"
#include "lib/cmn/mem.h"

// Reserves and frees two draft blocks as a pair: both pointers are set, or both are null.
DRAFTPOOLSTRUCT *draftpool;
DRAFTPOOLSTRUCT *draftsubset;

int DRAFT_ReservePool(void)
{
    if (draftpool == nullptr)
        draftpool = static_cast<DRAFTPOOLSTRUCT *>(reservememadr("pool", sizeof(DRAFTPOOLSTRUCT), 0));
    if (draftsubset == nullptr)
        draftsubset = static_cast<DRAFTPOOLSTRUCT *>(reservememadr("poolsubset", sizeof(DRAFTPOOLSTRUCT), 0));
    if (draftpool == nullptr || draftsubset == nullptr) {
        // One reservation may have succeeded; this gives it back.
        DRAFT_FreePool();
        return 0;
    }
    // Blocks kept from an earlier call are cleared too, so each successful call starts from zeros.
    memset(draftpool, 0, sizeof *draftpool);
    memset(draftsubset, 0, sizeof *draftsubset);
    return 1;
}

void DRAFT_FreePool(void)
{
    if (draftpool != nullptr)
        freememadr(draftpool);
    if (draftsubset != nullptr)
        freememadr(draftsubset);
    draftpool = draftsubset = nullptr;
}
