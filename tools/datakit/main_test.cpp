// The data kit program's arguments: what begins with "-" is no folder, and
// a folder the game would not find as written is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::string wholefile(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(DataKitProgram, RefusesOptionsWithItsUsage)
{
    std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/lb99_datakit";
    std::string dir = (std::filesystem::temp_directory_path() / "lbkitargsXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    for (const char *args : {"--help", "-x", "-"}) {
        std::string command = "cd '" + dir + "' && '" + bin + "' " + args + " > /dev/null 2>&1";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        EXPECT_TRUE(std::filesystem::is_empty(dir)) << args;
    }
    std::filesystem::remove_all(dir);
}

// A folder the game would read back as another is refused before anything
// is made, naming why; a set that cannot be written (a folder at one of
// its files' names) says the file and why, and leaves the set as it was,
// its old install.dat too. The last line names the folder as the system
// finds it, its line ends shown as the line before shows them.
TEST(DataKitProgram, RefusesWhatTheGameCannotStartOn)
{
    std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/lb99_datakit";
    std::string dir = (std::filesystem::temp_directory_path() / "lbkitrefusedXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    struct {
        const char *folder, *said, *named;
        bool kept; // its old install.dat
    } cases[] = {
        {"a\\b", "/source: the program reads a backslash as a folder separator\n", "a\\b", false},
        {"a\nb", "/source: the program reads a line end as the end of the folder\n", "a\\nb", false},
        {"x DATAPATH: y", "/source: the program reads DATAPATH: as its key wherever it stands first\n", "x DATAPATH: y",
         false},
        {"./half/", "/half/data/zfetext.eng: it is a folder\n", "half", true},
    };
    std::filesystem::create_directories(dir + "/half/data/zfetext.eng");
    std::ofstream(dir + "/half/install.dat") << "DATAPATH: " << dir << "/half/data\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        std::string command = "cd '" + dir + "' && '" + bin + "' '" + c.folder + "' 2> said.txt > /dev/null";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream f(dir + "/said.txt");
        std::string said((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        const std::string last = "lb99_datakit: cannot write the data set into " + dir + "/" + c.named + "\n";
        EXPECT_EQ(said.substr(said.size() - std::min(said.size(), last.size())), last) << said;
        EXPECT_EQ(std::filesystem::exists(dir + "/" + c.folder + "/install.dat"), c.kept);
        std::filesystem::remove(dir + "/said.txt");
    }
    EXPECT_EQ(wholefile(dir + "/half/install.dat"), "DATAPATH: " + dir + "/half/data\n");
    // Nothing made but the set refused.
    std::vector<std::string> left;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"half"});
    std::filesystem::remove_all(dir);
}

// The folder written is named as the system finds it: "nothere/../k3"
// is k3 beside "nothere" to the system, which a shell cannot reach by that
// name while "nothere" is not there.
TEST(DataKitProgramSlow, NamesTheFolderWritten)
{
    std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/lb99_datakit";
    std::string dir = (std::filesystem::temp_directory_path() / "lbkitnamedXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    std::string command = "cd '" + dir + "' && '" + bin + "' nothere/../k3 > said.txt 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream f(dir + "/said.txt");
    std::string said((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said, "data set written to " + dir + "/k3\n");
    EXPECT_TRUE(std::filesystem::exists(dir + "/k3/install.dat"));
    std::filesystem::remove_all(dir);
}

} // namespace
