// Drawing primitives: the host's screen-space vertices become card vertices
// on the stack of the call, one primitive at a time (the fields the driver
// does not set, z and the units' w, are zero). Triangles and lines go
// through the routines render state 9 swaps; points never do.
#include "mosaicfx/voodoo.h"

// x + 3 x 2^18 keeps x on a 1/16-pixel grid: the sum's last mantissa bit
// is 1/16.
static const float bias = 786432.0f;
static const float zscale = 65536.0f;
static const float uvscale = 256.0f;

static inline void convert(GLIDEVERTEXSTRUCT *g, const MOSAICVERTEX *v)
{
    uint32_t c = v->colour;
    g->x = v->x + bias;
    g->y = v->y + bias;
    g->r = voodoocolourtbl[(c >> 16) & 0xFF];
    g->g = voodoocolourtbl[(c >> 8) & 0xFF];
    g->b = voodoocolourtbl[c & 0xFF];
    g->a = voodoocolourtbl[c >> 24];
    g->ooz = v->z * zscale;
    g->oow = v->q;
    g->tmuvtx[0].sow = v->u * v->q * uvscale;
    g->tmuvtx[0].tow = v->v * v->q * uvscale;
}

int32_t MOSAIC_drawpoint(const MOSAICVERTEX *a)
{
    GLIDEVERTEXSTRUCT g{};
    convert(&g, a);
    voodoolib.grDrawPoint(&g);
    return 1;
}

int32_t MOSAIC_drawpointstrip(int32_t n, const MOSAICVERTEX *vertices)
{
    GLIDEVERTEXSTRUCT g{};
    for (int32_t i = 0; i < n; i++) {
        convert(&g, &vertices[i]);
        voodoolib.grDrawPoint(&g);
    }
    return 1;
}

int32_t MOSAIC_drawpointmesh(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices)
{
    GLIDEVERTEXSTRUCT g{};
    for (int32_t i = 0; i < n; i++) {
        convert(&g, &vertices[indices[i]]);
        voodoolib.grDrawPoint(&g);
    }
    return 1;
}

int32_t MOSAIC_drawline(const MOSAICVERTEX *a, const MOSAICVERTEX *b)
{
    GLIDEVERTEXSTRUCT g[2]{};
    convert(&g[0], a);
    convert(&g[1], b);
    grDrawLinePtr(&g[0], &g[1]);
    return 1;
}

// n lines through n + 1 vertices, each converted once.
int32_t MOSAIC_drawlinestrip(int32_t n, const MOSAICVERTEX *vertices)
{
    if (n <= 0)
        return 1;
    GLIDEVERTEXSTRUCT g[2]{};
    convert(&g[0], &vertices[0]);
    for (int32_t k = 0; k < n; k++) {
        convert(&g[(k + 1) & 1], &vertices[k + 1]);
        grDrawLinePtr(&g[k & 1], &g[(k + 1) & 1]);
    }
    return 1;
}

int32_t MOSAIC_drawlinemesh(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices)
{
    GLIDEVERTEXSTRUCT g[2]{};
    for (int32_t k = 0; k < n; k++) {
        convert(&g[0], &vertices[indices[2 * k]]);
        convert(&g[1], &vertices[indices[2 * k + 1]]);
        grDrawLinePtr(&g[0], &g[1]);
    }
    return 1;
}

int32_t MOSAIC_drawtri(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c)
{
    GLIDEVERTEXSTRUCT g[3]{};
    convert(&g[0], a);
    convert(&g[1], b);
    convert(&g[2], c);
    grDrawTrianglePtr(&g[0], &g[1], &g[2]);
    return 1;
}

int32_t MOSAIC_drawtrimesh(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices)
{
    GLIDEVERTEXSTRUCT g[3]{};
    for (int32_t k = 0; k < n; k++) {
        convert(&g[0], &vertices[indices[3 * k]]);
        convert(&g[1], &vertices[indices[3 * k + 1]]);
        convert(&g[2], &vertices[indices[3 * k + 2]]);
        grDrawTrianglePtr(&g[0], &g[1], &g[2]);
    }
    return 1;
}

// n triangles through n + 2 vertices in three rotating slots: triangle k
// is (k, k+1, k+2), with the last two swapped for odd k so that every
// triangle keeps the first one's winding. Unrolled by the three slots.
int32_t MOSAIC_drawtristrip(int32_t n, const MOSAICVERTEX *vertices)
{
    if (n <= 0)
        return 1;
    GLIDEVERTEXSTRUCT g[3]{};
    convert(&g[0], &vertices[0]);
    convert(&g[1], &vertices[1]);
    const MOSAICVERTEX *v = vertices + 2;
    int32_t k = 0;
    // Six triangles bring the slots back to where they started.
    for (; k + 6 <= n; k += 6, v += 6) {
        convert(&g[2], &v[0]);
        grDrawTrianglePtr(&g[0], &g[1], &g[2]);
        convert(&g[0], &v[1]);
        grDrawTrianglePtr(&g[1], &g[0], &g[2]);
        convert(&g[1], &v[2]);
        grDrawTrianglePtr(&g[2], &g[0], &g[1]);
        convert(&g[2], &v[3]);
        grDrawTrianglePtr(&g[0], &g[2], &g[1]);
        convert(&g[0], &v[4]);
        grDrawTrianglePtr(&g[1], &g[2], &g[0]);
        convert(&g[1], &v[5]);
        grDrawTrianglePtr(&g[2], &g[1], &g[0]);
    }
    for (; k < n; k++, v++) {
        GLIDEVERTEXSTRUCT *a = &g[k % 3], *b = &g[(k + 1) % 3], *c = &g[(k + 2) % 3];
        convert(c, v);
        if (k & 1)
            grDrawTrianglePtr(a, c, b);
        else
            grDrawTrianglePtr(a, b, c);
    }
    return 1;
}

// n triangles around vertex 0: triangle k is (0, k+1, k+2).
int32_t MOSAIC_drawtrifan(int32_t n, const MOSAICVERTEX *vertices)
{
    if (n <= 0)
        return 1;
    GLIDEVERTEXSTRUCT g[3]{};
    convert(&g[0], &vertices[0]);
    convert(&g[1], &vertices[1]);
    for (int32_t k = 0; k < n; k++) {
        GLIDEVERTEXSTRUCT *b = &g[1 + (k & 1)], *c = &g[1 + ((k + 1) & 1)];
        convert(c, &vertices[k + 2]);
        grDrawTrianglePtr(&g[0], b, c);
    }
    return 1;
}

// A quad is split along its a-c diagonal: (a, b, c) and (c, d, a).
int32_t MOSAIC_drawquad(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c, const MOSAICVERTEX *d)
{
    GLIDEVERTEXSTRUCT g[4]{};
    convert(&g[0], a);
    convert(&g[1], b);
    convert(&g[2], c);
    convert(&g[3], d);
    grDrawTriangleQuadPtr(&g[0], &g[1], &g[2]);
    grDrawTriangleQuadPtr(&g[2], &g[3], &g[0]);
    return 1;
}

int32_t MOSAIC_drawquadmesh(int32_t n, const MOSAICVERTEX *vertices, const int32_t *indices)
{
    for (int32_t k = 0; k < n; k++)
        MOSAIC_drawquad(&vertices[indices[4 * k]], &vertices[indices[4 * k + 1]], &vertices[indices[4 * k + 2]],
                        &vertices[indices[4 * k + 3]]);
    return 1;
}

int32_t MOSAIC_clip(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    voodoolib.grClipWindow((uint32_t)x0, (uint32_t)y0, (uint32_t)x1, (uint32_t)y1);
    return 1;
}
