// Stat text: the ratio and decimal rules, dates, fitted names, every
// column's text and value, the current game's texts and the match-up.
#include <cstring>
#include <string>
#include <vector>

#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/league/statstest.h"

// Checks the stat texts from the single formatters up to whole columns. The first four tests run
// tables of input, expected text and expected number through one formatter each or a few. The
// column tests build batting, pitching and card records by hand and pass them through
// expectcolumns, which checks the text, the return value and the value written out. The last two
// tests work on the fixture's game instead, writing stats or match-up fields there and reading
// them back. Two globals are changed on the way: the language setting and the text width hook.
TEST(StatText, AveragesAndEarnedRunAverages)
{
    // The value is a x 1000 / b cut down, so 1/3 gives 333. From 1000 up the text drops to two
    // decimals: 5/2 is 2500 and reads "2.50". 0/0 reads "-" but 0/7 reads ".000", so the divisor
    // decides, not the zero result.
    const struct {
        int32_t a, b;
        const char *text;
        int32_t value;
    } averages[] = {
        {0, 0, "-", 0}, {1, 3, ".333", 333}, {3, 3, "1.00", 1000}, {5, 2, "2.50", 2500}, {1, 1000, ".001", 1},
        {0, 7, ".000", 0},
    };
    for (const auto &c : averages) {
        char text[STATFMT_TEXTBYTES];
        EXPECT_EQ(STATFMT_Average(c.a, c.b, text), c.value) << c.a << "/" << c.b;
        EXPECT_STREQ(text, c.text) << c.a << "/" << c.b;
        // With no buffer the number must still come back; the column code's permille relies on
        // this.
        EXPECT_EQ(STATFMT_Average(c.a, c.b, nullptr), c.value);
    }

    // (earned runs x 27, outs): 9 in 4 outs, 30 in 1, 5 in 9 innings, 10 in
    // 9, 1 in 9, 100 in 8 outs (past 327.68, where r x 100 leaves 32 bits).
    const struct {
        // The value is a / b in 16.16 fixed point: 243 / 4 is 60.75, and 60.75 x 65536 is 3981312.
        // The text keeps about three digits and cuts the rest, so 60.75 reads "60.7" and 337.5
        // reads "337".
        int32_t a, b;
        const char *text;
        int32_t value;
    } eras[] = {
        {243, 4, "60.7", 3981312}, {810, 1, "810", 53084160}, {135, 27, "5.00", 327680}, {270, 27, "10.0", 655360},
        {1, 3, "0.33", 21845},     {2700, 8, "337", 22118400}, {9, 0, "-", 0},           {0, 27, "0.00", 0},
    };
    for (const auto &c : eras) {
        char text[STATFMT_TEXTBYTES];
        EXPECT_EQ(STATFMT_Era(c.a, c.b, text), c.value) << c.a << "/" << c.b;
        EXPECT_STREQ(text, c.text) << c.a << "/" << c.b;
    }
}

TEST(StatText, DecimalsRatiosAndWeekdays)
{
    // The leading zero is not regular, and the table pins it as it is: 15 hundredths read "0.15"
    // but 5 read ".05", and 5 tenths read ".5" while 0 reads "0.0".
    const struct {
        void (*format)(char *, int32_t);
        int32_t v;
        const char *text;
    } cases[] = {
        {STATFMT_Tenths, 0, "0.0"},          {STATFMT_Tenths, 5, ".5"},          {STATFMT_Tenths, 15, "1.5"},
        {STATFMT_Tenths, 800, "80.0"},       {STATFMT_Hundredths, 15, "0.15"},   {STATFMT_Hundredths, 5, ".05"},
        {STATFMT_Hundredths, 0, "0.00"},     {STATFMT_Hundredths, 1234, "12.34"}, {STATFMT_Thousandths, 0, ".000"},
        {STATFMT_Thousandths, 999, ".999"},  {STATFMT_Thousandths, 1000, "1.000"}, {STATFMT_Thousandths, 2345, "2.345"},
        {STATFMT_Integer, -5, "-5"},
    };
    for (const auto &c : cases) {
        char text[STATFMT_TEXTBYTES];
        c.format(text, c.v);
        EXPECT_STREQ(text, c.text) << c.v;
    }
    // Division cuts toward zero and a zero divisor gives 0. INT32_MIN / -1 would be 2147483648,
    // one more than an int32_t holds and undefined as a plain C++ division, so the largest value
    // is expected.
    EXPECT_EQ(STATFMT_Ratio(7, 2), 3);
    EXPECT_EQ(STATFMT_Ratio(7, 0), 0);
    EXPECT_EQ(STATFMT_Ratio(INT32_MIN, -1), INT32_MAX);
    // Days count from 0 for January 1 and weekdays from 0 for Sunday. Day 0 is a Thursday (4), so
    // day 3 is the first Sunday, and day -1 must wrap back to Wednesday (3) rather than give a
    // negative remainder.
    const int weekdays[][2] = {{0, 4}, {3, 0}, {59, 0}, {364, 4}, {-1, 3}};
    for (const auto &w : weekdays)
        EXPECT_EQ(STATFMT_WeekDay(w[0]), w[1]) << w[0];
}

TEST(StatText, Dates)
{
    // Day 58 is February 28 and day 59 is March 1: the year has no leap day. In language 0 the
    // date is month/day in figures, and asking for the weekday changes nothing.
    const struct {
        int language, day, weekday;
        const char *text;
    } cases[] = {
        {1, 0, 1, "THURSDAY, JANUARY 1"}, {1, 31, 0, "FEBRUARY 1"},  {1, 58, 0, "FEBRUARY 28"},
        {1, 59, 1, "SUNDAY, MARCH 1"},    {1, 59, 0, "MARCH 1"},     {1, 364, 1, "THURSDAY, DECEMBER 31"},
        {1, 273, 1, "THURSDAY, OCTOBER 1"}, {0, 59, 1, "3/1"},      {0, 0, 0, "1/1"},
    };
    for (const auto &c : cases) {
        // datetext takes no language argument, so the setting has to be in place before each call.
        gamesettings.language = static_cast<uint8_t>(c.language);
        char text[STATFMT_TEXTBYTES];
        datetext(text, c.day, c.weekday);
        EXPECT_STREQ(text, c.text) << c.day;
    }
}

TEST(StatText, NamesFittedToAColumn)
{
    // The width hook is global: without the restore at the end, later tests would go on measuring
    // with the fake one.
    auto kept = STATFMT_TextWidth;
    // Ten units a character make the expected widths easy to work out: "JOHN SMITH" is 100 wide.
    STATFMT_TextWidth = [](const char *text) { return 10 * static_cast<int>(strlen(text)); };
    // The steps are the full name, the initial with the last name, the last name alone, then the
    // last name cut letter by letter. At 99 "JOHN SMITH" no longer fits and "J.SMITH" (70) does;
    // at 60 only "SMITH" (50) does. One letter stays even when it is too wide, as at width 5. The
    // last name starts after the first space, so "VAN DYKE" stays whole.
    const struct {
        const char *name;
        int width;
        const char *text;
    } cases[] = {
        {"JOHN SMITH", 100, "JOHN SMITH"},     {"JOHN SMITH", 99, "J.SMITH"},      {"JOHN SMITH", 60, "SMITH"},
        {"JOHN SMITHERSON", 90, "SMITHERSO"},  {"JOHN SMITH", 5, "S"},           {"MADONNA", 50, "MADON"},
        {"JOHN VAN DYKE", 110, "J.VAN DYKE"},  {"JOHN VAN DYKE", 90, "VAN DYKE"}, {" SMITH", 30, "SMI"},
        {"", 0, ""},
    };
    for (const auto &c : cases) {
        // Exactly the name's bytes: the fitted text never needs more.
        std::vector<char> text(strlen(c.name) + 1);
        STATFMT_FitName(text.data(), c.name, c.width);
        EXPECT_STREQ(text.data(), c.text) << c.name << " in " << c.width;
    }
    STATFMT_TextWidth = kept;
}

namespace {

// One expected result; value is both the returned number and the one stored through the pointer,
// -1 where the column has no figure to show.
struct COLUMNCASE {
    int column, split;
    const char *text;
    int32_t value;
};

// Any of the three records may be null; the formatter then reads an empty one in its place.
void expectcolumns(const BATSTATSTRUCT *b, const PITCHSTATSTRUCT *p, const PLAYERCARDSTRUCT *card,
                   std::initializer_list<COLUMNCASE> cases)
{
    for (const COLUMNCASE &c : cases) {
        char text[STATFMT_TEXTBYTES];
        // A start value that no case expects, so a call that fails to store its result is caught.
        int32_t value = 12345;
        EXPECT_EQ(STATFMT_FormatColumn(text, c.column, b, p, card, &value, c.split), c.value)
            << "column " << c.column << " split " << c.split;
        EXPECT_EQ(value, c.value) << "column " << c.column;
        EXPECT_STREQ(text, c.text) << "column " << c.column << " split " << c.split;
    }
}

} // namespace

TEST(StatColumns, EveryColumnOfAPlayer)
{
    BATSTATSTRUCT b = {};
    // Hits and total bases are derived: 100 + 30 + 5 + 20 is 155 hits, .310 of 500 at bats, and
    // 100 + 60 + 15 + 80 is 255 bases, .510.
    const int batting[][2] = {{0, 150}, {1, 500}, {2, 100}, {3, 30}, {4, 5},   {5, 20},  {6, 60},  {7, 5},
                              {8, 4},   {9, 3},   {10, 6},  {11, 80}, {12, 90}, {13, 25}, {14, 5}, {17, 100}};
    for (const auto &s : batting)
        STATS_SetBatting(&b, s[0], s[1], 0);
    // Split 1 holds 30 hits in 100 at bats, which leaves 125 in 400 for its complement: .312.
    // Columns 19 and 20 expect these same two figures. Split 2 feeds columns 21, 29 and 30.
    STATS_SetBatting(&b, 1, 100, 1);
    STATS_SetBatting(&b, 2, 30, 1);
    STATS_SetBatting(&b, 1, 120, 2);
    STATS_SetBatting(&b, 2, 36, 2);
    // Errors (stat 45) are the sum of 24 and 25 and can't be set directly. 320 plays made out of
    // 325 chances give .984.
    const int fielding[][2] = {{26, 300}, {27, 20}, {24, 2}, {25, 3}, {28, 15}};
    for (const auto &s : fielding)
        STATS_SetBatting(&b, s[0], s[1], 0);

    PITCHSTATSTRUCT p = {};
    // 15 wins in 25 decisions read "60.0". 70 x 27 / 600 outs is 3.15, stored as 206438 in 16.16.
    const int pitching[][2] = {{47, 15}, {48, 10}, {49, 2}, {50, 1}, {51, 30}, {52, 3}, {53, 1}, {54, 600},
                               {55, 70}, {60, 7}};
    for (const auto &s : pitching)
        STATS_SetPitching(&p, s[0], s[1], 14);
    // Batting stats of a pitching record go to the against rows, here 20, the overall one. 190
    // hits in 750 at bats give .253, and 190 x 27 / 600 is 8.55, shown as 8.
    const int against[][2] = {{0, 32}, {1, 750}, {2, 130}, {3, 35}, {4, 4}, {5, 21}, {6, 55}, {7, 3}, {8, 6},
                              {17, 180}};
    for (const auto &s : against)
        STATS_SetPitching(&p, s[0], s[1], 20);
    // Split 16 takes 9 of the 15 wins, so its complement shows 6. Strikeouts for split 17 are
    // stored in its against row, 28, and leave 80 of 180 for the complement.
    STATS_SetPitching(&p, 47, 9, 16);
    STATS_SetPitching(&p, 17, 100, 28);

    PLAYERCARDSTRUCT card = {};
    // Fields 0, 1 and 2 are month, day and year, while the text puts the day first: "4/07/72".
    const int fields[][2] = {{CARD_POSITION, 5}, {CARD_WEIGHT, 210}, {CARD_HEIGHT, 74}, {0, 7}, {1, 4}, {2, 72},
                             {27, 8},            {CARD_BATS, 2},     {CARD_THROWS, 1},  {CARD_JERSEY, 24}};
    for (const auto &f : fields)
        PLAYERDB_SetCardField(&card, f[0], f[1]);

    const int32_t c16 = static_cast<int32_t>(16 | STATS_COMPLEMENT), c17 = static_cast<int32_t>(17 | STATS_COMPLEMENT);
    expectcolumns(&b, &p, &card,
                  {
                      {0, 0, ".310", 310},   {1, 0, "150", 150},    {2, 0, "500", 500},   {3, 0, "20", 20},
                      {4, 0, "80", 80},      {5, 0, "100", 100},    {6, 0, "30", 30},     {7, 0, "5", 5},
                      {8, 0, "90", 90},      {9, 0, "155", 155},    {10, 0, "25", 25},    {11, 0, "5", 5},
                      {12, 0, "83.3", 833},  {13, 0, ".382", 382},  {14, 0, ".510", 510}, {15, 0, "255", 255},
                      {16, 0, "60", 60},     {17, 0, "4", 4},       {18, 0, "100", 100},  {19, 0, ".300", 300},
                      {20, 0, ".312", 312},  {21, 0, ".300", 300},  {22, 0, "300", 300},  {23, 0, "15", 15},
                      {24, 0, "BAD", 0},     {25, 0, "5", 5},       {26, 0, "6", 6},      {27, 0, "3", 3},
                      {28, 0, "4", 4},       {29, 0, "120", 120},   {30, 0, "36", 36},    {0, 1, ".300", 300},
                      {0, static_cast<int32_t>(1 | STATS_COMPLEMENT), ".312", 312},
                      {31, 14, "15", 15},    {32, 14, "10", 10},    {33, 14, "60.0", 600}, {34, 14, "3.15", 206438},
                      {35, 14, "32", 32},    {36, 14, "200", 600},  {37, 14, "2", 2},     {38, 14, "1", 1},
                      {39, 14, "180", 180},  {40, 14, "6", 6},      {41, 14, "55", 55},   {42, 14, "7", 7},
                      {43, 14, "21", 21},    {44, 14, ".253", 253}, {45, 14, "8", 8},     {46, 14, "2", 2},
                      {47, 14, "8", 8},      {48, 14, "32", 32},    {49, 14, "3", 3},     {50, 14, "1", 1},
                      {51, 14, "30", 30},    {52, 14, "750", 750},  {53, 14, "21", 21},   {54, 14, "6", 6},
                      {55, 14, "3", 3},      {56, 14, "BAD", 0},    {57, 0, "5", 5},      {58, 0, "20", 20},
                      {59, 0, ".984", 984},  {60, 0, "0", 0},       {61, 0, "3B", 5},     {62, 0, "210", 210},
                      {63, 0, "6'2\"", 74},  {64, 0, "4/07/72", 72 * 365 + 7 * 31 + 4}, {65, 0, "8", 8},
                      {66, 0, "Switch", 2},  {67, 0, "Left", 1},    {68, 0, "24", 24},    {69, 0, "BAD", 0},
                      {-1, 0, "BAD", 0},
                      // Pitching columns in a pitching split; a batting split means the overall row.
                      {31, 16, "9", 9},      {31, c16, "6", 6},     {31, 0, "15", 15},
                      // Against columns in the matching batting-against split, none for 15 or a
                      // batting split.
                      {39, 17, "100", 100},  {39, c17, "80", 80},   {39, 15, "-", -1},    {39, 0, "-", -1},
                      {39, 20, "-", -1},     {44, 15, "-", -1},     {45, 2, "-", -1},
                      // A complement keeps bit 31 (a negative split) through the matching.
                      {44, c17, ".253", 253}, {45, c17, "8", 8},    {47, c17, "3", 3},
                      {35, c16, "32", 32},
                  });
}

TEST(StatColumns, EmptyFormsAndTheJoins)
{
    auto with = [](std::initializer_list<std::pair<int, int>> stats, int split) {
        BATSTATSTRUCT b = {};
        for (const auto &s : stats)
            STATS_SetBatting(&b, s.first, s.second, split);
        return b;
    };
    // Stats from 47 up go to pitching row 14 and lower ones to against row 20, because
    // STATS_SetPitching drops a stat that doesn't belong to the row.
    auto pitched = [](std::initializer_list<std::pair<int, int>> stats) {
        PITCHSTATSTRUCT p = {};
        for (const auto &s : stats)
            STATS_SetPitching(&p, s.first, s.second, s.first >= 47 ? 14 : 20);
        return p;
    };
    BATSTATSTRUCT none = {};
    BATSTATSTRUCT perfect = with({{1, 4}, {2, 4}}, 0); // four singles in four at bats
    // Three hits and a walk in four appearances, an on-base figure of exactly 1000.
    BATSTATSTRUCT onbase = with({{1, 3}, {2, 3}, {6, 1}}, 0);
    // Empty records take different forms by column: averages read ".000", fielding and ERA read
    // "-" with value 0, and the against rates read "-" with value -1. A zeroed card is a
    // right-handed catcher, since code 0 is a real entry in both text tables.
    expectcolumns(&none, nullptr, nullptr,
                  {{0, 0, ".000", 0}, {12, 0, "0.0", 0}, {13, 0, ".000", 0}, {14, 0, ".000", 0}, {59, 0, "-", 0},
                   {33, 14, "0.0", 0}, {34, 14, "-", 0}, {36, 14, "0", 0}, {44, 14, "-", -1}, {45, 14, "-", -1},
                   {46, 14, "-", -1}, {47, 14, "-", -1}, {61, 0, "C", 0}, {66, 0, "Right", 0}});
    expectcolumns(&perfect, nullptr, nullptr, {{0, 0, "1.00", 1000}, {14, 0, "1.000", 1000}});
    expectcolumns(&onbase, nullptr, nullptr, {{13, 0, "1.00", 1000}});

    // Innings pitched: whole innings and the outs of the one begun.
    const struct {
        // The value stays in outs, so sorting doesn't depend on the text. 2047 is the most the
        // 11-bit outs counter holds: 682 innings and one out.
        int outs;
        const char *text;
    } innings[] = {{0, "0"}, {1, "0.1"}, {2, "0.2"}, {3, "1"}, {4, "1.1"}, {5, "1.2"}, {2047, "682.1"}};
    for (const auto &c : innings) {
        PITCHSTATSTRUCT p = pitched({{54, c.outs}});
        expectcolumns(nullptr, &p, nullptr, {{36, 14, c.text, c.outs}});
    }
    // Walks and strikeouts against with no out made: no rate, not a crash.
    PITCHSTATSTRUCT nooutfaced = pitched({{1, 3}, {2, 2}, {6, 2}, {17, 1}});
    expectcolumns(nullptr, &nooutfaced, nullptr,
                  {{44, 14, ".666", 666}, {45, 14, "-", -1}, {46, 14, "-", -1}, {47, 14, "-", -1}});
    // An unknown position or hand reads as none.
    PLAYERCARDSTRUCT odd = {};
    // Codes past the ten positions and three hands get a dash, but the raw code still comes back
    // as the value.
    PLAYERDB_SetCardField(&odd, CARD_POSITION, 12);
    PLAYERDB_SetCardField(&odd, CARD_BATS, 3);
    expectcolumns(nullptr, nullptr, &odd, {{61, 0, "-", 12}, {66, 0, "-", 3}});

    // Without a text buffer the text goes to the formatter's own.
    int32_t value = 0;
    EXPECT_EQ(STATFMT_FormatColumn(nullptr, 0, &perfect, nullptr, nullptr, &value, 0), 1000);
    // The value pointer may be null as well; the number is still returned.
    EXPECT_EQ(STATFMT_FormatColumn(nullptr, 2, &perfect, nullptr, nullptr, nullptr, 0), 4);
}

using StatGameTexts = StatsGameTest;

TEST_F(StatGameTexts, TextsOfAPlayerOfTheCurrentGame)
{
    // Side 0, player 2, period 1. The calls below name the same record, but the place of the
    // period among their arguments differs.
    BATSTATSTRUCT &b = game->blocks.batting[0][2].periods[1];
    // A single and a home run in four at bats, a walk, one steal in two tries, and 8 in stat 23
    // with one error. Slugging is 5 bases / 4, on-base 3 / 5 and fielding (8 - 1) / 8. Column 59
    // works from stats 26 and 27 instead, which are not set here.
    for (const auto &s : {std::pair{1, 4}, std::pair{2, 1}, std::pair{5, 1}, std::pair{6, 1}, std::pair{13, 1},
                          std::pair{14, 1}, std::pair{23, 8}, std::pair{24, 1}})
        STATS_SetBatting(&b, s.first, s.second, 0);
    char text[STATFMT_TEXTBYTES];
    STATFMT_HitsForAtBats(actor(0, 2), text);
    EXPECT_STREQ(text, "2-4");
    EXPECT_EQ(STATFMT_BattingAverage(0, 2, text, 1, 0), 500);
    EXPECT_STREQ(text, ".500");
    EXPECT_EQ(STATFMT_SluggingPct(0, 2, text, 1, 0), 1250);
    EXPECT_STREQ(text, "1.25");
    EXPECT_EQ(STATFMT_OnBasePct(0, 2, text, 1, 0), 600);
    EXPECT_EQ(STATFMT_StolenBasePct(0, 1, 2, text, 0), 500);
    EXPECT_EQ(STATFMT_FieldingPct(0, 1, 2, text, 0), 875);
    EXPECT_STREQ(text, ".875");
    // Period 0 was never filled, so there are no at bats and the text is a dash, where the AVG
    // column would show ".000".
    EXPECT_EQ(STATFMT_BattingAverage(0, 2, text, 0, 0), 0);
    EXPECT_STREQ(text, "-");

    // The calls below ask for player 1 of side 1 but the stats are written to pitching record 0;
    // this call ties the two together and has to come first.
    pitcherindex(1, 1, 0);
    PITCHSTATSTRUCT &p = game->blocks.pitching[1][0].periods[1];
    STATS_SetPitching(&p, 54, 4, 14);
    STATS_SetPitching(&p, 55, 9, 14);
    STATS_SetPitching(&p, 47, 1, 14);
    STATS_SetPitching(&p, 48, 3, 14);
    // 9 x 27 / 4 outs, the first case of the ERA table again.
    EXPECT_EQ(STATFMT_PitcherEra(1, 1, 1, text, 14), 3981312);
    EXPECT_STREQ(text, "60.7");
    // One win in four decisions reads ".250" here; the PW% column would show "25.0".
    EXPECT_EQ(STATFMT_WinPct(1, 1, text, 1, 14), 250);
    EXPECT_STREQ(text, ".250");
}

using Matchup = StatsGameTest;

TEST_F(Matchup, ClubsControllersAndTheBallpark)
{
    MATCHUP_SetTeam(0, 12);
    MATCHUP_SetTeam(1, 27);
    // There is no side 2: the write must change nothing, and reading it back gives 0.
    MATCHUP_SetTeam(2, 5);
    EXPECT_EQ(MATCHUP_GetTeam(0), 12);
    EXPECT_EQ(MATCHUP_GetTeam(1), 27);
    EXPECT_EQ(game->play[PLAY_CLUB + 0], 12);
    EXPECT_EQ(gamesettings.sideteam[0], 12);
    EXPECT_EQ(gamesettings.sideteam[1], 27);
    EXPECT_EQ(MATCHUP_GetTeam(2), 0);

    MATCHUP_SetControllerSide(7, 1);
    MATCHUP_SetControllerSide(8, 1);
    EXPECT_EQ(MATCHUP_GetControllerSide(7), 1);
    EXPECT_EQ(game->play[PLAY_CONTROLSIDE + 7], 1);
    EXPECT_EQ(game->play[PLAY_CONTROLSIDE + 8], 0) << "slot 8 does not exist";
    EXPECT_EQ(MATCHUP_GetControllerSide(-1), MATCHUP_NOSIDE);

    MATCHUP_SetStadium(21);
    EXPECT_EQ(MATCHUP_GetStadium(), 21);
    // Only rows 30 and 31 share park 15; other rows come back unchanged, even 32.
    const int homes[][2] = {{0, 0}, {29, 29}, {30, 15}, {31, 15}, {32, 32}};
    for (const auto &h : homes)
        EXPECT_EQ(MATCHUP_HomeStadium(h[0]), h[1]);
    // Anything that is not row 0 to 13 or 30 counts as second league, so row 33 gives 1 too.
    const int leagues[][2] = {{0, 0}, {13, 0}, {30, 0}, {14, 1}, {29, 1}, {31, 1}, {33, 1}};
    for (const auto &l : leagues)
        EXPECT_EQ(MATCHUP_IsSecondLeague(l[0]), l[1]) << l[0];
}
