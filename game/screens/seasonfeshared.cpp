// Small helpers the league modes' screens share.
#include <cstdio>
#include <cstring>

#include "game/fe/fescreen.h"
#include "game/screens/seasonfe.h"
#include "lib/gfx/shape.h"

void SEASONFE_SetText(const char *name, const char *text)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    FELAYOUT_SetText(e, text);
    if (e != nullptr)
        e->dirty = 1;
}

void SEASONFE_SetPicture(FELAYOUTSTRUCT *e, const char *id)
{
    if (e == nullptr || e->shapenumber < 0 || e->shapenumber >= FELAYOUT_SLOTS)
        return;
    const void *file = feshapeslots[e->shapenumber].file;
    char name[4] = {0, 0, 0, 0};
    memcpy(name, id, strnlen(id, 4));
    const SHAPESTRUCT *picture = file != nullptr ? findshape(file, name) : nullptr;
    if (picture == nullptr)
        return;
    snprintf(e->pictureid, sizeof e->pictureid, "%.4s", id);
    e->picture = picture;
    e->dirty = 1;
}

void SEASONFE_SetPictureByName(const char *name, const char *id)
{
    SEASONFE_SetPicture(FELAYOUT_FindElement(felayoutroot, name), id);
}
