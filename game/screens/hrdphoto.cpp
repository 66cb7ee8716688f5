// The derby screens' photo slots: photos loaded into a table, another one
// freed when memory runs short, until none is left to free.
#include "game/screens/hrdphoto.h"

#include "game/fe/felayout.h"
#include "game/screens/statsphoto.h"
#include "lib/cmn/mem.h"

int HRD_PhotoSlots(void **blocks, SHAPESTRUCT **pictures, int club, int slot, int index, int size)
{
    int kind = 0;
    for (;;) {
        if (STATSFE_LoadPlayerPhoto(&blocks[index], &pictures[index], &kind, club, slot) == 0)
            return 0;
        int freed = 0;
        for (int k = 0; k < size && !freed; k++) {
            int i = (index + size / 2 + k) % size;
            if (i != index && blocks[i] != nullptr) {
                freememadr(blocks[i]);
                blocks[i] = nullptr;
                pictures[i] = nullptr;
                freed = 1;
            }
        }
        if (!freed)
            return 1;
    }
}

void HRD_ShowPhoto(FELAYOUTSTRUCT *element, const SHAPESTRUCT *picture)
{
    if (element == nullptr || picture == nullptr)
        return;
    element->picture = picture;
    element->dirty = 1;
}
