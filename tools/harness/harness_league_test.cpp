// lbharness league dump on the data kit's data set: every roster row, and a
// block hash that stays put for the kit's fixed seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/league.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/datakit.h"
#include "tools/harness/harness.h"

// Changes with the league's data or layout on purpose only: update it then.
static const char KITLEAGUEHASH[] = "hash: ef1693717b803949";

TEST(HarnessLeague, DumpsEveryRowAndAStableHash)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "lbharnessXXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    std::string root = name.data();
    ASSERT_TRUE(KIT_WriteAll(root, root));

    std::vector<std::string> args = {"dump", root};
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStdout();
    int status = HARNESS_League(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    std::filesystem::remove_all(root);

    ASSERT_EQ(status, 0) << out;
    std::istringstream lines(out);
    std::string line;
    int rows = 0;
    std::string last;
    while (std::getline(lines, line)) {
        int row = -1;
        if (sscanf(line.c_str(), "%d", &row) == 1) {
            EXPECT_EQ(row, rows) << line;
            rows++;
        }
        last = line;
    }
    EXPECT_EQ(rows, LEAGUE_ROWS);
    EXPECT_EQ(last, KITLEAGUEHASH);

    std::vector<std::string> bad = {"list"};
    char *badargv[] = {bad[0].data()};
    EXPECT_EQ(HARNESS_League(1, badargv), 2);
}
