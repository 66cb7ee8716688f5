// The field pictures' scale: where a fielder's spot shows as a marker on
// the whole-field or infield picture, and where a dropped marker puts the
// spot back on the field. The pictures show the field turned by 45
// degrees, home plate at the bottom centre.
#include <cstdint>

#include "game/present/emanager.h"
#include "game/records/gamestate.h"
#include "game/sim/defense.h"
#include "lib/cmn/fixed.h"

enum { TURN_TO_PICTURE = -128, TURN_TO_FIELD = 128 };

static int32_t root(int64_t a, int64_t b)
{
    uint64_t sum = static_cast<uint64_t>(a * a) + static_cast<uint64_t>(b * b);
    return static_cast<int32_t>(sqrtint(sum > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(sum)));
}

void EMANAGER_FieldScale(int infield)
{
    const int32_t(*bases)[3] = gamestate.fieldpoints.bases;
    if (infield) {
        emanager.fieldScaleDiagonal = root(bases[1][2], bases[3][0]);
        emanager.fieldScaleCentre = static_cast<int32_t>(int64_t{bases[2][2]} * 1414 / 1000);
    } else {
        emanager.fieldScaleDiagonal = root(DEFENSE_WallDistance(0), DEFENSE_WallDistance(4096));
        emanager.fieldScaleCentre = DEFENSE_WallDistance(2048);
    }
}

// The picture's usable width and height and the marker's lift off the
// bottom; 0 when the picture or the scale cannot place a marker.
static int usable(const EMRECTSTRUCT &picture, int infield, int *w, int *h, int *lift)
{
    *w = picture.width - (infield ? 70 : 8);
    *h = picture.height - (infield ? 42 : 16);
    *lift = infield ? 12 : 8;
    return *w > 0 && *h > 0 && emanager.fieldScaleDiagonal != 0 && emanager.fieldScaleCentre != 0;
}

int EMANAGER_MarkerSpot(
    const EMRECTSTRUCT &picture, int infield, int32_t x, int32_t z, int markerwidth, int markerheight, int *sx, int *sy)
{
    int w, h, lift;
    if (!usable(picture, infield, &w, &h, &lift))
        return 0;
    ROTATIONSTRUCT turn;
    initrotation(&turn, TURN_TO_PICTURE);
    POINT2STRUCT spot = {x, z}, r;
    rotatepoint(&spot, &turn, &r);
    *sx = static_cast<int>(
        int64_t{r.x} * w / emanager.fieldScaleDiagonal + picture.x + picture.width / 2 - markerwidth / 2);
    *sy = static_cast<int>(
        -(int64_t{r.y} * h) / emanager.fieldScaleCentre + picture.y + picture.height - markerheight / 2 - lift);
    return 1;
}

int EMANAGER_DropSpot(const EMRECTSTRUCT &picture, int infield, int centrex, int centrey, int32_t *x, int32_t *z)
{
    int w, h, lift;
    if (!usable(picture, infield, &w, &h, &lift))
        return 0;
    int64_t across = int64_t{centrex} - (picture.x + picture.width / 2);
    int64_t up = int64_t{centrey} + lift - (picture.y + picture.height);
    POINT2STRUCT p = {static_cast<int32_t>(int64_t{emanager.fieldScaleDiagonal} * across / w),
        static_cast<int32_t>(-(int64_t{emanager.fieldScaleCentre} * up) / h)};
    ROTATIONSTRUCT turn;
    initrotation(&turn, TURN_TO_FIELD);
    POINT2STRUCT r;
    rotatepoint(&p, &turn, &r);
    *x = r.x;
    *z = r.y;
    return 1;
}
