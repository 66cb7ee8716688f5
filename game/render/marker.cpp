// The markers of the players that people drive: a spinning lit arrow over
// the head on the accelerator path, a flat-shaded inverted pyramid on the
// software path, in each controller's colour; and, on the software path,
// an icon at the edge of the screen pointing to a driven player whose
// marker would fall outside the picture.
#include <cmath>

#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/polyclip.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/cmn/fixed.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/poly.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

// Spin counters of the lit arrows, indexed by the low four bits of a control's deviceword.
// RENDER_DrawMarkerCard adds the frame's ticks at each draw, and 80 ticks make one full turn.
int32_t markerspin[16];
// One flag per entry of gamestate.actors, in the same order. RENDER_DrawMarkers clears them and
// RENDER_DrawMarkerSoft sets them, so RENDER_DrawOffscreenIndicators has to run after the markers
// of the same frame.
uint8_t markeroffscreen[20];

namespace {

enum { MARKERVERTICES = 23, MARKERTRIANGLES = 42 };

struct MARKERVERTEXSTRUCT {
    float position[3];
    float normal[3];
};

// The arrow: the tip down at z = 0 (vertices 14 and 15), the top at 78..81,
// two fins; model z is up.
const MARKERVERTEXSTRUCT MARKERSHAPE[MARKERVERTICES] = {
    {{-0.0004, -9.3342, 78.0000}, {-0.6243, -0.6233, 0.4709}}, // 0
    {{9.3334, -0.0004, 78.0000}, {0.5230, -0.5230, 0.6730}}, // 1
    {{-0.0004, 9.3335, 78.0000}, {0.7232, 0.4238, 0.5453}}, // 2
    {{-9.3342, -0.0004, 78.0000}, {-0.4234, 0.7235, 0.5452}}, // 3
    {{0.0006, 9.3114, 13.9877}, {0.5428, 0.8216, 0.1743}}, // 4
    {{9.2823, 0.0508, 29.6586}, {0.2305, -0.5655, 0.7919}}, // 5
    {{-0.0488, -9.3348, 14.0627}, {-0.6123, -0.7660, 0.1955}}, // 6
    {{-9.2830, 0.0508, 29.5445}, {-0.2666, 0.1900, 0.9449}}, // 7
    {{35.7847, 0.1020, 37.1549}, {0.5647, -0.5647, 0.6018}}, // 8
    {{27.3707, 0.1020, 43.3358}, {0.0577, 0.1784, 0.9823}}, // 9
    {{31.5291, -9.4085, 37.8173}, {-0.4070, -0.6457, 0.6461}}, // 10
    {{38.2576, -5.7758, 28.8883}, {0.0998, -0.9842, -0.1463}}, // 11
    {{38.2576, 5.9799, 28.8883}, {0.8781, -0.3715, -0.3015}}, // 12
    {{31.5291, 9.6126, 37.8173}, {0.8456, 0.3521, 0.4012}}, // 13
    {{-0.0930, -5.7898, 0.0071}, {-0.4055, -0.5447, -0.7341}}, // 14
    {{-0.0912, 6.0292, 0.0051}, {0.4080, 0.5493, -0.7293}}, // 15
    {{-35.9367, 0.1020, 37.1549}, {-0.5647, 0.5647, 0.6018}}, // 16
    {{-27.5227, 0.1020, 43.3358}, {-0.0560, -0.1761, 0.9828}}, // 17
    {{-31.6811, 9.6125, 37.8173}, {0.4096, 0.6452, 0.6450}}, // 18
    {{-38.4096, 5.9798, 28.8883}, {-0.0957, 0.9851, -0.1428}}, // 19
    {{-38.4096, -5.7759, 28.8883}, {-0.8781, 0.3715, -0.3015}}, // 20
    {{-31.6811, -9.4086, 37.8173}, {-0.8489, -0.3471, 0.3985}}, // 21
    {{0.0000, -0.0004, 81.0000}, {0.0000, 0.0000, 1.0000}}, // 22
};

// Each row holds three indices into MARKERSHAPE, so an index must stay below MARKERVERTICES, and
// reordering the vertices means renumbering these rows.
const int16_t MARKERFACES[MARKERTRIANGLES][3] = {
    {22, 1, 2},   {2, 3, 22},  {3, 2, 4},   {1, 5, 2},   {5, 1, 0},   {0, 6, 5},   {4, 2, 5},
    {3, 7, 0},    {7, 3, 4},   {6, 0, 7},   {8, 9, 10},  {8, 10, 11}, {8, 11, 12}, {8, 12, 13},
    {8, 13, 9},   {11, 10, 6}, {11, 14, 12}, {6, 14, 11}, {15, 12, 14}, {12, 15, 13}, {4, 13, 15},
    {13, 4, 9},   {16, 17, 18}, {16, 18, 19}, {16, 19, 20}, {16, 20, 21}, {16, 21, 17}, {20, 14, 21},
    {19, 15, 20}, {14, 20, 15}, {6, 21, 14}, {21, 6, 17}, {19, 18, 4}, {4, 15, 19}, {10, 9, 5},
    {10, 5, 6},   {5, 9, 4},   {17, 6, 7},  {17, 7, 18}, {4, 18, 7},  {1, 22, 0},  {22, 3, 0}};

// Kinds 0..4 and the white of any other kind: the accelerator's base
// colour and the software fill and outline.
const uint8_t BASECOLOURS[6][3] = {{230, 227, 0}, {222, 0, 0}, {255, 101, 0}, {41, 36, 230}, {0, 219, 0}, {255, 255, 255}};
// The fill comes first and the outline second, as 0xAARRGGBB. The fills repeat the first five rows
// of BASECOLOURS so that both paths agree: 0xFFE6E300 is 230, 227, 0.
const uint32_t SOFTCOLOURS[5][2] = {{0xFFE6E300, 0xFFFFFF9C}, {0xFFDE0000, 0xFFFF61A5}, {0xFFFF6500, 0xFFFFBA73},
                                    {0xFF2924E6, 0xFF8C92C5}, {0xFF00DB00, 0xFF84FF84}};
// SOFTCOLOURS after conversion by rgbcolour. The entries stay zero until RENDER_InitMarkerColours
// has run.
uint32_t softpixels[5][2];

// Multiplies with a 16.16 factor, rounding to nearest through the added half. The product is
// formed in 64 bits so it cannot overflow before the shift: mul(22, 36044) is 792968 / 65536, or
// 12.
int32_t mul(int32_t a, int32_t b)
{
    return static_cast<int32_t>((static_cast<int64_t>(a) * b + 32768) >> 16);
}

bool marked(const ACTORSTRUCT &a)
{
    return (a.lineupword & 0x40) && a.control != nullptr;
}

// Takes bits 4 to 7, so a deviceword of 0x23 gives kind 2 and spin slot 3. Values above 4 are
// possible, and the colour lookups turn them into white.
int kindof(const ACTORSTRUCT &a)
{
    return static_cast<int>((a.control->deviceword >> 4) & 15);
}

// Reports the bounding rectangle of n x, y pairs to the zone code, and does nothing while
// staticframes is zero.
void zone(const int32_t *points, int n)
{
    if (renderstate.staticframes == 0)
        return;
    ZONE_OpenRect();
    for (int k = 0; k < n; k++)
        ZONE_GrowRect(points[2 * k], points[2 * k + 1]);
}

} // namespace

void RENDER_InitMarkerColours(void)
{
    for (int k = 0; k < 5; k++)
        for (int c = 0; c < 2; c++)
            softpixels[k][c] = rgbcolour(SOFTCOLOURS[k][c]);
}

// Kinds outside 0..4 never index softpixels; they get a white fill with an outline of 0.
void RENDER_MarkerColours(int kind, uint32_t *fill, uint32_t *outline)
{
    if (kind >= 0 && kind <= 4) {
        *fill = softpixels[kind][0];
        *outline = softpixels[kind][1];
        return;
    }
    *fill = rgbcolour(0xFFFFFFFF);
    *outline = 0;
}

// The indices pick x, y pairs out of points, so the faces of one solid can share a single
// projected array. The fill goes first because the edges would otherwise be painted over, and the
// modulo closes the loop from the last corner to the first.
void RENDER_FillTriangleOutlined(uint32_t fill, uint32_t outline, const int32_t *points, int i0, int i1, int i2)
{
    const int idx[3] = {i0, i1, i2};
    POINT2STRUCT p[3];
    for (int k = 0; k < 3; k++)
        p[k] = {points[2 * idx[k]], points[2 * idx[k] + 1]};
    fillpoly(fill, 3, p, 0, FILL_SOLID);
    for (int k = 0; k < 3; k++)
        drawline(p[k].x, p[k].y, p[(k + 1) % 3].x, p[(k + 1) % 3].y, outline);
}

void RENDER_FillQuadOutlined(uint32_t fill, uint32_t outline, const int32_t *points, int i0, int i1, int i2, int i3)
{
    const int idx[4] = {i0, i1, i2, i3};
    POINT2STRUCT p[4];
    for (int k = 0; k < 4; k++)
        p[k] = {points[2 * idx[k]], points[2 * idx[k] + 1]};
    fillpoly(fill, 4, p, 0, FILL_SOLID);
    for (int k = 0; k < 4; k++)
        drawline(p[k].x, p[k].y, p[(k + 1) % 4].x, p[(k + 1) % 4].y, outline);
}

// The lit colour of a marker vertex whose normal n has turned by R.
uint32_t RENDER_MarkerVertexColour(const float n[3], int kind)
{
    // Row 5 is the white used for every kind outside 0..4.
    const uint8_t *base = BASECOLOURS[kind >= 0 && kind <= 4 ? kind : 5];
    float y = n[1], z = n[2];
    // The light comes from above and from negative z, at 45 degrees. Normals facing away are held
    // at zero, so they keep the 0.3 ambient share.
    float lit = 0.7071067f * (y - z);
    lit = lit < 0 ? 0 : lit;
    // For a unit normal F runs from 0.3 to 0.9, so a channel cannot pass 255 and spill into its
    // neighbour. White in full light gives 0.9 * 255, cut to 229; in shadow it gives 76.
    float F = 0.3f + 0.6f * lit;
    return 0xFF000000u | static_cast<uint32_t>(F * base[0]) << 16 | static_cast<uint32_t>(F * base[1]) << 8 |
           static_cast<uint32_t>(F * base[2]);
}

void RENDER_DrawMarkerCard(const SCENEVIEWSTRUCT *view, ACTORSTRUCT *player)
{
    int kind = kindof(*player);
    int32_t &spin = markerspin[player->control->deviceword & 15];
    // The counter is a reference into markerspin, so the turn carries on from frame to frame.
    spin += gameticks.frameticks;
    float a = static_cast<float>(spin) * 3.14159265f * 0.025f;
    float c = cosf(a), s = sinf(a);
    // The rows send model z to world y, which stands the arrow upright, and turn model x and y in
    // the ground plane by the spin angle. The normals go through the same matrix so that the light
    // stays fixed while the arrow turns.
    const float R[9] = {c, -s, 0, 0, 0, 1, s, c, 0};
    float positions[MARKERVERTICES * 3];
    MOSAICVERTEXSTRUCT v[MARKERVERTICES];
    int32_t codes[MARKERVERTICES];
    uint32_t colours[MARKERVERTICES];
    for (int i = 0; i < MARKERVERTICES; i++) {
        const MARKERVERTEXSTRUCT &m = MARKERSHAPE[i];
        float n[3];
        for (int r = 0; r < 3; r++) {
            n[r] = R[3 * r] * m.normal[0] + R[3 * r + 1] * m.normal[1] + R[3 * r + 2] * m.normal[2];
            float p = R[3 * r] * m.position[0] + R[3 * r + 1] * m.position[1] + R[3 * r + 2] * m.position[2];
            positions[3 * i + r] = 1.8f * p;
        }
        // Positions are multiplied by 4 to match the unit scale RENDER_DrawMarkers gave the view.
        // The tip's height is the constant 584, which is 146 position units, so it does not follow
        // the player's pose.
        positions[3 * i] += 4.0f * static_cast<float>(player->position[0]);
        positions[3 * i + 1] += 584.0f;
        positions[3 * i + 2] += 4.0f * static_cast<float>(player->position[2]);
        colours[i] = RENDER_MarkerVertexColour(n, kind);
    }
    VIEW_ProjectToVertices(MARKERVERTICES, positions, v, codes, view);
    // The colours wait in their own array and go in after the projection has filled v.
    for (int i = 0; i < MARKERVERTICES; i++) {
        v[i].colour = colours[i];
        v[i].unused = 0xFF000000;
    }
    for (const auto &f : MARKERFACES)
        RENDER_DrawPolygon(3, f, v, codes, view);
}

void RENDER_DrawMarkerSoft(const SCENEVIEWSTRUCT *view, ACTORSTRUCT *player, const int32_t anchor[2], float depth,
                           int32_t h)
{
    int W, H;
    RENDER_ScreenSize(&W, &H);
    // The subtraction is only valid for a player that lies in gamestate.actors; the result matches
    // the index used by the edge icons.
    int index = static_cast<int>(player - gamestate.actors);
    // The test is on the anchor point alone, with a margin of 16 pixels. Writing the depth test as
    // a negation also rejects a depth that is not a number.
    if (!(depth > 3.0f) || anchor[0] < 16 || anchor[0] > W - 16 || anchor[1] < 16 || anchor[1] > H - 16) {
        markeroffscreen[index] = 1;
        return;
    }
    // The size grows with depth and so offsets the shrinking of perspective, within limits of
    // about 0.55 and 2.4 in 16.16. A depth of 1000 with a focalY of 500 gives 35388, which is
    // raised to 36044.
    int32_t size = static_cast<int32_t>(depth * 17694.0f / view->focalY);
    size = size < 36044 ? 36044 : size > 157286 ? 157286 : size;
    int32_t x = player->position[0], z = player->position[2];
    // Point 0 is the tip, at the anchor itself. The loop adds the four corners of the base above
    // it, 29 units up and 22 out at a size of 1.
    float P[15] = {4.0f * static_cast<float>(x), 4.0f * static_cast<float>(h), 4.0f * static_cast<float>(z)};
    // A full turn is 1024 steps, so these are the four diagonals, 128 being 45 degrees. They run
    // in order round the base, which the faces below rely on.
    const int angles[4] = {384, 640, 896, 128};
    for (int k = 0; k < 4; k++) {
        fixed sg, cs;
        sincos10(angles[k], &sg, &cs);
        P[3 * (k + 1)] = 4.0f * static_cast<float>(x + mul(mul(sg, 22), size));
        P[3 * (k + 1) + 1] = 4.0f * static_cast<float>(h + mul(29, size));
        P[3 * (k + 1) + 2] = 4.0f * static_cast<float>(z + mul(mul(cs, 22), size));
    }
    int32_t points[10];
    float depths[5];
    VIEW_ProjectVertices(5, P, view, points, depths);
    uint32_t fill, outline;
    RENDER_MarkerColours(kindof(*player), &fill, &outline);
    zone(points, 5);
    RENDER_FillTriangleOutlined(fill, outline, points, 0, 1, 2);
    RENDER_FillTriangleOutlined(fill, outline, points, 0, 2, 3);
    RENDER_FillTriangleOutlined(fill, outline, points, 0, 3, 4);
    RENDER_FillTriangleOutlined(fill, outline, points, 0, 4, 1);
    // The base is painted last and so lies over the sides.
    RENDER_FillQuadOutlined(fill, outline, points, 1, 2, 3, 4);
}

int32_t RENDER_MarkerAnchorHeight(const ACTORSTRUCT *player)
{
    const MOTIONSTATESTRUCT &m = player->motion;
    // A height scale of zero counts as 1, since it is used as a divisor next.
    int32_t hs = m.heightScale != 0 ? m.heightScale : 65536;
    // Removes the body scale from the root height and divides by 128. An offset of 12800 at scale
    // 65536 gives 100, which is 24 over the threshold of 76, so the marker sits 170 above the
    // player's position instead of 146.
    int32_t r = static_cast<int32_t>((static_cast<int64_t>(m.rootOffset[1]) * 65536) / hs) / 32 / 4;
    int32_t raise = r - 76 > 0 ? r - 76 : 0;
    return player->position[1] + mul(146 + raise, hs);
}

void RENDER_DrawMarkers(const SCENEVIEWSTRUCT *frameview)
{
    // Cleared before the early return below, so that no flag from an earlier frame leaves an icon
    // on the screen.
    for (uint8_t &f : markeroffscreen)
        f = 0;
    float anchors[GAME_ACTORS * 3];
    int count = 0;
    for (const ACTORSTRUCT &a : gamestate.actors) {
        // Anchors are filled for all actors, marked or not, so that index i means the same player
        // in anchors, points and depths.
        float *p = anchors + 3 * (&a - gamestate.actors);
        p[0] = static_cast<float>(a.position[0]);
        p[1] = static_cast<float>(RENDER_MarkerAnchorHeight(&a));
        p[2] = static_cast<float>(a.position[2]);
        count += marked(a) ? 1 : 0;
    }
    if (count == 0)
        return;
    int32_t points[GAME_ACTORS * 2];
    float depths[GAME_ACTORS];
    VIEW_ProjectVertices(GAME_ACTORS, anchors, frameview, points, depths);
    // The anchors were projected in plain position units with the frame's own view. The marker
    // geometry is in quarter units, so it needs a copy with another scale, and the caller's view
    // stays unchanged.
    SCENEVIEWSTRUCT view = *frameview;
    VIEW_SetUnitScale(&view, 4.0f);
    bool accelerator = acceleratorflag != 0;
    // The driver state is set once for all markers, and only through those entries the driver
    // provides.
    if (accelerator) {
        if (mosaicdriver.MOSAIC_settexture != nullptr)
            mosaicdriver.MOSAIC_settexture(nullptr);
        if (mosaicdriver.MOSAIC_setstate != nullptr)
            mosaicdriver.MOSAIC_setstate(10, 2);
    }
    for (int i = 0; i < GAME_ACTORS; i++) {
        ACTORSTRUCT &a = gamestate.actors[i];
        if (!marked(a))
            continue;
        if (accelerator)
            RENDER_DrawMarkerCard(&view, &a);
        else
            RENDER_DrawMarkerSoft(&view, &a, points + 2 * i, depths[i], static_cast<int32_t>(anchors[3 * i + 1]));
    }
}

// Where the edge icon of a point at camera (X, Y) sits, relative to the
// screen centre, inside a frame 20 pixels in from the edges.
void RENDER_IndicatorEdge(int32_t X, int32_t Y, int W, int H, int32_t *ex, int32_t *ey)
{
    // Half extents of the frame; a 640 by 480 screen gives A = 300 and B = 220.
    int32_t A = (W - 40) / 2, B = (H - 40) / 2;
    // Only the direction of X and Y counts. The ray is first cut at the top or bottom edge, then
    // at a side if it runs too wide: (100, 50) gives (440, 220), which becomes (300, 150).
    // Directions within 8 of an axis skip the divisions and go to the middle of an edge.
    if ((X > 8 || X < -8) && (Y > 8 || Y < -8)) {
        *ey = Y > 0 ? B : -B;
        *ex = static_cast<int32_t>(static_cast<int64_t>(X) * *ey / Y);
        if (*ex > A) {
            *ex = A;
            *ey = static_cast<int32_t>(static_cast<int64_t>(Y) * A / X);
        } else if (*ex < -A) {
            *ex = -A;
            *ey = static_cast<int32_t>(static_cast<int64_t>(Y) * -A / X);
        }
    } else if (X > 8 || X < -8) {
        *ex = X > 0 ? A : -A;
        *ey = 0;
    } else {
        *ex = 0;
        *ey = Y > 0 ? B : -B;
    }
}

void RENDER_DrawOffscreenIndicator(const SCENEVIEWSTRUCT *view, ACTORSTRUCT *player)
{
    int W, H;
    RENDER_ScreenSize(&W, &H);
    if (W <= 0 || H <= 0)
        return;
    // Horizontal stretch relative to a 640 by 400 screen, where it is 1; at 640 by 480 it is about
    // 0.83.
    float alpha = static_cast<float>(W) * 400.0f / static_cast<float>(H) * 0.0015625f;
    int kind = kindof(*player);
    // Kinds 0 to 3 have entries 137 to 140, and all others share 141.
    int entry = kind >= 0 && kind <= 3 ? 137 + kind : 141;
    const MATERIALSTRUCT *icon = HEAD_EntryMaterial(entry);
    if (icon == nullptr || icon->shape == nullptr)
        return;
    int w = icon->width, h = icon->height, half = w / 2;
    const float *r = view->rot;
    float px = static_cast<float>(player->position[0]), py = static_cast<float>(player->position[1]),
          pz = static_cast<float>(player->position[2]);
    // Only camera x and y are worked out, without a perspective division, so a direction exists
    // even for a player behind the camera.
    float cx = r[0] * px + r[1] * py + r[2] * pz + view->trans[0];
    float cy = r[3] * px + r[4] * py + r[5] * pz + view->trans[1];
    int32_t ex, ey;
    RENDER_IndicatorEdge(static_cast<int32_t>(cx), static_cast<int32_t>(cy), W, H, &ex, &ey);
    int32_t t = atan10(static_cast<int32_t>(static_cast<float>(ey) * alpha), ex);
    fixed s, c;
    sincos10(t, &s, &c);
    int32_t Cx = ex + W / 2, Cy = ey + H / 2;
    auto ta = [&](float v) { return static_cast<int32_t>(v * alpha); };
    int32_t hs = half * s, hc = half * c;
    // The first two corners lie across the direction through the edge point, and the other two lie
    // h further in towards the centre. At angle 0 they are (Cx, Cy + half), (Cx, Cy - half), (Cx -
    // h, Cy - half) and (Cx - h, Cy + half). The x offsets carry alpha, the y offsets do not.
    POINT2STRUCT p[4] = {
        {Cx - (ta(static_cast<float>(hs)) >> 16), Cy + (hc >> 16)},
        {Cx + (ta(static_cast<float>(hs)) >> 16), Cy - (hc >> 16)},
        {Cx + (static_cast<int32_t>(static_cast<float>(hs) - static_cast<float>(h * c) * alpha) >> 16),
         Cy - ((hc + h * s) >> 16)},
        {Cx - (static_cast<int32_t>(static_cast<float>(hs) + static_cast<float>(h * c) * alpha) >> 16),
         Cy + ((hc - h * s) >> 16)}};
    int32_t pts[8];
    for (int k = 0; k < 4; k++) {
        pts[2 * k] = p[k].x;
        pts[2 * k + 1] = p[k].y;
    }
    zone(pts, 4);
    // Texture corners in 16.16, in the order of p. They end at w - 1 and h - 1, the last texels of
    // the icon.
    const int32_t uv[8] = {0, 0, (w - 1) * 65536, 0, (w - 1) * 65536, (h - 1) * 65536, 0, (h - 1) * 65536};
    drawpoly(icon->shape, 4, uv, p, 0, POLY_KEY);
}

void RENDER_DrawOffscreenIndicators(const SCENEVIEWSTRUCT *view)
{
    if (gamestate.derbymode)
        return;
    for (int i = 0; i < GAME_ACTORS; i++)
        if (marked(gamestate.actors[i]) && markeroffscreen[i])
            RENDER_DrawOffscreenIndicator(view, &gamestate.actors[i]);
}
