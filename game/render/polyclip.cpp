// The accelerator path's polygon pipeline: cull, emit, or clip against the
// six bounds of the view (near, far, left, right, top, bottom) and emit
// the rest as a fan of quads and a last triangle.
#include "game/render/polyclip.h"

#include "game/render/parkformat.h"
#include "lib/sys/driver.h"

namespace {

// Takes projected polygons, drops those wholly outside one bound and sends the others to the
// driver as triangles and quads. Outcodes computed at projection steer this: their AND finds
// polygons to drop, their OR names the planes that need cutting. RENDER_ClipPolygon then runs
// RENDER_ClipPlane once per named plane, passing the result between two buffers, and
// RENDER_ClipEdge makes the new vertices at the crossings. Stadium models have their own entry,
// which groups faces by texture slot before using the same emit and clip steps.
void drawtri(const MOSAICVERTEXSTRUCT *a, const MOSAICVERTEXSTRUCT *b, const MOSAICVERTEXSTRUCT *c)
{
    if (mosaicdriver.MOSAIC_drawtri != nullptr)
        mosaicdriver.MOSAIC_drawtri(a, b, c);
}

void drawquad(const MOSAICVERTEXSTRUCT *a, const MOSAICVERTEXSTRUCT *b, const MOSAICVERTEXSTRUCT *c,
              const MOSAICVERTEXSTRUCT *d)
{
    if (mosaicdriver.MOSAIC_drawquad != nullptr)
        mosaicdriver.MOSAIC_drawquad(a, b, c, d);
}

int32_t channel(uint32_t a, float wa, uint32_t b, float wb, int shift)
{
    // Adding 0.5 rounds to the nearest level: half of 0 and half of 255 give 128.
    float v = static_cast<float>((a >> shift) & 0xFF) * wa + static_cast<float>((b >> shift) & 0xFF) * wb + 0.5f;
    int32_t c = static_cast<int32_t>(v);
    return c < 0 ? 0 : c > 255 ? 255 : c;
}

// The planes in the order they are clipped.
struct CLIPPLANE {
    int code;
    // A pointer to the view's member, so this constant table serves whichever view is passed in.
    float SCENEVIEWSTRUCT::*value;
};
// Near comes first, so that the side planes, whose crossings divide by depth, receive vertices
// already cut to nearZ or beyond.
const CLIPPLANE planes[6] = {
    {OUTCODE_NEAR, &SCENEVIEWSTRUCT::nearZ},     {OUTCODE_FAR, &SCENEVIEWSTRUCT::farZ},
    {OUTCODE_LEFT, &SCENEVIEWSTRUCT::clipLeft},  {OUTCODE_RIGHT, &SCENEVIEWSTRUCT::clipRight},
    {OUTCODE_TOP, &SCENEVIEWSTRUCT::clipTop},    {OUTCODE_BOTTOM, &SCENEVIEWSTRUCT::clipBottom},
};

} // namespace

uint32_t RENDER_LerpColour(uint32_t a, float weighta, uint32_t b, float weightb)
{
    return static_cast<uint32_t>(channel(a, weighta, b, weightb, 24)) << 24 |
           static_cast<uint32_t>(channel(a, weighta, b, weightb, 16)) << 16 |
           static_cast<uint32_t>(channel(a, weighta, b, weightb, 8)) << 8 |
           static_cast<uint32_t>(channel(a, weighta, b, weightb, 0));
}

// Counts other than 3 and 4 draw nothing.
void RENDER_EmitPolygon(int n, const int16_t *indices, const MOSAICVERTEXSTRUCT *vertices)
{
    if (n == 3)
        drawtri(&vertices[indices[0]], &vertices[indices[1]], &vertices[indices[2]]);
    else if (n == 4)
        drawquad(&vertices[indices[0]], &vertices[indices[1]], &vertices[indices[2]], &vertices[indices[3]]);
}

void RENDER_DrawPolygon(int n, const int16_t *indices, const MOSAICVERTEXSTRUCT *vertices, const int32_t *outcodes,
                        const SCENEVIEWSTRUCT *view)
{
    // Starts with all bits set so the AND keeps just the bits shared by all corners. Corners LEFT,
    // LEFT|TOP, LEFT share LEFT and are dropped; LEFT, 0, TOP share nothing and are cut at those
    // two planes. With n of 0 the bits stay set and the polygon is dropped.
    int32_t andcode = -1, orcode = 0;
    for (int i = 0; i < n; i++) {
        andcode &= outcodes[indices[i]];
        orcode |= outcodes[indices[i]];
    }
    if ((andcode & 0xFF) != 0)
        return;
    if ((orcode & 0xFF) == 0)
        RENDER_EmitPolygon(n, indices, vertices);
    else
        RENDER_ClipPolygon(n, indices, vertices, orcode, view);
}

// A vertex exactly on the bound counts as inside, so a polygon that merely touches it gains no
// extra vertices.
int RENDER_ClipInside(int plane, float value, const MOSAICVERTEXSTRUCT *v)
{
    switch (plane) {
    case OUTCODE_LEFT: return v->x >= value;
    case OUTCODE_RIGHT: return v->x <= value;
    case OUTCODE_TOP: return v->y >= value;
    case OUTCODE_BOTTOM: return v->y <= value;
    case OUTCODE_NEAR: return v->z >= value;
    case OUTCODE_FAR: return v->z <= value;
    default: return 1;
    }
}

// Makes the vertex where edge ab crosses the plane. One end must be inside and the other outside,
// as RENDER_ClipPlane arranges; for near and far this also keeps zb - za from being zero.
void RENDER_ClipEdge(int plane, float value, const MOSAICVERTEXSTRUCT *a, const MOSAICVERTEXSTRUCT *b,
                     MOSAICVERTEXSTRUCT *out, const SCENEVIEWSTRUCT *view)
{
    // Camera x and y up to a common factor, from the screen point and the
    // scaled depth, so the crossing is found where the line really is.
    float cx = view->centreX, cy = view->centreY;
    float za = a->z, zb = b->z;
    float xa = (a->x - cx) * za, xb = (b->x - cx) * zb;
    float ya = (a->y - cy) * za, yb = (b->y - cy) * zb;
    float t, z;
    if (plane == OUTCODE_LEFT || plane == OUTCODE_RIGHT) {
        float p = value - cx;
        // Solves x = p * z along the edge. With centre 0 and bound 10, a at x 0, z 1 and b at x
        // 20, z 3 give xa 0 and xb 60, so t is 0.25 and z is 1.5. Halfway across the screen would
        // be wrong because the depths differ.
        t = (xa - p * za) / (p * (zb - za) - (xb - xa));
        z = (1 - t) * za + t * zb;
        // The bound is stored directly, so rounding cannot leave the new vertex slightly off it.
        out->x = value;
        out->y = ((1 - t) * ya + t * yb) / z + cy;
    } else if (plane == OUTCODE_TOP || plane == OUTCODE_BOTTOM) {
        float p = value - cy;
        t = (ya - p * za) / (p * (zb - za) - (yb - ya));
        z = (1 - t) * za + t * zb;
        out->y = value;
        out->x = ((1 - t) * xa + t * xb) / z + cx;
    } else {
        t = (value - za) / (zb - za);
        z = value;
        out->x = ((1 - t) * xa + t * xb) / value + cx;
        out->y = ((1 - t) * ya + t * yb) / value + cy;
    }
    out->z = z;
    out->q = VIEW_QSCALE / z;
    // t is measured along the edge in camera space, so plain u and v can be blended linearly
    // without dividing by depth.
    out->u = (1 - t) * a->u + t * b->u;
    out->v = (1 - t) * a->v + t * b->v;
    out->colour = RENDER_LerpColour(a->colour, 1 - t, b->colour, t);
    out->unused = RENDER_LerpColour(a->unused, 1 - t, b->unused, t);
}

// Cuts a polygon against one plane, walking its edges in order. in and out must be different
// buffers. count is passed by value, so outcount may point to the caller's own count.
void RENDER_ClipPlane(int plane, float value, const MOSAICVERTEXSTRUCT *in, int count, MOSAICVERTEXSTRUCT *out,
                      int *outcount, const SCENEVIEWSTRUCT *view)
{
    int n = 0;
    if (count <= 0) {
        *outcount = 0;
        return;
    }
    // Starting from the last vertex makes the closing edge the first one tested.
    const MOSAICVERTEXSTRUCT *previous = &in[count - 1];
    int previousin = RENDER_ClipInside(plane, value, previous);
    // One step can write two vertices, so the loop needs two free places before it goes on.
    for (int i = 0; i < count && n < CLIP_BUFFERVERTICES - 1; i++) {
        const MOSAICVERTEXSTRUCT *current = &in[i];
        int currentin = RENDER_ClipInside(plane, value, current);
        // Entering adds the crossing and then the vertex, leaving adds just the crossing. A
        // triangle with one corner outside therefore becomes four vertices.
        if (currentin) {
            if (!previousin)
                RENDER_ClipEdge(plane, value, previous, current, &out[n++], view);
            out[n++] = *current;
        } else if (previousin) {
            RENDER_ClipEdge(plane, value, previous, current, &out[n++], view);
        }
        previous = current;
        previousin = currentin;
    }
    *outcount = n;
}

void RENDER_ClipPolygon(int n, const int16_t *indices, const MOSAICVERTEXSTRUCT *vertices, int32_t orcode,
                        const SCENEVIEWSTRUCT *view)
{
    MOSAICVERTEXSTRUCT buffers[2][CLIP_BUFFERVERTICES];
    // The buffer size rests on at most four corners coming in, with one more for each plane.
    if (n < 0 || n > 4)
        return;
    int count = n, from = 0;
    for (int i = 0; i < n; i++)
        buffers[0][i] = vertices[indices[i]];
    for (const CLIPPLANE &plane : planes) {
        if ((orcode & plane.code) == 0)
            continue;
        RENDER_ClipPlane(plane.code, view->*plane.value, buffers[from], count, buffers[from ^ 1], &count, view);
        from ^= 1;
        if (count == 0)
            return;
    }
    // The remainder is a fan around vertex 0. Five vertices give quad 0,1,2,3 and triangle 0,3,4;
    // six give quads 0,1,2,3 and 0,3,4,5.
    const MOSAICVERTEXSTRUCT *v = buffers[from];
    int k = 1;
    while (k + 2 < count) {
        drawquad(&v[0], &v[k], &v[k + 1], &v[k + 2]);
        k += 2;
    }
    if (k + 1 < count)
        drawtri(&v[0], &v[k], &v[k + 1]);
}

void RENDER_DrawStadiumModel(const R3D_Object *object, const SCENEVIEWSTRUCT *view)
{
    static MOSAICVERTEXSTRUCT vertices[RENDER_MAXMODELVERTICES];
    static int32_t outcodes[RENDER_MAXMODELVERTICES];
    if (object == nullptr || object->vertexCount > RENDER_MAXMODELVERTICES)
        return;
    VIEW_ProjectToVertices(object->vertexCount, object->vertices, vertices, outcodes, view);
    for (int i = 0; i < object->vertexCount; i++) {
        vertices[i].colour = 0xFFFFFFFF;
        vertices[i].unused = 0;
    }
    if (mosaicdriver.MOSAIC_setstate != nullptr) {
        mosaicdriver.MOSAIC_setstate(2, 0);
        mosaicdriver.MOSAIC_setstate(10, 1);
    }
    int32_t slots = 0;
    // The highest slot used sets the number of passes, so the textures and handles tables, where
    // present, must reach that far. Faces with a negative slot are not drawn.
    for (int f = 0; f < object->faceCount; f++)
        if (object->faces[f].slot + 1 > slots)
            slots = object->faces[f].slot + 1;
    for (int32_t s = 0; s < slots; s++) {
        bool selected = false;
        int kind = object->textures != nullptr ? object->textures[s].kind : TEXKIND_NONE;
        if (kind != TEXKIND_OPAQUE && kind != TEXKIND_KEYED && kind != TEXKIND_OPAQUE2)
            continue;
        for (int f = 0; f < object->faceCount; f++) {
            const R3DFACESTRUCT &face = object->faces[f];
            if (face.slot != s)
                continue;
            int32_t andcode = -1, orcode = 0;
            for (int j = 0; j < face.count; j++) {
                andcode &= outcodes[face.vertex[j]];
                orcode |= outcodes[face.vertex[j]];
            }
            if ((andcode & 0xFF) != 0)
                continue;
            // Texture coordinates go straight into the shared vertices, so a face must be emitted
            // before the next one overwrites them.
            for (int j = 0; j < face.count; j++) {
                MOSAICVERTEXSTRUCT &v = vertices[face.vertex[j]];
                if ((face.flags & R3DFACE_UVTABLE) && object->uvAccelerator != nullptr) {
                    v.u = object->uvAccelerator[2 * face.uv[j]];
                    v.v = object->uvAccelerator[2 * face.uv[j] + 1];
                } else {
                    // Without a table the corners take the whole texture in order: (0,0), (1,0),
                    // (1,1), (0,1).
                    v.u = static_cast<float>((j + 1) & 2) * 0.5f;
                    v.v = static_cast<float>(j & 2) * 0.5f;
                }
            }
            // The texture is set at the slot's first face that survives the outcode test, so a
            // slot wholly out of view causes no change.
            if (!selected) {
                if (mosaicdriver.MOSAIC_settexture != nullptr)
                    mosaicdriver.MOSAIC_settexture(object->handles != nullptr ? object->handles[s] : nullptr);
                selected = true;
            }
            if ((orcode & 0xFF) == 0)
                RENDER_EmitPolygon(face.count, face.vertex, vertices);
            else
                RENDER_ClipPolygon(face.count, face.vertex, vertices, orcode, view);
        }
    }
}
