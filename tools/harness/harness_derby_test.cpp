#include "tools/harness/harnesstest.h"

#include "game/league/settings.h"
#include "game/match/derby.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "tools/harness/harness_derby.h"

#include <cstdio>
#include <sstream>

namespace {

using HarnessDerby = HarnessKitTest;

struct BATTERLINE {
    int homeruns, longest, total, streak;
};

// The batter lines of a run, in order, and whether the last line closes it
// with the run state 5.
std::vector<BATTERLINE> batterlines(const std::string &out, int *ticks)
{
    std::vector<BATTERLINE> lines;
    std::istringstream in(out);
    std::string line;
    *ticks = -1;
    while (std::getline(in, line)) {
        int i, id, h, l, t, s, n, runstate;
        if (sscanf(line.c_str(), "batter %d id %d homeruns %d longest %d total %d streak %d", &i, &id, &h, &l, &t,
                   &s) == 6) {
            EXPECT_EQ(i, static_cast<int>(lines.size())) << line;
            lines.push_back({h, l, t, s});
        } else if (sscanf(line.c_str(), "result batters %d ticks %d runstate %d", &n, ticks, &runstate) == 3) {
            EXPECT_EQ(n, static_cast<int>(lines.size()));
            EXPECT_EQ(runstate, 5);
        }
    }
    return lines;
}

} // namespace

// A computer derby in both formats plays to its end: each batter's home
// runs carry 330 feet or more, the same seed prints the same bytes and
// another seed another derby.
TEST_F(HarnessDerby, BothFormatsPlayToTheEnd)
{
    for (const char *format : {"0", "1"}) {
        HARNESSRUN a = run(HARNESS_Derby, {"--home", "2", "--away", "5", "--seed", "11", "--format", format,
                                           "--batters", "6", "--limit", "8", "--dir", root});
        ASSERT_EQ(a.status, 0) << a.out;
        int ticks = 0;
        std::vector<BATTERLINE> lines = batterlines(a.out, &ticks);
        ASSERT_EQ(lines.size(), 6u) << a.out;
        int all = 0;
        for (const BATTERLINE &b : lines) {
            if (format[0] == '1') {
                EXPECT_LE(b.homeruns, 8) << a.out;
            }
            EXPECT_GE(b.total, 330 * b.homeruns) << a.out;
            EXPECT_LE(b.streak, b.homeruns) << a.out;
            if (b.homeruns > 0) {
                EXPECT_GE(b.longest, 330) << a.out;
            }
            all += b.homeruns;
        }
        EXPECT_GT(all, 0) << a.out;
        // Each turn is one tick, then its results stay up ten seconds.
        EXPECT_GT(ticks, 6 * 600) << a.out;
        EXPECT_LT(ticks, 6 * 600 + 1200) << a.out;

        HARNESSRUN b = run(HARNESS_Derby, {"--home", "2", "--away", "5", "--seed", "11", "--format", format,
                                           "--batters", "6", "--limit", "8", "--dir", root});
        EXPECT_EQ(a.out, b.out);
        HARNESSRUN c = run(HARNESS_Derby, {"--home", "2", "--away", "5", "--seed", "12", "--format", format,
                                           "--batters", "6", "--limit", "8", "--dir", root});
        EXPECT_NE(a.out, c.out);
    }
}

// More than eight batters are held to eight; none at all ends the derby at
// once.
TEST_F(HarnessDerby, BatterCountsOutsideTheRecord)
{
    int ticks = 0;
    HARNESSRUN many = run(HARNESS_Derby, {"--home", "1", "--away", "3", "--seed", "5", "--batters", "20", "--dir", root});
    ASSERT_EQ(many.status, 0) << many.out;
    EXPECT_EQ(batterlines(many.out, &ticks).size(), 8u) << many.out;
    HARNESSRUN none = run(HARNESS_Derby, {"--home", "1", "--away", "3", "--seed", "5", "--batters", "0", "--dir", root});
    ASSERT_EQ(none.status, 0) << none.out;
    EXPECT_TRUE(batterlines(none.out, &ticks).empty()) << none.out;
    EXPECT_LE(ticks, 4) << none.out;
}

TEST_F(HarnessDerby, RefusesBadArguments)
{
    EXPECT_EQ(run(HARNESS_Derby, {"--home", "1", "--away", "2"}).status, 2);
    EXPECT_EQ(run(HARNESS_Derby, {"--home", "1", "--away", "2", "--seed", "x"}).status, 2);
    EXPECT_EQ(run(HARNESS_Derby, {"--home", "1", "--away", "2", "--seed", "1", "--format", "2"}).status, 2);
    EXPECT_EQ(run(HARNESS_Derby, {"--home", "30", "--away", "2", "--seed", "1"}).status, 2);
    EXPECT_EQ(run(HARNESS_Derby, {"--home", "1", "--away", "2", "--seed", "1", "--limit"}).status, 2);
}

// A controller's batter who never swings, through the real pitcher, ball and
// batter, whatever the pitch and hand options: under pitches his three
// taken pitches end his turn, he walks off, and the computer's batter
// follows; the derby ends.
TEST_F(HarnessDerby, AControllersBatterTakesHisPitches)
{
    // The pitch selection (chosen as in a game, random, a fixed kind) and
    // the pitcher's hand (random, right, left).
    const char *options[] = {"15 2", "14 0", "3 1"};
    for (const char *o : options) {
        HARNESSRUN r = run(
            [](int, char **argv) -> int {
                if (!HARNESS_StartLeague("derby", argv[0]))
                    return 1;
                int pitch = 0, hand = 0;
                if (sscanf(argv[1], "%d %d", &pitch, &hand) != 2)
                    return 1;
                gamesettings.derbystate[1] = static_cast<uint8_t>(pitch);
                gamesettings.derbystate[2] = static_cast<uint8_t>(hand);
                DERBYSETUPSTRUCT setup;
                HARNESS_DerbyRecord(&setup, 3, DERBY_RULEPITCHES, 2, 3);
                setup.controller[0] = 0; // controller slot 0, the keyboard
                int played = HARNESS_DerbyPlay(5, 7, &setup);
                printf("played %d ticks %u homeruns %d longest %d\n", played, gameticks.ticksrun,
                       gamestate.derbyresults.homeruns[0], gamestate.derbyresults.longest[0]);
                return played == RUNSTATE_ENDED ? 0 : 1;
            },
            {root, o});
        ASSERT_EQ(r.status, 0) << o << r.out;
        int played = 0, ticks = 0, homeruns = -1, longest = -1;
        size_t at = r.out.find("played ");
        ASSERT_NE(at, std::string::npos) << r.out;
        ASSERT_EQ(
            sscanf(r.out.c_str() + at, "played %d ticks %d homeruns %d longest %d", &played, &ticks, &homeruns, &longest),
            4)
            << r.out;
        EXPECT_EQ(homeruns, 0) << o;
        EXPECT_EQ(longest, 0) << o;
        // Three pitches and his walk off take longer than a computer's turn.
        EXPECT_GT(ticks, 2 * 600 + 3 * 60) << o << r.out;
    }
}
