// The league leaders screen on the kit's league: the club view's values
// and order, the season buttons by flow, the league buttons and a header
// that sorts.
#include <algorithm>
#include <string>
#include <vector>

#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/league/leaders.h"
#include "game/league/statfmt.h"
#include "game/screens/seasontest.h"

namespace {

struct LeagueLeaders : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        felastscreen = FESCREEN_TEAMSTATS;
        for (int club = 0; club < 30; club++)
            for (int slot = 0; slot < 25; slot++) {
                BATSTATSTRUCT b = {};
                PITCHSTATSTRUCT p = {};
                LEAGUE_StoreBattingRecord(club, slot, &b);
                LEAGUE_StorePitchingRecord(club, slot, &p);
            }
    }
    static int hitter(int club)
    {
        for (int slot = 0; slot < 25; slot++) {
            PLAYERCARDSTRUCT card = {};
            LEAGUE_GetPlayerCard(club, slot, &card);
            if (LEAGUE_GetRosterPlayer(club, slot) >= 0 && PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
                return slot;
        }
        return 0;
    }
    static std::string cell(int row, int column)
    {
        return FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "DATAGRID1"), row, column);
    }
};

TEST_F(LeagueLeaders, ClubValuesSumAverageOrZero)
{
    // Home runs sum over the hitters; BA and ERA of a club without figures
    // are 0 rather than a division by zero.
    int hitter = -1;
    for (int slot = 0; slot < 25 && hitter < 0; slot++) {
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(4, slot, &card);
        if (PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
            hitter = slot;
    }
    BATSTATSTRUCT b = {};
    STATS_SetBatting(&b, STAT_HOMERUN, 9, SPLIT_BATTING);
    LEAGUE_StoreBattingRecord(4, hitter, &b);
    EXPECT_EQ(LEADERS_ClubValue(4, 3, 0), 9);
    EXPECT_EQ(LEADERS_ClubValue(4, 0, 0), 0);
    EXPECT_EQ(LEADERS_ClubValue(4, 34, 0), 0);
    EXPECT_EQ(LEADERS_ClubValue(5, 3, 0), 0);
}

// A club's ERA is its staff's: the club whose staff allows fewer runs
// ranks above, and each prints its staff's ERA.
TEST_F(LeagueLeaders, ClubEraRanksTheLowerAboveAndPrintsIt)
{
    const int clubs[2] = {4, 5}, earned[2] = {4, 5}; // earned runs in nine innings, each pitcher
    for (int k = 0; k < 2; k++)
        for (int slot = 0; slot < 25; slot++) {
            PLAYERCARDSTRUCT card = {};
            LEAGUE_GetPlayerCard(clubs[k], slot, &card);
            if (LEAGUE_GetRosterPlayer(clubs[k], slot) < 0 || PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
                continue;
            PITCHSTATSTRUCT p = {};
            STATS_SetPitching(&p, 54, 27, SPLIT_PITCHING); // nine innings
            STATS_SetPitching(&p, 55, earned[k], SPLIT_PITCHING);
            LEAGUE_StorePitchingRecord(clubs[k], slot, &p);
        }
    int32_t better = LEADERS_ClubValue(4, 34, 0), worse = LEADERS_ClubValue(5, 34, 0);
    EXPECT_GT(worse, 0);
    EXPECT_GT(better, worse);
    char text[STATFMT_TEXTBYTES];
    LEADERS_ClubText(text, 34, better);
    EXPECT_STREQ(text, "4.00");
    LEADERS_ClubText(text, 34, worse);
    EXPECT_STREQ(text, "5.00");
    LEADERS_ClubText(text, 34, 0);
    EXPECT_STREQ(text, "-");
}

// One reliever's 81.00 in two outs does not make a club's ERA: the club's
// earned runs and outs together do, for its place and for its text.
TEST_F(LeagueLeaders, ClubEraIsTheStaffsLineNotItsPitchersMean)
{
    const struct {
        int club, earned, outs;   // each pitcher's line
        int reliever;             // the first pitcher gives up 6 in 2 outs
    } clubs[2] = {{4, 4, 27, 1}, {5, 5, 27, 0}};
    int earned[2] = {}, outs[2] = {};
    for (int k = 0; k < 2; k++) {
        int first = 1;
        for (int slot = 0; slot < 25; slot++) {
            PLAYERCARDSTRUCT card = {};
            LEAGUE_GetPlayerCard(clubs[k].club, slot, &card);
            if (LEAGUE_GetRosterPlayer(clubs[k].club, slot) < 0 || PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
                continue;
            int e = clubs[k].earned, o = clubs[k].outs;
            if (first && clubs[k].reliever) {
                e = 6;
                o = 2;
            }
            first = 0;
            PITCHSTATSTRUCT p = {};
            STATS_SetPitching(&p, 54, o, SPLIT_PITCHING);
            STATS_SetPitching(&p, 55, e, SPLIT_PITCHING);
            LEAGUE_StorePitchingRecord(clubs[k].club, slot, &p);
            earned[k] += e;
            outs[k] += o;
        }
    }
    char expected[STATFMT_TEXTBYTES], text[STATFMT_TEXTBYTES];
    STATFMT_Era(earned[0] * 27, outs[0], expected);
    LEADERS_ClubText(text, 34, LEADERS_ClubValue(4, 34, 0));
    EXPECT_STREQ(text, expected);
    EXPECT_LT(earned[0] * 27 * 100 / outs[0], 500) << "the staff's line is under 5.00";
    LEADERS_ClubText(text, 34, LEADERS_ClubValue(5, 34, 0));
    EXPECT_STREQ(text, "5.00");
    EXPECT_GT(LEADERS_ClubValue(4, 34, 0), LEADERS_ClubValue(5, 34, 0)) << "the lower staff ERA ranks above";
}

TEST(LeagueLeaderOrder, ClubsByValueAndLastSeasonWithoutTheNewClubs)
{
    int32_t values[30], order[30];
    for (int c = 0; c < 30; c++)
        values[c] = c % 5;
    LEADERS_SortClubs(order, values, 0);
    for (int k = 1; k < 30; k++)
        EXPECT_GE(values[order[k - 1]], values[order[k]]);
    LEADERS_SortClubs(order, values, 1);
    std::vector<int32_t> clubs(order, order + 30);
    EXPECT_EQ(std::count(clubs.begin(), clubs.end(), 12), 0);
    EXPECT_EQ(std::count(clubs.begin(), clubs.end(), 14), 0);
    EXPECT_EQ(clubs[28], -1);
    EXPECT_EQ(clubs[29], -1);
}

TEST_F(LeagueLeaders, SeasonButtonsByFlowAndTheLeagueButtons)
{
    static const struct {
        const int32_t *flow;
        bool shown;
    } cases[] = {{seasonflow, true}, {exhibitionflow, false}, {seriesflow, false}};
    for (const auto &c : cases) {
        FESCREEN_SetFlow(c.flow, 0);
        bool shown = false, switchshown = true;
        EXPECT_EQ(run(47, {check([&] {
                               shown = FELAYOUT_FindElement(felayoutroot, "CURRENT")->state >= 0;
                               switchshown = FELAYOUT_FindElement(felayoutroot, "SWITCHBUTTON")->state >= 0;
                           }),
                           clickstep("FORWARD")}),
                  50);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(switchshown) << "SWITCH does nothing here: hidden";
    }
    // One home-run hitter in each league; the list holds both with BOTH
    // and one with either league.
    BATSTATSTRUCT b = {};
    STATS_SetBatting(&b, STAT_HOMERUN, 20, SPLIT_BATTING);
    LEAGUE_StoreBattingRecord(2, hitter(2), &b);
    STATS_SetBatting(&b, STAT_HOMERUN, 30, SPLIT_BATTING);
    LEAGUE_StoreBattingRecord(20, hitter(20), &b);
    std::vector<std::string> first;
    gamesettings.femode = GAMEMODE_SEASON;
    run(47, {clickstep("BUTTON3"), clickstep("DATAGRID1", nullptr, 40 + 120 + 55 + 42 + 21, 6),
             check([&] { first.push_back(cell(1, 4) + " " + cell(2, 4) + " " + cell(0, 4)); }),
             clickstep("BUTTON1"), check([&] { first.push_back(cell(1, 4)); }), clickstep("BUTTON2"),
             check([&] { first.push_back(cell(1, 4)); }), clickstep("FORWARD")});
    EXPECT_EQ(first, (std::vector<std::string>{"30 20 HR", "20", "30"}));
}

} // namespace

// The club view prints the clubs' figures as the player lists do: BA and
// OBP with their point, innings from the outs, the counting columns as
// numbers.
TEST(LeagueLeaderText, ClubAveragesPrintWithTheirPoint)
{
    static const struct {
        int column;
        int32_t value;
        const char *text;
    } cases[] = {{0, 261, ".261"}, {13, 305, ".305"}, {0, 0, ".000"}, {13, 1000, "1.00"}, {3, 313, "313"},
                 {4, 1292, "1292"}, {10, 0, "0"},    {36, 3595, "1198.1"}, {36, 3594, "1198"}};
    for (const auto &c : cases) {
        char text[STATFMT_TEXTBYTES];
        LEADERS_ClubText(text, c.column, c.value);
        EXPECT_STREQ(text, c.text) << c.column << " " << c.value;
    }
}

TEST_F(LeagueLeaders, TeamsPagePrintsBattingAveragesWithTheirPoint)
{
    BATSTATSTRUCT b = {};
    STATS_SetBatting(&b, STAT_SINGLE, 26, SPLIT_BATTING); // hits are the sum of the four kinds
    STATS_SetBatting(&b, STAT_ATBAT, 100, SPLIT_BATTING);
    LEAGUE_StoreBattingRecord(2, hitter(2), &b);
    gamesettings.femode = GAMEMODE_SEASON;
    std::string header, best;
    run(47, {clickstep("BUTTON5"), check([&] {
                 header = cell(0, 2);
                 best = cell(1, 2);
             }),
             clickstep("FORWARD")});
    EXPECT_EQ(header, "BA");
    ASSERT_FALSE(best.empty());
    EXPECT_EQ(best[0], '.') << best;
    EXPECT_NE(best, ".000");
}

// The header row and fifteen places fill the list's box, and the scroll
// bars' sliders stay on their tracks.
TEST_F(LeagueLeaders, TheListFillsItsBoxAndTheSlidersStayOnTheirTracks)
{
    EXPECT_EQ(run(47, {check([] {
                           expectlistfillsbox("DATAGRID1", 16, "VERTSB1");
                           expectslideronitstrack("VERTSB1");
                           expectslideronitstrack("HORZSB1");
                       }),
                       clickstep("FORWARD")}),
              50);
}

// In a season the season buttons show which year's figures the list holds:
// this season's button held at entry, last season's once pressed.
TEST_F(LeagueLeaders, TheSeasonShownIsTheButtonHeldDown)
{
    FESCREEN_SetFlow(seasonflow, 0);
    gamesettings.femode = GAMEMODE_SEASON;
    std::vector<int> states;
    auto look = [&] {
        for (const char *name : {"CURRENT", "SEASON97"}) {
            FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, name);
            states.push_back(b->state);
            // Each state's picture is there to be seen.
            FELAYOUTSTRUCT *shown = FELAYOUT_FindNthNode(b->child, b->state);
            ASSERT_NE(shown, nullptr) << name;
            EXPECT_NE(shown->picture, nullptr) << name << " " << b->state;
        }
    };
    EXPECT_EQ(run(47, {check(look), clickstep("SEASON97"), {30, look}, clickstep("CURRENT"), {30, look},
                       clickstep("FORWARD")}),
              50);
    EXPECT_EQ(states, (std::vector<int>{FEBUTTON_PRESSED, FEBUTTON_NORMAL, FEBUTTON_NORMAL, FEBUTTON_PRESSED,
                                        FEBUTTON_PRESSED, FEBUTTON_NORMAL}));
}
