#include <gtest/gtest.h>

#include <cmath>

#include "game/render/view.h"

namespace {

SCENEVIEWSTRUCT flatview(void)
{
    SCENEVIEWSTRUCT v;
    VIEW_Setup(&v, 0, 0, 0, 0, 0, 0, 640, 480, 0, 0, 0.5235988f, 0.4014257f);
    return v;
}

} // namespace

TEST(View, ZeroAnglesGiveIdentityWithScreenYDown)
{
    SCENEVIEWSTRUCT v = flatview();
    const float expect[9] = {1, 0, 0, 0, -1, 0, 0, 0, 1};
    for (int i = 0; i < 9; i++)
        EXPECT_FLOAT_EQ(v.rot[i] + 0.0f, expect[i]) << i;
    for (float t : v.trans)
        EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(v.centreX, 320.0f);
    EXPECT_EQ(v.centreY, 240.0f);
    EXPECT_EQ(v.clipLeft, 0.0f);
    EXPECT_EQ(v.clipRight, 640.0f);
    EXPECT_EQ(v.clipBottom, 480.0f);
    EXPECT_FLOAT_EQ(v.farZ, VIEW_FARDEPTH);
    // Positive pitch looks up, positive yaw turns toward -x.
    SCENEVIEWSTRUCT p;
    VIEW_Setup(&p, 0.3f, 0, 0, 0, 0, 0, 640, 480, 0, 0, 0.5f, 0.4f);
    EXPECT_NEAR(p.rot[7], std::sin(0.3f), 1e-6);
    SCENEVIEWSTRUCT y;
    VIEW_Setup(&y, 0, 0.3f, 0, 0, 0, 0, 640, 480, 0, 0, 0.5f, 0.4f);
    EXPECT_NEAR(y.rot[6], -std::sin(0.3f), 1e-6);
}

TEST(View, OutcodesOnTheBoundsNearFarAndBehind)
{
    SCENEVIEWSTRUCT v = flatview();
    float x640 = 320.0f * 1000 / v.focalX; // lands exactly on x = 640 at depth 1000
    const float points[] = {x640, 0, 1000, 0, 0, 8, 0, 0, 80001, 100, 100, -500, -1000, 0, 1000};
    int32_t xy[10], codes[5];
    float depths[5];
    VIEW_ProjectVerticesCoded(5, points, &v, xy, depths, codes);
    EXPECT_EQ(xy[0], 640);
    EXPECT_EQ(codes[0], 0);                  // on the right bound: inside
    EXPECT_EQ(codes[1], OUTCODE_NEAR);       // 8 units in front
    EXPECT_EQ(codes[2], OUTCODE_FAR);        // past the far plane
    // Behind the eye: near, and the side tests reversed (its image is
    // mirrored through the centre), so a point imaged on screen has all four.
    EXPECT_EQ(codes[3], 0x1F);
    EXPECT_EQ(codes[4], OUTCODE_LEFT);
    EXPECT_EQ(depths[3], -500.0f);
}

TEST(View, TruncatesTowardZeroAndSurvivesTheEyePlane)
{
    SCENEVIEWSTRUCT v = flatview();
    v.centreX = 0;
    float x = -0.7f * 1000 / v.focalX;
    const float points[] = {x, 0, 1000, 5, 5, 0};
    int32_t xy[4];
    float depths[2];
    VIEW_ProjectVertices(2, points, &v, xy, depths);
    EXPECT_EQ(xy[0], 0); // trunc(-0.7), not floor
    // A point on the eye plane projects to finite numbers and is behind.
    MOSAICVERTEXSTRUCT out[2];
    int32_t codes[2];
    VIEW_ProjectToVertices(2, points, out, codes, &v);
    EXPECT_TRUE(std::isfinite(out[1].x) && std::isfinite(out[1].y) && std::isfinite(out[1].q));
    EXPECT_TRUE(codes[1] & OUTCODE_NEAR);
    EXPECT_NEAR(out[0].q, VIEW_QSCALE / (1000 * v.depthScale), 1e-9);
}

TEST(View, UnitScaleRoundTrips)
{
    SCENEVIEWSTRUCT v;
    VIEW_Setup(&v, 0.2f, 1.1f, 0, 300, 480, -900, 640, 480, 0, 0, 0.52f, 0.4f);
    SCENEVIEWSTRUCT w = v;
    VIEW_SetUnitScale(&w, 4.0f);
    VIEW_SetUnitScale(&w, 0.25f);
    for (int i = 0; i < 3; i++)
        EXPECT_FLOAT_EQ(w.trans[i], v.trans[i]);
    EXPECT_FLOAT_EQ(w.depthScale, v.depthScale);
    EXPECT_EQ(w.nearZ, v.nearZ);
}

TEST(View, MatrixTransforms)
{
    MATRIXSTRUCT m = {{2, 0, 0, 0, 1, 0, 0, 0, -1, 10, 20, 30}};
    const int16_t in[3] = {1, 2, 3};
    float out[3];
    VIEW_TransformVertices(1, out, in, &m);
    EXPECT_EQ(out[0], 12.0f);
    EXPECT_EQ(out[1], 22.0f);
    EXPECT_EQ(out[2], 27.0f);
    const float fin[3] = {-1.5f, 0.5f, 0};
    int32_t flat[2];
    VIEW_Transform2D(1, flat, fin, &m);
    EXPECT_EQ(flat[0], 7);
    EXPECT_EQ(flat[1], 20);
}
