#include <gtest/gtest.h>

#include <vector>

#include "game/render/render.h"
#include "game/render/scene.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"

namespace {

class Zone : public testing::Test {
protected:
    void SetUp() override
    {
        initmem();
        initrow();
        acceleratorflag = 0;
        ZONE_Alloc(16);
        ASSERT_NE(zones.block, nullptr);
    }
    void TearDown() override
    {
        ZONE_Free();
        freerow();
        exitmem();
    }
    // How often each pixel of a 64 x 64 area is covered by the merged list.
    std::vector<int> coverage(void)
    {
        std::vector<int> c(64 * 64, 0);
        for (int i = 0; i < zones.merged; i++) {
            const ZONESTRUCT &r = zones.merge[i];
            for (int y = r.miny; y <= r.maxy; y++)
                for (int x = r.minx; x <= r.maxx; x++)
                    c[64 * y + x]++;
        }
        return c;
    }
};

} // namespace

TEST_F(Zone, OverlapsMergeToTheirUnionOnce)
{
    ZONE_AddRect(5, 5, 20, 10);  // 5..24, 5..14
    ZONE_AddRect(15, 10, 20, 20); // 15..34, 10..29
    ZONE_AddRect(10, 0, 4, 40);   // 10..13, 0..39
    ZONE_BuildMerged();
    std::vector<int> c = coverage();
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            bool in = (x >= 5 && x <= 24 && y >= 5 && y <= 14) || (x >= 15 && x <= 34 && y >= 10 && y <= 29) ||
                      (x >= 10 && x <= 13 && y <= 39);
            ASSERT_EQ(c[64 * y + x], in ? 1 : 0) << x << "," << y;
        }
}

// Bursts of fireworks drawn over one another and partly off the top and
// left of the picture: their union is still covered exactly once, and the
// pieces always shrink (pieces clamped at the picture's edge once split
// for ever and froze the game's final scene).
TEST_F(Zone, OverlapsOffThePictureMergeToTheirUnionOnce)
{
    ZONE_Alloc(500);
    const ZONESTRUCT drawn[] = {
        {-20, -30, 39, 19}, {-10, 0, 19, 39}, {-40, -5, -11, 14}, {5, -8, 34, 11},
        {-64, -64, -40, -50}, {30, -20, 50, 60}, {-30, 40, 10, 55},
    };
    for (const ZONESTRUCT &r : drawn)
        ZONE_AddRect(r.minx, r.miny, r.maxx - r.minx + 1, r.maxy - r.miny + 1);
    ZONE_BuildMerged();
    ASSERT_EQ(zones.overflow, 0);
    for (int y = -64; y < 64; y++)
        for (int x = -64; x < 64; x++) {
            int in = 0, covered = 0;
            for (const ZONESTRUCT &r : drawn)
                in |= x >= r.minx && x <= r.maxx && y >= r.miny && y <= r.maxy;
            for (int i = 0; i < zones.merged; i++) {
                const ZONESTRUCT &m = zones.merge[i];
                covered += x >= m.minx && x <= m.maxx && y >= m.miny && y <= m.maxy;
            }
            ASSERT_EQ(covered, in) << x << "," << y;
        }
}

TEST_F(Zone, EmptyOpenRectCopiesNothing)
{
    ZONE_OpenRect();
    ZONE_BuildMerged();
    EXPECT_EQ(zones.currentcount, 1);
    EXPECT_EQ(zones.merged, 0);
}

TEST_F(Zone, LastFramesRectanglesAreCopiedOnceMore)
{
    ZONE_AddRect(0, 0, 8, 8);
    // Swapping lists as a flush does: what was drawn this frame is in the
    // previous list next frame, so it is copied (erased) once more.
    ZONESTRUCT *old = zones.previous;
    zones.previous = zones.current;
    zones.previouscount = zones.currentcount;
    zones.current = old;
    zones.currentcount = 0;
    ZONE_BuildMerged();
    ASSERT_EQ(zones.merged, 1);
    EXPECT_EQ(zones.merge[0].maxx, 7);
}

TEST_F(Zone, TooManyRectanglesFallBackToAFullRefresh)
{
    ZONE_Alloc(4);
    for (int i = 0; i < 6; i++)
        ZONE_AddRect(10 * i, 0, 5, 5);
    EXPECT_EQ(zones.currentcount, 4); // never past the list
    EXPECT_EQ(zones.overflow, 1);
    renderstate.fullrefresh = 0;
    WINDOWSTRUCT *w = createwindow(64, 64, 8, 0);
    ASSERT_NE(w, nullptr);
    renderstate.drawwindow = w;
    setcurrentwindow(w);
    ZONE_Flush();
    EXPECT_EQ(renderstate.fullrefresh, 1);
    EXPECT_EQ(zones.previouscount, 0);
    EXPECT_EQ(zones.overflow, 0);
    renderstate.drawwindow = nullptr;
    freewindow(w);
}

TEST_F(Zone, NothingOnTheAcceleratorPath)
{
    ZONE_Free();
    acceleratorflag = 1;
    ZONE_Alloc(4);
    ZONE_AddRect(0, 0, 4, 4);
    EXPECT_EQ(zones.block, nullptr);
    EXPECT_EQ(zones.currentcount, 0);
    acceleratorflag = 0;
}

// The background comes back under last frame's rectangles when the next
// frame asks, not at the flush; two flushes with no frame between them
// (an in-game screen's own loop) bring back both frames' rectangles, and
// too many for the list bring back the whole background.
TEST_F(Zone, TheBackgroundComesBackUnderEveryFlushedRectangle)
{
    WINDOWSTRUCT *draw = createwindow(64, 64, 8, 0), *cache = createwindow(64, 64, 8, 0);
    ASSERT_NE(draw, nullptr);
    ASSERT_NE(cache, nullptr);
    renderstate.drawwindow = draw;
    renderstate.cachewindow = cache;
    auto at = [](WINDOWSTRUCT *w, int x, int y) { return w->picture[w->rowtable[y] + x]; };
    struct {
        int flushes, rects; // rectangles a flush, 4 x 4 each along the diagonal
        bool first, second, far;
    } cases[] = {{1, 1, true, false, false}, {2, 1, true, true, false}, {2, 5, true, true, true}};
    for (const auto &c : cases) {
        ZONE_Alloc(8);
        setcurrentwindow(cache);
        resetclip();
        clearwindow(1);
        setcurrentwindow(draw);
        resetclip();
        clearwindow(0);
        for (int f = 0; f < c.flushes; f++) {
            for (int r = 0; r < c.rects; r++)
                ZONE_AddRect(10 * (f * c.rects + r), 10 * (f * c.rects + r), 4, 4);
            ZONE_Flush();
            EXPECT_EQ(at(draw, 1, 1), 0) << "the picture presented stays until the next frame";
        }
        ZONE_RestoreBackground();
        EXPECT_EQ(at(draw, 1, 1) == 1, c.first) << c.flushes << " " << c.rects;
        EXPECT_EQ(at(draw, 11, 11) == 1, c.second) << c.flushes << " " << c.rects;
        EXPECT_EQ(at(draw, 63, 0) == 1, c.far) << c.flushes << " " << c.rects;
    }
    renderstate.drawwindow = renderstate.cachewindow = nullptr;
    freewindow(cache);
    freewindow(draw);
}
