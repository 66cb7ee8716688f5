// Shape headers, row sizes, shape-file lookups and the shape-file check.
#include <cstring>
#include <string>

#include "lib/cmn/filetest.h"
#include "lib/cmn/mem.h"
#include "lib/gfx/gfxtest.h"
#include "tools/datakit/shapes.h"

// A shape file built by hand: directory of (name, shape).
static std::vector<uint8_t> shapefile(const std::vector<std::pair<const char *, TESTSHAPE>> &entries)
{
    // Reserves the zeroed header and directory first, so shapes can be appended behind them; with
    // two entries the first shape starts at 16 + 2 * 8 = 32.
    std::vector<uint8_t> f(16 + 8 * entries.size(), 0);
    memcpy(f.data(), "SHPP", 4);
    st32(f.data() + 8, (uint32_t)entries.size());
    memcpy(f.data() + 12, "TEST", 4);
    for (size_t i = 0; i < entries.size(); i++) {
        memcpy(f.data() + 16 + 8 * i, entries[i].first, 4);
        // The current size is the offset at which the next shape will land, so it has to be stored
        // before the insert. The insert may move the buffer, which is why f.data() is fetched anew
        // for each write.
        st32(f.data() + 20 + 8 * i, (uint32_t)f.size());
        f.insert(f.end(), entries[i].second.bytes.begin(), entries[i].second.bytes.end());
    }
    // The total size is known only after the last shape has been appended.
    st32(f.data() + 4, (uint32_t)f.size());
    return f;
}

TEST(Shape, LookupsByIndexAndName)
{
    auto f = shapefile({{"load", TESTSHAPE(0x7B, 2, 2)}, {"!loa", TESTSHAPE(0x2A, 4, 1)}});
    EXPECT_EQ(getshapecount(f.data()), 2);
    EXPECT_EQ((uint8_t *)findshape(f.data(), "!loa"), (uint8_t *)getshape(f.data(), 1));
    EXPECT_EQ((uint8_t *)findshape(f.data(), "load"), (uint8_t *)getshape(f.data(), 0));
    EXPECT_EQ(findshape(f.data(), "LOAD"), nullptr); // case matters
    EXPECT_EQ(getshape(f.data(), 2), nullptr);
    // The index is compared as unsigned, so -1 becomes 0xFFFFFFFF and fails the same bound as 2.
    EXPECT_EQ(getshape(f.data(), -1), nullptr);
    uint32_t name = 1;
    getshapename(f.data(), 1, &name);
    EXPECT_EQ(memcmp(&name, "!loa", 4), 0);
    // An index out of range writes 0 over the previous name instead of leaving it in place.
    getshapename(f.data(), 2, &name);
    EXPECT_EQ(name, 0u);

    auto twice = shapefile({{"same", TESTSHAPE(0x7B, 1, 1)}, {"same", TESTSHAPE(0x7B, 2, 1)}});
    EXPECT_EQ((uint8_t *)findshape(twice.data(), "same"), (uint8_t *)getshape(twice.data(), 1));
    auto none = shapefile({});
    EXPECT_EQ(findshape(none.data(), "same"), nullptr);
}

TEST(Shape, HeaderFields)
{
    TESTSHAPE s(0x7B, 3, 3);
    // One little-endian word fills both position fields: the low half 0x0081 is x = 129 and the
    // high half 0x00D2 is y = 210.
    st32(s.bytes.data() + 12, 0x00D20081);
    EXPECT_EQ(shapexpos(s.shape()), 129);
    EXPECT_EQ(shapeypos(s.shape()), 210);
    st16(s.bytes.data() + 12, 0xFFFF); // top 4 bits not read: x = 0xFFF = -1
    EXPECT_EQ(shapexpos(s.shape()), -1);
    st16(s.bytes.data() + 4, 0xFFFE);
    EXPECT_EQ(shapewidth(s.shape()), -2);
    // The offset fills the three bytes after the type: -48 is stored as D0 FF FF, the first word
    // reads 0xFFFFD07B, and an arithmetic shift right by 8 gives -48 again. The type byte must
    // survive.
    setshapenext(s.shape(), -48);
    EXPECT_EQ(shapenext(s.shape()), -48);
    EXPECT_EQ(s.shape()->type, 0x7B);
}

TEST(Shape, RowBytesAndDepthTypes)
{
    // Padded types round up to 16-bit words, the others to bytes: three 24-bit pixels take 9 bytes
    // as 0x7F but 10 as 0x43. Fifteen-bit pixels count as 16 bits, so three take 6 bytes.
    struct {
        int type, width, bytes;
    } rows[] = {
        {0x41, 3, 4}, {0x7B, 3, 3}, {0x7A, 3, 2}, {0x7E, 3, 6}, {0x7B, 7, 7}, {0x7A, 7, 4},
        {0x40, 7, 4}, {0x40, 5, 4}, {0x79, 9, 2}, {0x44, 9, 2}, {0x44, 17, 4}, {0x7F, 3, 9}, {0x43, 3, 10},
        {0x7D, 3, 12}, {0x6D, 3, 6}, {0x42, 3, 6},
    };
    for (auto &r : rows) {
        TESTSHAPE s(r.type, r.width, 1);
        EXPECT_EQ(shaperowbytes(s.shape()), r.bytes) << std::hex << r.type << " " << r.width;
    }
    struct {
        int depth, type;
    } depths[] = {{1, 0x79}, {2, 0}, {4, 0x7A}, {8, 0x7B}, {12, 0}, {15, 0x7E}, {16, 0x78}, {24, 0x7F}, {32, 0x7D}, {64, 0}};
    for (auto &d : depths)
        EXPECT_EQ(depthshapetype(d.depth), d.type) << d.depth;

    TESTSHAPE packed(0x7B, 4, 1);
    // 0xFB is 0x7B with the packed bit set. The depth lookup masks that bit and still gives 8,
    // while the row size has no meaning for packed data and is reported.
    packed.bytes[0] = 0xFB;
    EXPECT_EQ(getshapebpp(packed.shape()), 8);
    // While this scope lives a fatal report arrives as a FatalError exception, so reaching
    // ADD_FAILURE means nothing was reported.
    FatalHookScope scope;
    try {
        shaperowbytes(packed.shape());
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "shaperowbytes - PACKED SHAPES NOT SUPPORTED. PACKTYPE fb\n");
    }
}

TEST(Shape, ClutIsFoundAlongTheChain)
{
    TESTSHAPE plain(0x7B, 3, 2);
    EXPECT_EQ(getshapeclut(plain.shape()), nullptr);
    EXPECT_EQ(getshapeclut(nullptr), nullptr);
    TESTSHAPE withclut(0x7B, 3, 2);
    withclut.attachclut(0x24, 256);
    SHAPESTRUCT *clut = getshapeclut(withclut.shape());
    ASSERT_NE(clut, nullptr);
    // The clut follows the 16-byte header and 3 * 2 one-byte pixels directly, without padding.
    EXPECT_EQ((uint8_t *)clut - withclut.bytes.data(), 16 + 6);
    EXPECT_EQ(clut->type, 0x24);

    // Type 0x30 has 0 bits in the type table, which getshapeclut rejects before it follows the
    // chain.
    TESTSHAPE bad(0x30, 1, 1);
    FatalHookScope scope;
    try {
        getshapeclut(bad.shape());
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "getshapeclut - INVALID SHAPE TYPE ($30)\n");
    }
}

TEST(ShapeFile, KitFileIsSound)
{
    std::vector<uint8_t> f = KIT_ShapeFile();
    ASSERT_EQ(checkshapefile(f.data(), f.size()), 1) << shapefileerror;
    EXPECT_GT(getshapecount(f.data()), 8);
}

TEST(ShapeFile, EveryTruncationIsRefused)
{
    std::vector<uint8_t> f = KIT_ShapeFile();
    // With the switch off a refusal just returns 0 and leaves its reason, so the loop can go on
    // through all lengths.
    checkswitch = 0;
    for (size_t n = 0; n < f.size(); n++) {
        std::vector<uint8_t> cut(f.begin(), f.begin() + n); // exact size: ASan sees overreads
        ASSERT_EQ(checkshapefile(cut.data(), cut.size()), 0) << n;
        ASSERT_STRNE(shapefileerror, "");
    }
}

TEST(ShapeFile, CorruptionsAreRefusedWithAReason)
{
    // The layout the offsets below rely on: directory in bytes 0 to 31, first picture at 32, its
    // clut at 32 + 16 + 16 = 64, and the second picture at 64 + 16 + 256 * 4 = 1104.
    auto good = [] {
        TESTSHAPE s(0x7B, 4, 4);
        s.attachclut(0x2A, 256);
        return shapefile({{"pict", s}, {"more", TESTSHAPE(0x78, 2, 2)}});
    };
    struct {
        const char *name;
        void (*spoil)(std::vector<uint8_t> &);
        const char *reason;
    } cases[] = {
        {"negative count", [](std::vector<uint8_t> &f) { st32(f.data() + 8, 0xFFFFFFFF); }, "NEGATIVE SHAPE COUNT -1"},
        {"huge count", [](std::vector<uint8_t> &f) { st32(f.data() + 8, 0x10000000); }, "DIRECTORY OF 268435456 ENTRIES"},
        {"offset outside", [](std::vector<uint8_t> &f) { st32(f.data() + 28, (uint32_t)f.size() - 8); }, "ENTRY 1: RECORD HEADER AT"},
        {"rows outside", [](std::vector<uint8_t> &f) { st16(f.data() + 32 + 6, 400); }, "ENTRY 0: PIXELS OF RECORD AT 32"},
        {"negative width", [](std::vector<uint8_t> &f) { st16(f.data() + 32 + 4, 0xFFFF); }, "ENTRY 0: NEGATIVE SIZE"},
        {"clut too long", [](std::vector<uint8_t> &f) { st16(f.data() + 32 + 32 + 4, 300); }, "ENTRY 0: PIXELS OF RECORD AT 64"},
        {"chain loops", [](std::vector<uint8_t> &f) {
             // From 64 an offset of -32 leads back to the picture at 32, whose own link leads to
             // 64 again. Both records are inside the file, so only the chain limit ends the walk.
             SHAPESTRUCT *clut = (SHAPESTRUCT *)(f.data() + 64);
             setshapenext(clut, -32);
         }, "ENTRY 0: ATTACHMENT CHAIN LOOPS"},
        {"chain leaves", [](std::vector<uint8_t> &f) {
             SHAPESTRUCT *clut = (SHAPESTRUCT *)(f.data() + 64);
             // 64 - 100 gives -36, a position before the start of the file.
             setshapenext(clut, -100);
         }, "ENTRY 0: RECORD HEADER AT -36"},
    };
    checkswitch = 0;
    for (auto &c : cases) {
        std::vector<uint8_t> f = good();
        // Each case starts from a fresh file that passes, so the refusal can come only from the
        // one change made by spoil.
        ASSERT_EQ(checkshapefile(f.data(), f.size()), 1) << shapefileerror;
        c.spoil(f);
        EXPECT_EQ(checkshapefile(f.data(), f.size()), 0) << c.name;
        // The reasons are matched as substrings, since some go on with offsets or sizes that the
        // table leaves out.
        EXPECT_NE(std::string(shapefileerror).find(c.reason), std::string::npos) << c.name << ": " << shapefileerror;
    }
    // With the checks on the refusal is a fatal report.
    checkswitch = 1;
    FatalHookScope scope;
    std::vector<uint8_t> f = good();
    st32(f.data() + 8, 0xFFFFFFFF);
    try {
        checkshapefile(f.data(), f.size());
        ADD_FAILURE();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "checkshapefile - BAD SHAPE FILE. NEGATIVE SHAPE COUNT -1\n");
    }
}

// loadshapefile keeps a sound file and refuses a broken one, keeping
// nothing; a missing file is no refusal.
class ShapeFileLoad : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The loader's blocks come from this memory system, so it must be running before a test
        // body loads anything.
        ASSERT_NE(initmem(), 0);
    }
};

TEST_F(ShapeFileLoad, LoadsOnlySoundFiles)
{
    std::vector<uint8_t> f = KIT_ShapeFile();
    // Seven bytes less leaves the directory whole but cuts into the data behind it.
    KITBYTES cut(f.begin(), f.end() - 7);
    ASSERT_TRUE(KIT_WriteFile("good.fsh", f));
    ASSERT_TRUE(KIT_WriteFile("cut.fsh", cut));
    checkswitch = 0;
    // Taken before the first load, so the later comparison covers both the block freed by hand and
    // the one the loader gives back on refusal.
    long long before = poolfreetotal(0);
    void *good = loadshapefile("good.fsh", 0);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(getshapecount(good), getshapecount(f.data()));
    freememadr(good);
    shapefileerror = "";
    EXPECT_EQ(loadshapefile("cut.fsh", 0), nullptr);
    EXPECT_STRNE(shapefileerror, "");
    EXPECT_EQ(poolfreetotal(0), before) << "a refused file is given back";
    // A missing file returns before the check runs and leaves shapefileerror alone, so the reason
    // from the cut file has to be cleared here or it would still be seen.
    shapefileerror = "";
    EXPECT_EQ(loadshapefile("none.fsh", 0), nullptr);
    EXPECT_STREQ(shapefileerror, "");
}
