// Software drawing of polygon objects: project, sort the faces by their
// mean depth, and map them back to front with the library's triangle
// mappers (which clip to the window; there is no polygon clipping here).
#include "game/league/settings.h"
#include "game/render/parkformat.h"
#include "game/render/r3d.h"
#include "game/render/scene.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/tri.h"
#include "lib/gfx/window.h"

namespace {

void drawface(const R3D_Object *o, const R3DFACESTRUCT &face)
{
    const TEXTURESLOTSTRUCT &slot = o->textures[face.slot];
    if ((slot.kind != TEXKIND_OPAQUE && slot.kind != TEXKIND_KEYED) || slot.shape == nullptr)
        return;
    const SHAPESTRUCT *shape = slot.shape;
    int w = shapewidth(shape), h = shapeheight(shape);
    POINT2STRUCT dest[4], source[4];
    for (int j = 0; j < face.count; j++) {
        dest[j] = {o->screenPoints[2 * face.vertex[j]], o->screenPoints[2 * face.vertex[j] + 1]};
        if ((face.flags & R3DFACE_UVTABLE) && o->uvSoftware != nullptr)
            source[j] = {(o->uvSoftware[2 * face.uv[j]] * w) >> 8, (o->uvSoftware[2 * face.uv[j] + 1] * h) >> 8};
        else
            source[j] = {(j == 1 || j == 2) ? w - 1 : 0, j >= 2 ? h - 1 : 0};
    }
    bool keyed = slot.kind == TEXKIND_KEYED;
    void (*map)(const SHAPESTRUCT *, const POINT2STRUCT *, const POINT2STRUCT *) =
        keyed ? mapshapetritrans : mapshapetri;
    if (face.count == 3) {
        map(shape, source, dest);
        return;
    }
    // With the texture-detail setting off and the cache in use, a quad goes
    // to the whole-quad mapper in one call.
    if (gamesettings.renderoptions[RENDEROPT_TEXTURE] == 0 && renderstate.staticframes != 0 && !keyed) {
        int32_t uv[8];
        for (int j = 0; j < 4; j++) {
            uv[2 * j] = source[j].x << 16;
            uv[2 * j + 1] = source[j].y << 16;
        }
        mapshapequadfixed(shape, dest, uv);
        return;
    }
    const POINT2STRUCT s0[3] = {source[0], source[1], source[2]}, d0[3] = {dest[0], dest[1], dest[2]};
    const POINT2STRUCT s1[3] = {source[0], source[2], source[3]}, d1[3] = {dest[0], dest[2], dest[3]};
    map(shape, s0, d0);
    map(shape, s1, d1);
}

} // namespace

void R3D_Draw(R3D_Object *object, const SCENEVIEWSTRUCT *view, float nearlimit)
{
    if (object == nullptr || object->textures == nullptr)
        return;
    VIEW_ProjectVertices(object->vertexCount, object->vertices, view, object->screenPoints, object->depths);
    // The sort works in the object's own room, one key and index a face.
    int n = object->faceCount;
    int32_t *sortkeys = object->sortKeys, *sortfaces = object->sortFaces;
    for (int i = 0; i < n; i++) {
        const R3DFACESTRUCT &face = object->faces[i];
        float sum = 0;
        for (int j = 0; j < face.count; j++)
            sum += object->depths[face.vertex[j]];
        float key = sum * (face.count == 4 ? 0.25f : 0.3333333432674408f);
        sortkeys[i] = key > 2e9f ? 2000000000 : key < -2e9f ? -2000000000 : static_cast<int32_t>(key);
        sortfaces[i] = i;
    }
    sortpairs(n, sortkeys, sortfaces);
    int width = windowcurrent.width, height = windowcurrent.height;
    for (int k = 0; k < n; k++) {
        const R3DFACESTRUCT &face = object->faces[sortfaces[k]];
        bool near = false, xlow = false, xhigh = false, ylow = false, yhigh = false;
        for (int j = 0; j < face.count; j++) {
            int v = face.vertex[j];
            near |= !(object->depths[v] > nearlimit);
            int32_t x = object->screenPoints[2 * v], y = object->screenPoints[2 * v + 1];
            xlow |= x >= 0;
            xhigh |= x < width;
            ylow |= y >= 0;
            yhigh |= y < height;
        }
        if (near || !xlow || !xhigh || !ylow || !yhigh)
            continue;
        drawface(object, face);
    }
}
