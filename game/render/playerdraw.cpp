// The players and the ball of a depth band: on the accelerator path every
// face through the polygon pipeline with depth-bias steps between figures;
// on the software path each figure's faces painter-sorted and mapped. The
// ball keeps a ring of its last 24 orientations and positions (six ticks in
// quarter steps) for its trail.
#include <cmath>
#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/render/figure.h"
#include "game/render/gfxmodes.h"
#include "game/render/motion.h"
#include "game/render/polyclip.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "lib/cmn/random.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/tri.h"
#include "lib/gfx/window.h"
#include "lib/sys/driver.h"

// Draws the figures and the ball held in the render bands, band by band and slot by slot, from a
// copy of the frame's view set to quarter units. The ball is slotted into band 0 by depth, drawn
// in turn and taken out again. On the accelerator path models go face by face to
// RENDER_DrawPolygon; on the software path the faces of a figure and its bat share one projection
// and one depth sort. Both paths read the ball's pose from this ring, where an index of -1 means
// it holds nothing and must be filled by RENDER_UpdateBallTrail first.
BALLTRAILSTRUCT balltrail = {{}, -1, {0, 0, 0}, 0};

namespace {

// The projection arrays are shared by a figure and its bat, so their vertex counts together must
// stay within MAXVERTICES.
enum { MAXFACES = 2048, MAXVERTICES = MOTION_MAXMODELVERTICES + 64 };

// A face of a model: its corners, texture bytes and material.
struct FACESTRUCT {
    int count;
    int vertex[4];
    uint8_t uv[8];
    int material;
};

// Decodes face f from the packed mesh, with the triangles numbered first and the quads after them.
// Numbers in the records are 16 bits, low byte first. With 10 triangles, face 12 is quad 2, at
// byte 36 of the quads.
FACESTRUCT faceof(const MOTIONMODELSTRUCT *mesh, uint32_t f)
{
    FACESTRUCT out = {};
    auto rd = [](const uint8_t *p) { return p[0] | p[1] << 8; };
    if (f < mesh->triangleCount) {
        // A triangle takes 14 bytes: three corners, the material at byte 6, then three texture
        // pairs. The last two bytes of out.uv stay zero.
        const uint8_t *t = mesh->triangles + 14 * f;
        out.count = 3;
        for (int k = 0; k < 3; k++)
            out.vertex[k] = rd(t + 2 * k);
        out.material = rd(t + 6);
        memcpy(out.uv, t + 8, 6);
    } else {
        // A quad takes 18 bytes, and here the material comes last, after the four texture pairs.
        const uint8_t *q = mesh->quads + 18 * (f - mesh->triangleCount);
        out.count = 4;
        for (int k = 0; k < 4; k++)
            out.vertex[k] = rd(q + 2 * k);
        memcpy(out.uv, q + 8, 8);
        out.material = rd(q + 16);
    }
    // A bank's face word past the 17 materials would index beyond the
    // figure's table: such faces take material 0.
    if (out.material >= RENDER_MATERIALS)
        out.material = 0;
    return out;
}

// Faces past the cap are left undrawn. The cap also keeps face numbers within the low 16 bits that
// drawsoftparts packs them into.
uint32_t facecount(const MOTIONMODELSTRUCT *mesh)
{
    uint32_t n = mesh->triangleCount + mesh->quadCount;
    return n > static_cast<uint32_t>(MAXFACES) ? static_cast<uint32_t>(MAXFACES) : n;
}

// One software part: a model's posed vertices, its materials, the vertex
// numbers it starts at in the shared projection.
struct SOFTPARTSTRUCT {
    const MOTIONMODELSTRUCT *mesh;
    const MATERIALSTRUCT *const *mats;
    // When set, this one material covers the whole part and mats is not read, so mats may then be
    // null.
    const MATERIALSTRUCT *single;
    int base;
};

int32_t softpoints[2 * MAXVERTICES];
float softdepths[MAXVERTICES];
int32_t softkeys[MAXFACES + 64], softorder[MAXFACES + 64];

// Maps one face from the shared projection, which drawsoftparts must have filled beforehand. A
// face with one corner too near the camera is dropped whole, since this path does not clip against
// depth.
void drawsoftface(const SOFTPARTSTRUCT &part, const FACESTRUCT &face, int mirror, bool headcam)
{
    const MATERIALSTRUCT *mat = part.single != nullptr ? part.single : part.mats[face.material];
    if (mat == nullptr || mat->shape == nullptr || mat->width <= 0 || mat->height <= 0)
        return;
    POINT2STRUCT dest[4], source[4];
    for (int k = 0; k < face.count; k++) {
        int v = part.base + face.vertex[k];
        if (headcam && softdepths[v] < 2.0f)
            return;
        if (!(softdepths[v] > 3.0f))
            return;
        dest[k] = {softpoints[2 * v], softpoints[2 * v + 1]};
        // Texture bytes are 256ths of the shape's size. For a width of 64, byte 128 gives column
        // 32 and byte 255 gives 63, so the result stays below the width.
        source[k] = {(face.uv[2 * k] * mat->width) >> 8, (face.uv[2 * k + 1] * mat->height) >> 8};
    }
    // RENDER_FrontFacing reads x and then y through each pointer, so y must directly follow x in
    // POINT2STRUCT. Three corners decide for a quad as well.
    if (!RENDER_FrontFacing(&dest[0].x, &dest[1].x, &dest[2].x, mirror))
        return;
    const POINT2STRUCT s0[3] = {source[0], source[1], source[2]}, d0[3] = {dest[0], dest[1], dest[2]};
    mapshapetri(mat->shape, s0, d0);
    if (face.count == 4) {
        // The second half of a quad shares the diagonal from corner 0 to corner 2 with the first.
        const POINT2STRUCT s1[3] = {source[0], source[2], source[3]}, d1[3] = {dest[0], dest[2], dest[3]};
        mapshapetri(mat->shape, s1, d1);
    }
}

// Projects, sorts and draws the parts' faces together, farthest first.
void drawsoftparts(const SOFTPARTSTRUCT *parts, const float *const *vertices, int nparts, const SCENEVIEWSTRUCT *view,
                   int mirror)
{
    int total = 0;
    for (int p = 0; p < nparts; p++) {
        VIEW_ProjectVertices(parts[p].mesh->vertexCount, vertices[p], view, softpoints + 2 * parts[p].base,
                             softdepths + parts[p].base);
        // The last part sets the total, so parts must be listed with rising bases and no gaps
        // between them.
        total = parts[p].base + parts[p].mesh->vertexCount;
    }
    // The changed rectangle grows by the points deeper than 3, the same limit drawsoftface
    // applies, so points at the camera do not stretch it.
    if (renderstate.staticframes != 0) {
        ZONE_OpenRect();
        for (int v = 0; v < total; v++)
            if (softdepths[v] > 3.0f)
                ZONE_GrowRect(softpoints[2 * v], softpoints[2 * v + 1]);
    }
    int n = 0;
    for (int p = 0; p < nparts; p++) {
        uint32_t faces = facecount(parts[p].mesh);
        for (uint32_t f = 0; f < faces && n < MAXFACES + 64; f++) {
            FACESTRUCT face = faceof(parts[p].mesh, f);
            float sum = 0;
            for (int k = 0; k < face.count; k++)
                sum += softdepths[parts[p].base + face.vertex[k]];
            // The mean depth lets triangles and quads compare on one scale: corners at 100, 102
            // and 104 give a key of 102.
            float key = face.count == 4 ? sum / 4 : sum / 3;
            // The clamp keeps the key within what an int32_t can hold before the conversion.
            key = key > 2e9f ? 2e9f : key < -2e9f ? -2e9f : key;
            softkeys[n] = static_cast<int32_t>(key);
            // The part number goes in the high half and the face number in the low half, so face 5
            // of part 1 is 65541. Sorting all parts in one list lets bat and body faces overlap
            // correctly by depth.
            softorder[n] = p << 16 | static_cast<int32_t>(f);
            n++;
        }
    }
    sortpairs(n, softkeys, softorder); // farthest first
    // Through the batter's eyes his own arms come right up to the camera.
    bool headcam = RENDER_FirstPersonView() != 0;
    for (int i = 0; i < n; i++) {
        const SOFTPARTSTRUCT &part = parts[softorder[i] >> 16];
        drawsoftface(part, faceof(part.mesh, static_cast<uint32_t>(softorder[i] & 0xFFFF)), mirror, headcam);
    }
}

// The quarter-unit view of a pass.
SCENEVIEWSTRUCT quarterview(const SCENEVIEWSTRUCT *view)
{
    SCENEVIEWSTRUCT v = *view;
    // Matches the factor of 4 that RENDER_UpdateBallTrail applies to ball positions. The change is
    // made on a copy, so the caller's view keeps its own scale.
    VIEW_SetUnitScale(&v, 4.0f);
    return v;
}

void drawball(const SCENEVIEWSTRUCT *view)
{
    if (acceleratorflag == 0) {
        RENDER_DrawBallSoft(view);
        return;
    }
    // An empty ring is filled on demand. If the index is still negative afterwards, the ball is
    // not live and nothing is drawn.
    if (balltrail.index < 0)
        RENDER_UpdateBallTrail();
    if (balltrail.index < 0)
        return;
    setstate(2, 2);
    const MOTIONMODELSTRUCT *ball = &motionmodels[0];
    if (ball->vertices == nullptr)
        return;
    static float posed[MAXVERTICES * 3];
    const MATERIALSTRUCT *mat = HEAD_EntryMaterial(86);
    bool trail = gamesettings.renderoptions[RENDEROPT_TRAIL] != 0;
    // i is the age of an entry. Counting down draws the oldest first and the current ball last,
    // over its trail; without the trail option only age 0 is drawn.
    for (int i = trail ? RENDER_TRAIL - 1 : 0; i >= 0; i--) {
        // Adding RENDER_TRAIL before subtracting keeps the remainder from going negative. In a
        // ring of 24 with index 2, age 5 is entry 21.
        int e = (balltrail.index + RENDER_TRAIL - i) % RENDER_TRAIL;
        RENDER_TransformRigid(ball, balltrail.matrices[e], posed);
        // Opacity falls with age: in a ring of 24, age 0 gives 255, age 12 gives 128 and age 23
        // gives 11.
        uint32_t alpha = static_cast<uint32_t>(255 - (255 * i) / RENDER_TRAIL);
        RENDER_DrawModelCard(ball, posed, nullptr, nullptr, mat, alpha << 24 | 0xFFFFFF, view);
    }
}

} // namespace

// Takes the sign of the cross product of edges ab and ac. For (0,0), (10,0), (0,10) it is 100,
// which faces front only when mirrored, because mirroring reverses the winding. The products are
// taken in 64 bits so that large screen coordinates do not overflow them.
int RENDER_FrontFacing(const int32_t *a, const int32_t *b, const int32_t *c, int mirror)
{
    int64_t cross = static_cast<int64_t>(b[0] - a[0]) * (c[1] - a[1]) - static_cast<int64_t>(b[1] - a[1]) * (c[0] - a[0]);
    return mirror ? cross >= 0 : cross < 0;
}

// Poses a mesh with one matrix: nine rotation values, then the translation from element 9. The
// caller provides room in out for three floats per vertex.
void RENDER_TransformRigid(const MOTIONMODELSTRUCT *mesh, const float *matrix, float *out)
{
    MATRIXSTRUCT m;
    memcpy(m.m, matrix, sizeof m.m);
    for (int i = 0; i < mesh->vertexCount; i++) {
        int16_t p[3];
        // Vertices lie 8 bytes apart, and the first six hold x, y and z as signed 16-bit numbers,
        // low byte first.
        for (int a = 0; a < 3; a++)
            p[a] = static_cast<int16_t>(mesh->vertices[8 * i + 2 * a] | mesh->vertices[8 * i + 2 * a + 1] << 8);
        VIEW_TransformVertices(1, out + 3 * i, p, &m);
    }
}

// Projects the vertices once, then sends each face to the polygon pipeline with its own texture
// coordinates and tint. Pass either single, which covers all faces, or mats, indexed by the face's
// material.
void RENDER_DrawModelCard(const MOTIONMODELSTRUCT *mesh, const float *vertices, const MATERIALSTRUCT *const *mats,
                          const uint32_t *tints, const MATERIALSTRUCT *single, uint32_t colour,
                          const SCENEVIEWSTRUCT *view)
{
    static MOSAICVERTEXSTRUCT projected[MAXVERTICES];
    static int32_t codes[MAXVERTICES];
    if (mesh->vertexCount > MAXVERTICES)
        return;
    VIEW_ProjectToVertices(mesh->vertexCount, vertices, projected, codes, view);
    uint32_t faces = facecount(mesh);
    // An address that no texture has, so the first face sets its texture even when that texture is
    // null.
    const void *current = reinterpret_cast<const void *>(1);
    for (uint32_t f = 0; f < faces; f++) {
        FACESTRUCT face = faceof(mesh, f);
        const MATERIALSTRUCT *mat = single != nullptr ? single : mats[face.material];
        MOSAICVERTEXSTRUCT v[4];
        int32_t c[4];
        // The corners are copied into v in order, so the index list is simply 0 to 3.
        int16_t idx[4] = {0, 1, 2, 3};
        uint32_t tint = colour;
        // A tint from the caller's table takes precedence over the material's colour. Full white
        // means no tint of its own and leaves the call's colour in force, as does drawing with
        // single.
        uint32_t own = tints != nullptr ? tints[face.material] : mat != nullptr ? mat->colour : 0xFFFFFFFFu;
        if (mat != nullptr && own != 0xFFFFFFFFu && single == nullptr)
            tint = own;
        for (int k = 0; k < face.count; k++) {
            // Works on copies, because faces sharing a projected vertex can need different texture
            // coordinates and tints there.
            v[k] = projected[face.vertex[k]];
            c[k] = codes[face.vertex[k]];
            v[k].colour = tint;
            v[k].unused = 0;
            v[k].u = face.uv[2 * k] * (1.0f / 256);
            v[k].v = face.uv[2 * k + 1] * (1.0f / 256);
        }
        void *texture = mat != nullptr ? mat->texture : nullptr;
        if (texture != current && mosaicdriver.MOSAIC_settexture != nullptr) {
            mosaicdriver.MOSAIC_settexture(texture);
            current = texture;
        }
        RENDER_DrawPolygon(face.count, idx, v, c, view);
    }
}

void RENDER_DrawFigureSoft(RENDERRECORDSTRUCT *record, const SCENEVIEWSTRUCT *view, MOTIONSTATESTRUCT *figure, int bat)
{
    int mirror = figure->actor != nullptr && (figure->flags & MOTIONFLAG_MIRROR) ? 1 : 0;
    SOFTPARTSTRUCT parts[2] = {{record->mesh, record->materials, nullptr, 0}, {}};
    const float *vertices[2] = {record->vertices, nullptr};
    int n = 1;
    static float batposed[MAXVERTICES * 3];
    const MOTIONMODELSTRUCT *batmesh = &motionmodels[2];
    // The bat joins only if both meshes fit the shared projection arrays; otherwise the figure is
    // drawn without it.
    if (bat && batmesh->vertices != nullptr && record->mesh->vertexCount + batmesh->vertexCount <= MAXVERTICES &&
        batmesh->vertexCount <= MAXVERTICES) {
        float m[12];
        RENDER_BatMatrix(figure, m);
        RENDER_TransformRigid(batmesh, m, batposed);
        // The bat's vertices start right after the figure's, so base is the figure's vertex count.
        parts[1] = {batmesh, nullptr, RENDER_BatTexture(figure), record->mesh->vertexCount};
        vertices[1] = batposed;
        n = 2;
    }
    drawsoftparts(parts, vertices, n, view, mirror);
}

void RENDER_DrawRigidSoft(const MOTIONMODELSTRUCT *mesh, const float *vertices, const MATERIALSTRUCT *material,
                          const SCENEVIEWSTRUCT *view)
{
    if (mesh->vertexCount > MAXVERTICES)
        return;
    SOFTPARTSTRUCT part = {mesh, nullptr, material, 0};
    drawsoftparts(&part, &vertices, 1, view, 0);
}

void RENDER_DrawBallSoft(const SCENEVIEWSTRUCT *view)
{
    if (balltrail.index < 0)
        RENDER_UpdateBallTrail();
    if (balltrail.index < 0)
        return;
    const float *m = balltrail.matrices[balltrail.index];
    int32_t point[2];
    float depth;
    // Elements 9 to 11 of the matrix are the ball's position, which is projected as a single
    // point.
    VIEW_ProjectVertices(1, m + 9, view, point, &depth);
    int width, height;
    RENDER_ScreenSize(&width, &height);
    // A measure of distance that allows for picture width and focal length. With a width of 640
    // and a focalY of 800 it equals the depth. Below 64 nothing is drawn, up to the detail limit
    // the ball's faces are drawn, and beyond that it becomes a dot.
    float s = 1.25f * static_cast<float>(width) * depth / view->focalY;
    if (!(s >= 64.0f))
        return; // at the camera
    const MOTIONMODELSTRUCT *ball = &motionmodels[0];
    if (s < 4800.0f * GFXOPT_BallDetailFactor(width) && ball->vertices != nullptr && ball->vertexCount <= MAXVERTICES) {
        static float posed[MAXVERTICES * 3];
        RENDER_TransformRigid(ball, m, posed);
        RENDER_DrawRigidSoft(ball, posed, HEAD_EntryMaterial(86), view);
        return;
    }
    // Too small for its faces: a dot of the ball's colour, 2.4 pixels of a
    // 640 x 480 picture across, scaled with the picture.
    int w = static_cast<int>(2.4f * static_cast<float>(width) / 640.0f);
    int h = static_cast<int>(2.4f * static_cast<float>(height) / 480.0f);
    // Truncation gives 2 pixels at a width of 640 and 0 at 320 x 0.6 or so; the floor of 1 keeps
    // the dot visible in small pictures.
    w = w < 1 ? 1 : w;
    h = h < 1 ? 1 : h;
    fillrect(point[0] - w / 2, point[1] - h / 2, w, h, rgbcolour(0xffe7efe7));
    if (renderstate.staticframes != 0)
        ZONE_AddRect(point[0] - w / 2, point[1] - h / 2, w, h);
}

// Puts the ball's marker among the band's figures, which run from large z to small. With figures
// at z 10 and 5 in slots 0 and 1 and the ball at 7, the second moves to slot 2 and the ball takes
// slot 1.
void RENDER_InsertBall(void **slots)
{
    const int32_t bz = gamestate.ball.position[2];
    // A band whose slots are all taken has no room for the ball: its
    // figures are not pushed out for it.
    bool room = false;
    for (int s = 0; s < RENDER_BANDSLOTS; s++)
        room |= slots[s] == nullptr;
    if (!room)
        return;
    // Figures nearer the camera end (smaller z) move up one slot.
    int target = 0;
    // Walking down from the top means the slot above has already been vacated when a figure moves
    // up.
    for (int s = RENDER_BANDSLOTS - 1; s >= 0; s--) {
        void *f = slots[s];
        if (f == nullptr || f == RENDER_BALLSLOT)
            continue;
        int32_t *p = RENDER_FigurePosition(static_cast<MOTIONSTATESTRUCT *>(f));
        if (p[2] < bz) {
            if (s + 1 < RENDER_BANDSLOTS)
                slots[s + 1] = f;
            slots[s] = nullptr;
            continue;
        }
        // The first figure at or beyond the ball's depth ends the walk, and the ball goes directly
        // above it. If there is none, target stays 0.
        target = s + 1;
        break;
    }
    slots[target] = RENDER_BALLSLOT;
}

void RENDER_DrawPlayersAndBall(const SCENEVIEWSTRUCT *frameview)
{
    SCENEVIEWSTRUCT view = quarterview(frameview);
    bool accelerator = acceleratorflag != 0;
    for (int band = 0; band < RENDER_BANDS; band++) {
        void **slots = renderbands[band];
        if (band == 0 && gamestate.ball.live)
            RENDER_InsertBall(slots);
        int k = 0;
        for (int s = 0; s < RENDER_BANDSLOTS; s++) {
            void *f = slots[s];
            if (f == nullptr)
                continue;
            // The step is 0 for the first occupied slot, then -20, -40 and so on, which separates
            // figures lying at nearly the same depth. It restarts in each band.
            if (accelerator)
                setstate(24, -20 * k);
            k++;
            // The marker is not a figure, so it must be handled before the cast below.
            if (f == RENDER_BALLSLOT) {
                drawball(&view);
                continue;
            }
            MOTIONSTATESTRUCT *figure = static_cast<MOTIONSTATESTRUCT *>(f);
            RENDERRECORDSTRUCT *r = figure->renderRecords[band];
            if (r == nullptr || r->mesh == nullptr)
                continue;
            bool bat = band == 0 && (figure->flags & MOTIONFLAG_BAT) && figure->actor != nullptr;
            if (!accelerator) {
                RENDER_DrawFigureSoft(r, &view, figure, bat);
                continue;
            }
            bool mirror = figure->actor != nullptr && (figure->flags & MOTIONFLAG_MIRROR);
            // Mirrored figures have reversed winding and so need the other value of this state.
            setstate(2, mirror ? 1 : 2);
            RENDER_DrawModelCard(r->mesh, r->vertices, r->materials, r->colours, nullptr, 0xFFFFFFFF, &view);
            if (bat && motionmodels[2].vertices != nullptr && motionmodels[2].vertexCount <= MAXVERTICES) {
                static float posed[MAXVERTICES * 3];
                float m[12];
                RENDER_BatMatrix(figure, m);
                RENDER_TransformRigid(&motionmodels[2], m, posed);
                const MATERIALSTRUCT *mat = RENDER_BatTexture(figure);
                RENDER_DrawModelCard(&motionmodels[2], posed, nullptr, nullptr, mat, mat != nullptr ? mat->colour : 0xFFFFFFFF,
                                     &view);
            }
        }
        // The marker must not stay behind in renderbands, where it would be taken for a figure
        // pointer.
        if (band == 0)
            for (int s = 0; s < RENDER_BANDSLOTS; s++)
                if (slots[s] == RENDER_BALLSLOT)
                    slots[s] = nullptr;
    }
    if (accelerator) {
        // Puts both states back to 0, so the last figure's settings do not carry over into later
        // drawing.
        setstate(2, 0);
        setstate(24, 0);
    }
}

// Builds the rotation about an axis given in 65536ths, with 65536 angle steps to a turn. The axis
// must have unit length for a pure rotation. Axis (0, 0, 65536) with angle 16384, a quarter turn,
// gives rows (0, 1, 0), (-1, 0, 0), (0, 0, 1). Elements 9 to 11 are left to the caller.
void RENDER_BallSpinMatrix(const int32_t axis[3], int angle, float *out)
{
    double x = axis[0] / 65536.0, y = axis[1] / 65536.0, z = axis[2] / 65536.0;
    double t0 = angle * TWOPI / 65536.0, c = cos(t0), s = sin(t0), t = 1 - c;
    const double m[9] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, t * y * x - s * z, t * y * y + c,
                         t * y * z + s * x, t * z * x + s * y, t * z * y - s * x, t * z * z + c};
    for (int i = 0; i < 9; i++)
        out[i] = static_cast<float>(m[i]);
}

void RENDER_EulerMatrix(float *out, int a, int b, int c, int mirror)
{
    // The joint rotation of the skeleton without its body scales.
    MOTION_JointRotation(a, b, c, 1024, 65536, 65536, mirror, out);
}

void RENDER_BatMatrix(MOTIONSTATESTRUCT *figure, float *out)
{
    enum { BATJOINT = 19 };
    bool mirror = (figure->flags & MOTIONFLAG_MIRROR) != 0;
    // Without a usable bat joint the result is the zero-angle rotation at the origin, so out is
    // filled in either case.
    if (figure->skeleton == nullptr || figure->skeleton->jointCount <= BATJOINT || figure->angles == nullptr) {
        RENDER_EulerMatrix(out, 0, 0, 0, mirror);
        for (int a = 0; a < 3; a++)
            out[9 + a] = 0;
        return;
    }
    const int16_t *ang = figure->angles[BATJOINT];
    // The figure's facing is added to the joint's third angle, with its sign flipped for a
    // mirrored figure. A facing of 256 adds 10240 normally and 6144 when mirrored.
    int third = ang[2] + 8 * (mirror ? 1024 - figure->facing : 1024 + figure->facing);
    RENDER_EulerMatrix(out, ang[0], ang[1], third, mirror);
    for (int a = 0; a < 3; a++)
        out[9 + a] = figure->jointMatrices[BATJOINT][9 + a];
}

const MATERIALSTRUCT *RENDER_BatTexture(const MOTIONSTATESTRUCT *figure)
{
    // One record per bat code, kept between calls. The returned pointer stays valid and is never
    // null, but a later call with the same code rewrites the record.
    static MATERIALSTRUCT bats[4];
    static const int entries[4] = {91, 90, 89, 88};
    static const uint32_t colours[4] = {0xffe68120, 0xffd5a652, 0xffffcc68, 0xff04040a};
    int code = 0;
    if (figure->actor != nullptr && figure->actor->card != nullptr)
        code = static_cast<int>((figure->actor->card->words[5] >> 25) & 3);
    // The code is two bits of the card word: 0x04000000 gives 2, hence entry 89 and colour
    // 0xffffcc68. The entry is copied so that the new colour does not alter the shared material.
    const MATERIALSTRUCT *m = HEAD_EntryMaterial(entries[code]);
    bats[code] = m != nullptr ? *m : MATERIALSTRUCT{entries[code], 0, 0, nullptr, nullptr, 0};
    bats[code].colour = colours[code];
    return &bats[code];
}

// Works out the ball's new pose and appends it to the ring as four quarter steps. A ball that is
// not live empties the ring.
void RENDER_UpdateBallTrail(void)
{
    const BALLSTRUCT &ball = gamestate.ball;
    BALLTRAILSTRUCT &t = balltrail;
    if (!ball.live) {
        t.index = -1;
        return;
    }
    int ticks = gameticks.frameticks > 0 ? gameticks.frameticks : 1;
    float m[12];
    bool axis = ball.spinAxis[0] != 0 || ball.spinAxis[1] != 0 || ball.spinAxis[2] != 0;
    // Without spin, a ball higher than 8 tumbles at a rate that follows the frame's ticks; at or
    // below 8 it keeps its last orientation.
    if (ball.spin == 0) {
        if (ball.position[1] > 8) {
            t.tumble[0] = static_cast<int16_t>(t.tumble[0] + 4 * ticks);
            t.tumble[1] = static_cast<int16_t>(t.tumble[1] + 40 * ticks);
            t.tumble[2] = static_cast<int16_t>(t.tumble[2] + ticks);
        }
        RENDER_EulerMatrix(m, t.tumble[0], t.tumble[1], t.tumble[2], 0);
    } else if (axis && t.index >= 0) {
        // The 16-bit angle wraps round at a full turn, matching the 65536 steps of
        // RENDER_BallSpinMatrix.
        t.spin = static_cast<uint16_t>(t.spin - 10 * ball.spin);
        RENDER_BallSpinMatrix(ball.spinAxis, t.spin, m);
    } else {
        // Each angle drifts by -1, 0 or 1.
        for (int16_t &a : t.tumble)
            a = static_cast<int16_t>(a + static_cast<int>(getpresentationrandom() % 3) - 1);
        RENDER_EulerMatrix(m, t.tumble[0], t.tumble[1], t.tumble[2], 0);
    }
    for (int a = 0; a < 3; a++)
        m[9 + a] = 4.0f * static_cast<float>(ball.position[a]);
    // On the first update every entry gets the same pose, so the trail starts at the ball and not
    // at leftover positions.
    if (t.index < 0) {
        for (auto &e : t.matrices)
            memcpy(e, m, sizeof m);
        t.index = 0;
        return;
    }
    // Saved before t.index moves on, since all four steps start from this position.
    float previous[3];
    memcpy(previous, t.matrices[t.index] + 9, sizeof previous);
    // All four entries share the new rotation, while the position is interpolated. Moving from 100
    // to 108 stores 102, 104, 106 and 108, so the newest entry is exactly the current position.
    for (int j = 1; j <= 4; j++) {
        t.index = (t.index + 1) % RENDER_TRAIL;
        float *e = t.matrices[t.index];
        memcpy(e, m, 9 * sizeof(float));
        float f = static_cast<float>(j) / 4;
        for (int a = 0; a < 3; a++)
            e[9 + a] = (1 - f) * previous[a] + f * m[9 + a];
    }
}
