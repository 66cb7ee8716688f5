// The home-run derby: its states' transitions, the counting of a turn in
// both formats, streaks and distances, the queries, and derbies with no
// batters or too many.
#include <gtest/gtest.h>

#include <cstring>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/render/motiontest.h"
#include "game/match/derby.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/present/overlay.h"
#include "game/sim/actor.h"
#include "game/sim/ball.h"
#include "game/sim/batter.h"
#include "lib/cmn/random.h"

namespace {

uint8_t *play(void) { return gamestate.play.b; }

const auto &results(void) { return gamestate.derbyresults; }

// A derby of `count` batters set up as the derby screens leave it, the
// derby started and its roles in place: the home side bats, the visitors'
// pitcher stands on the mound.
struct Derby : ::testing::Test {
    void start(int format, int count, int limit)
    {
        gamestate = GAMESTATESTRUCT{};
        DERBYSETUPSTRUCT &s = gamestate.derbysetup;
        s.rule = static_cast<uint8_t>(format);
        s.count = static_cast<uint8_t>(count);
        s.length = static_cast<uint8_t>(limit);
        for (int i = 0; i < DERBY_BATTERS; i++)
            s.controller[i] = DERBY_COMPUTER;
        for (int i = 0; i < 6; i++)
            gamerandom[i] = 0x9E3779B9u * static_cast<uint32_t>(i + 1);
        FIELDER_InitFieldPoints();
        DERBY_Start();
        gamestate.batting = &gamestate.actors[0];
        gamestate.fielding = &gamestate.actors[10];
        gamestate.pitcher = &gamestate.fielding[1];
        gamestate.catcher = &gamestate.fielding[0];
        for (int k = 0; k < 3; k++)
            gamestate.pitcher->position[k] = gamestate.fieldpoints.spots[FIELDSPOT_MOUND][k];
    }
    // Batter i's card: contact, eye and power on the 0-99 scale.
    void ratings(int i, int contact, int control, int power)
    {
        PLAYERCARDSTRUCT *card = &gamestate.cards[0][i];
        PLAYERDB_SetCardField(card, 15, contact);
        PLAYERDB_SetCardField(card, 16, control);
        PLAYERDB_SetCardField(card, 17, power);
    }
    // Batter i's computer turn: batter up, then his turn.
    void simulatedturn(int i)
    {
        gamestate.derbyresults.batter = static_cast<uint16_t>(i);
        FLOW_Goto(FLOW_DERBYBATTERUP);
        DERBY_State39();
        ASSERT_EQ(gamestate.flowstate, FLOW_DERBYSIMULATEDTURN);
        DERBY_State40();
    }
    // One pitch to a controller's batter, tallied: 'H' a home run of
    // `feet`, 'S' a swing that is not one (a miss, or a hit of `feet`),
    // 'T' a pitch taken.
    void pitch(char what, int feet = 0)
    {
        derby.homerun = what == 'H';
        derby.pitchcounts = what != 'T';
        derby.distance = static_cast<int16_t>(feet);
        FLOW_Goto(FLOW_DERBYTALLY);
        DERBY_State49();
    }
};

TEST_F(Derby, StartClearsTheLastDerbyAndCopiesTheOptions)
{
    start(DERBY_RULEOUTS, 3, 5);
    gamestate.derbyresults.homeruns[2] = 7;
    gamestate.derbyresults.batter = 2;
    derby.streak = 4;
    derby.turncount = 3;
    play()[PLAY_RUNSTATE] = RUNSTATE_ENDED;
    for (int k = 0; k < GAME_CONTROLSLOTS; k++)
        play()[PLAY_CONTROLSIDE + k] = CONTROLSIDE_NONE;
    const uint8_t options[3] = {3, DERBY_PITCHRANDOM, DERBY_HANDRANDOM};
    memcpy(gamesettings.derbystate, options, 3);

    DERBY_Start();
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYSETUP);
    EXPECT_EQ(gamestate.handler, DERBY_State38);
    EXPECT_EQ(play()[PLAY_RUNSTATE], RUNSTATE_RUNNING);
    EXPECT_EQ(play()[PLAY_DERBYPITCH], 0);
    EXPECT_EQ(play()[PLAY_CAMERAMODE1], 1);
    EXPECT_EQ(results().homeruns[2], 0);
    EXPECT_EQ(DERBY_CurrentBatter(), 0);
    EXPECT_EQ(derby.streak, 0);
    EXPECT_EQ(DERBY_OutsUsed(), 0);
    for (int k = 0; k < GAME_CONTROLSLOTS; k++)
        EXPECT_EQ(play()[PLAY_CONTROLSIDE + k], 0) << k;
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(derby.options[i], options[i]) << i;

    // The game may change them; the end of the derby puts the copies back.
    memset(gamesettings.derbystate, 0, 3);
    DERBY_End();
    EXPECT_EQ(memcmp(gamesettings.derbystate, options, 3), 0);
}

// A controller's batter, pitch by pitch: under outs a home run costs
// nothing and a take never counts; under pitches everything counts.
TEST_F(Derby, TurnCountingInBothFormats)
{
    struct Case {
        const char *name;
        int format, limit;
        const char *pitches;
        int used;          // outs or pitches after the pitches
        int homeruns;
        bool over;         // his turn has ended (the batter leaves next)
    };
    const Case cases[] = {
        {"outs: taken pitches never count", DERBY_RULEOUTS, 3, "TTTTTTTT", 0, 0, false},
        {"outs: home runs never end a turn", DERBY_RULEOUTS, 10, "HHHHHHHHHHHH", 0, 12, false},
        {"outs: swings that are not home runs", DERBY_RULEOUTS, 3, "HSTSHS", 3, 2, true},
        {"pitches: every pitch counts", DERBY_RULEPITCHES, 10, "HTSHH", 5, 3, false},
        {"pitches: the limit ends it on a home run", DERBY_RULEPITCHES, 3, "TSH", 3, 1, true},
    };
    for (const Case &c : cases) {
        start(c.format, 1, c.limit);
        for (const char *p = c.pitches; *p != 0; p++)
            pitch(*p, *p == 'H' ? 400 : 100);
        EXPECT_EQ(DERBY_OutsUsed(), c.used) << c.name;
        EXPECT_EQ(DERBY_HomeRuns(), c.homeruns) << c.name;
        EXPECT_EQ(gamestate.flowstate, c.over ? FLOW_DERBYBATTERLEAVES : FLOW_DERBYNEXTPITCH) << c.name;
    }
}

// Streaks, distances and the longest hit: his longest is his longest hit
// until his first home run, then his longest home run.
TEST_F(Derby, StreaksAndDistances)
{
    start(DERBY_RULEOUTS, 1, 10);
    pitch('S', 250);
    pitch('S', 120);
    EXPECT_EQ(results().longest[0], 250);
    EXPECT_EQ(results().total[0], 0u);
    pitch('H', 380);
    pitch('H', 420);
    pitch('T');          // a take keeps the streak alive
    pitch('H', 360);
    EXPECT_EQ(derby.streak, 3);
    pitch('S', 300);     // an out ends it; a long out is not his longest now
    pitch('H', 340);
    EXPECT_EQ(results().homeruns[0], 4);
    EXPECT_EQ(results().longest[0], 420);
    EXPECT_EQ(results().total[0], 380u + 420 + 360 + 340);
    EXPECT_EQ(results().streak[0], 3);
    EXPECT_EQ(derby.streak, 1);

    int16_t longest = 0;
    EXPECT_EQ(DERBY_Distances(&longest), 1500);
    EXPECT_EQ(longest, 420);
    EXPECT_EQ(DERBY_Streak(), 3);

    // Under pitches a take ends a streak too.
    start(DERBY_RULEPITCHES, 1, 10);
    pitch('H', 350);
    pitch('T');
    pitch('H', 350);
    EXPECT_EQ(results().streak[0], 1);
}

// A computer batter's turn is decided in one tick and shows no count; his
// home runs fly 330 feet and more, within his power's spread.
TEST_F(Derby, ComputerTurnInOneTick)
{
    struct Case {
        const char *name;
        int format, limit, contact, control, power;
    };
    const Case cases[] = {
        {"a slugger under outs", DERBY_RULEOUTS, 10, 99, 99, 99},
        {"a slugger under pitches", DERBY_RULEPITCHES, 10, 99, 99, 99},
        {"an average hitter under outs", DERBY_RULEOUTS, 5, 50, 50, 60},
    };
    for (const Case &c : cases) {
        start(c.format, 2, c.limit);
        ratings(1, c.contact, c.control, c.power);
        simulatedturn(1);
        EXPECT_EQ(gamestate.flowstate, FLOW_DERBYTURNRESULTS) << c.name;
        EXPECT_EQ(DERBY_OutsUsed(), 0) << c.name;
        int spread = c.power * 255 / 99 / 2 + 20;
        int h = results().homeruns[1];
        if (c.format == DERBY_RULEPITCHES) {
            EXPECT_LE(h, c.limit) << c.name;
        }
        EXPECT_GE(results().total[1], 330u * h) << c.name;
        EXPECT_LE(results().total[1], (330u + spread - 1) * h) << c.name;
        if (h > 0) {
            EXPECT_GE(results().longest[1], 330) << c.name;
            EXPECT_LE(results().longest[1], 330 + spread - 1) << c.name;
            EXPECT_GE(results().streak[1], 1) << c.name;
        }
        EXPECT_LE(results().streak[1], h) << c.name;
        EXPECT_EQ(results().homeruns[0], 0) << c.name;
    }
    // A batter who goes deep on six swings in ten is not held to ten home
    // runs when only his outs count.
    start(DERBY_RULEOUTS, 2, 10);
    ratings(1, 99, 99, 99);
    simulatedturn(1);
    EXPECT_GT(results().homeruns[1], 10);
}

TEST_F(Derby, AComputerBatterWithoutAHomeRunShowsHisLongestHit)
{
    start(DERBY_RULEOUTS, 2, 10);
    ratings(1, 0, 0, 0); // a chance below nothing: never a home run
    simulatedturn(1);
    EXPECT_EQ(results().homeruns[1], 0);
    EXPECT_EQ(results().total[1], 0u);
    // Ratings held to at least 5: a spread of 22 feet from 10 feet.
    EXPECT_GE(results().longest[1], 10);
    EXPECT_LE(results().longest[1], 31);
}

// The first batter waits for the pitcher to reach the mound; later ones
// do not.
TEST_F(Derby, TheFirstComputerBatterWaitsForThePitcher)
{
    start(DERBY_RULEOUTS, 2, 3);
    gamestate.pitcher->position[0] += 16;
    simulatedturn(0);
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYSIMULATEDTURN);
    simulatedturn(1);
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYTURNRESULTS);
    gamestate.pitcher->position[0] -= 16;
    simulatedturn(0);
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYTURNRESULTS);
}

// The results of a turn stay up 600 ticks without input; "continue" takes
// them down, but not in the first 60 ticks. Then the next batter, or the
// end once every batter has had his turn.
TEST_F(Derby, ResultsOfATurnAndTheEnd)
{
    struct Case {
        const char *name;
        int press;      // the tick from which a slot presses continue, 0 none
        int leaves;     // the tick the turn's results leave on
    };
    const Case cases[] = {{"no input", 0, 601}, {"input at once", 1, 61}, {"input later", 200, 200}};
    for (const Case &c : cases) {
        start(DERBY_RULEOUTS, 2, 3);
        DERBY_ToResults();
        int t = 1;
        for (; t <= 1000 && gamestate.flowstate == FLOW_DERBYTURNRESULTS; t++) {
            gamestate.slots[0].newpressed = c.press != 0 && t >= c.press ? 0x10 : 0;
            DERBY_State50();
        }
        EXPECT_EQ(t - 1, c.leaves) << c.name;
        EXPECT_EQ(gamestate.flowstate, FLOW_DERBYBATTERUP) << c.name;
        EXPECT_EQ(DERBY_CurrentBatter(), 1) << c.name;
    }

    derby.turncount = 2;
    derby.streak = 2;
    DERBY_ToResults();
    for (int t = 0; t <= DERBY_RESULTSHOLD; t++)
        DERBY_State50();
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYEND);
    EXPECT_EQ(DERBY_OutsUsed(), 0);
    EXPECT_EQ(derby.streak, 0);
    EXPECT_EQ(play()[PLAY_ENDHOLD], 1);
    EXPECT_EQ(play()[PLAY_CAMERAMODE2], 1);
    // With the camera at rest the game is over.
    DERBY_State51();
    EXPECT_EQ(play()[PLAY_RUNSTATE], RUNSTATE_ENDED);
    EXPECT_EQ(play()[PLAY_ENDHOLD], 0);
}

// A pitch not hit: a swing and a miss uses up part of the turn, a take
// does not; either way the catcher has the ball.
TEST_F(Derby, APitchNotHit)
{
    for (int swung : {0, 1}) {
        start(DERBY_RULEOUTS, 1, 3);
        play()[PLAY_DERBYPITCH] = 1;
        play()[PLAY_SWINGSTARTED] = static_cast<uint8_t>(swung);
        FLOW_Goto(FLOW_DERBYNOCONTACT);
        DERBY_State45();
        EXPECT_EQ(gamestate.flowstate, FLOW_DERBYAFTERPITCH);
        EXPECT_EQ(derby.pitchcounts, swung);
        EXPECT_EQ(play()[PLAY_DERBYPITCH], 0);
        EXPECT_EQ(gamestate.holder, gamestate.catcher);
    }
}

// A hit ball: over the fence in fair ground it is a home run the moment it
// clears, and costs no out; the pitch ends a second after the ball lands,
// or at once when it is dead.
TEST_F(Derby, ABallInFlight)
{
    struct Case {
        const char *name;
        int x, z;          // where the ball is over the wall
        bool homerun;
    };
    const Case cases[] = {{"fair", -3000, 3000, true}, {"foul", 800, 3000, false}};
    for (const Case &c : cases) {
        start(DERBY_RULEOUTS, 1, 3);
        BALLSTRUCT &ball = gamestate.ball;
        derby.pitchcounts = 1;
        ball.live = ball.inFlight = ball.airborne = 1;
        ball.landingDistance = 16 * 410;
        FLOW_Goto(FLOW_DERBYBALLINFLIGHT);
        DERBY_State48();
        EXPECT_EQ(derby.distance, 410) << c.name;
        EXPECT_EQ(derby.commented, 1) << c.name;
        ball.overWall = 1;
        ball.position[0] = c.x;
        ball.position[2] = c.z;
        ball.position[1] = 200;
        DERBY_State48();
        EXPECT_EQ(derby.homerun, c.homerun ? 1 : 0) << c.name;
        EXPECT_EQ(derby.pitchcounts, c.homerun ? 0 : 1) << c.name;
        // Down on the far side: watched for a second.
        ball.airborne = 0;
        for (int t = 0; t < DERBY_LANDINGHOLD; t++)
            DERBY_State48();
        EXPECT_EQ(gamestate.flowstate, FLOW_DERBYBALLINFLIGHT) << c.name;
        DERBY_State48();
        EXPECT_EQ(gamestate.flowstate, FLOW_DERBYTALLY) << c.name;
        EXPECT_EQ(ball.overWall, 0) << c.name;
        EXPECT_EQ(gamestate.holder, gamestate.catcher) << c.name;
    }
    // A ball that is dead once it lands ends the pitch at once.
    start(DERBY_RULEOUTS, 1, 3);
    gamestate.ball.landingDistance = 16 * 200;
    gamestate.ball.live = 1;
    FLOW_Goto(FLOW_DERBYBALLINFLIGHT);
    DERBY_State48();
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYBALLINFLIGHT);
    gamestate.ball.live = 0;
    DERBY_State48();
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYTALLY);
}

// Contact: the ball leaves the bat, the distance plaque goes up and the
// pitch has used up part of the turn until it proves a home run. In flight
// to its landing and a second after, the pitch is over.
TEST_F(Derby, ABallHit)
{
    start(DERBY_RULEOUTS, 1, 3);
    ratings(0, 99, 99, 99);
    gamestate.batter = &gamestate.batting[0];
    gamestate.batter->card = &gamestate.cards[0][0];
    BALL_LoadPhysicsConstants();
    play()[PLAY_DERBYPITCH] = 1;
    play()[PLAY_CAMERAMODE1] = 1;
    FLOW_Goto(FLOW_DERBYBALLHIT);
    DERBY_State47();
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYBALLINFLIGHT);
    EXPECT_EQ(derby.pitchcounts, 1);
    EXPECT_EQ(play()[PLAY_DERBYPITCH], 0);
    EXPECT_EQ(play()[PLAY_CAMERAMODE1], 0);
    EXPECT_TRUE(OVERLAY_IsShown(OVERLAY_ID_DERBY_DISTANCE));
    EXPECT_EQ(gamestate.ball.live, 1);
    EXPECT_GT(gamestate.ball.launchSpeed, 0);
    int t = 0;
    for (; t < 2000 && gamestate.flowstate == FLOW_DERBYBALLINFLIGHT; t++) {
        BALL_Update();
        DERBY_State48();
    }
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYTALLY) << t;
    EXPECT_GT(derby.distance, 0);
}

// The pitcher throws with the hand the option asks for, a random one each
// pitch with option 2; a switch hitter crosses the plate when it changes.
TEST_F(Derby, ThePitchersHand)
{
    MOTIONKITFOLDER motionkit; // the batter's move to the other box poses him
    ASSERT_TRUE(motionkit.ok);
    MOTION_Init();
    start(DERBY_RULEOUTS, 1, 3);
    gamestate.pitcher->card = &gamestate.cards[1][1];
    gamestate.batter = &gamestate.batting[0];
    gamestate.batter->card = &gamestate.cards[0][0];
    PLAYERDB_SetCardField(gamestate.batter->card, CARD_BATS, 2);
    DERBY_NotePitcherHand();
    for (int hand : {1, 0, 1}) {
        derby.options[2] = hand;
        DERBY_SetPitcherHand();
        EXPECT_EQ(PLAYERDB_CardField(gamestate.pitcher->card, CARD_THROWS), hand);
        EXPECT_EQ(play()[PLAY_BATTERLEFT], hand ? 0 : 1) << hand;
    }
    derby.options[2] = DERBY_HANDRANDOM;
    int seen[2] = {0, 0};
    for (int pitch = 0; pitch < 40; pitch++) {
        DERBY_SetPitcherHand();
        int hand = PLAYERDB_CardField(gamestate.pitcher->card, CARD_THROWS);
        seen[hand & 1]++;
        EXPECT_EQ(play()[PLAY_BATTERLEFT], hand ? 0 : 1);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);

    // The random hand is the game's decision: however often the announcer
    // and the crowd have drawn the library generator in between, the same
    // game-generator state gives the same hand, bit 6 of its next number.
    uint32_t words[6];
    memcpy(words, gamerandom, sizeof words);
    int expected = (GAME_Random() >> 6) & 1;
    for (int librarydraws : {0, 1, 5}) {
        memcpy(gamerandom, words, sizeof words);
        for (int i = 0; i < librarydraws; i++)
            getrandom();
        DERBY_SetPitcherHand();
        EXPECT_EQ(PLAYERDB_CardField(gamestate.pitcher->card, CARD_THROWS), expected) << librarydraws;
    }
}

// Once his last swing is over the batter walks off, then his results go up.
TEST_F(Derby, TheBatterLeavesOnceHisSwingIsOver)
{
    start(DERBY_RULEOUTS, 1, 1);
    ACTORSTRUCT *b = &gamestate.batting[0];
    gamestate.batter = b;
    b->lineupword = RUNNER_ORDERRUN;
    b->batterstatus = BATTERSTATUS_SWINGING;
    EXPECT_EQ(DERBY_BatterLeaves(), 0);
    EXPECT_EQ(b->lineupword, RUNNER_ORDERRUN);
    b->batterstatus = BATTERSTATUS_READY;
    b->motion.flags = MOTIONFLAG_LOCK;
    EXPECT_EQ(DERBY_BatterLeaves(), 1);
    EXPECT_EQ(b->lineupword & (RUNNER_ORDERRUN | RUNNER_LEAVING), RUNNER_LEAVING);
    EXPECT_EQ(b->motion.flags & MOTIONFLAG_LOCK, 0u);
    EXPECT_NE(b->runticks, 0);
    EXPECT_EQ(b->control, nullptr);
}

TEST_F(Derby, QueriesOfTheCurrentBatter)
{
    start(DERBY_RULEPITCHES, 3, 7);
    gamestate.derbysetup.controller[1] = 2; // controller slot 2
    auto &r = gamestate.derbyresults;
    r.batter = 1;
    r.homeruns[1] = 6;
    r.longest[1] = 455;
    r.streak[1] = 4;
    r.total[1] = 2300;
    derby.turncount = 5;
    EXPECT_EQ(DERBY_SetupMode(), DERBY_RULEPITCHES);
    EXPECT_EQ(DERBY_TurnLimit(), 7);
    EXPECT_EQ(DERBY_CurrentBatter(), 1);
    EXPECT_EQ(DERBY_OutsUsed(), 5);
    EXPECT_EQ(DERBY_HomeRuns(), 6);
    EXPECT_EQ(DERBY_Streak(), 4);
    EXPECT_EQ(DERBY_BatterIsHuman(), 1);
    int16_t longest = 0;
    EXPECT_EQ(DERBY_Distances(&longest), 2300);
    EXPECT_EQ(longest, 455);

    // What the user records and the top ten read: streak, longest, home
    // runs, a controller's batter, outs or pitches used.
    int32_t out[5];
    DERBY_BatterResult(1, out);
    const int32_t expect[5] = {4, 455, 6, 1, 5};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(out[k], expect[k]) << k;
    DERBY_BatterResult(0, out); // his turn is over: the whole limit
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], 7);
    for (int batter : {-1, 3, 8}) {
        DERBY_BatterResult(batter, out);
        for (int k = 0; k < 5; k++)
            EXPECT_EQ(out[k], 0) << batter << " " << k;
    }
    r.batter = 0;
    EXPECT_EQ(DERBY_BatterIsHuman(), 0);
}

// The hit call's extra reaction is for a batter who struggles: still no home
// run after more than four outs or pitches, or only one after more than
// eight.
TEST_F(Derby, ABatterStrugglesWithoutHomeRuns)
{
    struct Case {
        int homeruns, used, struggling;
    };
    const Case cases[] = {{0, 0, 0}, {0, 4, 0}, {0, 5, 1}, {0, 9, 1}, {1, 5, 0},
                          {1, 8, 0}, {1, 9, 1}, {2, 9, 0}, {2, 20, 0}};
    for (const Case &c : cases) {
        start(DERBY_RULEPITCHES, 2, 25);
        gamestate.derbyresults.batter = 1;
        gamestate.derbyresults.homeruns[1] = static_cast<uint16_t>(c.homeruns);
        derby.turncount = static_cast<int16_t>(c.used);
        EXPECT_EQ(DERBY_Struggling(), c.struggling) << c.homeruns << " in " << c.used;
    }
}

// A record with more than eight batters is held to eight; none at all ends
// the derby at once with empty results.
TEST_F(Derby, TooManyBattersAndNone)
{
    start(DERBY_RULEOUTS, 12, 3);
    EXPECT_EQ(DERBY_BatterCount(), DERBY_BATTERS);
    gamestate.derbyresults.batter = DERBY_BATTERS - 1;
    DERBY_ToResults();
    for (int t = 0; t <= DERBY_RESULTSHOLD; t++)
        DERBY_State50();
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYEND);
    EXPECT_EQ(DERBY_CurrentBatter(), DERBY_BATTERS);
    int16_t longest = -1;
    EXPECT_EQ(DERBY_Distances(&longest), 0);
    EXPECT_EQ(longest, 0);
    EXPECT_EQ(DERBY_HomeRuns(), 0);
    EXPECT_EQ(DERBY_BatterIsHuman(), 0);

    start(DERBY_RULEOUTS, 0, 3);
    EXPECT_EQ(DERBY_BatterCount(), 0);
    DERBY_State38();
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYEND);
    EXPECT_EQ(play()[PLAY_BATTINGSIDE], 0);
}

// Through the in-game loop: an empty derby is over in its first frame.
TEST(DerbyGame, AnEmptyDerbyEndsAtOnce)
{
    MOTIONKITFOLDER motionkit; // the game loads the motion bank
    ASSERT_TRUE(motionkit.ok);
    gamestate = GAMESTATESTRUCT{};
    gameticks.ticksrun = 0;
    play()[PLAY_SEASONSIM] = 1;
    play()[PLAY_DERBY] = 1;
    GAME_InGameLoop(1);
    EXPECT_EQ(play()[PLAY_RUNSTATE], RUNSTATE_ENDED);
    EXPECT_LE(gameticks.ticksrun, 4u);
    for (int i = 0; i < DERBY_BATTERS; i++) {
        int32_t out[5];
        DERBY_BatterResult(i, out);
        for (int k = 0; k < 5; k++)
            EXPECT_EQ(out[k], 0);
        EXPECT_EQ(results().homeruns[i], 0);
    }
}

} // namespace

namespace {

// A tool watching the ticks stops a derby as the pause menu's quit would.
TEST(DerbyGame, AWatchedGameStopsWhenTheWatchSaysSo)
{
    MOTIONKITFOLDER motionkit;
    ASSERT_TRUE(motionkit.ok);
    gamestate = GAMESTATESTRUCT{};
    gamestate.derbysetup.count = 2;
    gamestate.derbysetup.length = 3;
    gamestate.derbysetup.controller[0] = DERBY_COMPUTER;
    gamestate.derbysetup.controller[1] = DERBY_COMPUTER;
    gamestate.play.b[PLAY_SEASONSIM] = 1;
    gameticklimit = 25;
    GAME_InGameLoop(1);
    gameticklimit = 0;
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_QUIT);
    // The frame that was asked to stop runs its last ticks (four a frame).
    EXPECT_GE(gameticks.ticksrun, 25u);
    EXPECT_LT(gameticks.ticksrun, 29u);
}

} // namespace
