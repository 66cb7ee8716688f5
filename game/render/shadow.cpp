// Shadows on the ground: the light's view of each drawn figure goes into a
// small work picture, which is then drawn flat on the ground as a textured
// quad following the mound (Shadow Quality High and Medium), a soft disc (Low)
// or nothing (Off); the ball's shadow and a fly ball's landing marker
// whatever the setting. The work picture is redrawn for each figure.
#include <cmath>
#include <cstring>

#include "game/league/settings.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/render/polyclip.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/pixrow.h"
#include "lib/gfx/poly.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

namespace {

// Casts flat shadows by filling each figure's faces into one shared 8-bit window, then projecting
// that window's picture back onto the ground. RENDER_ShadowSetup must have made the window first;
// without it figure shadows are skipped, while the discs still work. RENDER_DrawShadows runs the
// frame: it swaps in the darkening state, goes through actors and umpires by shadow mode, adds the
// ball and its marker, and puts the state back. The card and software paths share the matrix and
// the face filling and part at the final draw.
WINDOWSTRUCT *shadowwindow = nullptr;
void *shadowtexture = nullptr;
// Filled by RENDER_ShadowSetup on the software path alone, and installed as the shade table just
// while RENDER_DrawShadows runs.
uint8_t darkening[256];
int Ws = 160, Hs = 160;

const SHAPESTRUCT *blobpicture(void)
{
    const MATERIALSTRUCT *m = HEAD_EntryMaterial(226);
    return m != nullptr ? m->shape : nullptr;
}

// Truncates toward zero and clamps first, because casting a float outside the int32_t range is
// undefined in C++.
int32_t trunc32(float v)
{
    return v > 2e9f ? 2000000000 : v < -2e9f ? -2000000000 : static_cast<int32_t>(v);
}

// Draws the mesh as a silhouette in one colour, so neither face order nor facing matters. Triangle
// records are 14 bytes and quad records 18, each starting with its vertex numbers as 16-bit
// low-byte-first values. A face with any vertex outside the window is dropped whole, not clipped.
void fillfaces(const MOTIONMODELSTRUCT *mesh, const int32_t *uv, const int32_t *codes, uint32_t colour)
{
    auto rd = [](const uint8_t *p) { return p[0] | p[1] << 8; };
    for (uint32_t t = 0; t < mesh->triangleCount; t++) {
        POINT2STRUCT p[3];
        bool inside = true;
        for (int k = 0; k < 3; k++) {
            int v = rd(mesh->triangles + 14 * t + 2 * k);
            inside &= codes[v] == 0;
            p[k] = {uv[2 * v], uv[2 * v + 1]};
        }
        if (inside)
            fillpoly(colour, 3, p, 0, FILL_SOLID);
    }
    for (uint32_t q = 0; q < mesh->quadCount; q++) {
        POINT2STRUCT p[4];
        bool inside = true;
        for (int k = 0; k < 4; k++) {
            int v = rd(mesh->quads + 18 * q + 2 * k);
            inside &= codes[v] == 0;
            p[k] = {uv[2 * v], uv[2 * v + 1]};
        }
        if (inside)
            fillpoly(colour, 4, p, 0, FILL_SOLID);
    }
}

} // namespace

int RENDER_ShadowWidth(void)
{
    return Ws;
}

// Tests against the full window, not the smaller Sw by Sh part in use. The upper bounds are
// exclusive: with Ws at 160, u = 159 gives 0 and u = 160 gives 2.
void RENDER_ShadowOutcodes(int count, const int32_t *uv, int32_t *codes)
{
    for (int i = 0; i < count; i++) {
        int32_t u = uv[2 * i], v = uv[2 * i + 1];
        codes[i] = (u < 0 ? 1 : 0) | (u >= Ws ? 2 : 0) | (v < 0 ? 4 : 0) | (v >= Hs ? 8 : 0);
    }
}

// Width is K * Ws * |dy| / (dy * dy + D). With K 500, Ws 160, the eye 400 above and 300 away along
// the ground, that is 32000000 / 250000 = 128. The results are held between 10 and the window's
// size, so an eye level with the ground point still gets a 10 by 10 picture.
void RENDER_ShadowSize(const int32_t P[3], const int32_t eye[3], int32_t K, int32_t *width, int32_t *height)
{
    // The texels follow the ground patch's size on the screen: its height
    // below the eye over its squared distance.
    int32_t dy = P[1] - eye[1];
    int32_t dx = P[0] - eye[0], dz = P[2] - eye[2];
    // The products are unsigned because signed overflow is undefined; a denominator that is not
    // positive then takes the 0 branch below and ends at the minimum size.
    int32_t D = static_cast<int32_t>(static_cast<uint32_t>(dx) * static_cast<uint32_t>(dx) +
                                     static_cast<uint32_t>(dz) * static_cast<uint32_t>(dz));
    int64_t denominator = static_cast<int64_t>(dy) * dy + D;
    int32_t Sw = denominator > 0 ? static_cast<int32_t>(static_cast<int64_t>(K) * Ws * (dy < 0 ? -dy : dy) / denominator)
                                 : 0;
    int32_t Sh = Sw * Hs / Ws;
    *width = Sw < 10 ? 10 : Sw > Ws ? Ws : Sw;
    *height = Sh < 10 ? 10 : Sh > Hs ? Hs : Sh;
}

// Starts by releasing, so it can be run again when the accelerator setting changes. The window is
// made on both paths, since the card's texture is filled from it; the darkening table is needed in
// software alone.
void RENDER_ShadowSetup(void)
{
    RENDER_ShadowRelease();
    bool accelerator = acceleratorflag != 0;
    Ws = Hs = accelerator ? 128 : 160;
    shadowwindow = createwindow(Ws, Hs, 8, 0);
    if (accelerator) {
        shadowtexture = DRAW2D_CardTextureAlloc(Ws, Hs, 8, 0, 0);
        return;
    }
    // The darkening table: each colour at nine tenths, to the nearest
    // palette entry.
    uint8_t palette6[768];
    // The table is matched to the palette as read here, so a later palette change is not followed
    // until setup runs again.
    getvgapalette(0, 256, palette6);
    buildremaptable(0xE666, 0xE666, 0xE666, palette6, darkening);
}

// Clearing the window pointer is what makes RENDER_DrawFigureShadow skip its work, and lets a
// second release find nothing to free. The texture pointer is simply dropped.
void RENDER_ShadowRelease(void)
{
    if (shadowwindow != nullptr)
        freewindow(shadowwindow);
    shadowwindow = nullptr;
    shadowtexture = nullptr;
}

// Draws a disc lying flat at height y as a fan of triangles round vertex 0. The position and r
// must be in the units the view is scaled for. Equal centre and rim colours give an even disc,
// different ones a fade toward the edge.
void RENDER_DrawBlobCard(const SCENEVIEWSTRUCT *view, float x, float y, float z, float r, uint32_t centre, uint32_t rim)
{
    int width, height;
    RENDER_ScreenSize(&width, &height);
    float q0[3] = {x, y, z};
    MOSAICVERTEXSTRUCT v[37];
    int32_t codes[37];
    VIEW_ProjectToVertices(1, q0, v, codes, view);
    // Dividing by depthScale turns the scaled depth back into view units, so it can be compared
    // with r.
    float d = v[0].z / view->depthScale;
    float q = static_cast<float>(height * 300 / 240) * d / view->focalY;
    int n = 36;
    if (!(q < 0)) {
        // The rim gets more sides the larger it looks. For height 480, focalY 480, depth 1000 and
        // r 128, q is 600 * 1000 / 480 = 1250 and s is 24.6, giving 24 sides. A centre behind the
        // eye has negative q and keeps 36.
        float s = r * 240 / q;
        n = s < 6 ? 6 : s > 36 ? 36 : static_cast<int>(s);
    }
    float ring[36 * 3];
    for (int i = 0; i < n; i++) {
        double a = 6.283185307179586 * i / n;
        ring[3 * i] = x + r * static_cast<float>(cos(a));
        ring[3 * i + 1] = y;
        ring[3 * i + 2] = z + r * static_cast<float>(sin(a));
    }
    VIEW_ProjectToVertices(n, ring, v + 1, codes + 1, view);
    for (int i = 0; i <= n; i++) {
        v[i].colour = i == 0 ? centre : rim;
        v[i].unused = 0;
    }
    if (mosaicdriver.MOSAIC_settexture != nullptr)
        mosaicdriver.MOSAIC_settexture(nullptr);
    for (int i = 0; i < n; i++) {
        // Rim points sit in slots 1 to n, and the modulo closes the fan: with n = 6 the last
        // triangle is 0, 6, 1.
        const int16_t idx[3] = {0, static_cast<int16_t>(i + 1), static_cast<int16_t>((i + 1) % n + 1)};
        RENDER_DrawPolygon(3, idx, v, codes, view);
    }
}

// Software counterpart of the card disc: projects a ground square of side 2r and stretches the
// picture over it. Nothing is drawn without a picture, or when the centre is not more than 3 units
// ahead of the eye.
void RENDER_DrawBlobSoft(const SCENEVIEWSTRUCT *view, const SHAPESTRUCT *picture, int32_t r, const int32_t q[3])
{
    if (picture == nullptr)
        return;
    float c[3] = {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2])};
    int32_t point[2];
    float depth;
    VIEW_ProjectVertices(1, c, view, point, &depth);
    if (!(depth > 3.0f))
        return;
    const float fr = static_cast<float>(r);
    // The corners run round the edge of the square, so the projected quad does not cross itself.
    float square[12] = {c[0] - fr, c[1], c[2] - fr, c[0] - fr, c[1], c[2] + fr,
                        c[0] + fr, c[1], c[2] + fr, c[0] + fr, c[1], c[2] - fr};
    int32_t pts[8];
    float depths[4];
    VIEW_ProjectVertices(4, square, view, pts, depths);
    if (!RENDER_LineQuadVisible(pts, depths, windowcurrent.width, windowcurrent.height))
        return;
    POINT2STRUCT p[4];
    ZONE_OpenRect();
    for (int k = 0; k < 4; k++) {
        p[k] = {pts[2 * k], pts[2 * k + 1]};
        ZONE_GrowRect(p[k].x, p[k].y);
    }
    drawquad(picture, p, 0, POLY_KEYSHADE);
}

// Expects a figure with a position, which RENDER_DrawShadows checks, and a view scaled to quarter
// field units. L is the lowest joint's height above that position, bat is null when none is to be
// drawn, and hs is a 16.16 height scale.
void RENDER_DrawFigureShadow(RENDERRECORDSTRUCT *record, const SCENEVIEWSTRUCT *view, int32_t L,
                             MOTIONSTATESTRUCT *bat, int32_t hs, MOTIONSTATESTRUCT *figure)
{
    if (record->measure > 2240 || shadowwindow == nullptr)
        return;
    const int32_t *P = MOTION_Position(figure);
    RENDERCAMERASTRUCT camera = RENDER_CameraWords();
    const int32_t eye[3] = {camera.eyex, camera.eyey, camera.eyez};
    int32_t Sw, Sh;
    RENDER_ShadowSize(P, eye, renderstate.shadowdetail, &Sw, &Sh);
    float ax = static_cast<float>(Sw) * 0.001f, ay = static_cast<float>(Sh) * 0.002f;
    // Above a scale of 1.5 the texels are made to cover more ground so a tall figure still fits:
    // at 131072, which is 2.0, both factors are halved.
    if (hs > 98304) {
        ax *= 65536.0f / static_cast<float>(hs);
        ay *= 65536.0f / static_cast<float>(hs);
    }
    // The floor on e keeps the divisions by it below finite.
    float Y = renderlight.yaw, e = renderlight.elevation > 0.01f ? renderlight.elevation : 0.01f;
    float sY = sinf(Y), cY = cosf(Y);
    // Maps a world point to a texel. A point at height h gets the same u as the ground point h * e
    // away along (-sin Y, cos Y), so e acts as shadow length per unit of height; v runs across
    // that direction. The last row stays zero because VIEW_Transform2D reads two rows.
    MATRIXSTRUCT A = {{-sY * ax / e, ax, cY * ax / e, cY * ay, 0, sY * ay, 0, 0, 0, 0, 0, 0}};
    float bx = 4.0f * static_cast<float>(P[0]), by = 4.0f * static_cast<float>(P[1]), bz = 4.0f * static_cast<float>(P[2]);
    // Places the lowest joint about a fifth of the way along u. With Sw and Sh 100 and L 100, ax
    // is 0.1, so the figure's position goes to texel 10 and a point 100 above it to 20.
    float tu = static_cast<float>(trunc32(0.2f * static_cast<float>(Sh) - static_cast<float>(L) * ax)) -
               (A.m[0] * bx + A.m[1] * by + A.m[2] * bz);
    float tv = static_cast<float>(Sh / 2) - (A.m[3] * bx + A.m[4] * by + A.m[5] * bz);
    A.m[9] = tu;
    A.m[10] = tv;
    // The picture's corners back on the ground, lifted onto the mound.
    float corners[12];
    const float tex[4][2] = {{0, 0}, {static_cast<float>(Sw), 0}, {static_cast<float>(Sw), static_cast<float>(Sh)},
                             {0, static_cast<float>(Sh)}};
    for (int k = 0; k < 4; k++) {
        float u = tex[k][0] - tu, v = tex[k][1] - tv;
        // The exact inverse of A for points at height 0; it must change whenever A does, or the
        // shadow slides away from the figure.
        float x = cY * v / ay - sY * e * u / ax, z = sY * v / ay + cY * e * u / ax;
        // PARK_MoundHeight is asked in field units, hence the quarter, and its answer is
        // multiplied by 4 to return to the view's units.
        int32_t ground[3] = {trunc32(x * 0.25f), 0, trunc32(z * 0.25f)};
        corners[3 * k] = x;
        corners[3 * k + 1] = 1.3f * 4.0f * static_cast<float>(PARK_MoundHeight(ground));
        corners[3 * k + 2] = z;
    }
    int32_t screen[8];
    float depths[4];
    VIEW_ProjectVertices(4, corners, view, screen, depths);
    // One corner too near or behind the eye drops the whole shadow. This comes before the window
    // is switched, so the early return has no state to restore.
    for (float d : depths)
        if (!(d > 5.0f))
            return;
    bool accelerator = acceleratorflag != 0;
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    setcurrentwindow(shadowwindow);
    resetclip();
    // The background must differ from the fill value chosen below: 0 against 240 on the card, 255
    // against 254 in software.
    clearwindow(accelerator ? 0 : 255);
    static int32_t uv[2 * (MOTION_MAXMODELVERTICES + 64)], codes[MOTION_MAXMODELVERTICES + 64];
    const MOTIONMODELSTRUCT *mesh = record->mesh;
    VIEW_Transform2D(mesh->vertexCount, uv, record->vertices, &A);
    RENDER_ShadowOutcodes(mesh->vertexCount, uv, codes);
    uint32_t fill = accelerator ? 240 : 254;
    fillfaces(mesh, uv, codes, fill);
    const MOTIONMODELSTRUCT *batmesh = &motionmodels[2];
    // The bat reuses uv and codes, so the figure's faces have to be filled before this point. The
    // count is checked because those arrays have a fixed size.
    if (bat != nullptr && batmesh->vertices != nullptr && batmesh->vertexCount <= MOTION_MAXMODELVERTICES) {
        static float posed[3 * (MOTION_MAXMODELVERTICES + 64)];
        float m[12];
        RENDER_BatMatrix(bat, m);
        RENDER_TransformRigid(batmesh, m, posed);
        VIEW_Transform2D(batmesh->vertexCount, uv, posed, &A);
        RENDER_ShadowOutcodes(batmesh->vertexCount, uv, codes);
        fillfaces(batmesh, uv, codes, fill);
    }
    // The screen's window must be current again before the picture is drawn.
    restorewindowstate(saved);
    const SHAPESTRUCT *picture = reinterpret_cast<const SHAPESTRUCT *>(shadowwindow->picture);
    if (accelerator) {
        MOSAICVERTEXSTRUCT v[4];
        int32_t c[4];
        VIEW_ProjectToVertices(4, corners, v, c, view);
        // Just the Sw by Sh corner of the texture holds this shadow; a width of 64 in a 128
        // texture gives su = 0.5.
        const float su = static_cast<float>(Sw) / static_cast<float>(Ws), sv = static_cast<float>(Sh) / static_cast<float>(Hs);
        const float uvs[4][2] = {{0, 0}, {su, 0}, {su, sv}, {0, sv}};
        for (int k = 0; k < 4; k++) {
            v[k].colour = 0x60FFFFFF;
            v[k].unused = 0;
            v[k].u = uvs[k][0];
            v[k].v = uvs[k][1];
        }
        setstate(10, 2);
        // All figures share one texture, so it is reloaded from the window for each one before its
        // polygon is sent.
        if (shadowtexture != nullptr && mosaicdriver.MOSAIC_tupdate != nullptr)
            mosaicdriver.MOSAIC_tupdate(shadowtexture, shadowwindow->picture + SHAPE_HEADERSIZE, nullptr);
        if (mosaicdriver.MOSAIC_settexture != nullptr)
            mosaicdriver.MOSAIC_settexture(shadowtexture);
        const int16_t idx[4] = {0, 1, 2, 3};
        RENDER_DrawPolygon(4, idx, v, c, view);
        return;
    }
    ZONE_OpenRect();
    for (int k = 0; k < 4; k++)
        for (int s = -2; s <= 2; s += 4)
            ZONE_GrowRect(screen[2 * k] + s, screen[2 * k + 1] + s);
    RENDER_BeginFrame();
    POINT2STRUCT p[4];
    for (int k = 0; k < 4; k++)
        p[k] = {screen[2 * k], screen[2 * k + 1]};
    // Texel positions are 16.16. Taking 1 off keeps the far edge inside the used part: a width of
    // 64 ends at 4194303, still in texel 63.
    const int32_t texel[8] = {0, 0, Sw * 65536 - 1, 0, Sw * 65536 - 1, Sh * 65536 - 1, 0, Sh * 65536 - 1};
    drawpoly(picture, 4, texel, p, 0, POLY_KEYSHADE);
}

void RENDER_DrawShadows(const SCENEVIEWSTRUCT *frameview)
{
    SCENEVIEWSTRUCT view = *frameview;
    // Figures are placed in quarter field units. Scaling the translation by 4 and depthScale by a
    // quarter keeps their screen position and scaled depth the same; the ball and marker use the
    // unscaled frameview.
    VIEW_SetUnitScale(&view, 4.0f);
    bool accelerator = acceleratorflag != 0;
    // The library's shading index (254) darkens through the shade table.
    uint8_t savedshade[256];
    getshadetable(savedshade);
    if (accelerator)
        setstate(10, 2);
    else
        setshadetable(darkening);
    int mode = renderstate.shadowmode;
    const SHAPESTRUCT *blob = blobpicture();
    // Mode 0 draws a disc, mode 1 the projected figure, and other modes nothing. The radius is in
    // quarter field units, so 128 is 32 field units, or 2 feet.
    auto shadow = [&](MOTIONSTATESTRUCT *m, int32_t radius, bool umpire) {
        RENDERRECORDSTRUCT *r = m->renderRecords[0];
        const int32_t *p = MOTION_Position(m);
        if (r == nullptr || p == nullptr)
            return;
        if (mode == 0) {
            int32_t q[3] = {4 * p[0] + m->rootOffset[0] / 32, 4 * p[1], 4 * p[2] + m->rootOffset[2] / 32};
            if (accelerator)
                RENDER_DrawBlobCard(&view, 4.0f * static_cast<float>(p[0]) + m->rootOffset[0] * 0.03125f,
                                    static_cast<float>(q[1]), 4.0f * static_cast<float>(p[2]) + m->rootOffset[2] * 0.03125f,
                                    static_cast<float>(radius), 0xB4000000, 0x00000000);
            else
                RENDER_DrawBlobSoft(&view, blob, radius, q);
        } else if (mode == 1) {
            int32_t L = 0;
            if (!umpire && m->skeleton != nullptr && m->jointPositions != nullptr) {
                // Starts at a cap of 1280 and falls to the lowest joint, which may be negative.
                // Umpires, and figures without joints, keep 0.
                L = 1280;
                for (int j = 0; j < m->skeleton->jointCount; j++) {
                    int32_t h = m->jointPositions[j][1] - 4 * p[1];
                    L = h < L ? h : L;
                }
            }
            MOTIONSTATESTRUCT *bat = !umpire && (m->flags & MOTIONFLAG_BAT) ? m : nullptr;
            RENDER_DrawFigureShadow(r, &view, L, bat, m->heightScale, m);
        }
    };
    for (ACTORSTRUCT &a : gamestate.actors)
        shadow(&a.motion, 128, false);
    for (UMPIRESTRUCT &u : gamestate.umpires)
        shadow(&u.motion, 192, true);

    // The ball's shadow and the landing marker, in field units.
    const BALLSTRUCT &ball = gamestate.ball;
    if (ball.live) {
        if (accelerator) {
            RENDER_DrawBlobCard(frameview, static_cast<float>(ball.position[0]), 0, static_cast<float>(ball.position[2]),
                                4.0f, 0x64000000, 0x64000000);
        } else if (blob != nullptr) {
            float c[3] = {static_cast<float>(ball.position[0]), 0, static_cast<float>(ball.position[2])};
            int32_t pt[2];
            float d;
            VIEW_ProjectVertices(1, c, frameview, pt, &d);
            if (d > 3.0f) {
                int width, height;
                RENDER_ScreenSize(&width, &height);
                float s = 5.0f * frameview->focalX / d;
                s = s < 4.0f ? 4.0f : s;
                // Corrects for pixel shape: hw = 4 gives hh = 4 at 640 by 480 but 3 at 640 by 400.
                int hw = static_cast<int>(s * 0.5f), hh = hw * 320 * height / 240 / width;
                POINT2STRUCT p[4] = {{pt[0] - hw, pt[1] + hh}, {pt[0] - hw, pt[1] - hh}, {pt[0] + hw, pt[1] - hh},
                                     {pt[0] + hw, pt[1] + hh}};
                ZONE_OpenRect();
                for (const POINT2STRUCT &q : p)
                    ZONE_GrowRect(q.x, q.y);
                drawquad(blob, p, 0, POLY_KEYSHADE);
            }
        }
    }
    // Does not depend on ball.live or the shadow mode, and lies at trackPoint, not under the ball.
    if (renderballshadow && gamestate.play.b[PLAY_REPLAY] == 0 && gamesettings.fieldmarker) {
        int32_t r = RENDER_LandingMarkerRadius(ball.position[1]);
        int32_t c[3] = {ball.trackPoint[0], 0, ball.trackPoint[2]};
        if (accelerator)
            RENDER_DrawBlobCard(frameview, static_cast<float>(c[0]), 0, static_cast<float>(c[2]), static_cast<float>(r),
                                0x64000000, 0x3C000000);
        else
            RENDER_DrawBlobSoft(frameview, blob, r, c);
    }
    if (accelerator)
        setstate(10, 0);
    else
        setshadetable(savedshade);
}

// Grows with the ball's height: 96 on the ground, 256 at 1600, and 384 from 2880 up.
int32_t RENDER_LandingMarkerRadius(int32_t bally)
{
    int32_t r = bally / 10 + 96;
    return r < 96 ? 96 : r > 384 ? 384 : r;
}
