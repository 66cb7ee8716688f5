// The season's day screen on the kit's layout: the standings first on a
// new day, the day's panels and their steps, a game handed to the computer
// and back, the question before simulating ahead, and the day started.
#include <cstring>

#include "game/league/save.h"
#include "game/league/season.h"
#include "game/match/gamestateimage.h"
#include "lib/cmn/mem.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

int SEASONFE_DayHasGames(int day);

namespace {

struct DayScreen : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        startseason();
        felastscreen = FESCREEN_SEASONTEAM;
    }
    static uint32_t entry(int day, int slot) { return SEASON_GetWord(SEASON_Header(), SEASON_DAYBYTES * day + 8 * slot); }
};

TEST_F(DayScreen, ANewDayShowsTheStandingsFirstAndTheStandingsLeadBack)
{
    SEASON_SetDayByte(SEASON_Header(), SEASONDAY_CURRENT, 1);
    felastscreen = FESCREEN_BOXPLAYERS; // after a game
    EXPECT_EQ(run(37, {}), 39);
    EXPECT_EQ(felayoutroot, nullptr);
    felastscreen = FESCREEN_STANDINGS;
    std::string date;
    EXPECT_EQ(run(37, {check([&] { date = text("SEADATE"); }), clickstep("SEASONSTANDING")}), 39);
    EXPECT_EQ(date, "2nd");
}

// On the day screen and on the calendar's VIEW DAY alike.
TEST_F(DayScreen, DaySteppingSkipsEmptyDaysAndStopsAtTheEnds)
{
    const struct {
        int screen;
        const char *leave;
        int next, selection; // the shared selection once left
    } cases[] = {{37, "SEASONSTANDING", 39, 17}, {38, "BACK", 36, 0}};
    for (const auto &c : cases) {
        feshared.selection = 0;
        std::vector<std::string> dates;
        auto look = [&] { return check([&] { dates.push_back(text("SEAMONTH") + " " + text("SEADATE")); }); };
        int next = run(c.screen, {look(), clickstep("DATEBUTTONLEFT"), look(), clickstep("DATEBUTTONRIGT"), look(),
                                  clickstep("MNTHBUTTONRIGT"), look(), clickstep(c.leave)});
        EXPECT_EQ(next, c.next);
        // 15 games over 18 days from 1 April; the month step ends on the last day.
        ASSERT_EQ(dates.size(), 4u);
        EXPECT_EQ(dates[0], "April 1st") << c.screen;
        EXPECT_EQ(dates[1], "April 1st") << c.screen << ": no day before the first";
        EXPECT_EQ(dates[2], "April 2nd") << c.screen;
        EXPECT_EQ(dates[3], "April 18th") << c.screen;
        EXPECT_EQ(feshared.selection, c.selection) << c.screen;
    }
}

TEST_F(DayScreen, AGameHandedToTheComputerAndBackInTheSchedule)
{
    int slot = -1;
    for (int s = 0; s < SEASON_DAYGAMES && slot < 0; s++)
        if (!SEASON_EntryEmpty(entry(0, s)))
            slot = s;
    ASSERT_EQ(slot, 0);
    bool before = (entry(0, 0) & SCHED_CPU) != 0;
    std::string icon;
    run(37, {{12, [&] {
                 FELAYOUTSTRUCT *g = FELAYOUT_FindElement(FELAYOUT_FindElement(felayoutroot, "DAYGROUP1")->child,
                                                          "UPCOMINGGROUP");
                 FELAYOUTSTRUCT *b = FELAYOUT_FindElement(g->child, "ICONBOXBLACK");
                 pointat(b->x + b->width / 2, b->y + b->height / 2);
                 click(b->x + b->width / 2, b->y + b->height / 2);
             }},
             check([&] {
                 FELAYOUTSTRUCT *g = FELAYOUT_FindElement(FELAYOUT_FindElement(felayoutroot, "DAYGROUP1")->child,
                                                          "UPCOMINGGROUP");
                 icon = FELAYOUT_FindElement(g->child, "USERCPUICON")->pictureid;
             }),
             clickstep("SEASONSTANDING")});
    EXPECT_NE((entry(0, 0) & SCHED_CPU) != 0, before);
    EXPECT_EQ(icon, before ? "user" : "cpu ");
}

// Two of the day's games belong to users, one of them suspended: handing
// the other to the computer asks nothing and keeps the suspended game;
// handing the suspended pair's game over asks, and NO keeps it all.
TEST_F(DayScreen, OnlyTheSuspendedGamesOwnPairAsksBeforeGoingToTheComputer)
{
    ASSERT_FALSE(SEASON_EntryEmpty(entry(0, 0)));
    ASSERT_FALSE(SEASON_EntryEmpty(entry(0, 1)));
    int home = SEASON_EntryHome(entry(0, 0)), visitor = SEASON_EntryVisitor(entry(0, 0));
    seasonuserflags[home] = seasonuserflags[SEASON_EntryVisitor(entry(0, 1))] = 1;
    SEASONFE_WriteUserList();
    SEASON_SetComputerOnly(0, 0, 0);
    SEASON_SetComputerOnly(0, 1, 0);
    holdsuspendedgame(home, visitor);
    auto toggle = [](const char *panel) {
        return STEP{12, [panel] {
                        FELAYOUTSTRUCT *g = FELAYOUT_FindElement(FELAYOUT_FindElement(felayoutroot, panel)->child,
                                                                 "UPCOMINGGROUP");
                        FELAYOUTSTRUCT *b = FELAYOUT_FindElement(g->child, "ICONBOXBLACK");
                        pointat(b->x + b->width / 2, b->y + b->height / 2);
                        click(b->x + b->width / 2, b->y + b->height / 2);
                    }};
    };
    struct LOOK {
        bool asking, first, second, held;
    };
    std::vector<LOOK> looks;
    auto look = [&] {
        return check([&] {
            looks.push_back({shown("OVCLEARGAME") != 0, (entry(0, 0) & SCHED_CPU) != 0, (entry(0, 1) & SCHED_CPU) != 0,
                             SAVE_HasGameImage() != 0});
        });
    };
    int next = run(37, {toggle("DAYGROUP2"), look(), toggle("DAYGROUP1"), look(), clickstep("CLEARGAMENO"), look(),
                        clickstep("SEASONLOADSAVE")});
    EXPECT_EQ(next, FESCREEN_SAVESEASON);
    ASSERT_EQ(looks.size(), 3u);
    const LOOK expected[] = {{false, false, true, true}, {true, false, true, true}, {false, false, true, true}};
    const char *const when[] = {"the other pair's game", "the suspended pair's game", "after NO"};
    for (size_t i = 0; i < looks.size(); i++) {
        EXPECT_EQ(looks[i].asking, expected[i].asking) << when[i];
        EXPECT_EQ(looks[i].first, expected[i].first) << when[i];
        EXPECT_EQ(looks[i].second, expected[i].second) << when[i];
        EXPECT_EQ(looks[i].held, expected[i].held) << when[i];
    }
    SAVE_FreeGameImage();
}

TEST_F(DayScreen, PlayingAheadAsksAndTheComputersDayIsSimulated)
{
    // Three days ahead: NO stays on the screen.
    bool still = false;
    int next = run(37, {clickstep("DATEBUTTONRIGT"), clickstep("DATEBUTTONRIGT"), clickstep("DATEBUTTONRIGT"),
                        clickstep("FORWARD"), clickstep("NOBUTTON"), check([&] { still = felayoutroot != nullptr; }),
                        clickstep("SEASONSTANDING")});
    EXPECT_TRUE(still);
    EXPECT_EQ(next, 39);
    EXPECT_EQ(SEASON_CurrentDay(), 0);
    // Every game of day 0 the computer's: PLAY BALL simulates it and the day
    // screen runs again.
    for (int s = 0; s < SEASON_DAYGAMES; s++)
        SEASON_SetComputerOnly(0, s, 1);
    next = run(37, {clickstep("FORWARD")}, 20000);
    EXPECT_EQ(next, 37);
    EXPECT_EQ(SEASON_CurrentDay(), 1);
    EXPECT_TRUE(entry(0, 0) & SCHED_PLAYED);
}

TEST_F(DayScreen, TheViewingScreenShowsTheChosenDayWithoutItsButtonsAndLeadsToTheCalendar)
{
    feshared.selection = 4;
    std::string date;
    int calendar = 0;
    int next = run(38, {check([&] {
                            date = text("SEADATE");
                            calendar = FELAYOUT_FindElement(felayoutroot, "SEASONCALENDAR")->state;
                        }),
                        clickstep("BACK")});
    EXPECT_EQ(next, 36);
    EXPECT_EQ(date, "5th");
    EXPECT_LT(calendar, 0) << "hidden";
    EXPECT_EQ(feshared.selection, 0) << "back to the current day";
}

TEST_F(DayScreen, DaysPastTheScheduleHoldNoGames)
{
    // A day with games; with the schedule ending before it, its entries
    // (cleared ones would read as club 0 against club 0) are no games.
    int day = SEASON_DayCount() - 1;
    while (day > 0 && !SEASONFE_DayHasGames(day))
        day--;
    ASSERT_GT(day, 0);
    SEASON_SetDayByte(SEASON_Header(), SEASONDAY_COUNT, day);
    EXPECT_FALSE(SEASONFE_DayHasGames(day));
    EXPECT_FALSE(SEASONFE_DayHasGames(day + 3));
    EXPECT_TRUE(SEASONFE_DayHasGames(0));
}

} // namespace

#include "game/league/statmatchup.h"

// ROSTER opens the roster screen on side 0 of the next game: the player's
// club, found in whichever game of the day it plays (here the day's last,
// as the visitor), its opponent the other side. With no user's club
// playing that day, the upper panel's game as scheduled.
TEST_F(DayScreen, TheRosterOpensOnThePlayersClub)
{
    int last = -1;
    for (int s = 0; s < SEASON_DAYGAMES; s++)
        if (!SEASON_EntryEmpty(entry(0, s)))
            last = s;
    ASSERT_GT(last, 0);
    int home = SEASON_EntryHome(entry(0, last)), visitor = SEASON_EntryVisitor(entry(0, last));
    int firsthome = SEASON_EntryHome(entry(0, 0)), firstvisitor = SEASON_EntryVisitor(entry(0, 0));
    const struct {
        int user; // -1: none
        int side0, side1;
    } cases[] = {{visitor, visitor, home}, {-1, firsthome, firstvisitor}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        for (int32_t &f : seasonuserflags)
            f = 0;
        if (c.user >= 0)
            seasonuserflags[c.user] = 1;
        SEASONFE_WriteUserList();
        felastscreen = FESCREEN_SEASONTEAM;
        EXPECT_EQ(run(37, {clickstep("SEASONROSTER")}), 30);
        EXPECT_EQ(MATCHUP_GetTeam(0), c.side0);
        EXPECT_EQ(MATCHUP_GetTeam(1), c.side1);
    }
}
