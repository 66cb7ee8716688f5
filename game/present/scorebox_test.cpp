// The score box's infield panels through a recording driver: where the box
// stands at three screen sizes, the calls a frame makes, and the bevelled
// outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/present/scorebox.h"
#include "game/render/draw2d.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"

namespace {

// One recorded driver call. The count is the number the driver was handed, not the number of
// vertices kept: a fan of n has n + 2 vertices, a strip of n has n + 1, and the two meshes keep
// only their first.
struct CALLSTRUCT {
    std::string kind;
    int count;
    std::vector<MOSAICVERTEXSTRUCT> vertices;
};
// The driver hooks are plain functions with no context argument, so they share this list. Clear it
// before each frame whose calls are indexed from 0.
std::vector<CALLSTRUCT> calls;

int32_t settexture(void *texture)
{
    calls.push_back({texture == nullptr ? "settexture 0" : "settexture", 0, {}});
    return 1;
}
int32_t quad(const MOSAICVERTEX *a, const MOSAICVERTEX *b, const MOSAICVERTEX *c, const MOSAICVERTEX *d)
{
    calls.push_back({"quad", 1, {*a, *b, *c, *d}});
    return 1;
}
int32_t fan(int32_t n, const MOSAICVERTEX *v)
{
    // n triangles round a fan take the first vertex and n + 1 along the rim, so a count of 6
    // copies 8 vertices.
    calls.push_back({"fan", n, std::vector<MOSAICVERTEXSTRUCT>(v, v + n + 2)});
    return 1;
}
int32_t quadmesh(int32_t n, const MOSAICVERTEX *v, const int32_t *)
{
    // The vertices of a mesh are reached through its index list, so their number does not follow
    // from n and only the first is copied.
    calls.push_back({"quadmesh", n, {v[0]}});
    return 1;
}
int32_t trimesh(int32_t n, const MOSAICVERTEX *v, const int32_t *)
{
    calls.push_back({"trimesh", n, {v[0]}});
    return 1;
}
int32_t strip(int32_t n, const MOSAICVERTEX *v)
{
    // n segments join n + 1 points. A closed box is therefore a strip of 4 with 5 vertices, the
    // last repeating the first.
    calls.push_back({"strip", n, std::vector<MOSAICVERTEXSTRUCT>(v, v + n + 1)});
    return 1;
}

class ScoreBox : public testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        // Emptying the table first leaves null any hook not set below, so a hook set by an earlier
        // test cannot take a call unrecorded.
        mosaicdriver = {};
        mosaicdriver.MOSAIC_settexture = settexture;
        mosaicdriver.MOSAIC_drawquad = quad;
        mosaicdriver.MOSAIC_drawtrifan = fan;
        mosaicdriver.MOSAIC_drawquadmesh = quadmesh;
        mosaicdriver.MOSAIC_drawtrimesh = trimesh;
        mosaicdriver.MOSAIC_drawlinestrip = strip;
    }
    void TearDown() override { mosaicdriver = {}; }

    // As the layout places it: top right, 5 x the scales from the corner.
    static void place(int width, int height)
    {
        screenwidth = width;
        screenheight = height;
        float sx = static_cast<float>(width) * (1.0f / 640.0f), sy = static_cast<float>(height) * (1.0f / 480.0f);
        // The casts cut fractions off: at 800 x 600 the scales are 1.25, so the corner is 793.75
        // and 6.25, passed as 793 and 6.
        SCOREBOX_Setup(static_cast<int>(static_cast<float>(width) - 5.0f * sx), static_cast<int>(5.0f * sy), sx, sy);
    }
};

TEST_F(ScoreBox, PlacementAtThreeScreenSizes)
{
    struct {
        int w, h;
        // The columns hang together: left + width is the right edge given to the setup (632 + 161
        // = 793), and mirroredx is the screen width less cx (800 - 713 = 87).
        int width, height, left, top, cx, cy, mirroredx;
    } const rows[] = {
        {640, 480, 129, 129, 506, 5, 571, 70, 69},
        {800, 600, 161, 161, 632, 6, 713, 87, 87},
        {1024, 768, 206, 206, 810, 8, 914, 112, 110},
    };
    for (const auto &r : rows) {
        place(r.w, r.h);
        const SCOREBOXPLACEMENTSTRUCT &p = scoreboxplacement;
        EXPECT_EQ(SCOREBOX_GetWidth(), r.width) << r.w;
        EXPECT_EQ(SCOREBOX_GetHeight(), r.height) << r.w;
        EXPECT_EQ(p.left, r.left) << r.w;
        EXPECT_EQ(p.top, r.top) << r.w;
        EXPECT_EQ(p.centreX, r.cx) << r.w;
        EXPECT_EQ(p.centreY, r.cy) << r.w;
        EXPECT_EQ(p.mirrored, 0);
        // The grass diamond's left corner, placed and mirrored: the shape
        // moves, it does not flip.
        const SCOREBOXPANELSTRUCT &grass = scoreboxpanels[0];
        EXPECT_EQ(grass.placed[0].x, -57 * p.scaleX + static_cast<float>(r.cx)) << r.w;
        // The offset keeps its sign and only the centre changes. At 640 x 480 the corner goes from
        // 514 to 12; a flipped shape would have it at 126.
        EXPECT_EQ(grass.mirroredCopy[0].x, -57 * p.scaleX + static_cast<float>(r.mirroredx)) << r.w;
        EXPECT_EQ(grass.mirroredCopy[0].y, grass.placed[0].y);
        EXPECT_EQ(grass.placed[1].y, -57 * p.scaleY + static_cast<float>(r.cy)) << r.w;
    }
    // Every vertex lies just before the far plane, untextured.
    for (const SCOREBOXPANELSTRUCT &panel : scoreboxpanels)
        for (int i = 0; i < panel.vertexCount; i++) {
            EXPECT_EQ(panel.placed[i].z, DRAW2D_DEPTH);
            EXPECT_EQ(panel.placed[i].q, DRAW2D_Q);
            EXPECT_EQ(panel.placed[i].u, 0.0f);
        }
}

TEST_F(ScoreBox, AFrameDrawsThePanelsInOrderThenTheOutline)
{
    // At this size both scales are 1, so the panels' own units are pixels in the sums below.
    place(640, 480);
    SCOREBOX_Draw();
    // One call turns texturing off for the eight panels after it. No strip is listed, because the
    // outline comes from SCOREBOX_DrawFrame and not from SCOREBOX_Draw.
    const char *kinds[] = {"settexture 0", "quad", "fan", "quadmesh", "quad", "trimesh", "quad", "quadmesh", "fan"};
    const int counts[] = {0, 1, 6, 8, 1, 16, 1, 18, 8};
    ASSERT_EQ(calls.size(), 9u);
    for (size_t i = 0; i < calls.size(); i++) {
        EXPECT_EQ(calls[i].kind, kinds[i]) << i;
        EXPECT_EQ(calls[i].count, counts[i]) << i;
    }
    EXPECT_EQ(calls[1].vertices[0].colour, 0x6F00AA00u);
    EXPECT_EQ(calls[1].vertices[0].x, 571.0f - 57.0f);
    // The mound keeps its own colours: the top lighter than its rim.
    EXPECT_EQ(calls[8].vertices[0].colour, 0x7FFF6F2Fu);
    EXPECT_EQ(calls[8].vertices[1].colour, 0x7F703010u);

    // Mirrored, then the frame: the outline at the mirrored place, and the
    // next frame back at the normal one.
    calls.clear();
    // The mirrored state outlasts this call: SCOREBOX_DrawFrame still needs it to place the
    // outline, and has cleared it by the time it returns.
    SCOREBOX_DrawMirrored();
    EXPECT_EQ(calls[1].vertices[0].x, 69.0f - 57.0f);
    calls.clear();
    SCOREBOX_DrawFrame();
    EXPECT_EQ(scoreboxplacement.mirrored, 0);
    const uint32_t colours[8] = {0xFF000000, 0xFF0020AA, 0xFF4545AA, 0xFF8080AA,
                                 0xFF4545AA, 0xFF0020AA, 0xFF0000AA, 0xFF000000};
    // These point into the recorded list, so they hold only until the next recorded call or clear.
    std::vector<const CALLSTRUCT *> strips;
    for (const CALLSTRUCT &c : calls)
        if (c.kind == "strip")
            strips.push_back(&c);
    ASSERT_EQ(strips.size(), 8u);
    EXPECT_EQ(calls[0].kind, "settexture 0");
    for (int k = 0; k < 8; k++) {
        const std::vector<MOSAICVERTEXSTRUCT> &v = strips[k]->vertices;
        ASSERT_EQ(strips[k]->count, 4);
        EXPECT_EQ(v[0].colour, colours[k]) << k;
        // Each a pixel inside the last, and closed.
        EXPECT_EQ(v[0].x, 69.0f - 64.0f + static_cast<float>(k)) << k;
        // Each of the first four vertices gives one side: left, top, right, bottom. Round the
        // centre (69, 70) the outermost strip spans 5 to 133 across and 6 to 134 down; the
        // innermost, k = 7, spans 12 to 126 across.
        EXPECT_EQ(v[1].y, 70.0f - 64.0f + static_cast<float>(k)) << k;
        EXPECT_EQ(v[2].x, 69.0f + 64.0f - static_cast<float>(k)) << k;
        EXPECT_EQ(v[3].y, 70.0f + 64.0f - static_cast<float>(k)) << k;
        EXPECT_EQ(v[4].x, v[0].x) << k;
        EXPECT_EQ(v[4].y, v[0].y) << k;
    }
    calls.clear();
    SCOREBOX_Draw();
    EXPECT_EQ(calls[1].vertices[0].x, 571.0f - 57.0f);
}

} // namespace
