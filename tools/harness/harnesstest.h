// Running harness commands from tests: what a command prints is captured,
// and the current folder is the same afterwards. HarnessKitTest gives each
// test a folder holding the data kit's data set.
#ifndef TOOLS_HARNESS_HARNESSTEST_H
#define TOOLS_HARNESS_HARNESSTEST_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "tools/datakit/testkit.h"
#include "tools/harness/harness.h"

struct HARNESSRUN {
    int status;
    std::string out;
};

// Runs `command` with `args` (the words after the command's name), in the
// folder `in` when one is given.
inline HARNESSRUN harnessrun(int (*command)(int, char **), std::vector<std::string> args, const char *in = nullptr)
{
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    if (in != nullptr) {
        EXPECT_EQ(chdir(in), 0);
    }
    testing::internal::CaptureStdout();
    int status = command(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(chdir(here), 0);
    return {status, out};
}

// The folder of the build's programs (this test program's own).
inline std::string harnessbindir(void)
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

// What a shell command prints on its standard output.
inline std::string commandoutput(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, got);
        pclose(p);
    }
    return out;
}

// A script of tools/harness/scripts, by its path in the source tree.
inline std::string harnessscriptpath(const char *name)
{
    const char *source = getenv("LB_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/tools/harness/scripts/" + name;
}

class HarnessKitTest : public testing::Test {
protected:
    std::string root; // the data set's folder

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lbharnessXXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back(0);
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root = name.data();
        ASSERT_TRUE(KIT_WriteTestKit(root, root));
        freshprogram();
    }

    // The settings and the game an earlier test left do not reach this one.
    static void freshprogram(void)
    {
        gamesettings = GAMESETTINGSSTRUCT{};
        gamestate = GAMESTATESTRUCT{};
        memset(&leagueblock, 0, sizeof leagueblock); // a game writes its clubs' cards back
        gameticks.ticksrun = 0;
        gameticks.frames = gameticks.framesdrawn = 0;
        BALL_ResetAftertouch(); // a game stopped mid-pitch keeps its steering
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    // A command that starts the league; what it loaded is released after.
    HARNESSRUN run(int (*command)(int, char **), std::vector<std::string> args, const char *in = nullptr)
    {
        HARNESSRUN r = harnessrun(command, std::move(args), in);
        PLAYERDB_Free();
        freefontstate(); // its drawing buffer is a block of the pool
        JOY_Forget();    // the pads it counted, and their block of the pool
        exitmem();
        freshprogram(); // each command starts as in a program of its own
        return r;
    }
};

// A game changes the match settings (mode, seed words): later tests find
// them as they were.
class HarnessGameTest : public HarnessKitTest {
protected:
    GAMESETTINGSSTRUCT kept;
    void SetUp() override
    {
        kept = gamesettings;
        HarnessKitTest::SetUp();
    }
    void TearDown() override
    {
        gamesettings = kept;
        HarnessKitTest::TearDown();
    }
};

#endif
