/*
 * Checks the roster columns mostly through LINEUP_FormatCell, comparing the exact text of a cell.
 * The fixture prepares side 1 with two pitchers and a shortstop in the shared game state; each
 * test then changes single card, rating or statistic fields and formats again. Columns are mostly
 * given by their number in the table, so moving a row there breaks these tests. The texts also pin
 * down the rounding and the limits used by the formatters.
 */
#include <string>

#include "game/present/statcolumns.h"
#include "game/present/stattexttest.h"
#include "game/sim/pitching.h"

namespace {

// Side 1: slot 1 the pitcher on the mound, slot 12 a reliever in the
// bullpen, slot 4 the shortstop; pitchers' ratings records 0 and 1.
class Columns : public StatText {
protected:
    void SetUp() override
    {
        StatText::SetUp();
        // A global that one of the tests sets to 1, so it has to be put back before each test.
        lineupperiod = 0;
        // Day 100 is the base for the injury cases, whose end days are compared with it.
        gamestate.currentday = 100;
        makepitcher(MOUND, 0);
        makepitcher(BULLPEN, 1);
        PLAYERDB_SetCardField(&gamestate.cards[1][SHORTSTOP], CARD_POSITION, POS_SS);
    }
    enum { MOUND = 1, BULLPEN = 12, SHORTSTOP = 4 };
    static void makepitcher(int slot, int index)
    {
        PLAYERDB_SetCardField(&gamestate.cards[1][slot], CARD_POSITION, POS_P);
        // The 25 steps over the slots of side 0 to reach those of side 1, matching the layout that
        // the formatters read.
        gamestate.play.b[PLAY_PITCHERINDEX + 25 + slot] = static_cast<uint8_t>(index);
        PITCHRATINGSTRUCT &r = gamestate.ratings[1][index];
        // With stamina 99 the maximum energy is 255, so a new pitcher starts at exactly 100
        // percent.
        PLAYERDB_SetPitcherField(&r, PITCH_STAMINA, 99);
        PLAYERDB_SetPitcherField(&r, PITCH_ENERGY, 255);
    }
    // Any slot other than MOUND gives record 1, so this is meant for the two pitchers only.
    static PITCHRATINGSTRUCT &ratings(int slot) { return gamestate.ratings[1][slot == MOUND ? 0 : 1]; }
    static std::string cell(int column, int slot, int split = 0)
    {
        char out[LINEUP_CELLBYTES];
        LINEUP_FormatCell(out, column, 1, slot, split);
        return out;
    }
    // The group is needed as well as the title, because titles such as "H", "HR" and "K" occur in
    // more than one group. Untitled rows are skipped, since a string cannot be built from null.
    static int column(const char *title, int group)
    {
        for (int c = 0; c < LINEUP_COLUMNS; c++)
            if (lineupcolumns[c].title != nullptr && std::string(lineupcolumns[c].title) == title &&
                lineupcolumns[c].group == group)
                return c;
        return -1;
    }
};

TEST_F(Columns, InningsShowThirdsBelowAThousand)
{
    // The values sit on both sides of each change: 2 and 3 outs around the first full inning, 2999
    // and 3000 around the point where thirds are dropped.
    struct {
        int outs;
        const char *text;
    } cases[] = {{0, "0"}, {2, "0.2"}, {3, "1"}, {4, "1.1"}, {200, "66.2"}, {201, "67"}, {2999, "999.2"},
                 {3000, "1000"}, {3001, "1000"}, {3002, "1000"}};
    for (const auto &c : cases) {
        char out[LINEUP_CELLBYTES];
        LINEUP_InningsText(out, c.outs);
        EXPECT_STREQ(out, c.text) << c.outs;
    }
    // Stores 200 outs in split 14 and reads them back through the IP column with the same split.
    pitch(54, 200, 14, 0, 1, MOUND, 0);
    EXPECT_EQ(cell(34, MOUND, 14), "66.2");
    EXPECT_EQ(cell(34, SHORTSTOP, 14), "-");
}

TEST_F(Columns, StatusReadsWhereThePitcherIsAndHowTiredHeIs)
{
    // The energy values fall into the different bands: 77 of 255 is 30 percent, 120 is 47 and 20
    // is 7. With stamina 40 the maximum is only 103, so 60 is 58 percent and the missing 43 make
    // one day.
    struct {
        int slot, appeared, warming, level, stamina, energy, injury;
        const char *text;
    } cases[] = {
        {BULLPEN, 0, 1, 8, 99, 255, 0, "Throwing/Warm"},
        {MOUND, 1, 0, 5, 99, 77, 0, "Playing/Cold/Tired (3 days)"},
        {MOUND, 1, 0, 7, 99, 255, 0, "Playing"},
        {BULLPEN, 0, 0, 0, 99, 255, 0, "Bench/Cold"},
        {BULLPEN, 0, 0, 9, 99, 120, 0, "Bench/Warm/Fatigued (3 days)"},
        {BULLPEN, 0, 0, 9, 40, 60, 0, "Bench/Warm/Fatigued (1 day)"},
        {BULLPEN, 0, 0, 9, 99, 20, 0, "Bench/Warm/Exhausted (4 days)"},
        {BULLPEN, 1, 0, 9, 99, 20, 12, "Injured/Unavailable"},
        {BULLPEN, 0, 0, 9, 99, 255, 15, "Injured/Bench/Warm"},
        // Stamina 0: a maximum energy of 1.
        {BULLPEN, 0, 0, 9, 0, 0, 0, "Bench/Warm/Exhausted (1 day)"},
    };
    for (const auto &c : cases) {
        // Puts the fixture's cards, indices and ratings back before the row's own values are
        // written over them.
        SetUp();
        PITCHRATINGSTRUCT &r = ratings(c.slot);
        PLAYERDB_SetPitcherField(&r, 49, c.warming);
        PLAYERDB_SetPitcherField(&r, 50, c.level);
        PLAYERDB_SetPitcherField(&r, PITCH_STAMINA, c.stamina);
        PLAYERDB_SetPitcherField(&r, PITCH_ENERGY, c.energy);
        PLAYERDB_SetCardField(&gamestate.cards[1][c.slot], CARD_INJURYTYPE, c.injury);
        gamestate.stats.batting[1][c.slot].flags = static_cast<uint32_t>(c.appeared);
        EXPECT_EQ(cell(43, c.slot), c.text) << c.text;
    }
    // Fielders are on the field or on the bench.
    EXPECT_EQ(cell(43, SHORTSTOP), "");
    // Until this flag is set the shortstop is on the field without having appeared, which gives an
    // empty cell. With it the same cell reads "Playing".
    gamestate.stats.batting[1][SHORTSTOP].flags = 1;
    EXPECT_EQ(cell(43, SHORTSTOP), "Playing");
    EXPECT_EQ(cell(43, 20), "Bench");
}

TEST_F(Columns, EnergyOfAPitcherWithNoStaminaIsAPercentage)
{
    EXPECT_EQ(cell(46, MOUND), "100%");
    PLAYERDB_SetPitcherField(&ratings(MOUND), PITCH_ENERGY, 77);
    EXPECT_EQ(cell(46, MOUND), "30%");
    // Stamina 0 would make the maximum 0 and the division undefined; the formatter counts it as 1,
    // so an energy of 0 comes out as "0%".
    PLAYERDB_SetPitcherField(&ratings(BULLPEN), PITCH_STAMINA, 0);
    PLAYERDB_SetPitcherField(&ratings(BULLPEN), PITCH_ENERGY, 0);
    EXPECT_EQ(cell(46, BULLPEN), "0%");
    EXPECT_EQ(cell(46, SHORTSTOP), "-");
    EXPECT_EQ(cell(47, MOUND), "99");
    EXPECT_EQ(cell(47, SHORTSTOP), "-");
}

TEST_F(Columns, BestPitchesInOrderTheLowerTypeWinningATie)
{
    // Sets the rating of one pitch type through the field that PITCHKINDFIELDS names for it.
    auto rate = [](int kind, int rating) {
        PLAYERDB_SetPitcherField(&ratings(MOUND), PITCHKINDFIELDS[kind].rating, rating);
    };
    rate(0, 80); // fastball
    rate(5, 90); // slider
    rate(6, 80); // curve: ties the fastball
    // Three pitches are rated, so the fourth place must be a dash.
    const char *best[4] = {"Slider", "Fast", "Curve", "-"};
    for (int n = 1; n <= 4; n++)
        EXPECT_EQ(cell(47 + n, MOUND), best[n - 1]) << n;
    // With a null buffer only the type is returned. The second best is type 0, which shows the tie
    // going to the lower number.
    EXPECT_EQ(LINEUP_BestPitch(nullptr, 1, MOUND, 2), 0);
    EXPECT_EQ(LINEUP_BestPitch(nullptr, 1, MOUND, 4), LINEUP_NOPITCH);
    rate(6, 0);
    EXPECT_EQ(cell(50, MOUND), "-"); // rated in two pitches only
    EXPECT_EQ(cell(51, MOUND), "-");
    EXPECT_EQ(cell(48, SHORTSTOP), "-");
}

TEST_F(Columns, InjuriesShowTheirDaysAndStreaksNone)
{
    // Types 11, 44 and 39 count from day 100 to their end day, and 1 day is singular. The streaks
    // have an end day too, but must not show it; type 50 lies past the last name and gives a dash.
    struct {
        int type, until;
        const char *text;
    } cases[] = {{0, 0, "-"},
                 {3, 120, "Hot Streak"},
                 {8, 120, "Cold Streak"},
                 {11, 101, "Charlie Horse (1 day)"},
                 {44, 110, "Achilles Tendonitis (10 days)"},
                 {39, 102, "Seperated Shoulder (2 days)"},
                 {50, 110, "-"}};
    for (const auto &c : cases) {
        PLAYERDB_SetCardField(&gamestate.cards[1][SHORTSTOP], CARD_INJURYTYPE, c.type);
        PLAYERDB_SetCardField(&gamestate.cards[1][SHORTSTOP], CARD_INJURYDAYS, c.until);
        EXPECT_EQ(cell(20, SHORTSTOP), c.text) << c.type;
    }
}

TEST_F(Columns, PositionsRatingsAndPlainStatistics)
{
    // Field 63 is the pitcher's role: 1 is a starter, 2 a reliever, and 3 stands here for any
    // other value, which shows as "CP".
    PLAYERDB_SetPitcherField(&ratings(MOUND), 63, 1);
    PLAYERDB_SetPitcherField(&ratings(BULLPEN), 63, 3);
    EXPECT_EQ(cell(24, MOUND), "SP");
    EXPECT_EQ(cell(24, BULLPEN), "CP");
    PLAYERDB_SetPitcherField(&ratings(BULLPEN), 63, 2);
    EXPECT_EQ(cell(24, BULLPEN), "RP");
    EXPECT_EQ(cell(24, SHORTSTOP), "SS");
    PLAYERDB_SetCardField(&gamestate.cards[1][SHORTSTOP], 22, 71); // speed
    PLAYERDB_SetCardField(&gamestate.cards[1][SHORTSTOP], CARD_THROWS, 1);
    EXPECT_EQ(cell(29, SHORTSTOP), "71");
    EXPECT_EQ(cell(45, SHORTSTOP), "L");
    EXPECT_EQ(cell(45, MOUND), "R");
    bat(5, 17, SPLIT_BATTING, 1, 1, SHORTSTOP);
    // The home runs were stored for period 1, so the column has to be switched to that period
    // before it can show them.
    lineupperiod = 1;
    EXPECT_EQ(cell(1, SHORTSTOP), "17");
    EXPECT_EQ(cell(21, SHORTSTOP), "");
    char label[LINEUP_CELLBYTES];
    const char *labels[] = {"C", "PH", "R", "S", "Batting", "Pitcher Ratings"};
    // The numbers include the first and last of the positions, the batting hands and the group
    // names, so a label added or lost between them would show.
    const int numbers[] = {0, 10, 11, 13, 14, 19};
    for (int i = 0; i < 6; i++) {
        LINEUP_PitchName(numbers[i], label);
        EXPECT_STREQ(label, labels[i]);
    }
}

TEST_F(Columns, TitledColumnsSpanTheUntitledOnesAfterThem)
{
    // Counts the titled column and the untitled rows directly after it, stopping at the end of the
    // table.
    auto span = [](int c) {
        int n = 1;
        while (c + n < LINEUP_COLUMNS && lineupcolumns[c + n].title == nullptr)
            n++;
        return n;
    };
    EXPECT_EQ(span(column("Injuries/Streaks", LINEUPGROUP_RATINGS)), 3);
    EXPECT_EQ(span(column("Status", LINEUPGROUP_STATUS)), 2);
    EXPECT_EQ(span(column("AVG", LINEUPGROUP_BATTING)), 1);
    EXPECT_EQ(LINEUP_FirstStatusColumn(), 43);
    // The last row of the table, so this also fails if a row is added or removed before it.
    EXPECT_EQ(column("Faced", LINEUPGROUP_AGAINST), 59);
}

} // namespace
