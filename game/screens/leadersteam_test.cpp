// The team statistics screen on the kit's layout and league: the club
// controls, the sorted table, the season choice, where it leads, and the
// club it opens on in playoffs mode.
#include <string>
#include <vector>

#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/league/playoff.h"
#include "game/league/statmatchup.h"
#include "game/league/leaders.h"
#include "game/screens/seasontest.h"

namespace {

struct TeamLeaders : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        MATCHUP_SetTeam(0, 5);
        MATCHUP_SetTeam(1, 21);
        felastscreen = FESCREEN_DAY;
    }
    static std::string cell(int row, int column)
    {
        return FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "DATAGRID1"), row, column);
    }
    static int club(void) { return FELAYOUT_FindElement(felayoutroot, "LOGOS")->state; }
};

TEST_F(TeamLeaders, ClubControlsAndWhereTheScreenLeads)
{
    static const struct {
        int start;
        std::vector<const char *> clicks;
        int club, next;
    } cases[] = {
        {29, {"BUTTONUP"}, 0, 37},
        {0, {"BUTTONDOWN"}, 29, 37},
        {0, {"BUTTONUP", "BUTTONUP"}, 2, 37},
        {0, {"SOB2"}, 21, 37},
        {7, {"BUTTONUP", "SOB1"}, 7, 37}, // back to side 0's club
        {0, {"SOB3"}, 0, 47},
    };
    for (const auto &c : cases) {
        MATCHUP_SetTeam(0, c.start);
        int shown = -1;
        std::vector<ScreenRun::STEP> steps;
        for (const char *name : c.clicks)
            steps.push_back(clickstep(name));
        steps.push_back(check([&] { shown = club(); }));
        if (std::string(c.clicks.back()) != "SOB3")
            steps.push_back(clickstep("FORWARD"));
        int next = run(50, steps);
        MATCHUP_SetTeam(0, 5);
        EXPECT_EQ(next, c.next) << c.clicks.back();
        if (c.next != 47) {
            EXPECT_EQ(shown, c.club) << c.start << " " << c.clicks.back();
        }
    }
    // After the league leaders the screen still goes back to the one before.
    felastscreen = FESCREEN_LEAGUELEADERS;
    EXPECT_EQ(run(50, {clickstep("FORWARD")}), 37);
}

TEST_F(TeamLeaders, RowsSortedByTheClickedColumnBestFirst)
{
    // Home runs (the 14th column) this season for three of club 5's players.
    int slots[3] = {2, 6, 9};
    int homers[3] = {7, 30, 12};
    for (int i = 0; i < 3; i++) {
        BATSTATSTRUCT b = {};
        STATS_SetBatting(&b, STAT_HOMERUN, homers[i], SPLIT_BATTING);
        LEAGUE_StoreBattingRecord(5, slots[i], &b);
    }
    std::vector<std::string> names, values, header;
    int hr = 13; // "HR" in the column list; shown from the sixth column page
    run(50, {check([&] { FESCREEN_SetScrollPos(FELAYOUT_FindElement(felayoutroot, "HORZSB1"), 8, 0); }),
             {2, [] {
                  FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, "HORZSB1");
                  bar->changed = 1;
                  bar->change(bar);
              }},
             check([&] { header = {cell(0, 2 + hr - 8)}; }),
             clickstep("DATAGRID1", nullptr, 40 + 135 + 51 * (hr - 8) + 25, 6),
             check([&] {
                 for (int r = 1; r <= 3; r++) {
                     names.push_back(cell(r, 1));
                     values.push_back(cell(r, 2 + hr - 8));
                 }
             }),
             clickstep("FORWARD")});
    EXPECT_EQ(header, (std::vector<std::string>{"HR"}));
    EXPECT_EQ(values, (std::vector<std::string>{"30", "12", "7"}));
    char name[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerName(5, 6, name);
    EXPECT_EQ(names[0].back(), name[strlen(name) - 1]);
}

TEST_F(TeamLeaders, SeasonButtonsOnlyOutsideExhibitionAndSeries)
{
    static const struct {
        const int32_t *flow;
        bool shown;
    } cases[] = {{seasonflow, true}, {exhibitionflow, false}, {seriesafterflow, false}};
    for (const auto &c : cases) {
        FESCREEN_SetFlow(c.flow, 0);
        bool shown = false, switchshown = true;
        run(50, {check([&] {
                     shown = FELAYOUT_FindElement(felayoutroot, "SOB4")->state >= 0;
                     switchshown = FELAYOUT_FindElement(felayoutroot, "SWITCHBUTTON")->state >= 0;
                 }),
                 clickstep("FORWARD")});
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(switchshown) << "SWITCH does nothing here: hidden";
    }
}

TEST_F(TeamLeaders, PlayoffsOpenOnTheNextBracketClubAndStopWithoutOne)
{
    MATCHUP_SetTeam(0, 29);
    EXPECT_EQ(LEADERS_FirstTeamClub(0), 29);
    // No bracket set up: one round of the league and no further.
    PLAYOFF_InitBracket(PLAYOFF_GetBracket());
    int32_t seeded[30] = {};
    PLAYOFF_MarkBracketClubs(PLAYOFF_GetBracket(), seeded);
    int any = -1;
    for (int c = 0; c < 30; c++)
        if (seeded[c] && any < 0)
            any = c;
    int first = LEADERS_FirstTeamClub(1);
    EXPECT_EQ(any < 0 ? first == 29 : seeded[first] == 1, true) << first;
    MATCHUP_SetTeam(0, 45); // a club outside the league reads modulo 30
    EXPECT_EQ(LEADERS_FirstTeamClub(0), 15);
}

} // namespace

// The header row and fourteen players fill the list's box, and the
// scroll bars' sliders stay on their tracks.
TEST_F(TeamLeaders, TheListFillsItsBoxAndTheSlidersStayOnTheirTracks)
{
    EXPECT_EQ(run(50, {check([] {
                           expectlistfillsbox("DATAGRID1", 15, "VERTSB1");
                           expectslideronitstrack("VERTSB1");
                           expectslideronitstrack("HORZSB1");
                       }),
                       clickstep("FORWARD")}),
              37);
}
