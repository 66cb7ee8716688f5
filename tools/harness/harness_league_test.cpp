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
#include "tools/harness/harnesstest.h"

// Changes with the league's data or layout on purpose only: update it then.
static const char KITLEAGUEHASH[] = "hash: 2f4bc615db8182c5";

using HarnessLeague = HarnessKitTest;

TEST_F(HarnessLeague, DumpsEveryRowAndAStableHash)
{
    auto [status, out] = run(HARNESS_League, {"dump", root});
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
