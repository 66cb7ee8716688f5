#include "tools/harness/harnesstest.h"

#include <cstdio>
#include <sstream>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/shell/rules.h"
#include "tools/harness/harness_pitch.h"

namespace {

using HarnessPitch = HarnessKitTest;

} // namespace

TEST_F(HarnessPitch, PrintsALinePerPitchAndTheTotals)
{
    HARNESSRUN r = run(HARNESS_Pitch, {"--seed", "3", "--count", "80"}, root.c_str());
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream in(r.out);
    std::string line;
    int n = 0, kind, mph, loc, counts[6];
    char result[16];
    while (std::getline(in, line) && line.rfind("pitch ", 0) == 0) {
        ASSERT_EQ(sscanf(line.c_str(), "pitch %*d kind=%d mph=%d loc=%d result=%15s", &kind, &mph, &loc, result), 4)
            << line;
        EXPECT_TRUE(kind >= 0 && kind <= 9) << line;
        EXPECT_TRUE(mph >= 40 && mph <= 125) << line; // the slowest change of pace to a warm fastball
        n++;
    }
    EXPECT_EQ(n, 80);
    ASSERT_EQ(sscanf(line.c_str(), "pitches=80 ball=%d called=%d swinging=%d foul=%d inplay=%d hbp=%d", &counts[0],
                     &counts[1], &counts[2], &counts[3], &counts[4], &counts[5]),
              6)
        << line;
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3] + counts[4] + counts[5], 80);
    // The same seed plays the same pitches.
    EXPECT_EQ(run(HARNESS_Pitch, {"--seed", "3", "--count", "80"}, root.c_str()).out, r.out);
    EXPECT_EQ(run(HARNESS_Pitch, {"--count", "5"}, root.c_str()).status, 2);
}

// Every pitch is released, ends, and comes back to the pitcher through the
// catcher; batters who put the ball in play become runners when their
// follow-through ends.
TEST_F(HarnessPitch, TheBallComesBackAndHittersRun)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("pitch", nullptr));
    PITCHTOTALSSTRUCT totals;
    testing::internal::CaptureStdout();
    int rc = HARNESS_PitchRun(11, 300, 4, 9, &totals, false);
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(totals.returns, 300);
    EXPECT_GT(totals.results[PITCHRESULT_INPLAY], 0);
    EXPECT_EQ(totals.runners, totals.results[PITCHRESULT_INPLAY]);
    // Contact launches only the hit types 1 to 5.
    EXPECT_EQ(totals.contact[0], 0);
    // Every fair or foul ball is a counted contact, timed within the
    // swing's limits and leaving the bat.
    EXPECT_EQ(totals.contacts, totals.results[PITCHRESULT_INPLAY] + totals.results[PITCHRESULT_FOUL]);
    EXPECT_LE(totals.latest, totals.contacts);
    EXPECT_GE(totals.timing, -100L * totals.contacts);
    EXPECT_LE(totals.timing, 100L * totals.contacts);
    EXPECT_GE(totals.exitspeed, 3L * totals.contacts);
}

// At the two higher gameplay presets the computer steers its pitches after
// the release, from a delay drawn before it: many more of them miss the
// zone than with the steering off.
TEST_F(HarnessPitch, TheComputerSteersItsPitchesAtTheHigherPresets)
{
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(root.c_str()), 0);
    ASSERT_TRUE(HARNESS_StartLeague("pitch", nullptr));
    PITCHTOTALSSTRUCT steered, straight;
    testing::internal::CaptureStdout();
    RULES_SelectPreset(3);
    int rc = HARNESS_PitchRun(5, 400, 4, 9, &steered, false);
    gamesettings.gameplayword &= ~0x10u; // the aftertouch option off
    int rc2 = HARNESS_PitchRun(5, 400, 4, 9, &straight, false);
    testing::internal::GetCapturedStdout();
    PLAYERDB_Free();
    exitmem();
    ASSERT_EQ(chdir(here), 0);
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(rc2, 0);
    EXPECT_GT(steered.results[PITCHRESULT_BALL], straight.results[PITCHRESULT_BALL] + 40)
        << steered.results[PITCHRESULT_BALL] << " balls steered, " << straight.results[PITCHRESULT_BALL] << " not";
}

// A person at the keyboard who holds the stick up and presses the power
// swing as the contact test rewards it (the ball six ticks from the middle
// of his hitting zone) meets nearly every pitch the computer throws, hits
// them harder than the computer's own batter on the same pitches and puts
// some over the fence; pressed three ticks sooner, his swing is through
// before most pitches arrive. Every press starts a swing.
TEST_F(HarnessPitch, APersonPressingAtTheRewardedMomentHitsHomeRuns)
{
    struct {
        const char *lead;
        int leastcontacts, mostcontacts, leasthomeruns;
    } cases[] = {{"6", 180, 200, 1}, {"9", 0, 40, 0}};
    for (const auto &c : cases) {
        HARNESSRUN r = run(HARNESS_Batting, {"--seed", "1", "--count", "200", "--swing", "power", "--up", "--lead", c.lead},
                           root.c_str());
        ASSERT_EQ(r.status, 0) << r.out;
        int pitches[2], contacts[2], homeruns[2], nopress = -1;
        double speed[2];
        const char *who[2] = {"computer", "person"};
        for (int i = 0; i < 2; i++) {
            size_t at = r.out.find(std::string(who[i]) + " pitches=");
            ASSERT_NE(at, std::string::npos) << r.out;
            ASSERT_EQ(sscanf(r.out.c_str() + at,
                             "%*s pitches=%d swings=%*d contacts=%d foul=%*d inplay=%*d timing=%*f speed=%lf hits=%*d "
                             "homeruns=%d",
                             &pitches[i], &contacts[i], &speed[i], &homeruns[i]),
                      4)
                << r.out;
        }
        ASSERT_EQ(sscanf(r.out.c_str() + r.out.find("nopress="), "nopress=%d", &nopress), 1) << r.out;
        EXPECT_EQ(pitches[1], 200);
        EXPECT_GE(contacts[1], c.leastcontacts) << "lead " << c.lead << "\n" << r.out;
        EXPECT_LE(contacts[1], c.mostcontacts) << "lead " << c.lead << "\n" << r.out;
        EXPECT_GE(homeruns[1], c.leasthomeruns) << "lead " << c.lead << "\n" << r.out;
        EXPECT_EQ(nopress, 0) << r.out;
        if (c.leasthomeruns > 0) {
            EXPECT_GT(speed[1], speed[0]) << r.out;
        }
    }
    EXPECT_EQ(run(HARNESS_Batting, {"--seed", "1", "--count", "10", "--swing", "high"}, root.c_str()).status, 2);
}
