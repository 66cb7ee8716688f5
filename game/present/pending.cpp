// Functions of the manager panels that have not landed yet, with the
// least behaviour the game shell needs: nothing is drawn.
#include "game/present/emanager.h"
#include "game/present/overlay.h"
#include "game/present/present.h"

// No window of its own holds the layout yet: no picture.
const SHAPESTRUCT *EMANAGER_GetLayoutPicture(int32_t *x, int32_t *y)
{
    *x = 0;
    *y = 0;
    return nullptr;
}
