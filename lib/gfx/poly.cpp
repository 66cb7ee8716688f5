// The polygon filler: row-offset tables, clipping, edge set-up and the
// two-chain walk shared by drawpoly and fillpoly.
#include "lib/gfx/poly.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/clip.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/convert.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/span.h"
#include "lib/gfx/window.h"

#define PPATH "gfx\\poly"

// One pool for the row-offset tables: the ready-made ones come first and a single built table
// takes the space after them. A table is known by the index of its row 0, its bias.
int32_t rowtablespace[ROWTABLESPACE];
// Indexed by the base-2 logarithm of the pitch. -1 marks a slot without a table, which sends
// polytexture to the built one.
int32_t rowtablebias[ROWTABLESLOTS];
int32_t rowtablebuiltbias;

static bool polyready;
static int rowtableused;          // entries taken by the ready-made tables
static int builtpitch, builtrows; // the built table's pitch and rows, 0 for none

// 1.5 x 2^52: added to a whole number below 2^51 it gives a double whose
// low 32 bits are that number, and adding a step rounds to a whole number.
static const double BIASED = 6755399441055744.0;

// The cast goes through 64 bits so that a value outside 32 bits wraps instead of overflowing.
static inline int32_t biasedvalue(double d) { return (int32_t)(uint32_t)(uint64_t)(int64_t)(d - BIASED); }
// Adding BIASED pushes the fraction out of the double, with ties going to even in the default
// rounding mode: 2.5 gives 2, 3.5 gives 4. Needs a magnitude below 2^51. A build that lets the
// compiler reorder floating-point sums would cancel the two terms and lose the rounding.
static inline int32_t roundnearest(double x) { return (int32_t)(int64_t)((x + BIASED) - BIASED); }
// The edge set-up runs with the rounding set to truncation.
static inline float truncatedfloat(double q)
{
    // The cast rounds to nearest and may land further from zero than q; one float step back
    // restores truncation. 16777219 becomes 16777220 and is then stepped back to 16777218.
    float f = (float)q;
    if (std::fabs((double)f) > std::fabs(q))
        f = std::nextafter(f, 0.0f);
    return f;
}
// Shifts as unsigned so that negative coordinates are well defined; x must fit 16 signed bits.
static inline int32_t shifted16(int32_t x) { return (int32_t)((uint32_t)x << 16); }

// Must run before any edge set-up, because the slopes are divided through the reciprocal table
// made here; drawpoly and fillpoly call it on first use. Running it again forgets the built table,
// which is then written afresh when next needed.
void linpoly(void)
{
    int used = 1; // entry 0 is never a table's
    rowtablespace[0] = 0;
    for (int k = 0; k < ROWTABLESLOTS; k++)
        rowtablebias[k] = -1;
    for (int k = 0; k < ROWTABLE_READYMADE; k++) {
        int32_t pitch = 1 << k;
        // A zero in front of each table, so that row -1 also reads offset 0 rather than the last
        // entry of the table before it.
        rowtablespace[used++] = 0;
        rowtablebias[k] = used;
        for (int32_t r = 0; r < 4 * pitch + 2; r++)
            rowtablespace[used++] = r * pitch;
    }
    if (ROWTABLESPACE - used < 1024)
        FATAL(PPATH, "linpoly - LIBRARY ERROR, ROWTABLESPACE NEEDS TO BE LARGER (NEED %d MORE).\n", used - 1046);
    rowtableused = used;
    rowtablebuiltbias = used;
    builtpitch = builtrows = 0;
    makereciprocaltable();
    polyready = true;
}

// Sets the texture globals that the spans work from and chooses the row table. When it returns 0
// the globals still describe the previous texture, so the caller must not draw.
int polytexture(const SHAPESTRUCT *texture)
{
    int pitch = shaperowbytes(texture), w = shapewidth(texture), h = shapeheight(texture);
    if (pitch <= 0 || w <= 0 || h <= 0)
        return 0;
    int32_t bias = -1;
    if ((pitch & (pitch - 1)) == 0) {
        int k = __builtin_ctz((unsigned)pitch);
        // A ready-made table has 4 * pitch + 2 entries, enough for rows 0 to h and one more. Pitch
        // 64 serves heights up to 256; height 257 goes to the built table.
        if (k < ROWTABLESLOTS && 4 * pitch >= h)
            bias = rowtablebias[k];
    }
    if (bias < 0) {
        // Rows 0..h, written four at a time. A texture taller than the
        // space holds is refused rather than given a table past its end.
        int entries = (h + 1 + 3) & ~3;
        // Rounding up to a multiple of four never drops below h + 1: h = 5 gives 8 entries, h = 8
        // gives 12.
        if (entries > ROWTABLESPACE - rowtableused)
            return 0;
        // The built table is kept between calls and reused for the same pitch when it reaches row
        // h. Another pitch overwrites it, so only the latest texture set here may rely on it.
        if (builtpitch != pitch || builtrows < h) {
            for (int r = 0; r < entries; r++)
                rowtablespace[rowtableused + r] = r * pitch;
            builtpitch = pitch;
            builtrows = entries - 1;
        }
        bias = rowtableused;
    }
    texturebase = shapepixels(texture);
    textureoffsets = rowtablespace;
    // The bias sits in the upper half, in line with the whole part of a 16.16 row coordinate.
    texturebias = bias << 16;
    texturewidth = w;
    textureheight = h;
    return 1;
}

// ---------------------------------------------------------------------------
// Outline, orientation and clipping.

struct POLYBOXSTRUCT {
    int32_t minx, maxx, miny, maxy;
    int top; // the first vertex of the smallest y
};

static POLYBOXSTRUCT polybox(const POINT2STRUCT *p, int n)
{
    POLYBOXSTRUCT b{p[0].x, p[0].x, p[0].y, p[0].y, 0};
    for (int i = 1; i < n; i++) {
        b.minx = std::min(b.minx, p[i].x);
        b.maxx = std::max(b.maxx, p[i].x);
        // Strictly less, so that on a flat top the vertex with the lowest index wins.
        if (p[i].y < b.miny) {
            b.miny = p[i].y;
            b.top = i;
        }
        b.maxy = std::max(b.maxy, p[i].y);
    }
    return b;
}

// The window's maxima are exclusive: a polygon starting at w.maxx has no pixel inside, while one
// merely touching w.minx passes and is left to the later stages.
static bool polyoutside(const POLYBOXSTRUCT &b)
{
    const WINDOWSTRUCT &w = windowcurrent;
    return b.miny >= w.maxy || b.maxy < w.miny || b.minx >= w.maxx || b.maxx < w.minx;
}

// The sign of the first non-zero cross product of consecutive sides.
// Unclipped points may be far apart: the products need 128 bits.
static int polyorientation(const POINT2STRUCT *p, int n)
{
    // For (0,0), (10,0), (10,10) the product is 10 * -10 - 0 * 0 = -100, so the result is -1 for
    // this clockwise order on a screen with y downwards. Collinear triples are passed over; 0
    // means that none turned.
    for (int i = 0; i + 2 < n; i++) {
        __int128 c = (__int128)((int64_t)p[i + 2].y - p[i + 1].y) * ((int64_t)p[i].x - p[i + 1].x) -
                     (__int128)((int64_t)p[i + 2].x - p[i + 1].x) * ((int64_t)p[i].y - p[i + 1].y);
        if (c != 0)
            return c > 0 ? 1 : -1;
    }
    return 0;
}

// Runs just the stages whose side the box crosses, and gives up with 0 once fewer than three
// vertices remain. The stages receive the addresses of p and attr, so callers must go on with
// those pointers afterwards, not with their own arrays. The box is that of the unclipped outline
// and is stale on return.
static int polyclip(int n, POINT2STRUCT **p, int32_t **attr, const POLYBOXSTRUCT &b)
{
    const WINDOWSTRUCT &w = windowcurrent;
    if (b.minx < w.minx && (n = clippolyleft(n, p, attr)) < 3)
        return 0;
    if (b.maxx > w.maxx && (n = clippolyright(n, p, attr)) < 3)
        return 0;
    if (b.miny < w.miny && (n = clippolytop(n, p, attr)) < 3)
        return 0;
    if (b.maxy > w.maxy && (n = clippolybottom(n, p, attr)) < 3)
        return 0;
    return n;
}

// ---------------------------------------------------------------------------
// Edges and the walk.

// One per side (vertex i - 1 to vertex i), started at its upper vertex.
struct POLYEDGESTRUCT {
    double u, v;      // plus BIASED: the low 32 bits are the 16.16 value
    float dudy, dvdy; // per row
    int32_t x, dxdy;  // 16.16
    int32_t top, rows;
};
// Shared by both fillers and stepped in place by polywalk, so each walk needs a fresh
// polyedgesetup and two polygons can't be walked at once.
static POLYEDGESTRUCT polyedges[CLIP_MAXVERTICES];

template <bool TEXTURED>
static void polyedgesetup(const POINT2STRUCT *p, const int32_t *attr, int n)
{
    for (int i = 0; i < n; i++) {
        // Side 0 closes the outline, from the last vertex to the first. The ends are swapped where
        // needed so that every side runs downwards, whichever way the outline turns.
        int a = i > 0 ? i - 1 : n - 1, b = i;
        if (p[b].y < p[a].y)
            std::swap(a, b);
        POLYEDGESTRUCT &e = polyedges[i];
        e.top = p[a].y;
        e.rows = p[b].y - p[a].y;
        e.x = shifted16(p[a].x);
        e.dxdy = 0;
        // Flat sides keep zero slopes and avoid a division by zero; the walk skips them.
        if (e.rows > 0) {
            // Textured edges truncate the slope and filled ones round it: 2 pixels over 3 rows is
            // 131072 / 3, about 43690.67, giving 43690 and 43691. The same outline can therefore
            // differ by a pixel between the two.
            double dx = (double)((int64_t)p[b].x - p[a].x) * 65536.0;
            if (TEXTURED)
                e.dxdy = (int32_t)std::trunc(reciprocaldivide(dx, e.rows));
            else
                e.dxdy = roundnearest(reciprocaldivide(dx, e.rows));
        }
        if (TEXTURED) {
            e.u = BIASED + attr[2 * a];
            e.v = BIASED + attr[2 * a + 1];
            e.dudy = e.dvdy = 0.0f;
            if (e.rows > 0) {
                e.dudy = truncatedfloat(reciprocaldivide((double)((int64_t)attr[2 * b] - attr[2 * a]), e.rows));
                e.dvdy = truncatedfloat(reciprocaldivide((double)((int64_t)attr[2 * b + 1] - attr[2 * a + 1]), e.rows));
            }
        }
    }
}

struct POLYCHAINSTRUCT {
    int direction; // +1 forwards through the vertex list, -1 backwards
    int vertex;    // the vertex the current side ends at
    int rows;      // rows left on the current side
    POLYEDGESTRUCT *edge;
};

// Moves a chain onto its next side that has rows: 0, or 1 when the two
// chains have met, or -1 when the next side climbs (not convex).
static int polyadvance(POLYCHAINSTRUCT &c, const POLYCHAINSTRUCT &other, const POINT2STRUCT *p, int n,
                       bool started)
{
    // Flat sides add no rows, so the loop passes over them. The guard ends it after n + 1 steps if
    // no side has any.
    for (int guard = 0; guard <= n; guard++) {
        // Both chains begin on the top vertex, so before the walk has started equal vertices don't
        // mean that they have met.
        if (started && c.vertex == other.vertex)
            return 1;
        int next = c.vertex + c.direction;
        next = next < 0 ? n - 1 : next >= n ? 0 : next;
        if (p[next].y < p[c.vertex].y)
            return -1;
        // Side i ends at vertex i, so a forward chain takes the side of the vertex it moves to and
        // a backward one that of the vertex it leaves. With four vertices, 3 to 0 and 0 to 3 both
        // use side 0.
        c.edge = &polyedges[c.direction > 0 ? next : c.vertex];
        c.rows = p[next].y - p[c.vertex].y;
        c.vertex = next;
        if (c.rows > 0)
            return 0;
    }
    return 1;
}

// Follows two chains down from the top vertex and calls row once per scan line with the edge of
// each. Returns 1 when the chains meet and -1 when a side climbs; rows passed on before a -1 stay
// drawn. A side from y 0 to y 10 covers rows 0 to 9, so the lowest y gets no row.
template <bool TEXTURED, class ROWFUNC>
static int polywalk(const POINT2STRUCT *p, int n, int top, int orientation, ROWFUNC row)
{
    // An orientation of 0 is walked as positive. A wrong one only swaps the chains, which the row
    // callbacks tolerate by ordering the two x positions themselves.
    POLYCHAINSTRUCT left{orientation >= 0 ? 1 : -1, top, 0, nullptr};
    POLYCHAINSTRUCT right{-left.direction, top, 0, nullptr};
    int r;
    if ((r = polyadvance(left, right, p, n, false)) != 0 || (r = polyadvance(right, left, p, n, false)) != 0)
        return r;
    int32_t y = p[top].y;
    for (;;) {
        for (int k = std::min(left.rows, right.rows); k > 0; k--, y++) {
            // Drawn before the step, so a side's first row uses its upper vertex exactly.
            row(y, *left.edge, *right.edge);
            for (POLYEDGESTRUCT *e : {left.edge, right.edge}) {
                // Added as unsigned so that the sum wraps instead of overflowing.
                e->x = (int32_t)((uint32_t)e->x + (uint32_t)e->dxdy);
                if (TEXTURED) {
                    e->u += e->dudy;
                    e->v += e->dvdy;
                }
            }
            left.rows--;
            right.rows--;
        }
        if (left.rows == 0 && (r = polyadvance(left, right, p, n, true)) != 0)
            return r;
        if (right.rows == 0 && (r = polyadvance(right, left, p, n, true)) != 0)
            return r;
    }
}

// The span between two x positions of a row, held inside the clip
// rectangle (a rounded edge step may reach a pixel past its end point):
// its first pixel, its width and how many pixels were cut on the left.
static bool polyspan(int32_t from, int32_t to, int32_t *start, int32_t *width, int32_t *cut)
{
    const WINDOWSTRUCT &w = windowcurrent;
    int32_t a = from, b = to;
    *cut = a < w.minx ? w.minx - a : 0;
    // With w.minx = 0, a span from -2 to 5 gives cut 2, start 0 and width 5. The right end is
    // exclusive, so it may equal w.maxx.
    a += *cut;
    if (b > w.maxx)
        b = w.maxx;
    *start = a;
    *width = b - a;
    return *width > 0;
}

// Checks nothing: x must come from polyspan and y from the clipped polygon.
static inline uint8_t *polypixel(int32_t x, int32_t y)
{
    const WINDOWSTRUCT &w = windowcurrent;
    return w.picture + w.rowtable[y] + w.columntable[x];
}

// One textured span from (x0, u0, v0) to (x1, u1, v1), x1 exclusive.
static void polytexturespan(TEXTURESPANFUNC span, int32_t y, int32_t x0, int32_t u0, int32_t v0, int32_t x1,
                            int32_t u1, int32_t v1)
{
    int32_t width = x1 - x0;
    if (width <= 0)
        return;
    // The steps are taken over the full width, before clipping, so that a cut span keeps its
    // texture scale. They are globals because the span function has no parameters for them, and
    // must be set before it is called.
    texturedu = roundnearest(reciprocaldivide((double)((int64_t)u1 - u0), width));
    texturedv = roundnearest(reciprocaldivide((double)((int64_t)v1 - v0), width));
    int32_t start, count, cut;
    if (!polyspan(x0, x1, &start, &count, &cut))
        return;
    // Skips the texture over the pixels cut on the left: with u0 = 0, a step of 65536 and cut 2,
    // the span starts at 131072, which is 2.0. The product is formed in 64 bits and then wrapped.
    u0 = (int32_t)(uint32_t)((int64_t)u0 + (int64_t)cut * texturedu);
    v0 = (int32_t)(uint32_t)((int64_t)v0 + (int64_t)cut * texturedv);
    span(u0, v0, polypixel(start, y), count);
}

// Each depth has a block of eight entries in the span table, with 8-bit first; 15 and 16 bits
// share the second block.
static int texturespanindex(int bpp, int mode)
{
    switch (bpp) {
    case 8: return mode;
    // Bilinear filtering is a 5-6-5 routine: 15-bit windows key instead.
    case 15: return 8 + (mode == POLY_BILINEAR ? POLY_KEY : mode);
    case 16: return 8 + mode;
    default: return -1; // no texture spans for this depth
    }
}

// Returns 1 when the walk completes, 0 when nothing was drawn and -1 when the outline proves not
// convex. The caller's arrays are copied and never changed.
int drawpoly(const SHAPESTRUCT *texture, int n, const int32_t *uv, const POINT2STRUCT *points, int orientation,
             int mode)
{
    if (!polyready)
        linpoly();
    if (texture == nullptr || uv == nullptr || points == nullptr || n < 3 || n > POLY_MAXVERTICES || mode < 0 ||
        mode >= POLY_MODES)
        return 0;
    const WINDOWSTRUCT &w = windowcurrent;
    int index = texturespanindex(w.bpp, mode);
    if (index < 0)
        return 0;
    POLYBOXSTRUCT box = polybox(points, n);
    if (polyoutside(box))
        return 0;
    // Taken from the caller's points, before clipping changes the vertex list.
    if (orientation == 0)
        orientation = polyorientation(points, n);

    POINT2STRUCT local[CLIP_MAXVERTICES];
    int32_t localuv[CLIP_MAXVERTICES * CLIP_ATTRIBUTES];
    memcpy(local, points, sizeof(POINT2STRUCT) * n);
    memcpy(localuv, uv, sizeof(int32_t) * 2 * n);
    POINT2STRUCT *p = local;
    int32_t *a = localuv;
    if ((n = polyclip(n, &p, &a, box)) < 3)
        return 0;
    // Clipping renumbers the vertices, so the top index and the flat test need a new box.
    box = polybox(p, n);

    const SHAPESTRUCT *t = texture;
    SHAPESTRUCT *converted = nullptr;
    if ((texture->type & 0x7F) != w.type) {
        converted = convertshapetype(texture, w.type);
        if (converted == nullptr)
            return 0;
        t = converted;
    }
    int result = 0;
    if (polytexture(t)) {
        TEXTURESPANFUNC span = texturespantable[index];
        if (box.miny == box.maxy) {
            // One row high: a single span between the outermost vertices.
            int lo = 0, hi = 0;
            for (int i = 1; i < n; i++) {
                if (p[i].x < p[lo].x)
                    lo = i;
                if (p[i].x > p[hi].x)
                    hi = i;
            }
            polytexturespan(span, box.miny, p[lo].x, a[2 * lo], a[2 * lo + 1], p[hi].x, a[2 * hi], a[2 * hi + 1]);
            result = 1;
        } else {
            polyedgesetup<true>(p, a, n);
            result = polywalk<true>(p, n, box.top, orientation,
                                    [span](int32_t y, const POLYEDGESTRUCT &l, const POLYEDGESTRUCT &r) {
                                        // The shift rounds down, also below zero: -0.5 becomes -1.
                                        // Swapping whole edges rather than just x keeps each end's
                                        // u and v with it.
                                        int32_t lx = l.x >> 16, rx = r.x >> 16;
                                        const POLYEDGESTRUCT &from = lx <= rx ? l : r, &to = lx <= rx ? r : l;
                                        polytexturespan(span, y, std::min(lx, rx), biasedvalue(from.u),
                                                        biasedvalue(from.v), std::max(lx, rx), biasedvalue(to.u),
                                                        biasedvalue(to.v));
                                    });
        }
    }
    // Released only after the walk, since the spans read its pixels. This point is also reached
    // when polytexture refuses the shape.
    if (converted != nullptr)
        freememadr(converted);
    return result;
}

int drawquad(const SHAPESTRUCT *texture, const POINT2STRUCT *points, int orientation, int mode)
{
    if (texture == nullptr)
        return 0;
    // One unit short of the full size, so the far corner stays inside the last texel: width 64
    // gives 0x3FFFFF. Unsigned arithmetic lets a width of 32768 through, as 0x7FFFFFFF.
    int32_t w = (int32_t)(((uint32_t)shapewidth(texture) << 16) - 1);
    int32_t h = (int32_t)(((uint32_t)shapeheight(texture) << 16) - 1);
    // Corners run top left, top right, bottom right, bottom left, and points must follow the same
    // order.
    const int32_t uv[8] = {0, 0, w, 0, w, h, 0, h};
    return drawpoly(texture, 4, uv, points, orientation, mode);
}

int drawpolyptr(const SHAPESTRUCT *texture, int n, const int32_t *uv, const POINT2STRUCT *const *points,
                int orientation, int mode)
{
    // The copy holds only what the clip stages leave room for.
    if (points == nullptr || n < 3 || n > POLY_MAXVERTICES)
        return 0;
    POINT2STRUCT local[POLY_MAXVERTICES];
    for (int i = 0; i < n; i++)
        local[i] = *points[i];
    return drawpoly(texture, n, uv, local, orientation, mode);
}

// ---------------------------------------------------------------------------
// fillpoly.

static uint32_t fillword;

// Has no 24-bit case; fillpoly turns that depth away first.
static void fillsolid(uint8_t *d, int count)
{
    switch (windowcurrent.bpp) {
    case 8: memset(d, (int)(fillword & 0xFF), (size_t)count); break;
    case 15:
    case 16:
        for (int i = 0; i < count; i++)
            st16(d + 2 * i, fillword);
        break;
    case 32:
        for (int i = 0; i < count; i++)
            st32(d + 4 * i, fillword);
        break;
    }
}

// Halves what is already on the target and ignores the fill colour. The masks drop the bit that
// the shift moves from one channel into the next: 0x7FFF becomes 0x3DEF, 31 to 15 in each channel.
// At 32 bits the top byte is halved too.
static void filldarken(uint8_t *d, int count)
{
    switch (windowcurrent.bpp) {
    case 8:
        for (int i = 0; i < count; i++)
            d[i] = shadetable[d[i]];
        break;
    case 15:
        for (int i = 0; i < count; i++)
            st16(d + 2 * i, (ld16(d + 2 * i) >> 1) & 0x3DEF);
        break;
    case 16:
        for (int i = 0; i < count; i++)
            st16(d + 2 * i, (ld16(d + 2 * i) >> 1) & 0x7BEF);
        break;
    case 32:
        for (int i = 0; i < count; i++)
            st32(d + 4 * i, (ld32(d + 4 * i) >> 1) & 0x7F7F7F7F);
        break;
    }
}

int fillpoly(uint32_t colour, int n, const POINT2STRUCT *points, int orientation, int mode)
{
    if (!polyready)
        linpoly();
    if (points == nullptr || n < 3 || n > POLY_MAXVERTICES || (mode != FILL_SOLID && mode != FILL_DARKEN))
        return 0;
    const WINDOWSTRUCT &w = windowcurrent;
    // Only these depths have fill spans.
    switch (w.bpp) {
    // The pixel is repeated to fill the word: 0x5A becomes 0x5A5A5A5A.
    case 8: fillword = (colour & 0xFF) * 0x01010101u; break;
    case 15:
    case 16: fillword = (colour & 0xFFFF) * 0x00010001u; break;
    case 32: fillword = colour; break;
    default: return 0;
    }
    void (*span)(uint8_t *, int) = mode == FILL_SOLID ? fillsolid : filldarken;
    POLYBOXSTRUCT box = polybox(points, n);
    if (polyoutside(box))
        return 0;
    if (orientation == 0)
        orientation = polyorientation(points, n);
    POINT2STRUCT local[CLIP_MAXVERTICES];
    memcpy(local, points, sizeof(POINT2STRUCT) * n);
    POINT2STRUCT *p = local;
    int32_t *none = nullptr;
    if ((n = polyclip(n, &p, &none, box)) < 3)
        return 0;
    box = polybox(p, n);
    // Unlike drawpoly, which draws one span here, a flat outline paints nothing yet counts as
    // success.
    if (box.miny == box.maxy)
        return 1; // no rows to walk
    polyedgesetup<false>(p, nullptr, n);
    return polywalk<false>(p, n, box.top, orientation,
                           [span](int32_t y, const POLYEDGESTRUCT &l, const POLYEDGESTRUCT &r) {
                               int32_t lx = l.x >> 16, rx = r.x >> 16, start, count, cut;
                               if (lx != rx && polyspan(std::min(lx, rx), std::max(lx, rx), &start, &count, &cut))
                                   span(polypixel(start, y), count);
                           });
}

int fillpolyptr(uint32_t colour, int n, const POINT2STRUCT *const *points, int orientation, int mode)
{
    if (points == nullptr || n < 3 || n > POLY_MAXVERTICES)
        return 0;
    POINT2STRUCT local[POLY_MAXVERTICES];
    for (int i = 0; i < n; i++)
        local[i] = *points[i];
    return fillpoly(colour, n, local, orientation, mode);
}
