// The software path's ground plane: the rows below the horizon filled
// texel by texel with a perspective-correct view of the flat ground, from
// a 1024 x 1024 field picture around the infield and a 128 x 128 tile that
// repeats everywhere else. Rows that cannot show ground inside the park are
// filled flat; the stadium is drawn over them afterwards.
//
// Texels are measured in a ground frame turned 45 degrees about the
// vertical: world (x, 0, z) is ground x' = -(x + z) k, z' = (x - z) k with
// k = sqrt(1/2), and texel u = 512 - x' / 3.2, v = 896 + z' / 3.2, so home
// plate is texel (512, 896) and second base about (512, 260).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/render/scene.h"
#include "game/sim/wall.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"

GROUNDCOUNTSTRUCT groundcounts;
int32_t groundhalfrows = 0;
int32_t groundfullrows = 0;

namespace {

constexpr double GROUND_K = 0.707106781373095;
constexpr float GROUND_TEXELUNITS = 3.2f;
constexpr int32_t GROUND_PUSHOUT = 1120; // 70 feet beyond the wall

struct GROUNDSTRUCT {
    const uint8_t *field; // 1024 x 1024 texels
    const uint8_t *tile;  // 128 x 128 texels
    uint32_t colour;
    int32_t outlineready;
    int32_t outlinepoints;
    float outline[2 * WALL_ENTRIES * 3];
    // The span: 16.16 texel coordinates of the first pixel and the steps.
    uint32_t u, v, du, dv;
    int32_t count;
    alignas(16) uint8_t row[GROUND_ROWBYTES];
};
GROUNDSTRUCT ground;

// The field picture's corners in the ground frame.
const float FIELDCORNERS[4][3] = {
    {-1638.4f, 0, -2867.2f}, {-1638.4f, 0, 409.6f}, {1638.4f, 0, 409.6f}, {1638.4f, 0, -2867.2f}};

// A 16.16 value from a float that may lie far outside 32 bits: values past
// the range saturate (the top bits stay set, so the texel tests fail).
uint32_t fixedof(double v)
{
    double f = v * 65536.0;
    if (!(f > -2147483648.0))
        return 0x80000000u;
    if (f >= 2147483647.0)
        return 0x7FFFFFFFu;
    return static_cast<uint32_t>(static_cast<int32_t>(f));
}

// The rows a segment between two projected points can cover, by the rule
// that a segment crossing the eye plane opens the range to an edge.
void segmentrows(float da, float db, int32_t ya, int32_t yb, int height, int32_t *top, int32_t *bottom)
{
    if (da > 0 && db > 0) {
        *top = std::min(*top, std::min(ya, yb));
        *bottom = std::max(*bottom, std::max(ya, yb));
    } else if (da > 0 || db > 0) {
        int32_t y = da > 0 ? ya : yb;
        *top = std::min(*top, y);
        *bottom = std::max(*bottom, y);
        if (static_cast<double>(da - db) * static_cast<double>(ya - yb) >= 0)
            *bottom = height;
        else
            *top = 0;
    }
}

void buildoutline(void)
{
    int n = 0;
    for (int i = 0; i < walls.count && i < WALL_ENTRIES; i++) {
        const WALLSEGMENTSTRUCT &s = walls.segments[i];
        const int32_t ends[2][2] = {{s.ax, s.az}, {s.bx, s.bz}};
        for (const auto &e : ends) {
            // Squares summed in 64 bits; a point at home plate stays put.
            int64_t sq = static_cast<int64_t>(e[0]) * e[0] + static_cast<int64_t>(e[1]) * e[1];
            double d = std::sqrt(static_cast<double>(sq));
            double scale = d > 0 ? (d + GROUND_PUSHOUT) / d : 1.0;
            ground.outline[3 * n] = static_cast<float>(e[0] * scale);
            ground.outline[3 * n + 1] = 0;
            ground.outline[3 * n + 2] = static_cast<float>(e[1] * scale);
            n++;
        }
    }
    ground.outlinepoints = n;
    ground.outlineready = 1;
}

void spanrow(int r, int width, const SCENEVIEWSTRUCT *gview, int32_t fieldtop, int32_t fieldbottom)
{
    float l[3], rt[3];
    RENDER_GroundPoint(0, r, gview, l);
    RENDER_GroundPoint(width, r, gview, rt);
    ground.u = fixedof(l[0] + 512.0);
    ground.v = fixedof(l[2] + 896.0);
    ground.du = fixedof((static_cast<double>(rt[0]) - l[0]) / width);
    ground.dv = fixedof((static_cast<double>(rt[2]) - l[2]) / width);
    if (r < fieldtop || r > fieldbottom) {
        RENDER_GroundSpanTile();
        groundcounts.tile++;
        return;
    }
    uint32_t eu = fixedof(rt[0] + 512.0), ev = fixedof(rt[2] + 896.0);
    if (((ground.u | ground.v | eu | ev) & 0xFC000000u) == 0) {
        RENDER_GroundSpanField();
        groundcounts.field++;
    } else {
        RENDER_GroundSpanMixed();
        groundcounts.mixed++;
    }
}

void copyrow(int r, int width)
{
    uint8_t *dest = windowcurrent.picture + windowcurrent.rowtable[r] + windowcurrent.columntable[0];
    memcpy(dest, ground.row, static_cast<size_t>(width));
}

} // namespace

void RENDER_SetGroundTextures(const SHAPESTRUCT *field, const SHAPESTRUCT *tile)
{
    ground.field = field != nullptr ? shapepixels(field) : nullptr;
    ground.tile = tile != nullptr ? shapepixels(tile) : nullptr;
    ground.colour = 0;
    ground.outlineready = 0;
}

void RENDER_SetGroundColour(uint32_t pixel)
{
    ground.colour = pixel;
}

void RENDER_GroundPoint(int sx, int sy, const SCENEVIEWSTRUCT *g, float out[3])
{
    const float *r = g->rot;
    double px = static_cast<double>(static_cast<int32_t>(static_cast<float>(sx) - g->centreX));
    double py = static_cast<double>(static_cast<int32_t>(static_cast<float>(sy) - g->centreY));
    double fx = g->focalX, fy = g->focalY;
    double a1 = fx * r[0] - px * r[6], b1 = fx * r[2] - px * r[8], c1 = px * g->trans[2] - fx * g->trans[0];
    double a2 = fy * r[3] - py * r[6], b2 = fy * r[5] - py * r[8], c2 = py * g->trans[2] - fy * g->trans[1];
    double det = a1 * b2 - a2 * b1;
    if (det == 0)
        det = 1e-12;
    double x = (c1 * b2 - c2 * b1) / det, z = (a1 * c2 - a2 * c1) / det;
    out[0] = static_cast<float>(-x / GROUND_TEXELUNITS);
    out[1] = 0;
    out[2] = static_cast<float>(z / GROUND_TEXELUNITS);
}

void RENDER_GroundSpanField(void)
{
    uint32_t u = ground.u, v = ground.v, du = ground.du, dv = ground.dv;
    const uint8_t *field = ground.field;
    uint8_t *out = ground.row;
    for (int i = 0; i < ground.count; i += 4) {
        for (int k = 0; k < 4; k++) {
            out[i + k] = field[((v >> 16) & 1023) * 1024 + ((u >> 16) & 1023)];
            u += du;
            v += dv;
        }
    }
}

void RENDER_GroundSpanTile(void)
{
    uint32_t u = ground.u, v = ground.v, du = ground.du, dv = ground.dv;
    const uint8_t *tile = ground.tile;
    uint8_t *out = ground.row;
    for (int i = 0; i < ground.count; i += 4) {
        for (int k = 0; k < 4; k++) {
            out[i + k] = tile[((v >> 16) & 127) * 128 + ((u >> 16) & 127)];
            u += du;
            v += dv;
        }
    }
}

void RENDER_GroundSpanMixed(void)
{
    uint32_t u = ground.u, v = ground.v, du = ground.du, dv = ground.dv;
    const uint8_t *field = ground.field, *tile = ground.tile;
    uint8_t *out = ground.row;
    for (int i = 0; i < ground.count; i += 4) {
        for (int k = 0; k < 4; k++) {
            if (((u | v) & 0xFC000000u) == 0)
                out[i + k] = field[(v >> 16) * 1024 + (u >> 16)];
            else
                out[i + k] = tile[((v >> 16) & 127) * 128 + ((u >> 16) & 127)];
            u += du;
            v += dv;
        }
    }
}

void RENDER_DrawGround(const SCENEVIEWSTRUCT *view, const RENDERCAMERASTRUCT *camera)
{
    groundcounts = {};
    if (windowcurrent.bpp != 8)
        return;
    // A park whose field pictures were refused still has a ground: its rows
    // take the flat ground colour, as the far rows do, so that nothing of an
    // earlier frame shows through under the players.
    bool pictures = ground.field != nullptr && ground.tile != nullptr;
    int width = windowcurrent.width, height = windowcurrent.height;
    if (width > GROUND_ROWBYTES)
        width = GROUND_ROWBYTES;
    ground.count = width & ~3;

    // The ground view: the camera turned into the ground frame.
    double ex = camera->eyex, ez = camera->eyez;
    float pitch = static_cast<float>(camera->pitch * VIEW_ANGLE16);
    SCENEVIEWSTRUCT gview;
    VIEW_Setup(&gview, pitch, static_cast<float>(camera->yaw * VIEW_ANGLE16 + 2.356194490192345), 0,
               static_cast<float>(-(ex + ez) * GROUND_K), static_cast<float>(camera->eyey),
               static_cast<float>((ex - ez) * GROUND_K), windowcurrent.width, height, 0, 0,
               static_cast<float>(camera->fovx * VIEW_ANGLE16), static_cast<float>(camera->fovy * VIEW_ANGLE16));

    if (!ground.outlineready)
        buildoutline();

    // Ground rows: where the wall line pushed out can be seen.
    int32_t top = height, bottom = 0;
    int32_t points[2 * 2 * WALL_ENTRIES];
    float depths[2 * WALL_ENTRIES];
    VIEW_ProjectVertices(ground.outlinepoints, ground.outline, view, points, depths);
    for (int i = 0; i + 1 < ground.outlinepoints; i += 2)
        segmentrows(depths[i], depths[i + 1], points[2 * i + 1], points[2 * i + 3], height, &top, &bottom);
    top = std::max(top, 0);
    bottom = std::min(bottom, height);

    // Field rows: where the field picture can appear.
    int32_t fieldtop = height, fieldbottom = 0, cp[8];
    float cd[4];
    VIEW_ProjectVertices(4, &FIELDCORNERS[0][0], &gview, cp, cd);
    for (int i = 0; i < 4; i++) {
        int j = (i + 1) & 3;
        segmentrows(cd[i], cd[j], cp[2 * i + 1], cp[2 * j + 1], height, &fieldtop, &fieldbottom);
    }

    // No wall line in front of the eye: no ground can be seen in the park.
    if (top >= bottom)
        return;

    // The horizon row counts only by where it stands against rows 0 to
    // height; a view turned to the vertical (the opening view looks
    // straight down) puts it billions of rows away, so it is held to the
    // screen before it becomes a whole number.
    double h = std::trunc(static_cast<double>(gview.focalY * std::tan(pitch))) + height / 2;
    int32_t horizon = !(h > 0) ? 0 : h >= height ? height : static_cast<int32_t>(h);
    int32_t upperstart, lowerend;
    if (std::cos(pitch) * static_cast<float>(camera->eyey) < 0) {
        upperstart = 0;
        lowerend = std::min(horizon, height);
    } else {
        upperstart = std::max(horizon, 0);
        lowerend = height;
    }
    if (upperstart < top) {
        fillrect(0, upperstart, windowcurrent.width, top - upperstart, ground.colour);
        groundcounts.flat += top - upperstart;
    }
    if (bottom < lowerend) {
        fillrect(0, bottom, windowcurrent.width, lowerend - bottom, ground.colour);
        groundcounts.flat += lowerend - bottom;
    }

    if (!pictures) {
        fillrect(0, top, windowcurrent.width, bottom - top, ground.colour);
        groundcounts.flat += bottom - top;
        return;
    }
    int r = top;
    if (groundhalfrows != 0 && groundfullrows == 0) {
        for (; r < bottom - 1; r += 2) {
            spanrow(r, width, &gview, fieldtop, fieldbottom);
            copyrow(r, ground.count);
            copyrow(r + 1, ground.count);
        }
    }
    for (; r < bottom; r++) {
        spanrow(r, width, &gview, fieldtop, fieldbottom);
        copyrow(r, ground.count);
    }
}
