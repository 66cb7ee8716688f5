// The season calendar on the kit's layout: the cells of a month's grid,
// the day and club it opens on, a game flipped by a second click, the
// month steps at their ends, and the day viewed or played up to.
#include <cstring>

#include "game/league/save.h"
#include "game/league/season.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

namespace {

// Builds small and long seasons and checks the calendar in two ways: by calling its day and club
// functions directly, and by running the whole screen with a list of clicks and checks. In a whole
// run the steps write what they see into the test's locals, and the test compares these, the next
// screen, the shared selection and the schedule once run has returned. The season lives in global
// records, so one run sees what the run before it changed until make builds a new season.
enum { APRIL = 3, MAY = 4, AUGUST = 7, SEPTEMBER = 8, USERCLUB = 3, OTHERLEAGUE = 20, NOCLAIM = -1 };

struct Calendar : SeasonScreens {
    // Starts a season of the given length with one club claimed, or none for NOCLAIM. Length 0
    // gives 18 days and length 3 gives 181.
    void make(int length, int user = USERCLUB)
    {
        feshared = FESHAREDSTRUCT{{length, 4, 2, 1, 0}, 0};
        for (int32_t &f : seasonuserflags)
            f = 0;
        if (user != NOCLAIM)
            seasonuserflags[user] = 1;
        // The header is cleared first, as the user list and the options are then written into it,
        // and the schedule is built last from what they say.
        SEASON_ClearHeader();
        SEASONFE_WriteUserList();
        SEASONFE_WriteSeasonOptions();
        ASSERT_EQ(SEASON_BuildSchedule(), 1);
        FESCREEN_SetFlow(seasonflow, 5);
        felastscreen = FESCREEN_DAY;
    }
    // Reads the header itself, at 8 bytes a slot, so it shows a flip as soon as the screen has
    // made it.
    static uint32_t entry(int day, int slot) { return SEASON_GetWord(SEASON_Header(), SEASON_DAYBYTES * day + 8 * slot); }
    // The cell's date as "month/day", "" for a blank cell.
    static std::string celldate(int month, int cell)
    {
        int d = SEASONFE_CalendarCellDay(month, cell);
        if (d < 0)
            return "";
        int m, day;
        // Months count from 0, hence the 1 added for the text.
        SEASONFE_DateOf((int)SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 0, 9) + d, &m, &day);
        return std::to_string(m + 1) + "/" + std::to_string(day);
    }
    // The running screen's selected cell from 0, or -1. A hovered cell shows the same HIGHLIGHT
    // part, so the colour has to tell them apart; the elements' names count from DAY1.
    static int selectedcell()
    {
        for (int c = 0; c < 35; c++) {
            FELAYOUTSTRUCT *h = FELAYOUT_FindElement(FELAYOUT_FindElement(felayoutroot, ("DAY" + std::to_string(c + 1)).c_str())->child, "HIGHLIGHT");
            if (h->state >= 0 && h->colour1 == 0xFFFFFF00u)
                return c;
        }
        return -1;
    }
};

TEST_F(Calendar, MonthGridsOfALongSeasonShowTheEndsOfTheMonthsBefore)
{
    make(3);
    ASSERT_EQ(SEASON_DayCount(), 181);
    // The season runs from 31 March to 27 September and starts on weekday 2. May's cell 5 is 7 * 4
    // + 5 - 2 = day 31, which is 1 May; September's cell 29 is 7 * 22 + 29 - 2 = day 181, one past
    // the end. August's last cell is the 29th, so the 30th and 31st open September's grid.
    const struct {
        int month, cell;
        const char *date;
    } cases[] = {{APRIL, 0, ""},          {APRIL, 2, "3/31"},     {APRIL, 3, "4/1"},   {APRIL, 32, "4/30"}, {APRIL, 33, ""},
                 {MAY, 0, ""},            {MAY, 4, ""},           {MAY, 5, "5/1"},     {AUGUST, 34, "8/29"},
                 {SEPTEMBER, 0, "8/30"},  {SEPTEMBER, 1, "8/31"}, {SEPTEMBER, 2, "9/1"}, {SEPTEMBER, 28, "9/27"},
                 {SEPTEMBER, 29, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(celldate(c.month, c.cell), c.date) << c.month << " " << c.cell;
    EXPECT_EQ(SEASONFE_CalendarLastMonth(), SEPTEMBER);
}

TEST_F(Calendar, ItOpensOnTheNextUserGameOrAfterTheSeasonOnThePennant)
{
    make(0);
    int firstuser = -1;
    // Finds the first day with a game that is not the computer's, straight from the schedule, as a
    // check on the calendar's own search.
    for (int d = 0; d < SEASON_DayCount() && firstuser < 0; d++)
        for (int s = 0; s < SEASON_DAYGAMES; s++) {
            uint32_t w = entry(d, s);
            if (!SEASON_EntryEmpty(w) && !(w & SCHED_CPU) && firstuser < 0)
                firstuser = d;
        }
    ASSERT_GE(firstuser, 0);
    // Another club, the users' club itself and an id that is no club all lead to the same day and
    // club.
    const struct {
        int club, day, shown;
    } cases[] = {{0, firstuser, USERCLUB}, {USERCLUB, firstuser, USERCLUB}, {-1, firstuser, USERCLUB}};
    for (const auto &c : cases) {
        int club = c.club;
        EXPECT_EQ(SEASONFE_CalendarChoice(&club), c.day) << c.club;
        EXPECT_EQ(club, c.shown) << c.club;
    }
    // Every game the computer's: today and the club kept, or the user's.
    for (int d = 0; d < SEASON_DayCount(); d++)
        for (int s = 0; s < SEASON_DAYGAMES; s++)
            SEASON_SetComputerOnly(d, s, 1);
    // With no open game left the search finds nothing, so the day is the current one, 0. Club 7 is
    // valid and stays; 44 is no club and gives way to the first user's.
    int club = 7;
    EXPECT_EQ(SEASONFE_CalendarChoice(&club), 0);
    EXPECT_EQ(club, 7);
    club = 44;
    SEASONFE_CalendarChoice(&club);
    EXPECT_EQ(club, USERCLUB);
    // The regular season over: its last day and the first pennant.
    SEASONHEADERSTRUCT *h = SEASON_Header();
    // Only the playoffs bit is added; the other options in the word stay as they were.
    SEASON_PutWord(h, SEASONHDR_OPTIONWORD, SEASON_GetWord(h, SEASONHDR_OPTIONWORD) | SEASONOPT_PLAYOFFS);
    h->bytes[SEASONHDR_PENNANTS] = 12;
    club = 0;
    EXPECT_EQ(SEASONFE_CalendarChoice(&club), SEASON_DayCount() - 1);
    EXPECT_EQ(club, 12);
}

// The first day whose slot 0 holds the all-star game, or -1 in a season without one. The other
// slots are not looked at.
static int allstarday()
{
    for (int d = 0; d < SEASON_DayCount(); d++)
        if (Calendar::entry(d, 0) & SCHED_ALLSTAR)
            return d;
    return -1;
}

TEST_F(Calendar, ASeasonNobodyClaimedOpensOnItsFirstDayWhateverItsLength)
{
    for (int length = 0; length < 4; length++) {
        make(length, NOCLAIM);
        int club = 0;
        EXPECT_EQ(SEASONFE_CalendarChoice(&club), 0) << length;
        EXPECT_EQ(club, 0) << length;
    }
    // The loop's last season, length 3, is still in place and serves the rest of the test.
    ASSERT_GT(allstarday(), 0) << "the long season breaks for the all-star game";
    EXPECT_EQ(entry(allstarday(), 0) & SCHED_CPU, 0u) << "the all-star game stays the users' to play";
    std::vector<std::string> titles;
    int club = -1;
    // Makes a step that reads the title when the step runs, not when the list is built, so the
    // same lambda gives a different month at each place in the list.
    auto title = [&] { return check([&] { titles.push_back(text("TEXT1")); }); };
    int next = run(36, {title(), check([&] { club = FESCREEN_GetScrollPos("HORZSB1"); }), clickstep("DATEBUTRIGHT"),
                        title(), clickstep("GOTOTODAY"), title(), clickstep("BACK")});
    EXPECT_EQ(next, 37);
    std::vector<std::string> expected = {"APRIL 1998", "MAY 1998", "APRIL 1998"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(club, 0);
}

TEST_F(Calendar, AClaimedClubsNextGameAfterTheAllStarBreakIsWhereItOpens)
{
    make(3);
    int breakday = allstarday();
    ASSERT_GT(breakday, 0);
    // Leaves the all-star game as the only one up to the break that is not the computer's, so a
    // search that stopped at it would return the break day.
    for (int d = 0; d <= breakday; d++)
        for (int s = 0; s < SEASON_DAYGAMES; s++)
            if (!(entry(d, s) & SCHED_ALLSTAR))
                SEASON_SetComputerOnly(d, s, 1);
    int after = -1;
    for (int d = breakday + 1; d < SEASON_DayCount() && after < 0; d++)
        for (int s = 0; s < SEASON_DAYGAMES; s++) {
            uint32_t w = entry(d, s);
            if (!SEASON_EntryEmpty(w) && (SEASON_EntryHome(w) == USERCLUB || SEASON_EntryVisitor(w) == USERCLUB))
                after = d;
        }
    ASSERT_GT(after, breakday);
    // The other club is moved off even if it plays that day, since its game is not the users'.
    for (int shown : {(int)OTHERLEAGUE, (int)USERCLUB}) {
        int club = shown;
        EXPECT_EQ(SEASONFE_CalendarChoice(&club), after) << shown;
        EXPECT_EQ(club, USERCLUB) << shown;
    }
}

TEST_F(Calendar, ASecondClickOnTheSelectedCellFlipsTheGameAndMonthStepsStopAtTheEnds)
{
    make(0); // 18 days from 1 April: April is the first and the last month
    int selected = -1, club = -1;
    std::vector<std::string> icons, titles;
    // Reads selected only when the step runs, by which time the first step of the run has set it.
    auto icon = [&] {
        return check([&] {
            FELAYOUTSTRUCT *cell = FELAYOUT_FindElement(felayoutroot, ("DAY" + std::to_string(selected + 1)).c_str());
            icons.push_back(FELAYOUT_FindElement(cell->child, "USERCPUICON")->pictureid);
        });
    };
    auto title = [&] { return check([&] { titles.push_back(text("TEXT1")); }); };
    // Looks without changing anything: it learns the opening cell and club, and both month buttons
    // must leave the title at April.
    int next = run(36, {check([&] {
                            selected = selectedcell();
                            club = FESCREEN_GetScrollPos("HORZSB1");
                        }),
                        icon(), title(), clickstep("DATEBUTLEFT"), title(), clickstep("DATEBUTRIGHT"), title(),
                        clickstep("FORWARD")});
    EXPECT_EQ(next, 37);
    ASSERT_GE(selected, 0);
    EXPECT_EQ(club, USERCLUB);
    std::vector<std::string> expected = {"APRIL 1998", "APRIL 1998", "APRIL 1998"};
    EXPECT_EQ(titles, expected);
    int day = SEASONFE_CalendarCellDay(APRIL, selected);
    // Looks the game up in the schedule on each call, so it can be asked again after each run. 0
    // when the club has no game that day.
    auto usergame = [&] {
        for (int s = 0; s < SEASON_DAYGAMES; s++) {
            uint32_t w = entry(day, s);
            if (!SEASON_EntryEmpty(w) && (SEASON_EntryHome(w) == USERCLUB || SEASON_EntryVisitor(w) == USERCLUB))
                return w;
        }
        return 0u;
    };
    EXPECT_EQ(usergame() & SCHED_CPU, 0u);
    // The click steps keep only the pointer to the name, so the string has to live until run
    // returns.
    std::string cellname = "DAY" + std::to_string(selected + 1);
    icons.clear();
    // The calendar opens with this cell selected, so the first click already flips the game and
    // the second flips it back.
    next = run(36, {clickstep(cellname.c_str(), "INFOBOX"), icon(), clickstep(cellname.c_str(), "INFOBOX"), icon(),
                    clickstep("FORWARD")});
    EXPECT_EQ(next, 37);
    std::vector<std::string> flips = {"cpu ", "user"};
    EXPECT_EQ(icons, flips);
    EXPECT_EQ(usergame() & SCHED_CPU, 0u);
    // A single click this time, and leaving by BACK must keep the change just as FORWARD would.
    next = run(36, {clickstep(cellname.c_str(), "INFOBOX"), clickstep("BACK")});
    EXPECT_EQ(next, 37);
    EXPECT_NE(usergame() & SCHED_CPU, 0u) << "written into the schedule at once";
    EXPECT_EQ(feshared.selection, SEASON_CurrentDay());
}

TEST_F(Calendar, ALaterCellIsViewedOrPlayedUpTo)
{
    make(0);
    // With every game the computer's, the calendar opens on the current day.
    for (int d = 0; d < SEASON_DayCount(); d++)
        for (int s = 0; s < SEASON_DAYGAMES; s++)
            SEASON_SetComputerOnly(d, s, 1);
    // The opening cell is today's (day 0); three cells on is day 3.
    int today = -1;
    int next = run(36, {check([&] { today = selectedcell(); }), clickstep("BACK")});
    ASSERT_GE(today, 0);
    // Three days on, and one more because the names count from 1.
    std::string later = "DAY" + std::to_string(today + 3 + 1);
    next = run(36, {clickstep(later.c_str(), "INFOBOX"), clickstep("VIEWDAY")});
    EXPECT_EQ(next, 38);
    EXPECT_EQ(feshared.selection, 3);
    // The simulation runs inside the same call, so its frames count against the limit too; hence
    // far more than the usual 2000.
    next = run(36, {clickstep(later.c_str(), "INFOBOX"), clickstep("PLAYBALL")}, 40000);
    EXPECT_EQ(next, 37);
    EXPECT_EQ(SEASON_CurrentDay(), 4) << "days 0 to 3 simulated";
    EXPECT_EQ(feshared.selection, 4);
}

// PLAY BALL with a suspended game held asks first, as the day screen's
// PLAY BALL does, with the same answers: CANCEL stays with everything as
// it was; PLAY goes on past the user mode and the controllers to resume the
// game, nothing simulated; CLEAR drops the game and plays up to the chosen
// day, the suspended game's day with it.
TEST_F(Calendar, PlayBallWithASuspendedGameHeldAsksFirst)
{
    // CANCEL and CLEAR both end on screen 37, so the held image and the current day are what tell
    // them apart.
    const struct {
        const char *answer;
        bool staying, held;
        int today; // the current day afterwards
        int next;  // the screen chosen next (0: the flow ended and the game resumes)
    } cases[] = {{"PLAYGAMECANCEL", true, true, 0, 37}, {"PLAYGAMEPLAY", false, true, 0, 0},
                 {"PLAYGAMECLEAR", false, false, 3, 37}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        make(0);
        // Only the game in slot 0 of day 0 stays the users'; it is the one held as suspended.
        for (int d = 0; d < SEASON_DayCount(); d++)
            for (int s = 0; s < SEASON_DAYGAMES; s++)
                SEASON_SetComputerOnly(d, s, d == 0 && s == 0 ? 0 : 1);
        holdsuspendedgame(SEASON_EntryHome(entry(0, 0)), SEASON_EntryVisitor(entry(0, 0)));
        int today = -1;
        // A run of its own to learn the opening cell, because the name of the later cell is needed
        // before the next list can be built.
        run(36, {check([&] { today = selectedcell(); }), clickstep("BACK")});
        ASSERT_GE(today, 0);
        std::string later = "DAY" + std::to_string(today + 2 + 1);
        bool asked = false, staying = false;
        std::vector<STEP> steps = {clickstep(later.c_str(), "INFOBOX"), clickstep("PLAYBALL"),
                                   check([&] { asked = shown("OVPLAYGAME") != 0; }), snap(), clickstep(c.answer)};
        // After CANCEL the screen goes on running, so it needs a click on BACK to end; without one
        // the run would go on to its frame limit and fail.
        if (c.staying) // the calendar again, the question gone
            steps.insert(steps.end(), {{12, [&] { staying = shown("PLAYBALL") && !shown("OVPLAYGAME"); }},
                                       clickstep("BACK")});
        int next = run(36, steps, 40000);
        EXPECT_TRUE(asked);
        EXPECT_EQ(staying, c.staying);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(feflowended, c.next == 0 ? 1 : 0);
        EXPECT_EQ(SAVE_HasGameImage() != 0, c.held);
        // CLEAR plays days 0 to 2, which leaves the current day at 3 and the held game's own entry
        // marked played.
        EXPECT_EQ(SEASON_CurrentDay(), c.today);
        EXPECT_EQ((entry(0, 0) & SCHED_PLAYED) != 0, c.today > 0);
        // The image and the flag outlast the case, and make does not reset them, so they are
        // dropped here for the next one.
        SAVE_FreeGameImage();
        feflowended = 0;
    }
}

} // namespace
