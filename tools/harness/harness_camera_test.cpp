#include "tools/harness/harnesstest.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

using HarnessCamera = HarnessKitTest;

} // namespace

// One line a frame through the whole play: the fly-in, the batting view
// until 30 ticks after the release, the fielding view while the ball is in
// play, the break cameras after it; the same seed gives the same bytes.
TEST_F(HarnessCamera, OneViewAFrameThroughAPlay)
{
    HARNESSRUN a = run(HARNESS_Camera, {"--seed", "3", "--dir", root});
    ASSERT_EQ(a.status, 0) << a.out;
    std::istringstream lines(a.out);
    std::string line;
    long frames = 0, lastbatting = -1, firstfielding = -1, breaks = 0;
    while (std::getline(lines, line)) {
        long tick = -1;
        char phase[16] = {}, def[40] = {};
        int mode = -1;
        if (sscanf(line.c_str(), "%ld %15s mode=%d def=%39s", &tick, phase, &mode, def) != 4)
            continue;
        ASSERT_EQ(tick, frames) << line;
        frames++;
        if (strcmp(phase, "flyin") == 0) {
            EXPECT_EQ(mode, 10) << line;
        }
        if (mode == 0)
            lastbatting = tick;
        if (mode >= 1 && mode <= 3 && firstfielding < 0)
            firstfielding = tick;
        if (strcmp(phase, "break") == 0) {
            breaks++;
            EXPECT_EQ(mode, 4) << line;
        }
    }
    EXPECT_EQ(firstfielding, 120 + 60 + 30); // released at 180, then 30 ticks of the batting view
    EXPECT_EQ(lastbatting, firstfielding - 1);
    EXPECT_EQ(breaks, 59);
    long total = -1, cuts = -1, blends = -1;
    size_t at = a.out.rfind("frames=");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(sscanf(a.out.c_str() + at, "frames=%ld cuts=%ld blends=%ld", &total, &cuts, &blends), 3);
    EXPECT_EQ(total, frames);
    EXPECT_GE(cuts, 3);
    EXPECT_EQ(a.out, run(HARNESS_Camera, {"--seed", "3", "--dir", root}).out);
}

TEST_F(HarnessCamera, RefusesBadArguments)
{
    EXPECT_EQ(run(HARNESS_Camera, {"--view", "2"}).status, 2);
    EXPECT_EQ(run(HARNESS_Camera, {"--seed", "1", "--view", "8"}).status, 2);
    EXPECT_EQ(run(HARNESS_Camera, {"--seed", "1", "--batview", "x"}).status, 2);
    EXPECT_EQ(run(HARNESS_Camera, {"--seed"}).status, 2);
}
