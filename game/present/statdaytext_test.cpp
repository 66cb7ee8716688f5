/*
 * Checks the batter's day text by recording single stats for today and comparing the whole line
 * built from them. Most cases go through one helper, which also watches for writes past the
 * buffer's allowed end. The limits are tried at the exact fit and just below it, for length and
 * for width, and the appending step is then tested alone.
 */
#include <string>

#include "game/present/stattexttest.h"

namespace {

using DayText = StatText;

// Must equal the period STATTEXT_BatterDayText reads, which is private to its own file.
enum { TODAY = 1 };

std::string daytext(int maxlength, int maxwidth, int shortwords)
{
    char text[256];
    // The filler makes a stray write visible; maxlength must stay below 255 so that the byte
    // checked lies inside the array.
    memset(text, '#', sizeof text);
    STATTEXT_BatterDayText(text, maxlength, 0, 3, maxwidth, shortwords);
    // Nothing past the maximum and its terminator is written.
    EXPECT_EQ(text[maxlength + 1], '#');
    return text;
}

TEST_F(DayText, NamesTheDayInOrderInShortOrLongWords)
{
    struct {
        int hr, triples, doubles, singles, rbi, sb, runs, walks, ibb, hbp, k;
        int shortwords;
        const char *text;
    } cases[] = {
        {2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, "2 HR, BoB"},
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, "Homerun, 3 strikeouts"},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, ""},
        {0, 1, 2, 1, 3, 2, 2, 1, 1, 1, 1, 1, "3B, 2 2B, 1B, 3 RBI, 2 SB, 2 R, 2 BoB, HbP, K"},
        {0, 0, 2, 0, 2, 2, 0, 0, 0, 2, 0, 0, "2 doubles, 2 RBI, 2 SB, 2 hit by pitch"},
        {0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, "Single, run"},
    };
    for (const auto &c : cases) {
        SetUp();
        // Same order as the values below, since the two are paired by index; 6 and 7 add up, so
        // one of each reads "2 BoB".
        const int stats[11] = {5, 4, 3, 2, 11, 13, 12, 6, 7, 8, 17};
        const int values[11] = {c.hr, c.triples, c.doubles, c.singles, c.rbi, c.sb, c.runs, c.walks, c.ibb, c.hbp, c.k};
        for (int i = 0; i < 11; i++)
            bat(stats[i], values[i], SPLIT_BATTING, TODAY);
        EXPECT_EQ(daytext(64, 1000, c.shortwords), c.text);
    }
}

TEST_F(DayText, TheFirstItemThatDoesNotFitEndsTheLine)
{
    bat(5, 2, SPLIT_BATTING, TODAY);  // "2 HR"
    bat(4, 1, SPLIT_BATTING, TODAY);  // ", 3B"
    bat(3, 12, SPLIT_BATTING, TODAY); // ", 12 2B"
    bat(17, 1, SPLIT_BATTING, TODAY); // ", K"
    // Exactly the length of "2 HR, 3B": accepted; the doubles would pass
    // it and end the line although the strikeout would still fit.
    EXPECT_EQ(daytext(8, 1000, 1), "2 HR, 3B");
    EXPECT_EQ(daytext(7, 1000, 1), "2 HR");
    // The doubles need 8 + 7 = 15 characters; ", K" would make exactly 11.
    EXPECT_EQ(daytext(11, 1000, 1), "2 HR, 3B");
    // The same by width at 6 pixels a character.
    EXPECT_EQ(daytext(64, 48, 1), "2 HR, 3B");
    EXPECT_EQ(daytext(64, 47, 1), "2 HR");
    // "2 HR" is 24 pixels wide, so even the first item is refused.
    EXPECT_EQ(daytext(64, 23, 1), "");
}

TEST_F(DayText, ALineOfTheFullSixtyFourCharactersKeepsItsTerminator)
{
    const int stats[10] = {5, 4, 3, 2, 11, 13, 12, 6, 8, 17};
    for (int s : stats)
        bat(s, 10, SPLIT_BATTING, TODAY);
    // "10 homeruns, 10 triples, 10 doubles, 10 singles, 10 RBI, 10 SB" is
    // 62 characters; two more fill the 64 exactly.
    bat(5, 100, SPLIT_BATTING, TODAY);
    // A second call replaces the count: 100 is expected, not 110.
    bat(13, 100, SPLIT_BATTING, TODAY);
    std::string text = daytext(64, 10000, 0);
    EXPECT_EQ(text, "100 homeruns, 10 triples, 10 doubles, 10 singles, 10 RBI, 100 SB");
    EXPECT_EQ(text.size(), 64u);
}

TEST_F(DayText, AppendCountAnswersWhetherTheItemWent)
{
    char line[65] = "";
    EXPECT_EQ(STATTEXT_AppendCount(line, 0, "walk", 1, 64, 1000), 1);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(STATTEXT_AppendCount(line, 1, "walk", 1, 64, 1000), 1);
    EXPECT_EQ(STATTEXT_AppendCount(line, 3, "run", 1, 64, 1000), 1);
    EXPECT_EQ(STATTEXT_AppendCount(line, 2, "RBI", 0, 64, 1000), 1);
    EXPECT_STREQ(line, "walk, 3 runs, 2 RBI");
    // 19 + 5 characters pass 21, and a refused item leaves the line untouched.
    EXPECT_EQ(STATTEXT_AppendCount(line, 2, "K", 0, 21, 1000), 0);
    EXPECT_STREQ(line, "walk, 3 runs, 2 RBI");
}

} // namespace
