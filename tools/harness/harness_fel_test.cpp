// lbharness fel: the kit's layouts parsed and drawn from the data set, and
// a broken layout refused with its file and line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/gfx/pixio.h"
#include "tools/harness/harnesstest.h"

using HarnessFel = HarnessKitTest;

TEST_F(HarnessFel, ParsesAndDrawsTheKitScreens)
{
    HARNESSRUN r = harnessrun(HARNESS_Fel, {"parse", "frontend/zuser.big", "user.fel"}, root.c_str());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Screen USERSCREEN state=0 box=0,0,640x480\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  DataGrid RECORDLIST state=0 box=40,180,543x226 rows=1+12 columns=0+4"),
              std::string::npos);
    EXPECT_NE(r.out.find("\n    Shape BTN_DISABLE state=-1"), std::string::npos);

    r = harnessrun(HARNESS_Fel, {"render", "frontend/zgsetup.big", "gamsetup.fel", "--out", "menu.tga", "--show",
                                 "SETUPOVERLAY"},
                   root.c_str());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("layout: gamsetup.fel\nelements: 207\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("shape files: 3\nfonts: 2\ncommon files: install.dat\n"), std::string::npos) << r.out;
    std::ifstream in(root + "/menu.tga", std::ios::binary);
    std::vector<uint8_t> tga((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(tga.size(), 18u + 640u * 480u * 2u);
    EXPECT_EQ(ld16(tga.data() + 12), 640u);
    // The background is drawn: the top-left pixel is not the black the
    // window was cleared to.
    EXPECT_NE(ld16(tga.data() + 18), 0u);
}

TEST_F(HarnessFel, RefusesABrokenLayout)
{
    std::ofstream(root + "/broken.fel", std::ios::binary) << "Screen S,0,0,0,1,1,0\r\n Blob B\r\nEND\r\n";
    HARNESSRUN r = harnessrun(HARNESS_Fel, {"parse", "broken.fel"}, root.c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "fel: refused: broken.fel line 2: unknown keyword \"Blob\"\n");
    r = harnessrun(HARNESS_Fel, {"parse"}, root.c_str());
    EXPECT_EQ(r.status, 2);
}
