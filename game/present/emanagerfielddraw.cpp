// The field pictures drawn with a marker on every fielder's spot, and the
// drag of a marker that builds the custom alignment: the marker is kept
// inside its picture and its drop puts the fielder's spot there.
#include "game/fe/fedraw.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/league/playerdb.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/present/emanagerroster.h"
#include "game/records/gamestate.h"

namespace {

// The whole-field markers by position 2-8, the infield's by 2-5.
const int wholemarkers[7] = {EMEL_DEFFIELD1B, EMEL_DEFFIELD2B, EMEL_DEFFIELDSS, EMEL_DEFFIELD3B,
                             EMEL_DEFFIELDLF, EMEL_DEFFIELDCF, EMEL_DEFFIELDRF};
const int inmarkers[4] = {EMEL_DEFIFFIELD1B, EMEL_DEFIFFIELD2B, EMEL_DEFIFFIELDSS, EMEL_DEFIFFIELD3B};

// The fielder of the dragged marker (2-8), 0 without a drag.
int dragfielder;

EMRECTSTRUCT box(const FELAYOUTSTRUCT *e)
{
    return {e->x, e->y, e->width, e->height};
}

void drawfield(FELAYOUTSTRUCT *picture, int infield)
{
    EMANAGER_DrawPlain(picture);
    EMANAGER_FieldScale(infield);
    int side = 1 - EMROSTER_BattingSide();
    int places = EMROSTER_DesignatedHitter() ? 10 : 9;
    FELAYOUTSTRUCT *dragged = FESCREEN_GetDragElement();
    for (int place = 0; place < places; place++) {
        int position = gamestate.actors[10 * side + place].positionindex;
        if (position < 2 || position > (infield ? 5 : 8))
            continue;
        FELAYOUTSTRUCT *marker = emanagerelements[infield ? inmarkers[position - 2] : wholemarkers[position - 2]];
        if (marker == nullptr || marker == dragged)
            continue;
        const int32_t *spot = gamestate.fieldpoints.spots[position];
        int x, y;
        if (!EMANAGER_MarkerSpot(box(picture), infield, spot[0], spot[2], marker->width, marker->height, &x, &y))
            continue;
        // The marker stands where it is drawn, so that a press finds it.
        FESCREEN_MoveElement(marker, x - marker->x, y - marker->y);
        EMANAGER_DrawPlain(marker);
    }
}

int markerfielder(const FELAYOUTSTRUCT *marker, int *infield)
{
    for (int i = 0; i < 7; i++)
        if (marker != nullptr && emanagerelements[wholemarkers[i]] == marker) {
            *infield = 0;
            return i + 2;
        }
    for (int i = 0; i < 4; i++)
        if (marker != nullptr && emanagerelements[inmarkers[i]] == marker) {
            *infield = 1;
            return i + 2;
        }
    return 0;
}

} // namespace

void EMANAGER_DrawFieldPicture(FELAYOUTSTRUCT *picture)
{
    // Both sides' whole-field pictures use one set of markers: only the
    // shown side's picture draws.
    if (picture != emanagerelements[emanager.userOnOffence ? EMEL_OFFDEFFIELD : EMEL_DEFFIELD])
        return;
    drawfield(picture, 0);
}

void EMANAGER_DrawInfieldPicture(FELAYOUTSTRUCT *picture)
{
    drawfield(picture, 1);
}

void EMANAGER_DrawMarkerWhenDragged(FELAYOUTSTRUCT *marker)
{
    if (marker != nullptr && marker == FESCREEN_GetDragElement())
        EMANAGER_DrawPlain(marker);
}

int EMANAGER_StartMarkerDrag(FELAYOUTSTRUCT *marker)
{
    int infield = 0;
    int fielder = markerfielder(marker, &infield);
    // A drag that ended with its layout (the panels closed under it) never
    // saw its release: with no drag going on, no marker is dragged.
    if (FESCREEN_GetDragElement() == nullptr)
        dragfielder = 0;
    if (fielder == 0 || dragfielder != 0 || FESCREEN_GetDragElement() != nullptr || emanager.userOnOffence)
        return 0;
    if (infield ? emanager.infieldPosition != 6 : (fielder < 6 || emanager.outfieldPosition != 5))
        return 0;
    FELAYOUTSTRUCT *picture = emanagerelements[infield ? EMEL_DEFIFFIELD : EMEL_DEFFIELD];
    if (picture == nullptr)
        return 0;
    // No drag on a picture whose scale places nothing.
    EMANAGER_FieldScale(infield);
    int x, y;
    if (!EMANAGER_MarkerSpot(box(picture), infield, 0, 0, marker->width, marker->height, &x, &y))
        return 0;
    dragfielder = fielder;
    FESCREEN_StartDrag(marker, picture->x, picture->y, picture->x + picture->width - 1,
                       picture->y + picture->height - 1, EMANAGER_MarkerMoved);
    return 1;
}

void EMANAGER_MarkerMoved(FELAYOUTSTRUCT *marker, int released)
{
    if (marker == nullptr)
        return;
    emanager.dragX = marker->x;
    emanager.dragY = marker->y;
    int infield = 0;
    int fielder = markerfielder(marker, &infield);
    if (!released || fielder == 0 || fielder != dragfielder) {
        if (released)
            dragfielder = 0;
        return;
    }
    FELAYOUTSTRUCT *picture = emanagerelements[infield ? EMEL_DEFIFFIELD : EMEL_DEFFIELD];
    int32_t x, z;
    if (picture != nullptr &&
        EMANAGER_DropSpot(box(picture), infield, marker->x + marker->width / 2, marker->y + marker->height / 2, &x, &z))
        EMANAGER_MoveFielderSpot(fielder, x, z);
    dragfielder = 0;
    EMANAGER_MarkElement(infield ? EMEL_DEFIFFIELDGRP : EMEL_DEFFIELDGRP);
}
