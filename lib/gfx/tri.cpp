// The triangle mapper. Points are set up in 64 bits: callers pass
// projected points that have not been clipped, whose 16.16 forms do not fit
// in 32 bits.
#include "lib/gfx/tri.h"

#include <algorithm>
#include <climits>

#include "lib/cmn/mem.h"
#include "lib/gfx/clip.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/span.h"
#include "lib/gfx/window.h"

// (q << 16) + (r << 16) / b, wide enough for any 64-bit a; held to 64 bits.
static int64_t mapdivwide(int64_t a, int64_t b)
{
    if (b == 0)
        return a;
    __int128 q = a / b, r = a % b;
    __int128 v = (q << 16) + (r << 16) / b;
    return v > INT64_MAX ? INT64_MAX : v < INT64_MIN ? INT64_MIN : (int64_t)v;
}

int32_t mapdiv(int32_t a, int32_t b) { return (int32_t)(uint32_t)(uint64_t)mapdivwide(a, b); }

// A vertex in 16.16: window position and texel position.
struct TRIPOINTSTRUCT {
    int64_t x, y, u, v;
};

// An edge from its upper vertex: its values at row (row0) and per row.
struct TRIEDGESTRUCT {
    int64_t row0;
    int64_t x, dx, u, du, v, dv;
};

static TRIEDGESTRUCT triedge(const TRIPOINTSTRUCT &a, const TRIPOINTSTRUCT &b)
{
    int64_t dy = b.y - a.y;
    return {a.y >> 16, a.x, mapdivwide(b.x - a.x, dy), a.u, mapdivwide(b.u - a.u, dy), a.v, mapdivwide(b.v - a.v, dy)};
}

// Stepping an edge row by row is exact integer addition, so its value at
// any row is its start plus the steps taken.
static inline int64_t at(int64_t start, int64_t step, int64_t rows) { return start + rows * step; }

static int32_t clamp32(int64_t v) { return (int32_t)std::clamp(v, (int64_t)INT32_MIN, (int64_t)INT32_MAX); }

// Texel offsets of the rows whose texels stray past the shape, held to its
// edges (a second table, so the triangle's own stays as built).
static int32_t clampedsteps[STEPTABLE_ENTRIES];

struct TRIJOBSTRUCT {
    const SHAPESTRUCT *shape;
    SCALEDSPANFUNC span;
    int shift;  // bytes per pixel as a shift
    int width;  // the shape's width and height in pixels
    int height;
    int32_t du, dv; // texel steps along a row
    int64_t columns; // step table entries built
};

static void trirow(const TRIJOBSTRUCT &job, int64_t y, int64_t lx, int64_t rx, int64_t lu, int64_t lv)
{
    const WINDOWSTRUCT &w = windowcurrent;
    int64_t c0 = lx >> 16, c1 = rx >> 16, first = 0;
    if (c0 < w.minx) {
        first = w.minx - c0;
        c0 = w.minx;
    }
    c1 = std::min(c1, (int64_t)w.maxx);
    int64_t count = std::min(c1 - c0, job.columns - first);
    if (count <= 0)
        return;
    const int64_t u0 = lu >> 16, v0 = lv >> 16;
    auto along = [](int32_t step, int64_t i) { return (0x8000 + i * step) >> 16; };
    const int64_t last = first + count - 1;
    const int64_t ua = u0 + along(job.du, first), ub = u0 + along(job.du, last);
    const int64_t va = v0 + along(job.dv, first), vb = v0 + along(job.dv, last);
    const int32_t target = w.rowtable[y] + w.columntable[c0];
    const uint8_t *pixels = shapepixels(job.shape);
    if (std::min(ua, ub) >= 0 && std::max(ua, ub) < job.width && std::min(va, vb) >= 0 &&
        std::max(va, vb) < job.height) {
        setspansource(pixels, spansteps + first);
        job.span(target, (int32_t)((v0 * job.width + u0) << job.shift), (int)count);
        return;
    }
    for (int64_t i = 0; i < count; i++) {
        int64_t tu = std::clamp(u0 + along(job.du, first + i), (int64_t)0, (int64_t)job.width - 1);
        int64_t tv = std::clamp(v0 + along(job.dv, first + i), (int64_t)0, (int64_t)job.height - 1);
        clampedsteps[i] = (int32_t)(tv * job.width + tu);
    }
    setspansource(pixels, clampedsteps);
    job.span(target, 0, (int)count);
}

// Rows y0 up to, not including, y1 between two edges, cut to the clip
// rectangle; rows above it are passed over without drawing.
static void tripart(const TRIJOBSTRUCT &job, int64_t y0, int64_t y1, const TRIEDGESTRUCT &l, const TRIEDGESTRUCT &r)
{
    const WINDOWSTRUCT &w = windowcurrent;
    int64_t top = std::max(y0, (int64_t)w.miny), bottom = std::min(y1, (int64_t)w.maxy);
    for (int64_t y = top; y < bottom; y++) {
        int64_t kl = y - l.row0, kr = y - r.row0;
        trirow(job, y, at(l.x, l.dx, kl), at(r.x, r.dx, kr), at(l.u, l.du, kl), at(l.v, l.dv, kl));
    }
}

enum { TRI_DRAWN, TRI_TOOWIDE };

static int tricore(const SHAPESTRUCT *shape, const TRIPOINTSTRUCT p[3], SCALEDSPANFUNC span, bool clipped)
{
    int top = 0, bottom = 0;
    for (int i = 1; i < 3; i++) {
        if (p[i].y < p[top].y)
            top = i;
        if (p[i].y > p[bottom].y)
            bottom = i;
    }
    const int64_t height = p[bottom].y - p[top].y;
    if (height < 0x10000)
        return TRI_DRAWN;
    const TRIPOINTSTRUCT &t = p[top], &m = p[3 - top - bottom], &b = p[bottom];
    // The long edge at the middle vertex's row.
    auto onlong = [&](int64_t a0, int64_t a1) {
        return a0 + (int64_t)((__int128)(a1 - a0) * (m.y - t.y) / height);
    };
    const int64_t width = m.x - onlong(t.x, b.x);
    const int64_t span16 = width < 0 ? -width : width;
    if (span16 < 0x10000)
        return TRI_DRAWN;
    // Past the step table's reach unless already cut to the window.
    if (span16 >= (clipped ? (int64_t)(STEPTABLE_ENTRIES - 4) << 16 : (int64_t)TRI_MAXWIDTH))
        return clipped ? TRI_DRAWN : TRI_TOOWIDE;

    const WINDOWSTRUCT &w = windowcurrent;
    TRIJOBSTRUCT job;
    job.shape = shape;
    job.span = span;
    job.shift = w.bpp == 32 ? 2 : w.bpp == 8 ? 0 : 1;
    job.width = shapewidth(shape);
    job.height = shapeheight(shape);
    job.du = clamp32(mapdivwide(m.u - onlong(t.u, b.u), width));
    job.dv = clamp32(mapdivwide(m.v - onlong(t.v, b.v), width));
    job.columns = (span16 >> 16) + 1;
    makesteptable(spansteps, 0x8000, 0x8000, job.du, job.dv, job.width, (int)job.columns);

    const TRIEDGESTRUCT longedge = triedge(t, b), upper = triedge(t, m), lower = triedge(m, b);
    const bool longleft = width > 0; // the middle vertex lies right of the long edge
    const int64_t rowt = t.y >> 16, rowm = m.y >> 16, rowb = b.y >> 16;
    tripart(job, rowt, rowm, longleft ? longedge : upper, longleft ? upper : longedge);
    tripart(job, rowm, rowb, longleft ? longedge : lower, longleft ? lower : longedge);
    return TRI_DRAWN;
}

// 1 when the shape can be drawn as it is: the window's own type, on a
// depth that has scaled spans.
static bool trishapeok(const SHAPESTRUCT *shape)
{
    return shape != nullptr && shape->type == windowcurrent.type && spanpixelbytes(windowcurrent.bpp) != 0 &&
           shapewidth(shape) > 0 && shapeheight(shape) > 0;
}

static int64_t centre16(int32_t c) { return (int64_t)c * 65536 + 0x8000; }

// A triangle given as window pixels and 16.16 texels. One too wide for the
// step table is cut to the window first and drawn as a fan, so that
// near the camera it is drawn rather than dropped.
static void trimap(const SHAPESTRUCT *shape, const POINT2STRUCT dest[3], const int32_t uv[6], SCALEDSPANFUNC span)
{
    TRIPOINTSTRUCT p[3];
    for (int i = 0; i < 3; i++)
        p[i] = {centre16(dest[i].x), centre16(dest[i].y), uv[2 * i], uv[2 * i + 1]};
    if (tricore(shape, p, span, false) != TRI_TOOWIDE)
        return;
    POINT2STRUCT points[3] = {dest[0], dest[1], dest[2]};
    int32_t attributes[6];
    std::copy(uv, uv + 6, attributes);
    POINT2STRUCT *cp = points;
    int32_t *ca = attributes;
    int n = 3;
    if ((n = clippolyleft(n, &cp, &ca)) < 3 || (n = clippolyright(n, &cp, &ca)) < 3 ||
        (n = clippolytop(n, &cp, &ca)) < 3 || (n = clippolybottom(n, &cp, &ca)) < 3)
        return;
    POINT2STRUCT fan[CLIP_MAXVERTICES];
    int32_t fanuv[CLIP_MAXVERTICES * CLIP_ATTRIBUTES];
    std::copy(cp, cp + n, fan);
    std::copy(ca, ca + 2 * n, fanuv);
    for (int i = 1; i + 1 < n; i++) {
        const int k[3] = {0, i, i + 1};
        for (int j = 0; j < 3; j++)
            p[j] = {centre16(fan[k[j]].x), centre16(fan[k[j]].y), fanuv[2 * k[j]], fanuv[2 * k[j] + 1]};
        tricore(shape, p, span, true);
    }
}

static int32_t texelcentre(int32_t c) { return clamp32(centre16(c)); }

static void maptriany(const SHAPESTRUCT *shape, const POINT2STRUCT source[3], const POINT2STRUCT dest[3],
                      bool transparent)
{
    if (!trishapeok(shape) || source == nullptr || dest == nullptr)
        return;
    int32_t uv[6];
    for (int i = 0; i < 3; i++) {
        uv[2 * i] = texelcentre(source[i].x);
        uv[2 * i + 1] = texelcentre(source[i].y);
    }
    trimap(shape, dest, uv, transparent ? spancopykey : spancopy);
}

void mapshapetri(const SHAPESTRUCT *shape, const POINT2STRUCT source[3], const POINT2STRUCT dest[3])
{
    maptriany(shape, source, dest, false);
}

void mapshapetritrans(const SHAPESTRUCT *shape, const POINT2STRUCT source[3], const POINT2STRUCT dest[3])
{
    maptriany(shape, source, dest, true);
}

static void mapquadany(const SHAPESTRUCT *shape, const POINT2STRUCT points[4], bool transparent)
{
    if (shape == nullptr || points == nullptr)
        return;
    const SHAPESTRUCT *s = shape;
    SHAPESTRUCT *converted = nullptr;
    if (shape->type != windowcurrent.type && spanpixelbytes(windowcurrent.bpp) != 0) {
        converted = convertshapetype(shape, windowcurrent.type);
        if (converted == nullptr)
            return;
        s = converted;
    }
    const int w = shapewidth(s), h = shapeheight(s);
    const POINT2STRUCT corners[4] = {{1, 1}, {w - 2, 1}, {w - 2, h - 2}, {1, h - 2}};
    const POINT2STRUCT d0[3] = {points[0], points[1], points[2]}, s0[3] = {corners[0], corners[1], corners[2]};
    const POINT2STRUCT d1[3] = {points[2], points[3], points[0]}, s1[3] = {corners[2], corners[3], corners[0]};
    maptriany(s, s0, d0, transparent);
    maptriany(s, s1, d1, transparent);
    if (converted != nullptr)
        freememadr(converted);
}

void mapshapequad(const SHAPESTRUCT *shape, const POINT2STRUCT points[4]) { mapquadany(shape, points, false); }
void mapshapequadtrans(const SHAPESTRUCT *shape, const POINT2STRUCT points[4]) { mapquadany(shape, points, true); }

void mapshapequadidx(const SHAPESTRUCT *shape, const POINT2STRUCT *points, int i0, int i1, int i2, int i3)
{
    if (points == nullptr)
        return;
    const POINT2STRUCT q[4] = {points[i0], points[i1], points[i2], points[i3]};
    mapquadany(shape, q, false);
}

void mapshapequadtransidx(const SHAPESTRUCT *shape, const POINT2STRUCT *points, int i0, int i1, int i2, int i3)
{
    if (points == nullptr)
        return;
    const POINT2STRUCT q[4] = {points[i0], points[i1], points[i2], points[i3]};
    mapquadany(shape, q, true);
}

void mapshapequadfixed(const SHAPESTRUCT *shape, const POINT2STRUCT points[4], const int32_t uv[8])
{
    if (!trishapeok(shape) || points == nullptr || uv == nullptr)
        return;
    const POINT2STRUCT d0[3] = {points[0], points[1], points[2]}, d1[3] = {points[0], points[2], points[3]};
    const int32_t uv0[6] = {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]};
    const int32_t uv1[6] = {uv[0], uv[1], uv[4], uv[5], uv[6], uv[7]};
    trimap(shape, d0, uv0, spancopy);
    trimap(shape, d1, uv1, spancopy);
}
