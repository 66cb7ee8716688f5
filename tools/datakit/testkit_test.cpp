#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/datakit/testkit.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Every file below a folder, relative to it, with its bytes.
std::vector<std::pair<std::string, std::string>> files(const fs::path &root)
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            all.emplace_back(fs::relative(e.path(), root).string(), slurp(e.path()));
    std::sort(all.begin(), all.end());
    return all;
}

class TestKit : public ::testing::Test {
protected:
    fs::path base;
    std::string kept;
    bool hadkept = false;
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "lbtestkitXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        const char *k = getenv("LB_KIT_DIR");
        hadkept = k != nullptr;
        kept = k ? k : "";
    }
    void TearDown() override
    {
        if (hadkept)
            setenv("LB_KIT_DIR", kept.c_str(), 1);
        else
            unsetenv("LB_KIT_DIR");
        fs::remove_all(base);
    }
};

} // namespace

// A copy of a ready set holds its files, and an "install.dat" naming the
// copy's own folders, as KIT_WriteAll would have written it there; a copy
// into a folder that already holds a set replaces its files. (A small set
// stands in for the whole one, which takes long under the sanitizers.)
TEST_F(TestKit, ACopyIsTheSetMadeInPlace)
{
    ASSERT_TRUE(KIT_WriteInstall((base / "ready").string(), "/bin/ready"));
    ASSERT_TRUE(KIT_WriteBytes((base / "ready" / "data" / "ZBUNT.AIT").string(), "bunt", 4));
    ASSERT_TRUE(KIT_WriteBytes((base / "ready" / "pbyp" / "sub" / "a.bin").string(), "\0\1\2", 3));
    ASSERT_TRUE(KIT_WriteInstall((base / "made").string(), "/bin/here"));
    setenv("LB_KIT_DIR", (base / "ready").c_str(), 1);
    ASSERT_TRUE(KIT_WriteTestKit((base / "copy").string(), "/bin/here"));
    std::string made = slurp(base / "made" / "install.dat");
    ASSERT_NE(made.find(base.string() + "/made/data\r\n"), std::string::npos);
    std::string expect = made;
    for (size_t at; (at = expect.find("/made/")) != std::string::npos;)
        expect.replace(at, 6, "/copy/");
    EXPECT_EQ(slurp(base / "copy" / "install.dat"), expect);
    fs::remove(base / "ready" / "install.dat");
    fs::remove(base / "copy" / "install.dat");
    EXPECT_TRUE(files(base / "ready") == files(base / "copy"));

    KIT_WriteBytes((base / "copy" / "data" / "ZBUNT.AIT").string(), "x", 1);
    ASSERT_TRUE(KIT_WriteInstall((base / "ready").string(), "/bin/ready"));
    ASSERT_TRUE(KIT_WriteTestKit((base / "copy").string(), "/bin/here"));
    EXPECT_EQ(slurp(base / "copy" / "data" / "ZBUNT.AIT"), "bunt");
}

// A named set that is not there (its fixture failed, or the folder was
// taken away) fails the test's set-up instead of being made quietly; no
// name makes the set afresh.
TEST_F(TestKit, AMissingSetFailsAndNoNameMakesOne)
{
    setenv("LB_KIT_DIR", (base / "absent").c_str(), 1);
    EXPECT_FALSE(KIT_WriteTestKit((base / "a").string(), "/bin"));
    fs::create_directories(base / "empty");
    setenv("LB_KIT_DIR", (base / "empty").c_str(), 1);
    EXPECT_FALSE(KIT_WriteTestKit((base / "b").string(), "/bin"));
    unsetenv("LB_KIT_DIR");
    ASSERT_TRUE(KIT_WriteTestKit((base / "c").string(), "/bin"));
    EXPECT_TRUE(fs::exists(base / "c" / "install.dat"));
    EXPECT_TRUE(fs::exists(base / "c" / "data"));
}

// Under ctest every variable of the tests' environment reaches the test,
// not only the first: with LB_SOURCE_DIR comes LB_BIN_DIR, the folder of
// this very program. (Run by hand or whole, neither is set.)
TEST(TestEnvironment, EveryVariableReachesTheTest)
{
    const char *source = getenv("LB_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "not run by ctest";
    EXPECT_TRUE(fs::exists(fs::path(source) / "tools" / "datakit" / "testkit.h"));
    const char *bin = getenv("LB_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(fs::canonical(bin), fs::canonical("/proc/self/exe").parent_path());
}

namespace {

// The installer's note is written only where the program can read it
// whole: each folder within its 195 characters, the file within the 4096
// bytes the program reads. A kit folder too long for either is refused
// before anything is made in it.
TEST_F(TestKit, TheInstallNoteIsWrittenOnlyWhereTheProgramReadsItWhole)
{
    // The longest kit folder names are "frontend" and "stadinfo", 8
    // characters; the programs' folder is named twice.
    auto rootof = [&](size_t longestdir) {
        size_t own = longestdir - 1 - 8 - (base.string().size() + 1);
        return base / std::string(own, 'k');
    };
    struct Case {
        const char *name;
        size_t longestdir;
        size_t bindir;
        bool written;
    };
    // Folders of 195 characters with a short programs' folder fit; with a
    // programs' folder of 195 too, the twenty lines pass 4096 bytes.
    for (const Case &c : {Case{"longest folders", 195, 20, true}, Case{"note too long", 195, 195, false},
                          Case{"folder too long", 196, 20, false}, Case{"programs' folder too long", 150, 196, false}}) {
        fs::path root = rootof(c.longestdir);
        ASSERT_EQ((root / "frontend").string().size(), c.longestdir) << c.name;
        std::string bindir = "/" + std::string(c.bindir - 1, 'b');
        EXPECT_EQ(KIT_WriteInstall(root.string(), bindir), c.written ? 1 : 0) << c.name;
        EXPECT_EQ(fs::exists(root / "install.dat"), c.written) << c.name;
        EXPECT_EQ(fs::exists(root / "frontend"), c.written) << c.name;
        if (c.written) {
            EXPECT_LE(fs::file_size(root / "install.dat"), 4096u) << c.name;
        }
        fs::remove_all(root);
    }
}

} // namespace

namespace {

// A folder given with "." or ".." is the folder the system takes it for:
// nothing is made on the way to it, and the file names it plainly.
TEST_F(TestKit, AFolderIsWrittenAsTheFolderItIs)
{
    fs::create_directories(base / "deep" / "inner");
    fs::create_directory_symlink(base / "deep" / "inner", base / "link");
    struct Case {
        const char *given; // below the test's folder
        const char *kit;   // the folder written, below the test's folder
    };
    for (const Case &c : {Case{"nosuchdir/../kit", "kit"}, Case{"./kit/./", "kit"}, Case{"kit//", "kit"},
                          Case{"link/../kit", "deep/kit"}, Case{"deep/inner/../../kit", "kit"}}) {
        SCOPED_TRACE(c.given);
        ASSERT_TRUE(KIT_WriteInstall(base.string() + "/" + c.given, "/bin/here"));
        std::string note = slurp(base / c.kit / "install.dat");
        EXPECT_NE(note.find("\r\nDATAPATH: " + (base / c.kit / "data").string() + "\r\n"), std::string::npos) << note;
        EXPECT_FALSE(fs::exists(base / "nosuchdir"));
        fs::remove_all(base / c.kit);
    }
}

// The program starts only on a whole set: every file's name is looked at
// (its bytes held) before the old "install.dat" goes, and the new one
// comes only when all are written, so a set that cannot be written (its
// writer fails, or something stands at a file's name) leaves the set as
// it was, note and all. The files go to the set's folder as the system
// names it.
TEST_F(TestKit, OnlyAWholeSetHasAnInstallNote)
{
    fs::path kit = base / "kit";
    ASSERT_TRUE(KIT_WriteInstall(kit.string(), "/bin/here"));
    ASSERT_TRUE(fs::exists(kit / "install.dat"));
    auto written = [](const std::string &root) -> int { return KIT_WriteBytes(root + "/data/x", "x", 1); };
    auto failed = [](const std::string &root) -> int {
        KIT_WriteBytes(root + "/data/x", "y", 1);
        return 0;
    };
    struct Case {
        const char *what;
        int (*writefiles)(const std::string &);
        int ok;
    };
    for (const Case &c : {Case{"written", +written, 1}, Case{"failed", +failed, 0}}) {
        SCOPED_TRACE(c.what);
        const std::string note = slurp(kit / "install.dat");
        EXPECT_EQ(KIT_WriteSet((base / "nosuchdir" / ".." / "kit").string(), "/bin/here", c.writefiles), c.ok);
        EXPECT_TRUE(fs::exists(kit / "install.dat"));
        if (!c.ok) {
            EXPECT_EQ(slurp(kit / "install.dat"), note);
        }
        EXPECT_EQ(slurp(kit / "data" / "x"), "x");
        EXPECT_FALSE(fs::exists(base / "nosuchdir"));
        EXPECT_FALSE(fs::exists(kit / "install.dat.new"));
        EXPECT_FALSE(fs::exists(kit / "data" / "x.new"));
    }
    // The whole set's writer, meeting a folder at one of its files' names:
    // the file and why are said, and the set is as it was.
    const std::string note = slurp(kit / "install.dat");
    fs::create_directories(kit / "data" / "zfetext.eng");
    testing::internal::CaptureStderr();
    EXPECT_EQ(KIT_WriteAll(kit.string(), "/bin/here"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lb99_datakit: cannot write " + (kit / "data" / "zfetext.eng").string() + ": it is a folder\n");
    EXPECT_EQ(slurp(kit / "install.dat"), note);
}

// A file that cannot be written is said with the system's reason.
TEST_F(TestKit, AFailedWriteSaysTheSystemsReason)
{
    fs::create_directories(base / "folder");
    std::ofstream(base / "file") << "x";
    struct Case {
        std::string path, said;
    };
    const Case cases[] = {
        {"/dev/full", "lb99_datakit: cannot write /dev/full: it is a device, not a file\n"},
        {(base / "folder").string(), "lb99_datakit: cannot write " + (base / "folder").string() + ": it is a folder\n"},
        {(base / "file" / "x").string(), "lb99_datakit: cannot make the folder " + (base / "file").string() + ": "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(KIT_WriteBytes(c.path, "x", 1), 0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.substr(0, c.said.size()), c.said);
        EXPECT_GT(said.size(), c.said.size() - 1);
    }
}

} // namespace
