// lbharness save on the data kit's data set: a slot written, listed and
// read back, and the codes of a slot that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/datakit/datakit.h"
#include "tools/harness/harnesstest.h"

namespace {

using RUN = HARNESSRUN;
using HarnessSave = HarnessKitTest;

std::string line(const std::string &out, const std::string &key)
{
    size_t at = out.find(key + ": ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

std::string contents(const std::filesystem::path &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace

// The main command writes the data set again over a played one: the saves
// and every file the program wrote for the player stay as they were, and
// the save still loads.
TEST_F(HarnessSave, ThePlayersFilesOutliveANewDataSet)
{
    RUN write = run(HARNESS_Save, {"write", "--kind", "1", "--slot", "0", "--name", "Pennant race", "--dir", root});
    ASSERT_EQ(line(write.out, "result"), "result: 1") << write.out;
    // What the screens write: created players, settings, display modes,
    // modem, the derby's top ten, the language, the user records.
    const char *played[] = {"data/players.bin", "data/options.bin", "data/grmodes.bin", "data/modem.bin",
                            "data/topten.bin",  "data/zlang.dat",   "user/userrec.bin"};
    std::filesystem::create_directories(std::filesystem::path(root) / "user");
    for (const char *name : played)
        std::ofstream(std::filesystem::path(root) / name, std::ios::binary) << "the player's " << name;
    const char *saves[] = {"save/SEASON.DIR", "save/SEAS01.SAV"};
    std::map<std::string, std::string> before;
    for (const char *name : saves)
        before[name] = contents(std::filesystem::path(root) / name);

    ASSERT_TRUE(KIT_WriteAll(root, root));

    for (const char *name : played)
        EXPECT_EQ(contents(std::filesystem::path(root) / name), std::string("the player's ") + name) << name;
    for (const char *name : saves)
        EXPECT_EQ(contents(std::filesystem::path(root) / name), before[name]) << name;
    RUN read = run(HARNESS_Save, {"read", "--kind", "1", "--slot", "0", "--dir", root});
    EXPECT_EQ(line(read.out, "result"), "result: 1") << read.out;
    EXPECT_EQ(line(read.out, "league hash"), line(write.out, "league hash"));
    RUN list = run(HARNESS_Save, {"list", "--kind", "1", "--dir", root});
    EXPECT_NE(list.out.find("slot 00: Pennant race"), std::string::npos) << list.out;
}

TEST_F(HarnessSave, WritesListsAndReadsASlot)
{
    RUN write = run(HARNESS_Save, {"write", "--kind", "1", "--slot", "4", "--name", "Pennant race", "--dir", root});
    EXPECT_EQ(write.status, 0) << write.out;
    EXPECT_EQ(line(write.out, "result"), "result: 1");
    EXPECT_EQ(line(write.out, "bytes"), "bytes: 595448");
    EXPECT_NE(write.out.find("SEAS05.SAV"), std::string::npos) << write.out;

    RUN list = run(HARNESS_Save, {"list", "--kind", "1", "--dir", root});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("slot 04: Pennant race"), std::string::npos) << list.out;

    RUN read = run(HARNESS_Save, {"read", "--kind", "1", "--slot", "4", "--dir", root});
    EXPECT_EQ(read.status, 0) << read.out;
    EXPECT_EQ(line(read.out, "result"), "result: 1");
    EXPECT_EQ(line(read.out, "league hash"), line(write.out, "league hash"));
    EXPECT_EQ(line(read.out, "suspended game"), "suspended game: no");

    RUN missing = run(HARNESS_Save, {"read", "--kind", "1", "--slot", "5", "--dir", root});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(line(missing.out, "result"), "result: -7");
    RUN wrongkind = run(HARNESS_Save, {"read", "--kind", "2", "--slot", "4", "--dir", root});
    EXPECT_EQ(line(wrongkind.out, "result"), "result: -7");
    RUN badslot = run(HARNESS_Save, {"write", "--kind", "0", "--slot", "40", "--dir", root});
    EXPECT_EQ(line(badslot.out, "result"), "result: -4");

    // Lineup files (kind 7) hold every club's lineup; a replay needs a game
    // with a replay block, which the harness has not played.
    RUN lineup = run(HARNESS_Save, {"write", "--kind", "7", "--slot", "0", "--team", "3", "--name", "Platoon", "--dir", root});
    EXPECT_EQ(line(lineup.out, "result"), "result: 1") << lineup.out;
    EXPECT_EQ(line(lineup.out, "bytes"), "bytes: 1844");
    EXPECT_NE(lineup.out.find("LINE01.SAV"), std::string::npos) << lineup.out;
    RUN lineupread = run(HARNESS_Save, {"read", "--kind", "7", "--slot", "0", "--team", "3", "--dir", root});
    EXPECT_EQ(line(lineupread.out, "result"), "result: 1") << lineupread.out;
    RUN replay = run(HARNESS_Save, {"write", "--kind", "6", "--slot", "0", "--dir", root});
    EXPECT_EQ(line(replay.out, "result"), "result: -6");

    // Kinds the save module does not know are refused, with no slot listed.
    for (const char *kind : {"5", "8", "99", "1000"}) {
        RUN unknown = run(HARNESS_Save, {"list", "--kind", kind, "--dir", root});
        EXPECT_EQ(unknown.status, 1) << kind;
        EXPECT_EQ(unknown.out, "result: -10\n") << kind;
    }

    EXPECT_EQ(run(HARNESS_Save, {"erase", "--kind", "1"}).status, 2);
    EXPECT_EQ(run(HARNESS_Save, {"read", "--slot", "1"}).status, 2);
}
