// The player preview's drawing: the pose turned into joint matrices, the
// dress's part skinned by them, seen through the preview's camera and
// painted back to front with its textures, and the bat in the hands of the
// batting dress.
#include <cmath>
#include <cstring>

#include "game/render/figure.h"
#include "game/render/view.h"
#include "game/screens/femodel.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/tri.h"
#include "lib/gfx/window.h"

namespace {

enum { BATJOINT = 19, HANDJOINT = 8, SCREENW = 640, SCREENH = 480 };
constexpr float OFFSETX = 170.0f; // the figure stands right of the screen's centre

uint16_t rd16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The joint matrices of the pose, as the game builds a figure's (facing
// from the turn; the root's x turns with the figure's side, as in the
// game), and the hand that holds the bat.
void buildjoints(FEMODELSTRUCT *m, const MOTIONSKELETONSTRUCT &sk)
{
    const int32_t length = m->lengthscale != 0 ? m->lengthscale : 65536;
    const int32_t girth = m->girthscale != 0 ? m->girthscale : 65536;
    int joints = sk.jointCount < MOTION_MAXJOINTS ? sk.jointCount : int{MOTION_MAXJOINTS};
    const int32_t root[3] = {m->mirror ? m->root[0] : -m->root[0], m->root[1], m->root[2]};
    MOTION_PoseJoints(&sk, joints, m->angles, m->turn, length, girth, m->mirror, root, m->joints, nullptr);
    if (HANDJOINT < joints)
        memcpy(m->hand, m->joints[HANDJOINT] + 9, sizeof m->hand);
}

// The bat's own rotation: the bat joint's angles without the body scales,
// placed at the kept hand.
void batmatrix(const FEMODELSTRUCT *m, int joints, float *out)
{
    const int16_t *a = joints > BATJOINT ? m->angles[BATJOINT] : m->angles[0];
    MOTION_JointRotation(a[0], a[1], a[2], m->turn, 65536, 65536, m->mirror, out);
    memcpy(out + 9, m->hand, sizeof m->hand);
}

// The work of one frame: posed vertices of the figure and the bat, their
// screen points and depths, and the faces' sort keys.
struct DRAWWORKSTRUCT {
    float vertices[3 * FEMODEL_MAXVERTICES];
    int32_t points[2 * FEMODEL_MAXVERTICES];
    float depths[FEMODEL_MAXVERTICES];
    int32_t keys[FEMODEL_MAXFACES], faces[FEMODEL_MAXFACES];
};
DRAWWORKSTRUCT work;

// Face f of a part: its corners, texture bytes and material word.
int faceof(const MOTIONMODELSTRUCT &part, uint32_t f, int vertex[4], uint8_t uv[8], int *material)
{
    if (f < part.triangleCount) {
        const uint8_t *t = part.triangles + 14 * f;
        for (int k = 0; k < 3; k++)
            vertex[k] = rd16(t + 2 * k);
        *material = rd16(t + 6);
        memcpy(uv, t + 8, 6);
        return 3;
    }
    const uint8_t *q = part.quads + 18 * (f - part.triangleCount);
    for (int k = 0; k < 4; k++)
        vertex[k] = rd16(q + 2 * k);
    memcpy(uv, q + 8, 8);
    *material = rd16(q + 16);
    return 4;
}

} // namespace

void FEMODEL_Draw(FEMODELSTRUCT *m, int x, int y, int width, int height)
{
    if (m == nullptr || !m->textured || m->motionend == nullptr)
        return;
    const MOTIONMODELSTRUCT &figure = m->parts[m->dress];
    const MOTIONMODELSTRUCT &bat = m->parts[0];
    if (figure.skeleton >= MOTION_SKELETONS)
        return;
    const MOTIONSKELETONSTRUCT &sk = m->skeletons[figure.skeleton];
    buildjoints(m, sk);
    int joints = sk.jointCount < MOTION_MAXJOINTS ? sk.jointCount : int{MOTION_MAXJOINTS};

    // The figure, then (batting) the bat after it in the same buffers.
    int nfigure = figure.vertexCount, nbat = 0;
    if (nfigure > FEMODEL_MAXVERTICES)
        return;
    RENDER_PoseModel(&figure, m->joints, joints, work.vertices);
    bool withbat = m->dress == FEMODEL_DRESSBATTING && bat.vertexCount > 0 &&
                   nfigure + bat.vertexCount <= FEMODEL_MAXVERTICES;
    if (withbat) {
        float matrix[12];
        batmatrix(m, joints, matrix);
        RENDER_TransformRigid(&bat, matrix, work.vertices + 3 * nfigure);
        nbat = bat.vertexCount;
    }

    SCENEVIEWSTRUCT view;
    const int32_t *c = m->camera;
    VIEW_Setup(&view, static_cast<float>(c[3] * VIEW_ANGLE16), static_cast<float>(c[4] * VIEW_ANGLE16),
               static_cast<float>(c[5] * VIEW_ANGLE16), static_cast<float>(c[0]), static_cast<float>(c[1]),
               static_cast<float>(c[2]), SCREENW, SCREENH, OFFSETX, 0.0f, static_cast<float>(c[6] * VIEW_ANGLE16),
               static_cast<float>(c[7] * VIEW_ANGLE16));
    VIEW_ProjectVertices(nfigure + nbat, work.vertices, &view, work.points, work.depths);

    // Every face with its depth (a triangle's by thirds, a quad's by
    // quarters), farthest first.
    int n = 0;
    const MOTIONMODELSTRUCT *parts[2] = {&figure, &bat};
    for (int p = 0; p < (withbat ? 2 : 1); p++) {
        uint32_t faces = parts[p]->triangleCount + parts[p]->quadCount;
        int base = p == 0 ? 0 : nfigure;
        for (uint32_t f = 0; f < faces && n < FEMODEL_MAXFACES; f++) {
            int vertex[4], material;
            uint8_t uv[8];
            int corners = faceof(*parts[p], f, vertex, uv, &material);
            float sum = 0;
            for (int k = 0; k < corners; k++)
                sum += work.depths[base + vertex[k]];
            float key = corners == 4 ? sum * 0.25f : sum * 0.3333333432674408f;
            key = key > 2e9f ? 2e9f : key < -2e9f ? -2e9f : key;
            work.keys[n] = static_cast<int32_t>(key);
            work.faces[n] = p << 16 | static_cast<int32_t>(f);
            n++;
        }
    }
    sortpairs(n, work.keys, work.faces);

    // Inside the rectangle and inside the clip already set: the screen's
    // redraw of one zone draws only that zone, so that what stands in
    // front of the rectangle (a message box) is not drawn over.
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    const WINDOWSTRUCT &w = windowcurrent;
    setclip(x > w.minx ? x : w.minx, y > w.miny ? y : w.miny, x + width < w.maxx ? x + width : w.maxx,
            y + height < w.maxy ? y + height : w.maxy);
    for (int i = 0; i < n; i++) {
        int p = work.faces[i] >> 16, base = p == 0 ? 0 : nfigure;
        int vertex[4], material;
        uint8_t uv[8];
        int corners = faceof(*parts[p], static_cast<uint32_t>(work.faces[i] & 0xFFFF), vertex, uv, &material);
        const SHAPESTRUCT *texture =
            p == 1 ? m->slots[FEMODEL_SLOTBAT]
                   : m->slots[femodelmaterialslots[material >= 0 && material < FEMODEL_MATERIALS ? material : 0]];
        if (texture == nullptr || texture->type != windowcurrent.type)
            continue;
        int w = shapewidth(texture), h = shapeheight(texture);
        POINT2STRUCT dest[4] = {}, source[4] = {};
        bool visible = true;
        for (int k = 0; k < corners; k++) {
            int v = base + vertex[k];
            // Nothing behind the camera's near plane is drawn.
            if (!(work.depths[v] > VIEW_NEAR))
                visible = false;
            dest[k] = {work.points[2 * v], work.points[2 * v + 1]};
            source[k] = {(uv[2 * k] * w) >> 8, (uv[2 * k + 1] * h) >> 8};
        }
        if (!visible)
            continue;
        const POINT2STRUCT s0[3] = {source[0], source[1], source[2]}, d0[3] = {dest[0], dest[1], dest[2]};
        mapshapetri(texture, s0, d0);
        if (corners == 4) {
            const POINT2STRUCT s1[3] = {source[0], source[2], source[3]}, d1[3] = {dest[0], dest[2], dest[3]};
            mapshapetri(texture, s1, d1);
        }
    }
    restorewindowstate(saved);
}
