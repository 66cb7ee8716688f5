// lbharness install reads install.dat with the game's own reader: what the
// game refuses, the harness refuses.
#include <gtest/gtest.h>

#include <string>

#include "game/records/install.h"
#include "lib/cmn/tempfolder.h"
#include "tools/datakit/archive.h"
#include "tools/harness/harnesstest.h"

namespace {

class HarnessInstall : public TempFolderTest {
protected:
    // The bare file name is resolved against the current directory, just as HARNESS_Install does.
    // A failed ASSERT_TRUE returns from this helper only, so the calling test still runs on.
    static void write(const std::string &text) { ASSERT_TRUE(KIT_WriteFile("install.dat", KITBYTES(text.begin(), text.end()))); }
};

TEST_F(HarnessInstall, PrintsEachKeyTheGameReads)
{
    // USERPATH is written first but expected last, since the command prints in key index order,
    // not file order. The CRLF endings must not reach the printed values.
    write("USERPATH: c:\\lb\\user\r\nDATAPATH: c:\\lb\\data\r\n");
    HARNESSRUN r = harnessrun(HARNESS_Install, {});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "DATAPATH: c:\\lb\\data\nUSERPATH: c:\\lb\\user\n");
}

TEST_F(HarnessInstall, RefusesWhatTheGameRefuses)
{
    struct Case {
        const char *what;
        std::string text;
    } cases[] = {{"no DATAPATH", "USERPATH: c:\\lb\\user\n"},
                 {"value too long", "DATAPATH: " + std::string(INSTALL_PATHBYTES, 'd') + "\n"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write(c.text);
        HARNESSRUN r = harnessrun(HARNESS_Install, {});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "install: refused\n");
    }
    // The loop leaves its last refused file behind. Missing and refused both return 1, so only the
    // printed text tells them apart.
    std::remove("install.dat");
    EXPECT_EQ(harnessrun(HARNESS_Install, {}).out, "install: missing\n");
}

} // namespace
