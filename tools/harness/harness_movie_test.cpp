#include "tools/harness/harnesstest.h"

#include <fstream>

namespace {

using HarnessMovie = HarnessKitTest;

} // namespace

// The command ends the program it starts, so it runs as a program of its
// own. A file it cannot open or a file the player refuses is said and ends
// with status 1, not as a movie played with a first picture at a wrapped
// tick count; the kit's movie still plays.
TEST_F(HarnessMovie, RefusesWhatCannotBePlayedAndPlaysTheKitsMovie)
{
    std::ofstream(root + "/noise.mad", std::ios::binary) << std::string(3000, '\x5a');
    std::ofstream(root + "/empty.mad", std::ios::binary).close();
    struct {
        const char *file, *said;
        int status;
    } cases[] = {
        {"nosuch.mad", "movie: cannot open nosuch.mad: No such file or directory\n", 1},
        {"noise.mad", "movie: noise.mad is not a movie the player can play\n", 1},
        {"empty.mad", "movie: empty.mad is not a movie the player can play\n", 1},
        {"intro/ZZIV.MAD", "result: 0\n", 0},
    };
    for (const auto &c : cases) {
        std::string out = commandoutput("cd '" + root + "' && XDG_RUNTIME_DIR='" + root +
                                        "' LB_PLATFORM=null LB_CLOCK=virtual '" + harnessbindir() +
                                        "/lbharness' movie " + c.file + " 2>&1; echo status $?");
        EXPECT_NE(out.find(c.said), std::string::npos) << c.file << "\n" << out;
        EXPECT_NE(out.find("status " + std::to_string(c.status) + "\n"), std::string::npos) << c.file << "\n" << out;
        EXPECT_EQ(out.find("ticks: first picture") == std::string::npos, c.status != 0) << c.file << "\n" << out;
    }
}
