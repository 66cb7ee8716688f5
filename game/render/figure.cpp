// The figures of a frame: those outside the view are dropped, the rest
// ordered by distance, each given its level of detail and skinned into a
// render record. The records are
// reserved once with the motion bank: 74 vertex buffers in four capacity
// classes, so a busy class falls back to a coarser mesh instead of
// allocating in the frame.
#include <cstring>

#include "game/present/camera.h"
#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/window.h"

// Chooses which players and umpires a frame shows, and poses a mesh for each into a record from a
// fixed pool. RENDER_AllocModelRends must have filled the pool first; without it no figure gets a
// record. RENDER_SortDepthBands then does the frame's work: it frees the records of the call
// before, projects a few points per figure, sorts by depth, and works from the nearest outward
// through mesh choice, RENDER_TakeRecord and RENDER_SkinFigure. Its results are left in
// renderbands and in each figure's renderRecords, and they hold only until the next call.
RENDERRECORDSTRUCT *modelrends = nullptr;
uint8_t *modelrendsused = nullptr;
void *renderbands[RENDER_BANDS][RENDER_BANDSLOTS];

// Each pair is a number of records and the vertices each can hold. The numbers must add up to
// RENDER_RECORDS (26 + 18 + 16 + 14 = 74), since the whole pool is searched. Capacities must rise,
// so that the first free fit is also the smallest: a 300-vertex mesh tries the 306 class before
// 430 and 702.
const int32_t RENDER_RECORDCLASS[RENDER_RECORDCLASSES][2] = {{26, 116}, {18, 306}, {16, 430}, {14, 702}};

namespace {

float *modelbuffer = nullptr;

// Models of each kind of figure, nearest level first.
const int PLAYERMESHES[3][4] = {{14, 16, 15, 22}, {17, 10, 9, 21}, {11, 8, 12, 13}};
// The second row is for variant 1, which RENDER_UmpireVariant gives to umpire 0 alone.
const int UMPIREMESHES[2][4] = {{7, 5, 6, 18}, {19, 3, 4, 23}};

struct SORTFIGURESTRUCT {
    MOTIONSTATESTRUCT *state;
    int umpire; // -1 for a player, else the umpire's number
};

// A depth, or a measure made from one, as a whole number, toward zero. A
// view from far outside the park (or one whose field of view is nearly
// shut) gives depths beyond any integer; those sort at the far end, or the
// near end when they lie behind the eye, and what is not a number at the
// far end.
int32_t depthint(double d)
{
    const double most = 2e9;
    // Written as a negated test because every comparison with a not-a-number is false, which sends
    // it here. Both limits lie inside the 32-bit range, so the cast below is always defined.
    if (!(d < most))
        return 2000000000;
    if (d < -most)
        return -2000000000;
    return static_cast<int32_t>(d);
}

RENDERRECORDSTRUCT *cascade(const int meshes[4], MOTIONSTATESTRUCT *figure, int32_t m)
{
    const int32_t *t = renderstate.lodthresholds;
    const int32_t limits[3] = {64 * t[0], 64 * t[1], 64 * t[2]};
    // Starts at the first level whose limit exceeds the measure and moves on when no record can be
    // had, never back to a finer mesh. With thresholds 50, 100 and 200 the limits are 3200, 6400
    // and 12800, so a measure of 5000 starts at the second mesh. The last level has no limit.
    for (int k = 0; k < 4; k++) {
        if (k < 3 && m >= limits[k])
            continue;
        RENDERRECORDSTRUCT *r = RENDER_TakeRecord(&motionmodels[meshes[k]], figure, m);
        if (r != nullptr)
            return r;
    }
    return nullptr;
}

} // namespace

void RENDER_AllocModelRends(void)
{
    // Freeing first makes a repeated call replace the pool instead of leaking it.
    RENDER_FreeModelRends();
    int32_t floats = 0;
    for (const auto &c : RENDER_RECORDCLASS)
        floats += c[0] * c[1] * 3;
    // The extra byte per record holds the in-use flags, which sit straight after the records in
    // the same block. Freeing modelrends therefore frees modelrendsused too.
    modelrends = static_cast<RENDERRECORDSTRUCT *>(
        reservememadr("ModelRends", RENDER_RECORDS * (sizeof(RENDERRECORDSTRUCT) + 1), 0));
    modelbuffer = static_cast<float *>(reservememadr("MdlBuf", floats * 4, 0));
    if (modelrends == nullptr || modelbuffer == nullptr) {
        RENDER_FreeModelRends();
        return;
    }
    modelrendsused = reinterpret_cast<uint8_t *>(modelrends + RENDER_RECORDS);
    float *buffer = modelbuffer;
    int n = 0;
    // The one float buffer is dealt out in class order, three floats a vertex: 25232 vertices, or
    // 75696 floats, over the four classes.
    for (const auto &c : RENDER_RECORDCLASS)
        for (int i = 0; i < c[0]; i++, n++) {
            modelrends[n] = {};
            modelrends[n].capacity = c[1];
            modelrends[n].vertices = buffer;
            buffer += 3 * c[1];
        }
    memset(modelrendsused, 0, RENDER_RECORDS);
}

void RENDER_FreeModelRends(void)
{
    if (modelrends != nullptr)
        freememadr(modelrends);
    if (modelbuffer != nullptr)
        freememadr(modelbuffer);
    modelrends = nullptr;
    modelrendsused = nullptr;
    modelbuffer = nullptr;
}

// Takes the first free record large enough and marks it used; nothing gives it back until
// RENDER_SortDepthBands clears the flags. Null means no pool, an unloaded mesh or no room, which
// the callers take as a cue to try a coarser mesh or leave the figure out.
RENDERRECORDSTRUCT *RENDER_TakeRecord(const MOTIONMODELSTRUCT *mesh, MOTIONSTATESTRUCT *figure, int32_t measure)
{
    if (modelrends == nullptr || mesh == nullptr || mesh->vertices == nullptr)
        return nullptr;
    for (int i = 0; i < RENDER_RECORDS; i++) {
        RENDERRECORDSTRUCT &r = modelrends[i];
        if (modelrendsused[i] || r.capacity < mesh->vertexCount)
            continue;
        modelrendsused[i] = 1;
        r.mesh = mesh;
        // The subtraction turns the umpire pointer into an index, so it must point into
        // gamestate.umpires.
        HEAD_BindMaterials(r.materials, figure->actor, measure,
                           figure->umpire != nullptr ? RENDER_UmpireVariant(static_cast<int>(figure->umpire - gamestate.umpires)) : 0);
        for (int m = 0; m < RENDER_MATERIALS; m++)
            r.colours[m] = r.materials[m] != nullptr ? r.materials[m]->colour : 0xFFFFFFFFu;
        return &r;
    }
    return nullptr;
}

int RENDER_UmpireVariant(int k)
{
    return k == 0 ? 1 : 0;
}

int RENDER_FirstPersonView(void)
{
    const CAMERASTRUCT &c = camerastate;
    // The range test depends on the order of the camera mode values between CAMMODE_BATTING and
    // CAMMODE_FIELD3.
    if (c.mode < CAMMODE_BATTING || c.mode > CAMMODE_FIELD3 || CAMERA_RunningBatter() == nullptr)
        return 0;
    if (c.mode == CAMMODE_BATTING)
        return c.viewChoice[0] == CAMVIEW_HEAD;
    // In the derby the batting view's Head Cam follows the batter round the
    // bases too.
    return CAMERA_GetSideCamera(1) == CAMVIEW_HEAD ||
           (gamestate.play.b[PLAY_DERBY] != 0 && c.viewChoice[0] == CAMVIEW_HEAD);
}

RENDERRECORDSTRUCT *RENDER_PickPlayerMesh(MOTIONSTATESTRUCT *figure, int32_t measure)
{
    // The batter whose eyes the camera looks through is a pair of arms and
    // a bat: the close first-person mesh, whatever his distance.
    enum { FIRSTPERSONMESH = 20 };
    if (figure->actor != nullptr && figure->actor == CAMERA_HeadCamPlayer()) {
        // In the derby the head camera's player gets this mesh at once; elsewhere it also takes a
        // first-person view, shot 0 and no replay. There is no fallback to the ordinary meshes if
        // a record cannot be had.
        bool replay = gamestate.play.b[PLAY_REPLAY] != 0;
        if (gamestate.play.b[PLAY_DERBY] != 0 ||
            (RENDER_FirstPersonView() && CAMERA_GetCurrentShot() == 0 && !replay))
            return RENDER_TakeRecord(&motionmodels[FIRSTPERSONMESH], figure, measure);
    }
    uint8_t look = figure->actor != nullptr ? figure->actor->appearance : 0;
    // Bit 1 of the appearance decides first and bit 0 counts only when it is set: 0 and 1 give
    // kind 0, 3 gives kind 1, 2 gives kind 2.
    int kind = !(look & 2) ? 0 : (look & 1) ? 1 : 2;
    return cascade(PLAYERMESHES[kind], figure, measure);
}

RENDERRECORDSTRUCT *RENDER_PickUmpireMesh(MOTIONSTATESTRUCT *figure, int32_t measure, int variant)
{
    return cascade(UMPIREMESHES[variant ? 1 : 0], figure, measure);
}

int32_t *RENDER_FigurePosition(MOTIONSTATESTRUCT *figure)
{
    return MOTION_Position(figure);
}

void RENDER_SkinFigure(RENDERRECORDSTRUCT *record, MOTIONSTATESTRUCT *figure, int mirror)
{
    const MOTIONMODELSTRUCT *mesh = record->mesh;
    int32_t *position = MOTION_Position(figure);
    if (position == nullptr || figure->skeleton == nullptr)
        return;
    MOTION_JointPositions(figure, position, mirror);
    const MOTIONSKELETONSTRUCT &sk = motionskeletons[mesh->skeleton];
    // The smaller joint count keeps the loop inside both skeletons. Vertices of joints left out
    // are set to zero by RENDER_PoseModel.
    int joints = sk.jointCount < figure->skeleton->jointCount ? sk.jointCount : figure->skeleton->jointCount;
    RENDER_PoseModel(mesh, figure->jointMatrices, joints, record->vertices);
}

// Vertices are stored in joint order, so the counts alone say which matrix moves which: counts of
// 10 and 5 put vertices 0 to 9 on joint 0 and 10 to 14 on joint 1. Blending must come after this
// pass, as it reads posed positions.
int RENDER_PoseModel(const MOTIONMODELSTRUCT *mesh, const float (*matrices)[12], int joints, float *out)
{
    const uint8_t *v = mesh->vertices;
    int total = mesh->vertexCount;
    int done = 0;
    for (int j = 0; j < joints && done < total; j++) {
        // Counts, like the coordinates, are 16-bit with the low byte first. A vertex takes 8
        // bytes, of which the first six are read here.
        int n = mesh->jointCounts[2 * j] | mesh->jointCounts[2 * j + 1] << 8;
        if (n > total - done)
            n = total - done;
        MATRIXSTRUCT m;
        memcpy(m.m, matrices[j], sizeof m.m);
        for (int i = 0; i < n; i++) {
            int16_t p[3];
            for (int a = 0; a < 3; a++)
                p[a] = static_cast<int16_t>(v[8 * (done + i) + 2 * a] | v[8 * (done + i) + 2 * a + 1] << 8);
            VIEW_TransformVertices(1, out + 3 * (done + i), p, &m);
        }
        done += n;
    }
    for (int i = done; i < total; i++)
        out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = 0;
    // Blended vertices: the weighted sum of their own and their sources'
    // posed positions, weights in 32768ths.
    const uint8_t *list = mesh->blendLists;
    for (uint32_t k = 0; k < mesh->blendCount; k++) {
        int n = mesh->blendCounts[2 * k] | mesh->blendCounts[2 * k + 1] << 8;
        // The target is also the first source: its index opens the list and is read again at p = 0
        // with its own weight. A weight of 16384 is one half.
        int target = list[0] | list[1] << 8;
        float sum[3] = {0, 0, 0};
        for (int p = 0; p < n; p++) {
            int index = list[4 * p] | list[4 * p + 1] << 8;
            float w = static_cast<float>(list[4 * p + 2] | list[4 * p + 3] << 8) * 3.0517578125e-05f;
            if (index < total)
                for (int a = 0; a < 3; a++)
                    sum[a] += w * out[3 * index + a];
        }
        // Stored only after the sum is complete, since the target's own position is part of it. A
        // later entry that names this vertex gets the blended position, so the order of the lists
        // matters.
        if (target < total)
            for (int a = 0; a < 3; a++)
                out[3 * target + a] = sum[a];
        list += 4 * n;
    }
    return total;
}

void RENDER_SortDepthBands(void)
{
    if (modelrendsused != nullptr)
        memset(modelrendsused, 0, RENDER_RECORDS);
    memset(renderbands, 0, sizeof renderbands);
    SORTFIGURESTRUCT figures[RENDER_FIGURES];
    float points[RENDER_FIGURES * 9 * 3];
    int count = 0;
    // Each figure gives nine points in quarter units: one for its depth, then the corners of a box
    // 64 to each side, 32 down and 128 up. The bits of k choose the side on x, y and z.
    // RENDER_FIGURES must cover all actors and umpires, as count is not checked.
    auto add = [&](MOTIONSTATESTRUCT *state, const int32_t *p, int umpire) {
        for (RENDERRECORDSTRUCT *&r : state->renderRecords)
            r = nullptr;
        float *q = points + 27 * count;
        float x = 4.0f * static_cast<float>(p[0]), y = 4.0f * static_cast<float>(p[1]), z = 4.0f * static_cast<float>(p[2]);
        q[0] = x;
        q[1] = umpire < 0 ? y + 64 : y;
        q[2] = z;
        for (int k = 0; k < 8; k++) {
            q[3 + 3 * k] = x + ((k & 1) ? 64 : -64);
            q[4 + 3 * k] = y + ((k & 2) ? 128 : -32);
            q[5 + 3 * k] = z + ((k & 4) ? 64 : -64);
        }
        figures[count++] = {state, umpire};
    };
    for (ACTORSTRUCT &a : gamestate.actors)
        if (a.lineupword & 0x40)
            add(&a.motion, a.position, -1);
    for (int k = 0; k < GAME_UMPIRES; k++)
        if (gamestate.umpires[k].active & 1)
            add(&gamestate.umpires[k].motion, gamestate.umpires[k].position, k);
    if (count == 0 || modelrends == nullptr)
        return;

    SCENEVIEWSTRUCT view;
    RENDER_CameraView(&view);
    int width, height;
    RENDER_ScreenSize(&width, &height);
    // The scale must match the factor of 4 used for the points.
    VIEW_SetUnitScale(&view, 4.0f);
    int32_t screen[RENDER_FIGURES * 9 * 2], codes[RENDER_FIGURES * 9];
    float depths[RENDER_FIGURES * 9];
    VIEW_ProjectVerticesCoded(9 * count, points, &view, screen, depths, codes);

    int32_t keys[RENDER_FIGURES], order[RENDER_FIGURES];
    for (int i = 0; i < count; i++) {
        keys[i] = depthint(depths[9 * i]);
        order[i] = i;
    }
    sortpairs(count, keys, order); // deepest first
    ACTORSTRUCT *batter = gamestate.batter;
    ACTORSTRUCT *headcam = CAMERA_HeadCamPlayer();
    bool replay = gamestate.play.b[PLAY_REPLAY] != 0;
    bool battingview = camerastate.wantBattingView != 0;
    // The batting view looks over the catcher's shoulder (or through the
    // batter's eyes in the derby): he would fill the picture.
    bool hidecatcher = (battingview && CAMERA_GetCurrentShot() == 0 && !replay && !CAMERA_TVCameraOn()) ||
                       (gamestate.play.b[PLAY_DERBY] != 0 && headcam != nullptr && !replay);
    // The order is deepest first, so running backwards lets the nearest figures claim the detailed
    // records before the pool runs low. Slots keep the sorted position s, and a figure that is
    // skipped leaves its slot null.
    for (int s = count - 1; s >= 0; s--) {
        const SORTFIGURESTRUCT &f = figures[order[s]];
        int first = 9 * order[s];
        // The product needs 64 bits, as a clamped depth alone can be 2000000000. At height 480 the
        // factor is 600; with focalY 600 a depth of 4000 measures 4000, and with 1200 it measures
        // 2000, so a longer lens brings in a finer mesh.
        int64_t m64 = static_cast<int64_t>(height * 300 / 240) * depthint(depths[first]);
        int32_t m = depthint(static_cast<float>(m64) / view.focalY);
        int32_t shared = codes[first];
        // A bit survives only if all nine points share it, which means the whole box lies beyond
        // one edge of the view. A box that straddles an edge is kept.
        for (int k = 1; k < 9; k++)
            shared &= codes[first + k];
        ACTORSTRUCT *actor = f.umpire < 0 ? f.state->actor : nullptr;
        if (hidecatcher && actor != nullptr && actor == gamestate.catcher)
            continue;
        bool isbatter = actor != nullptr && actor == batter;
        if (shared != 0 && !(isbatter && battingview))
            continue;
        // Drops figures very near or behind the eye, except the head camera's own player. The null
        // test is for umpires, who would otherwise match a null headcam.
        if (m < 384 && (actor == nullptr || actor != headcam))
            continue;
        RENDERRECORDSTRUCT *r = f.umpire < 0 ? RENDER_PickPlayerMesh(f.state, m)
                                             : RENDER_PickUmpireMesh(f.state, m, RENDER_UmpireVariant(f.umpire));
        if (r == nullptr)
            continue;
        f.state->renderRecords[0] = r;
        renderbands[0][s] = f.state;
        r->measure = m / 4;
        int mirror = f.umpire < 0 && (f.state->flags & MOTIONFLAG_MIRROR) ? 1 : 0;
        RENDER_SkinFigure(r, f.state, mirror);
    }
}

void MOTION_SetPlayerScale(int team, int slot)
{
    if (team < 0 || team > 1 || slot < 0 || slot > 9)
        return;
    // Each team has ten actors in a row, so team 1, slot 3 is actor 13.
    ACTORSTRUCT &a = gamestate.actors[10 * team + slot];
    if (a.card == nullptr)
        return;
    int32_t height, width;
    MOTION_BodyScale(&height, &width, PLAYERDB_CardField(a.card, CARD_HEIGHT), PLAYERDB_CardField(a.card, CARD_WEIGHT));
    a.motion.widthScale = width;
    a.motion.heightScale = height;
    a.motion.stride = height;
    a.motion.jointsDirty = 1;
}
