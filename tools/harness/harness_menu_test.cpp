/*
 * Runs the lbharness program's menu command on pause scripts and compares everything it prints
 * with fixed text. The first test takes a script, a side and the expected lines from its table and
 * hands the first two to menugame, which builds a shell command, starts it in the fixture's root
 * folder and returns its output. The second test calls HARNESS_Menu through run instead and looks
 * only at the status.
 */
#include "tools/harness/harnesstest.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using HarnessMenu = HarnessKitTest;

// lbharness menu with one of the pause scripts, run as a program.
std::string menugame(const std::string &root, const char *script, const char *side)
{
    std::string input = harnessscriptpath(script);
    // The single quotes keep paths with spaces whole, so none of the three paths may hold a single
    // quote itself.
    std::string command = "cd '" + root + "' && '" + harnessbindir() +
                          "/lbharness' menu --home 0 --away 1 --seed 2 --side " + side + " --input '" + input + "'";
    return commandoutput(command);
}

// Each script drives the menus the same way every run: the lines it
// prints are fixed.
TEST_F(HarnessMenu, PauseScriptsPrintTheirLines)
{
    // Each text ends with the settings line, so an option changed in the menus shows there:
    // pause-options ends with gameplay 0x0226 preset 0, the other three with 0x1471 preset 1.
    struct {
        const char *script, *side, *lines;
    } const runs[] = {
        {"pause-cpu.input", "2",
         "tick 900 menu pause cursor 2 owner 1 pause 1\n"
         "tick 918 menu pause cursor 8 owner 1 pause 1\n"
         "tick 936 menu quit cursor 1 owner 1 pause 1\n"
         "tick 954 menu quit cursor 2 owner 1 pause 1\n"
         "settings gameplay 0x1471 preset 1 run 4\n"},
        {"pause-options.input", "0",
         "tick 900 menu pause cursor 2 owner 0 pause 1\n"
         "tick 918 menu pause cursor 3 owner 0 pause 1\n"
         "tick 936 menu pause cursor 4 owner 0 pause 1\n"
         "tick 954 menu pause cursor 5 owner 0 pause 1\n"
         "tick 972 menu options cursor 0 owner 0 pause 1\n"
         "tick 990 menu options cursor 1 owner 0 pause 1\n"
         "tick 1026 menu options cursor 0 owner 0 pause 1\n"
         "tick 1044 menu difficulty cursor 0 owner 0 pause 1\n"
         "tick 1080 menu options cursor 0 owner 0 pause 1\n"
         "tick 1098 menu pause cursor 5 owner 0 pause 1\n"
         "settings gameplay 0x0226 preset 0 run 1\n"},
        {"pause-roster.input", "1",
         "tick 2662 menu pause cursor 0 owner 0 pause 1\n"
         "tick 2680 menu pause cursor 8 owner 0 pause 1\n"
         "tick 2698 menu pause cursor 7 owner 0 pause 1\n"
         "tick 2716 menu roster cursor 1 owner 0 pause 1\n"
         "tick 2770 menu roster-substitute cursor 1 owner 0 pause 1\n"
         "tick 2788 menu roster cursor 0 owner 0 pause 1\n"
         "settings gameplay 0x1471 preset 1 run 1\n"},
        {"pause-replay.input", "1",
         "tick 1787 menu pause cursor 0 owner 0 pause 1\n"
         "tick 2003 menu pause cursor 0 owner 0 pause 1\n"
         "settings gameplay 0x1471 preset 1 run 1\n"},
    };
    // The whole output is compared, so an extra line fails as well as a missing one; a mismatch
    // names its script and the remaining scripts still run.
    for (const auto &r : runs) {
        std::string out = menugame(root, r.script, r.side);
        EXPECT_EQ(out, r.lines) << r.script;
    }
}

TEST_F(HarnessMenu, Usage)
{
    // Neither --side nor --input is given here.
    EXPECT_EQ(run(HARNESS_Menu, {"--home", "0", "--away", "1", "--seed", "2"}, root.c_str()).status, 2);
    // Side 3 is one past the highest side in the table above.
    EXPECT_EQ(run(HARNESS_Menu, {"--home", "0", "--away", "1", "--seed", "2", "--side", "3", "--input", "x"},
                  root.c_str())
                  .status,
              2);
}

} // namespace
