// lbharness stat on the data kit's data set: columns of one player agree
// with each other, a split and its complement add up to the overall row,
// and bad requests are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/datakit/datakit.h"
#include "tools/harness/harnesstest.h"

namespace {

using RUN = HARNESSRUN;

class HarnessStat : public HarnessKitTest {
protected:
    RUN run(std::vector<std::string> args, bool withdir = true)
    {
        if (withdir) {
            args.push_back("--dir");
            args.push_back(root);
        }
        return HarnessKitTest::run(HARNESS_Stat, std::move(args));
    }

    // The value after "key: " in a run's output.
    static std::string field(const RUN &r, const std::string &key)
    {
        size_t at = r.out.find(key + ": ");
        if (at == std::string::npos)
            return "";
        at += key.size() + 2;
        return r.out.substr(at, r.out.find('\n', at) - at);
    }

    int value(const std::string &player, const std::string &column, const std::string &split = "0")
    {
        RUN r = run({"--player", player, "--column", column, "--split", split});
        EXPECT_EQ(r.status, 0) << r.out;
        return std::stoi(field(r, "value"));
    }
};

} // namespace

TEST_F(HarnessStat, ColumnsOfOnePlayerAgree)
{
    RUN atbats = run({"--player", "3", "--column", "2"});
    ASSERT_EQ(atbats.status, 0) << atbats.out;
    EXPECT_EQ(field(atbats, "column"), "2");
    EXPECT_EQ(field(atbats, "split"), "0");
    EXPECT_EQ(field(atbats, "text"), field(atbats, "value"));
    EXPECT_NE(field(atbats, "player").find("3 "), std::string::npos);
    int ab = std::stoi(field(atbats, "value"));
    int hits = value("3", "9");
    ASSERT_GT(ab, 0) << "the kit's player 3 batted last season";
    EXPECT_EQ(value("3", "0"), 1000 * hits / ab);

    // Against left-handers plus against right-handers: every at bat, the
    // complement given as hex or as the negative number.
    int lefties = value("3", "2", "1");
    EXPECT_EQ(lefties + value("3", "2", "0x80000001"), ab);
    EXPECT_EQ(lefties + value("3", "2", "-2147483647"), ab);

    // Past the last column: no column to show.
    EXPECT_EQ(run({"--player", "3", "--column", "69"}).status, 2);
}

TEST_F(HarnessStat, RefusesWhatItCannotShow)
{
    RUN nobody = run({"--player", "900", "--column", "1"});
    EXPECT_EQ(nobody.status, 1);
    EXPECT_NE(nobody.out.find("player 900 is on no roster"), std::string::npos) << nobody.out;
    EXPECT_EQ(run({"--column", "1"}).status, 2);
    EXPECT_EQ(run({"--player", "3"}).status, 2);
    EXPECT_EQ(run({"--player", "x", "--column", "1"}).status, 2);
    EXPECT_EQ(run({"--player", "3", "--column", "1", "--split"}, false).status, 2);
    EXPECT_EQ(run({"--player", "3", "--column", "1", "--colour", "2"}).status, 2);
    EXPECT_EQ(run({"--player", "3", "--column", "1"}, false).status, 1) << "no install.dat here";
}
