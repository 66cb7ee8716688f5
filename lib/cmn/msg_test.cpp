#include <gtest/gtest.h>

#include <string>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"

static std::string rowtext(int row)
{
    std::string s;
    const uint8_t *cells = consolecells();
    for (int col = 0; col < CONSOLE_COLS; col++) {
        uint8_t c = cells[(row * CONSOLE_COLS + col) * 2];
        s += c ? (char)c : ' ';
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

TEST(Log, ChannelThresholdFiltersAndNullChannelAlwaysWrites)
{
    LOGCHANNELSTRUCT channel = {0};
    testing::internal::CaptureStdout();
    logmessage(&channel, 1, "hidden %d\n", 1);
    logmessage(nullptr, 1, "shown %d\n", 2);
    channel.threshold = 1;
    logmessage(&channel, 1, "now %s\n", "shown");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown 2\nnow shown\n");
}

TEST(Fatal, MacroStoresLocationAndCallsHook)
{
    FatalHookScope scope;
    try {
        FATAL("cmn\\test", "thing - BAD %d\n", 7);
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "thing - BAD 7\n");
        EXPECT_STREQ(reportpath, "cmn\\test");
        EXPECT_GT(reportline, 0);
    }
}

// A report names the place that made it, even when its arguments report
// on their own first: the file layer's word on a missing file goes through
// its own entry points, which once left their place ("win\\fileio") on the
// report.
TEST(Fatal, TheReportNamesTheCallerNotWhatItsArgumentsCalled)
{
    FatalHookScope scope;
    int line = 0;
    try {
        line = __LINE__ + 1;
        FATAL("cmn\\test", "thing - FILE '%s' %s\n", "lbmsg-none.dat", filefault("lbmsg-none.dat"));
        FAIL();
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "thing - FILE 'lbmsg-none.dat' IS MISSING\n");
        EXPECT_STREQ(reportpath, "cmn\\test");
        EXPECT_EQ(reportline, line);
    }
}

// A message longer than any line buffer is kept whole, its reason and line
// end last: what the hook gets, what the library's own fatal routine
// prints, and a log line.
TEST(Fatal, ALongMessageKeepsItsReasonAndLineEnd)
{
    const std::string folder = "/" + std::string(3000, 'd');
    const std::string said = "thing - FOLDER '" + folder + "': NO SUCH FILE OR DIRECTORY\n";
    {
        FatalHookScope scope;
        try {
            FATAL("cmn\\test", "thing - FOLDER '%s': %s\n", folder.c_str(), "NO SUCH FILE OR DIRECTORY");
            FAIL();
        } catch (const FatalError &e) {
            EXPECT_EQ(e.what(), said);
        }
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(defaultfatal("thing - FOLDER '%s': %s\n", folder.c_str(), "NO SUCH FILE OR DIRECTORY"),
                testing::ExitedWithCode(1), "'/d+': NO SUCH FILE OR DIRECTORY\n");
    testing::internal::CaptureStdout();
    logmessage(nullptr, 0, "thing - FOLDER '%s': %s\n", folder.c_str(), "NO SUCH FILE OR DIRECTORY");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), said);
}

TEST(Console, AttributeEscapeColoursFollowingText)
{
    consolereset();
    consoleprintfxy(0, 0, "AB\x0E\x1F" "C");
    const uint8_t *cells = consolecells();
    EXPECT_EQ(cells[0], 'A');
    EXPECT_EQ(cells[1], 0x07);
    EXPECT_EQ(cells[2], 'B');
    EXPECT_EQ(cells[3], 0x07);
    EXPECT_EQ(cells[4], 'C');
    EXPECT_EQ(cells[5], 0x1F);
}

TEST(Console, NewlineOnLastRowScrollsBelowTopRow)
{
    consolereset();
    setconsoletop(1);
    consoleprintfxy(0, 0, "fixed");
    consoleprintfxy(0, 1, "first");
    consoleprintfxy(0, 2, "second");
    consoleprintfxy(0, 24, "last\n");
    EXPECT_EQ(rowtext(0), "fixed");  // above the scrolling area
    EXPECT_EQ(rowtext(1), "second"); // row 2 moved up
    EXPECT_EQ(rowtext(23), "last");
    EXPECT_EQ(rowtext(24), "");
    EXPECT_EQ(console.cursor, 24 * CONSOLE_COLS * 2);
}

TEST(Console, TabsBackspaceAndCursorPlacement)
{
    consolereset();
    consoleprintfxy(3, 0, "\t");
    EXPECT_EQ(console.cursor, 8 * 2);
    setconsoletab(1);
    consoleprintfxy(3, 0, "\t");
    EXPECT_EQ(console.cursor, 3 * 2);
    consoleprintfxy(80, 0, "");
    EXPECT_EQ(console.cursor, 3 * 2); // x out of range: cursor stays
    consoleprintfxy(0, 0, "\b\b");
    EXPECT_EQ(console.cursor, 0);
    consoleprintfxy(5, 5, "x\x0c");
    EXPECT_EQ(console.cursor, 0);
    EXPECT_EQ(rowtext(5), "");
}

TEST(Console, DisabledConsoleWritesNothing)
{
    consolereset();
    console.enable = 1;
    consoleprintfxy(0, 0, "quiet");
    EXPECT_EQ(rowtext(0), "");
    consolereset();
}
