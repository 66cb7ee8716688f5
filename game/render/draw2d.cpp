// The accelerator path's 2D primitives: screen-space quads textured from
// the card shape table, flat rectangles, lines and strips, all drawn in
// front of the scene without clipping (the driver clips to its window).
#include "game/render/draw2d.h"

#include "game/records/gamerecords.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

CARDSHAPESTRUCT cardshapes[CARDSHAPE_ENTRIES];

namespace {

void settexture(void *texture)
{
    if (mosaicdriver.MOSAIC_settexture != nullptr)
        mosaicdriver.MOSAIC_settexture(texture);
}

// State 10 is the driver's chroma key, and it outlives the call: the functions here that turn it
// on also turn it off before returning.
void transparency(int mode)
{
    if (mosaicdriver.MOSAIC_setstate != nullptr)
        mosaicdriver.MOSAIC_setstate(10, mode);
}

// A quad's corners: top-left, top-right, bottom-right, bottom-left.
void rectangle(MOSAICVERTEXSTRUCT v[4], float x, float y, float w, float h, const float *corners)
{
    for (int k = 0; k < 4; k++) {
        // Round the corners sx runs 0, 1, 1, 0 and sy 0, 0, 1, 1, so x 100 with w 26 gives 100,
        // 126, 126, 100.
        float sx = (k == 1 || k == 2) ? 1.0f : 0.0f, sy = k >= 2 ? 1.0f : 0.0f;
        v[k] = {};
        v[k].x = x + w * sx;
        v[k].y = y + h * sy;
        // Without corners the quad spans the whole texture.
        v[k].u = corners != nullptr ? corners[2 * k] : sx;
        v[k].v = corners != nullptr ? corners[2 * k + 1] : sy;
    }
}

bool valid(int index)
{
    // The range tests come first, so a bad index never reads the table.
    return index >= 0 && index < CARDSHAPE_ENTRIES && cardshapes[index].texture != nullptr;
}

} // namespace

void *DRAW2D_CardTextureAlloc(int width, int height, int format, int unused, int mips)
{
    void *t = mosaicdriver.MOSAIC_talloc != nullptr ? mosaicdriver.MOSAIC_talloc(width, height, format, unused, mips)
                                                    : nullptr;
    // A failed allocation is logged and passed on as null, as is a driver with no allocator.
    if (t == nullptr)
        logmessage(&gamechannel, 0, "DRAW2D_CardTextureAlloc - NO ROOM FOR A %dx%d TEXTURE OF FORMAT %d\n", width,
                   height, format);
    return t;
}

// Callers supply x, y, u and v; depth, q and colour are overwritten in their array. A texture must
// be bound before the call and is unbound after it, so each textured quad needs its own
// settexture.
void DRAW2D_CardQuad(MOSAICVERTEXSTRUCT v[4], uint32_t colour)
{
    for (int k = 0; k < 4; k++) {
        v[k].z = DRAW2D_DEPTH;
        v[k].q = DRAW2D_Q;
        v[k].colour = colour;
        v[k].unused = 0;
    }
    if (mosaicdriver.MOSAIC_drawquad != nullptr)
        mosaicdriver.MOSAIC_drawquad(&v[0], &v[1], &v[2], &v[3]);
    settexture(nullptr);
}

// Leaves the chroma key as it finds it, so the caller chooses whether black is keyed out.
void DRAW2D_CardShapeAt(int index, int x, int y)
{
    if (!valid(index))
        return;
    const CARDSHAPESTRUCT &e = cardshapes[index];
    // With no window there are no pixel dimensions, and both sizes come out as 0.
    const int32_t pw = e.window != nullptr ? e.window->width : 0, ph = e.window != nullptr ? e.window->height : 0;
    // The size in pixels, rounded (26 x 13 for u 0.1..0.5, v 0.2..0.6 of 64 x 32).
    int w = static_cast<int>((e.corners[2] - e.corners[0]) * static_cast<float>(pw) + 0.5f);
    // These are the v of the bottom-left and top-left corners: 0.4 x 32 = 12.8, plus 0.5, is cut
    // to 13.
    int h = static_cast<int>((e.corners[7] - e.corners[1]) * static_cast<float>(ph) + 0.5f);
    MOSAICVERTEXSTRUCT v[4];
    rectangle(v, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
              e.corners);
    settexture(e.texture);
    DRAW2D_CardQuad(v, 0xFFFFFFFF);
    settexture(nullptr);
}

void DRAW2D_CardShape(int index, int x, int y)
{
    transparency(1);
    DRAW2D_CardShapeAt(index, x, y);
    // Reached even when the index was refused, since that check sits inside the inner call.
    transparency(0);
    settexture(nullptr);
}

// The caller gives the size, so the entry's window isn't consulted. With the key off, black texels
// are drawn too.
void DRAW2D_CardShapeScaled(int index, int x, int y, int width, int height)
{
    if (!valid(index))
        return;
    transparency(0);
    MOSAICVERTEXSTRUCT v[4];
    rectangle(v, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
              cardshapes[index].corners);
    settexture(cardshapes[index].texture);
    DRAW2D_CardQuad(v, 0xFFFFFFFF);
}

void DRAW2D_CardShapeScaledKeyed(int index, int x, int y, int width, int height)
{
    if (!valid(index))
        return;
    transparency(1);
    MOSAICVERTEXSTRUCT v[4];
    rectangle(v, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
              cardshapes[index].corners);
    settexture(cardshapes[index].texture);
    DRAW2D_CardQuad(v, 0xFFFFFFFF);
    transparency(0);
}

void DRAW2D_CardShapeQuad(int index, const float points[8])
{
    if (!valid(index))
        return;
    MOSAICVERTEXSTRUCT v[4];
    // The points are x, y pairs in the same corner order as the u, v pairs, so the picture can be
    // slanted or turned.
    for (int k = 0; k < 4; k++) {
        v[k] = {};
        v[k].x = points[2 * k];
        v[k].y = points[2 * k + 1];
        v[k].u = cardshapes[index].corners[2 * k];
        v[k].v = cardshapes[index].corners[2 * k + 1];
    }
    transparency(1);
    settexture(cardshapes[index].texture);
    DRAW2D_CardQuad(v, 0xFFFFFFFF);
    transparency(0);
}

// Only x and y are taken from the caller; the other fields are overwritten in the caller's array.
void DRAW2D_CardWhiteQuad(MOSAICVERTEXSTRUCT v[4])
{
    for (int k = 0; k < 4; k++) {
        v[k].z = DRAW2D_DEPTH;
        v[k].q = DRAW2D_Q;
        v[k].colour = 0xFFFFFFFF;
        v[k].unused = 0;
        v[k].u = (k == 1 || k == 2) ? 1.0f : 0.0f;
        v[k].v = k >= 2 ? 1.0f : 0.0f;
    }
    settexture(nullptr);
    transparency(1);
    if (mosaicdriver.MOSAIC_drawquad != nullptr)
        mosaicdriver.MOSAIC_drawquad(&v[0], &v[1], &v[2], &v[3]);
    transparency(0);
}

void DRAW2D_CardFillRect(int x, int y, int width, int height, uint32_t colour)
{
    MOSAICVERTEXSTRUCT v[4];
    rectangle(v, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
              nullptr);
    // A texture still bound from earlier drawing would otherwise be applied to the flat colour.
    settexture(nullptr);
    DRAW2D_CardQuad(v, colour);
}

void DRAW2D_CardLine(int x0, int y0, int x1, int y1, uint32_t colour)
{
    MOSAICVERTEXSTRUCT a = {}, b = {};
    a.x = static_cast<float>(x0);
    a.y = static_cast<float>(y0);
    b.x = static_cast<float>(x1);
    b.y = static_cast<float>(y1);
    for (MOSAICVERTEXSTRUCT *p : {&a, &b}) {
        p->z = DRAW2D_DEPTH;
        p->q = DRAW2D_Q;
        p->colour = colour;
    }
    if (mosaicdriver.MOSAIC_drawline != nullptr)
        mosaicdriver.MOSAIC_drawline(&a, &b);
    settexture(nullptr);
}

// The loop colours count + 1 vertices in the caller's array, so a count of 3 needs at least 4.
// Unlike the single line, z and q aren't filled in here and must be set beforehand.
void DRAW2D_CardPolyline(int count, MOSAICVERTEXSTRUCT *vertices, uint32_t colour)
{
    if (count <= 0 || vertices == nullptr)
        return;
    for (int i = 0; i <= count; i++)
        vertices[i].colour = colour;
    if (mosaicdriver.MOSAIC_drawlinestrip != nullptr)
        mosaicdriver.MOSAIC_drawlinestrip(count, vertices);
    settexture(nullptr);
}
