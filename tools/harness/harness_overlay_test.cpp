#include "tools/harness/harnesstest.h"

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

using HarnessOverlay = HarnessKitTest;

// Each scene on both paths: its line, the slots the scene queues, zones
// only in software, and in software the same line on a second run.
TEST_F(HarnessOverlay, ScenesDrawTheSameEveryRun)
{
    // The driver is found next to this test program.
    std::string bindir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    ASSERT_TRUE(KIT_WriteInstall(root, bindir));
    std::string out = root + "/overlay.tga";
    const std::regex line("overlay (\\w+) (\\d+)x(\\d+) (soft|accel) slots ([0-9,-]+) zones (\\d+) hash [0-9a-f]{8}\n");
    struct {
        const char *scene, *slots;
    } const rows[] = {{"pitch", "1,12"},      {"play", "13,0"},     {"wind", "-"},        {"summary", "-"},
                      {"demo", "-"},          {"batter", "14,2,8"}, {"notices", "9,4"},   {"menus", "7,6,5"},
                      {"derby", "10,11,19"},  {"help", "-"},        {"marker", "16"},     {"info", "8"},
                      {"status", "-"},        {"pause", "-"},       {"options", "-"},     {"roster", "-"},
                      {"controllers", "-"},   {"chat", "-"},        {"replay", "-"}};
    for (const auto &r : rows)
        for (int accel = 0; accel < 2; accel++) {
            std::vector<std::string> args = {"--scene", r.scene, "--mode", "800x600", "--out", out};
            if (accel)
                args.push_back("--accel");
            HARNESSRUN a = run(HARNESS_Overlay, args, root.c_str());
            ASSERT_EQ(a.status, 0) << a.out;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(a.out, m, line)) << a.out;
            EXPECT_EQ(m[1].str(), r.scene);
            EXPECT_EQ(m[2].str() + "x" + m[3].str(), "800x600");
            EXPECT_EQ(m[4].str(), accel ? "accel" : "soft");
            EXPECT_EQ(m[5].str(), r.slots);
            EXPECT_EQ(m[6].str() != "0", !accel) << a.out;
            // (The card's picture is compared run to run by separate
            // processes: in one process the null display's window thread
            // may still be finishing the last run's mode switch.)
            if (accel)
                continue;
            HARNESSRUN b = run(HARNESS_Overlay, args, root.c_str());
            EXPECT_EQ(b.out, a.out) << r.scene;
        }
    EXPECT_EQ(run(HARNESS_Overlay, {"--scene", "pitch"}, root.c_str()).status, 2);
    EXPECT_EQ(run(HARNESS_Overlay, {"--scene", "pitch", "--mode", "700x500", "--accel", "--out", out}, root.c_str())
                  .status,
              2);
    EXPECT_EQ(run(HARNESS_Overlay, {"--scene", "nothing", "--out", out}, root.c_str()).status, 2);
    EXPECT_EQ(run(HARNESS_Overlay, {"--scene", "menus", "--case", "5", "--out", out}, root.c_str()).status, 2);
}

} // namespace
