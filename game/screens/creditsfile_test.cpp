// The credits text's reader: the kinds of line, the group and style
// columns, and the ends a hostile or careless file can have.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/screens/creditsfile.h"
#include "tools/datakit/credits.h"

namespace {

// Every line a text gives up to its end, as "kind group style text".
std::vector<std::string> readall(const std::string &text)
{
    CREDITSREADERSTRUCT r;
    CREDITS_Start(&r, text.data(), (int)text.size());
    std::vector<std::string> out;
    for (int i = 0; i < 1000; i++) {
        CREDITLINESTRUCT l;
        int kind = CREDITS_NextLine(&r, &l);
        EXPECT_LE(r.at, (int)text.size());
        EXPECT_LE(strlen(l.text), (size_t)CREDITS_TEXTMAX);
        if (kind == CREDITLINE_END) {
            EXPECT_STREQ(l.text, "");
            out.push_back("END");
            break;
        }
        out.push_back(std::to_string(kind) + " " + std::to_string(l.group) + " " + std::to_string(l.style) + " " +
                      l.text);
    }
    return out;
}

TEST(CreditsFile, EachKindOfLineAndItsColumns)
{
    struct CASE {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"1 0 ANN\r\n2 1 BOB\r\nEND\r\n", {"1 1 0 ANN", "1 2 1 BOB", "END"}},
        // Blank and comment lines take a line each; END ends the reading.
        {"\r\n# remark\r\n3 0 CY\r\nEND\r\n4 0 NEVER\r\n", {"0 -1 0 ", "0 -1 0 ", "1 3 0 CY", "END"}},
        // Any separator; any style but "0" is the second.
        {"5-9-DOT\r\n6x0xEX\r\n7 A ALPHA\r\nEND", {"1 5 1 DOT", "1 6 0 EX", "1 7 1 ALPHA", "END"}},
        // A group column that is not a digit leaves the group alone.
        {"X 0 KEEP\r\nEND\r\n", {"1 -1 0 KEEP", "END"}},
        // Fewer than four characters: blank; four: an empty text.
        {"1 0\r\n1 0 \r\nEND\r\n", {"0 -1 0 ", "1 1 0 ", "END"}},
        // The end of the bytes reads as END, wherever it falls.
        {"1 0 LAST", {"1 1 0 LAST", "END"}},
        {"", {"END"}},
        {"1 0 A\r\n", {"1 1 0 A", "END"}},
        // A lone LF or CR ends a line too.
        {"1 0 A\n2 0 B\r3 0 C\r\nEND", {"1 1 0 A", "1 2 0 B", "1 3 0 C", "END"}},
        // "END" with more on its line still ends.
        {"ENDING\r\n1 0 A\r\n", {"END"}},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(readall(c.text), c.lines) << c.text;
}

TEST(CreditsFile, TextsAreCutAtEightyAndTheEndKeepsAnswering)
{
    std::string longline = "1 0 " + std::string(100, 'W') + "\r\nEND\r\n";
    std::vector<std::string> lines = readall(longline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1 1 0 " + std::string(80, 'W'));

    CREDITSREADERSTRUCT r;
    CREDITS_Start(&r, "END\r\n1 0 A\r\n", 12);
    CREDITLINESTRUCT l;
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(CREDITS_NextLine(&r, &l), CREDITLINE_END);
}

TEST(CreditsFile, TheKitsTextHasEveryGroupBothStylesAndItsEnd)
{
    std::string text = KIT_CreditsText();
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    std::vector<std::string> lines = readall(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "END");
    std::vector<int> groups(CREDITS_GROUPS, 0);
    int styles[2] = {0, 0}, blanks = 0;
    for (const std::string &l : lines) {
        int kind = -1, group = -1, style = -1;
        if (sscanf(l.c_str(), "%d %d %d", &kind, &group, &style) != 3)
            continue;
        if (kind == CREDITLINE_BLANK)
            blanks++;
        if (kind == CREDITLINE_TEXT) {
            groups[group]++;
            styles[style]++;
        }
    }
    for (int g = 0; g < CREDITS_GROUPS; g++)
        EXPECT_GT(groups[g], 0) << g;
    EXPECT_GT(styles[0], 0);
    EXPECT_GT(styles[1], 0);
    EXPECT_GT(blanks, 0);
}

} // namespace
