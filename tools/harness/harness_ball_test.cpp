/*
 * Runs the ball command and turns its last output line back into numbers, so that flights can be
 * compared with one another. The first test flies a daytime ball in park 0 as the baseline and
 * holds a faster ball, a night, another park, and wind with spin against it. The second expects
 * status 2 and the usage for bad arguments, and status 1 when the folder cannot be used.
 */
#include "tools/harness/harnesstest.h"

#include <cstdio>

#include "game/sim/wall.h"

namespace {

// Fields in the order the command prints them. wall is 0 for none, 1 for touched, 2 for over.
struct FLIGHT {
    int predicted, x, z, distance, ticks, wall, over;
};

// Searches from the end because the flight is printed last. Without such a line the -1 values
// stay, which no finished flight gives for ticks. The format must match the command's own.
FLIGHT lastline(const std::string &out)
{
    FLIGHT f = {-1, 0, 0, -1, -1, -1, -1};
    size_t at = out.rfind("ball ");
    if (at != std::string::npos)
        sscanf(out.c_str() + at, "ball predicted=%d landed=%d,%d distance=%d ticks=%d wall=%d over=%d", &f.predicted,
               &f.x, &f.z, &f.distance, &f.ticks, &f.wall, &f.over);
    return f;
}

using HarnessBall = HarnessKitTest;

} // namespace

TEST_F(HarnessBall, FliesLikeBaseballInTheKitsParks)
{
    // With 65536 to a full turn, 8192 is 45 degrees, toward centre field, and 5461 is about 30
    // degrees up.
    HARNESSRUN fly = run(HARNESS_Ball, {"--speed", "39", "--heading", "8192", "--elevation", "5461", "--park", "0"},
                         root.c_str());
    ASSERT_EQ(fly.status, 0) << fly.out;
    FLIGHT f = lastline(fly.out);
    EXPECT_GT(f.predicted, 5700); // about 370 feet
    EXPECT_LT(f.predicted, 6100);
    EXPECT_EQ(f.over, 0); // near the wall in centre, but in the park
    EXPECT_NE(fly.out.find("walls: 22\n"), std::string::npos) << fly.out;

    HARNESSRUN out = run(HARNESS_Ball, {"--speed", "43", "--heading", "8192", "--elevation", "5461", "--park", "0"},
                         root.c_str());
    FLIGHT g = lastline(out.out);
    // The command keeps the first wall result it meets, so 2 means no earlier tick had the ball
    // touching the wall.
    EXPECT_EQ(g.wall, 2);
    EXPECT_EQ(g.over, 1);
    EXPECT_GT(g.distance, 6400);

    HARNESSRUN night = run(HARNESS_Ball,
                           {"--speed", "39", "--heading", "8192", "--elevation", "5461", "--park", "0", "--night"},
                           root.c_str());
    EXPECT_LT(lastline(night.out).predicted, f.predicted);
    HARNESSRUN lively = run(HARNESS_Ball, {"--speed", "39", "--heading", "8192", "--elevation", "5461", "--park", "31"},
                            root.c_str());
    EXPECT_GT(lastline(lively.out).predicted, f.predicted + 2000);
    // The axis is 1.0 along z in 16.16; wind and spin act together, so only their joint effect is
    // tested.
    HARNESSRUN windy = run(HARNESS_Ball, {"--speed", "39", "--heading", "8192", "--elevation", "5461", "--park", "0",
                                          "--wind", "15,8192", "--spin", "300", "--axis", "0,0,65536"},
                           root.c_str());
    EXPECT_GT(lastline(windy.out).predicted, f.predicted);
    // The same flight prints the same bytes.
    EXPECT_EQ(run(HARNESS_Ball, {"--speed", "39", "--heading", "8192", "--elevation", "5461", "--park", "0"},
                  root.c_str())
                  .out,
              fly.out);
}

TEST_F(HarnessBall, RefusesBadArguments)
{
    // Speed and park are both required, the wind needs two numbers, and a spin is refused without
    // an axis.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--speed", "39"},
        {"--speed", "x", "--park", "0"},
        {"--speed", "39", "--park", "0", "--wind", "3"},
        {"--speed", "39", "--park", "0", "--spin", "100"},
        {"--speed", "39", "--park", "0", "--axis", "1,2"},
        {"--speed", "39", "--park", "0", "--bogus", "1"},
        // Parks 0 to 33: a larger number once wrapped round to another park.
        {"--speed", "39", "--park", "34"},
        {"--speed", "39", "--park", "255"},
        {"--speed", "39", "--park", "-1"},
    };
    for (const std::vector<std::string> &args : bad) {
        HARNESSRUN r = harnessrun(HARNESS_Ball, args, root.c_str());
        EXPECT_EQ(r.status, 2);
        // Searching backwards from position 0 can match only at the start, so the output must
        // begin with the usage.
        EXPECT_EQ(r.out.rfind("ball: usage:", 0), 0u) << r.out;
    }
    // These arguments are good, so the run gets as far as reading the install folder and fails
    // there with 1.
    HARNESSRUN nowhere = harnessrun(HARNESS_Ball, {"--speed", "39", "--park", "0"}, "/");
    EXPECT_EQ(nowhere.status, 1);
}
