// Triangles: which pixels a triangle covers, and the values iterated to
// each of them. Positions are taken in sixteenths of a pixel and a pixel is
// covered when its centre lies inside, or on a top or left edge: so two
// triangles that share an edge cover each pixel along it exactly once.
// Colours, depth, 1/w and the texture coordinates over w are iterated
// linearly across the screen; the texture look-up divides by 1/w per pixel.
#include <algorithm>
#include <utility>

#include "platform/glide/glidepixel.h"
#include "platform/glide/glidequeue.h"

// Further from the origin than this (in pixels) no position is taken: such
// a triangle is skipped. Nearer, the edge sums in sixteenths of a pixel stay
// well inside 64 bits, and a huge triangle is clipped to the clip window.
static const double MAXPOSITION = 16777216.0;

static int snap(float value, int64_t *out)
{
    double p = (double)value - (double)GLIDE_SNAPBIAS;
    if (!(p >= -MAXPOSITION && p <= MAXPOSITION)) // and not-a-number
        return 0;
    *out = (int64_t)__builtin_llround(p * 16.0);
    return 1;
}

static int64_t floordiv(int64_t a, int64_t b) // b > 0
{
    int64_t q = a / b;
    return a % b != 0 && a < 0 ? q - 1 : q;
}

static int64_t ceildiv(int64_t a, int64_t b) // b > 0
{
    return -floordiv(-a, b);
}

enum { ATTRIBUTES = GLIDE_ATTRIBUTES };

static void attributes(const GLIDEVERTEXSTRUCT *v, double out[ATTRIBUTES])
{
    out[0] = v->r;
    out[1] = v->g;
    out[2] = v->b;
    out[3] = v->a;
    out[4] = v->ooz;
    out[5] = v->oow;
    out[6] = v->tmuvtx[0].sow;
    out[7] = v->tmuvtx[0].tow;
}

static GLIDEITERSTRUCT iterof(const double f[ATTRIBUTES])
{
    return GLIDEITERSTRUCT{(float)f[0], (float)f[1], (float)f[2], (float)f[3],
                           (float)f[4], (float)f[5], (float)f[6], (float)f[7]};
}

static void makeedge(GLIDEEDGESTRUCT *e, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    int64_t dx = x1 - x0, dy = y1 - y0;
    // Centres are at 16 x column + 8, 16 x row + 8.
    e->column = -16 * dy;
    e->row = 16 * dx;
    e->constant = dx * (8 - y0) - dy * (8 - x0);
    // With the inside on the right of the edge (y down), a top edge runs
    // to the right and a left edge runs up.
    e->threshold = dy < 0 || (dy == 0 && dx > 0) ? 0 : 1;
}

// The pixels of one span, left to right, stepping the iterated values.
template <int FORMAT, bool USUAL>
static void drawspan(const GLIDEPIPESTRUCT &p, GLIDEITERSTRUCT it, const GLIDEITERSTRUCT &step, uint16_t *colour,
                     uint16_t *depth, int64_t lo, int64_t hi)
{
    for (int64_t column = lo; column <= hi; column++) {
        glidepixelof<FORMAT, USUAL>(p, it, colour + column, depth != nullptr ? depth + column : nullptr);
        it.r += step.r;
        it.g += step.g;
        it.b += step.b;
        it.a += step.a;
        it.ooz += step.ooz;
        it.oow += step.oow;
        it.sow += step.sow;
        it.tow += step.tow;
    }
}

// The span loop made for what the triangle's pixels need: a park's faces
// are nearly all 5-6-5 textures on the usual pipeline, or untextured.
static GLIDESPANFUNCTION spanfunction(const GLIDEPIPESTRUCT &p)
{
    bool usual = glideusualpipe(p);
    if (!p.textured)
        return usual ? drawspan<GLIDEPIXEL_UNTEXTURED, true> : drawspan<GLIDEPIXEL_UNTEXTURED, false>;
    if (p.source.format == GLIDETEX_RGB565)
        return usual ? drawspan<GLIDETEX_RGB565, true> : drawspan<GLIDETEX_RGB565, false>;
    return drawspan<GLIDEPIXEL_ANYFORMAT, false>;
}

// Sets the triangle up: 0 when it draws nothing.
static int setup(GLIDETRIANGLESTRUCT *t, const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b,
                 const GLIDEVERTEXSTRUCT *c)
{
    if (a == nullptr || b == nullptr || c == nullptr)
        return 0;
    const GLIDEVERTEXSTRUCT *v[3] = {a, b, c};
    int64_t x[3], y[3];
    for (int i = 0; i < 3; i++)
        if (!snap(v[i]->x, &x[i]) || !snap(v[i]->y, &y[i]))
            return 0;
    // Twice the signed area in 1/256ths of a pixel: positive when the
    // vertices run clockwise on the screen (y down).
    int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0)
        return 0;
    if ((glidestate.cull == GLIDECULL_NEGATIVE && area < 0) || (glidestate.cull == GLIDECULL_POSITIVE && area > 0))
        return 0;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        area = -area;
    }
    GLIDEPIPESTRUCT &p = t->pipe;
    if (!glidemakepipe(&p))
        return 0;

    // The rows whose centres lie between the top and the bottom vertex.
    int64_t top = std::min(y[0], std::min(y[1], y[2])), bottom = std::max(y[0], std::max(y[1], y[2]));
    t->first = std::max((int64_t)p.clipminy, ceildiv(top - 8, 16));
    t->last = std::min((int64_t)p.clipmaxy - 1, floordiv(bottom - 8, 16));
    if (t->first > t->last)
        return 0;
    for (int i = 0; i < 3; i++)
        makeedge(&t->edge[i], x[i], y[i], x[(i + 1) % 3], y[(i + 1) % 3]);

    double px[3], py[3], value[3][ATTRIBUTES];
    for (int i = 0; i < 3; i++) {
        px[i] = (double)x[i] / 16.0;
        py[i] = (double)y[i] / 16.0;
        attributes(v[i], value[i]);
    }
    double det = (double)area / 256.0;
    for (int k = 0; k < ATTRIBUTES; k++) {
        double d1 = value[1][k] - value[0][k], d2 = value[2][k] - value[0][k];
        t->ddx[k] = (d1 * (py[2] - py[0]) - d2 * (py[1] - py[0])) / det;
        t->ddy[k] = (d2 * (px[1] - px[0]) - d1 * (px[2] - px[0])) / det;
        t->value[k] = value[0][k];
    }
    t->px = px[0];
    t->py = py[0];
    p.doowdx = (float)t->ddx[5];
    p.doowdy = (float)t->ddy[5];
    p.dsowdx = (float)t->ddx[6];
    p.dsowdy = (float)t->ddy[6];
    p.dtowdx = (float)t->ddx[7];
    p.dtowdy = (float)t->ddy[7];
    t->step = iterof(t->ddx);
    t->span = spanfunction(p);
    // The level and filter are taken once a span only where they can
    // change across the triangle: with mip-mapping, or with a minifying
    // filter of its own.
    t->detailperspan = p.textured && (p.mipmapped || p.minfilter != p.magfilter);
    t->vector = false;
    if (!t->detailperspan) {
        glidedetail(p, GLIDEITERSTRUCT{});
        t->vector = glidevectorfits(p) != 0;
    }
    return 1;
}

void glidetrianglerows(const GLIDETRIANGLESTRUCT &t, int64_t first, int64_t last)
{
    // A pipeline of its own where each span chooses its level and filter.
    GLIDEPIPESTRUCT own;
    const GLIDEPIPESTRUCT *pipe = &t.pipe;
    bool vector = t.vector;
    if (t.detailperspan) {
        own = t.pipe;
        pipe = &own;
    }
    const GLIDEPIPESTRUCT &p = *pipe;
    for (int64_t row = std::max(first, t.first); row <= std::min(last, t.last); row++) {
        int64_t lo = p.clipminx, hi = p.clipmaxx - 1;
        for (const GLIDEEDGESTRUCT &e : t.edge) {
            int64_t rest = e.row * row + e.constant;
            if (e.column > 0)
                lo = std::max(lo, ceildiv(e.threshold - rest, e.column));
            else if (e.column < 0)
                hi = std::min(hi, floordiv(rest - e.threshold, -e.column));
            else if (rest < e.threshold)
                hi = lo - 1;
        }
        if (lo > hi)
            continue;
        double cx = (double)lo + 0.5 - t.px, cy = (double)row + 0.5 - t.py;
        double start[ATTRIBUTES];
        for (int k = 0; k < ATTRIBUTES; k++)
            start[k] = t.value[k] + t.ddx[k] * cx + t.ddy[k] * cy;
        GLIDEITERSTRUCT it = iterof(start);
        if (t.detailperspan) {
            double middle[ATTRIBUTES];
            for (int k = 0; k < ATTRIBUTES; k++)
                middle[k] = start[k] + t.ddx[k] * (double)(hi - lo) * 0.5;
            glidedetail(own, iterof(middle));
            vector = glidevectorfits(own) != 0;
        }
        uint16_t *colour = p.colour + row * p.pitch;
        uint16_t *depth = p.depth != nullptr ? p.depth + row * p.pitch : nullptr;
        if (vector)
            glidevectorspan(p, it, t.step, colour, depth, lo, hi);
        else
            t.span(p, it, t.step, colour, depth, lo, hi);
    }
}

// Held for the worker threads when they run, or drawn here at once.
void glidedrawtriangle(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b, const GLIDEVERTEXSTRUCT *c)
{
    GLIDETRIANGLESTRUCT t;
    if (!setup(&t, a, b, c))
        return;
    if (!glidequeuetriangle(t))
        glidetrianglerows(t, t.first, t.last);
}
