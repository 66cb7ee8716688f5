// Player photos: one entry of the photo archive per photo number, loaded
// into its own block; the silhouette stands in for a missing photo.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/fe/felayout.h"
#include "game/league/league.h"
#include "game/screens/statsphoto.h"
#include "game/shell/install.h"
#include "lib/cmn/big.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/shape.h"

enum { ERRORCHECKBYTES = 15000 };

void STATSFE_PhotoFileName(char text[STATSFE_PHOTONAMEBYTES], int n)
{
    if (n < 0)
        text[0] = 0;
    else if (n >= STATSFE_FILEPHOTOS)
        snprintf(text, STATSFE_PHOTONAMEBYTES, "%04d.fsh", n);
    else
        snprintf(text, STATSFE_PHOTONAMEBYTES, "%03d%c.fsh", n, 'a');
}

int STATSFE_LoadPlayerPhoto(void **block, const SHAPESTRUCT **picture, int *kind, int club, int slot)
{
    *block = nullptr;
    *picture = nullptr;
    std::string kept = getbig();
    setbig(INSTALL_BuildPath(INSTALLKEY_PHOTO, "zpicts.big").c_str());
    int n = LEAGUE_GetPlayerPhotoNumber(club, slot);
    *kind = LEAGUE_CreatedPhotoKind(club, slot);
    char entry[STATSFE_PHOTONAMEBYTES];
    STATSFE_PhotoFileName(entry, n);
    int result = 0;
    if (*kind == 0 && entry[0] != 0) {
        const char *names[1] = {entry};
        void *loaded[1] = {nullptr};
        scatterloadnocheck(1, names, loaded, 0);
        *block = loaded[0];
        if (*block == nullptr) {
            // Nothing loaded: a missing entry, or no memory left for it.
            void *check = reservememadr("ERROR CHECK", ERRORCHECKBYTES, 0);
            if (check == nullptr)
                result = 1;
            else
                freememadr(check);
        }
    }
    if (result == 0 && *block != nullptr) {
        char id[4];
        memcpy(id, entry, 4);
        *picture = findshape(*block, id);
    } else if (result == 0) {
        *block = loadfilenocheck(INSTALL_BuildPath(INSTALLKEY_PHOTO, "zsilowet.fsh").c_str(), 0);
        if (*block == nullptr)
            result = 1;
        else
            *picture = findshape(*block, "slwt");
    }
    setbig(kept.empty() ? nullptr : kept.c_str());
    return result;
}

int HRD_PhotoSlots(void **blocks, const SHAPESTRUCT **pictures, int club, int slot, int index, int size)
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

void STATSFE_ShowPhoto(FELAYOUTSTRUCT *element, const SHAPESTRUCT *picture)
{
    if (element == nullptr || picture == nullptr)
        return;
    element->picture = picture;
    element->dirty = 1;
}
