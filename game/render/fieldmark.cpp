// The chalk of the diamond and the bases: home plate, the batter's boxes,
// the running lane, the coach's boxes, the foul lines in five-foot pieces,
// the infield arc of the parks that have one, and the three bags. Flat
// quads on the ground in quarter units: through the polygon pipeline on the
// accelerator path, filled with a centre line on the software path so that
// a distant line never vanishes below a pixel.
#include <cmath>
#include <cstring>

#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/render/polyclip.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/sim/ball.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/poly.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

namespace {

enum { MARKQUADS = 26, ARCQUADS = PARK_ARCQUADS, LINEWIDTH = 26 };
constexpr uint32_t LINECOLOUR = 0xc8c8c8, PLATECOLOUR = 0xf0f0f0;

// A quad of four (x, z) corners in quarter units.
struct MARKQUADSTRUCT {
    float c[4][2];
};

// A strip from a to b (world units) of the given width, as a quad.
MARKQUADSTRUCT strip(double ax, double az, double bx, double bz, double width)
{
    double dx = bx - ax, dz = bz - az, l = sqrt(dx * dx + dz * dz);
    double nx = -dz / l * width / 2, nz = dx / l * width / 2;
    MARKQUADSTRUCT q;
    const double p[4][2] = {{ax - nx, az - nz}, {ax + nx, az + nz}, {bx + nx, bz + nz}, {bx - nx, bz - nz}};
    for (int k = 0; k < 4; k++) {
        q.c[k][0] = static_cast<float>(4 * p[k][0]);
        q.c[k][1] = static_cast<float>(4 * p[k][1]);
    }
    return q;
}

// The seven strips of a batter's box around centre (cx, cz): the two long
// sides in two pieces each, the short sides, and the inner side's middle.
void batterbox(MARKQUADSTRUCT *out, double cx, double cz)
{
    const double d[2] = {-M_SQRT1_2, M_SQRT1_2}, n[2] = {M_SQRT1_2, M_SQRT1_2};
    const double L = 52, W = 36;
    auto at = [&](double a, double b, double *x, double *z) {
        *x = cx + a * d[0] + b * n[0];
        *z = cz + a * d[1] + b * n[1];
    };
    double p[6][2];
    at(-L, -W, &p[0][0], &p[0][1]);
    at(0, -W, &p[1][0], &p[1][1]);
    at(L, -W, &p[2][0], &p[2][1]);
    at(L, W, &p[3][0], &p[3][1]);
    at(0, W, &p[4][0], &p[4][1]);
    at(-L, W, &p[5][0], &p[5][1]);
    out[0] = strip(p[0][0], p[0][1], p[1][0], p[1][1], 3);
    out[1] = strip(p[1][0], p[1][1], p[2][0], p[2][1], 3);
    out[2] = strip(p[2][0], p[2][1], p[3][0], p[3][1], 3);
    out[3] = strip(p[3][0], p[3][1], p[4][0], p[4][1], 3);
    out[4] = strip(p[4][0], p[4][1], p[5][0], p[5][1], 3);
    out[5] = strip(p[5][0], p[5][1], p[0][0], p[0][1], 3);
    out[6] = strip(p[1][0], p[1][1], p[4][0], p[4][1], 1);
}

// The marking table: home plate, both boxes, the running lane and the
// coach's boxes, and the same corners as vertices (x, 0, z).
struct MARKTABLESTRUCT {
    MARKQUADSTRUCT quads[MARKQUADS];
    float vertices[4 * MARKQUADS * 3];
};

MARKTABLESTRUCT buildmarks(void)
{
    MARKTABLESTRUCT t = {};
    // Home plate: the point at the corner of the diamond, the square edge
    // toward the pitcher.
    const float plate[5][2] = {{0, 0}, {0, 16}, {-11, 27}, {-27, 11}, {-16, 0}};
    const int halves[2][4] = {{0, 1, 2, 3}, {0, 3, 4, 4}};
    for (int h = 0; h < 2; h++)
        for (int k = 0; k < 4; k++) {
            t.quads[h].c[k][0] = 4 * plate[halves[h][k]][0];
            t.quads[h].c[k][1] = 4 * plate[halves[h][k]][1];
        }
    batterbox(&t.quads[2], -56, -32.5);
    batterbox(&t.quads[9], 32.5, 56);
    for (int k = 0; k < 4; k++) {
        double z0 = 716.5 + (1488 - 716.5) * k / 4, z1 = 716.5 + (1488 - 716.5) * (k + 1) / 4;
        t.quads[16 + k] = strip(47.85, z0, 47.85, z1, 6.7);
    }
    // Coach's boxes: three sides, open toward the foul line.
    t.quads[20] = strip(236.5, 1118, 400, 1118, 3);
    t.quads[21] = strip(398.5, 1116.5, 398.5, 1443.2, 3);
    t.quads[22] = strip(400, 1441.7, 236.5, 1441.7, 3);
    t.quads[23] = strip(-1118, -236.5, -1118, -400, 3);
    t.quads[24] = strip(-1116.5, -398.5, -1443.2, -398.5, 3);
    t.quads[25] = strip(-1441.7, -400, -1441.7, -236.5, 3);
    for (int q = 0; q < MARKQUADS; q++)
        for (int k = 0; k < 4; k++) {
            float *v = t.vertices + 3 * (4 * q + k);
            v[0] = t.quads[q].c[k][0];
            v[1] = 0;
            v[2] = t.quads[q].c[k][1];
        }
    return t;
}

const MARKTABLESTRUCT marks = buildmarks();

uint32_t groundcolour(int which)
{
    // The park's ground colours, or the kit's grass and dirt until the
    // park gives its own.
    static const uint32_t fallback[2] = {0x3a8636, 0x8c5830};
    uint32_t c = parkcurrent != nullptr ? parkcurrent->colours[which] & 0xFFFFFF : 0;
    return c != 0 ? c : fallback[which];
}

// The arc of the park loaded with its field-marking models.
bool arcenabled(void)
{
    return parkmodels.circle != nullptr && parkcurrent != nullptr && parkcurrent->info != nullptr &&
           parkcurrent->info->markings != 0;
}

// Software path: the quad filled in the line colour with its centre line.
void filllinequad(const int32_t *pts, int direction)
{
    POINT2STRUCT p[4];
    for (int k = 0; k < 4; k++)
        p[k] = {pts[2 * k], pts[2 * k + 1]};
    uint32_t colour = rgbcolour(0xFF000000 | PLATECOLOUR);
    fillpoly(colour, 4, p, 0, FILL_SOLID);
    if (direction > 0)
        drawline((p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2, (p[2].x + p[3].x) / 2, (p[2].y + p[3].y) / 2, colour);
    else if (direction < 0)
        drawline((p[0].x + p[3].x) / 2, (p[0].y + p[3].y) / 2, (p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2, colour);
}

void drawquads(int count, const float *vertices, const SCENEVIEWSTRUCT *view, const uint32_t (*colours)[4],
               const int *directions, bool strip)
{
    static int32_t points[2 * 4 * 128];
    static float depths[4 * 128];
    static MOSAICVERTEXSTRUCT cards[4 * 128];
    static int32_t codes[4 * 128];
    if (count > 128)
        count = 128;
    if (acceleratorflag != 0) {
        VIEW_ProjectToVertices(4 * count, vertices, cards, codes, view);
        for (int q = 0; q < count; q++) {
            for (int k = 0; k < 4; k++) {
                cards[4 * q + k].colour = colours != nullptr ? colours[q][k] : 0xFF000000 | LINECOLOUR;
                cards[4 * q + k].unused = 0;
            }
            const int16_t idx[4] = {static_cast<int16_t>(4 * q), static_cast<int16_t>(4 * q + 1),
                                    static_cast<int16_t>(4 * q + 2), static_cast<int16_t>(4 * q + 3)};
            RENDER_DrawPolygon(4, idx, cards, codes, view);
        }
        return;
    }
    VIEW_ProjectVertices(4 * count, vertices, view, points, depths);
    int width = windowcurrent.width, height = windowcurrent.height;
    if (strip) {
        int first = -1, last = -1;
        for (int q = 0; q < count; q++)
            if (RENDER_LineQuadVisible(points + 8 * q, depths + 4 * q, width, height)) {
                first = first < 0 ? q : first;
                last = q;
            }
        if (first < 0)
            return;
        int32_t merged[8];
        memcpy(merged, points + 8 * first, 4 * sizeof(int32_t));
        memcpy(merged + 4, points + 8 * last + 4, 4 * sizeof(int32_t));
        filllinequad(merged, 1);
        return;
    }
    for (int q = 0; q < count; q++)
        if (RENDER_LineQuadVisible(points + 8 * q, depths + 4 * q, width, height))
            filllinequad(points + 8 * q, directions != nullptr ? directions[q] : 1);
}

// One foul line's pieces: along -x (third base) or +z (first base).
int foulline(float *out, bool first)
{
    int n = 0;
    for (int near = first ? 397 : 396; near + 320 <= 22400 + 320 && n < 70; near += 320, n++) {
        float a = static_cast<float>(near), b = static_cast<float>(near + 320 < 22400 ? near + 320 : 22400);
        const float third[4][3] = {{-a, 0, 0}, {-a, 0, LINEWIDTH}, {-b, 0, LINEWIDTH}, {-b, 0, 0}};
        const float firstline[4][3] = {{0, 0, a}, {-LINEWIDTH, 0, a}, {-LINEWIDTH, 0, b}, {0, 0, b}};
        memcpy(out + 12 * n, first ? firstline : third, sizeof third);
        if (b >= 22400) {
            n++;
            break;
        }
    }
    return n;
}

} // namespace

float *PARK_BuildArc(void)
{
    // 26 quads from 4758 units before the first-base side of the mound's
    // line round through 25900 units (about 142 degrees), 6067 to 6093
    // quarter units from the centre, each corner a whole number of
    // quarter units from the library's 16.16 sine and cosine, so that every
    // machine lays the same chalk.
    float *arc = static_cast<float *>(reservememadr("circle", PARK_ARCBYTES, 0));
    if (arc == nullptr)
        return nullptr;
    const int32_t radius[4] = {6067, 6093, 6093, 6067};
    const int step[4] = {0, 0, 1, 1};
    for (int k = 0; k < ARCQUADS; k++)
        for (int c = 0; c < 4; c++) {
            int32_t a = 25900 * (k + step[c]) / 26 - 4758;
            float *v = arc + 3 * (4 * k + c);
            v[0] = static_cast<float>(-2688 - BALL_Mul(radius[c], sin16(a)));
            v[1] = 0;
            v[2] = static_cast<float>(2688 + BALL_Mul(radius[c], cos16(a)));
        }
    return arc;
}

uint32_t RENDER_BlendToGround(uint32_t colour, int32_t factor, uint32_t ground)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int32_t c = (colour >> shift) & 255, g = (ground >> shift) & 255;
        int32_t v = c - static_cast<int32_t>((static_cast<int64_t>(c - g) * factor + 32768) >> 16);
        out |= static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v) << shift;
    }
    return out;
}

int RENDER_LineQuadVisible(const int32_t *points, const float *depths, int width, int height)
{
    bool onscreen = false;
    for (int k = 0; k < 4; k++) {
        if (!(depths[k] > 3.0f))
            return 0;
        int32_t x = points[2 * k], y = points[2 * k + 1];
        onscreen |= x >= 0 && x < width && y >= 0 && y < height;
    }
    return onscreen;
}

// The corner colours (opaque RGB, then the fade's alpha on the
// accelerator) and the software centre-line direction of each marking.
void RENDER_MarkingColours(int32_t fade, uint32_t colours[][4], int directions[])
{
    int32_t f8 = BALL_Mul(fade, 52428), f9 = BALL_Mul(fade, 58982);
    uint32_t G = groundcolour(0);
    uint32_t b8 = RENDER_BlendToGround(LINECOLOUR, f8, G), b9 = RENDER_BlendToGround(LINECOLOUR, f9, G);
    for (int q = 0; q < MARKQUADS; q++) {
        uint32_t c[4] = {LINECOLOUR, LINECOLOUR, LINECOLOUR, LINECOLOUR};
        int off = q >= 9 && q <= 15 ? 7 : 0, r = q - off;
        directions[q] = -1;
        if (q <= 1) {
            c[0] = c[1] = c[2] = c[3] = PLATECOLOUR;
            directions[q] = 1;
        } else if (r == 2) {
            c[0] = c[3] = b8;
            c[1] = c[2] = b9;
        } else if (r == 3) {
            c[0] = c[3] = b9;
            c[1] = c[2] = b8;
        } else if (r == 4) {
            c[0] = c[3] = b8;
        } else if (r == 8) {
            c[1] = c[2] = b8;
        } else if (q == 16 || q == 20) {
            directions[q] = 1;
        } else if (q >= 21) {
            bool odd = q & 1;
            directions[q] = q <= 22 ? (odd ? -1 : 1) : (odd ? 1 : -1);
        }
        uint32_t alpha = static_cast<uint32_t>(255 - BALL_Mul(255, f8)) << 24;
        for (int k = 0; k < 4; k++)
            colours[q][k] = alpha | c[k];
    }
}

void RENDER_DrawBase(const SCENEVIEWSTRUCT *view, int x, int z)
{
    const MOTIONMODELSTRUCT *bag = &motionmodels[1];
    if (bag->vertices == nullptr || bag->vertexCount > 64)
        return;
    float m[12] = {1.5f, 0, 0, 0, 1.5f, 0, 0, 0, 1.5f, 4.0f * static_cast<float>(x), 0, 4.0f * static_cast<float>(z)};
    const MATERIALSTRUCT *mat = HEAD_EntryMaterial(175);
    float posed[64 * 3];
    if (acceleratorflag != 0) {
        RENDER_TransformRigid(bag, m, posed);
        RENDER_DrawModelCard(bag, posed, nullptr, nullptr, mat, 0xFFFFFFFF, view);
        return;
    }
    int32_t point[2];
    float depth;
    VIEW_ProjectVertices(1, m + 9, view, point, &depth);
    if (depth < 320.0f)
        return;
    RENDER_TransformRigid(bag, m, posed);
    RENDER_DrawRigidSoft(bag, posed, mat, view);
}

void RENDER_DrawFieldLines(const SCENEVIEWSTRUCT *frameview)
{
    SCENEVIEWSTRUCT view = *frameview;
    VIEW_SetUnitScale(&view, 4.0f);
    bool accelerator = acceleratorflag != 0;
    if (accelerator) {
        setstate(24, 1500);
        if (mosaicdriver.MOSAIC_settexture != nullptr)
            mosaicdriver.MOSAIC_settexture(nullptr);
        setstate(9, 1);
        setstate(2, 0);
        setstate(10, 2);
    }
    uint32_t colours[MARKQUADS][4];
    int directions[MARKQUADS];
    RENDER_MarkingColours(renderstate.wear, colours, directions);
    drawquads(MARKQUADS, marks.vertices, &view, colours, directions, false);
    static float foul[70 * 12];
    for (int side = 0; side < 2; side++) {
        int n = foulline(foul, side == 1);
        drawquads(n, foul, &view, nullptr, nullptr, true);
    }
    if (arcenabled()) {
        int up[ARCQUADS];
        for (int &d : up)
            d = 1;
        drawquads(ARCQUADS, parkmodels.circle, &view, nullptr, up, false);
    }
    if (accelerator) {
        setstate(24, 1400);
        setstate(9, 0);
        setstate(10, 0);
    }
    RENDER_DrawBase(&view, -13, 1427);
    RENDER_DrawBase(&view, -1440, 1440);
    RENDER_DrawBase(&view, -1427, 13);
    if (accelerator)
        setstate(24, 0);
}
