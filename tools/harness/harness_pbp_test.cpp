// lbharness pbp: events of a file spoken on the data set's speech index,
// the same for the same seed, and refusals of what it cannot play.
#include <gtest/gtest.h>

#include <fstream>

#include "game/records/install.h"
#include "tools/harness/harnesstest.h"

namespace {

class HarnessPbp : public HarnessKitTest {
protected:
    std::string events(const std::string &text)
    {
        std::string path = root + "/events.txt";
        std::ofstream(path) << text;
        return path;
    }
    HARNESSRUN pbp(const std::string &seed, const std::string &file)
    {
        commentaryavailable = 1;
        return harnessrun(HARNESS_Pbp, {"--seed", seed, "--events", file}, root.c_str());
    }
};

TEST_F(HarnessPbp, SpeaksEachEventInItsFrame)
{
    std::string file = events("# fixed words\n"
                              "12 ByDev 5\n"
                              "27 HomeTeamWinTunes\n"
                              "13 PlayOutsAndRunners 3 1 0 0\n"
                              "idle 190\n");
    HARNESSRUN r = pbp("4", file);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "seed: 4\n"
                     "frame 1: ByDev 4233 4199\n"
                     "frame 2: HomeTeamWinTunes 356\n"
                     "frame 3: PlayOutsAndRunners 1896\n"
                     // four phrases waited out, 180 frames of ten
                     // quiet ticks, then the filler goes out
                     "frame 188: - 0\n"
                     "refused: 0 unknown, 0 ring full\n");
}

TEST_F(HarnessPbp, TheSameSeedSaysTheSame)
{
    std::string file = events("25 StartGame 1 0 1 0 0 3 4 120 0 1\n"
                              "15 AnnounceBatter 1000 3 0\n"
                              "2 NonhitPlay 1000 300 1 5 1 0 0 0 0 1\n"
                              "21 PlayAfterInningComment 7 9 0 3 4 0 0 2 5 0 0 0 0 1 2 0 0\n");
    HARNESSRUN a = pbp("9", file), b = pbp("9", file);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("frame 1: StartGame "), std::string::npos) << a.out;
}

TEST_F(HarnessPbp, RefusesWhatItCannotPlay)
{
    std::string file = events("2 NoSuchEvent 1\n12 ByDev\n");
    HARNESSRUN r = pbp("1", file);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("pbp: line 1: unknown event or wrong numbers"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("pbp: line 2: unknown event or wrong numbers"), std::string::npos) << r.out;
    EXPECT_EQ(harnessrun(HARNESS_Pbp, {"--seed", "1"}, root.c_str()).status, 2);
    EXPECT_EQ(harnessrun(HARNESS_Pbp, {"--seed", "1", "--events", root + "/none"}, root.c_str()).out,
              "pbp: cannot read " + root + "/none\n");
    std::remove((root + "/pbyp/zpbypdem.off").c_str());
    // The announcer names the missing index in the log before the harness
    // gives up.
    EXPECT_EQ(pbp("1", file).out,
              "PBP_Init - SPEECH INDEX 'zpbypdem.off' IS MISSING: NO COMMENTARY\npbp: no speech index\n");
}

} // namespace
