// lbharness save on the data kit's data set: a slot written, listed and
// read back, and the codes of a slot that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/datakit/datakit.h"
#include "tools/harness/harness.h"

namespace {

struct RUN {
    int status;
    std::string out;
};

RUN run(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    testing::internal::CaptureStdout();
    int status = HARNESS_Save(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(chdir(here), 0);
    return {status, out};
}

std::string line(const std::string &out, const std::string &key)
{
    size_t at = out.find(key + ": ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

} // namespace

TEST(HarnessSave, WritesListsAndReadsASlot)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lbharnessXXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    std::string root = name.data();
    ASSERT_TRUE(KIT_WriteAll(root, root));

    RUN write = run({"write", "--kind", "1", "--slot", "4", "--name", "Pennant race", "--dir", root});
    EXPECT_EQ(write.status, 0) << write.out;
    EXPECT_EQ(line(write.out, "result"), "result: 1");
    EXPECT_EQ(line(write.out, "bytes"), "bytes: 595448");
    EXPECT_NE(write.out.find("SEAS05.SAV"), std::string::npos) << write.out;

    RUN list = run({"list", "--kind", "1", "--dir", root});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("slot 04: Pennant race"), std::string::npos) << list.out;

    RUN read = run({"read", "--kind", "1", "--slot", "4", "--dir", root});
    EXPECT_EQ(read.status, 0) << read.out;
    EXPECT_EQ(line(read.out, "result"), "result: 1");
    EXPECT_EQ(line(read.out, "league hash"), line(write.out, "league hash"));
    EXPECT_EQ(line(read.out, "suspended game"), "suspended game: no");

    RUN missing = run({"read", "--kind", "1", "--slot", "5", "--dir", root});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(line(missing.out, "result"), "result: -7");
    RUN wrongkind = run({"read", "--kind", "2", "--slot", "4", "--dir", root});
    EXPECT_EQ(line(wrongkind.out, "result"), "result: -7");
    RUN badslot = run({"write", "--kind", "0", "--slot", "40", "--dir", root});
    EXPECT_EQ(line(badslot.out, "result"), "result: -4");

    EXPECT_EQ(run({"erase", "--kind", "1"}).status, 2);
    EXPECT_EQ(run({"read", "--slot", "1"}).status, 2);
    std::filesystem::remove_all(root);
}
