#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/render/polyclip.h"
#include "lib/sys/driver.h"

namespace {

// A driver that records what reaches it.
struct DRAWN {
    int corners;
    std::vector<MOSAICVERTEXSTRUCT> v;
};
std::vector<DRAWN> drawn;

int32_t recordtri(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c)
{
    drawn.push_back({3, {*a, *b, *c}});
    return 1;
}

int32_t polycliprecordquad(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c, const MOSAICVERTEX *d)
{
    drawn.push_back({4, {*a, *b, *c, *d}});
    return 1;
}

class Clip : public testing::Test {
protected:
    SCENEVIEWSTRUCT view;
    void SetUp() override
    {
        drawn.clear();
        mosaicdriver = {};
        mosaicdriver.MOSAIC_drawtri = recordtri;
        mosaicdriver.MOSAIC_drawquad = polycliprecordquad;
        VIEW_Setup(&view, 0, 0, 0, 0, 0, 0, 640, 480, 0, 0, 0.5235988f, 0.4014257f);
    }
    void TearDown() override { mosaicdriver = {}; }

    // Camera-space points projected to driver vertices.
    std::vector<MOSAICVERTEXSTRUCT> project(const std::vector<float> &points, std::vector<int32_t> &codes)
    {
        int n = static_cast<int>(points.size() / 3);
        std::vector<MOSAICVERTEXSTRUCT> v(n);
        codes.resize(n);
        VIEW_ProjectToVertices(n, points.data(), v.data(), codes.data(), &view);
        for (auto &x : v) {
            x.colour = 0xFFFFFFFF;
            x.unused = 0;
        }
        return v;
    }
};

} // namespace

TEST_F(Clip, OneVertexOffTheLeftGivesOneQuad)
{
    std::vector<int32_t> codes;
    auto v = project({-2000, 0, 1000, 100, -50, 1000, 100, 50, 1000}, codes);
    ASSERT_EQ(codes[0], OUTCODE_LEFT);
    const int16_t idx[3] = {0, 1, 2};
    RENDER_DrawPolygon(3, idx, v.data(), codes.data(), &view);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].corners, 4);
    int onleft = 0;
    for (const auto &c : drawn[0].v) {
        EXPECT_GE(c.x, 0.0f);
        onleft += c.x == 0.0f;
    }
    EXPECT_EQ(onleft, 2);
}

TEST_F(Clip, CullEmitAndClipAway)
{
    std::vector<int32_t> codes;
    // Wholly beyond the far bound: dropped without clipping.
    auto far = project({0, 0, 90000, 10, 0, 90000, 0, 10, 90000}, codes);
    const int16_t idx[4] = {0, 1, 2, 3};
    RENDER_DrawPolygon(3, idx, far.data(), codes.data(), &view);
    EXPECT_TRUE(drawn.empty());
    // Wholly inside: straight through as a quad, the same vertices.
    auto in = project({-10, -10, 500, 10, -10, 500, 10, 10, 500, -10, 10, 500}, codes);
    RENDER_DrawPolygon(4, idx, in.data(), codes.data(), &view);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].v[2].x, in[2].x);
    // A polygon whose outcodes overlap no common bound but which misses the
    // screen entirely clips away to nothing.
    drawn.clear();
    MOSAICVERTEXSTRUCT tri[3] = {};
    tri[0] = {-50, -10, 0.5f, 0, 0, 0, 0, 0};
    tri[1] = {-10, -50, 0.5f, 0, 0, 0, 0, 0};
    tri[2] = {-60, -60, 0.5f, 0, 0, 0, 0, 0};
    RENDER_ClipPolygon(3, idx, tri, OUTCODE_LEFT | OUTCODE_TOP, &view);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(Clip, FanAndVertexOnThePlane)
{
    // A vertex exactly on the left plane passes through unchanged.
    MOSAICVERTEXSTRUCT in[3] = {};
    in[0] = {0, 100, 0.5f, 0, 0xFF00FF00, 0, 0.25f, 0.5f};
    in[1] = {100, 100, 0.5f, 0, 0, 0, 0, 0};
    in[2] = {100, 200, 0.5f, 0, 0, 0, 0, 0};
    MOSAICVERTEXSTRUCT out[CLIP_BUFFERVERTICES];
    int n = 0;
    RENDER_ClipPlane(OUTCODE_LEFT, 0, in, 3, out, &n, &view);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[0].colour, 0xFF00FF00u);
    EXPECT_EQ(out[0].u, 0.25f);
    // Six vertices after clipping: two quads from vertex 0.
    std::vector<int32_t> codes;
    auto v = project({-3000, -100, 1000, 100, -2500, 1000, 3000, 100, 1000}, codes);
    const int16_t idx[3] = {0, 1, 2};
    RENDER_DrawPolygon(3, idx, v.data(), codes.data(), &view);
    ASSERT_FALSE(drawn.empty());
    for (const auto &d : drawn)
        for (const auto &c : d.v) {
            EXPECT_GE(c.x, -0.01f);
            EXPECT_LE(c.x, 640.01f);
            EXPECT_GE(c.y, -0.01f);
            EXPECT_LE(c.y, 480.01f);
        }
}

TEST_F(Clip, NearPlaneCrossingKeepsDepthOnThePlane)
{
    std::vector<int32_t> codes;
    auto v = project({-100, 0, 2, 100, 0, 2, 100, 0, 800, -100, 0, 800}, codes);
    const int16_t idx[4] = {0, 1, 2, 3};
    RENDER_DrawPolygon(4, idx, v.data(), codes.data(), &view);
    ASSERT_FALSE(drawn.empty());
    for (const auto &d : drawn)
        for (const auto &c : d.v) {
            EXPECT_GE(c.z, view.nearZ * 0.999f);
            EXPECT_GE(c.x, -0.01f);
            EXPECT_LE(c.x, 640.01f);
        }
}

// Ground under the eye whose near corners lie on the eye plane (the camera
// right above a seam of the field's tiles): it still reaches the foot of
// the screen, as the ground there is in view. The corners were once taken
// for the eye itself, and the clipped quad shrank to its far edge, leaving
// the bottom of the picture bare.
TEST_F(Clip, GroundFromTheEyePlaneReachesTheFootOfTheScreen)
{
    for (float nearz : {0.0f, 4e-7f, -4e-7f}) {
        drawn.clear();
        std::vector<int32_t> codes;
        auto v = project({-200, -100, nearz, 200, -100, nearz, 200, -100, 800, -200, -100, 800}, codes);
        const int16_t idx[4] = {0, 1, 2, 3};
        RENDER_DrawPolygon(4, idx, v.data(), codes.data(), &view);
        ASSERT_FALSE(drawn.empty()) << nearz;
        float lowest = 0, left = 640, right = 0;
        for (const auto &d : drawn)
            for (const auto &c : d.v) {
                ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << nearz;
                lowest = std::max(lowest, c.y);
                if (c.y > 479) {
                    left = std::min(left, c.x);
                    right = std::max(right, c.x);
                }
            }
        // The whole foot of the screen is ground.
        EXPECT_GT(lowest, 479.0f) << nearz;
        EXPECT_LT(left, 1.0f) << nearz;
        EXPECT_GT(right, 639.0f) << nearz;
    }
}

TEST(ClipColour, LerpRoundsEachChannel)
{
    EXPECT_EQ(RENDER_LerpColour(0xFF000000, 0.5f, 0xFFFFFFFF, 0.5f), 0xFF808080u);
    EXPECT_EQ(RENDER_LerpColour(0x10203040, 1.0f, 0xFFFFFFFF, 0.0f), 0x10203040u);
}
