/*
 * Tests the stat texts on one fixture under three alias names: the nine-inning line score, the
 * info box and the energy bar. The line score and box tests write input into the global game state
 * or pass a blurb, call the STATTEXT functions, then read the results from the globals linescore
 * and infobox. Drawing tests swap the print hook for a recorder and check what was printed and
 * where; TearDown puts the real hook back. Expected pixel positions rest on the fixture's 6-pixel
 * characters, 14 + 6 line spacing and 640 x 480 screen.
 */
#include <string>
#include <vector>

#include "game/present/stattexttest.h"

namespace {

using LineScore = StatText;

// Which nine innings the line score shows, and which cells are filled;
// past the 25th inning the last column holds the innings from the 25th on.
TEST_F(LineScore, ShowsTheNineInningsEndingAtTheCurrentOneFromTheTenthOn)
{
    struct {
        int inning, firstheader, filled; // filled: inning columns with runs in both rows
    } cases[] = {{1, 1, 0}, {9, 1, 8}, {10, 2, 8}, {12, 4, 8}, {25, 17, 8}, {30, 17, 9}};
    for (const auto &c : cases) {
        // Starts each case from a cleared game, so that no bytes of the previous case carry over.
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        play[PLAY_BATTINGSIDE] = 1; // top of the inning
        // Every inning gets runs, even those not yet played, so a blank cell must come from the
        // inning and batting side and not from missing data. The home bytes come first, the
        // visitors' 25 bytes later.
        for (int i = 0; i < GAME_LINESCOREINNINGS; i++) {
            play[PLAY_LINESCORE + i] = static_cast<uint8_t>(i % 3);
            play[PLAY_LINESCORE + 25 + i] = static_cast<uint8_t>(1 + i % 2);
        }
        STATTEXT_BuildLineScore();
        SCOPED_TRACE(c.inning);
        // firstInning counts from 0 and the case table from 1: in the 12th inning the columns run
        // from 4 to 12 and firstInning is 3.
        EXPECT_EQ(linescore.firstInning, c.firstheader - 1);
        for (int col = 0; col < LINESCORE_INNINGS; col++) {
            int i = c.firstheader - 1 + col;
            // Only past the 25th does the last column change its title: inning 25 still shows
            // "25", inning 30 shows "25+".
            bool shared = i + 1 == GAME_LINESCOREINNINGS && c.inning > GAME_LINESCOREINNINGS;
            EXPECT_EQ(std::string(linescore.header[col]), shared ? "25+" : std::to_string(i + 1));
            bool played = i + 1 < c.inning || (c.inning > GAME_LINESCOREINNINGS && i < GAME_LINESCOREINNINGS);
            bool current = i + 1 == c.inning;
            // In the top half the visitors' cell of the current inning is already filled while the
            // home cell stays at -1.
            EXPECT_EQ(linescore.rowRuns[0][col], played || current ? 1 + i % 2 : -1) << col;
            EXPECT_EQ(linescore.rowRuns[1][col], played ? i % 3 : -1) << col;
        }
        // Counting the home row is enough, because a filled home cell implies a filled visitors'
        // cell above it.
        int filledboth = 0;
        for (int col = 0; col < LINESCORE_INNINGS; col++)
            filledboth += linescore.rowRuns[1][col] >= 0;
        EXPECT_EQ(filledboth, c.filled);
    }
}

TEST_F(LineScore, TheHomeCellOfTheInningFillsInTheBottomHalfAndTotalsFollowTheSides)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_INNING] = 3;
    // Set before the first build, so that the top half has a value to hide.
    play[PLAY_LINESCORE + 2] = 4; // home, third inning
    play[PLAY_LINESCORE + 25 + 2] = 2;
    gamestate.runs[0] = 7, gamestate.hits[0] = 11, gamestate.errors[0] = 1;
    gamestate.runs[1] = 5, gamestate.hits[1] = 9, gamestate.errors[1] = 0;
    play[PLAY_BATTINGSIDE] = 1;
    STATTEXT_BuildLineScore();
    EXPECT_EQ(linescore.rowRuns[0][2], 2);
    EXPECT_EQ(linescore.rowRuns[1][2], -1);
    play[PLAY_BATTINGSIDE] = 0;
    STATTEXT_BuildLineScore();
    EXPECT_EQ(linescore.rowRuns[1][2], 4);
    const char *titles[3] = {"R", "H", "E"};
    // The state keeps the home side at index 0, but the visitors stand in row 0, so the totals
    // change places.
    int visitors[3] = {5, 9, 0}, home[3] = {7, 11, 1};
    for (int k = 0; k < 3; k++) {
        EXPECT_STREQ(linescore.header[9 + k], titles[k]);
        EXPECT_EQ(linescore.rowRuns[0][9 + k], visitors[k]);
        EXPECT_EQ(linescore.rowRuns[1][9 + k], home[k]);
    }
}

using InfoBox = StatText;

// Reads up to the cell's terminating NUL and returns a copy, which outlives the next layout. Not
// for a cell marked INFOBOX_EMPTYCELL, which has no text to start at.
std::string cell(int line, int column)
{
    return infobox.body + infobox.cellStart[line][column];
}

TEST_F(InfoBox, TabsMakeColumnsAsWideAsTheirWidestTextAndAGap)
{
    STATTEXT_LayoutBlurb("\tAVG\tSLG\tHR\tRBI\n\t.300\t1.000\t5\t120");
    ASSERT_EQ(infobox.lineCount, 2);
    EXPECT_EQ(infobox.lineY[1], 14 + 6);
    const char *cells[2][5] = {{"", "AVG", "SLG", "HR", "RBI"}, {"", ".300", "1.000", "5", "120"}};
    for (int line = 0; line < 2; line++)
        for (int c = 0; c < 5; c++)
            EXPECT_EQ(cell(line, c), cells[line][c]) << line << c;
    EXPECT_EQ(infobox.cellStart[0][5], INFOBOX_EMPTYCELL);
    // Every column is at least "222" (18 pixels) wide, with 18 between.
    const int x[6] = {0, 18 + 18, 36 + 24 + 18, 78 + 30 + 18, 126 + 18 + 18, 162 + 18 + 18};
    // "HR" is 12 pixels wide and the leading cell is empty, so both columns take the 18-pixel
    // minimum. The sixth position is where a column after RBI would start.
    for (int c = 0; c < 6; c++)
        EXPECT_EQ(infobox.columnX[c], x[c]) << c;
}

TEST_F(InfoBox, LongLinesBreakAtTheirLastSpaceUnlessTheyHaveATabOrNoSpace)
{
    // On a 640-pixel screen without a logo a line may be 2 x 640 / 3 - 80
    // = 346 pixels: 57 characters.
    std::string words;
    while (words.size() < 120)
        words += "abcd efghij ";
    words.pop_back();
    STATTEXT_LayoutBlurb(words.c_str());
    ASSERT_GE(infobox.lineCount, 2);
    for (int line = 0; line < infobox.lineCount; line++) {
        std::string text = cell(line, 0);
        EXPECT_LE(static_cast<int>(text.size()) * 6, 346) << line;
        EXPECT_NE(text.back(), ' ') << line;
    }
    // Spaces fall at offsets 52 and 59; 59 characters would need 354 pixels, so the break is at 52
    // and its space is dropped.
    EXPECT_EQ(cell(0, 0), words.substr(0, 52)); // the last space within 57 characters
    std::string solid(100, 'x');
    STATTEXT_LayoutBlurb(solid.c_str());
    EXPECT_EQ(infobox.lineCount, 1);
    EXPECT_EQ(cell(0, 0), solid);
    // The tabbed text is over 700 pixels wide and still stays on one line.
    std::string tabbed = "a\t" + words;
    STATTEXT_LayoutBlurb(tabbed.c_str());
    EXPECT_EQ(infobox.lineCount, 1);
    EXPECT_EQ(cell(0, 1), words);
}

TEST_F(InfoBox, ShowsFiveLinesAndNothingOfTheSixth)
{
    // The form feed after "two" ends a line just as a newline does.
    STATTEXT_LayoutBlurb("one\ntwo\fthree\nfour\nfive\t5\nsix\tX\tY\nseven");
    ASSERT_EQ(infobox.lineCount, 5);
    const char *lines[5] = {"one", "two", "three", "four", "five"};
    for (int line = 0; line < 5; line++) {
        EXPECT_EQ(cell(line, 0), lines[line]);
        EXPECT_EQ(infobox.lineY[line], 20 * line);
    }
    // The sixth line's tabs must not put its text into the fifth line.
    EXPECT_EQ(cell(4, 1), "5");
    EXPECT_EQ(infobox.cellStart[4][2], INFOBOX_EMPTYCELL);
}

TEST_F(InfoBox, KeepsAtMost252Characters)
{
    std::string text(400, 'q');
    STATTEXT_LayoutBlurb(text.c_str());
    EXPECT_EQ(strlen(infobox.body), 252u);
}

struct PRINTED {
    std::string text;
    int x, y;
};
// Shared by the drawing tests and not emptied by SetUp, so a test that follows another must clear
// it before counting.
std::vector<PRINTED> printed;
void note(const char *text, int x, int y) { printed.push_back({text, x, y}); }

TEST_F(InfoBox, StaysUpForOneHundredAndThirteenDrawsUnlessHidden)
{
    STATTEXT_PrintText = note;
    auto arm = [] {
        STATTEXT_LayoutBlurb("Has 20 homeruns in 81 games.");
        infobox.fadeIn = INFOBOX_FADEIN, infobox.hold = INFOBOX_HOLD, infobox.fadeOut = 0;
        STATTEXT_MarkBlurbShown();
    };
    arm();
    int draws = 0;
    // The limit of 1000 ends the loop if the box never goes away.
    while (STATTEXT_IsBlurbShown() && draws < 1000) {
        STATTEXT_DrawInfoBox();
        draws++;
    }
    EXPECT_EQ(draws, 113);
    EXPECT_EQ(printed.size(), 113u);

    // The option that hides the box, and the half-inning summary, hold it
    // where it is.
    arm();
    printed.clear();
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_OVERLAY, OVERLAYMODE_HELP);
    // 200 draws are more than the 113 a box lasts, so a countdown that kept running would show.
    for (int i = 0; i < 200; i++)
        STATTEXT_DrawInfoBox();
    gamesettings.gameplayword = 0;
    overlaystate.summaryLatch = 1;
    STATTEXT_DrawInfoBox();
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(infobox.fadeIn, INFOBOX_FADEIN);
    STATTEXT_ClearBlurb();
    EXPECT_EQ(STATTEXT_IsBlurbShown(), 0);
}

TEST_F(InfoBox, StandsCentredOrAwayFromTheBattersPanel)
{
    STATTEXT_PrintText = note;
    STATTEXT_LayoutBlurb("x");
    infobox.shown = 1, infobox.fadeIn = 1;
    // The box moves aside only when its player is the one at bat; with no batter it is centred.
    infobox.player = hitter();
    // 2 x 640 / 3 = 426 wide; centred at 107, else 8 from an edge; the
    // text starts 16 in.
    struct {
        bool batter;
        int side, x;
    } cases[] = {{false, 0, 107 + 16}, {true, 0, 640 - 426 - 8 + 16}, {true, 1, 8 + 16}};
    for (const auto &c : cases) {
        printed.clear();
        gamestate.batter = c.batter ? hitter() : nullptr;
        gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(c.side);
        // Drawing uses up the counters, so each case arms the box again.
        infobox.shown = 1, infobox.fadeIn = 1;
        STATTEXT_DrawInfoBox();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].x, c.x);
        // One line, 20 high, with 12 around it; its bottom 8 above the edge.
        EXPECT_EQ(printed[0].y, 480 - 8 - 32 + 6);
    }
}

using EnergyBar = StatText;

TEST_F(EnergyBar, FillsInProportionNeverPastItsBoxAndColoursByPercent)
{
    // At stamina 99 the cases fit a maximum of 255, with fractions cut off: 102 gives 40 percent,
    // 101 gives 39. The colour changes at 40 and at 25 percent.
    struct {
        int energy, stamina, width, filled;
        uint32_t colour;
    } cases[] = {
        {255, 99, 100, 100, 0xFF356235}, {102, 99, 100, 40, 0xFF356235}, {101, 99, 100, 39, 0xFFBD9018},
        {64, 99, 100, 25, 0xFFBD9018},   {63, 99, 100, 24, 0xFF754E4E},  {0, 99, 100, 0, 0xFF754E4E},
        // Stamina 0: a maximum of 1. Energy above the maximum still fills
        // only the box.
        {0, 0, 100, 0, 0xFF754E4E},      {5, 0, 100, 100, 0xFF356235},   {255, 50, 80, 80, 0xFF356235},
    };
    for (const auto &c : cases) {
        // No case expects -1, so a call that leaves the width unset fails.
        int filled = -1;
        EXPECT_EQ(STATTEXT_EnergyBar(c.energy, c.stamina, c.width, &filled), c.colour) << c.energy << " " << c.stamina;
        EXPECT_EQ(filled, c.filled) << c.energy << " " << c.stamina;
    }
}

} // namespace
