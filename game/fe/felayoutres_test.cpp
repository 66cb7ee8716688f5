// Layout resources: slots shared by name across the screen and its
// overlays, references turned into slots once, pictures resolved, and
// files refused or missing.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/fe/fetest.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/archive.h"

namespace {

struct Resources : FeTest {
    KITBYTES archive;
    // A screen archive holding shape files a.fsh .. d.fsh (one picture
    // "pict" each, of width 10 + index) and fonts f0.ffn .. f4.ffn.
    void SetUp() override
    {
        FeTest::SetUp();
        std::vector<KITENTRYSTRUCT> entries;
        for (int i = 0; i < 4; i++) {
            int w = 10 + i;
            std::vector<uint32_t> argb((size_t)w * 4, 0xFF00FF00);
            std::vector<uint8_t> rows = KIT_EncodeRows(SHAPE_16, w, 4, argb, {});
            entries.push_back({std::string(1, (char)('a' + i)) + ".fsh",
                               KIT_BuildShapeFile({{"pict", KIT_ShapeRecord(SHAPE_16, w, 4, rows)},
                                                   {"two", KIT_ShapeRecord(SHAPE_16, w, 4, rows)}})});
        }
        for (int i = 0; i < 5; i++)
            entries.push_back({"f" + std::to_string(i) + ".ffn", font(10 + i, 2)});
        entries.push_back({"bad.fsh", KITBYTES{'S', 'H', 'P', 'P', 0xFF, 0xFF, 0xFF, 0x7F, 9, 0, 0, 0}});
        archive = KIT_Bigf(entries);
        felayoutarchive = archive.data();
        felayoutarchivesize = archive.size();
        FELAYOUT_ClearSlots();
        FELAYOUT_ClearSlotArchives();
    }
    void TearDown() override
    {
        felayoutarchive = nullptr;
        FeTest::TearDown();
    }
    static int fontline(const FELAYOUTSTRUCT *font) { return (int8_t)((const uint8_t *)font)[FONT_ABOVE]; }
};

TEST_F(Resources, OverlaysShareSlotsByName)
{
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n"
                                " LoadShape a\n"
                                " LoadShape b\n"
                                " LoadShape a\n"
                                " Shape P0,0,0,0,9,9,0,pict\n"
                                " Shape P1,0,0,0,9,9,1,pict\n"
                                " Shape P2,0,0,0,9,9,2,pict\n"
                                " ShapeList L,1,0,0,9,9,1,2\n"
                                " Shape E,0,0,0,9,9,0,\n"
                                "Overlay OVONE,-1,0,0,9,9,0,0\n"
                                " LoadShape c\n"
                                " LoadShape b\n"
                                " Shape Q0,0,0,0,9,9,0,pict\n"
                                " Shape Q1,0,0,0,9,9,1,pict\n"
                                "Overlay OVTWO,-1,0,0,9,9,0,0\n"
                                " LoadShape c\n"
                                " Shape R0,0,0,0,9,9,0,pict\n"
                                "END\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    FELAYOUT_LoadShapes(root, 0);
    auto slot = [root](const char *name) { return (int)FELAYOUT_FindElement(root, name)->shapenumber; };
    // The third line repeats the first: its elements go to slot 0, and
    // the next new file (c) takes slot 2.
    EXPECT_EQ(slot("P0"), 0);
    EXPECT_EQ(slot("P1"), 1);
    EXPECT_EQ(slot("P2"), 0);
    EXPECT_EQ(slot("Q0"), 2);
    EXPECT_EQ(slot("Q1"), 1);
    EXPECT_EQ(slot("R0"), 2);
    EXPECT_STREQ(feshapeslots[2].name, "c");
    EXPECT_EQ(feshapeslots[3].file, nullptr);
    // Pictures: by id, by index (state) for a list, none for no id.
    EXPECT_EQ(shapewidth(FELAYOUT_FindElement(root, "P1")->picture), 11);
    EXPECT_EQ(shapewidth(FELAYOUT_FindElement(root, "Q0")->picture), 12);
    EXPECT_EQ(FELAYOUT_FindElement(root, "L")->picture, getshape(feshapeslots[1].file, 1));
    EXPECT_EQ(FELAYOUT_FindElement(root, "E")->picture, nullptr);
}

TEST_F(Resources, NestedLinesReachOnlyTheirOwnChain)
{
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n"
                                " LoadShape a\n"
                                " Group G,0,0,0,9,9,0,0\n"
                                "  LoadShape b\n"
                                "  Shape IN,0,0,0,9,9,1,pict\n"
                                "  Shape OUTER,0,0,0,9,9,0,pict\n"
                                " LoadShape c\n"
                                " Shape AFTER,0,0,0,9,9,1,pict\n"
                                "END\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    FELAYOUT_LoadShapes(root, 0);
    EXPECT_EQ(FELAYOUT_FindElement(root, "IN")->shapenumber, 1);
    EXPECT_EQ(FELAYOUT_FindElement(root, "OUTER")->shapenumber, 0);
    // c numbers 1 in the outer chain, as b's number stays in the group.
    EXPECT_EQ(FELAYOUT_FindElement(root, "AFTER")->shapenumber, 2);
    EXPECT_STREQ(feshapeslots[2].name, "c");
}

TEST_F(Resources, FontReferencesAreRewrittenOnce)
{
    // The overlay's three new fonts take slots 2, 3 and 4: ordinal 0 must
    // stay slot 2, not be taken again for ordinal 2.
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n"
                                " LoadFont f0.ffn,1\n"
                                " LoadFont f1.ffn,0\n"
                                " Text T1,0,0,0,9,9,0,0,1,x\n"
                                " DataGrid G,0,0,0,9,9,1,1,0,0,0,0,0,0,1,1\n"
                                "Overlay OVQ,-1,0,0,9,9,0,0\n"
                                " LoadFont f2.ffn,0\n"
                                " LoadFont f3.ffn,0\n"
                                " LoadFont f4.ffn,0\n"
                                " Text U0,0,0,0,9,9,0,0,0,x\n"
                                " Text U2,0,0,0,9,9,0,0,2,x\n"
                                " Text NONE,0,0,0,9,9,0,0,-1,x\n"
                                "END\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    FELAYOUT_LoadFonts(root, 0);
    EXPECT_EQ(FELAYOUT_FindElement(root, "T1")->fontnumber, 1);
    EXPECT_EQ(FELAYOUT_FindElement(root, "U0")->fontnumber, 2);
    EXPECT_EQ(FELAYOUT_FindElement(root, "U2")->fontnumber, 4);
    EXPECT_EQ(FELAYOUT_FindElement(root, "NONE")->fontnumber, -1);
    FELAYOUTSTRUCT *g = FELAYOUT_FindElement(root, "G");
    EXPECT_EQ(g->headerfont, 1);
    EXPECT_EQ(g->bodyfont, 0);
    EXPECT_EQ(fefontslots[0].shading, 1);
    EXPECT_EQ(FEDRAW_FontShading(0), 1);
    EXPECT_EQ(FEDRAW_FontHeight(4), 14 + 2);
    // Each slot holds a copy in a block of its own, which setfont takes.
    EXPECT_EQ(blocksize(fefontslots[3].font), (int32_t)font(13, 2).size());
    FEDRAW_SelectFont(3);
    EXPECT_EQ(fontheight(), 15);
}

TEST_F(Resources, MissingAndBadFilesLeaveTheirSlotsEmpty)
{
    FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n"
                                " LoadShape nowhere\n"
                                " LoadShape bad\n"
                                " LoadShape a\n"
                                " LoadFont missing.ffn,0\n"
                                " LoadFont a.fsh,0\n"
                                " Shape N,0,0,0,9,9,0,pict\n"
                                " Shape B,0,0,0,9,9,1,pict\n"
                                " Shape A,0,0,0,9,9,2,pict\n"
                                " Shape FAR,0,0,0,9,9,77,pict\n"
                                " Text T,0,0,0,9,9,0,0,1,x\n"
                                "END\n");
    ASSERT_NE(root, nullptr) << felayouterror;
    FELAYOUT_LoadShapes(root, 0);
    FELAYOUT_LoadFonts(root, 0);
    EXPECT_EQ(feshapeslots[0].file, nullptr);
    EXPECT_EQ(feshapeslots[1].file, nullptr); // refused: its directory lies outside it
    EXPECT_NE(feshapeslots[2].file, nullptr);
    EXPECT_EQ(FELAYOUT_FindElement(root, "N")->picture, nullptr);
    EXPECT_EQ(FELAYOUT_FindElement(root, "B")->picture, nullptr);
    EXPECT_NE(FELAYOUT_FindElement(root, "A")->picture, nullptr);
    EXPECT_EQ(FELAYOUT_FindElement(root, "FAR")->picture, nullptr);
    EXPECT_EQ(fefontslots[0].font, nullptr);
    EXPECT_EQ(fefontslots[1].font, nullptr); // not a font
    FEDRAW_SelectFont(1);                    // an empty slot keeps the current font
    EXPECT_EQ(fontstate.font, builtinfont);
}

// A shared shape file missing or cut short: every screen naming it leaves
// its pictures undrawn, and the file is named in the log once, not on every
// screen.
TEST_F(Resources, ALostCommonFileIsNamedOnce)
{
    std::string folder = maketempfolder("lbcommon");
    ASSERT_FALSE(folder.empty());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    int savedcheck = checkswitch;
    checkswitch = 0; // as the game runs: a file that is not there is no fatal report
    std::vector<uint32_t> argb(40, 0xFF00FF00);
    KITBYTES whole = KIT_BuildShapeFile({{"pict", KIT_ShapeRecord(SHAPE_16, 10, 4, KIT_EncodeRows(SHAPE_16, 10, 4, argb, {}))}});
    struct {
        const char *file;
        size_t keep; // 0: no file
        const char *says;
    } cases[] = {{"questbox", whole.size() / 3, "questbox.fsh REFUSED"}, {"swapbuts", 0, "swapbuts.fsh NOT FOUND"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        if (c.keep > 0) {
            ASSERT_TRUE(KIT_WriteFile(std::string(c.file) + ".fsh", KITBYTES(whole.begin(), whole.begin() + (long)c.keep)));
        }
        int savedoutput = outputmode;
        outputmode = 2;
        testing::internal::CaptureStdout();
        for (int screen = 0; screen < 3; screen++) {
            FELAYOUT_ClearSlots();
            FELAYOUT_ClearSlotArchives();
            FELAYOUTSTRUCT *root = load("Screen S,0,0,0,640,480,0\n LoadShape " + std::string(c.file) +
                                        "\n Shape Q,0,0,0,9,9,0,pict\nEND\n");
            ASSERT_NE(root, nullptr) << felayouterror;
            FELAYOUT_LoadShapes(root, 0);
            EXPECT_EQ(feshapeslots[0].file, nullptr);
            EXPECT_EQ(FELAYOUT_FindElement(root, "Q")->picture, nullptr);
        }
        std::string log = testing::internal::GetCapturedStdout();
        outputmode = savedoutput;
        size_t at = log.find(c.says);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(c.says, at + 1), std::string::npos) << "named once\n" << log;
    }
    checkswitch = savedcheck;
    EXPECT_EQ(chdir(here), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
