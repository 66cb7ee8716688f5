// The sky dome: a 32-column, 7-ring grid of points around the eye, tiled
// with the backdrop's four cloud pictures and scrolled by the wind. Drawn in
// software, the tiles go through the triangle mapper and the cap over the
// highest ring is one flat fill; the accelerator path sends the quads
// through the clip pipeline.
#include <algorithm>
#include <cmath>

#include "game/league/settings.h"
#include "game/render/polyclip.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/tri.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

// Keeps a wind-driven cloud scroll between calls and, on each call, rebuilds and draws a cone of
// tiles centred on the eye. RENDER_DrawSky advances the scroll, returns early if the horizon
// leaves no sky on screen, then projects the grid and draws it tile by tile. The scroll's fraction
// of a ring moves the points while its whole rings choose the pictures, and the two must step
// together or the clouds jump.
int32_t cloudscrollx = 0, cloudscrollz = 0;
const SHAPESTRUCT *skytiles[4];
void *skytiletextures[4];
float skytilecorners[4][8];

namespace {

enum { SKY_COLUMNS = 32, SKY_RINGS = 7, SKY_POINTS = SKY_COLUMNS * SKY_RINGS };
// SKY_ZWRAP is 4 rings * 7200 * 256, the scroll having 8 fraction bits. The tile pattern repeats
// after four rings, so the wrap does not show.
constexpr int32_t SKY_RINGSTEP = 7200, SKY_RADIUS = 48000, SKY_ZWRAP = 7372800;
constexpr int32_t SKY_PITCHUP = 1456; // 8 degrees

// The 16.16 product rounded half up.
int32_t mulround(int64_t a, int64_t b)
{
    return static_cast<int32_t>((a * b + 0x8000) >> 16);
}

// Skies 0 and 1 share the dark colour, 2 and 3 the light one. The accelerator gets the ARGB value;
// software gets a pixel value made on the first call and then kept.
uint32_t skycolour(int sky)
{
    static bool made = false;
    static uint32_t argb[4] = {0xFF000628, 0xFF000628, 0xFF7BAED6, 0xFF7BAED6}, pixel[2];
    if (!made || acceleratorflag != 0) {
        made = true;
        pixel[0] = rgbcolour(argb[0]);
        pixel[1] = rgbcolour(argb[2]);
    }
    if (acceleratorflag != 0)
        return argb[sky & 3];
    return pixel[(sky & 3) >= 2 ? 1 : 0];
}

} // namespace

void RENDER_DrawSky(const RENDERCAMERASTRUCT *camera)
{
    int sky = gamesettings.sky & 3;
    uint32_t colour = skycolour(sky);
    int width, height;
    RENDER_ScreenSize(&width, &height);
    int32_t p = (camera->pitch + SKY_PITCHUP) & 0xFFFF;

    if (sky != 0) {
        int32_t a = (gamestate.windheading - camera->yaw + 0x4000) & 0xFFFF;
        int32_t along = mulround(cos16(a), gamestate.windspeed / 50);
        int32_t across = mulround(sin16(a), gamestate.windspeed / 32);
        int64_t ticks = static_cast<int64_t>(gameticks.frameticks) << 8;
        // 24 bits hold one full turn with 8 fraction bits, and the mask also wraps negative sums
        // correctly.
        cloudscrollx = static_cast<int32_t>((cloudscrollx + ((ticks * along) >> 16)) & 0xFFFFFF);
        // The remainder keeps its sign in C++, so a negative one is brought back into range: -256
        // becomes 7372544.
        int64_t z = (cloudscrollz + ((ticks * across) >> 16)) % SKY_ZWRAP;
        cloudscrollz = static_cast<int32_t>(z < 0 ? z + SKY_ZWRAP : z);
    }

    SCENEVIEWSTRUCT view;
    // The eye is put at the origin, so the dome turns with the camera but never shifts as the
    // camera moves.
    VIEW_Setup(&view, static_cast<float>(p * VIEW_ANGLE16), static_cast<float>(camera->yaw * VIEW_ANGLE16), 0, 0, 0,
               0, width, height, 0, 0, static_cast<float>(camera->fovx * VIEW_ANGLE16),
               static_cast<float>(camera->fovy * VIEW_ANGLE16));
    int32_t row;
    // Finds the horizon's row within 45 degrees of level, where the cosine cannot be zero. Steeper
    // views count as all sky or none. The scroll has already advanced, so clouds keep moving while
    // out of view.
    if (p < 0x2000 || p > 0xE000) {
        double sine = sin16(p) / 65536.0, cosine = cos16(p) / 65536.0;
        row = static_cast<int32_t>(sine * view.focalY / cosine + height / 2);
        row = std::max(0, std::min(row, height));
    } else {
        row = p < 0x8000 ? height : 0;
    }
    if (row <= 0)
        return;

    float grid[SKY_POINTS * 3];
    // A scroll of 2304000 gives z0 = 9000, so r = 1 and o = 1800. Ring 1 then has radius 42600 and
    // height 2700: rings move outward and sink as o grows, until each reaches its neighbour's old
    // place and r steps on.
    int32_t z0 = cloudscrollz / 256, r = z0 / SKY_RINGSTEP, o = z0 - SKY_RINGSTEP * r;
    for (int k = 0; k < SKY_COLUMNS; k++) {
        int32_t h = (cloudscrollx / 256 + 2048 * k) & 0xFFFF;
        for (int i = 0; i < SKY_RINGS; i++) {
            int32_t radius = SKY_RADIUS - SKY_RINGSTEP * i + o;
            float *pt = &grid[3 * (SKY_RINGS * k + i)];
            pt[0] = static_cast<float>(mulround(radius, cos16(h)));
            pt[1] = static_cast<float>(mulround(SKY_RINGSTEP * i - o, 0x8000));
            pt[2] = static_cast<float>(-mulround(radius, sin16(h)));
        }
    }
    int32_t points[SKY_POINTS * 2];
    float depths[SKY_POINTS];
    static MOSAICVERTEXSTRUCT vertices[SKY_POINTS];
    int32_t outcodes[SKY_POINTS];
    VIEW_ProjectVertices(SKY_POINTS, grid, &view, points, depths);
    VIEW_ProjectToVertices(SKY_POINTS, grid, vertices, outcodes, &view);
    bool accelerator = acceleratorflag != 0;
    if (accelerator) {
        for (MOSAICVERTEXSTRUCT &v : vertices) {
            v.colour = 0xFFFFFFFF;
            v.unused = 0;
        }
        if (mosaicdriver.MOSAIC_setstate != nullptr)
            mosaicdriver.MOSAIC_setstate(2, 0);
    }

    for (int k = 0; k < SKY_COLUMNS; k++) {
        for (int j = 0; j < SKY_RINGS - 1; j++) {
            // a and b lie on ring j + 1, c and d on ring j. The modulo joins the last column to
            // the first: for k = 31 and j = 0, b is 225 % 224 = 1.
            int a = (7 * k + 1 + j) % SKY_POINTS, b = (7 * k + 8 + j) % SKY_POINTS;
            int c = (7 * k + 7 + j) % SKY_POINTS, d = (7 * k + j) % SKY_POINTS;
            // Depends on k and the sum r + j alone, so a tile keeps its picture when r goes up and
            // its ring index goes down.
            int t = ((((r + 1 + j) / 2 + k) & 1) + 2 * r + 2 * j) & 3;
            if (accelerator) {
                const int16_t idx[4] = {static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(c),
                                        static_cast<int16_t>(d)};
                for (int n = 0; n < 4; n++) {
                    // Neighbouring tiles share these vertices, so the coordinates are rewritten
                    // just before each draw.
                    vertices[idx[n]].u = skytilecorners[t][2 * n];
                    vertices[idx[n]].v = skytilecorners[t][2 * n + 1];
                }
                if (mosaicdriver.MOSAIC_settexture != nullptr)
                    mosaicdriver.MOSAIC_settexture(skytiletextures[t]);
                RENDER_DrawPolygon(4, idx, vertices, outcodes, &view);
                continue;
            }
            const int q[4] = {a, b, c, d};
            bool deep = true, xlow = false, xhigh = false, ylow = false, yhigh = false;
            for (int n : q) {
                // The software mapper gets whole tiles: all four corners must be at least 3 deep,
                // and each screen edge needs a corner on its inner side.
                deep &= depths[n] >= 3.0f;
                xlow |= points[2 * n] >= 0;
                xhigh |= points[2 * n] < width;
                ylow |= points[2 * n + 1] >= 0;
                yhigh |= points[2 * n + 1] < height;
            }
            if (!deep || !xlow || !xhigh || !ylow || !yhigh || skytiles[t] == nullptr)
                continue;
            // Both triangles use the a to c diagonal, so the halves of the picture meet.
            const POINT2STRUCT s0[3] = {{0, 0}, {123, 0}, {123, 62}}, s1[3] = {{0, 0}, {123, 62}, {0, 62}};
            const POINT2STRUCT d0[3] = {{points[2 * a], points[2 * a + 1]}, {points[2 * b], points[2 * b + 1]},
                                        {points[2 * c], points[2 * c + 1]}};
            const POINT2STRUCT d1[3] = {{points[2 * a], points[2 * a + 1]}, {points[2 * c], points[2 * c + 1]},
                                        {points[2 * d], points[2 * d + 1]}};
            mapshapetri(skytiles[t], s0, d0);
            mapshapetri(skytiles[t], s1, d1);
        }
    }
    if (accelerator)
        return;
    // The zenith: flat sky down to the lowest visible point of the top ring.
    int32_t lowest = 0;
    for (int k = 0; k < SKY_COLUMNS; k++) {
        int n = SKY_RINGS * k + SKY_RINGS - 1;
        // Points behind the eye project mirrored and would give a false row, so they are left out,
        // as are those off the sides.
        if (depths[n] > 0 && points[2 * n] >= 0 && points[2 * n] < width)
            lowest = std::max(lowest, points[2 * n + 1]);
    }
    if (lowest != 0)
        fillrect(0, 0, width, std::min(lowest, height), colour);
}
