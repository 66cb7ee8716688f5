#include "tools/harness/harnesstest.h"

#include <cstdio>

namespace {

using HarnessInPlay = HarnessKitTest;

int count(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

} // namespace

// One line a play and the totals; the same seed gives the same bytes; a
// play that does not end is reported by the watchdog with its state.
TEST_F(HarnessInPlay, PlaysAreLinesAndTotals)
{
    HARNESSRUN a = run(HARNESS_InPlay, {"--seed", "4", "--count", "6", "--runners", "1,3", "--dir", root});
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(count(a.out, "\nplay ") + (a.out.rfind("play ", 0) == 0 ? 1 : 0), 6) << a.out;
    size_t at = a.out.rfind("plays=");
    ASSERT_NE(at, std::string::npos) << a.out;
    long plays = -1, outs = -1, hits = -1, errors = -1, homeruns = -1, longest = -1;
    ASSERT_EQ(sscanf(a.out.c_str() + at, "plays=%ld outs=%ld hits=%ld errors=%ld homeruns=%ld longest=%ld", &plays,
                     &outs, &hits, &errors, &homeruns, &longest),
              6);
    EXPECT_EQ(plays, 6);
    EXPECT_LE(longest, 1200);
    EXPECT_EQ(count(a.out, "result=watchdog"), count(a.out, "watchdog play "));
    HARNESSRUN b = run(HARNESS_InPlay, {"--seed", "4", "--count", "6", "--runners", "1,3", "--dir", root});
    EXPECT_EQ(a.out, b.out);
}

TEST_F(HarnessInPlay, RefusesBadArguments)
{
    EXPECT_EQ(run(HARNESS_InPlay, {"--seed", "4"}).status, 2);
    EXPECT_EQ(run(HARNESS_InPlay, {"--seed", "x", "--count", "2"}).status, 2);
    EXPECT_EQ(run(HARNESS_InPlay, {"--seed", "1", "--count", "2", "--runners", "4"}).status, 2);
}
