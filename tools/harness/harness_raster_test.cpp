// lbharness raster: the rasteriser's scene captured at each depth it
// takes, and bad arguments refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/cmn/filetest.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/window.h"
#include "tools/harness/harnesstest.h"

using HarnessRaster = TempFolderTest;

static int rasterrun(std::vector<std::string> args, std::string &out)
{
    HARNESSRUN r = harnessrun(HARNESS_Raster, std::move(args));
    out = r.out;
    return r.status;
}

TEST_F(HarnessRaster, SceneIsDrawnAndCapturedAtEveryDepth)
{
    for (int depth : {8, 15, 16, 32}) {
        std::string out, tga = "scene" + std::to_string(depth) + ".tga";
        ASSERT_EQ(rasterrun({"--depth", std::to_string(depth), "--out", tga}, out), 0) << out;
        // Every polygon of the scene is drawn (32-bit windows have flat
        // polygons only: no texture spans) and the movie frame shown.
        const char *polygons = depth == 32 ? "3" : "6";
        EXPECT_NE(out.find("depth: " + std::to_string(depth) + "\npolygons: " + polygons + "\nmovie: 0\n"),
                  std::string::npos)
            << out;
        std::ifstream in(tga, std::ios::binary);
        std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const int bytes = (depth + 7) / 8;
        ASSERT_EQ(image.size(), 18u + (depth == 8 ? 768u : 0u) + 640u * 480u * bytes);
        EXPECT_EQ(ld16(&image[12]), 640u);
        EXPECT_EQ(ld16(&image[14]), 480u);
        EXPECT_EQ(image[16], (depth + 7) & ~7);
        EXPECT_NE(out.find("saved: " + std::to_string(image.size()) + "\n"), std::string::npos);
        freerow();
        exitmem();
    }
}

TEST_F(HarnessRaster, BadArgumentsAreRefused)
{
    std::string out;
    EXPECT_EQ(rasterrun({"--out", "x.tga", "--depth", "24"}, out), 2);
    EXPECT_EQ(rasterrun({"--depth", "16"}, out), 2);
    EXPECT_EQ(rasterrun({"--depth", "16", "--out", "x.tga", "extra"}, out), 2);
}
