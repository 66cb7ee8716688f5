// lbharness motion on the data kit's data set: the banks' counts, and a
// sequence played tick by tick.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/harness/harnesstest.h"

using HarnessMotion = HarnessKitTest;

namespace {

std::vector<std::string> lines(const std::string &out)
{
    std::vector<std::string> v;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        v.push_back(line);
    return v;
}

} // namespace

TEST_F(HarnessMotion, CheckCountsTheKitsBanks)
{
    auto [status, out] = run(HARNESS_Motion, {"--check", "--dir", root});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "sequences 216 joints 1 20 17 models 24 pitcherbanks 6\n");
}

TEST_F(HarnessMotion, PlaysASequenceTickByTick)
{
    auto [status, out] = run(HARNESS_Motion, {"--seq", "0", "--speed", "1", "--ticks", "6", "--callback", "5", "--dir", root});
    ASSERT_EQ(status, 0) << out;
    std::vector<std::string> l = lines(out);
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "tick 0 frame 0 events - callbacks - root 0 200 0");
    EXPECT_EQ(l[2], "tick 2 frame 2 events 2 callbacks - root 0 200 0");
    EXPECT_EQ(l[5], "tick 5 frame 5 events 5 callbacks 5 root 0 200 0");
    // At twice the speed one tick passes two keys, and both events fire; a
    // slide carries the root ten feet forward by its end.
    auto [status2, fast] = run(HARNESS_Motion, {"--seq", "0", "--speed", "2", "--ticks", "2", "--dir", root});
    EXPECT_EQ(lines(fast)[1], "tick 1 frame 2 events 1 2 callbacks - root 0 200 0");
    auto [status3, slide] = run(HARNESS_Motion, {"--seq", "112", "--speed", "1", "--ticks", "60", "--dir", root});
    EXPECT_EQ(lines(slide).back(), "tick 60 frame 47 events - callbacks - root 0 200 640");
    // The delivery of the derby's pitcher bank, ended at the callback.
    auto [status4, delivery] =
        run(HARNESS_Motion, {"--seq", "0x8000", "--speed", "1", "--ticks", "80", "--callback", "0", "--dir", root});
    EXPECT_NE(delivery.find("tick 57 frame 57 events 57 "), std::string::npos) << delivery;
    EXPECT_NE(delivery.find("tick 72 frame 71 events - callbacks 71 "), std::string::npos) << delivery;
}

TEST_F(HarnessMotion, RefusesWhatItCannotPlay)
{
    EXPECT_EQ(run(HARNESS_Motion, {"--seq", "0", "--speed", "0", "--dir", root}).status, 2);
    EXPECT_EQ(run(HARNESS_Motion, {"--bogus"}).status, 2);
    auto [status, out] = run(HARNESS_Motion, {"--seq", "400", "--speed", "1", "--ticks", "1", "--dir", root});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "motion: no sequence 400\n");
}
