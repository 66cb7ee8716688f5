// The season standings on the kit's layout: the order, the games-behind
// and percentage texts, the opening division, the grid against the season
// records, and where FORWARD and BACK lead before and after the season.
#include <algorithm>
#include <cstring>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/league/clubs.h"
#include "game/league/season.h"
#include "game/league/simgame.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

namespace {

// Runs the standings screen over season records set by hand or by simulated games and compares the
// grid's texts with them. Each test starts from an empty season header; users and setrecord change
// it and must be called before run, because the screen computes its table on entry. The rows are
// read inside check steps, while the layout is loaded, and copied into locals that are compared
// after the screen has ended.
struct Standings : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        // The words are the games choice, innings, designated hitter, injuries and draft, here a
        // 15-game season of nine innings. They matter only to a test that calls
        // SEASONFE_WriteSeasonOptions.
        feshared = FESHAREDSTRUCT{{0, 4, 2, 1, 0}, 0};
        SEASON_ClearHeader();
    }
    // All flags are cleared first, so a second call replaces the earlier claims and an empty list
    // leaves no user club. The ids index the flags unchecked and must be valid clubs.
    static void users(std::vector<int> clubs)
    {
        for (int32_t &f : seasonuserflags)
            f = 0;
        for (int c : clubs)
            seasonuserflags[c] = 1;
        SEASONFE_WriteUserList();
    }
    // Writes the record's bytes directly: wins, losses, their sum in byte 6 and the streak in byte
    // 7, with the four between them zero. Every value, the sum included, must fit a byte.
    static void setrecord(int club, int wins, int losses, int streak = 0)
    {
        uint8_t *r = SEASON_TeamRecord(SEASON_Header(), club);
        memset(r, 0, 8);
        r[0] = (uint8_t)wins;
        r[1] = (uint8_t)losses;
        r[6] = (uint8_t)(wins + losses);
        r[7] = (uint8_t)streak;
    }
    // The grid's rows as shown: each row's cells joined by "|".
    static std::vector<std::string> rows(void)
    {
        std::vector<std::string> out;
        FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
        // Starts below the headings and covers the seven slots a division can have.
        for (int r = 1; r <= 7; r++) {
            std::string line;
            for (int c = 0; c < 22; c++)
                line += std::string(FEGRID_GetCellText(g, r, c)) + (c < 21 ? "|" : "");
            // A row without any text is just its 21 separators and is left out, so the size of the
            // result is the number of clubs shown.
            if (line != std::string(21, '|'))
                out.push_back(line);
        }
        return out;
    }
};

// Each number is tried both as half games and as thousandths: 3 reads 1.5 games behind and .003.
// The last case is the step to 1.000.
TEST(StandingsText, GamesBehindAndPercent)
{
    static const struct {
        int value;
        const char *behind, *percent;
    } cases[] = {{0, "0", ".000"}, {3, "1.5", ".003"}, {4, "2", ".004"}, {500, "250", ".500"}, {1000, "500", "1.000"}};
    for (const auto &c : cases) {
        char text[16];
        SEASONFE_GamesBehindText(c.value, text);
        EXPECT_STREQ(text, c.behind);
        SEASONFE_PercentText(c.value, text);
        EXPECT_STREQ(text, c.percent);
    }
}

TEST_F(Standings, OrderByGamesBehindThenPercentThenDivisionOrder)
{
    users({});
    // The differences of wins and losses are +3, +2, 0 and 0, so the clubs are 0, 1, 3 and 3 half
    // games behind. Only the percentage separates the last two.
    setrecord(0, 5, 2, 3);
    setrecord(1, 4, 2);
    setrecord(2, 3, 3); // 1.5 behind, .500
    setrecord(3, 0, 0); // 1.5 behind, no decided game
    std::vector<std::string> shown;
    int next = run(39, {check([&] { shown = rows(); }), clickstep("BACK")});
    EXPECT_EQ(next, 37);
    ASSERT_EQ(shown.size(), 4u);
    // The first five cells: team, W, L, GB, WP.
    auto head = [](const std::string &row) {
        size_t p = 0;
        // Each turn moves to the next separator, so after five p is at the one behind WP and the
        // cut leaves it out.
        for (int k = 0; k < 5; k++)
            p = row.find('|', p + 1);
        return row.substr(0, p);
    };
    EXPECT_EQ(head(shown[0]), std::string(CLUBNICKNAMETABLE[0]) + "|5|2|0|.714");
    // 4 of 6 is .666 and not .667, because the percentage is cut off.
    EXPECT_EQ(head(shown[1]), std::string(CLUBNICKNAMETABLE[1]) + "|4|2|0.5|.666");
    EXPECT_EQ(head(shown[2]), std::string(CLUBNICKNAMETABLE[2]) + "|3|3|1.5|.500");
    EXPECT_EQ(head(shown[3]), std::string(CLUBNICKNAMETABLE[3]) + "|0|0|1.5|.000");
}

TEST_F(Standings, OpensOnTheHighestUserClubsDivisionAndTheButtonsReachEveryClub)
{
    // The last case claims a club in each league: club 20 must win over club 2, whose division is
    // WEST. The first has no claim and opens on the first division.
    static const struct {
        std::vector<int> users;
        const char *division, *logo;
        int first, count;
    } cases[] = {{{}, "WEST", "Sal2", 0, 4},
                 {{13}, "EAST", "Sal2", 9, 5},
                 {{2, 20}, "CENTRAL", "Snl2", 19, 6}};
    for (const auto &c : cases) {
        users(c.users);
        std::string division, logo;
        std::vector<std::string> shown;
        run(39, {check([&] {
                     division = text("DIVISIONTEXT");
                     logo = FELAYOUT_FindElement(felayoutroot, "LEAGUELOGO")->pictureid;
                     shown = rows();
                 }),
                 clickstep("BACK")});
        EXPECT_EQ(division, c.division);
        EXPECT_EQ(logo, c.logo);
        ASSERT_EQ((int)shown.size(), c.count);
        // No game has been played here, so all clubs tie and the division's own order puts its
        // lowest id on top.
        EXPECT_EQ(shown[0].substr(0, shown[0].find('|')), CLUBNICKNAMETABLE[c.first]);
    }
    // Every division button: 30 clubs in all, each once.
    users({});
    std::vector<std::string> names;
    std::vector<STEP> steps;
    // The first button names the division already on show, so it changes nothing, but its rows are
    // still collected.
    for (const char *b : {"BUTTONALWEST", "BUTTONALCNTRL", "BUTTONALEAST", "BUTTONNLWEST", "BUTTONNLCNTRL", "BUTTONNLEAST"}) {
        steps.push_back(clickstep(b));
        steps.push_back(check([&] {
            for (const std::string &r : rows())
                names.push_back(r.substr(0, r.find('|')));
        }));
    }
    steps.push_back(clickstep("BACK"));
    run(39, steps);
    ASSERT_EQ(names.size(), 30u);
    // Together with the size of 30, a count of one for each club rules out both a missing and a
    // repeated row.
    for (int club = 0; club < 30; club++)
        EXPECT_EQ(std::count(names.begin(), names.end(), CLUBNICKNAMETABLE[club]), 1) << club;
}

TEST_F(Standings, TheGridIsTheSeasonsRecordsAndSplits)
{
    users({5});
    // The header needs its length and days before the schedule is built from them.
    SEASONFE_WriteSeasonOptions();
    ASSERT_EQ(SEASON_BuildSchedule(), 1);
    SEASONHEADERSTRUCT *h = SEASON_Header();
    for (int day = 0; day < 4; day++) {
        for (int slot = 0; slot < SEASON_DAYGAMES; slot++) {
            // A day takes SEASON_DAYBYTES and its games lie eight bytes apart; slots without a
            // game are passed over.
            uint32_t w = SEASON_GetWord(h, SEASON_DAYBYTES * day + 8 * slot);
            if (SEASON_EntryEmpty(w))
                continue;
            // Each game is set up, played and recorded before the next, since the three calls
            // share the current game. The day moves on only after its last slot.
            SEASON_SetupScheduledGame(day, slot, 1);
            SIMGAME_PlayUnattended();
            SEASON_RecordGameResult();
        }
        SEASON_AdvanceDay();
    }
    // Columns 6-21 from the split record, in its own order.
    static const int split[16] = {0, 1, 3, 2, 6, 5, 4, 12, 11, 10, 9, 8, 7, 15, 14, 13};
    std::vector<std::string> shown;
    std::vector<STEP> steps;
    for (const char *b : {"BUTTONALWEST", "BUTTONALCNTRL", "BUTTONALEAST", "BUTTONNLWEST", "BUTTONNLCNTRL", "BUTTONNLEAST"}) {
        steps.push_back(clickstep(b));
        steps.push_back(check([&] {
            for (const std::string &r : rows())
                shown.push_back(r);
        }));
    }
    steps.push_back(clickstep("BACK"));
    run(39, steps);
    ASSERT_EQ(shown.size(), 30u);
    for (int club = 0; club < 30; club++) {
        uint32_t record[2];
        SEASON_GetTeamRecord(club, record);
        TEAMDETAILSTRUCT detail;
        SEASON_TeamRecordDetail(club, &detail);
        std::string want = CLUBNICKNAMETABLE[club];
        // The low byte of the first word is the wins and the next byte the losses; the shift is
        // done before the mask.
        want += "|" + std::to_string(record[0] & 0xFF) + "|" + std::to_string(record[0] >> 8 & 0xFF);
        std::string rest;
        for (int c = 0; c < 16; c++)
            rest += "|" + std::to_string(detail.counts[split[c]]);
        bool found = false;
        // Rows come in ranking order, so each club is looked up by its name, wins and losses. The
        // closing separator keeps 1 loss from matching 10.
        for (const std::string &r : shown)
            if (r.rfind(want + "|", 0) == 0) {
                found = true;
                // Skip GB, WP and STRK.
                size_t p = want.size();
                // p starts at the separator before GB; three moves take it to the one before
                // column 6, where the expected text also begins.
                for (int k = 0; k < 3; k++)
                    p = r.find('|', p + 1);
                EXPECT_EQ(r.substr(p), rest) << club;
            }
        EXPECT_TRUE(found) << club;
    }
}

TEST_F(Standings, AfterTheRegularSeasonForwardOpensTheAwardsAndBackStays)
{
    users({});
    // Sets the flag that makes SEASON_InPlayoffs report the regular season as over, without
    // playing it.
    SEASON_SetBits(SEASON_Header(), SEASONHDR_OPTIONWORD, 8, 1, 1);
    bool running = false;
    // The check after BACK proves that the screen is still running; had BACK left it, running
    // would not become true.
    int next = run(39, {clickstep("BACK"), check([&] { running = felayoutroot != nullptr; }), clickstep("FORWARD")});
    EXPECT_TRUE(running);
    EXPECT_EQ(next, 52);
    EXPECT_EQ(FEFLOWLIST, seasonendflow);
}

// Every column can be brought into view with the column bar: at its end
// the six columns of losses against each division show, LvNLE last.
TEST_F(Standings, TheColumnBarReachesEveryColumn)
{
    std::vector<std::string> seen, atend;
    std::vector<STEP> steps;
    // The first look is taken before any click, so fifteen clicks to the right cover positions 0
    // to 15.
    for (int position = 0; position < 16; position++) {
        if (position > 0)
            steps.push_back(clickstep("HORZSB1", "SB_RIGHT"));
        steps.push_back(check([&seen, &atend] {
            FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
            int first = g->grid->firstcolumn, shown = FEGRID_CountFittingColumns(g, first);
            // Emptied at each position, so after the run it holds just the headings visible at the
            // slider's end, while seen gathers those of all positions.
            atend.clear();
            for (int c = first; c < first + shown; c++) {
                seen.push_back(FEGRID_GetCellText(g, 0, c));
                atend.push_back(FEGRID_GetCellText(g, 0, c));
            }
        }));
    }
    steps.push_back(clickstep("BACK"));
    run(39, steps);
    for (const char *header : {"W", "GB", "WvNLE", "LvALW", "LvALC", "LvALE", "LvNLW", "LvNLC", "LvNLE"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), header), seen.end()) << header;
    ASSERT_FALSE(atend.empty());
    EXPECT_EQ(atend.back(), "LvNLE");
    EXPECT_EQ(atend.front(), "LvALW") << "the slider's end shows the last six columns";
}

} // namespace

// The figures read on their rows: white on a black shadow, headers, club
// names and the user's orange row too (a grid's texts are black unless the
// screen colours them), the rows at least as tall as the figures' font,
// and the column bar's slider on its track.
TEST_F(Standings, TheFiguresAreLightAndFitTheirRows)
{
    // Club 5 opens its own division, clubs 4 to 8. With no games played they stand in id order, so
    // row 1 is a computer's club and row 2 the user's coloured row.
    users({5});
    std::vector<uint32_t> colours;
    int rowheight = 0, bodyfontheight = 0;
    run(39, {check([&] {
                 FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
                 for (int row : {0, 1, 2})
                     for (int column : {0, 1, 4}) {
                         // Cells are reached by column first, then row. Three rows by three
                         // columns with two colours each make the 18 values expected below.
                         const FEGRIDCELLSTRUCT *c = g->grid->columns[column]->cells[row];
                         colours.push_back(c->textcolour);
                         colours.push_back(c->shadowcolour);
                     }
                 rowheight = g->grid->rowheight;
                 bodyfontheight = FEDRAW_FontHeight(g->bodyfont);
                 expectslideronitstrack("HORZSB1");
             }),
             clickstep("BACK")});
    ASSERT_EQ(colours.size(), 18u);
    // Text and shadow colours alternate in the list, so i / 2 is the number of the cell in a
    // failure message.
    for (size_t i = 0; i < colours.size(); i += 2) {
        EXPECT_EQ(colours[i], 0xFFFFFFFFu) << i / 2;
        EXPECT_EQ(colours[i + 1], 0xFF000000u) << i / 2;
    }
    EXPECT_LE(bodyfontheight, rowheight);
}
