// The data kit program's arguments: what begins with "-" is no folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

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

} // namespace
