// The screen table's flows, the choice of flow around games, the main loop
// from a cold start to a game and back, and the front end's game set-up
// (controllers, innings, park, designated hitter, sky and weather odds).
#include <unistd.h>

#include <cstdarg>
#include <string>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/leaguetest.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/league/userrec.h"
#include "game/match/control.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"
#include "platform/joystick.h"

namespace {

// The league as start-up leaves it, the match cleared, and fatal reports
// recorded instead of ending the test.
struct FrontEnd : LeagueFolderTest {
    static std::string fatal;
    static void record(const char *format, ...)
    {
        char text[256];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof text, format, args);
        va_end(args);
        fatal = text;
    }
    FATALHOOK saved = nullptr;
    void SetUp() override
    {
        LeagueFolderTest::SetUp();
        startleague();
        memset(&gamestate, 0, sizeof gamestate);
        saved = fatalhook;
        fatalhook = record;
        fatal.clear();
        fenextscreen = felastscreen = ferunningscreen = feflowended = 0;
        FESCREEN_SetFlow(nullptr, 0);
        fechannel.threshold = -1;
    }
    void TearDown() override
    {
        fatalhook = saved;
        fechannel.threshold = 0;
        platnulljoyreset();
        JOY_Forget();
        LeagueFolderTest::TearDown();
    }
    // The screens a flow goes on to from where it stands, to its end.
    static std::vector<int> rest(void)
    {
        std::vector<int> ids;
        while (FESCREEN_NextInFlow())
            ids.push_back(FESCREEN_GetScreen());
        return ids;
    }
};
std::string FrontEnd::fatal;

// After a derby the entrants' results go to the top ten, the total distance
// of their home runs with them.
TEST_F(FrontEnd, ADerbyRecordsItsEntrantsWithTheirTotals)
{
    memset(&league->topten, 0xFF, sizeof league->topten);
    gamesettings.gamemode = GAMEMODE_DERBY;
    gamestate.derbysetup.count = 1;
    gamestate.derbysetup.club[0] = 4;
    gamestate.derbysetup.slot[0] = 2;
    gamestate.derbysetup.controller[0] = 0;
    gamestate.derbyresults.homeruns[0] = 3;
    gamestate.derbyresults.longest[0] = 431;
    gamestate.derbyresults.streak[0] = 2;
    gamestate.derbyresults.total[0] = 1190;
    EXPECT_EQ(FE_AfterGame(), 0);
    DERBYSHOWNSTRUCT e;
    LEAGUE_GetDerbyTopTenEntry(0, &e);
    EXPECT_EQ(e.id, LEAGUE_GetRosterPlayer(4, 2));
    EXPECT_EQ(e.primary, 3);
    EXPECT_EQ(e.tiebreak, 431);
    EXPECT_EQ(e.third, 2);
    EXPECT_EQ(e.fourth, 1190);
}

TEST_F(FrontEnd, StepsAlongAFlowStopAtItsEnds)
{
    FESCREEN_SetFlow(exhibitionflow, 3);
    EXPECT_EQ(FESCREEN_NextInFlow(), 0);
    EXPECT_EQ(feflowended, 1);
    EXPECT_EQ(FESCREEN_GetScreen(), 0);
    EXPECT_EQ(FESCREEN_NextInFlow(), 0); // stays on the end marker
    EXPECT_EQ(feflowposition, 4);

    feflowended = 0;
    FESCREEN_SetFlow(exhibitionflow, 0);
    EXPECT_EQ(FESCREEN_PrevInFlow(), 0);
    EXPECT_EQ(FESCREEN_GetScreen(), 0);
    FESCREEN_SetFlow(exhibitionflow, 2);
    EXPECT_EQ(FESCREEN_PrevInFlow(), 1);
    EXPECT_EQ(FESCREEN_GetScreen(), FESCREEN_EXHIBITIONTEAMS);

    felastscreen = FESCREEN_DAY;
    FESCREEN_GoBack();
    EXPECT_EQ(FESCREEN_GetScreen(), FESCREEN_DAY);
}

// Every flow starts at the main mode menu and walks only screens the table
// runs: a name in a flow that stood for an empty slot of the table would
// end the program on the way.
TEST_F(FrontEnd, EveryFlowWalksScreensTheTableRuns)
{
    const int32_t *flows[] = {exhibitionflow,   exhibitionafterflow, connectionflow,  controllerflow,
                              modemjoinflow,    modemhostflow,       addresshostflow, addressjoinflow,
                              newgamehostflow,  newgamejoinflow,     lobbyflow,       networksetupflow,
                              playoffsflow,     playoffsafterflow,   seasonflow,      seasonafterflow,
                              seasonendflow,    derbyflow,           derbyparkflow,   allstarflow,
                              pregameflow,      seriesflow,          seriesafterflow, derbyafterflow};
    for (const int32_t *flow : flows) {
        EXPECT_EQ(flow[0], FESCREEN_MODEMENU);
        for (int i = 0; flow[i] != -1; i++) {
            ASSERT_GE(flow[i], 1);
            ASSERT_LE(flow[i], FESCREEN_COUNT);
            EXPECT_NE(fescreentable[flow[i]].handler, nullptr) << "screen " << flow[i];
        }
    }
}

TEST_F(FrontEnd, AScreenOutsideTheTableIsAFatalReportNamingIt)
{
    FESCREEN_SetScreen(FESCREEN_SERIESSETUP);
    for (int id : {0, 5, 7, 66, -1}) {
        fatal.clear();
        FESCREEN_SetScreen(id);
        EXPECT_NE(fatal.find("SCREEN " + std::to_string(id) + " "), std::string::npos) << id << fatal;
        EXPECT_EQ(FESCREEN_GetScreen(), FESCREEN_SERIESSETUP);
    }
    // A screen that chooses nothing while its flow goes on: the user
    // records screen with record keeping off returns at once.
    FESCREEN_SetFlow(exhibitionflow, 0);
    fenextscreen = FESCREEN_USERRECORDS;
    EXPECT_EQ(FE_RunScreens(), 0);
    EXPECT_NE(fatal.find("SCREEN 26 CHOSE NO NEXT SCREEN"), std::string::npos) << fatal;
}

TEST_F(FrontEnd, TheFlowIsChosenByModeAndWhetherAGameWasJustPlayed)
{
    struct CASE {
        int femode, gamemode, start, derbyformat;
        const int32_t *flow;
        int position, screen;
        std::vector<int> then;
    } cases[] = {
        {0, 0, 1, 0, exhibitionflow, 0, 2, {3, 60, 6}},
        {0, 0, 0, 0, exhibitionafterflow, 1, 64, {}},
        {0, 4, 0, 0, exhibitionafterflow, 1, 64, {}},
        {0, 5, 1, 0, exhibitionflow, 0, 2, {3, 60, 6}},
        {0, 5, 0, 1, derbyparkflow, 4, 45, {}},
        {0, 5, 0, 0, derbyafterflow, 0, 2, {60, 6}},
        {1, 1, 1, 0, seasonflow, 5, 37, {60, 6}},
        {1, 1, 0, 0, seasonafterflow, 1, 64, {37, 60, 6}},
        {2, 2, 1, 0, playoffsflow, 3, 37, {60, 6}},
        {2, 2, 0, 0, playoffsafterflow, 1, 64, {28, 60, 6}},
        {3, 3, 1, 0, seriesflow, 5, 37, {60, 6}},
        {3, 3, 0, 0, seriesafterflow, 1, 64, {32, 37, 60, 6}},
    };
    for (const CASE &c : cases) {
        gamesettings.femode = (uint8_t)c.femode;
        gamesettings.gamemode = (uint8_t)c.gamemode;
        gamestate.derbysetup.format = (uint8_t)c.derbyformat;
        feflowended = 1;
        FE_ChooseFlow(c.start);
        std::string what = std::to_string(c.femode) + "/" + std::to_string(c.gamemode) + "/" +
                           std::to_string(c.start) + "/" + std::to_string(c.derbyformat);
        EXPECT_EQ(FEFLOWLIST, c.flow) << what;
        EXPECT_EQ(feflowposition, c.position) << what;
        EXPECT_EQ(FESCREEN_GetScreen(), c.screen) << what;
        EXPECT_EQ(feflowended, 0) << what;
        EXPECT_EQ(rest(), c.then) << what;
    }
    // Any other mode leaves the flow where it stands.
    gamesettings.femode = 9;
    FESCREEN_SetFlow(seasonflow, 2);
    FE_ChooseFlow(1);
    EXPECT_EQ(FEFLOWLIST, seasonflow);
    EXPECT_EQ(FESCREEN_GetScreen(), FESCREEN_SEASONTEAM);
}

TEST_F(FrontEnd, TheAttractGameIsAComputerGameThatKeepsTheSettings)
{
    gamesettings.gamelength = 1;
    gamesettings.sideteam[0] = 7;
    EXPECT_EQ(FE_Main(3), 2);
    EXPECT_EQ(gamestate.play.b[PLAY_DEMOGAME], 1);
    EXPECT_NE(gamestate.play.b[PLAY_CLUB + 0], gamestate.play.b[PLAY_CLUB + 1]);
    EXPECT_LT(gamestate.play.b[PLAY_CLUB + 0], 30);
    EXPECT_EQ(gamesettings.gamelength, 1);
    EXPECT_EQ(gamesettings.sideteam[0], 7);
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        EXPECT_EQ(MATCHUP_GetControllerSide(slot), MATCHUP_NOSIDE) << slot;
}

TEST_F(FrontEnd, SetUpGivesTheFirstJoystickSideZeroAndStoresInningsAndPark)
{
    // No joystick: the keyboard plays side 0.
    FE_SetupGame(3, 17, -1, 2, 7, -1, -1);
    EXPECT_EQ(MATCHUP_GetControllerSide(0), 0);
    EXPECT_EQ(gamesettings.gamelength, 3);
    EXPECT_EQ(MATCHUP_GetStadium(), MATCHUP_HomeStadium(3));
    gamesettings.injuries = 2;
    FE_SetupGame(3, 17, -1, 2, -1, -1, -1);
    EXPECT_EQ(gamesettings.gamelength, 3); // kept
    EXPECT_EQ(gamesettings.injuries, 2);

    // Joysticks answering as controllers 2 and 3 only.
    for (int id = 0; id < 3; id++)
        platnulljoyplug(id, "pad", 4, 0);
    JOY_Forget();
    JOY_Enumerate();
    platnulljoyunplug(0);
    JOY_ReadController(1, 0);
    ASSERT_EQ(JOY_IsPresent(1), 0);
    ASSERT_EQ(JOY_IsPresent(2), 1);
    FE_SetupGame(3, 17, -1, 2, 9, 4, -1);
    EXPECT_EQ(MATCHUP_GetControllerSide(0), MATCHUP_NOSIDE);
    EXPECT_EQ(MATCHUP_GetControllerSide(2), 0);
    EXPECT_EQ(MATCHUP_GetControllerSide(3), MATCHUP_NOSIDE);

    // A home side beyond the league's clubs plays in park 5, as the all-star
    // game and the derby always do.
    gamestate.play.b[PLAY_CLUB + 0] = 30;
    FE_PickParkForHomeTeam();
    EXPECT_EQ(MATCHUP_GetStadium(), 5);
    gamestate.play.b[PLAY_CLUB + 0] = 4;
    gamesettings.gamemode = GAMEMODE_DERBY;
    FE_PickParkForHomeTeam();
    EXPECT_EQ(MATCHUP_GetStadium(), 5);
}

TEST_F(FrontEnd, TheDesignatedHitterFollowsTheRule)
{
    struct CASE {
        int choice, home, rule;
        int first, second, used;
    } cases[] = {
        {-1, 3, 0, 0, 0, 0},  {-1, 3, 1, 1, 1, 1},  {-1, 3, 2, 1, 0, 1},
        {-1, 20, 2, 1, 0, 0}, {0, 20, -1, 1, 0, 1}, {1, 3, 2, 1, 0, 0},
    };
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    for (const CASE &c : cases) {
        FE_SetDHFlags(c.choice, c.home, c.rule);
        EXPECT_EQ(gamesettings.dhleague[0], c.first) << c.choice << c.home << c.rule;
        EXPECT_EQ(gamesettings.dhleague[1], c.second) << c.choice << c.home << c.rule;
        EXPECT_EQ(gamesettings.designatedhitter, c.used) << c.choice << c.home << c.rule;
    }
}

TEST_F(FrontEnd, RandomWeatherAndTimeOfDayKeepTheirOdds)
{
    seedrandom(12345);
    gamesettings.skychoice = 2;
    gamesettings.timeofday = 2;
    int counts[4] = {};
    const int games = 10000;
    for (int g = 0; g < games; g++) {
        FE_SetupGame(3, 17, -1, 2, 9, 4, -1);
        counts[gamesettings.sky & 3]++;
    }
    int overcast = counts[1] + counts[3], clear = counts[0] + counts[2];
    // One game in four overcast; night one clear game in four, one overcast in three.
    EXPECT_NEAR(overcast / (double)games, 0.25, 0.02);
    EXPECT_NEAR(counts[0] / (double)clear, 0.25, 0.02);
    EXPECT_NEAR(counts[1] / (double)overcast, 1 / 3.0, 0.03);
    // Fixed choices need no draw.
    gamesettings.timeofday = 0;
    FE_PickSkyConditions(1);
    EXPECT_EQ(gamesettings.sky, 3);
    gamesettings.timeofday = 1;
    FE_PickSkyConditions(0);
    EXPECT_EQ(gamesettings.sky, 0);
    FE_PickSkyConditions(5);
    EXPECT_EQ(gamesettings.sky, 2);
}

} // namespace

// A game that decides a pennant is recorded once: the main loop comes back
// after the title and the front end then goes on as after any game.
#include "game/league/seasonio.h"
#include "game/league/seasontest.h"

namespace {

struct TitleGame : SeasonTest {
    void SetUp() override
    {
        SeasonTest::SetUp();
        fechannel.threshold = -1;
    }
    void TearDown() override
    {
        fechannel.threshold = 0;
        SeasonTest::TearDown();
    }
    // What the title game's second pass has done when the screens stop it.
    static void reportflow(const char *format, ...)
    {
        char text[256];
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof text, format, args);
        va_end(args);
        fprintf(stderr, "record %d flow %s: %s", record(2)[0], FEFLOWLIST == seasonafterflow ? "season after" : "other",
                text);
        _exit(3);
    }
};

TEST_F(TitleGame, IsRecordedOnceAndTheFrontEndGoesOnAfterIt)
{
    newseason(0);
    for (int c = 0; c < LEAGUE_FIRSTLEAGUECLUBS; c++)
        setrecord(c, c == 2 ? 11 : 2, c == 2 ? 0 : 9);
    seasonio::put32(SEASON_Entry(header(), 0, 0), 2u | 5u << 7);
    SEASON_SetBits(header(), SEASONHDR_DATEWORD, 23, 8, 0);
    SEASON_SetBits(header(), SEASONHDR_OPTIONWORD, 0, 4, 0);
    finish(2, 5, 6, 1);
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_SEASON;
    USERREC_Disable();
    EXPECT_EQ(FE_Main(1), 3);
    EXPECT_EQ(record(2)[0], 12);
    // The main loop enters again after a game: nothing recorded twice, the
    // season's after-game flow runs on to its first screen, the box score,
    // which waits for its player (here: a screen without its layout, a fatal
    // report).
    EXPECT_EXIT(
        {
            fatalhook = reportflow;
            FE_Main(1);
        },
        testing::ExitedWithCode(3), "record 12 flow season after: .*ZBOXPLYR");
}

} // namespace
