// The polygon clipper. Every side a -> b that crosses the clip line gets
// its crossing computed from a, its first vertex, whichever end is inside:
// the rounding of the crossing depends on the end it starts from, and every
// picture the rasteriser draws depends on that rounding. (So a vertex lying
// exactly on the left or top line, reached from outside, comes out twice:
// once as the crossing, once as itself. The right and bottom lines count as
// outside, and there the crossing from a vertex on the line is the vertex
// itself, which is not written.)
#include "lib/gfx/clip.h"

#include "lib/gfx/window.h"

// Wide arithmetic: callers pass unclipped projected points, whose
// differences and products do not fit in 32 bits.
static int64_t lerpwide(int64_t a, int64_t b, int64_t t)
{
    return a + (int64_t)((((__int128)(b - a) * t) + 32768) >> 16);
}

int32_t lerp16(int32_t a, int32_t b, int32_t t) { return (int32_t)lerpwide(a, b, t); }

// (c - a) / (b - a) in 16.16: integer part and remainder by two divisions.
static int64_t fraction16(int64_t a, int64_t b, int64_t c)
{
    int64_t num = c - a, den = b - a;
    if (den == 0)
        return 0;
    int64_t q = num / den, r = num % den;
    return q * 65536 + r * 65536 / den;
}

template <bool X>
static int clipedge(const POINT2STRUCT *a, const POINT2STRUCT *b, const int32_t *aattr, const int32_t *battr,
                    POINT2STRUCT *out, int32_t *outattr, int32_t c)
{
    int64_t a0 = X ? a->x : a->y, b0 = X ? b->x : b->y; // along the axis cut
    int64_t a1 = X ? a->y : a->x, b1 = X ? b->y : b->x; // across it
    int64_t t = fraction16(a0, b0, c);
    int32_t cross = (int32_t)lerpwide(a1, b1, t);
    if (c == a0 && cross == a1)
        return 0;
    if (X) {
        out->x = c;
        out->y = cross;
    } else {
        out->x = cross;
        out->y = c;
    }
    if (outattr != nullptr)
        for (int k = 0; k < CLIP_ATTRIBUTES; k++)
            outattr[k] = aattr[k] == battr[k] ? aattr[k] : (int32_t)lerpwide(aattr[k], battr[k], t);
    return 1;
}

int clipedgex(const POINT2STRUCT *a, const POINT2STRUCT *b, const int32_t *aattr, const int32_t *battr,
              POINT2STRUCT *out, int32_t *outattr, int32_t c)
{
    return clipedge<true>(a, b, aattr, battr, out, outattr, c);
}

int clipedgey(const POINT2STRUCT *a, const POINT2STRUCT *b, const int32_t *aattr, const int32_t *battr,
              POINT2STRUCT *out, int32_t *outattr, int32_t c)
{
    return clipedge<false>(a, b, aattr, battr, out, outattr, c);
}

enum { CLIP_LEFT, CLIP_RIGHT, CLIP_TOP, CLIP_BOTTOM, CLIP_STAGES };
static POINT2STRUCT stagepoints[CLIP_STAGES][CLIP_MAXVERTICES];
static int32_t stageattributes[CLIP_STAGES][CLIP_MAXVERTICES * CLIP_ATTRIBUTES];

template <int STAGE> static bool inside(const POINT2STRUCT &p)
{
    const WINDOWSTRUCT &w = windowcurrent;
    switch (STAGE) {
    case CLIP_LEFT: return p.x >= w.minx;
    case CLIP_RIGHT: return p.x < w.maxx;
    case CLIP_TOP: return p.y >= w.miny;
    default: return p.y < w.maxy;
    }
}

template <int STAGE> static int32_t clipline(void)
{
    const WINDOWSTRUCT &w = windowcurrent;
    switch (STAGE) {
    case CLIP_LEFT: return w.minx;
    case CLIP_RIGHT: return w.maxx;
    case CLIP_TOP: return w.miny;
    default: return w.maxy;
    }
}

template <int STAGE> static int clipstage(int n, POINT2STRUCT **points, int32_t **attributes)
{
    const POINT2STRUCT *in = *points;
    const int32_t *inattr = *attributes;
    POINT2STRUCT *out = stagepoints[STAGE];
    int32_t *outattr = inattr != nullptr ? stageattributes[STAGE] : nullptr;
    const int32_t c = clipline<STAGE>();
    const bool byx = STAGE == CLIP_LEFT || STAGE == CLIP_RIGHT;
    int m = 0;
    auto attr = [](const int32_t *base, int i) { return base != nullptr ? base + CLIP_ATTRIBUTES * i : nullptr; };
    auto outat = [](int32_t *base, int i) { return base != nullptr ? base + CLIP_ATTRIBUTES * i : nullptr; };
    auto crossing = [&](int from, int to) {
        if (m >= CLIP_MAXVERTICES)
            return false;
        int made = byx ? clipedgex(&in[from], &in[to], attr(inattr, from), attr(inattr, to), &out[m],
                                   outat(outattr, m), c)
                       : clipedgey(&in[from], &in[to], attr(inattr, from), attr(inattr, to), &out[m],
                                   outat(outattr, m), c);
        m += made;
        return true;
    };
    for (int i = 0; i < n; i++) {
        int j = i + 1 < n ? i + 1 : 0;
        bool ain = inside<STAGE>(in[i]), bin = inside<STAGE>(in[j]);
        if (ain) {
            // Non-convex outlines can cross a line many times: more than
            // the arrays hold is refused rather than written past them.
            if (m >= CLIP_MAXVERTICES) {
                m = -1;
                break;
            }
            out[m] = in[i];
            if (outattr != nullptr)
                for (int k = 0; k < CLIP_ATTRIBUTES; k++)
                    outattr[CLIP_ATTRIBUTES * m + k] = inattr[CLIP_ATTRIBUTES * i + k];
            m++;
            if (!bin && !crossing(i, j)) {
                m = -1;
                break;
            }
        } else if (bin && !crossing(i, j)) {
            m = -1;
            break;
        }
    }
    *points = out;
    *attributes = outattr;
    return m < 0 ? 0 : m;
}

int clippolyleft(int n, POINT2STRUCT **points, int32_t **attributes)
{
    return clipstage<CLIP_LEFT>(n, points, attributes);
}
int clippolyright(int n, POINT2STRUCT **points, int32_t **attributes)
{
    return clipstage<CLIP_RIGHT>(n, points, attributes);
}
int clippolytop(int n, POINT2STRUCT **points, int32_t **attributes)
{
    return clipstage<CLIP_TOP>(n, points, attributes);
}
int clippolybottom(int n, POINT2STRUCT **points, int32_t **attributes)
{
    return clipstage<CLIP_BOTTOM>(n, points, attributes);
}
