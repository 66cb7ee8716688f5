#include "tools/harness/harnesstest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

using HarnessOverlay = HarnessKitTest;

struct SCENEROW {
    const char *scene, *slots;
};
const SCENEROW SCENES[] = {{"pitch", "1,12"},     {"play", "13,0"},     {"wind", "-"},      {"summary", "-"},
                           {"demo", "-"},         {"batter", "14,2,8"}, {"notices", "9,4"}, {"menus", "7,6,5"},
                           {"derby", "10,11,19"}, {"help", "-"},        {"marker", "16"},   {"info", "8"},
                           {"status", "-"},       {"pause", "-"},       {"options", "-"},   {"roster", "-"},
                           {"controllers", "-"},  {"chat", "-"},        {"replay", "-"}};
const char *const MODES[] = {"640x480", "800x600", "1024x768"};

// Each scene at each size on both paths: its line, the slots the scene
// queues, zones only in software; at 800 x 600 in software the same line on
// a second run in this process (every size on both paths is compared
// between program runs below).
TEST_F(HarnessOverlay, ScenesDrawTheSameEveryRun)
{
    // The driver is found next to this test program.
    std::string bindir = harnessbindir();
    ASSERT_TRUE(KIT_WriteInstall(root, bindir));
    std::string out = root + "/overlay.tga";
    const std::regex line("overlay (\\w+) (\\d+)x(\\d+) (soft|accel) slots ([0-9,-]+) zones (\\d+) hash [0-9a-f]{8}\n");
    for (const char *mode : MODES)
        for (const SCENEROW &r : SCENES)
            for (int accel = 0; accel < 2; accel++) {
                SCOPED_TRACE(testing::Message() << mode << " " << r.scene << " " << accel);
                std::vector<std::string> args = {"--scene", r.scene, "--mode", mode, "--out", out};
                if (accel)
                    args.push_back("--accel");
                HARNESSRUN a = run(HARNESS_Overlay, args, root.c_str());
                ASSERT_EQ(a.status, 0) << a.out;
                std::smatch m;
                ASSERT_TRUE(std::regex_search(a.out, m, line)) << a.out;
                EXPECT_EQ(m[1].str(), r.scene);
                EXPECT_EQ(m[2].str() + "x" + m[3].str(), mode);
                EXPECT_EQ(m[4].str(), accel ? "accel" : "soft");
                EXPECT_EQ(m[5].str(), r.slots);
                EXPECT_EQ(m[6].str() != "0", !accel) << a.out;
                // (The card's picture is compared run to run by separate
                // processes, below: in one process the null display's
                // window thread may still be finishing the last run's mode
                // switch.)
                if (accel || std::string(mode) != "800x600")
                    continue;
                HARNESSRUN b = run(HARNESS_Overlay, args, root.c_str());
                EXPECT_EQ(b.out, a.out);
            }
    EXPECT_EQ(run(HARNESS_Overlay, {"--scene", "pitch"}, root.c_str()).status, 2);
    EXPECT_EQ(run(HARNESS_Overlay, {"--scene", "pitch", "--mode", "700x500", "--accel", "--out", out}, root.c_str())
                  .status,
              2);
    EXPECT_EQ(run(HARNESS_Overlay, {"--scene", "nothing", "--out", out}, root.c_str()).status, 2);
    EXPECT_EQ(run(HARNESS_Overlay, {"--scene", "menus", "--case", "5", "--out", out}, root.c_str()).status, 2);
}

// Every scene at every size on both paths prints the same line in a
// second program run.
TEST_F(HarnessOverlay, ScenesDrawTheSameInEveryProgramRunSlow)
{
    std::string bindir = harnessbindir();
    ASSERT_TRUE(KIT_WriteInstall(root, bindir));
    // The lines of every scene, one program run each.
    auto lines = [&](const char *mode, const char *path) {
        std::string command = "cd '" + root + "' && for s in";
        for (const SCENEROW &r : SCENES)
            command += std::string(" ") + r.scene;
        // The card's own line in the log (the driver it draws through) is
        // not a scene's.
        command += "; do '" + bindir + "/lbharness' overlay --scene $s --mode " + mode + path +
                   " --out scene.tga || echo failed; done | grep -v '^GFXOPT_StartDriver - '";
        return commandoutput(command);
    };
    for (const char *mode : MODES)
        for (const char *path : {"", " --accel"}) {
            std::string first = lines(mode, path);
            EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), static_cast<long>(std::size(SCENES))) << first;
            EXPECT_EQ(first.find("failed"), std::string::npos) << first;
            EXPECT_EQ(lines(mode, path), first) << mode << path;
        }
}

} // namespace
