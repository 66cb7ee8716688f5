// lbharness season and simgame on the data kit's data set: the league
// totals of a simulated 162-game season land where a late-1990s major
// league's did, the same seed prints the same bytes, and bad arguments are
// refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/league/league.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/datakit.h"
#include "tools/harness/harness.h"
#include "tools/harness/harnesstest.h"

namespace {

class HarnessSeason : public HarnessKitTest {
protected:
    // The command run in the data set's folder, as a person would.
    std::pair<int, std::string> run(int (*command)(int, char **), std::vector<std::string> args)
    {
        HARNESSRUN r = HarnessKitTest::run(command, std::move(args), root.c_str());
        return {r.status, r.out};
    }

    static double value(const std::string &out, const std::string &key)
    {
        size_t at = out.find("\n" + key + ": ");
        EXPECT_NE(at, std::string::npos) << key;
        return at == std::string::npos ? -1 : atof(out.c_str() + at + key.size() + 3);
    }
};

} // namespace

// Runs, average, hits, home runs, strikeouts, walks and triples a
// team-game within a fifth of the 1998 major leagues'; the others where
// their causes hold them: the kit's regulars run and hit for power so that
// doubles and steals come three times as often, and a starter tires at
// half his energy, 6 points a batter, after 18 to 22 batters.
TEST_F(HarnessSeason, ASeasonPlaysLikeALate1990sMajorLeague)
{
    auto [status, out] = run(HARNESS_Season, {"--length", "162", "--seed", "1"});
    ASSERT_EQ(status, 0) << out;
    EXPECT_GE(value(out, "games"), 2430);
    const struct {
        const char *key;
        double lo, hi;
    } ranges[] = {
        {"runs_per_team_game", 4.6, 5.0},           {"batting_average", .260, .280},
        {"hits_per_team_game", 7.2, 10.8},          {"home_runs_per_team_game", 0.9, 1.15},
        {"strikeouts_per_team_game", 6.0, 7.3},     {"walks_per_team_game", 3.0, 4.2},
        {"triples_per_team_game", 0.16, 0.26},      {"doubles_per_team_game", 2.6, 3.3},
        {"stolen_bases_per_team_game", 2.0, 2.6},   {"caught_stealing_per_team_game", 0.38, 0.52},
        {"complete_games_per_team_game", 0.0, 0.01}, {"starters_innings_per_start", 4.0, 4.6},
    };
    for (const auto &r : ranges) {
        double v = value(out, r.key);
        EXPECT_GE(v, r.lo) << r.key;
        EXPECT_LE(v, r.hi) << r.key;
    }
    // "club_doubles: 416 to 583" (seed 1): the fewest and the most of the thirty
    // clubs, from the league's season records.
    size_t at = out.find("\nclub_doubles: ");
    ASSERT_NE(at, std::string::npos);
    long fewest = -1, most = -1;
    EXPECT_EQ(sscanf(out.c_str() + at + 15, "%ld to %ld", &fewest, &most), 2);
    EXPECT_GT(fewest, 0);
    EXPECT_LE(fewest, most);
    EXPECT_NE(out.find("\nchampion: "), std::string::npos);
    EXPECT_NE(out.find("\nbracket:\n"), std::string::npos);
    // Every at-bat is the batter's and the pitcher's: the league's two sums
    // agree only while no pitcher's count reaches the top of its 10-bit
    // field, which a bullpen too small for the relief innings drove one
    // reliever past.
    at = out.find("\nat_bats: ");
    ASSERT_NE(at, std::string::npos);
    long batting = -1, against = -2;
    EXPECT_EQ(sscanf(out.c_str() + at + 10, "%ld by batters, %ld against pitchers", &batting, &against), 2);
    EXPECT_GT(batting, 0);
    EXPECT_EQ(batting, against);
    EXPECT_LT(value(out, "pitcher_at_bats_against"), 1023);
    EXPECT_EQ(run(HARNESS_Season, {"--length", "162", "--seed", "1"}).second, out) << "the same seed, the same bytes";
    EXPECT_NE(run(HARNESS_Season, {"--length", "162", "--seed", "2"}).second, out);
}

TEST_F(HarnessSeason, ShortSeasonsSeriesAndOneGame)
{
    for (const char *length : {"15", "30", "60"}) {
        auto [status, out] = run(HARNESS_Season, {"--length", length, "--seed", "3"});
        EXPECT_EQ(status, 0) << length;
        EXPECT_NE(out.find("\nchampion: "), std::string::npos) << length;
    }
    auto [status, out] = run(HARNESS_Season, {"--seed", "4", "--series"});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(value(out, "games"), 8 * 7 / 2 * 4);
    EXPECT_NE(out.find("\nwinner: "), std::string::npos);
    // Each club's row of the series standings: its percentage rounded, as
    // the season's standings round it (19-9 is .679; it was cut to .678).
    std::regex row("\n  [A-Z]+ +([0-9]+) +([0-9]+) +(1?\\.[0-9]{3})(?=\n)");
    int rows = 0;
    for (std::sregex_iterator m(out.begin(), out.end(), row), end; m != end; ++m, rows++) {
        int w = std::stoi((*m)[1].str()), l = std::stoi((*m)[2].str());
        char pct[16];
        snprintf(pct, sizeof pct, "%.3f", static_cast<double>(w) / (w + l));
        EXPECT_EQ((*m)[3].str(), pct[0] == '1' ? std::string(pct) : std::string(pct + 1)) << (*m)[0].str();
    }
    EXPECT_EQ(rows, 8) << out;

    auto game = run(HARNESS_SimGame, {"--home", "3", "--away", "17", "--seed", "5"});
    EXPECT_EQ(game.first, 0);
    EXPECT_NE(game.second.find("R  H  E"), std::string::npos);
    EXPECT_NE(game.second.find("batting:"), std::string::npos);
    EXPECT_NE(game.second.find("pitching:"), std::string::npos);
    EXPECT_EQ(run(HARNESS_SimGame, {"--home", "3", "--away", "17", "--seed", "5"}).second, game.second);
}

// A simulated game's box names every man who scored and every man who holds
// a decision, so that tools/harness/boxcheck.sh finds it adding up: the
// batters' runs are the line's R (a pinch runner who scored with no plate
// appearance was left out: 6 runs against 7), and the winners hold one W,
// the losers one L (a reliever who faced nobody held a loss no line showed).
TEST_F(HarnessSeason, ASimulatedGamesBoxAddsUpWithOneWinAndOneLoss)
{
    const char *script = getenv("LB_SOURCE_DIR");
    std::string checker = std::string(script != nullptr ? script : ".") + "/tools/harness/boxcheck.sh";
    std::string printer = root + "/printbox";
    std::ofstream(printer) << "#!/bin/sh\ncat '" << root << "/checked.box'\n";
    ASSERT_EQ(chmod(printer.c_str(), 0755), 0);
    auto mismatches = [&](const std::string &box) {
        std::ofstream(root + "/checked.box") << box;
        return commandoutput("sh '" + checker + "' --simgame --game '" + printer + "' --seed 0");
    };
    const struct {
        const char *home, *away, *seed, *who; // who: the man once left out (his last line)
    } games[] = {
        {"18", "29", "2379599", "\n  Tony Radand "},
        {"28", "1", "2327267", "\n  Rusty Mellski "},
    };
    for (const auto &g : games) {
        SCOPED_TRACE(g.seed);
        auto [status, out] = run(HARNESS_SimGame, {"--home", g.home, "--away", g.away, "--seed", g.seed});
        EXPECT_EQ(status, 0);
        EXPECT_EQ(mismatches(out), "") << out;
        // The checker sees him missing.
        size_t at = out.rfind(g.who);
        ASSERT_NE(at, std::string::npos) << out;
        std::string without = out;
        without.erase(at + 1, out.find('\n', at + 1) - at);
        EXPECT_NE(mismatches(without), "") << without;
    }
}

// The standings' percentage, rounded to the thousandth: a club that won
// every game shows 1.000 (it printed ".1000" in the series and "1000" in
// the season).
TEST(HarnessStandings, AWinningPercentageIsRoundedToTheThousandth)
{
    const struct {
        int wins, losses;
        const char *text;
    } cases[] = {
        {18, 10, ".643"}, {28, 0, "1.000"}, {0, 0, ".000"}, {0, 28, ".000"}, {1, 20, ".048"}, {2, 1, ".667"},
        {81, 81, ".500"}, {161, 1, ".994"},
    };
    for (const auto &c : cases) {
        char text[8];
        HARNESS_WinPercentText(c.wins, c.losses, text);
        EXPECT_STREQ(text, c.text) << c.wins << "-" << c.losses;
    }
}

TEST_F(HarnessSeason, BadArgumentsAreRefused)
{
    const std::vector<std::vector<std::string>> seasons = {
        {}, {"--length", "162"}, {"--length", "100", "--seed", "1"}, {"--length", "x", "--seed", "1"}};
    for (const auto &args : seasons)
        EXPECT_EQ(run(HARNESS_Season, args).first, 2);
    const std::vector<std::vector<std::string>> games = {
        {"--home", "3"}, {"--home", "3", "--away", "30", "--seed", "1"}, {"--home", "-1", "--away", "2", "--seed", "1"}};
    for (const auto &args : games)
        EXPECT_EQ(run(HARNESS_SimGame, args).first, 2);
    // One club cannot play itself: refused as the game command refuses it.
    for (const char *club : {"0", "7", "29"}) {
        testing::internal::CaptureStderr();
        auto [status, out] = run(HARNESS_SimGame, {"--home", club, "--away", club, "--seed", "1"});
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << club;
        EXPECT_EQ(out, "") << club;
        EXPECT_EQ(said, "simgame: --home and --away are two clubs 0 to 29\n") << club;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(HARNESS_Game, {"--home", "7", "--away", "7", "--seed", "1"}).first, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "game: --home and --away are two clubs 0 to 29\n");
}
