// The tests' temporary folder: made fresh for each test, made current,
// removed afterwards. Every fixture that works in a folder of its own
// derives from TempFolderTest.
#ifndef LIB_CMN_TEMPFOLDER_H
#define LIB_CMN_TEMPFOLDER_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

// A new, empty folder under the system's temporary folder, named stem and
// six random characters; empty when none can be made.
inline std::string maketempfolder(const char *stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data()) == nullptr)
        return std::string();
    return name.data();
}

// Each test runs in a folder of its own, made current, removed afterwards;
// a memory pool the test made is given back and the library's checks, which
// a test may switch off, are on again.
class TempFolderTest : public ::testing::Test {
public:
    std::string folder;   // the test's folder, current while it runs
    std::string previous; // the folder that was current before

protected:
    void SetUp() override
    {
        char here[4096];
        previous = getcwd(here, sizeof here) != nullptr ? here : "/";
        folder = maketempfolder("lbtest");
        ASSERT_FALSE(folder.empty());
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }

    void TearDown() override
    {
        exitmem(); // the pool of a test that made one
        checkswitch = 1;
        leavefolder();
    }

    // Back to the previous folder, the test's folder removed; for fixtures
    // whose memory outlives the test (the program's own exit releases it).
    void leavefolder(void)
    {
        if (chdir(previous.c_str()) != 0)
            return;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

#endif
