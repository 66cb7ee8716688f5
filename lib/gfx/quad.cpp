// Filtered quad mapping ("linearmapf"): per-row edge tables of x, u and v
// for the two sides of the quad, then bilinear spans blended over the
// window.
#include "lib/gfx/quad.h"

#include <algorithm>
#include <climits>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/filter.h"
#include "lib/gfx/move.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/pixrow.h"

#define QPATH "gfx\\linmapf"

int32_t shaperowtable[SHAPEROWTABLE_MAX];
// The entries below shaperowrows are valid for shaperowpitch; -1 matches no real pitch, so the
// first call starts a fresh table.
static int shaperowpitch = -1, shaperowrows;
int linearmaperror;

// Minimum and maximum x of each window row, and u and v on either side.
enum { SIDE_MINX, SIDE_MAXX, SIDE_MINU, SIDE_MINV, SIDE_MAXU, SIDE_MAXV, SIDE_TABLES };
// Indexed by window row. The x tables hold whole pixels, the u and v tables 16.16 values, and rows
// not written keep what an earlier quad left.
static int32_t sidetables[SIDE_TABLES][LINEARMAP_TABLEROWS];

// The table is shared by successive shapes and only extended while the pitch stays the same: after
// 30 rows, a shape of 50 adds rows 30 to 49. A new pitch starts again from row 0.
int initshaperowtbl(const SHAPESTRUCT *shape)
{
    int h = shapeheight(shape), pitch = shaperowbytes(shape);
    if (h > SHAPEROWTABLE_MAX) {
        FATAL(QPATH, "initshaperowtbl - SHAPE TOO TALL %d. MAX IS %d.\n", h, (int)SHAPEROWTABLE_MAX);
        return 0;
    }
    if (pitch != shaperowpitch) {
        shaperowpitch = pitch;
        shaperowrows = 0;
    }
    for (int r = shaperowrows; r < h; r++)
        shaperowtable[r] = r * pitch;
    shaperowrows = std::max(shaperowrows, h);
    return 1;
}

// The rows of one side from value (16.16) by slope: cut to the window's
// rows, with the extra first step when asked. Integer tables hold x >> 16.
static int32_t buildside(const char *name, int32_t *table, int first, int n, int64_t value, int64_t slope,
                         bool extra, bool integer)
{
    const WINDOWSTRUCT &w = windowcurrent;
    if (n <= 0 || first >= w.maxy || (int64_t)first + n <= w.miny)
        return 0;
    // A side moving outwards starts one step on, so each row holds the furthest x reached in it.
    // From x 10 to 0 over 11 rows the slope is -59578: the first row gets 9 and the last gets 0.
    if (extra)
        value += slope;
    int64_t row = first, count = n;
    // Rows above the window still advance the value: starting at row -5 with miny 0 adds 5 slopes
    // and drops 5 rows.
    if (row < w.miny) {
        value += (w.miny - row) * slope;
        count -= w.miny - row;
        row = w.miny;
    }
    count = std::min(count, (int64_t)w.maxy - row);
    // Measured after the cut to the window, so only the visible rows count against the limit.
    if (count > LINEARMAP_MAXROWS) {
        // Beyond the rows a side may have: refused, nothing is drawn.
        FATAL(QPATH, "%s (linearmapf) - exceeded 768 max height (%d)\n", name, (int)count);
        linearmaperror = 1;
        return (int32_t)slope;
    }
    for (int64_t i = 0; i < count; i++, value += slope)
        table[row + i] = (int32_t)(integer ? value >> 16 : value);
    // The caller needs the sign of the slope, which clamping keeps where a plain narrowing could
    // flip it.
    return (int32_t)std::clamp(slope, (int64_t)INT32_MIN, (int64_t)INT32_MAX);
}

// Here n counts both end rows, so it is the y distance plus one. The 64-bit product leaves room
// for distant points.
static int64_t xslope(int n, int x0, int x1) { return n > 0 ? ((int64_t)x1 - x0) * 65536 / n : 0; }

int32_t buildtablemin(int32_t *table, int first, int n, int x0, int x1)
{
    int64_t slope = xslope(n, x0, x1);
    return buildside("buildtablemin", table, first, n, (int64_t)x0 * 65536, slope, slope < 0, true);
}

int32_t buildtablemax(int32_t *table, int first, int n, int x0, int x1)
{
    int64_t slope = xslope(n, x0, x1);
    return buildside("buildtablemax", table, first, n, (int64_t)x0 * 65536, slope, slope > 0, true);
}

// The ends are already 16.16. The sign of sideslope, as returned by buildtablemin for the same
// side, decides the extra step, so u and v stay on the same row position as x; the x table must
// therefore be built first.
int32_t buildfixedtablemin(int32_t *table, int first, int n, int32_t a0, int32_t a1, int32_t sideslope)
{
    int64_t slope = n > 0 ? ((int64_t)a1 - a0) / n : 0;
    return buildside("buildfixedtablemin", table, first, n, a0, slope, sideslope < 0, false);
}

int32_t buildfixedtablemax(int32_t *table, int first, int n, int32_t a0, int32_t a1, int32_t sideslope)
{
    int64_t slope = n > 0 ? ((int64_t)a1 - a0) / n : 0;
    return buildside("buildfixedtablemax", table, first, n, a0, slope, sideslope > 0, false);
}

// The colour in argb counts as already multiplied by its alpha: it is added as it is, and only the
// old pixel is scaled.
void blendpixel8(uint8_t *pixel, uint32_t argb)
{
    uint32_t a = argb >> 24;
    if (a == 0)
        return;
    uint32_t c = argb;
    if (a < 0xFF) {
        uint32_t d = argbpalette[*pixel];
        // Alpha is widened to 16 bits as a * 257. With a = 128 keep is 32640, and an old component
        // of 200 contributes 100.
        uint32_t keep = 0x10000 - (a << 8 | a);
        c = argb & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            uint32_t v = ((argb >> shift) & 0xFF) + ((((d >> shift) & 0xFF) * keep + 0x8000) >> 16);
            c |= std::min(v, 255u) << shift;
        }
    }
    *pixel = inversepalette != nullptr ? inversepalette[inversecell(c)] : (uint8_t)nearestcolour(c);
}

// One filtered texel. Fetches are held inside the shape: the right and
// lower neighbours of the last column and row repeat the edge.
struct QUADSOURCESTRUCT {
    const uint8_t *pixels;
    int width, height, pitch;
    bool indexed;
    const uint32_t *palette;
};

static uint32_t quadsample(const QUADSOURCESTRUCT &s, int64_t u, int64_t v)
{
    int64_t x = u >> 16, y = v >> 16;
    int index = bilinearindex((int32_t)u, (int32_t)v);
    // With the whole 2 x 2 block inside the shape, the kernel can read its neighbours straight
    // from the shape's rows.
    if (x >= 0 && y >= 0 && x + 1 < s.width && y + 1 < s.height) {
        const uint8_t *at = s.pixels + shaperowtable[y] + (s.indexed ? x : 4 * x);
        if (s.indexed)
            return bilinearkernels8[index](s.palette[*at], at, s.pitch, s.palette);
        return bilinearkernels32[index](ld32(at), at, s.pitch);
    }
    // At a width of 8, x = 7 gives columns 7 and 7, and x = -1 gives 0 and 0. The blend index
    // still comes from the unclamped coordinates.
    auto cx = [&](int64_t c) { return (int)std::clamp(c, (int64_t)0, (int64_t)s.width - 1); };
    auto cy = [&](int64_t c) { return shaperowtable[std::clamp(c, (int64_t)0, (int64_t)s.height - 1)]; };
    const int x0 = cx(x), x1 = cx(x + 1);
    const int32_t r0 = cy(y), r1 = cy(y + 1);
    if (s.indexed) {
        const uint8_t block[4] = {s.pixels[r0 + x0], s.pixels[r0 + x1], s.pixels[r1 + x0], s.pixels[r1 + x1]};
        return bilinearkernels8[index](s.palette[block[0]], block, 2, s.palette);
    }
    // The four texels are copied into a small block of their own, two to a row, hence the pitch of
    // 8 bytes passed to the kernel.
    uint8_t block[16];
    st32(block, ld32(s.pixels + r0 + 4 * x0));
    st32(block + 4, ld32(s.pixels + r0 + 4 * x1));
    st32(block + 8, ld32(s.pixels + r1 + 4 * x0));
    st32(block + 12, ld32(s.pixels + r1 + 4 * x1));
    return bilinearkernels32[index](ld32(block), block, 8);
}

// Pixels start..end (inclusive) of row y, sampled from (u, v) by (du, dv).
static void quadspan(const QUADSOURCESTRUCT &s, int y, int start, int end, int64_t u, int64_t v, int64_t du,
                     int64_t dv)
{
    // Nothing is clipped here: the callers must pass a row and an inclusive pixel range that lie
    // inside the window.
    const WINDOWSTRUCT &w = windowcurrent;
    uint8_t *row = w.picture + w.rowtable[y];
    if (w.bpp == 15 || w.bpp == 16) {
        // Filtered pixels are gathered on the stack and blended a run at a time; 150 pixels go as
        // 64, 64 and 22, with u and v carrying on across runs.
        enum { CHUNK = 64 };
        uint8_t filtered[CHUNK * 4];
        for (int x = start; x <= end;) {
            int k = std::min(end - x + 1, (int)CHUNK);
            for (int i = 0; i < k; i++, u += du, v += dv)
                st32(filtered + 4 * i, quadsample(s, u, v));
            (w.bpp == 15 ? alpharow15 : alpharow16)(filtered, row + w.columntable[x], k);
            x += k;
        }
        return;
    }
    for (int x = start; x <= end; x++, u += du, v += dv) {
        uint32_t argb = quadsample(s, u, v);
        if (w.bpp == 8)
            blendpixel8(row + w.columntable[x], argb);
        else
            blendpixel(x, y, argb);
    }
}

static void linearmapdraw(const QUADSOURCESTRUCT &source, const int32_t uv[8], const POINT2STRUCT p[4])
{
    const WINDOWSTRUCT &w = windowcurrent;
    int top = 0, bottom = 0;
    for (int i = 1; i < 4; i++) {
        if (p[i].y < p[top].y)
            top = i;
        if (p[i].y > p[bottom].y)
            bottom = i;
    }
    // The bottom vertex's row is drawn too, so a quad ending exactly on miny is still visible.
    if (p[top].y >= w.maxy || p[bottom].y < w.miny)
        return;
    const int64_t y0 = std::max(p[top].y, w.miny), y1 = std::min(p[bottom].y, w.maxy - 1);
    for (int64_t y = y0; y <= y1; y++) {
        // Reversed limits mark a row as empty: if a side does not reach it, the width comes out
        // negative and the row is skipped.
        sidetables[SIDE_MINX][y] = INT32_MAX;
        sidetables[SIDE_MAXX][y] = INT32_MIN;
    }
    // The side from the top vertex with the larger x slope leads the
    // maximum chain.
    auto slope = [&](int i, int j) { return xslope(p[j].y - p[i].y + 1, p[i].x, p[j].x); };
    // Stepping by 3 modulo 4 walks the vertices backwards. With the top at (0, 0), the next vertex
    // at (10, 10) and the previous at (0, 10), the slopes are 59578 and 0, so forward is 1.
    const int forward = slope(top, (top + 1) & 3) > slope(top, (top + 3) & 3) ? 1 : 3;
    linearmaperror = 0;
    for (int side = 0; side < 2 && !linearmaperror; side++) {
        const bool maximum = side == 1;
        const int step = maximum ? forward : 4 - forward;
        for (int i = top, guard = 0; i != bottom && guard < 4 && !linearmaperror; guard++) {
            int j = (i + step) & 3;
            // Both end rows belong to the side, so a flat side has one row and a climbing one has
            // n <= 0 and writes nothing. Where two sides meet, the later one overwrites the shared
            // row.
            int first = p[i].y, n = p[j].y - p[i].y + 1;
            if (n > 0) {
                int32_t s = maximum ? buildtablemax(sidetables[SIDE_MAXX], first, n, p[i].x, p[j].x)
                                    : buildtablemin(sidetables[SIDE_MINX], first, n, p[i].x, p[j].x);
                if (linearmaperror)
                    break;
                if (maximum) {
                    buildfixedtablemax(sidetables[SIDE_MAXU], first, n, uv[2 * i], uv[2 * j], s);
                    buildfixedtablemax(sidetables[SIDE_MAXV], first, n, uv[2 * i + 1], uv[2 * j + 1], s);
                } else {
                    buildfixedtablemin(sidetables[SIDE_MINU], first, n, uv[2 * i], uv[2 * j], s);
                    buildfixedtablemin(sidetables[SIDE_MINV], first, n, uv[2 * i + 1], uv[2 * j + 1], s);
                }
            }
            i = j;
        }
    }
    // Both chains are finished before any pixel is drawn, so a refused side leaves the window
    // untouched.
    if (linearmaperror)
        return;

    for (int64_t y = y0; y <= y1; y++) {
        int64_t xmin = sidetables[SIDE_MINX][y], xmax = sidetables[SIDE_MAXX][y];
        int64_t width = xmax - xmin + 1;
        if (width <= 0 || xmin >= w.maxx || xmax < w.minx)
            continue;
        int64_t u = sidetables[SIDE_MINU][y], v = sidetables[SIDE_MINV][y];
        // The steps divide by the full width before clipping. For x 10 to 17 and u from 0 to 8
        // texels, the width is 8 and du is 65536, one texel per pixel.
        int64_t du = (sidetables[SIDE_MAXU][y] - u) / width, dv = (sidetables[SIDE_MAXV][y] - v) / width;
        // Skipped pixels still advance u and v, so clipping does not shift the texture.
        if (xmin < w.minx) {
            u += (w.minx - xmin) * du;
            v += (w.minx - xmin) * dv;
            xmin = w.minx;
        }
        xmax = std::min(xmax, (int64_t)w.maxx - 1);
        quadspan(source, (int)y, (int)xmin, (int)xmax, u, v, du, dv);
    }
}

// Runs a drawer on the shape as the filter samples it: 8-bit or 32-bit
// (others converted for the call), with its row table and clut.
template <class DRAW> static void withquadsource(const SHAPESTRUCT *shape, DRAW draw)
{
    const SHAPESTRUCT *s = shape;
    SHAPESTRUCT *converted = nullptr;
    if (shape->type != SHAPE_8 && shape->type != SHAPE_32) {
        converted = convertshapetype(shape, SHAPE_32);
        if (converted == nullptr)
            return;
        s = converted;
    }
    // The row table must be filled from the shape actually sampled, since a converted one has its
    // own pitch; quadsample reads the table without checking it.
    if (shapewidth(s) > 0 && shapeheight(s) > 0 && initshaperowtbl(s)) {
        // The clut lives in this frame and the pixels may belong to the converted copy, so draw
        // must not keep the source after it returns.
        uint32_t clut[256];
        QUADSOURCESTRUCT source{shapepixels(s), shapewidth(s), shapeheight(s), shaperowbytes(s), s->type == SHAPE_8,
                                nullptr};
        if (source.indexed)
            source.palette = getclutptr(s, clut);
        draw(source);
    }
    if (converted != nullptr)
        freememadr(converted);
}

void linearmapf(const SHAPESTRUCT *shape, const int32_t uv[8], const POINT2STRUCT points[4])
{
    if (shape == nullptr || uv == nullptr || points == nullptr)
        return;
    withquadsource(shape, [&](const QUADSOURCESTRUCT &source) { linearmapdraw(source, uv, points); });
}

void scaleshapebilinear(const SHAPESTRUCT *shape, int x, int y, int w, int h)
{
    if (shape == nullptr || w < 2 || h < 2)
        return;
    withquadsource(shape, [&](const QUADSOURCESTRUCT &source) {
        const WINDOWSTRUCT &win = windowcurrent;
        // Sampling starts half a step in, at the centre of the first pixel: 8 texels over 16
        // pixels give du = 32768 and a first u of 16384.
        const int64_t du = ((int64_t)source.width << 16) / w, dv = ((int64_t)source.height << 16) / h;
        // The sums are 64-bit so that x + w cannot overflow. Here right and bottom are exclusive,
        // while quadspan takes an inclusive end, hence the right - 1 below.
        int64_t left = std::max((int64_t)x, (int64_t)win.minx), right = std::min((int64_t)x + w, (int64_t)win.maxx);
        int64_t top = std::max((int64_t)y, (int64_t)win.miny), bottom = std::min((int64_t)y + h, (int64_t)win.maxy);
        for (int64_t row = top; row < bottom; row++)
            if (left < right)
                quadspan(source, (int)row, (int)left, (int)right - 1, du / 2 + (left - x) * du,
                         dv / 2 + (row - y) * dv, du, 0);
    });
}
