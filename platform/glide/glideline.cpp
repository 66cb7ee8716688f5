// Lines and points. A line lights the pixels under evenly spaced samples,
// one per pixel of its longer extent, taken at the middle of each step, so
// its last vertex is left to the next line of a strip; its values are
// iterated from one end to the other. A point lights the pixel it lies in.
// Neither has a level of detail: textures read their largest level.
#include <algorithm>
#include <cmath>

#include "platform/glide/glidepixel.h"

// As for triangles: positions further out are no positions.
static const double MAXPOSITION = 16777216.0;

static int position(const GLIDEVERTEXSTRUCT *v, double *x, double *y)
{
    *x = (double)v->x - (double)GLIDE_SNAPBIAS;
    *y = (double)v->y - (double)GLIDE_SNAPBIAS;
    return *x >= -MAXPOSITION && *x <= MAXPOSITION && *y >= -MAXPOSITION && *y <= MAXPOSITION;
}

static GLIDEITERSTRUCT valuesof(const GLIDEVERTEXSTRUCT *v)
{
    return GLIDEITERSTRUCT{v->r, v->g, v->b, v->a, v->ooz, v->oow, v->tmuvtx[0].sow, v->tmuvtx[0].tow};
}

static GLIDEITERSTRUCT between(const GLIDEITERSTRUCT &a, const GLIDEITERSTRUCT &b, float t)
{
    return GLIDEITERSTRUCT{a.r + (b.r - a.r) * t,     a.g + (b.g - a.g) * t,     a.b + (b.b - a.b) * t,
                           a.a + (b.a - a.a) * t,     a.ooz + (b.ooz - a.ooz) * t, a.oow + (b.oow - a.oow) * t,
                           a.sow + (b.sow - a.sow) * t, a.tow + (b.tow - a.tow) * t};
}

static void plot(const GLIDEPIPESTRUCT &p, double x, double y, const GLIDEITERSTRUCT &v)
{
    double fx = std::floor(x), fy = std::floor(y);
    if (!(fx >= p.clipminx && fx < p.clipmaxx && fy >= p.clipminy && fy < p.clipmaxy))
        return;
    size_t at = (size_t)fy * (size_t)p.pitch + (size_t)fx;
    glidepixel(p, v, p.colour + at, p.depth != nullptr ? p.depth + at : nullptr);
}

void glidedrawpoint(const GLIDEVERTEXSTRUCT *a)
{
    GLIDEPIPESTRUCT p;
    double x, y;
    if (a == nullptr || !position(a, &x, &y) || !glidemakepipe(&p))
        return;
    plot(p, x, y, valuesof(a));
}

// Narrows [t0, t1] to where start + t x delta lies within [low, high].
static int clipaxis(double start, double delta, double low, double high, double *t0, double *t1)
{
    if (delta == 0.0)
        return start >= low && start <= high;
    double ta = (low - start) / delta, tb = (high - start) / delta;
    if (ta > tb)
        std::swap(ta, tb);
    *t0 = std::max(*t0, ta);
    *t1 = std::min(*t1, tb);
    return *t0 <= *t1;
}

void glidedrawline(const GLIDEVERTEXSTRUCT *a, const GLIDEVERTEXSTRUCT *b)
{
    GLIDEPIPESTRUCT p;
    double xa, ya, xb, yb;
    if (a == nullptr || b == nullptr || !position(a, &xa, &ya) || !position(b, &xb, &yb) || !glidemakepipe(&p))
        return;
    double dx = xb - xa, dy = yb - ya;
    double length = std::max(std::fabs(dx), std::fabs(dy));
    if (length == 0.0)
        return;
    // Only the steps inside the clip window (and a pixel around it) are
    // walked, so a line of any length costs at most the window's size.
    double t0 = 0.0, t1 = 1.0;
    if (!clipaxis(xa, dx, p.clipminx - 1.0, p.clipmaxx + 1.0, &t0, &t1) ||
        !clipaxis(ya, dy, p.clipminy - 1.0, p.clipmaxy + 1.0, &t0, &t1))
        return;
    double steps = std::ceil(length);
    int64_t first = (int64_t)std::floor(t0 * steps), last = (int64_t)std::ceil(t1 * steps);
    if (last > (int64_t)steps)
        last = (int64_t)steps;
    GLIDEITERSTRUCT va = valuesof(a), vb = valuesof(b);
    for (int64_t i = first < 0 ? 0 : first; i < last; i++) {
        double t = (double)i / steps;
        plot(p, xa + dx * t, ya + dy * t, between(va, vb, (float)t));
    }
}
