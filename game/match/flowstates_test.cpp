// The game-flow states on small fixtures: the ceremony's end, a pitcher-
// less fielding side, the plate appearance's booking, the seventh-inning
// stretch, the final scene and the field zones of a batted ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "game/audio/sound.h"
#include "game/audio/crowd.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/camera.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/flowstate.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "game/match/rulesbook.h"
#include "game/present/lineup.h"
#include "game/present/present.h"
#include "game/league/playerdb.h"
#include "game/render/motion.h"
#include "game/render/scene.h"
#include "game/render/motiontest.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"

namespace {

struct FlowStates : ::testing::Test {
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        gamesettings = GAMESETTINGSSTRUCT{};
        for (int s = 0; s < GAME_CONTROLSLOTS; s++)
            gamestate.play.b[PLAY_CONTROLSIDE + s] = CONTROLSIDE_NONE;
        gameticks.frameticks = 1;
        uint8_t *play = gamestate.play.b;
        play[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        play[PLAY_INNING] = 1;
        play[PLAY_INNINGS] = 9;
        play[PLAY_INNINGLIMIT] = 255;
        play[PLAY_BATTINGSIDE] = 1;
        for (int i = 0; i < GAME_ACTORS; i++)
            gamestate.actors[i].lineupword = static_cast<uint32_t>(i % 10) | static_cast<uint32_t>(i / 10) << 5;
        FLOW_SetRoles();
        // Every roster slot of the home side pitches under its own index.
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
            play[PLAY_PITCHERINDEX + slot] = static_cast<uint8_t>(slot % STATS_SIDEPITCHERS);
        gamestate.batter = &gamestate.batting[3];
        gamestate.runners[0] = gamestate.batter;
    }
    static int batterstat(int stat) { return STATS_Get(1, 3, 1, stat, SPLIT_BATTING); }
    // What the home pitcher (roster slot 1) allowed.
    static int allowed(int stat) { return STATS_GetPitching(&gamestate.stats.pitching[0][1].periods[1], stat, SPLIT_AGAINST); }
    static std::vector<int> logcodes(void)
    {
        std::vector<int> codes;
        for (int c = GAMELOG_First(); c != GAMELOG_NONE; c = GAMELOG_Next())
            codes.push_back(c);
        return codes;
    }
};

// Without speech the ceremony ends with the intro cheer at tick 801.
TEST_F(FlowStates, TheCeremonyEndsAtTick801WithoutSpeech)
{
    int kept = commentaryavailable.load();
    commentaryavailable = 0;
    soundoptions.speech = 100;
    FLOW_Goto(FLOW_GAMESTART);
    int ticks = 0;
    while (gamestate.flowstate == FLOW_GAMESTART && ticks < 2000) {
        gamestate.handler();
        ticks++;
    }
    commentaryavailable = kept;
    EXPECT_EQ(ticks, 801);
    EXPECT_EQ(gamestate.flowstate, FLOW_HALFINNINGSTART);
    EXPECT_EQ(gamestate.statetimer, 0);
}

// A person's fielding side without a pitcher on the mound holds the game
// at the half-inning's start while the roster page asks him for one; with
// no pitcher left on the bench the game goes on.
TEST_F(FlowStates, AFieldingSideWithoutAPitcherStaysInState1)
{
    gamestate.play.b[PLAY_CONTROLSIDE] = 0; // the home side fields
    gamestate.play.b[PLAY_PLAYERS] = 25;
    PLAYERDB_SetCardField(&gamestate.cards[0][20], CARD_POSITION, 1); // a bench pitcher
    PAUSEMENU_Init();
    FLOW_Goto(FLOW_HALFINNINGSTART);
    for (int i = 0; i < 10; i++)
        gamestate.handler();
    EXPECT_EQ(gamestate.flowstate, FLOW_HALFINNINGSTART);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &lineupmenu);
    EXPECT_EQ(lineuppage.view, LINEUPVIEW_SUBSTITUTE);
    EXPECT_EQ(lineuppage.side, 0);
    EXPECT_EQ(lineuppage.currentRow, 20);
    EXPECT_EQ(lineuppage.replacePinchHitter, 1);

    // Every bench pitcher has pitched: "No pitchers available", and on.
    PAUSEMENU_Init();
    gamestate.play.b[PLAY_PLAYERS] = 12;
    FLOW_Goto(FLOW_HALFINNINGSTART);
    gamestate.handler();
    EXPECT_NE(gamestate.flowstate, FLOW_HALFINNINGSTART);
    ASSERT_EQ(PAUSEMENU_GetCurrentMenu(), &lineupmenu);
    EXPECT_EQ(lineuppage.view, LINEUPVIEW_LINEUP);
    EXPECT_EQ(lineuppage.message, LINEUPMESSAGE_NOPITCHERS);
    EXPECT_EQ(lineuppage.replacePinchHitter, 0);
}

// Ball four is booked as intentional when the walk came without a strike,
// whatever plan the batting side had.
TEST_F(FlowStates, AWalkWithoutAStrikeIsIntentional)
{
    struct Case {
        int strikes;
        bool plan;
        int intentional;
    } cases[] = {{0, false, 1}, {0, true, 1}, {2, true, 0}, {1, false, 0}};
    for (const Case &c : cases) {
        SetUp();
        GAMELOG_Reset();
        uint8_t *play = gamestate.play.b;
        play[PLAY_BALLS] = 4;
        play[PLAY_STRIKES] = static_cast<uint8_t>(c.strikes);
        play[PLAY_BALLCALLED] = 1;
        gamestate.plans[0].kind = c.plan ? STRATEGY_WALK : STRATEGY_NONE;
        FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
        gamestate.handler();
        SCOPED_TRACE(c.strikes);
        EXPECT_EQ(batterstat(6), 1);
        EXPECT_EQ(batterstat(7), c.intentional);
        EXPECT_EQ(allowed(6), 1);
        EXPECT_EQ(play[PLAY_PAOVER], 1);
        EXPECT_EQ(logcodes(), (std::vector<int>{GAMELOG_BALL, GAMELOG_WALK}));
        EXPECT_EQ(gamestate.flowstate, FLOW_AFTERBOOKING);
    }
}

// A pitch in the dirt that reaches a left-handed batter's feet on its last
// tick, short of the plate, is a ball: the flow calls it so, and the
// booking must not then make it a hit batter, who would be sent to first
// in the statistics while he stayed in his box and the next batter came up
// beside him.
TEST_F(FlowStates, APitchThatEndsBeforeTheHitIsPlayedStaysABall)
{
    GAMELOG_Reset();
    uint8_t *play = gamestate.play.b;
    play[PLAY_BALLS] = 1;
    play[PLAY_HITBYPITCH] = 1; // marked by the pitch's last step
    play[PLAY_PITCHINFLIGHT] = 1;
    gamestate.ball.live = 1;
    gamestate.ball.stepsToLanding = 0;
    gamestate.ball.position[0] = 60;
    gamestate.ball.position[2] = 34; // not yet past the plate
    FLOW_Goto(FLOW_PITCHRESULT);
    gamestate.handler();
    ASSERT_EQ(gamestate.flowstate, FLOW_BALL);
    gamestate.handler();
    EXPECT_EQ(play[PLAY_BALLS], 2);
    FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
    gamestate.handler();
    EXPECT_EQ(play[PLAY_PAOVER], 0);
    EXPECT_EQ(batterstat(8), 0);
    EXPECT_EQ(allowed(8), 0);
    std::vector<int> codes = logcodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), GAMELOG_HITBYPITCH), 0);
    EXPECT_EQ(codes.back(), GAMELOG_BALL);
}

// A two-strike foul bunt puts the batter out on strikes, for the pitcher
// as well as for him, and the catcher makes the out; a plain two-strike
// foul only adds a foul record.
TEST_F(FlowStates, ATwoStrikeFoulBuntIsAStrikeoutForBoth)
{
    for (bool bunt : {true, false}) {
        SetUp();
        GAMELOG_Reset();
        uint8_t *play = gamestate.play.b;
        play[PLAY_STRIKES] = 3; // the strike added at contact
        play[PLAY_CONTACTKIND] = bunt ? 5 : 2;
        play[PLAY_FOULBALL] = 1;
        FLOW_FoulBall();
        if (bunt)
            gamestate.batter->status |= STATUS_OUT; // what the out of FLOW_FoulBall leaves
        FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
        gamestate.handler();
        SCOPED_TRACE(bunt);
        EXPECT_EQ(play[PLAY_STRIKES], bunt ? 3 : 2);
        EXPECT_EQ(batterstat(17), bunt ? 1 : 0);
        EXPECT_EQ(allowed(17), bunt ? 1 : 0);
        EXPECT_EQ(STATS_Get(0, 0, 1, STAT_PUTOUTS, SPLIT_BATTING), bunt ? 1 : 0);
        EXPECT_EQ(play[PLAY_PAOVER], bunt ? 1 : 0);
        EXPECT_EQ(play[PLAY_ANNOUNCED] & 0x80, 0); // a strikeout keeps the half's batters off base
        std::vector<int> expected = {GAMELOG_FOUL};
        if (bunt)
            expected.push_back(GAMELOG_STRIKEOUTSWINGING);
        EXPECT_EQ(logcodes(), expected);
    }
}

// The third strike's out is the catcher's putout, called or swinging.
TEST_F(FlowStates, AStrikeoutIsTheCatchersPutout)
{
    for (bool swinging : {true, false}) {
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_STRIKES] = 3;
        play[PLAY_STRIKEOUT] = 1;
        play[PLAY_SWINGSTARTED] = swinging ? 1 : 0;
        gamestate.batter->status |= STATUS_OUT;
        FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
        gamestate.handler();
        SCOPED_TRACE(swinging);
        EXPECT_EQ(batterstat(17), 1);
        EXPECT_EQ(STATS_Get(0, 0, 1, STAT_PUTOUTS, SPLIT_BATTING), 1); // the home catcher
        EXPECT_EQ(STATS_Get(0, 1, 1, STAT_PUTOUTS, SPLIT_BATTING), 0);
    }
}

// The batter safe at first while the runner from first is out: a single
// when the runner was thrown out going for more, no hit when the fielders
// chose him over the batter (the fielding code's mark).
TEST_F(FlowStates, ARunnerOutBehindABatterSafeIsAHitUnlessTheFieldersChoseHim)
{
    // The runner's out may be the third, made before the batter reached
    // first: a clean hit is still his single, and the club's hit his and
    // the pitcher's.
    struct Case {
        bool choice;
        int batterbase;
        int singles, hits;
        int log;
    } cases[] = {
        {false, BASE_FIRST, 1, 1, GAMELOG_SINGLE},
        {true, BASE_FIRST, 0, 0, GAMELOG_FIELDERSCHOICE},
        {false, BASE_HOME, 1, 1, GAMELOG_SINGLE},
        {true, BASE_HOME, 0, 0, GAMELOG_FIELDERSCHOICE},
    };
    for (const Case &c : cases) {
        SetUp();
        GAMELOG_Reset();
        uint8_t *play = gamestate.play.b;
        play[PLAY_CONTACTKIND] = 2;
        play[PLAY_OUTS] = c.batterbase == BASE_HOME ? 3 : 1;
        ACTORSTRUCT *b = gamestate.batter, *r = &gamestate.batting[4];
        b->basereached = b->awardbase = static_cast<uint8_t>(c.batterbase);
        r->basereached = BASE_SECOND;
        r->status |= STATUS_OUT;
        gamestate.runners[1] = r;
        play[PLAY_FIELDERSCHOICE] = c.choice ? 1 : 0;
        ASSERT_EQ(FLOW_FieldersChoice(), c.choice ? 1 : 0);
        FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
        gamestate.handler();
        SCOPED_TRACE(testing::Message() << c.choice << " " << c.batterbase);
        EXPECT_EQ(batterstat(1), 1);
        EXPECT_EQ(batterstat(2), c.singles);
        EXPECT_EQ(gamestate.hits[1], c.hits);
        EXPECT_EQ(batterstat(STAT_HITS), c.hits);
        EXPECT_EQ(allowed(STAT_HITS), c.hits);
        EXPECT_EQ(play[PLAY_LINEHITS + 1], c.hits);
        EXPECT_EQ(logcodes().front(), c.log);
    }
}

// A fly caught with fewer than two out is a sacrifice fly (no at-bat) only
// when a run scores on it; a runner who only moved up from second, or a
// catch that made the third out, leaves the batter his at-bat.
TEST_F(FlowStates, ACaughtFlyIsASacrificeOnlyWhenARunScoresOnIt)
{
    struct Case {
        const char *name;
        int from, to, outs, sacflies, atbats, rbi;
    } cases[] = {
        {"runner from third scores", 3, BASE_SCORED, 2, 1, 0, 1},
        {"runner from second to third", 2, BASE_THIRD, 2, 0, 1, 0},
        {"third out", 3, BASE_THIRD, 3, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GAMELOG_Reset();
        rulesplay = RULESPLAYSTRUCT{};
        uint8_t *play = gamestate.play.b;
        play[PLAY_CONTACTKIND] = 1;
        play[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        play[PLAY_SACFLY] = c.outs < 3 ? SACFLY_CAUGHT | SACFLY_LEFT : 0;
        rulesplay.outs = 1;
        rulesplay.runneradvanced = 1;
        gamestate.batter->status |= STATUS_OUT;
        ACTORSTRUCT *r = &gamestate.batting[4];
        r->lineupword |= LINEUP_ONFIELD;
        r->startbase = static_cast<uint8_t>(c.from);
        r->basereached = r->awardbase = r->targetbase = static_cast<uint8_t>(c.to);
        if (c.to == BASE_SCORED)
            r->status |= 1u << STATUS_RUNMARKSHIFT; // home, waiting to count
        gamestate.runners[c.from] = r;
        FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
        gamestate.handler();
        EXPECT_EQ(batterstat(STAT_SACFLY), c.sacflies);
        EXPECT_EQ(batterstat(STAT_ATBAT), c.atbats);
        EXPECT_EQ(batterstat(STAT_RBI), c.rbi);
        EXPECT_EQ(logcodes().front(), GAMELOG_FLYOUT);
    }
}

// The stretch comes once, as the bottom of the seventh begins.
TEST_F(FlowStates, TheStretchComesBeforeTheBottomOfTheSeventhOnly)
{
    struct Case {
        int inning, battingside, next, nextinning;
    } cases[] = {{7, 1, FLOW_SEVENTHSTRETCH, 7},
                 {6, 0, FLOW_HALFINNINGSTART, 7},
                 {7, 0, FLOW_HALFINNINGSTART, 8},
                 {6, 1, FLOW_HALFINNINGSTART, 6}};
    for (const Case &c : cases) {
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        play[PLAY_BATTINGSIDE] = static_cast<uint8_t>(c.battingside);
        play[PLAY_OUTS] = 3;
        gamestate.runs[0] = gamestate.runs[1] = 1;
        FLOW_Goto(FLOW_SIDECHANGE);
        gamestate.handler();
        SCOPED_TRACE(c.inning * 10 + c.battingside);
        EXPECT_EQ(gamestate.flowstate, c.next);
        EXPECT_EQ(play[PLAY_INNING], c.nextinning);
        if (c.next == FLOW_SEVENTHSTRETCH) {
            gamestate.handler();
            EXPECT_EQ(gamestate.flowstate, FLOW_HALFINNINGSTART);
        }
    }
}

// A player hurt during a play: his notice waits, unseen, for the ball to
// be dead. The end of the play makes it dead, the notice shows its time
// and goes, and the after-play state (which holds while the notice is up)
// moves on. A ball never made dead would hold the game for ever.
TEST_F(FlowStates, AnInjuryNoticeShowsOnceThePlayIsOver)
{
    OVERLAY_Init();
    uint8_t *play = gamestate.play.b;
    play[PLAY_OUTS] = 1;
    gamestate.runners[0] = nullptr;
    OVERLAY_StoreInjury(0, 4);
    ASSERT_TRUE(OVERLAY_IsShown(OVERLAY_ID_INJURY));
    OVERLAY_Update();
    EXPECT_EQ(play[PLAY_DEADBALL], 0);
    FLOW_Goto(FLOW_PLAYCOMMENT);
    int ticks = 0;
    while (gamestate.flowstate != FLOW_BOOKPLATEAPPEARANCE && ticks < 2000) {
        gamestate.handler();
        OVERLAY_Update();
        ticks++;
    }
    EXPECT_EQ(gamestate.flowstate, FLOW_BOOKPLATEAPPEARANCE);
    EXPECT_FALSE(OVERLAY_IsShown(OVERLAY_ID_INJURY));
    EXPECT_GT(ticks, 300); // the notice was on screen for its time
    FLOW_StartDelivery(0);
    EXPECT_EQ(play[PLAY_DEADBALL], 0); // live again from the delivery
}

// The final scene lets go once the game's summary is over: after 600
// ticks, or 240 with a continue press; a season simulation ends at once.
TEST_F(FlowStates, TheFinalSceneEndsTheGameAfterTheSummary)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_INNING] = 9;
    play[PLAY_OUTS] = 3;
    gamestate.runs[0] = 2;
    gamestate.runs[1] = 1;
    FLOW_Goto(FLOW_SIDECHANGE);
    gamestate.handler(); // game over: the hold and the summary begin
    EXPECT_EQ(gamestate.flowstate, FLOW_PLAYERSGATHER);
    EXPECT_EQ(play[PLAY_ENDHOLD], 1);
    EXPECT_EQ(play[PLAY_ENDSUMMARY], 1);
    FLOW_Goto(FLOW_ENDOFGAME);
    int ticks = 0;
    while (play[PLAY_RUNSTATE] == RUNSTATE_RUNNING && ticks < 5000) {
        gamestate.handler();
        ticks++;
    }
    EXPECT_EQ(play[PLAY_RUNSTATE], RUNSTATE_ENDED);
    EXPECT_GE(ticks, 600);
    EXPECT_LE(ticks, 602);
    EXPECT_EQ(play[PLAY_ENDHOLD], 0);

    SetUp();
    play[PLAY_SEASONSIM] = 1;
    play[PLAY_ENDHOLD] = 1;
    play[PLAY_ENDSUMMARY] = 1;
    FLOW_Goto(FLOW_ENDOFGAME);
    gamestate.handler();
    EXPECT_EQ(play[PLAY_RUNSTATE], RUNSTATE_ENDED);
}

// The field zone of a ground point: short balls, foul ground, the lines,
// the deep outfield and the infield wedges.
TEST_F(FlowStates, BallZones)
{
    // A point at distance d along heading a (0 along the first-base line,
    // 256 to centre field) in 1024 steps per turn, from the zone's angle.
    auto at = [](int a, int d, int32_t p[2]) {
        double t = (a - 128) * 2 * 3.14159265358979 / 1024.0;
        p[0] = static_cast<int32_t>(-d * std::sin(t));
        p[1] = static_cast<int32_t>(d * std::cos(t));
    };
    struct Case {
        int a, d, contact, zone;
    } cases[] = {
        {256, 400, 4, 9},  {256, 400, 3, -1}, {60, 1000, 1, -3},  {950, 1000, 1, -1}, {130, 1500, 1, 7},
        {380, 1500, 1, 7}, {180, 2500, 1, 1}, {256, 2500, 1, 0},  {330, 2500, 1, 2},  {256, 700, 2, 8},
        {170, 1500, 2, 3}, {220, 1500, 2, 4}, {300, 1500, 2, 6},  {350, 1500, 2, 5},
    };
    for (const Case &c : cases) {
        gamestate.play.b[PLAY_CONTACTKIND] = static_cast<uint8_t>(c.contact);
        int32_t p[2];
        at(c.a, c.d, p);
        SCOPED_TRACE(testing::Message() << c.a << " " << c.d);
        EXPECT_EQ(RULES_BallZone(p[0], p[1], 0), c.zone);
        EXPECT_EQ(RULES_BallZone(0, 0, 1), c.zone); // the query gives the last zone
    }
}

// The winners gather: after a walk-off the batting side at home plate,
// otherwise the fielding side on the mound.
TEST_F(FlowStates, TheWinnersGatherAtHomeAfterAWalkOff)
{
    FIELDER_InitFieldPoints();
    struct Case {
        int batting;
        const int32_t *point;
    } cases[] = {
        {0, gamestate.fieldpoints.bases[0]},
        {1, gamestate.fieldpoints.spots[FIELDSPOT_MOUND]},
    };
    for (const Case &c : cases) {
        uint8_t *play = gamestate.play.b;
        play[PLAY_INNING] = 9;
        play[PLAY_BATTINGSIDE] = static_cast<uint8_t>(c.batting);
        gamestate.runs[0] = 4;
        gamestate.runs[1] = 3;
        gamestate.fieldpoints.flowpoint[0] = gamestate.fieldpoints.flowpoint[2] = 999;
        FLOW_Goto(FLOW_PLAYERSGATHER);
        gamestate.handler();
        EXPECT_EQ(gamestate.flowstate, FLOW_CELEBRATIONSTART) << c.batting;
        EXPECT_EQ(gamestate.fieldpoints.flowpoint[0], c.point[0]) << c.batting;
        EXPECT_EQ(gamestate.fieldpoints.flowpoint[2], c.point[2]) << c.batting;
    }
}

// The celebration waits for the winners' continue; when the computer won,
// a person on the losing side may skip it.
TEST_F(FlowStates, AnybodyMaySkipTheComputersCelebration)
{
    struct Case {
        int slotside;    // the keyboard's side
        int ends;
    } cases[] = {{1, 1}, {0, 1}};
    for (const Case &c : cases) {
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_INNING] = 9;
        play[PLAY_OUTS] = 3;
        gamestate.runs[0] = 3; // the home side won
        gamestate.runs[1] = 1;
        play[PLAY_CONTROLSIDE] = static_cast<uint8_t>(c.slotside);
        FLOW_Goto(FLOW_CELEBRATION);
        gamestate.handler();
        EXPECT_EQ(gamestate.flowstate, FLOW_CELEBRATION) << c.slotside;
        gamestate.slots[0].newpressed = 0x10;
        gamestate.handler();
        EXPECT_EQ(gamestate.flowstate == FLOW_ENDOFGAME, c.ends == 1) << c.slotside;
    }
}

// The bat meets the ball at the plate, often a little behind a foul line:
// the launch starts from that point slid into the fair quadrant (x <= 0,
// z >= 0), for the game's contact state and the pitch harness alike.
TEST(FlowContact, TheContactPointIsBroughtIntoTheFairQuadrant)
{
    struct {
        int32_t ball[3], launch[3];
    } cases[] = {
        {{-10, 40, 30}, {-10, 40, 30}}, // fair: as it is
        {{-20, 40, -6}, {-26, 40, 0}},  // behind the first-base line
        {{8, 40, 20}, {0, 40, 28}},     // behind the third-base line
        {{5, 30, -3}, {0, 30, 2}},      // behind both: first along x, then z
        {{3, 30, -9}, {-6, 30, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        int32_t out[3];
        FLOW_FairContactPoint(c.ball, out);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(out[k], c.launch[k]) << c.ball[0] << "," << c.ball[2] << " axis " << k;
    }
}

// The ball off the bat: the crowd hears it, and the contact call's far
// flag follows how fast it goes across the ground.
TEST_F(FlowStates, TheBallHitTellsTheCrowdAndTheCallHowHard)
{
    BALLSTRUCT &b = gamestate.ball;
    struct {
        int32_t vx, vz;
        int far;
    } speeds[] = {{-20, 20, 0}, {0, 36, 0}, {-30, 30, 1}, {0, 37, 1}};
    for (const auto &v : speeds) {
        b.velocity16[0] = v.vx * 65536;
        b.velocity16[2] = v.vz * 65536;
        EXPECT_EQ(FLOW_HitFar(), v.far) << v.vx << "," << v.vz;
    }
    crowdstate.hitflag = 0;
    FIELDER_InitFieldPoints();
    b.position[1] = 40;
    b.position[2] = 60;
    FLOW_Goto(FLOW_BALLHIT);
    gamestate.handler();
    EXPECT_EQ(gamestate.flowstate, FLOW_BALLINPLAY);
    EXPECT_EQ(crowdstate.hitflag, 1);
}

// A finished game left from its final scene by the pause menu's quit has
// ended all the same: no suspended game is kept of it.
TEST_F(FlowStates, AQuitAfterTheGameIsOverEndsTheGame)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_INNING] = 9;
    play[PLAY_OUTS] = 3;
    play[PLAY_SEASONSIM] = 1;
    gamestate.runs[0] = 3;
    FLOW_Goto(FLOW_CELEBRATION);
    play[PLAY_RUNSTATE] = RUNSTATE_QUIT;
    GAME_FinishGame();
    EXPECT_EQ(play[PLAY_RUNSTATE], RUNSTATE_ENDED);
    EXPECT_EQ(SAVE_GetGameImage(), nullptr);
}

} // namespace

namespace {

// Runners on the bases with real runs: the batter at home and whoever
// stands on first, second or third.
struct FlowAwards : FlowStates {
    MOTIONKITFOLDER motionkit;
    void SetUp() override
    {
        FlowStates::SetUp();
        ASSERT_TRUE(motionkit.ok);
        MOTION_Init();
        FIELDER_InitFieldPoints();
        for (ACTORSTRUCT &a : gamestate.actors)
            a.lineupword |= LINEUP_ONFIELD;
        for (int k = 0; k < GAME_RUNNERSLOTS; k++)
            gamestate.runners[k] = nullptr;
    }
    ACTORSTRUCT *on(int base)
    {
        ACTORSTRUCT *r = base == 0 ? gamestate.batter : &gamestate.batting[4 + base];
        const int32_t *p = RULES_BasePoint(base);
        for (int k = 0; k < 3; k++)
            r->position[k] = p[k];
        r->basereached = r->startbase = r->awardbase = static_cast<uint8_t>(base);
        r->targetbase = static_cast<uint8_t>(base);
        gamestate.runners[base] = r;
        return r;
    }
    // Middling fielders of the home club at their spots.
    void middlingfielders(void)
    {
        for (int slot = 0; slot < 10; slot++) {
            ACTORSTRUCT &f = gamestate.fielding[slot];
            for (int k = 0; k < 3; k++)
                f.position[k] = gamestate.fieldpoints.spots[slot][k];
            f.card = &gamestate.cards[0][slot];
            for (int field : {15, 16, 17, 19, 20, 21, 22, 23})
                PLAYERDB_SetCardField(f.card, field, 50);
        }
    }
    // Ticks of the runs and the state until it hands over to
    // FLOW_PLAYCOMMENT.
    int play(int limit)
    {
        int ticks = 0;
        while (gamestate.flowstate != FLOW_PLAYCOMMENT && ticks < limit) {
            GAME_ActorsTick();
            gamestate.handler();
            ticks++;
        }
        return ticks;
    }
};

// A ball that bounces out of the park: the batter to second, every runner
// two bases on. The runner from first may stand anywhere short of second,
// aiming at it and not running: off his base in his lead stance, or where
// he pulled up. Such a runner was taken for one already on his way, never
// sent, and the play waited on him for good.
TEST_F(FlowAwards, AGroundRuleDoubleMovesEveryoneTwoBases)
{
    struct Case {
        const char *first;
        int32_t off; // units from first base toward second
    } cases[] = {{"on his base", 0}, {"off it in his lead stance", 96}, {"pulled up halfway", 720}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        SetUp();
        ACTORSTRUCT *batter = on(0), *first = on(1), *third = on(3);
        if (c.off != 0) {
            const int32_t *from = RULES_BasePoint(BASE_FIRST), *to = RULES_BasePoint(BASE_SECOND);
            int32_t span = RULES_GroundDistance(from, to);
            for (int k = 0; k < 3; k += 2)
                first->position[k] = from[k] + (to[k] - from[k]) * c.off / span;
            first->targetbase = BASE_SECOND;
        }
        gamestate.play.b[PLAY_GROUNDRULE] = 1;
        FLOW_Goto(FLOW_GROUNDRULEDOUBLE);
        play(4000);
        EXPECT_EQ(gamestate.flowstate, FLOW_PLAYCOMMENT);
        EXPECT_EQ(batter->basereached, BASE_SECOND);
        EXPECT_EQ(first->basereached, BASE_THIRD);
        EXPECT_GE(third->basereached, BASE_SCORED); // home, and off to the dugout
    }
}

// A pitch-out with the bases empty, caught by a computer catcher: his
// throw choice names home, his own base, for the batter in the box, and
// nobody is left to play on; the play ends as when he holds the ball,
// wherever he caught it and whether or not a cover man was named for home.
TEST_F(FlowAwards, AComputerCatcherWithAPitchOutAndNobodyOnEndsThePlay)
{
    struct Case {
        const char *where;
        int32_t x, z;     // from the plate
        bool homecovered; // the catcher named as home's cover man
    } cases[] = {
        {"on the plate", 0, 0, true},
        {"wide of the plate, where the pitch-out is caught", 144, -144, false},
        {"wide of the plate, home his to cover", 144, -144, true},
        {"up the line, well off the plate", 0, 400, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        ASSERT_NE(gamestate.fielding, nullptr);
        middlingfielders();
        ACTORSTRUCT *batter = on(0);
        batter->position[0] = batter->position[2] = -48; // in the box, off the plate
        batter->card = &gamestate.cards[1][3];
        PLAYERDB_SetCardField(batter->card, 22, 50);
        ACTORSTRUCT *catcher = gamestate.catcher;
        ASSERT_NE(catcher, nullptr);
        const int32_t *home = RULES_BasePoint(0);
        catcher->position[0] = home[0] + c.x;
        catcher->position[1] = home[1];
        catcher->position[2] = home[2] + c.z;
        catcher->control = nullptr;
        gamestate.holder = catcher;
        gamestate.ball.live = 0;
        gamestate.play.b[PLAY_PITCHKIND] = PITCHKIND_POUT;
        gamestate.play.b[PLAY_RUNPHASE] = 3;
        gamestate.play.b[PLAY_INFIELDPRESET] = 1; // the infield in, as the catcher found it
        gamestate.coverers[0] = c.homecovered ? catcher : nullptr;
        FLOW_Goto(FLOW_PLAYON);
        int ticks = play(600);
        EXPECT_EQ(gamestate.flowstate, FLOW_PLAYCOMMENT) << "still in state " << int(gamestate.flowstate);
        EXPECT_LE(ticks, FIELDER_HOLDWAIT + 10);
        EXPECT_EQ(gamestate.holder, catcher);
    }
}

// A person's fielder holding the ball off his base with the runners
// settled, the throw choice naming the base he covers: the play waits for
// the person (until the computer throws for him), where a computer fielder
// would keep the ball and end it. With the choice to hold the ball and no
// key pressed, the play ends after the holder's wait.
TEST_F(FlowAwards, APersonsFielderHoldingTheBallOffHisBaseWaitsForThePerson)
{
    struct Case {
        const char *choice;
        int base;
        bool ends;
    } cases[] = {
        {"throw to first", BASE_FIRST, false},
        {"hold the ball", THROW_HOLD, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        SetUp();
        for (int slot = 0; slot < 10; slot++) {
            ACTORSTRUCT &f = gamestate.fielding[slot];
            for (int k = 0; k < 3; k++)
                f.position[k] = gamestate.fieldpoints.spots[slot][k];
        }
        gamestate.play.b[PLAY_CONTROLSIDE] = 0; // the home side fields
        ACTORSTRUCT *batter = on(0);
        batter->position[0] = batter->position[2] = -48; // at the plate, the play before him over
        batter->targetbase = BASE_HOME;
        ACTORSTRUCT *first = FIELDER_Get(SLOT_FIRST);
        ASSERT_NE(first, nullptr);
        const int32_t *bag = RULES_BasePoint(BASE_FIRST);
        first->position[0] = bag[0] - 200; // off the bag, toward second
        first->position[2] = bag[2] + 200;
        CONTROL_Attach(first, CONTROL_Slot(0));
        gamestate.holder = first;
        gamestate.ball.live = 0;
        gamestate.play.b[PLAY_RUNPHASE] = 3;
        gamestate.play.b[PLAY_THROWTARGET] = static_cast<uint8_t>(c.base);
        FLOW_Goto(FLOW_PLAYON);
        int ticks = play(FIELDER_HOLDWAIT + 60);
        EXPECT_EQ(gamestate.flowstate == FLOW_PLAYCOMMENT, c.ends) << "after " << ticks << " ticks";
        EXPECT_EQ(gamestate.holder, first);
        CONTROL_ResetSlots();
    }
}

// A person's catcher keeps the ball behind the plate after a ball in play
// while the batter-runner stands stranded off first, past the bag or a few
// steps toward second. Nothing moves, so the runner goes back once the play
// has gone quiet, and with him on the bag the catcher's play ends.
TEST_F(FlowAwards, APersonsCatcherKeepingTheBallEndsThePlayOnceTheBatterRunnerIsBack)
{
    struct Case {
        const char *where;
        int32_t x, z;
        int target;
    } cases[] = {
        {"past the bag", -20, 1560, BASE_FIRST},
        {"toward second", -260, 1424, BASE_SECOND},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        RULES_ResetBaseRunning();
        middlingfielders();
        gamestate.play.b[PLAY_CONTROLSIDE] = 0; // the home side fields
        ACTORSTRUCT *batter = on(0);
        batter->basereached = batter->awardbase = BASE_FIRST;
        batter->targetbase = static_cast<uint8_t>(c.target);
        batter->position[0] = c.x;
        batter->position[2] = c.z;
        batter->card = &gamestate.cards[1][3];
        PLAYERDB_SetCardField(batter->card, 22, 50);
        PLAYERDB_SetCardField(batter->card, 23, 50);
        ACTORSTRUCT *catcher = gamestate.catcher;
        CONTROL_Attach(catcher, CONTROL_Slot(0));
        catcher->motion.flags |= MOTIONFLAG_LOCK; // he only holds the ball: no throw starts
        gamestate.holder = catcher;
        for (int k = 0; k < 3; k++)
            gamestate.ball.position[k] = catcher->position[k];
        gamestate.ball.live = 0;
        gamestate.ball.kind = BALLKIND_BATTED; // he fielded it himself
        gamestate.play.b[PLAY_CONTACTKIND] = 2;
        gamestate.play.b[PLAY_RUNPHASE] = 3;
        FLOW_Goto(FLOW_PLAYON);
        int ticks = play(3000);
        EXPECT_EQ(gamestate.flowstate, FLOW_PLAYCOMMENT) << "still in state " << int(gamestate.flowstate);
        EXPECT_LE(ticks, BASERUN_QUIETLIMIT + 100);
        EXPECT_EQ(gamestate.holder, catcher);
        EXPECT_EQ(batter->basereached, BASE_FIRST);
        EXPECT_EQ(RULES_RunnerHoldsBase(batter), 1);
        CONTROL_ResetSlots();
    }
}

// A fly ball that never bounced in play (over the fence, or off the wall
// foul) left its mark as a catchable fly behind it, and at the next pitch
// the runners took it for a fly still in the air. On a pitch-out the runner
// off first in his lead stance pulled up where he stood on every tick, each
// fly-ball choice keeping the play from going quiet, while the pitcher with
// the ball waited on him for good. The next pitch starts without the mark:
// he goes back, and the play ends.
TEST_F(FlowAwards, AFlyThatNeverBouncedLeavesNoMarkOnTheNextPitch)
{
    RULES_ResetBaseRunning();
    middlingfielders();
    ACTORSTRUCT *batter = on(0);
    batter->position[0] = batter->position[2] = -48; // in the box
    ACTORSTRUCT *first = on(1);
    first->card = &gamestate.cards[1][4];
    PLAYERDB_SetCardField(first->card, 22, 50);
    PLAYERDB_SetCardField(first->card, 23, 50);
    first->position[0] = -174; // in his lead, toward second
    first->position[2] = 1424;
    first->targetbase = BASE_NONE;
    gamestate.play.b[PLAY_CATCHABLE] = 1; // the fly before this pitch
    FLOW_PrePitchReset();
    ACTORSTRUCT *pitcher = gamestate.pitcher;
    ASSERT_NE(pitcher, nullptr);
    gamestate.holder = pitcher; // the pitch-out is back with him
    pitcher->motion.flags |= MOTIONFLAG_LOCK; // he only holds the ball: no throw starts
    for (int k = 0; k < 3; k++)
        gamestate.ball.position[k] = pitcher->position[k];
    gamestate.ball.live = 0;
    gamestate.play.b[PLAY_PITCHKIND] = PITCHKIND_POUT;
    gamestate.play.b[PLAY_RUNPHASE] = 3;
    FLOW_Goto(FLOW_PLAYON);
    int ticks = play(3000);
    EXPECT_EQ(gamestate.flowstate, FLOW_PLAYCOMMENT) << "still in state " << int(gamestate.flowstate);
    EXPECT_LE(ticks, BASERUN_QUIETLIMIT + 100);
    EXPECT_EQ(first->basereached, BASE_FIRST);
    EXPECT_EQ(RULES_RunnerHoldsBase(first), 1);
}

// A batted ball ruled foul kept its ruling into the pitches after it, so
// that a pickoff throw that got away in a later at-bat was called foul on
// its first tick: the runners were sent back and no run could score. The
// next pitch starts without the ruling.
TEST_F(FlowAwards, ALooseThrowAfterAFoulIsNotCalledFoul)
{
    RULES_ResetBaseRunning();
    middlingfielders();
    ACTORSTRUCT *batter = on(0);
    batter->position[0] = batter->position[2] = -48; // in the box
    on(1);
    gamestate.ball.ruled = 1; // the last batted ball rolled foul
    FLOW_PrePitchReset();
    gamestate.holder = nullptr; // the pickoff throw to first got by
    gamestate.ball.kind = BALLKIND_LOOSE;
    gamestate.ball.live = 1;
    gamestate.ball.airborne = 0;
    FLOW_Goto(FLOW_BALLINPLAY); // where a loose ball goes
    play(1);
    EXPECT_EQ(gamestate.play.b[PLAY_FOULBALL], 0);
}

// A thrown ball out of play: one base beyond the base each was running to.
TEST_F(FlowAwards, AThrowOutOfPlayGivesOneBaseBeyondTheTarget)
{
    ACTORSTRUCT *batter = on(0), *second = on(2);
    batter->targetbase = BASE_FIRST;  // on his way to first
    second->targetbase = BASE_THIRD;  // on his way to third
    gamestate.play.b[PLAY_ONEBASE] = 1;
    FLOW_Goto(FLOW_ONEBASEAWARD);
    play(4000);
    EXPECT_EQ(gamestate.flowstate, FLOW_PLAYCOMMENT);
    EXPECT_EQ(batter->basereached, BASE_SECOND);
    EXPECT_GE(second->basereached, BASE_SCORED);
}

} // namespace

namespace {

// The play after the awards: runs, the settling and the booking, up to the
// state that chooses the next pitch or batter.
struct FlowScenes : FlowAwards {
    std::vector<std::string> events;
    static FlowScenes *current;
    void SetUp() override
    {
        FlowAwards::SetUp();
        OVERLAY_Init();
        GAMELOG_Reset();
        rulesplay.outs = rulesplay.runs = rulesplay.runneradvanced = 0;
        current = this;
        flowannouncetrace = [](int, const char *name) { current->events.push_back(name); };
    }
    void TearDown() override { flowannouncetrace = nullptr; }
    // Runs the state machine until it reaches `state`.
    int runto(int state, int limit)
    {
        int ticks = 0;
        while (gamestate.flowstate != state && ticks < limit) {
            GAME_ActorsTick();
            gamestate.handler();
            OVERLAY_Update();
            ticks++;
        }
        return ticks;
    }
    bool said(const char *name) const
    {
        for (const std::string &e : events)
            if (e == name)
                return true;
        return false;
    }
    static int count(const std::vector<int> &codes, int code)
    {
        int n = 0;
        for (int c : codes)
            n += c == code;
        return n;
    }
};
FlowScenes *FlowScenes::current = nullptr;

// Ball four with the bases loaded forces the runner from third home: the
// run counts for the visitors and is the batter's run batted in.
TEST_F(FlowScenes, ABasesLoadedWalkForcesInARunBattedIn)
{
    ACTORSTRUCT *batter = on(0), *first = on(1), *second = on(2), *third = on(3);
    uint8_t *play = gamestate.play.b;
    play[PLAY_BALLS] = 4;
    play[PLAY_BALLCALLED] = 1;
    FLOW_Goto(FLOW_BALLFOUR);
    runto(FLOW_AFTERBOOKING, 6000);
    ASSERT_EQ(gamestate.flowstate, FLOW_AFTERBOOKING);
    EXPECT_EQ(batter->basereached, BASE_FIRST);
    EXPECT_EQ(first->basereached, BASE_SECOND);
    EXPECT_EQ(second->basereached, BASE_THIRD);
    EXPECT_GE(third->basereached, BASE_SCORED);
    EXPECT_EQ(gamestate.runs[1], 1);
    EXPECT_EQ(play[PLAY_LINESCORE + GAME_LINESCOREINNINGS * 1], 1);
    EXPECT_EQ(batterstat(6), 1);
    EXPECT_EQ(batterstat(11), 1);
    EXPECT_EQ(play[PLAY_PAOVER], 1);
    EXPECT_EQ(play[PLAY_ANNOUNCED] & 0x80, 0x80); // the half is no longer three up, three down
    std::vector<int> codes = logcodes();
    EXPECT_EQ(count(codes, GAMELOG_WALK), 1);
    EXPECT_EQ(count(codes, GAMELOG_RUN), 1);
    // Level or ahead after the walk: only the visitors.
    EXPECT_EQ(gamestate.leadheld[1], 2);
    EXPECT_EQ(gamestate.leadheld[0], 0);
}

// A home run: the batter trots round the bases behind the runners, every
// one of them scores, the batter is credited with the home run and a run
// batted in for each, and the announcer calls it.
TEST_F(FlowScenes, AHomeRunTrotScoresEveryRunner)
{
    ACTORSTRUCT *batter = on(0), *first = on(1), *third = on(3);
    uint8_t *play = gamestate.play.b;
    play[PLAY_CONTACTKIND] = 1;
    play[PLAY_LONGBALLCALL] = 1;
    play[PLAY_COMMENTFLAGS] = 3;
    RULES_SetForces();
    FLOW_Goto(FLOW_HOMERUN);
    runto(FLOW_AFTERBOOKING, 20000);
    ASSERT_EQ(gamestate.flowstate, FLOW_AFTERBOOKING);
    for (ACTORSTRUCT *r : {batter, first, third})
        EXPECT_GE(r->basereached, BASE_SCORED);
    EXPECT_EQ(gamestate.runs[1], 3);
    EXPECT_EQ(gamestate.homeruns[1], 1);
    EXPECT_EQ(batterstat(5), 1);
    EXPECT_EQ(batterstat(11), 3);
    EXPECT_EQ(allowed(5), 1);
    std::vector<int> codes = logcodes();
    EXPECT_EQ(count(codes, GAMELOG_HOMERUN), 1);
    EXPECT_EQ(count(codes, GAMELOG_RUN), 3);
    for (const char *name : {"Homerun", "PlayHomerComment", "PlayHitComment", "GoodHittingComment"})
        EXPECT_TRUE(said(name)) << name;
}

// The ball clears the fence while the runner from second is sliding head
// first into third: the trot waits out his slide and takes him home with
// the others, whether the slide comes to rest on the bag itself or short
// of it. On the bag his arrival was never booked (the slide's own check is
// the live play's), and the trot sent him to third on every tick for good.
TEST_F(FlowScenes, ARunnerSlidingWhenTheBallLeavesTheParkScoresInTheTrot)
{
    const int32_t *third = RULES_BasePoint(BASE_THIRD);
    int facing = FIELDER_AngleTo(RULES_BasePoint(BASE_SECOND), third);
    // Where a head-first slide begun at `from` comes to rest.
    auto slidefrom = [&](ACTORSTRUCT *r, const int32_t from[3], bool play) {
        for (int k = 0; k < 3; k++)
            r->position[k] = from[k];
        r->runticks = 0;
        r->targetbase = BASE_THIRD;
        r->motion.facing = facing;
        MOTION_StartEx(r, MOTION_HEADFIRST, MOTION_KEEPFACING, 0, FIXED_ONE, FIXED_ONE);
        r->lineupword |= RUNNER_HEADFIRST;
        ASSERT_NE(r->motion.flags & MOTIONFLAG_LOCK, 0u) << "a slide locks his motion";
        for (int tick = 0; !play && !(r->motion.flags & MOTIONFLAG_ENDED) && tick < 600; tick++)
            MOTION_Advance(&r->motion, r->position);
    };
    for (int shortof : {0, 20}) {
        SCOPED_TRACE(testing::Message() << shortof << " units short of the bag");
        SetUp();
        ACTORSTRUCT *batter = on(0), *first = on(1), *second = on(2);
        // The slide's length, then a start that brings him to rest on the
        // bag (or `shortof` units before it along his line).
        slidefrom(second, third, false);
        int32_t start[3] = {2 * third[0] - second->position[0], 0, 2 * third[2] - second->position[2]};
        int32_t length = RULES_GroundDistance(start, third);
        ASSERT_GT(length, 100);
        for (int k : {0, 2})
            start[k] += static_cast<int32_t>((static_cast<int64_t>(start[k]) - third[k]) * shortof / length);
        slidefrom(second, start, false);
        ASSERT_EQ(RULES_GroundDistance(second->position, third), shortof);
        second->basereached = BASE_SECOND;
        second->lineupword &= ~RUNNER_HEADFIRST;
        // The ball leaves the park with him on his way down.
        slidefrom(second, start, true);
        uint8_t *play = gamestate.play.b;
        play[PLAY_CONTACTKIND] = 1;
        play[PLAY_OUTS] = 1;
        RULES_SetForces();
        FLOW_Goto(FLOW_HOMERUN);
        runto(FLOW_AFTERBOOKING, 20000);
        ASSERT_EQ(gamestate.flowstate, FLOW_AFTERBOOKING) << "the trot never ended";
        for (ACTORSTRUCT *r : {batter, first, second})
            EXPECT_GE(r->basereached, BASE_SCORED);
        EXPECT_EQ(gamestate.runs[1], 3);
    }
}

// Two out, a runner from first thrown out stealing on ball one: the third
// out ends the half-inning, but the plate appearance goes on, so the same
// batter leads off the side's next inning (his count starts afresh when
// he comes up).
TEST_F(FlowScenes, CaughtStealingForTheThirdOutKeepsTheBatterUp)
{
    on(0);
    ACTORSTRUCT *first = on(1);
    uint8_t *play = gamestate.play.b;
    play[PLAY_OUTS] = 2;
    play[PLAY_BALLS] = 1;
    play[PLAY_BALLCALLED] = 1;
    play[PLAY_ORDERPLACE + 1] = 3;
    gamestate.batter = FLOW_UpcomingBatter(1, 0);
    gamestate.runners[0] = gamestate.batter;
    ACTORSTRUCT *up = gamestate.batter;
    // Tagged out at second.
    first->targetbase = BASE_SECOND;
    RULES_RecordOut(first);
    ASSERT_EQ(play[PLAY_OUTS], 3);
    FLOW_Goto(FLOW_PLAYCOMMENT);
    runto(FLOW_HALFINNINGOVER, 2000);
    ASSERT_EQ(gamestate.flowstate, FLOW_HALFINNINGOVER);
    EXPECT_EQ(play[PLAY_PAOVER], 0);
    std::vector<int> codes = logcodes();
    EXPECT_EQ(count(codes, GAMELOG_CAUGHTFROMFIRST), 1);
    EXPECT_EQ(count(codes, GAMELOG_BALL), 1);
    EXPECT_EQ(STATS_Get(1, first->lineupword & 0x1F, 1, 14, SPLIT_BATTING), 1);
    EXPECT_TRUE(said("StealColor"));
    EXPECT_TRUE(said("PlayLastOutComment"));
    // Next time the visitors bat, he is up again.
    EXPECT_EQ(play[PLAY_ORDERPLACE + 1], 3);
    EXPECT_EQ(FLOW_UpcomingBatter(1, 0), up);
}

// Strike three while the runner from first is off on a steal: with one
// out the catcher plays on him, with two the strikeout is the third out
// and the play ends at once. It was played on with two out as well, and a
// throw that beat the runner made a fourth out in the half, the batter's
// booked after it as he walked off (a 14-inning game whose home pitcher
// had 14.1 innings). A pitch-out is played on, or not, the same way.
TEST_F(FlowScenes, StrikeThreeWithTwoOutEndsThePlayThoughARunnerSteals)
{
    struct Case {
        int outs;
        bool pitchout;
        int next;
    } cases[] = {
        {1, false, FLOW_PLAYON},
        {2, false, FLOW_PLAYCOMMENT},
        {1, true, FLOW_PLAYON},
        {2, true, FLOW_PLAYCOMMENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.outs << " out, pitch-out " << c.pitchout);
        SetUp();
        middlingfielders();
        on(0);
        ACTORSTRUCT *first = on(1);
        uint8_t *play = gamestate.play.b;
        play[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        if (c.pitchout)
            play[PLAY_PITCHKIND] = PITCHKIND_POUT;
        else
            RULES_SendRunners(BASE_SECOND);
        ASSERT_EQ(RULES_StealUnderway(nullptr), c.pitchout ? 0 : 1);
        play[PLAY_STRIKES] = 2;
        FLOW_Goto(FLOW_STRIKE);
        gamestate.handler();
        ASSERT_EQ(play[PLAY_STRIKEOUT], 1);
        ASSERT_EQ(gamestate.flowstate, FLOW_AFTERCOUNT);
        gamestate.handler();
        EXPECT_EQ(gamestate.flowstate, c.next);
        EXPECT_FALSE(RULES_IsOut(first));
        EXPECT_EQ(play[PLAY_OUTS], c.outs) << "the batter's out is booked as he walks off";
    }
}

// The pitch leaves with the pitcher's own delivery kind.
TEST_F(FlowAwards, TheDeliveryTakesThePitchersDeliveryKind)
{
    FIELDER_InitFieldPoints();
    for (int kind : {5, 2}) {
        SetUp();
        FIELDER_InitFieldPoints();
        gamestate.play.b[PLAY_PITCHER] = 1; // the home pitcher, roster slot 1
        PLAYERDB_SetPitcherField(&gamestate.ratings[0][1], 52, kind);
        gamestate.play.b[PLAY_OFFENCESLOT] = gamestate.play.b[PLAY_DEFENCESLOT] = 8; // no strategy menu open
        // The computer's pitcher set, his pitch chosen: it goes now.
        gamestate.play.b[PLAY_PITCHKIND] = 0;
        gamestate.pitcher->actionstatus = PITCHERSTATUS_SET;
        FLOW_Goto(FLOW_DELIVERY);
        gamestate.handler();
        ASSERT_EQ(gamestate.flowstate, FLOW_PITCHRESULT) << kind;
        EXPECT_EQ(gamestate.play.b[PLAY_DELIVERYKIND], kind);
    }
}

// The camera and the overlays follow the at-bat phase and the breaks: the
// batter up and each next pitch open the phase and end a break, the
// delivery ends the phase, and a home run's trot and the play's aftermath
// are a break.
TEST_F(FlowScenes, TheAtBatPhaseLastsUntilTheDeliveryAndABreakFollowsThePlay)
{
    uint8_t *play = gamestate.play.b;
    struct {
        const char *what;
        void (*step)(void);
    } opens[] = {{"batter announced", [] {
                      FLOW_Goto(FLOW_BATTERANNOUNCED);
                      gamestate.handler();
                  }},
                 {"next pitch", FLOW_PrePitchReset}};
    for (const auto &o : opens) {
        play[PLAY_ATBATPHASE] = 0;
        play[PLAY_BREAK] = 1;
        o.step();
        EXPECT_EQ(play[PLAY_ATBATPHASE], 1) << o.what;
        EXPECT_EQ(play[PLAY_BREAK], 0) << o.what;
    }

    // The computer's pitcher set, his pitch chosen: it goes now.
    gamestate.play.b[PLAY_PITCHER] = 1;
    gamestate.play.b[PLAY_OFFENCESLOT] = gamestate.play.b[PLAY_DEFENCESLOT] = 8; // no strategy menu open
    gamestate.play.b[PLAY_PITCHKIND] = 0;
    gamestate.pitcher->actionstatus = PITCHERSTATUS_SET;
    FLOW_Goto(FLOW_DELIVERY);
    gamestate.handler();
    ASSERT_EQ(gamestate.flowstate, FLOW_PITCHRESULT);
    EXPECT_EQ(play[PLAY_ATBATPHASE], 0);
    EXPECT_EQ(play[PLAY_BREAK], 0);

    // Over the wall: from the trot to the bookkeeping, a break every tick.
    ACTORSTRUCT *batter = on(0);
    (void)batter;
    play[PLAY_CONTACTKIND] = 1;
    play[PLAY_LONGBALLCALL] = 1;
    RULES_SetForces();
    FLOW_Goto(FLOW_HOMERUN);
    int breakticks = 0, ticks = 0;
    while (gamestate.flowstate != FLOW_AFTERBOOKING && ticks < 20000) {
        GAME_ActorsTick();
        gamestate.handler();
        OVERLAY_Update();
        ticks++;
        if (gamestate.flowstate >= FLOW_HOMERUNTROT) {
            breakticks++;
            ASSERT_EQ(play[PLAY_BREAK], 1) << "state " << gamestate.flowstate;
            ASSERT_EQ(play[PLAY_ATBATPHASE], 0) << "state " << gamestate.flowstate;
        }
    }
    ASSERT_EQ(gamestate.flowstate, FLOW_AFTERBOOKING);
    EXPECT_GT(breakticks, 100);
}

// The at-bat phase and the pitch-selection flag that the batter's panels
// and the controls help wait for: from the set-up of the next pitch until
// its delivery, the flag while the pitch menu is up.
TEST_F(FlowAwards, TheAtBatPhaseAndThePitchMenuLastUntilTheDelivery)
{
    FIELDER_InitFieldPoints();
    uint8_t *play = gamestate.play.b;
    play[PLAY_ATBATPHASE] = 0;
    FLOW_PrePitchReset();
    EXPECT_EQ(play[PLAY_ATBATPHASE], 1);
    play[PLAY_PITCHER] = 1;
    play[PLAY_OFFENCESLOT] = play[PLAY_DEFENCESLOT] = 8;
    // The computer's pitch menu goes up with the pitch-selection flag ...
    play[PLAY_PITCHKIND] = 13;
    gamestate.selectwait = gameticks.ticksrun + 1000;
    FLOW_Goto(FLOW_DELIVERY);
    gamestate.handler();
    EXPECT_TRUE(OVERLAY_IsShown(OVERLAY_ID_PITCH_MENU));
    EXPECT_EQ(play[PLAY_PITCHSELECT], 1);
    // ... and both go with the delivery, the at-bat phase too.
    play[PLAY_PITCHKIND] = 0;
    gamestate.pitcher->actionstatus = PITCHERSTATUS_SET;
    gamestate.handler();
    ASSERT_EQ(gamestate.flowstate, FLOW_PITCHRESULT);
    EXPECT_EQ(play[PLAY_ATBATPHASE], 0);
    EXPECT_EQ(play[PLAY_PITCHSELECT], 0);
}

// The third out with the runner from first standing on third: the log
// leaves him on by his slot, the runner from first.
TEST_F(FlowScenes, RunnersLeftOnBaseAreLoggedByTheirSlot)
{
    on(0);
    ACTORSTRUCT *first = on(1);
    const int32_t *third = RULES_BasePoint(BASE_THIRD);
    for (int k = 0; k < 3; k++)
        first->position[k] = third[k];
    first->basereached = first->targetbase = BASE_THIRD;
    uint8_t *play = gamestate.play.b;
    play[PLAY_OUTS] = 2;
    play[PLAY_ORDERPLACE + 1] = 3;
    gamestate.batter = FLOW_UpcomingBatter(1, 0);
    gamestate.runners[0] = gamestate.batter;
    RULES_RecordOut(gamestate.batter);
    ASSERT_EQ(play[PLAY_OUTS], 3);
    FLOW_Goto(FLOW_PLAYCOMMENT);
    runto(FLOW_HALFINNINGOVER, 2000);
    std::vector<int> codes = logcodes();
    EXPECT_EQ(count(codes, GAMELOG_LEFTONFIRST), 1);
    EXPECT_EQ(count(codes, GAMELOG_LEFTONFIRST + 2), 0);
}

} // namespace

namespace {

// The announcer's events, as the flow names them.
struct FlowTalk : FlowStates {
    std::vector<std::string> events;
    static FlowTalk *current;
    void SetUp() override
    {
        FlowStates::SetUp();
        GAMELOG_Reset();
        events.clear();
        current = this;
        flowannouncetrace = [](int, const char *name) { current->events.push_back(name); };
    }
    void TearDown() override { flowannouncetrace = nullptr; }
    int said(const char *name) const
    {
        int n = 0;
        for (const std::string &e : events)
            n += e == name;
        return n;
    }
};
FlowTalk *FlowTalk::current = nullptr;

// The line before a batter: the weather at the bottom of the first when
// the count of batters meets the coin flip (not under a roof), the batter's
// name when speech can take it, nothing otherwise; each batter counts as
// announced.
TEST_F(FlowTalk, TheLineBeforeEachBatter)
{
    enum { OPEN = 0, COVERED = 6 };
    struct Case {
        int inning, battingside, announced, speech, park;
        const char *line; // null: nothing said
    } cases[] = {
        {1, 0, 2, 0, OPEN, "WeatherComment"},
        {1, 0, 2, 0, COVERED, nullptr},
        {1, 0, 1, 0, OPEN, nullptr},
        {1, 1, 2, 0, OPEN, nullptr},
        {3, 1, 4, 1, OPEN, "AnnounceBatter"},
        {3, 1, 4, 1, COVERED, "AnnounceBatter"},
        {3, 1, 0, 0, OPEN, nullptr},
    };
    ASSERT_EQ(PARKINFO[OPEN].covered, 0);
    ASSERT_NE(PARKINFO[COVERED].covered, 0);
    int kept = commentaryavailable.load();
    PARKRECORDSTRUCT *keptpark = parkcurrent;
    for (const Case &c : cases) {
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_COINFLIPS + 1] = 2;
        play[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        play[PLAY_BATTINGSIDE] = static_cast<uint8_t>(c.battingside);
        play[PLAY_ANNOUNCED] = static_cast<uint8_t>(0x30 | c.announced);
        play[PLAY_PITCHKIND] = PITCHKIND_NONE;
        commentaryavailable = c.speech;
        parkcurrent = &parktable[c.park];
        FLOW_BatterComment();
        SCOPED_TRACE(testing::Message() << c.inning << " " << c.battingside << " " << c.announced << " park "
                                        << c.park);
        if (c.line != nullptr)
            EXPECT_EQ(events, std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(events.empty());
        EXPECT_EQ(play[PLAY_ANNOUNCED], 0x30 | (c.announced + 1));
    }
    parkcurrent = keptpark;
    commentaryavailable = kept;
}

// Six of the parks are covered, each read from its own record.
TEST(ParkRecords, SixParksAreCovered)
{
    PARKRECORDSTRUCT *kept = parkcurrent;
    int covered = 0;
    for (int park = 0; park < PARKTABLE_COUNT; park++) {
        parkcurrent = &parktable[park];
        EXPECT_EQ(PARK_RoofFlag(), PARKINFO[park].covered != 0 ? 1 : 0) << park;
        covered += PARK_RoofFlag();
    }
    parkcurrent = kept;
    EXPECT_EQ(covered, 6);
}

// The batter before this one is recalled within a half-inning only: the
// plate appearance's end notes him, the half-inning's start forgets him.
TEST_F(FlowTalk, ThePreviousBatterIsRecalledWithinTheHalfInning)
{
    uint8_t *play = gamestate.play.b;
    for (int place = 0; place < 9; place++)
        gamestate.battingorder[1][place] = static_cast<uint8_t>(place);
    play[PLAY_ORDERPLACE + 1] = 2;
    FLOW_SetBatter();
    ACTORSTRUCT *first = gamestate.batter;
    EXPECT_EQ(gamestate.previousbatter, nullptr);
    play[PLAY_PAOVER] = 1;
    FLOW_Goto(FLOW_NEXTPITCHORBATTER);
    gamestate.handler();
    FLOW_SetBatter();
    EXPECT_EQ(gamestate.previousbatter, first);
    EXPECT_NE(gamestate.batter, first);
    FLOW_SetRoles();
    FLOW_SetBatter();
    EXPECT_EQ(gamestate.previousbatter, nullptr);
}

// The ceremony with the announcer silenced: the introduction at tick 30,
// the play-ball call at tick 1,200 by itself, and 20 ticks later the short
// line as the first half-inning begins.
TEST_F(FlowTalk, TheSilencedCeremonyEndsWithTheShortLine)
{
    int kept = commentaryavailable.load();
    commentaryavailable = 1;
    soundoptions.speech = 0;
    FLOW_Goto(FLOW_GAMESTART);
    int ticks = 0;
    while (gamestate.flowstate == FLOW_GAMESTART && ticks < 3000) {
        gamestate.handler();
        ticks++;
    }
    commentaryavailable = kept;
    EXPECT_EQ(ticks, 1220);
    EXPECT_EQ(events, (std::vector<std::string>{"StartGame", "StartGameQuick"}));
}

// A lopsided score after the first inning now and then brings a piece of
// history (one time in eight); a margin of four never does.
TEST_F(FlowTalk, ALopsidedGameBringsHistory)
{
    int kept = commentaryavailable.load();
    commentaryavailable = 0;
    for (int margin : {5, 4}) {
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_INNING] = 3;
        play[PLAY_PITCHKIND] = PITCHKIND_NONE;
        gamestate.runs[0] = static_cast<uint8_t>(margin);
        for (int i = 0; i < 80; i++)
            FLOW_BatterComment();
        SCOPED_TRACE(margin);
        if (margin == 5) {
            EXPECT_GT(said("HistoricalFactComment"), 0);
            EXPECT_LT(said("HistoricalFactComment"), 40);
        } else {
            EXPECT_EQ(said("HistoricalFactComment"), 0);
        }
    }
    commentaryavailable = kept;
}

// Two outs on one play are a double play for the scorer: the first two
// fielders who handled the ball are credited whether or not the announcer
// asked to call it; the calls follow his at-bat flags.
TEST_F(FlowTalk, ADoublePlayIsCreditedWhetherOrNotItIsCalled)
{
    struct Case {
        int flags;
        int playcall, detailcall;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
    for (const Case &c : cases) {
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_CHAIN] = play[PLAY_CHAIN + 1] = 0xFF; // an empty list
        for (int i = 0; i < 10; i++)
            gamestate.fielding[i].positionindex = static_cast<uint8_t>(i);
        ACTORSTRUCT *runner = &gamestate.batting[5];
        runner->basereached = BASE_FIRST;
        gamestate.runners[1] = runner;
        // Short to second, second to first.
        PLAY_AddToFielderChain(gamestate.shortstop, nullptr, 0);
        PLAY_AddToFielderChain(gamestate.secondbase, runner, CHAIN_FORCEAHEAD);
        PLAY_AddToFielderChain(gamestate.firstbase, gamestate.batter, CHAIN_FORCEAHEAD);
        play[PLAY_OUTS] = 2;
        play[PLAY_CONTACTKIND] = 3;
        play[PLAY_COMMENTFLAGS] = static_cast<uint8_t>(c.flags);
        FLOW_PlayComment(2, 0);
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(STATS_Get(0, 4, 1, 29, SPLIT_BATTING), 1);
        EXPECT_EQ(STATS_Get(0, 3, 1, 29, SPLIT_BATTING), 1);
        EXPECT_EQ(STATS_Get(0, 2, 1, 29, SPLIT_BATTING), 0);
        EXPECT_EQ(said("PlayDoublePlay"), c.playcall);
        EXPECT_EQ(said("DoublePlay"), c.detailcall);
    }
}

// The players gather: fireworks for a home win, and for any win in the
// post-season, a series or the all-star game; none for a visitors' win in
// an exhibition or a season game.
TEST_F(FlowTalk, FireworksForTheWinnersThatEarnThem)
{
    struct Case {
        int home, visitors, mode, fireworks;
    } cases[] = {
        {3, 1, GAMEMODE_EXHIBITION, 1}, {1, 3, GAMEMODE_EXHIBITION, 0}, {1, 3, GAMEMODE_SEASON, 0},
        {1, 3, GAMEMODE_PLAYOFFS, 1},   {1, 3, GAMEMODE_SERIES, 1},     {1, 3, GAMEMODE_ALLSTAR, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        RENDER_SetFireworks(0);
        gamesettings.gamemode = static_cast<uint8_t>(c.mode);
        gamestate.runs[0] = static_cast<uint8_t>(c.home);
        gamestate.runs[1] = static_cast<uint8_t>(c.visitors);
        gamestate.play.b[PLAY_INNING] = 9;
        gamestate.play.b[PLAY_OUTS] = 3;
        FLOW_Goto(FLOW_PLAYERSGATHER);
        gamestate.handler();
        SCOPED_TRACE(testing::Message() << c.home << "-" << c.visitors << " mode " << c.mode);
        EXPECT_EQ(renderstate.passes.fireworks, c.fireworks);
    }
    RENDER_SetFireworks(0);
}

// Once the plate appearance is booked, each side level or ahead has held
// the lead; the flag stays once set.
TEST_F(FlowTalk, TheLeadHeldFlagsFollowTheScore)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_STRIKECALLED] = 1;
    gamestate.runs[0] = 2;
    FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
    gamestate.handler();
    EXPECT_EQ(gamestate.leadheld[0], 2);
    EXPECT_EQ(gamestate.leadheld[1], 0);
    gamestate.runs[1] = 3;
    FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
    gamestate.handler();
    EXPECT_EQ(gamestate.leadheld[0], 2);
    EXPECT_EQ(gamestate.leadheld[1], 2);
}

} // namespace

namespace {

// A person fielding a fly ball: once it has been up a moment, his control
// goes to the fielder designated for it, or, when the ball carries to the
// outfield and an infielder was designated, to the quickest outfielder.
// A new half-inning gives a person's slot to his pitcher, who has the
// ball, even when every one of his fielders made an out at the plate in
// the half before.
TEST_F(FlowAwards, AHalfInningStartsWithThePersonOnHisPitcher)
{
    middlingfielders();
    PLAYERDB_SetCardField(gamestate.fielding[SLOT_PITCHER].card, CARD_POSITION, POS_P);
    uint8_t *play = gamestate.play.b;
    play[PLAY_INNING] = 4;
    play[PLAY_CONTROLSIDE] = 0; // the home side fields
    for (int slot = 0; slot < 10; slot++)
        gamestate.fielding[slot].status = STATUS_FINISHED;
    FLOW_Goto(FLOW_HALFINNINGSTART);
    gamestate.handler();
    ASSERT_NE(gamestate.flowstate, FLOW_HALFINNINGSTART);
    EXPECT_EQ(gamestate.holder, gamestate.pitcher);
    EXPECT_EQ(gamestate.pitcher->control, CONTROL_Slot(0));
}

// The ball can come back to the pitcher in a play from a fielder nobody
// drives, the person's slot still on the fielder who had it last: before
// the next pitch the slot is on the pitcher again. Without a person the
// computer keeps him.
TEST_F(FlowAwards, ThePersonsSlotIsOnHisPitcherBeforeEveryPitch)
{
    for (bool person : {true, false}) {
        SetUp();
        SCOPED_TRACE(person ? "a person fields" : "the computer fields");
        middlingfielders();
        if (person)
            gamestate.play.b[PLAY_CONTROLSIDE] = 0;
        CONTROL_ResetSlots();
        ACTORSTRUCT *first = &gamestate.fielding[SLOT_FIRST];
        if (person)
            CONTROL_Attach(first, CONTROL_Slot(0));
        BALL_SetHolder(gamestate.pitcher);
        FLOW_Goto(FLOW_PREPITCH);
        for (int tick = 0; tick < 100 && gamestate.flowstate == FLOW_PREPITCH; tick++)
            gamestate.handler();
        ASSERT_EQ(gamestate.flowstate, FLOW_DELIVERY);
        EXPECT_EQ(gamestate.pitcher->control, person ? CONTROL_Slot(0) : nullptr);
        EXPECT_EQ(first->control, nullptr);
    }
}

TEST_F(FlowAwards, ControlFollowsAFlyBallToTheOutfield)
{
    struct Case {
        int contact;
        int32_t depth;       // of the landing point, straight out to centre
        bool person;         // a controller plays the fielding side
        int expected;        // the fielding slot given control, -1 none
    } cases[] = {
        {1, 4800, true, SLOT_CENTRE}, {4, 4800, true, SLOT_CENTRE}, {1, 1500, true, SLOT_SHORTSTOP},
        {1, 4800, false, -1},         {2, 4800, true, -1},
    };
    for (const Case &c : cases) {
        SetUp();
        GAMESTATESTRUCT &g = gamestate;
        for (int i = 0; i < 10; i++) {
            g.fielding[i].positionindex = static_cast<uint8_t>(i);
            const int32_t *spot = g.fieldpoints.spots[i];
            for (int k = 0; k < 3; k++)
                g.fielding[i].position[k] = spot[k];
        }
        uint8_t *play = g.play.b;
        play[PLAY_CONTACTKIND] = static_cast<uint8_t>(c.contact);
        if (c.person) {
            play[PLAY_CONTROLSIDE] = 0; // the home side fields
            g.firstslot[0] = 0;
        }
        BALLSTRUCT &b = g.ball;
        b.kind = BALLKIND_BATTED;
        b.stepsSinceLaunch = 20;
        b.airborne = b.inFlight = 1;
        // Straight out to centre field: x = -z along the diagonal.
        int32_t d = static_cast<int32_t>(c.depth * 0.7071);
        b.targetPoint[0] = -d;
        b.targetPoint[2] = d;
        b.position[1] = 400;
        g.chaser = g.shortstop;
        FLOW_Goto(FLOW_BALLINPLAY);
        gamestate.handler();
        SCOPED_TRACE(testing::Message() << c.contact << " " << c.depth << " " << c.person);
        int given = -1;
        for (int i = 0; i < 10; i++)
            if (g.fielding[i].control != nullptr)
                given = i;
        EXPECT_EQ(given, c.expected);
        EXPECT_EQ(play[PLAY_FIELDERSWITCHED], c.expected >= 0 ? 1 : 0);
        CONTROL_ResetSlots();
    }
}

} // namespace

// What a pitch not put in play came to, as the crowd and the pitch comment
// hear it.
TEST_F(FlowStates, PitchResultCodes)
{
    struct Case {
        const char *what;
        int balls, strikes, hit, swung, swingkind, foul, momentum, runner, inning, code;
    };
    const Case cases[] = {
        {"a called strike", 0, 1, 0, 0, 0, 0, 0, 0, 1, 0},
        {"ball three", 3, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {"hit by pitch", 1, 2, 1, 0, 0, 0, 0, 0, 1, 1},
        {"ball four", 4, 1, 0, 0, 0, 0, 0, 0, 1, 2},
        {"strikeout looking", 1, 3, 0, 0, 0, 0, 0, 0, 1, 3},
        {"strikeout swinging", 1, 3, 0, 1, 1, 0, 0, 0, 1, 4},
        {"the crowd's big strikeout", 0, 3, 0, 1, 1, 0, 20, 1, 3, 5},
        {"a big strikeout needs runners on", 0, 3, 0, 1, 1, 0, 20, 0, 3, 4},
        {"and the third inning", 0, 3, 0, 0, 0, 0, 20, 1, 2, 3},
        {"a foul", 0, 2, 0, 1, 1, 1, 0, 0, 1, 6},
        {"a missed bunt", 0, 1, 0, 1, 3, 0, 0, 0, 1, 7},
        {"a missed bunt for strike three", 0, 3, 0, 1, 3, 0, 0, 0, 1, 7},
        {"a bunt fouled off", 0, 2, 0, 1, 3, 1, 0, 0, 1, 6},
    };
    for (const Case &c : cases) {
        uint8_t *play = gamestate.play.b;
        play[PLAY_BALLS] = static_cast<uint8_t>(c.balls);
        play[PLAY_STRIKES] = static_cast<uint8_t>(c.strikes);
        play[PLAY_HITBYPITCH] = static_cast<uint8_t>(c.hit);
        play[PLAY_SWINGSTARTED] = static_cast<uint8_t>(c.swung);
        play[PLAY_SWINGKIND] = static_cast<uint8_t>(c.swingkind);
        play[PLAY_FOULBALL] = static_cast<uint8_t>(c.foul);
        play[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        gamestate.momentum = static_cast<int16_t>(c.momentum); // the visitors bat: the home crowd wants it above 10
        ACTORSTRUCT *r = &gamestate.batting[5];
        r->basereached = BASE_FIRST;
        r->lineupword |= LINEUP_ONFIELD;
        gamestate.runners[1] = c.runner ? r : nullptr;
        EXPECT_EQ(FLOW_PitchResultCode(), c.code) << c.what;
    }
}

// The pitch comment's code: the height band of the location byte times four
// plus the side of the plate counted from the batter's inside, mirrored for
// a left-handed batter.
TEST_F(FlowStates, PitchCallCodes)
{
    struct Case {
        int location, left, code;
    };
    const Case cases[] = {
        {10, 0, 6},   // through the zone: level, the middle
        {10, 1, 6},
        {0x00, 0, 0}, // below, far on the third-base side: inside for a right-handed batter
        {0x00, 1, 3}, // the same pitch for a left-handed batter: far outside, at most 3
        {0x04, 1, 0}, // far on the first-base side: inside for a left-handed batter
        {0x04, 0, 3},
        {0x11, 0, 9}, // above the zone
        {0x11, 1, 11},
        {0x0B, 0, 7},
        {0x0B, 1, 5},
        {0x23, 0, 3}, // the edge bit is the call's, not the code's
        {0x23, 1, 1},
    };
    for (const Case &c : cases) {
        gamestate.play.b[PLAY_LOCATIONCODE] = static_cast<uint8_t>(c.location);
        gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(c.left);
        EXPECT_EQ(FLOW_PitchCallCode(), c.code) << c.location << " " << c.left;
    }
}

// Every hit goes into the batting side's line-score count (the gate of the
// computer's hook tables), also when the batter is put out trying for more;
// a fielder's choice or an out is no hit.
TEST_F(FlowStates, TheLineScoreCountsTheBattingSidesHits)
{
    struct Case {
        const char *what;
        bool out, choice;
        int awardbase, hits;
    } cases[] = {
        {"single", false, false, BASE_FIRST, 1},
        {"out going for two", true, false, BASE_FIRST, 1},
        {"fielder's choice", false, true, BASE_FIRST, 0},
        {"groundout", true, false, 0, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        uint8_t *play = gamestate.play.b;
        play[PLAY_CONTACTKIND] = 2;
        ACTORSTRUCT *b = gamestate.batter;
        b->basereached = c.out ? BASE_HOME : BASE_FIRST;
        b->awardbase = static_cast<uint8_t>(c.awardbase);
        if (c.out)
            b->status |= STATUS_OUT;
        play[PLAY_FIELDERSCHOICE] = c.choice ? 1 : 0;
        FLOW_Goto(FLOW_BOOKPLATEAPPEARANCE);
        gamestate.handler();
        EXPECT_EQ(play[PLAY_LINEHITS + 1], c.hits) << c.what;
        EXPECT_EQ(play[PLAY_LINEHITS + 1], gamestate.hits[1]) << c.what;
        EXPECT_EQ(play[PLAY_LINEHITS + 0], 0) << c.what;
    }
}

