// The figures of a frame: culling, level of detail and records; the ball's
// trail and its place among the figures; the chalk's colours; markers and
// edge icons; shadow sizes; fireworks.
#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/present.h"
#include "game/render/draw2d.h"
#include "game/render/figure.h"
#include "game/render/gfxmodes.h"
#include "game/render/motiontest.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"

namespace {

// The kit's bank attached, the records reserved, a 640 x 480 software
// picture current and the camera behind home plate.
class Figures : public testing::Test {
protected:
    WINDOWSTRUCT *window = nullptr;

    void SetUp() override
    {
        if (mempools[0] == nullptr)
            initmemsize(MEM_RAMSIZE);
        ASSERT_TRUE(initrow());
        motionsetup(kitsequences());
        RENDER_AllocModelRends();
        ASSERT_NE(modelrends, nullptr);
        acceleratorflag = 0;
        window = createwindow(640, 480, 8, 0);
        ASSERT_NE(window, nullptr);
        setcurrentwindow(window);
        resetclip();
        camera(560, 400, -560, 8192, 65536 - 900);
        const int32_t lod[3] = {20, 40, 110};
        memcpy(renderstate.lodthresholds, lod, sizeof lod);
        renderstate.staticframes = 0;
        gameticks.frameticks = 1;
    }

    void TearDown() override
    {
        RENDER_FreeModelRends();
        freewindow(window);
        freerow();
        memset(cardshapes, 0, sizeof cardshapes);
    }

    static void camera(int x, int y, int z, int heading, int pitch)
    {
        cameraview = {heading, pitch, x, y, z, 5461, 4187, 0, 0, 0, 0, 0};
    }

    static ACTORSTRUCT *place(int k, int x, int z)
    {
        ACTORSTRUCT &a = gamestate.actors[k];
        a.position[0] = x;
        a.position[1] = 0;
        a.position[2] = z;
        a.lineupword |= 0x40;
        MOTION_Start(&a, 11, 0, 0);
        MOTION_UpdateAll();
        return &a;
    }

    static int drawn(void)
    {
        int n = 0;
        for (void *s : renderbands[0])
            n += s != nullptr;
        return n;
    }
};

TEST_F(Figures, BandZeroHoldsTheVisibleFiguresFarthestFirst)
{
    // Nobody on the field: nothing sorted, nothing skinned.
    RENDER_SortDepthBands();
    EXPECT_EQ(drawn(), 0);
    for (int i = 0; i < RENDER_RECORDS; i++)
        EXPECT_EQ(modelrendsused[i], 0);

    const int spots[5][2] = {{-200, 200}, {-1400, 1400}, {-700, 700}, {-2400, 2400}, {-500, 900}};
    for (int k = 0; k < 5; k++)
        place(k, spots[k][0], spots[k][1]);
    RENDER_SortDepthBands();
    ASSERT_EQ(drawn(), 5);
    int64_t last = INT64_MAX;
    for (void *s : renderbands[0]) {
        if (s == nullptr)
            continue;
        MOTIONSTATESTRUCT *m = static_cast<MOTIONSTATESTRUCT *>(s);
        const int32_t *p = MOTION_Position(m);
        int64_t dx = p[0] - 560, dz = p[2] + 560, d = dx * dx + dz * dz;
        EXPECT_LT(d, last);
        last = d;
        ASSERT_NE(m->renderRecords[0], nullptr);
        EXPECT_GT(m->renderRecords[0]->measure, 384 / 4);
        EXPECT_EQ(m->renderRecords[1], nullptr);
    }
    for (int b = 1; b < RENDER_BANDS; b++)
        for (void *s : renderbands[b])
            EXPECT_EQ(s, nullptr);
}

TEST_F(Figures, LevelOfDetailFallsFromNearToFarAndToCoarserMeshes)
{
    MOTIONSTATESTRUCT *m = &place(0, -700, 700)->motion;
    // (appearance bits, measure, model) with thresholds 20, 40, 110 x 64.
    const int cases[][3] = {{0, 500, 14},  {0, 1279, 14}, {0, 1280, 16}, {0, 2560, 15}, {0, 7039, 15},
                            {0, 7040, 22}, {3, 500, 17},  {3, 2000, 10}, {2, 3000, 12}, {2, 9000, 13}};
    for (const auto &c : cases) {
        memset(modelrendsused, 0, RENDER_RECORDS);
        gamestate.actors[0].appearance = static_cast<uint8_t>(c[0]);
        RENDERRECORDSTRUCT *r = RENDER_PickPlayerMesh(m, c[1]);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->mesh, &motionmodels[c[2]]) << c[0] << " " << c[1];
    }
    memset(modelrendsused, 0, RENDER_RECORDS);
    EXPECT_EQ(RENDER_PickUmpireMesh(m, 500, 1)->mesh, &motionmodels[19]);
    EXPECT_EQ(RENDER_PickUmpireMesh(m, 9000, 0)->mesh, &motionmodels[18]);

    // Every record of the classes that could hold the mesh busy: the next
    // coarser mesh is tried; all 74 busy: no record at all.
    gamestate.actors[0].appearance = 0;
    memset(modelrendsused, 1, RENDER_RECORDS);
    EXPECT_EQ(RENDER_PickPlayerMesh(m, 500), nullptr);
    modelrendsused[RENDER_RECORDS - 1] = 0;
    RENDERRECORDSTRUCT *r = RENDER_PickPlayerMesh(m, 500);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, &modelrends[RENDER_RECORDS - 1]);
    EXPECT_EQ(r->capacity, 702);
    // The first free record in table order whose capacity holds the mesh.
    memset(modelrendsused, 0, RENDER_RECORDS);
    const MOTIONMODELSTRUCT *big = &motionmodels[14];
    int expected = 0;
    while (modelrends[expected].capacity < big->vertexCount)
        expected++;
    EXPECT_EQ(RENDER_TakeRecord(big, m, 500), &modelrends[expected]);
    EXPECT_EQ(RENDER_TakeRecord(big, m, 500), &modelrends[expected + 1]);
}

TEST_F(Figures, CloseFiguresAreSkippedAndPartlyVisibleOnesDrawn)
{
    // A camera at head height looking down the third-base side of the
    // diamond: one figure 50 units ahead (measure below 384), one farther.
    camera(300, 60, -300, 8192, 0);
    place(0, 265, -265);
    place(1, -100, 100);
    RENDER_SortDepthBands();
    EXPECT_EQ(gamestate.actors[0].motion.renderRecords[0], nullptr);
    EXPECT_NE(gamestate.actors[1].motion.renderRecords[0], nullptr);

    // 400 units ahead the picture is about 231 units wide each way: a
    // figure whose centre is 4 units past the edge still shows his side.
    for (int side : {-1, 1}) {
        for (ACTORSTRUCT &a : gamestate.actors)
            a.lineupword = 0;
        double ahead = 400 / 1.41421356, across = side * 235 / 1.41421356;
        ACTORSTRUCT *partly = place(2, static_cast<int>(300 - ahead + across), static_cast<int>(-300 + ahead + across));
        across = side * 300 / 1.41421356;
        ACTORSTRUCT *outside = place(3, static_cast<int>(300 - ahead + across), static_cast<int>(-300 + ahead + across));
        RENDER_SortDepthBands();
        EXPECT_NE(partly->motion.renderRecords[0], nullptr) << side;
        EXPECT_EQ(outside->motion.renderRecords[0], nullptr) << side;
    }
}

// Views no shot of the game's own would give (a damaged camera file can):
// eyes at the ends of the coordinates, fields of view shut, a quarter turn
// wide or turned inside out. Depths and measures beyond any integer go to
// the far end (or the near end behind the eye) instead of overflowing,
// and the figures are sorted and culled as ever.
TEST_F(Figures, DepthsFromAnyViewSortWithoutOverflowing)
{
    const int32_t most = 2147483647, least = -2147483647 - 1;
    struct {
        const char *what;
        CAMERAVIEWSTRUCT view;
        int drawn;       // figures with a record
        int32_t measure; // the nearest figure's record measure (-1: not drawn)
    } cases[] = {
        // 30000 units off, a view within a unit of a quarter turn each way:
        // the measure overflows an integer, the figure shows in the coarsest
        // mesh.
        {"very wide from far off", {8192, 0, 21000, 400, -21000, 16383, 16383, 0, 0, 0, 0, 0}, 2, 500000000},
        {"beyond the far plane", {8192, 0, 2000000000, 400, -2000000000, 5461, 4187, 0, 0, 0, 0, 0}, 0, -1},
        {"at the least corner", {8192, 0, least, least, least, 5461, 4187, 0, 0, 0, 0, 0}, 0, -1},
        {"at the greatest corner", {40960, 0, most, most, most, 5461, 4187, 0, 0, 0, 0, 0}, 0, -1},
        {"a quarter turn wide", {8192, 65536 - 900, 560, 400, -560, 16384, 16384, 0, 0, 0, 0, 0}, 0, -1},
        {"shut", {8192, 65536 - 900, 560, 400, -560, 0, 0, 0, 0, 0, 0, 0}, 0, -1},
        {"inside out", {8192, 65536 - 900, 560, 400, -560, -5461, -4187, 0, 0, 0, 0, 0}, 0, -1},
        {"half a turn wide", {8192, 65536 - 900, 560, 400, -560, 32768, 32768, 0, 0, 0, 0, 0}, 0, -1},
    };
    place(0, -700, 700);
    place(1, -1400, 1400);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        cameraview = c.view;
        RENDER_SortDepthBands();
        EXPECT_EQ(drawn(), c.drawn);
        RENDERRECORDSTRUCT *r = gamestate.actors[0].motion.renderRecords[0];
        EXPECT_EQ(r != nullptr ? r->measure : -1, c.measure);
        if (r != nullptr) {
            EXPECT_EQ(r->mesh, &motionmodels[22]);
            // Both measures saturate; the depths still sort them.
            EXPECT_EQ(renderbands[0][0], &gamestate.actors[1].motion);
            EXPECT_EQ(renderbands[0][1], &gamestate.actors[0].motion);
        }
    }
}

TEST_F(Figures, TheCameraDecidesWhoIsHiddenAndWhoIsSeenFromInside)
{
    // Looking down the third-base line at head height: the catcher 400
    // units ahead; the batter either off the picture's edge (300 across)
    // or right at the camera (50 ahead, measure below 384).
    camera(300, 60, -300, 8192, 0);
    auto ahead = [](int d, int across) {
        double a = d / 1.41421356, c = across / 1.41421356;
        return std::pair<int, int>{static_cast<int>(300 - a + c), static_cast<int>(-300 + a + c)};
    };
    auto [cx, cz] = ahead(400, 0);
    ACTORSTRUCT *catcher = place(10, cx, cz);
    gamestate.catcher = catcher;
    ACTORSTRUCT *batter = &gamestate.actors[3];
    gamestate.batter = batter;
    CAMERASTRUCT &c = camerastate;
    c.mode = CAMMODE_BATTING;

    // (batting view, scripted shot number, replay, derby, batting view's
    // choice; then: catcher drawn, batter beside the picture drawn, batter
    // at the camera drawn, his mesh (-1 not drawn))
    const int cases[][9] = {
        {0, 0, 0, 0, CAMVIEW_GROUND, 1, 0, 0, -1},
        {1, 0, 0, 0, CAMVIEW_GROUND, 0, 1, 0, -1},
        {1, 7, 0, 0, CAMVIEW_GROUND, 1, 1, 0, -1},  // a scripted shot shows him
        {1, 0, 1, 0, CAMVIEW_GROUND, 1, 1, 0, -1},  // and so does a replay
        {1, 0, 0, 0, CAMVIEW_HEAD, 0, 1, 1, 20},    // through the batter's eyes
        {1, 7, 0, 0, CAMVIEW_HEAD, 1, 1, 1, 14},    // a shot numbered, not first person
        {0, 0, 0, 1, CAMVIEW_HEAD, 0, 0, 1, 20},    // the derby's Head Cam
        {0, 0, 1, 1, CAMVIEW_HEAD, 1, 0, 0, -1},    // ... not in its replay
        {0, 0, 0, 1, CAMVIEW_GROUND, 1, 0, 0, -1},
    };
    for (const auto &k : cases) {
        c.wantBattingView = static_cast<int8_t>(k[0]);
        c.currentShot = k[1];
        c.shotKind = SHOTKIND_NORMAL;
        gamestate.play.b[PLAY_REPLAY] = static_cast<uint8_t>(k[2]);
        gamestate.play.b[PLAY_DERBY] = static_cast<uint8_t>(k[3]);
        c.viewChoice[0] = k[4];
        batter->appearance = 0;
        auto [bx, bz] = ahead(400, 300);
        place(3, bx, bz);
        RENDER_SortDepthBands();
        EXPECT_EQ(catcher->motion.renderRecords[0] != nullptr, k[5] != 0) << k[0] << k[1] << k[2] << k[3] << k[4];
        EXPECT_EQ(batter->motion.renderRecords[0] != nullptr, k[6] != 0) << k[0] << k[1] << k[2] << k[3] << k[4];
        auto [nx, nz] = ahead(50, 0);
        place(3, nx, nz);
        RENDER_SortDepthBands();
        RENDERRECORDSTRUCT *r = batter->motion.renderRecords[0];
        EXPECT_EQ(r != nullptr, k[7] != 0) << k[0] << k[1] << k[2] << k[3] << k[4];
        if (r != nullptr && k[8] >= 0) {
            EXPECT_EQ(r->mesh, &motionmodels[k[8]]) << k[0] << k[1] << k[2] << k[3] << k[4];
        }
    }
    // A batter who is out is nobody's eyes.
    c.wantBattingView = 1;
    c.currentShot = 0;
    gamestate.play.b[PLAY_REPLAY] = 0;
    gamestate.play.b[PLAY_DERBY] = 0;
    c.viewChoice[0] = CAMVIEW_HEAD;
    batter->status |= STATUS_OUT;
    RENDER_SortDepthBands();
    EXPECT_EQ(batter->motion.renderRecords[0], nullptr);
    EXPECT_EQ(RENDER_FirstPersonView(), 0);
    batter->status = 0;
    EXPECT_EQ(RENDER_FirstPersonView(), 1);
    c.mode = CAMMODE_BREAK;
    EXPECT_EQ(RENDER_FirstPersonView(), 0);
}

TEST_F(Figures, ASubstituteTakesHisOwnBuild)
{
    PLAYERCARDSTRUCT card = {};
    PLAYERDB_SetCardField(&card, CARD_HEIGHT, 78);
    PLAYERDB_SetCardField(&card, CARD_WEIGHT, 240);
    ACTORSTRUCT &a = gamestate.actors[10 + 4];
    a.card = &card;
    MOTION_SetPlayerScale(1, 4);
    int32_t length, girth;
    MOTION_BodyScale(&length, &girth, 78, 240);
    EXPECT_EQ(a.motion.heightScale, length);
    EXPECT_EQ(a.motion.stride, length);
    EXPECT_EQ(a.motion.widthScale, girth);
    EXPECT_GT(length, 65536);
    // Out of range: nobody is touched.
    MOTION_SetPlayerScale(2, 4);
    MOTION_SetPlayerScale(1, 10);
    EXPECT_EQ(a.motion.heightScale, length);
    a.card = nullptr;
}

TEST_F(Figures, BallTrailStartsAsOneSpotAndSpansATickInQuarters)
{
    BALLSTRUCT &ball = gamestate.ball;
    ball.live = 0;
    RENDER_UpdateBallTrail();
    EXPECT_EQ(balltrail.index, -1);
    ball.live = 1;
    ball.spin = 0;
    const int32_t start[3] = {100, 50, 200};
    memcpy(ball.position, start, sizeof start);
    RENDER_UpdateBallTrail();
    ASSERT_EQ(balltrail.index, 0);
    // The first frame shows 24 copies at the same place.
    for (int e = 0; e < RENDER_TRAIL; e++) {
        EXPECT_EQ(memcmp(balltrail.matrices[e], balltrail.matrices[0], sizeof balltrail.matrices[0]), 0);
        EXPECT_FLOAT_EQ(balltrail.matrices[e][9], 400);
    }
    const int32_t next[3] = {108, 50, 216};
    memcpy(ball.position, next, sizeof next);
    RENDER_UpdateBallTrail();
    EXPECT_EQ(balltrail.index, 4);
    EXPECT_FLOAT_EQ(balltrail.matrices[2][9], 416);
    EXPECT_FLOAT_EQ(balltrail.matrices[2][11], 832);
    EXPECT_FLOAT_EQ(balltrail.matrices[4][11], 864);

    // On the ground without spin it keeps its orientation.
    ball.position[1] = 5;
    RENDER_UpdateBallTrail();
    float rolled[9];
    memcpy(rolled, balltrail.matrices[balltrail.index], sizeof rolled);
    RENDER_UpdateBallTrail();
    EXPECT_EQ(memcmp(rolled, balltrail.matrices[balltrail.index], sizeof rolled), 0);
}

TEST_F(Figures, TheBallSortsAmongTheFiguresByZ)
{
    gamestate.ball.live = 1;
    const int zs[3] = {300, 200, 100};
    for (int k = 0; k < 3; k++)
        gamestate.actors[k].position[2] = zs[k];
    // (ball z, expected slot order: figure k or 9 for the ball)
    const int cases[][5] = {{150, 0, 1, 9, 2}, {400, 9, 0, 1, 2}, {50, 0, 1, 2, 9}, {200, 0, 1, 9, 2}};
    for (const auto &c : cases) {
        void *slots[RENDER_BANDSLOTS] = {};
        for (int k = 0; k < 3; k++)
            slots[k] = &gamestate.actors[k].motion;
        gamestate.ball.position[2] = c[0];
        RENDER_InsertBall(slots);
        for (int s = 0; s < 4; s++)
            EXPECT_EQ(slots[s], c[1 + s] == 9 ? RENDER_BALLSLOT : &gamestate.actors[c[1 + s]].motion) << c[0] << " " << s;
    }
    // A full band has no room: its figures stay.
    void *full[RENDER_BANDSLOTS];
    for (void *&s : full)
        s = &gamestate.actors[0].motion;
    gamestate.ball.position[2] = 1000;
    RENDER_InsertBall(full);
    for (void *s : full)
        EXPECT_NE(s, RENDER_BALLSLOT);
}

// A 16 x 16 picture of one colour as card shape entry n.
WINDOWSTRUCT *solidentry(int n, uint8_t colour)
{
    WINDOWSTRUCT *w = createwindow(16, 16, 8, 0);
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    setcurrentwindow(w);
    clearwindow(colour);
    restorewindowstate(saved);
    cardshapes[n].window = w;
    return w;
}

int count(const WINDOWSTRUCT *w, uint8_t colour)
{
    int n = 0;
    for (int y = 0; y < w->height; y++)
        for (int x = 0; x < w->width; x++)
            n += w->picture[w->rowtable[y] + w->columntable[x]] == colour;
    return n;
}

TEST_F(Figures, FacesTurnAwayByWindingAndTheBatOnlyInBandZero)
{
    // (b - a) x (c - a) below 0 faces the camera; a mirrored figure's
    // faces wind the other way.
    const int32_t a[2] = {0, 0}, b[2] = {10, 0}, c[2] = {0, 10};
    EXPECT_FALSE(RENDER_FrontFacing(a, b, c, 0));
    EXPECT_TRUE(RENDER_FrontFacing(a, b, c, 1));
    EXPECT_TRUE(RENDER_FrontFacing(a, c, b, 0));
    EXPECT_FALSE(RENDER_FrontFacing(a, c, b, 1));

    // The body has no pictures here: only the bat (entry 91, bat code 0)
    // can reach the screen.
    WINDOWSTRUCT *bat = solidentry(91, 77);
    ACTORSTRUCT *batter = place(0, -300, 300);
    PLAYERCARDSTRUCT card = {};
    batter->card = &card;
    RENDER_SortDepthBands();
    RENDERRECORDSTRUCT *r = batter->motion.renderRecords[0];
    ASSERT_NE(r, nullptr);
    batter->motion.flags |= MOTIONFLAG_BAT;
    SCENEVIEWSTRUCT view;
    VIEW_Setup(&view, static_cast<float>((65536 - 900) * VIEW_ANGLE16), static_cast<float>(8192 * VIEW_ANGLE16), 0,
               560, 400, -560, 640, 480, 0, 0, static_cast<float>(5461 * VIEW_ANGLE16),
               static_cast<float>(4187 * VIEW_ANGLE16));
    clearwindow(0);
    RENDER_DrawPlayersAndBall(&view);
    EXPECT_GT(count(window, 77), 0);
    // The same figure in band 1.
    memset(renderbands, 0, sizeof renderbands);
    renderbands[1][0] = &batter->motion;
    batter->motion.renderRecords[0] = nullptr;
    batter->motion.renderRecords[1] = r;
    clearwindow(0);
    RENDER_DrawPlayersAndBall(&view);
    EXPECT_EQ(count(window, 77), 0);
    batter->card = nullptr;
    freewindow(bat);
}

TEST_F(Figures, AFarBallKeepsItsFacesFartherOutOnAWiderPicture)
{
    const float factors[][2] = {{640, 1.0f}, {320, 0.5f}, {1024, 1.6f}, {0, 1.0f}};
    for (const auto &f : factors)
        EXPECT_FLOAT_EQ(GFXOPT_BallDetailFactor(static_cast<int>(f[0])), f[1]);

    // The ball some 1,240 units down the line of sight: its size measure
    // is about 7,000 on either picture, past 4,800 but short of 9,600. The
    // 640-wide picture shows a dot of the ball's colour; twice that width
    // keeps the model, and no dot.
    uint32_t ramp[256];
    for (uint32_t i = 0; i < 256; i++)
        ramp[i] = 0xFF000000 | i << 16 | i << 8 | i;
    setpaletteargb(0, 256, ramp);
    WINDOWSTRUCT *ballpicture = solidentry(86, 91);
    BALLSTRUCT &ball = gamestate.ball;
    ball.live = 1;
    ball.spin = 0;
    const int d = 1240;
    ball.position[0] = static_cast<int32_t>(300 - d / 1.41421356);
    ball.position[1] = 60;
    ball.position[2] = static_cast<int32_t>(-300 + d / 1.41421356);
    for (int wide = 0; wide < 2; wide++) {
        int w = wide ? 1280 : 640, h = wide ? 960 : 480;
        WINDOWSTRUCT *picture = createwindow(w, h, 8, 0);
        ASSERT_NE(picture, nullptr);
        setcurrentwindow(picture);
        resetclip();
        clearwindow(0);
        SCENEVIEWSTRUCT view;
        VIEW_Setup(&view, 0, static_cast<float>(8192 * VIEW_ANGLE16), 0, 300, 60, -300, w, h, 0, 0,
                   static_cast<float>(5461 * VIEW_ANGLE16), static_cast<float>(4187 * VIEW_ANGLE16));
        VIEW_SetUnitScale(&view, 4.0f);
        balltrail.index = -1;
        RENDER_DrawBallSoft(&view);
        uint8_t dot = static_cast<uint8_t>(rgbcolour(0xffe7efe7));
        ASSERT_GT(dot, 200);
        EXPECT_EQ(count(picture, dot) > 0, wide == 0) << w;
        setcurrentwindow(window);
        freewindow(picture);
    }
    ball.live = 0;
    freewindow(ballpicture);
}

TEST_F(Figures, AFaceWordPastTheMaterialsTakesTheFirst)
{
    // One triangle across the middle of the picture whose face word is 200.
    uint8_t vertices[3 * 8] = {}, triangle[14] = {0, 0, 1, 0, 2, 0, 200, 0, 0, 0, 255, 0, 0, 255};
    const int16_t at[3][3] = {{-400, 0, 600}, {-800, 0, 400}, {-600, 0, 1000}};
    for (int v = 0; v < 3; v++)
        for (int k = 0; k < 3; k++) {
            vertices[8 * v + 2 * k] = static_cast<uint8_t>(at[v][k] * 4);
            vertices[8 * v + 2 * k + 1] = static_cast<uint8_t>((at[v][k] * 4) >> 8);
        }
    uint8_t counts[2] = {3, 0};
    MOTIONMODELSTRUCT mesh = {0, 3, counts, vertices, 0, nullptr, nullptr, 1, triangle, 0, nullptr};
    WINDOWSTRUCT *picture = solidentry(100, 55);
    MATERIALSTRUCT first = {100, 16, 16, reinterpret_cast<const SHAPESTRUCT *>(picture->picture), nullptr, 0};
    RENDERRECORDSTRUCT record = {};
    record.mesh = &mesh;
    record.materials[0] = &first;
    float posed[9];
    for (int v = 0; v < 3; v++)
        for (int k = 0; k < 3; k++)
            posed[3 * v + k] = 4.0f * at[v][k];
    record.vertices = posed;
    SCENEVIEWSTRUCT view;
    VIEW_Setup(&view, static_cast<float>((65536 - 900) * VIEW_ANGLE16), static_cast<float>(8192 * VIEW_ANGLE16), 0,
               560, 400, -560, 640, 480, 0, 0, static_cast<float>(5461 * VIEW_ANGLE16),
               static_cast<float>(4187 * VIEW_ANGLE16));
    VIEW_SetUnitScale(&view, 4.0f);
    // The face is drawn with the first material, for exactly one of the
    // two windings.
    int drawn[2];
    for (int mirror = 0; mirror < 2; mirror++) {
        clearwindow(0);
        gamestate.actors[0].motion.flags = mirror ? MOTIONFLAG_MIRROR : 0;
        RENDER_DrawFigureSoft(&record, &view, &gamestate.actors[0].motion, 0);
        drawn[mirror] = count(window, 55);
    }
    EXPECT_GT(drawn[0] + drawn[1], 100);
    EXPECT_EQ(drawn[0] == 0, drawn[1] != 0);
    gamestate.actors[0].motion.flags = 0;
    freewindow(picture);
}

// Figures share the skin records; each keeps the tone the table gives it
// (a catcher the light one), whichever is bound last.
TEST_F(Figures, EachFigureKeepsItsOwnSkinTone)
{
    struct TONECASE {
        int skin;
        uint32_t flags;
        uint32_t skincolour;
    };
    const TONECASE cases[] = {
        {2, MOTIONFLAG_FIELDING | MOTIONFLAG_CATCHER, 0xffe0aa70u}, // dark skin, catcher: the light tone
        {2, MOTIONFLAG_FIELDING, 0xff8b6030u},                      // dark skin
        {1, 0, 0xffaa8050u},                                         // medium skin, batting
        {2, 0, 0xff8b6030u},
    };
    const int n = static_cast<int>(sizeof cases / sizeof cases[0]);
    RENDERRECORDSTRUCT *records[n];
    for (int i = 0; i < n; i++) {
        ACTORSTRUCT &a = gamestate.actors[i];
        a.card = &gamestate.cards[0][i];
        PLAYERDB_SetCardField(a.card, 10, cases[i].skin);
        a.motion.flags = cases[i].flags;
        records[i] = RENDER_TakeRecord(&motionmodels[14], &a.motion, 500);
        ASSERT_NE(records[i], nullptr);
    }
    for (int i = 0; i < n; i++) {
        EXPECT_EQ(records[i]->colours[12], cases[i].skincolour) << i;
        EXPECT_EQ(records[i]->colours[14], cases[i].skincolour) << i;
        if (cases[i].flags & MOTIONFLAG_FIELDING) {
            EXPECT_EQ(records[i]->colours[13], cases[i].skincolour) << i; // the bare hand
        }
    }
    for (int i = 0; i < n; i++) {
        gamestate.actors[i].card = nullptr;
        gamestate.actors[i].motion.flags = 0;
    }
}

TEST_F(Figures, MarkingsFadeTowardTheGround)
{
    uint32_t colours[26][4];
    int directions[26];
    RENDER_MarkingColours(0, colours, directions);
    for (int q = 0; q < 26; q++)
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(colours[q][k], q <= 1 ? 0xFFF0F0F0u : 0xFFC8C8C8u) << q << " " << k;
    EXPECT_EQ(directions[16], 1);
    EXPECT_EQ(directions[2], -1);

    RENDER_MarkingColours(65536, colours, directions);
    uint32_t ground = 0x3a8636;
    uint32_t b8 = RENDER_BlendToGround(0xc8c8c8, 52428, ground), b9 = RENDER_BlendToGround(0xc8c8c8, 58982, ground);
    EXPECT_EQ(colours[2][0], 0x33000000u | b8);
    EXPECT_EQ(colours[2][1], 0x33000000u | b9);
    EXPECT_EQ(colours[10][0], 0x33000000u | b9);
    EXPECT_EQ(colours[11][1], 0x33C8C8C8u);
    EXPECT_EQ(colours[15][2], 0x33000000u | b8);
    // 80 % of the way from 200 to 0 leaves 40.
    EXPECT_EQ(RENDER_BlendToGround(0xc8c8c8, 52428, 0), 0x282828u);
    EXPECT_EQ(RENDER_BlendToGround(0xc8c8c8, 0, 0x102030), 0xc8c8c8u);
}

TEST_F(Figures, ParksWithoutTheArcDrawNone)
{
    PARKINFOSTRUCT info = PARKINFO[0];
    PARKRECORDSTRUCT record = {&info, {0, 0}};
    parkcurrent = &record;
    uint32_t ramp[256];
    for (uint32_t i = 0; i < 256; i++)
        ramp[i] = 0xFF000000 | i << 16 | i << 8 | i;
    setpaletteargb(0, 256, ramp);
    camera(0, 3000, -1000, 8192, 65536 - 12000);
    auto lit = [&](int markings) {
        // The park loader builds the arc only for a park with markings.
        info.markings = markings;
        parkmodels.circle = markings ? PARK_BuildArc() : nullptr;
        clearwindow(0);
        SCENEVIEWSTRUCT view;
        RENDERCAMERASTRUCT c = RENDER_CameraWords();
        VIEW_Setup(&view, static_cast<float>(c.pitch * VIEW_ANGLE16), static_cast<float>(c.yaw * VIEW_ANGLE16), 0,
                   static_cast<float>(c.eyex), static_cast<float>(c.eyey), static_cast<float>(c.eyez), 640, 480, 0, 0,
                   static_cast<float>(c.fovx * VIEW_ANGLE16), static_cast<float>(c.fovy * VIEW_ANGLE16));
        RENDER_DrawFieldLines(&view);
        int n = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                n += window->picture[window->rowtable[y] + window->columntable[x]] != 0;
        return n;
    };
    int plain = lit(0), arc = lit(1);
    EXPECT_GT(plain, 0);
    EXPECT_GT(arc, plain + 100);
    freememadr(parkmodels.circle);
    parkmodels.circle = nullptr;
    parkcurrent = nullptr;
    resetcolours();
}

TEST_F(Figures, MarkersTakeTheControllersColourAndIconsKeepToTheFrame)
{
    RENDER_InitMarkerColours();
    uint32_t fill, outline;
    RENDER_MarkerColours(6, &fill, &outline);
    EXPECT_EQ(fill, rgbcolour(0xFFFFFFFF));
    EXPECT_EQ(outline, 0u);
    RENDER_MarkerColours(1, &fill, &outline);
    EXPECT_EQ(fill, rgbcolour(0xFFDE0000));
    // Lit from above and the front: 0.3 + 0.6 x 0.7071 of white.
    const float up[3] = {0, 1, 0};
    EXPECT_EQ(RENDER_MarkerVertexColour(up, 6), 0xFFB8B8B8u);
    const float down[3] = {0, -1, 0};
    EXPECT_EQ(RENDER_MarkerVertexColour(down, 0), 0xFF000000u | 69u << 16 | 68u << 8);

    // (X, Y) in camera units -> the edge point around the centre of a
    // 640 x 480 picture: the frame runs 20..620 and 20..460.
    const int cases[][4] = {{1000, 0, 300, 0},    {-1000, 0, -300, 0},   {0, -1000, 0, -220}, {5, 5, 0, 220},
                            {1000, 1000, 220, 220}, {10000, 100, 300, 3}, {-100, 5000, -4, 220}};
    for (const auto &c : cases) {
        int32_t ex, ey;
        RENDER_IndicatorEdge(c[0], c[1], 640, 480, &ex, &ey);
        EXPECT_EQ(ex, c[2]) << c[0] << "," << c[1];
        EXPECT_EQ(ey, c[3]) << c[0] << "," << c[1];
    }

    // A jumping player's root 10 units above 76 lifts his marker by 10.
    ACTORSTRUCT &a = gamestate.actors[4];
    a.position[1] = 0;
    a.motion.heightScale = 65536;
    a.motion.rootOffset[1] = 86 * 128;
    EXPECT_EQ(RENDER_MarkerAnchorHeight(&a), 156);
    a.motion.rootOffset[1] = 20 * 128;
    EXPECT_EQ(RENDER_MarkerAnchorHeight(&a), 146);
}

TEST_F(Figures, EdgeIconsOnlyOutsideTheDerbyAndOnlyForDrivenPlayers)
{
    WINDOWSTRUCT *icon = createwindow(16, 16, 8, 0);
    ASSERT_NE(icon, nullptr);
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    setcurrentwindow(icon);
    clearwindow(7);
    restorewindowstate(saved);
    cardshapes[141].window = icon;
    ACTORSTRUCT &a = place(5, -700, 700)[0];
    gamestate.slots[0].deviceword = 6 << 4;
    a.control = &gamestate.slots[0];
    SCENEVIEWSTRUCT view;
    VIEW_Setup(&view, static_cast<float>((65536 - 900) * VIEW_ANGLE16), static_cast<float>(8192 * VIEW_ANGLE16), 0,
               560, 400, -560, 640, 480, 0, 0, static_cast<float>(5461 * VIEW_ANGLE16),
               static_cast<float>(4187 * VIEW_ANGLE16));
    auto count = [&] {
        int n = 0;
        for (int i = 0; i < 640 * 480; i++)
            n += window->picture[window->rowtable[i / 640] + window->columntable[i % 640]] == 7;
        return n;
    };
    for (int derby : {1, 0}) {
        clearwindow(0);
        gamestate.derbymode = static_cast<uint8_t>(derby);
        markeroffscreen[5] = 1;
        RENDER_DrawOffscreenIndicators(&view);
        if (derby)
            EXPECT_EQ(count(), 0);
        else
            EXPECT_GT(count(), 20);
    }
    // Without a controller there is no icon.
    clearwindow(0);
    a.control = nullptr;
    RENDER_DrawOffscreenIndicators(&view);
    EXPECT_EQ(count(), 0);
    gamestate.derbymode = 0;
    cardshapes[141].window = nullptr;
    freewindow(icon);
}

TEST_F(Figures, ShadowPicturesFollowTheGroundPatchOnScreen)
{
    RENDER_ShadowSetup();
    ASSERT_EQ(RENDER_ShadowWidth(), 160);
    const int32_t eye[3] = {0, 400, 0};
    // (figure x, y, z, K, width): level with the eye gives the least; far
    // away is held at 10, near at the picture's size.
    const int cases[][5] = {{1000, 400, 0, 2880, 10}, {40000, 0, 0, 2880, 10}, {300, 0, 0, 2880, 160},
                            {2000, 0, 0, 2880, 44},   {2000, 0, 0, 960, 14}};
    for (const auto &c : cases) {
        const int32_t P[3] = {c[0], c[1], c[2]};
        int32_t w, h;
        RENDER_ShadowSize(P, eye, c[3], &w, &h);
        EXPECT_EQ(w, c[4]) << c[0];
        EXPECT_EQ(h, c[4]) << c[0];
    }
    // The landing marker: a tenth of the height plus 96, within 96..384.
    const int radii[][2] = {{5000, 384}, {-50, 96}, {1000, 196}, {0, 96}};
    for (const auto &r : radii)
        EXPECT_EQ(RENDER_LandingMarkerRadius(r[0]), r[1]);
    RENDER_ShadowRelease();
}

TEST_F(Figures, ShadowsOffStillShowTheBallAndFarFiguresCastNone)
{
    // A grey ramp, so that the darkening table darkens.
    uint32_t ramp[256];
    for (uint32_t i = 0; i < 256; i++)
        ramp[i] = 0xFF000000 | i << 16 | i << 8 | i;
    setpaletteargb(0, 256, ramp);
    RENDER_ShadowSetup();
    WINDOWSTRUCT *blob = createwindow(32, 32, 8, 0);
    ASSERT_NE(blob, nullptr);
    WINDOWSTRUCT saved[WINDOWSTATE_RECORDS];
    savewindowstate(saved);
    setcurrentwindow(blob);
    clearwindow(254);
    restorewindowstate(saved);
    cardshapes[226].window = blob;
    ACTORSTRUCT *a = place(0, -300, 300);
    RENDER_SortDepthBands();
    ASSERT_NE(a->motion.renderRecords[0], nullptr);
    SCENEVIEWSTRUCT view;
    VIEW_Setup(&view, static_cast<float>((65536 - 900) * VIEW_ANGLE16), static_cast<float>(8192 * VIEW_ANGLE16), 0,
               560, 400, -560, 640, 480, 0, 0, static_cast<float>(5461 * VIEW_ANGLE16),
               static_cast<float>(4187 * VIEW_ANGLE16));
    auto darkened = [&] {
        int n = 0;
        for (int i = 0; i < 640 * 480; i++)
            n += window->picture[window->rowtable[i / 640] + window->columntable[i % 640]] != 200;
        return n;
    };
    // Off: no figure shadow, but the ball's.
    renderstate.shadowmode = -1;
    gamestate.ball.live = 0;
    clearwindow(200);
    RENDER_DrawShadows(&view);
    EXPECT_EQ(darkened(), 0);
    gamestate.ball.live = 1;
    const int32_t ballat[3] = {-300, 30, 200};
    memcpy(gamestate.ball.position, ballat, sizeof ballat);
    RENDER_DrawShadows(&view);
    EXPECT_GT(darkened(), 0);
    gamestate.ball.live = 0;
    // And a fly ball's landing marker, with the option on and no replay.
    const int32_t landing[3] = {-500, 0, 500};
    memcpy(gamestate.ball.trackPoint, landing, sizeof landing);
    renderballshadow = 1;
    gamesettings.fieldmarker = 0;
    clearwindow(200);
    RENDER_DrawShadows(&view);
    EXPECT_EQ(darkened(), 0);
    gamesettings.fieldmarker = 1;
    RENDER_DrawShadows(&view);
    EXPECT_GT(darkened(), 200);
    gamestate.play.b[PLAY_REPLAY] = 1;
    clearwindow(200);
    RENDER_DrawShadows(&view);
    EXPECT_EQ(darkened(), 0);
    gamestate.play.b[PLAY_REPLAY] = 0;
    renderballshadow = 0;

    // Low: a disc under the figure.
    renderstate.shadowmode = 0;
    clearwindow(200);
    RENDER_DrawShadows(&view);
    EXPECT_GT(darkened(), 20);

    // High: the silhouette, unless the figure is too far.
    renderstate.shadowmode = 1;
    renderstate.shadowdetail = 2880;
    renderlight.yaw = 1.0f;
    renderlight.elevation = 0.5f;
    clearwindow(200);
    RENDER_DrawShadows(&view);
    EXPECT_GT(darkened(), 10);
    a->motion.renderRecords[0]->measure = 2241;
    clearwindow(200);
    RENDER_DrawShadows(&view);
    EXPECT_EQ(darkened(), 0);
    cardshapes[226].window = nullptr;
    freewindow(blob);
    RENDER_ShadowRelease();
    resetcolours();
}

TEST_F(Figures, FireworksFreezeInReplaysAndLeaveThePaletteAsTheyFoundIt)
{
    // A palette entry at 255 stays there under any flash.
    const float flash[3] = {300, 10, 0};
    EXPECT_EQ(RENDER_FlashEntry(0xFFFFFFFF, flash), 0xFFFFFFFFu);
    EXPECT_EQ(RENDER_FlashEntry(0xFF10F020, flash), 0xFFFFFA20u);

    // Sizes: 400 / count plus up to 7.
    for (int n = 0; n < 200; n++) {
        FIREWORK_Launch(&fireworkbursts[0]);
        const FIREWORKBURSTSTRUCT &b = fireworkbursts[0];
        ASSERT_GE(b.count, 33);
        ASSERT_LE(b.count, 97);
        ASSERT_EQ(b.count % 2, 1);
        ASSERT_GE(b.size - 400 / b.count, 0);
        ASSERT_LE(b.size - 400 / b.count, 7);
        ASSERT_GE(b.trailLength, 2);
        ASSERT_LE(b.trailLength, 5);
    }

    uint32_t ramp[256], now[256];
    for (uint32_t i = 0; i < 256; i++)
        ramp[i] = 0xFF000000 | i << 16 | (255 - i) << 8 | (i / 2);
    setpaletteargb(0, 256, ramp);
    SCENEVIEWSTRUCT view;
    VIEW_Setup(&view, static_cast<float>(4000 * VIEW_ANGLE16), static_cast<float>(8192 * VIEW_ANGLE16), 0, 560, 400,
               -560, 640, 480, 0, 0, static_cast<float>(5461 * VIEW_ANGLE16), static_cast<float>(4187 * VIEW_ANGLE16));
    // An instant replay: nothing moves, nothing is set up, the palette
    // stays.
    fireworksetup = 1;
    gamestate.play.b[PLAY_REPLAY] = 1;
    RENDER_DrawFireworks(&view);
    EXPECT_EQ(fireworksetup, 1);
    getpalette(0, 256, now);
    EXPECT_EQ(memcmp(now, ramp, sizeof ramp), 0);
    gamestate.play.b[PLAY_REPLAY] = 0;

    RENDER_SetFireworks(1);
    bool flashed = false;
    for (int frame = 0; frame < 60 && !flashed; frame++) {
        clearwindow(0);
        RENDER_DrawFireworks(&view);
        getpalette(0, 256, now);
        flashed = memcmp(now, ramp, sizeof ramp) != 0;
    }
    ASSERT_TRUE(flashed);
    // The bursts drawn their particles over the field.
    int lit = 0;
    for (int i = 0; i < 640 * 480; i++)
        lit += window->picture[window->rowtable[i / 640] + window->columntable[i % 640]] != 0;
    EXPECT_GT(lit, 0);
    // A replay starting, or the switch going off, puts the palette back.
    gamestate.play.b[PLAY_REPLAY] = 1;
    RENDER_DrawFireworks(&view);
    getpalette(0, 256, now);
    EXPECT_EQ(memcmp(now, ramp, sizeof ramp), 0);
    gamestate.play.b[PLAY_REPLAY] = 0;
    for (int frame = 0; frame < 60; frame++)
        RENDER_DrawFireworks(&view);
    RENDER_SetFireworks(0);
    getpalette(0, 256, now);
    EXPECT_EQ(memcmp(now, ramp, sizeof ramp), 0);
    resetcolours();
}

} // namespace
