// lbharness shape: the kit's shape file drawn and captured at several
// depths, and a damaged file refused with its reason.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/cmn/filetest.h"
#include "lib/gfx/pixio.h"
#include "lib/gfx/window.h"
#include "tools/datakit/shapes.h"
#include "tools/harness/harnesstest.h"

using HarnessShape = TempFolderTest;

// Runs the command in-process and returns its exit status. Its printed text replaces whatever out
// held, so one string can serve several runs.
static int shaperun(std::vector<std::string> args, std::string &out)
{
    HARNESSRUN r = harnessrun(HARNESS_Shape, std::move(args));
    out = r.out;
    return r.status;
}

// A file that cannot be opened reads as an empty vector, which the size check in the caller then
// catches.
static std::vector<uint8_t> readall(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(HarnessShape, DrawsEveryPictureAndCaptures)
{
    std::vector<uint8_t> file = KIT_ShapeFile();
    writebytes("kit.fsh", file);
    for (int depth : {8, 16, 32}) {
        std::string out, tga = "kit" + std::to_string(depth) + ".tga";
        ASSERT_EQ(shaperun({"kit.fsh", "--depth", std::to_string(depth), "--out", tga}, out), 0) << out;
        // The 16 drawn and 3 skipped entries make up the 19, and the skipped names come in
        // directory order.
        EXPECT_NE(out.find("entries: 19\ndrawn: 16\nskipped: !pal p1bt p1pd\nwindow: 624x88x" + std::to_string(depth)),
                  std::string::npos)
            << out;
        std::vector<uint8_t> image = readall(tga);
        // A TGA header is 18 bytes, with width at offset 12, height at 14 and bits per pixel at
        // 16.
        ASSERT_GT(image.size(), 18u);
        EXPECT_EQ(image[16], depth);
        EXPECT_EQ(ld16(&image[12]), 624u);
        EXPECT_EQ(ld16(&image[14]), 88u);
        EXPECT_NE(out.find("bytes: " + std::to_string(image.size()) + "\n"), std::string::npos);
    }
    freerow();
}

TEST_F(HarnessShape, RefusesDamagedFilesAndBadArguments)
{
    std::vector<uint8_t> file = KIT_ShapeFile();
    // The word at offset 8 is the entry count, which the refusal quotes in decimal.
    st32(&file[8], 0x7FFFFFFF);
    writebytes("bad.fsh", file);
    std::string out;
    EXPECT_EQ(shaperun({"bad.fsh", "--out", "x.tga"}, out), 1);
    EXPECT_EQ(out.rfind("shape: refused: DIRECTORY OF 2147483647 ENTRIES", 0), 0u) << out;
    EXPECT_EQ(shaperun({"missing.fsh", "--out", "x.tga"}, out), 1);
    EXPECT_EQ(shaperun({"bad.fsh"}, out), 2);
    // 12 lies inside the accepted number range of 4 to 32, so it is depthshapetype that turns it
    // down.
    EXPECT_EQ(shaperun({"bad.fsh", "--depth", "12", "--out", "x.tga"}, out), 2);
    freerow();
}
