// The season's day runner on the progress screen: the computer's games
// simulated and recorded up to a day, a user game set up instead, STOP,
// and the line score's window and bounds.
#include <cstring>

#include "game/league/season.h"
#include "game/league/simgame.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"
#include "lib/sys/timer.h"
#include "platform/clock.h"

namespace {

struct SimProgress : SeasonScreens {
    // A new season of the length choice with the given user clubs.
    static void newseason(int length, std::vector<int> users = {})
    {
        feshared = FESHAREDSTRUCT{{length, 4, 2, 1, 0}, 0};
        for (int32_t &f : seasonuserflags)
            f = 0;
        for (int club : users)
            seasonuserflags[club] = 1;
        SEASON_ClearHeader();
        SEASONFE_WriteUserList();
        SEASONFE_WriteSeasonOptions();
        ASSERT_EQ(SEASON_BuildSchedule(), 1);
    }
    static uint32_t entry(int day, int slot) { return SEASON_GetWord(SEASON_Header(), SEASON_DAYBYTES * day + 8 * slot); }
    static int played(int day)
    {
        int n = 0;
        for (int slot = 0; slot < SEASON_DAYGAMES; slot++)
            n += !SEASON_EntryEmpty(entry(day, slot)) && (entry(day, slot) & SCHED_PLAYED) != 0;
        return n;
    }
    static int games(int day)
    {
        int n = 0;
        for (int slot = 0; slot < SEASON_DAYGAMES; slot++)
            n += !SEASON_EntryEmpty(entry(day, slot));
        return n;
    }
    // Runs the runner with the test's clock taking its frames, as the day
    // screen calls it; its result.
    int runner(int target, std::vector<STEP> list = {}, int most = 20000)
    {
        int result = -1;
        steps = std::move(list);
        next = 0;
        frames = 0;
        limit = most;
        waiting = steps.empty() ? 0 : steps[0].wait;
        const PLATCLOCKSTRUCT *saved = platclock;
        platclock = &frameclock;
        FEDRAW_PaceBegin();
        try {
            result = SEASONFE_SimProgressScreen(target);
        } catch (Stuck &) {
            ADD_FAILURE() << "the runner still runs after " << most << " frames";
            SEASONFE_UnloadProgressScreen();
        }
        FEDRAW_PaceEnd();
        platclock = saved;
        return result;
    }
};

TEST_F(SimProgress, ComputerGamesAreSimulatedAndRecordedUpToTheTargetDay)
{
    newseason(0);
    EXPECT_EQ(runner(2), 1);
    EXPECT_EQ(SEASON_CurrentDay(), 3);
    int total = 0;
    for (int day = 0; day < 3; day++) {
        EXPECT_EQ(played(day), games(day)) << day;
        total += games(day);
    }
    int decided = 0;
    for (int club = 0; club < SEASONFE_CLUBS; club++) {
        uint32_t r[2];
        SEASON_GetTeamRecord(club, r);
        decided += (int)(r[0] & 0xFF) + (int)(r[0] >> 8 & 0xFF);
    }
    EXPECT_EQ(decided, 2 * total);
    EXPECT_EQ(felayoutroot, nullptr) << "the progress screen is unloaded on return";
    EXPECT_EQ(gamestate.simprogress, nullptr);
    // A day already past returns at once.
    EXPECT_EQ(runner(1), 1);
    EXPECT_EQ(SEASON_CurrentDay(), 3);
}

TEST_F(SimProgress, AUserGameOfTheTargetDayIsSetUpAndOneOfAnEarlierDayIsSimulated)
{
    newseason(0, {});
    // Day 0's first game a user game: the target day, nothing simulated.
    SEASON_SetComputerOnly(0, 0, 0);
    uint32_t first = entry(0, 0);
    EXPECT_EQ(runner(0), 0);
    EXPECT_EQ(played(0), 0) << "no game before it was simulated";
    EXPECT_EQ(felayoutroot, nullptr) << "the progress screen was never shown";
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], SEASON_EntryHome(first));
    EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], SEASON_EntryVisitor(first));

    // Aimed at day 1, the user game of day 0 is simulated and becomes the
    // computer's.
    EXPECT_EQ(runner(1), 1);
    EXPECT_TRUE(entry(0, 0) & SCHED_PLAYED);
    EXPECT_TRUE(entry(0, 0) & SCHED_CPU);
    EXPECT_EQ(SEASON_CurrentDay(), 2);
}

TEST_F(SimProgress, StopLeavesTheThirdGameAndTheRestOfTheDayUnplayed)
{
    newseason(0);
    std::vector<STEP> steps;
    bool stopped = false;
    for (int i = 0; i < 4000; i++)
        steps.push_back({1, [&] {
                             if (!stopped && played(0) == 2 && FELAYOUT_FindElement(felayoutroot, "STOP") != nullptr) {
                                 stopped = true;
                                 at("STOP")();
                             }
                         }});
    EXPECT_EQ(runner(5, steps), 1);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(played(0), 2);
    EXPECT_EQ(SEASON_CurrentDay(), 0);
    EXPECT_FALSE(entry(0, 2) & SCHED_PLAYED);
    // Again: the day goes on from its third game.
    EXPECT_EQ(runner(0), 1);
    EXPECT_EQ(played(0), games(0));
}

TEST_F(SimProgress, PauseHoldsTheGameUntilPressedAgain)
{
    newseason(0);
    int innings = -1, later = -1;
    std::vector<STEP> steps = {{40, at("PAUSE")},
                               {20, [&] { innings = gamestate.play.b[PLAY_INNING] * 2 + gamestate.play.b[PLAY_BATTINGSIDE]; }},
                               {100, [&] { later = gamestate.play.b[PLAY_INNING] * 2 + gamestate.play.b[PLAY_BATTINGSIDE]; }},
                               {2, at("PAUSE")}};
    EXPECT_EQ(runner(0, steps), 1);
    EXPECT_GT(innings, 0);
    EXPECT_EQ(later, innings) << "no half inning passed while paused";
    EXPECT_EQ(played(0), games(0));
}

// The window follows extra innings; past the 25th its last column holds
// the innings from the 25th on, headed "25+".
TEST_F(SimProgress, TheLineScoreWindowFollowsExtraInningsAndEndsAtTheTwentyFifthOn)
{
    struct CASE {
        int inning, top;
        const char *heading1, *visitors1, *homecell, *home, *heading9;
    } cases[] = {
        {3, 1, "1", "1", "TEXT24", "", "9"},      // the home half of the 3rd still to come
        {9, 0, "1", "1", "TEXT30", "9", "9"},     // innings 1-9 shown
        {11, 0, "4", "4", "TEXT29", "11", "12"},  // the 11th shifts the window to 4-12
        {11, 0, "4", "4", "TEXT30", "", "12"},    // the 12th not begun
        {25, 1, "17", "17", "TEXT30", "", "25"},  // the 25th: its home half still to come
        {25, 0, "17", "17", "TEXT30", "25", "25"},
        {28, 1, "17", "17", "TEXT29", "24", "25+"},
        {28, 1, "17", "17", "TEXT30", "25", "25+"}, // the 25th to the 28th
    };
    newseason(0);
    SEASON_SetupScheduledGame(0, 0, 1);
    SEASONFE_LoadProgressScreen();
    ASSERT_NE(felayoutroot, nullptr);
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.inning);
        SEASONFE_PrepareProgress(100);
        uint8_t *p = gamestate.play.b;
        for (int i = 0; i < GAME_LINESCOREINNINGS; i++) {
            p[PLAY_LINESCORE + i] = (uint8_t)(i + 1);                                  // home
            p[(int)PLAY_LINESCORE + (int)GAME_LINESCOREINNINGS + i] = (uint8_t)(i + 1); // visitors
        }
        p[PLAY_INNING] = (uint8_t)c.inning;
        p[PLAY_BATTINGSIDE] = (uint8_t)c.top;
        SEASONFE_SimProgress(1);
        EXPECT_EQ(text("TEXT1"), c.heading1);
        EXPECT_EQ(text("TEXT9"), c.heading9);
        EXPECT_EQ(text("TEXT10"), c.visitors1);
        EXPECT_EQ(text(c.homecell), c.home);
        if (c.inning == 28) { // the screen as it stands, for a person to look at (LB_SCREENSHOT)
            FESCREEN_Frame();
            snap().what();
        }
    }
    SEASONFE_UnloadProgressScreen();
}

// A simulated final stays 60 ticks of the library's clock, however few of
// the progress routine's calls draw a frame: on the real clock a call draws
// only once a display frame is due, and one that draws nothing takes no
// time. Here no screen is loaded, so no call draws; the program's main
// thread paces the virtual clock, which moves only while it waits.
TEST(SimulatedFinal, StaysSixtyTicksOfTheClock)
{
    ASSERT_TRUE(platclockselect("virtual"));
    virtualclockreset(0, 0);
    inittimer(100);
    timerpacebegin();
    uint32_t start = getticks();
    SEASONFE_HoldFinal();
    int32_t held = ticksince(start);
    timerpaceend();
    stoptimer();
    platclockselect("real");
    EXPECT_GE(held, 60);
    EXPECT_LE(held, 61);
}

TEST(SeasonDates, DaysOfTheYearReadAsMonthDayAndSuffix)
{
    static const struct {
        int dayofyear, month, day;
        const char *suffix;
    } cases[] = {{0, 0, 1, "st"}, {89, 2, 31, "st"}, {90, 3, 1, "st"}, {111, 3, 22, "nd"},
                 {113, 3, 24, "th"}, {272, 8, 30, "th"}, {273, 9, 1, "st"}, {364, 11, 31, "st"}};
    for (const auto &c : cases) {
        int month, day;
        SEASONFE_DateOf(c.dayofyear, &month, &day);
        EXPECT_EQ(month, c.month) << c.dayofyear;
        EXPECT_EQ(day, c.day) << c.dayofyear;
        EXPECT_STREQ(SEASONFE_DaySuffix(day), c.suffix);
    }
}

} // namespace
