#include "tools/harness/harnesstest.h"

#include <cstdio>

#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/render/motion.h"
#include "game/sim/fielding.h"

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

struct TOTALS {
    long plays = -1, outs = -1, hits = -1, errors = -1, homeruns = -1, longest = -1, mishaps = -1;
    long collisions = -1, pastholder = -1;
};

TOTALS totals(const std::string &out)
{
    TOTALS t;
    size_t at = out.rfind("plays=");
    if (at != std::string::npos)
        sscanf(out.c_str() + at,
               "plays=%ld outs=%ld hits=%ld errors=%ld homeruns=%ld longest=%ld mishaps=%ld collisions=%ld pastholder=%ld",
               &t.plays, &t.outs, &t.hits, &t.errors, &t.homeruns, &t.longest, &t.mishaps, &t.collisions, &t.pastholder);
    return t;
}

// One line a play and the totals; the same seed gives the same bytes; a
// play that does not end is reported by the watchdog with its state.
TEST_F(HarnessInPlay, PlaysAreLinesAndTotals)
{
    HARNESSRUN a = run(HARNESS_InPlay, {"--seed", "4", "--count", "6", "--runners", "1,3", "--dir", root});
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(count(a.out, "\nplay ") + (a.out.rfind("play ", 0) == 0 ? 1 : 0), 6) << a.out;
    TOTALS t = totals(a.out);
    EXPECT_EQ(t.plays, 6) << a.out;
    EXPECT_LE(t.longest, 2400);
    EXPECT_EQ(count(a.out, "result=watchdog"), count(a.out, "watchdog play "));
    HARNESSRUN b = run(HARNESS_InPlay, {"--seed", "4", "--count", "6", "--runners", "1,3", "--dir", root});
    EXPECT_EQ(a.out, b.out);
}

// Balls in play started from real contacts and played through the game's
// own flow all end before the watchdog, and turn out like baseball: a
// sane share of hits, errors rare, every play's outs in the totals. An
// error is what the game charges (a wild throw to the base of the play),
// so there are never more of them than plays with a mishap of any kind.
TEST_F(HarnessInPlay, RealContactsEndAndLookLikeBaseball)
{
    HARNESSRUN a = run(HARNESS_InPlay, {"--seed", "2", "--count", "80", "--dir", root});
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(count(a.out, "watchdog"), 0) << a.out;
    TOTALS t = totals(a.out);
    ASSERT_EQ(t.plays, 80) << a.out;
    EXPECT_GE(t.hits, 80 / 10) << a.out;
    EXPECT_LE(t.hits, 80 / 2) << a.out;
    EXPECT_LE(t.errors, 80 / 10) << a.out;
    EXPECT_EQ(t.outs, count(a.out, "outs=1 "));
    EXPECT_EQ(t.hits, count(a.out, "result=hit") + count(a.out, "result=homerun"));
    EXPECT_EQ(t.errors, count(a.out, "result=error"));
    EXPECT_GE(t.mishaps, t.errors) << a.out;
}

// A runner on first takes his lead as the game's runners do, so a ground
// ball or a liner through to the outfield is a single, not a force at
// second: balls in play with him on fall for hits more often than they
// end in a fielder's choice. Started on the bag he was forced on most
// singles (59 fielder's choices against 50 hits with this seed).
TEST_F(HarnessInPlay, ARunnerOnFirstLeadsOffSoSinglesStayHits)
{
    HARNESSRUN a = run(HARNESS_InPlay, {"--seed", "2", "--count", "200", "--runners", "1", "--dir", root});
    ASSERT_EQ(a.status, 0) << a.out;
    TOTALS t = totals(a.out);
    ASSERT_EQ(t.plays, 200) << a.out;
    EXPECT_GT(t.hits, count(a.out, "result=choice")) << a.out;
}

// A grand slam played out from the game flow's home-run state by the
// play's own watchdog loop; with an argument the runner from third is
// locked in a motion that never ends, so that he never sets off and the
// trot never ends.
int grandslam(int argc, char **argv)
{
    if (!HARNESS_InPlayGame("inplay", 1, argv[0], 0, nullptr))
        return 1;
    MOTION_InitActors();
    const bool loaded[4] = {false, true, true, true};
    HARNESS_InPlayNewPlay(loaded, SLOT_SECOND);
    FLOW_PrePitchReset();
    gamestate.play.b[PLAY_CONTACTKIND] = 1;
    if (argc > 1)
        gamestate.runners[3]->motion.flags |= MOTIONFLAG_LOCK | MOTIONFLAG_LOOP;
    FLOW_Goto(FLOW_HOMERUN);
    int ticks = 0;
    bool mishap = false;
    int result = HARNESS_InPlayFinish(&ticks, &mishap);
    int home = 0;
    for (const ACTORSTRUCT *r : gamestate.runners)
        home += r != nullptr && r->basereached >= BASE_SCORED;
    printf("result=%d ticks=%d state=%d home=%d\n", result, ticks, gamestate.flowstate, home);
    FLOW_Teardown();
    return 0;
}

// A home run is played to the end of its trot, and a trot that never ends
// is the watchdog's: it used to count as a home run the moment the ball
// left the park, so a game's trot that went on for ever passed unseen.
TEST_F(HarnessInPlay, TheWatchdogWatchesTheTrot)
{
    struct Case {
        bool stuck;
        int result, state, home;
    } cases[] = {{false, INPLAY_HOMERUN, FLOW_PLAYCOMMENT, 4}, {true, INPLAY_WATCHDOG, FLOW_HOMERUNTROT, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stuck ? "stuck" : "trotting");
        std::vector<std::string> args = {root};
        if (c.stuck)
            args.push_back("stuck");
        HARNESSRUN a = run(grandslam, args);
        ASSERT_EQ(a.status, 0) << a.out;
        int result = -1, ticks = -1, state = -1, home = -1;
        size_t at = a.out.rfind("result=");
        ASSERT_NE(at, std::string::npos) << a.out;
        sscanf(a.out.c_str() + at, "result=%d ticks=%d state=%d home=%d", &result, &ticks, &state, &home);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(state, c.state);
        EXPECT_GE(home, c.home);
        if (c.stuck)
            EXPECT_EQ(ticks, 2400);
        else
            EXPECT_GT(ticks, 700) << "the batter round the bases and off the field";
    }
}

TEST_F(HarnessInPlay, RefusesBadArguments)
{
    EXPECT_EQ(run(HARNESS_InPlay, {"--seed", "4"}).status, 2);
    EXPECT_EQ(run(HARNESS_InPlay, {"--seed", "x", "--count", "2"}).status, 2);
    EXPECT_EQ(run(HARNESS_InPlay, {"--seed", "1", "--count", "2", "--runners", "4"}).status, 2);
}

using HarnessInPlaySlow = HarnessKitTest;

// With the bases loaded every play ends. The last of these plays once
// went on for ever: the catcher, with the ball at home and no play to
// make, threw it in to the cut-off man while he was still on his way
// there; it went by him into the outfield, and the throws that followed
// went by their men as well.
TEST_F(HarnessInPlaySlow, EveryPlayWithTheBasesLoadedEnds)
{
    HARNESSRUN a = run(HARNESS_InPlay, {"--seed", "1", "--count", "1413", "--runners", "1,2,3", "--dir", root});
    ASSERT_EQ(a.status, 0);
    size_t stuck = a.out.find("watchdog play ");
    EXPECT_EQ(stuck, std::string::npos) << a.out.substr(stuck, a.out.find('\n', stuck) - stuck);
    EXPECT_EQ(totals(a.out).plays, 1413);
}

// A runner held up on his way home while the catcher stands on the plate
// with the ball runs into him; none walks past him and scores. With the
// bases loaded, seed 1's last play here was such a run, and its 1,240
// plays had four.
TEST_F(HarnessInPlaySlow, NoRunnerScoresPastTheCatcherWithTheBallOnThePlate)
{
    HARNESSRUN a = run(HARNESS_InPlay, {"--seed", "1", "--count", "1240", "--runners", "1,2,3", "--dir", root});
    ASSERT_EQ(a.status, 0);
    TOTALS t = totals(a.out);
    ASSERT_EQ(t.plays, 1240);
    size_t past = a.out.find("past the holder play ");
    EXPECT_EQ(past, std::string::npos) << a.out.substr(past, a.out.find('\n', past) - past);
    EXPECT_EQ(t.pastholder, 0);
    EXPECT_GT(t.collisions, 0);
    EXPECT_EQ(t.collisions, count(a.out, "collision play "));
}
