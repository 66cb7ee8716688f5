// lbharness season and simgame on the data kit's data set: the league
// totals of a simulated 162-game season land where a late-1990s major
// league's did, the same seed prints the same bytes, and bad arguments are
// refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/league.h"
#include "lib/cmn/mem.h"
#include "tools/datakit/datakit.h"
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

TEST_F(HarnessSeason, ASeasonPlaysLikeALate1990sMajorLeague)
{
    auto [status, out] = run(HARNESS_Season, {"--length", "162", "--seed", "1"});
    ASSERT_EQ(status, 0) << out;
    EXPECT_GE(value(out, "games"), 2430);
    const struct {
        const char *key;
        double lo, hi;
    } ranges[] = {
        {"runs_per_team_game", 4.6, 5.0},   {"batting_average", .260, .275},
        {"home_runs_per_team_game", 0.9, 1.15}, {"strikeouts_per_team_game", 6.0, 7.3},
        {"walks_per_team_game", 3.0, 4.2},
    };
    for (const auto &r : ranges) {
        double v = value(out, r.key);
        EXPECT_GE(v, r.lo) << r.key;
        EXPECT_LE(v, r.hi) << r.key;
    }
    EXPECT_NE(out.find("\nchampion: "), std::string::npos);
    EXPECT_NE(out.find("\nbracket:\n"), std::string::npos);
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

    auto game = run(HARNESS_SimGame, {"--home", "3", "--away", "17", "--seed", "5"});
    EXPECT_EQ(game.first, 0);
    EXPECT_NE(game.second.find("R  H  E"), std::string::npos);
    EXPECT_NE(game.second.find("batting:"), std::string::npos);
    EXPECT_NE(game.second.find("pitching:"), std::string::npos);
    EXPECT_EQ(run(HARNESS_SimGame, {"--home", "3", "--away", "17", "--seed", "5"}).second, game.second);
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
}
