// lbharness league dump on the data kit's data set: every roster row, and a
// block hash that stays put for the kit's fixed seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/league.h"
#include "lib/cmn/mem.h"
#include "platform/childtest.h"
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

// A data set moved away from the folders its install.dat names: each
// command that reads a set refuses it as the program does, naming the
// missing folder and its key on standard error with status 1 and nothing
// on standard output; it once stopped at the first folder it could not
// enter ("FATAL win\file(17): setdirectory - FAILED ON ...") or said it
// could not use the file on standard output. A folder given that is none
// is refused the same way.
TEST_F(HarnessLeague, ADataSetMovedFromItsFoldersIsRefusedNamingTheFolder)
{
    std::string written = root;
    root += "-moved"; // the test's teardown removes the set where it now stands
    std::filesystem::rename(written, root);
    // The test kit's programs' folder is the set's own, the first it names.
    const std::string missing = "INSTALL_CheckFolders - FOLDER '" + written +
                                "' (TARGETPATH: IN 'install.dat') IS MISSING, AND 13 MORE OF ITS FOLDERS: ";
    const struct {
        int (*command)(int, char **);
        std::vector<std::string> args;
        std::string last; // the command's own line, last on standard error
    } runs[] = {
        {HARNESS_League, {"dump"}, "league: cannot use ./install.dat"},
        {HARNESS_League, {"dump", root}, "league: cannot use " + root + "/install.dat"},
        {HARNESS_SimGame, {"--home", "1", "--away", "2", "--seed", "3"}, "simgame: cannot use ./install.dat"},
        {HARNESS_Ball, {"--speed", "100", "--park", "0"}, "ball: cannot use ./install.dat"},
        {HARNESS_Frame, {"--park", "0", "--out", root + "/frame.tga"}, "frame: cannot use ./install.dat"},
        {HARNESS_Motion, {"--check"}, "motion: cannot use ./install.dat"},
        {HARNESS_League, {"dump", root + "/none"}, ""},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.last + " " + r.args.back());
        std::vector<std::string> args = r.args;
        std::string out = root + "/stdout";
        CHILDRUNSTRUCT ran = runinchild([&] {
            if (chdir(root.c_str()) != 0 || freopen(out.c_str(), "w", stdout) == nullptr)
                return 99;
            std::vector<char *> argv;
            for (std::string &a : args)
                argv.push_back(a.data());
            int status = 98;
            try {
                status = r.command(static_cast<int>(argv.size()), argv.data());
            } catch (...) {
            }
            fflush(stdout);
            return status;
        });
        EXPECT_EQ(ran.status, 1) << ran.said;
        std::ifstream printed(out);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printed), {}), "");
        if (!r.last.empty()) {
            EXPECT_EQ(ran.said.rfind(missing, 0), 0u) << ran.said;
            EXPECT_NE(ran.said.find("\n" + r.last + "\n"), std::string::npos) << ran.said;
        } else {
            EXPECT_EQ(ran.said, "league: " + root + "/none is no folder\nleague: cannot use " + root + "/none/install.dat\n");
        }
    }
}
