// The season's day runner on the progress screen: the computer's games
// simulated and recorded up to a day, a user game set up instead, STOP,
// and the line score's window and bounds.
#include <cstring>
#include <set>

#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/simgame.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"
#include "lib/sys/display.h"
#include "lib/sys/timer.h"
#include "platform/clock.h"
#include "platform/display.h"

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

// A simulated final stays 60 ticks of the library's clock, however long
// the progress routine's frames last (a display's refresh, nothing on the
// virtual clock). Here no screen is loaded, so no call draws; the
// program's main thread paces the virtual clock, which moves only while it
// waits.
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

// The window on the real clock, as a fast machine sees it: each look at
// the clock finds a millisecond gone, and a frame lasts until the
// display's next refresh (60 a second). The library's tick word follows
// the clock as the running timer keeps it. The test looks at every frame
// the display shows.
struct WindowClock : SimProgress {
    static inline uint32_t clockms;
    static inline int shownframes;
    static inline std::function<void()> onframe;

    static void moveto(uint32_t ms)
    {
        clockms = ms;
        timerticks.store(ms / 10);
    }
    static uint32_t look(void)
    {
        moveto(clockms + 1);
        return clockms;
    }
    static int sleep(uint32_t due, const std::atomic<int> *)
    {
        if ((int32_t)(due - clockms) > 0)
            moveto(due);
        return 1;
    }
    static void refresh(void)
    {
        moveto(((clockms * 3 / 50 + 1) * 50 + 2) / 3);
        if (++shownframes > limit)
            throw Stuck{};
        if (onframe)
            onframe();
    }
    static inline const PLATCLOCKSTRUCT windowclock = {"window", look,   nothing, nothing, sleep,   nothing,
                                                       parked,   0,      nullptr, nullptr, nullptr, nullptr};
    static inline const PLATDISPLAYBACKEND refreshingdisplay = {"window", nothing, refresh};

    // A runner called as the day screen calls it, each frame shown to
    // `each`; its result.
    static int inwindow(int (*runner)(void), std::function<void()> each, int most = 20000)
    {
        PLATDD *dd = nullptr;
        EXPECT_EQ(platddcreate(nullptr, 0, &dd), PLATDD_OK);
        void *savedobject = windisplay.ddraw;
        windisplay.ddraw = dd;
        const PLATDISPLAYBACKEND *saveddisplay = platdisplaybackend;
        platdisplaybackend = &refreshingdisplay;
        const PLATCLOCKSTRUCT *savedclock = platclock;
        platclock = &windowclock;
        moveto(clockms); // on from the last run: the clock never goes back
        platinputquietrestart();
        timerrate.store(100); // as if running: nothing but the clock moves its ticks
        shownframes = 0;
        limit = most;
        onframe = std::move(each);
        int result = -1;
        FEDRAW_PaceBegin();
        try {
            result = runner();
        } catch (Stuck &) {
            ADD_FAILURE() << "the runner still runs after " << most << " frames";
            SEASONFE_UnloadProgressScreen();
        }
        FEDRAW_PaceEnd();
        onframe = nullptr;
        timerrate.store(0);
        timerticks.store(0);
        platclock = savedclock;
        platdisplaybackend = saveddisplay;
        windisplay.ddraw = savedobject;
        platddrelease(dd);
        return result;
    }

    // Four clubs meeting once in one-inning games, all the computer's.
    static void startseries(void)
    {
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_SERIES;
        FESCREEN_SetFlow(seriesflow, 5);
        felastscreen = FESCREEN_SERIESTEAMS;
        SERIESFE_ClearSeries();
        uint8_t *area = SEASON_Header()->bytes;
        uint32_t control = 4u | 1u << 5 | 1u << 21;
        memcpy(area + SERIES_OPTIONS, &control, 4);
        ASSERT_GT(SERIESFE_BuildRounds(area), 0);
        int32_t slots[8] = {3, 7, 9, 12, -1, -1, -1, -1};
        SERIESFE_CompleteSchedule(area, slots);
    }
    static int seasonplayed(void) { return played(0); }
    static int playoffplayed(void)
    {
        int n = 0;
        for (int e = 0; e < PLAYOFF_GAMES; e++)
            n += (SEASON_GetWord(SEASON_Header(), 8 * e) & PLAYOFFGAME_PLAYED) != 0;
        return n;
    }
    static int seriesplayed(void)
    {
        int n = 0;
        for (int b = 0; b <= SERIES_LASTBLOCK; b++)
            for (int s = 0; s < SERIES_RECORDS; s++)
                n += (SEASON_GetWord(SEASON_Header(), SERIES_BLOCKBYTES * b + SERIES_RECORDBYTES * s + SERIESREC_FLAGS) &
                      SERIESREC_PLAYED) != 0;
        return n;
    }

    struct RUNNER {
        const char *name;
        void (*start)(void);
        int (*run)(void);
        int (*played)(void);
        int stopped; // the runner's answer when STOP ended it
        int holds;   // a simulated final stays on screen
    };
    static const std::vector<RUNNER> &runners(void)
    {
        static const std::vector<RUNNER> list = {
            {"season", [] {
                 gamesettings.femode = gamesettings.gamemode = GAMEMODE_SEASON;
                 FESCREEN_SetFlow(seasonflow, 1);
                 newseason(0);
             }, [] { return SEASONFE_SimProgressScreen(0); }, seasonplayed, 1, 0},
            {"playoffs", startplayoffs, SEASONFE_RunPlayoffRound, playoffplayed, 1, 1},
            {"series", startseries, SEASONFE_RunSeriesRound, seriesplayed, SEASONFE_SERIESROUNDPLAYED, 1},
        };
        return list;
    }

    // Half innings played in the game under way, as the progress routine
    // sees it after each: the top of inning n is 2n - 1, its bottom 2n.
    static int halfinnings(void)
    {
        const uint8_t *p = gamestate.play.b;
        return p[PLAY_INNING] == 0 ? 0 : 2 * p[PLAY_INNING] - (p[PLAY_BATTINGSIDE] != 0);
    }
    static int simulating(void) { return gamestate.play.b[PLAY_SEASONSIM] != 0; }
};

// Each half inning of every simulated game is on the screen for a frame
// at least, however fast the machine: the line score grows as a player
// watches (a machine that played a game in a millisecond showed a day's
// games in a frame or two).
TEST_F(WindowClock, EveryHalfInningOfEveryGameIsShown)
{
    for (const RUNNER &r : runners()) {
        SCOPED_TRACE(r.name);
        r.start();
        std::vector<std::set<int>> games; // the half innings each game showed
        int within = 0;
        inwindow(r.run, [&] {
            if (!simulating()) {
                within = 0;
                return;
            }
            if (!within)
                games.emplace_back();
            within = 1;
            games.back().insert(halfinnings());
        });
        ASSERT_GT(r.played(), 0);
        EXPECT_EQ((int)games.size(), r.played()) << "games seen on the screen";
        for (size_t g = 0; g < games.size(); g++) {
            int last = *games[g].rbegin();
            EXPECT_GE(last, 2) << "game " << g;
            for (int h = 1; h <= last; h++)
                EXPECT_TRUE(games[g].count(h)) << "game " << g << ": half inning " << h << " never shown";
        }
    }
}

// PAUSE holds a game on its half inning; STOP pressed meanwhile ends the
// runner once PAUSE is pressed again, the game under way unplayed, the one
// before it recorded. STOP pressed while a final is held (the playoffs,
// series mode) ends the runner as well, the held game recorded: the next
// game's set-up used to clear the run state that said so.
TEST_F(WindowClock, PauseAndStopWorkWhileAGameRunsAndWhileAFinalIsHeld)
{
    for (const RUNNER &r : runners()) {
        for (int inhold : {0, 1}) {
            if (inhold && !r.holds)
                continue;
            SCOPED_TRACE(std::string(r.name) + (inhold ? ": in a final's hold" : ": in a game"));
            r.start();
            // In a game: PAUSE after the second game's first half inning,
            // STOP and PAUSE again 15 frames apart. In a hold: STOP at the
            // fifth frame of the first game's final.
            int games = 0, within = 0, frames = 0, clicks = 0, afterstop = 0;
            std::vector<int> paused; // games x 100 + half innings, while paused
            int result = inwindow(r.run, [&] {
                if (simulating() && !within)
                    games++;
                within = simulating();
                frames++;
                static const char *const order[] = {"PAUSE", "STOP", "PAUSE"};
                if (inhold) {
                    afterstop += clicks == 1 && within;
                    if (clicks == 0 && games == 1 && !within && r.played() == 1 && frames >= 5) {
                        at("STOP")();
                        clicks = 1;
                    } else if (clicks == 0 && (games != 1 || within || r.played() != 1)) {
                        frames = 0;
                    }
                    return;
                }
                if (clicks > 0 && clicks < 3 && (clicks > 1 || frames > 2)) // a click takes two frames
                    paused.push_back(games * 100 + halfinnings());
                if ((clicks == 0 && games == 2 && halfinnings() == 1) || (clicks > 0 && clicks < 3 && frames >= 15)) {
                    at(order[clicks++])();
                    frames = 0;
                }
            });
            EXPECT_EQ(result, r.stopped);
            EXPECT_EQ(r.played(), 1) << "the runner went on";
            EXPECT_EQ(clicks, inhold ? 1 : 3);
            EXPECT_EQ(afterstop, 0) << "a game was simulated after STOP";
            if (!inhold) {
                EXPECT_GE(paused.size(), 20u);
                EXPECT_EQ(paused.empty() ? 0 : paused[0] / 100, 2);
                for (int h : paused)
                    EXPECT_EQ(h, paused[0]) << "the game went on while paused";
            }
            EXPECT_EQ(felayoutroot, nullptr) << "the progress screen is unloaded on return";
        }
    }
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
