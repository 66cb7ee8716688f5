// The language index and the text table, from files in a folder of the
// test's own.
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "game/fe/fe.h"
#include "game/fe/fetest.h"
#include "game/records/install.h"
#include "tools/datakit/archive.h"
#include "tools/datakit/fetext.h"

namespace {

struct Texts : FeTest {
    std::string folder, previous;
    void SetUp() override
    {
        FeTest::SetUp();
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
        folder = std::filesystem::temp_directory_path() / ("fetext" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override
    {
        FETEXT_Free();
        // Back to the first language, as a program without "zlang.dat"
        // starts: the second one reads other layouts.
        std::filesystem::remove("zlang.dat");
        EXPECT_EQ(FETEXT_ReadLanguageFile(), 0);
        EXPECT_EQ(chdir(previous.c_str()), 0);
        std::filesystem::remove_all(folder);
        FeTest::TearDown();
    }
    static void write(const char *name, const KITBYTES &bytes) { ASSERT_EQ(KIT_WriteFile(name, bytes), 1); }
};

TEST_F(Texts, LanguageIndex)
{
    struct Case {
        KITBYTES bytes;
        int language;
    } cases[] = {
        {{1, 0, 0}, 0}, {{2, 0, 0, 0}, 0}, {{1, 0, 0, 0}, 1}, {{0, 0, 0, 0}, 0}, {{1, 0, 0, 0, 9}, 0},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0},
    };
    for (const Case &c : cases) {
        write("zlang.dat", c.bytes);
        EXPECT_EQ(FETEXT_ReadLanguageFile(), c.language);
    }
    std::filesystem::remove("zlang.dat");
    EXPECT_EQ(FETEXT_ReadLanguageFile(), 0);
    EXPECT_EQ(FETEXT_WriteLanguageFile(1), 1);
    EXPECT_EQ(std::filesystem::file_size("zlang.dat"), 4u);
    EXPECT_EQ(FETEXT_ReadLanguageFile(), 1);
}

// The index is read as every file of the player's is: in a folder other
// users may write, another user's link or file at its name, or a link of
// the user's own, is not read, even to the second language's index, and
// the game goes on in the first, saying why; the user's own file there is
// read.
TEST_F(Texts, TheLanguageFileIsReadThroughTheRuleOfWhoseAFileIs)
{
    enum { OTHERUSER = 12345 };
    ASSERT_TRUE(std::filesystem::create_directory("held"));
    write("held/zlang.dat", {1, 0, 0, 0});
    struct Case {
        const char *what;
        bool link;
        uid_t owner;
        int language;
        const char *says; // "" nothing
    } cases[] = {
        {"another user's link", true, OTHERUSER, 0,
         "FETEXT_ReadLanguageFile - 'zlang.dat' BELONGS TO ANOTHER USER: LANGUAGE 0\n"},
        {"the user's own link", true, 0, 0, "FETEXT_ReadLanguageFile - 'zlang.dat' IS A LINK, NOT A FILE: LANGUAGE 0\n"},
        {"another user's file", false, OTHERUSER, 0,
         "FETEXT_ReadLanguageFile - 'zlang.dat' BELONGS TO ANOTHER USER: LANGUAGE 0\n"},
        {"the user's own file", false, 0, 1, ""},
    };
    ASSERT_EQ(chmod(".", 0777), 0);
    int saved = outputmode;
    outputmode = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("zlang.dat");
        if (c.link)
            std::filesystem::create_symlink("held/zlang.dat", "zlang.dat");
        else
            write("zlang.dat", {1, 0, 0, 0});
        ASSERT_EQ(lchown("zlang.dat", c.owner, c.owner), 0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(FETEXT_ReadLanguageFile(), c.language);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.says);
    }
    outputmode = saved;
    ASSERT_EQ(chmod(".", 0755), 0);
}

// The table is a block of the pool: a new start-up's pool takes it with
// the old one, and the next load frees nothing twice.
TEST_F(Texts, ANewPoolTakesTheTable)
{
    write("zfetext.eng", KIT_TextTable({"zero"}));
    FETEXT_Load(0);
    ASSERT_STREQ(FETEXT_Get(0), "zero");
    ASSERT_GT(initmemsize(8 << 20), 0);
    EXPECT_STREQ(FETEXT_Get(0), "");
    FETEXT_Load(0);
    EXPECT_STREQ(FETEXT_Get(0), "zero");
}

TEST_F(Texts, TextsByNumber)
{
    write("zfetext.eng", KIT_TextTable({"zero", "one", "two"}));
    FETEXT_Load(0);
    EXPECT_EQ(FETEXT_GetLanguage(), 0);
    EXPECT_STREQ(FETEXT_Get(0), "zero");
    EXPECT_STREQ(FETEXT_Get(2), "two");
    EXPECT_STREQ(FETEXT_Get(3), "");
    EXPECT_STREQ(FETEXT_Get(-1), "");
    FETEXT_Load(2); // nothing happens
    EXPECT_STREQ(FETEXT_Get(1), "one");
    FETEXT_Free();
    EXPECT_STREQ(FETEXT_Get(0), "");
    // The kit's table: its fixed numbers.
    write("zfetext.eng", KIT_TextTable(kittexts));
    FETEXT_Load(1);
    EXPECT_EQ(FETEXT_GetLanguage(), 1);
    EXPECT_GE(kittexts.size(), 220u);
    EXPECT_STREQ(FETEXT_Get(170 + 2), "1B");
    EXPECT_STREQ(FETEXT_Get(210), kittexts[210].c_str());
    EXPECT_STREQ(FETEXT_Get(1), kittexts[1].c_str());
}

TEST_F(Texts, BrokenTablesGiveEmptyTexts)
{
    // Offsets past the file, a table longer than the file, a last text
    // without its zero, a file shorter than one offset.
    KITBYTES table = {12, 0, 0, 0, 200, 0, 0, 0, 15, 0, 0, 0, 'a', 'b', 0, 'c', 'd'};
    write("zfetext.eng", table);
    FETEXT_Load(0);
    EXPECT_STREQ(FETEXT_Get(0), "ab");
    EXPECT_STREQ(FETEXT_Get(1), "");
    EXPECT_STREQ(FETEXT_Get(2), "cd");
    write("zfetext.eng", {0xF0, 0, 0, 0, 8, 0, 0, 0, 'x', 0});
    FETEXT_Load(0);
    EXPECT_STREQ(FETEXT_Get(1), "x");
    EXPECT_STREQ(FETEXT_Get(2), ""); // past the file's offsets
    write("zfetext.eng", {4, 0, 0});
    FETEXT_Load(0);
    EXPECT_STREQ(FETEXT_Get(0), "");
    std::filesystem::remove("zfetext.eng");
    FETEXT_Load(0);
    EXPECT_STREQ(FETEXT_Get(0), "");
}

// The game goes on without either file, or with one cut short, in the
// first language and with empty texts where the table gives none; what it
// read is named in its log, and a whole file is not.
TEST_F(Texts, AMissingOrDamagedFileIsNamed)
{
    KITBYTES table = KIT_TextTable(kittexts);
    struct Case {
        const char *file;
        bool present;
        KITBYTES bytes;
        const char *says; // "" nothing
    } cases[] = {
        {"zlang.dat", true, {0, 0, 0, 0}, ""},
        {"zlang.dat", true, {1, 0, 0, 0}, ""},
        {"zlang.dat", false, {}, "FETEXT_ReadLanguageFile - 'zlang.dat' IS MISSING: LANGUAGE 0\n"},
        {"zlang.dat", true, {1, 0}, "FETEXT_ReadLanguageFile - 'zlang.dat' IS DAMAGED (2 BYTES): LANGUAGE 0\n"},
        {"zlang.dat", true, {9, 0, 0, 0}, "FETEXT_ReadLanguageFile - 'zlang.dat' IS DAMAGED (4 BYTES): LANGUAGE 0\n"},
        {"zfetext.eng", true, table, ""},
        {"zfetext.eng", true, KIT_TextTable({"zero"}), ""},
        {"zfetext.eng", false, {}, "FETEXT_Load - 'zfetext.eng' IS MISSING: NO TEXTS\n"},
        {"zfetext.eng", true, {}, "FETEXT_Load - 'zfetext.eng' IS EMPTY: NO TEXTS\n"},
        {"zfetext.eng", true, KITBYTES(table.begin(), table.begin() + (long)table.size() / 3), "'zfetext.eng' IS DAMAGED"},
        {"zfetext.eng", true, KITBYTES(table.begin(), table.end() - 1), "'zfetext.eng' IS DAMAGED"},
        {"zfetext.eng", true, {4, 0, 0}, "'zfetext.eng' IS DAMAGED (3 BYTES)"},
        {"zfetext.eng", true, {12, 0, 0, 0, 200, 0, 0, 0, 15, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 0}, "'zfetext.eng' IS DAMAGED"},
    };
    int saved = outputmode;
    outputmode = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.bytes.size()) + " bytes");
        std::filesystem::remove(c.file);
        if (c.present)
            write(c.file, c.bytes);
        testing::internal::CaptureStdout();
        if (std::string(c.file) == "zlang.dat") {
            FETEXT_ReadLanguageFile();
        } else {
            FETEXT_Load(0);
            FETEXT_Load(0); // the front end back again: named once
        }
        std::string said = testing::internal::GetCapturedStdout();
        if (c.says[0] == 0) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_EQ(said.find(c.says, said.find(c.says) + 1), std::string::npos) << said;
        }
    }
    outputmode = saved;
}

// A file too large for the pool, or for its size and the zeros after it
// to be counted in 32 bits, is named as damaged; one too large for the
// file layer to give a size is said to be too large. The texts read as
// empty. (The files are sparse: they take no disk.)
TEST_F(Texts, AFileTooLargeToHoldIsNamedWithItsCause)
{
    struct Case {
        long long size;
        const char *says;
    } cases[] = {
        {2147483000LL, "FETEXT_Load - 'zfetext.eng' IS DAMAGED (2147483000 BYTES): NO TEXTS\n"},
        {2147483600LL, "FETEXT_Load - 'zfetext.eng' IS DAMAGED (2147483600 BYTES): NO TEXTS\n"},
        {2147483647LL, "FETEXT_Load - 'zfetext.eng' IS DAMAGED (2147483647 BYTES): NO TEXTS\n"},
        {4LL << 30, "FETEXT_Load - 'zfetext.eng' IS TOO LARGE (4294967296 BYTES, AT MOST 2147483647): NO TEXTS\n"},
    };
    int saved = outputmode;
    outputmode = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        write("zfetext.eng", KIT_TextTable({"zero"}));
        ASSERT_EQ(truncate("zfetext.eng", (off_t)c.size), 0);
        testing::internal::CaptureStdout();
        FETEXT_Load(0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.says);
        EXPECT_STREQ(FETEXT_Get(0), "");
    }
    outputmode = saved;
}

// The title, loading and exit pictures each load the picture archive:
// one that is missing or no file is named once, not at every picture, and
// again when it changes. (A pipe's other end is held, so that a load that
// would wait for a writer fails here instead.)
TEST_F(Texts, APictureArchiveThatDoesNotLoadIsNamedOnce)
{
    INSTALLPATHSTRUCT saved = installpaths;
    snprintf(installpaths.paths[INSTALLKEY_SUPPORT], sizeof installpaths.paths[0], "%s/", folder.c_str());
    int output = outputmode, check = checkswitch;
    outputmode = 2;
    checkswitch = 0; // as the game runs: a file that does not load is no fatal report
    auto pictures = [] {
        testing::internal::CaptureStdout();
        PICTURE_ShowLegal();
        PICTURE_ShowTitle();
        PICTURE_ShowLoading();
        return testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(pictures(), "PICTURE - zscreen.big NOT FOUND\n");
    EXPECT_EQ(pictures(), "");
    ASSERT_EQ(mkfifo("zscreen.big", 0600), 0);
    int otherend = open("zscreen.big", O_RDWR | O_NONBLOCK);
    ASSERT_GE(otherend, 0);
    EXPECT_EQ(pictures(), "PICTURE - zscreen.big IS A PIPE, NOT A FILE\n");
    close(otherend);
    std::filesystem::remove("zscreen.big");
    outputmode = output;
    checkswitch = check;
    installpaths = saved;
}

TEST_F(Texts, ArchiveNamesAndPictureIds)
{
    std::vector<uint8_t> rows(2 * 4 * 4, 0x55);
    std::vector<uint8_t> picture = KIT_ShapeRecord(SHAPE_16, 4, 4, rows, 0, 0, -3, 2047);
    KITBYTES shapes = KIT_BuildShapeFile({{"abcd", picture}, {"efgh", picture}});
    KITBYTES archive = KIT_Bigf({{"mouse.fsh", shapes}, {"font.ffn", {1, 2, 3}}, {"plain.dat", {4}}});
    void *block = reservememadr("archive", (int32_t)archive.size(), 0);
    memcpy(block, archive.data(), archive.size());
    size_t size = 0;
    EXPECT_NE(PICTURE_FindInArchive(block, "MOUSE.psh", &size), nullptr);
    EXPECT_EQ(size, shapes.size());
    EXPECT_NE(PICTURE_FindInArchive(block, "font.pfn", &size), nullptr);
    EXPECT_EQ(size, 3u);
    EXPECT_NE(PICTURE_FindInArchive(block, "plain.dat", nullptr), nullptr);
    EXPECT_EQ(PICTURE_FindInArchive(block, "mouse.xyz", nullptr), nullptr);
    PICTURESHAPESTRUCT table[3] = {};
    EXPECT_EQ(PICTURE_FindShapes(shapes.data(), "abcdzzzzefgh", table), 1);
    EXPECT_EQ(table[0].x, -3);
    EXPECT_EQ(table[0].y, 2047);
    EXPECT_EQ(PICTURE_FindShapes(shapes.data(), "efghabc", table), 1);
    EXPECT_EQ(PICTURE_FindShapes(shapes.data(), "efghabcd", table), 2);
    freememadr(block);
}

} // namespace
