// Pitching and batting: the pitch choice, speed and control, the clock,
// the batter's decision, contact, launch and actions.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/league/settings.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/match/rules.h"
#include "game/sim/batter.h"
#include "game/sim/manager.h"
#include "game/sim/pitching.h"
#include "game/sim/sim.h"
#include "tools/datakit/motion.h"

namespace {

enum { ONE = 65536 };

struct AtBat : ::testing::Test {
    static std::vector<uint8_t> &bank()
    {
        static std::vector<uint8_t> b = KIT_MotionBank();
        return b;
    }

    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        gamesettings = GAMESETTINGSSTRUCT{};
        gameticks.ticksrun = 1000;
        ASSERT_EQ(MOTION_AttachBank(bank().data(), bank().size()), 1);
        uint8_t *p = gamestate.play.b;
        for (int i = 0; i < GAME_CONTROLSLOTS; i++)
            p[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
        p[PLAY_BATTINGSIDE] = 1; // the visitors bat: the home side pitches
        p[PLAY_PITCHER] = 1;
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
                p[PLAY_PITCHERINDEX + 25 * side + slot] = slot < STATS_SIDEPITCHERS ? static_cast<uint8_t>(slot) : 255;
        for (int side = 0; side < 2; side++)
            for (int place = 0; place < 10; place++) {
                ACTORSTRUCT &a = gamestate.actors[10 * side + place];
                a.lineupword = static_cast<uint32_t>(place) | static_cast<uint32_t>(side) << 5 | LINEUP_ONFIELD;
                a.card = &gamestate.cards[side][place];
                a.motion.actor = &a;
                a.motion.sequence = -1;
                a.motion.queuedSequence = MOTION_NONE;
            }
        gamestate.fielding = &gamestate.actors[0];
        gamestate.batting = &gamestate.actors[10];
        gamestate.catcher = &gamestate.actors[0];
        gamestate.pitcher = &gamestate.actors[1];
        gamestate.batter = &gamestate.actors[13];
        gamestate.receiver = gamestate.catcher;
        FIELDER_InitFieldPoints();
        static const int8_t zone[6] = {69, 32, -16, 16, 48, -16};
        for (int i = 0; i < 6; i++)
            p[PLAY_STRIKEZONE + i] = static_cast<uint8_t>(zone[i]);
        STRATEGYSTRUCT &s = gamestate.plans[0];
        const int32_t words[4] = {69, 32, -16, 16};
        memcpy(s.planwords, words, sizeof words);
        s.factors[0] = s.factors[1] = ONE;
        PITCHER_ResetSpeedAverages();
        p[PLAY_PITCHKIND] = 0;
        seed(7);
    }
    // The kit's bank is the test's: the next test starts without one.
    void TearDown() override { MOTION_Free(); }

    static void seed(uint32_t s)
    {
        for (int i = 0; i < 6; i++)
            gamerandom[i] = 0x9E3779B9u * (s + i + 1);
    }
    static PITCHRATINGSTRUCT *ratings(void) { return &gamestate.ratings[0][1]; }
    static void rate(int kind, int rating, int slowest, int fastest)
    {
        PLAYERDB_SetPitcherField(ratings(), PITCHKINDFIELDS[kind].rating, rating);
        PLAYERDB_SetPitcherField(ratings(), PITCHKINDFIELDS[kind].slowest, slowest);
        PLAYERDB_SetPitcherField(ratings(), PITCHKINDFIELDS[kind].fastest, fastest);
    }
    static void fresh(int stamina)
    {
        PLAYERDB_SetPitcherField(ratings(), PITCH_STAMINA, stamina);
        PLAYERDB_SetPitcherField(ratings(), PITCH_ENERGY, stamina * 255 / 99);
        PLAYERDB_SetPitcherField(ratings(), 50, 7); // warm
    }
    static void cpuskill(int level) { gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_CPUSKILL, level); }
    static void contactoffset(int32_t c) { memcpy(gamestate.play.b + PLAY_CONTACTOFFSET, &c, 4); }

    // A live pitch `w` units in front of the plate, straight over it, coming
    // at 20 units a tick.
    static void pitchat(int w)
    {
        BALLSTRUCT &b = gamestate.ball;
        int32_t x = -w * 46341 / 65536, z = -x;
        const int32_t pos[3] = {x, 50, z}, vel[3] = {14 * ONE, 0, -14 * ONE};
        for (int k = 0; k < 3; k++) {
            b.position[k] = pos[k];
            b.position16[k] = pos[k] * ONE;
            b.velocity16[k] = vel[k];
        }
        b.live = 1;
        b.stepsToLanding = 10;
        gamestate.play.b[PLAY_PITCHINFLIGHT] = 1;
        gamestate.pitchmph = 85;
    }
};

} // namespace

// ------------------------------------------------------------------ pitching

TEST_F(AtBat, AFullMeterThrowsAtTopSpeedWithAWiderScatter)
{
    fresh(80);
    rate(0, 50, 80, 90);
    int32_t least, most;
    PITCHER_SpeedRange(&least, &most);
    gamestate.pitchzone = 8;
    int widest[2] = {0, 0};
    for (int full = 0; full < 2; full++)
        for (int i = 0; i < 300; i++) {
            gamestate.meterresult = full ? 0x13333 : ONE; // held through the delivery, or just full
            PITCHER_ComputeRelease();
            EXPECT_EQ(gamestate.pitchmph, most >> 16);
            int d = std::abs(gamestate.pitchaim[0]) + std::abs(gamestate.pitchaim[1]);
            widest[full] = std::max(widest[full], d);
        }
    EXPECT_LE(widest[0], 2 * 19);
    EXPECT_GT(widest[1], 2 * 19);
    EXPECT_GE(most >> 16, 98); // warm: 10 percent over his listed 90
}

TEST_F(AtBat, SpeedsFromTheMeterAndTheRecordsGuards)
{
    fresh(80);
    rate(0, 50, 80, 90);
    int32_t least, most;
    PITCHER_SpeedRange(&least, &most);
    // A meter that never ran is no effort: the slowest speed, not a fault.
    gamestate.meterresult = -1;
    gamestate.meterheld = gamestate.meterelapsed = 0;
    PITCHER_ComputeRelease();
    EXPECT_EQ(gamestate.pitchmph, least >> 16);
    EXPECT_EQ(gamestate.pitchflight, ((least >> 16) - 30) * 25 >> 6);

    // A kind with no speeds listed is thrown at 110 mph (and 10 percent more
    // for a warm arm).
    rate(0, 50, 0, 0);
    PITCHER_SpeedRange(&least, &most);
    EXPECT_EQ(least, most);
    EXPECT_NEAR(least >> 16, 121, 1);

    // Stamina 0 counts as a fresh arm rather than a division by zero.
    PLAYERDB_SetPitcherField(ratings(), PITCH_STAMINA, 0);
    PLAYERDB_SetPitcherField(ratings(), PITCH_ENERGY, 0);
    EXPECT_NEAR(PITCHER_ConditionFactor(), ONE, 2);
    // A worn-out arm loses speed.
    fresh(80);
    PLAYERDB_SetPitcherField(ratings(), PITCH_ENERGY, 0);
    EXPECT_LT(PITCHER_ConditionFactor(), ONE / 8);
}

TEST_F(AtBat, TheComputerAimsOutsideOnlyAtThreeBallsAndFewerThanTwoStrikes)
{
    fresh(80);
    rate(0, 60, 80, 90);
    struct Case {
        int balls, strikes, derby, skill;
        bool outside;
    } cases[] = {
        {3, 0, 0, 2, true}, {3, 1, 0, 3, true}, {3, 2, 0, 3, false}, {2, 0, 0, 3, false},
        {3, 0, 0, 1, false}, {0, 0, 1, 2, true}, {0, 0, 1, 0, false},
    };
    for (const Case &c : cases) {
        gamestate.play.b[PLAY_BALLS] = static_cast<uint8_t>(c.balls);
        gamestate.play.b[PLAY_STRIKES] = static_cast<uint8_t>(c.strikes);
        gamestate.derbymode = static_cast<uint8_t>(c.derby);
        cpuskill(c.skill);
        bool outside = false;
        for (int i = 0; i < 200; i++) {
            PITCHER_CpuChoosePitch();
            EXPECT_LE(gamestate.pitchzone, 16);
            outside |= gamestate.pitchzone >= 9;
        }
        EXPECT_EQ(outside, c.outside) << c.balls << "-" << c.strikes << " derby " << c.derby << " skill " << c.skill;
    }
}

TEST_F(AtBat, APitcherRatedZeroAtEveryKindStillDrawsAndThrowsTheFastball)
{
    uint32_t before[6];
    memcpy(before, gamerandom, sizeof before);
    gamestate.play.b[PLAY_PITCHKIND] = PITCHKIND_NONE;
    PITCHER_CpuChoosePitch();
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHKIND], PITCHKIND_FAST);
    EXPECT_NE(memcmp(before, gamerandom, sizeof before), 0);
}

TEST_F(AtBat, PitchClockWaitsLongerWithRunnersAndForTheComputer)
{
    ACTORSTRUCT *runner = &gamestate.actors[15];
    struct Case {
        bool human, runners;
        uint32_t select, delivery;
    } cases[] = {{false, false, 80, 360}, {false, true, 180, 360}, {true, false, 20, 120}, {true, true, 30, 120}};
    for (const Case &c : cases) {
        gamestate.pitcher->control = c.human ? &gamestate.slots[0] : nullptr;
        runner->basereached = c.runners ? 1 : 0;
        gamestate.runners[1] = c.runners ? runner : nullptr;
        PITCHER_SetPitchClock(1);
        EXPECT_EQ(gamestate.selectwait, 1000 + c.select) << c.human << c.runners;
        EXPECT_EQ(gamestate.deliverywait, 1000 + c.delivery) << c.human << c.runners;
    }
    PITCHER_SetPitchClock(2);
    EXPECT_EQ(gamestate.selectwait, 1240u);
    EXPECT_EQ(gamestate.deliverywait, 1240u);
    EXPECT_FALSE(PITCHER_PitchClockExpired());
    gameticks.ticksrun = 1241;
    EXPECT_TRUE(PITCHER_PitchClockExpired());
}

TEST_F(AtBat, APersonsPitchIsDecidedOnlyOnceHeHasChosenOne)
{
    // A person holds D (throw in the zone) from before the pitch menu came
    // up, so its press was never a choice: he stays set and throws nothing
    // until a fresh press of D chooses his first pitch, which the held D
    // then throws. Decided on no pitch he would stand there for good.
    rate(PITCHKIND_FAST, 60, 80, 90);
    fresh(80);
    CONTROLSLOTSTRUCT &slot = gamestate.slots[0];
    ACTORSTRUCT *p = gamestate.pitcher;
    p->control = &slot;
    slot.actor = p;
    gamestate.selectwait = 900;
    gamestate.play.b[PLAY_PITCHKIND] = PITCHKIND_NONE;
    p->actionstatus = PITCHERSTATUS_SET;
    struct Case {
        uint16_t pressed, held;
        int released, kind;
        uint32_t status;
    } cases[] = {{0, 0x800, 0, PITCHKIND_NONE, PITCHERSTATUS_SET},
                 {0, 0x800, 0, PITCHKIND_NONE, PITCHERSTATUS_SET},
                 {0, 0, 0, PITCHKIND_NONE, PITCHERSTATUS_SET},
                 {0x800, 0x800, 1, PITCHKIND_FAST, PITCHERSTATUS_DECIDED}};
    int tick = 0;
    for (const Case &c : cases) {
        slot.newpressed = c.pressed;
        slot.current = c.held;
        EXPECT_EQ(PITCHER_UpdatePitchSelect(), c.released) << tick;
        EXPECT_EQ(gamestate.play.b[PLAY_PITCHKIND], c.kind) << tick;
        EXPECT_EQ(p->actionstatus, c.status) << tick;
        tick++;
    }
}

// With a runner on, his lead steps restart the selection wait while the
// pitch menu is already up: a press of the button the menu shows for the
// first pitch is taken all the same, and the menu closes. It was lost on
// every tick until the wait had run out again, with the menu on the screen.
TEST_F(AtBat, ThePitchMenuTakesAPressWhileItIsUp)
{
    rate(PITCHKIND_FAST, 60, 80, 90);
    fresh(80);
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    OVERLAY_Init();
    CONTROLSLOTSTRUCT &slot = gamestate.slots[0];
    ACTORSTRUCT *p = gamestate.pitcher;
    p->control = &slot;
    slot.actor = p;
    ACTORSTRUCT *runner = &gamestate.actors[15];
    runner->basereached = 1;
    gamestate.runners[1] = runner;
    gamestate.selectwait = 900;
    gamestate.play.b[PLAY_PITCHKIND] = PITCHKIND_NONE;
    EXPECT_EQ(PITCHER_UpdatePitchSelect(), 0);
    ASSERT_TRUE(OVERLAY_IsShown(OVERLAY_ID_PITCH_MENU)) << "the wait is over";
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHSELECT], 1);
    PITCHER_SetPitchClock(0); // the runner's lead step
    ASSERT_GT(gamestate.selectwait, gameticks.ticksrun);
    slot.newpressed = slot.current = 0x800; // S: the menu's first pitch
    EXPECT_EQ(PITCHER_UpdatePitchSelect(), 0);
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHKIND], PITCHKIND_FAST);
    EXPECT_FALSE(OVERLAY_IsShown(OVERLAY_ID_PITCH_MENU));
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHSELECT], 0);
    // Before the wait is first over, the menu is not up and takes nothing.
    gamestate.play.b[PLAY_PITCHKIND] = PITCHKIND_NONE;
    OVERLAY_Init();
    PITCHER_SetPitchClock(0);
    EXPECT_EQ(PITCHER_UpdatePitchSelect(), 0);
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHKIND], PITCHKIND_NONE);
    EXPECT_FALSE(OVERLAY_IsShown(OVERLAY_ID_PITCH_MENU));
}

// D (left Alt on the keyboard gives the same button) chooses the menu's
// second pitch and is also the meter button for a pitch outside the zone,
// which held with no stick takes the pitch back. At a pitcher already set,
// the press that chose the pitch took it back a tick later and the menu
// came back: every press of D was lost. The choosing press now keeps its
// pitch, and throws it once the stick is pushed; a fresh press with no
// stick still takes it back.
TEST_F(AtBat, ThePressThatChoosesThePitchNeverTakesItBack)
{
    rate(PITCHKIND_FAST, 60, 80, 90);
    rate(PITCHKIND_MFST, 60, 78, 86);
    fresh(80);
    CONTROLSLOTSTRUCT &slot = gamestate.slots[0];
    ACTORSTRUCT *p = gamestate.pitcher;
    p->control = &slot;
    slot.actor = p;
    gamestate.selectwait = 900;
    gamestate.play.b[PLAY_PITCHKIND] = PITCHKIND_NONE;
    enum { D = 0x40, UP = 0x1 };
    struct Case {
        bool set; // the pitcher stands set before the tick
        uint16_t pressed, held;
        int released, kind;
        uint32_t status;
    } cases[] = {{true, D, D, 0, PITCHKIND_MFST, PITCHERSTATUS_SET},   // chosen
                 {false, 0, D, 0, PITCHKIND_MFST, PITCHERSTATUS_SET},  // still held
                 {false, 0, 0, 0, PITCHKIND_MFST, PITCHERSTATUS_SET},
                 {false, D, D, 0, PITCHKIND_NONE, 0},                  // a fresh press, no stick: taken back
                 {true, 0, D, 0, PITCHKIND_NONE, PITCHERSTATUS_SET},   // held on: nothing to choose with
                 {false, 0, 0, 0, PITCHKIND_NONE, PITCHERSTATUS_SET},
                 {false, D, D, 0, PITCHKIND_MFST, PITCHERSTATUS_SET},  // chosen again
                 {false, UP, D | UP, 1, PITCHKIND_MFST, PITCHERSTATUS_DECIDED}};
    int tick = 0;
    for (const Case &c : cases) {
        if (c.set)
            p->actionstatus = PITCHERSTATUS_SET;
        slot.newpressed = c.pressed;
        slot.current = c.held;
        EXPECT_EQ(PITCHER_UpdatePitchSelect(), c.released) << tick;
        EXPECT_EQ(gamestate.play.b[PLAY_PITCHKIND], c.kind) << tick;
        EXPECT_EQ(p->actionstatus, c.status) << tick;
        tick++;
    }
    EXPECT_EQ(gamestate.pitchzone, 9) << "high, outside the zone";
}

// The pickoff key with the stick on a base, the pitcher set: toward first,
// second or third he throws over (the game flow makes the throw); toward
// home he pitches out. The throw home was left to the game flow too, which
// throws only to the bases: he stood in his pickoff stance with no pitch
// decided, and the game never went on.
TEST_F(AtBat, ThePickoffKeyTowardHomeIsAPitchOut)
{
    rate(PITCHKIND_FAST, 60, 80, 90);
    fresh(80);
    CONTROLSLOTSTRUCT &slot = gamestate.slots[0];
    ACTORSTRUCT *p = gamestate.pitcher;
    p->control = &slot;
    slot.actor = p;
    gamestate.selectwait = 900;
    uint8_t *b = gamestate.play.b;
    enum { A = 0x10, UP = 0x1, DOWN = 0x2, RIGHT = 0x4, LEFT = 0x8 };
    struct Case {
        const char *stick;
        uint16_t direction;
        int released, base;
    } cases[] = {{"right, first base", RIGHT, 0, BASE_FIRST},
                 {"up, second base", UP, 0, BASE_SECOND},
                 {"left, third base", LEFT, 0, BASE_THIRD},
                 {"down, home", DOWN, 1, BASE_HOME}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stick);
        p->actionstatus = PITCHERSTATUS_SET;
        b[PLAY_PITCHKIND] = PITCHKIND_FAST; // chosen, not yet thrown
        b[PLAY_PICKOFFBASE] = CONTROL_BASENONE;
        slot.newpressed = slot.current = A | c.direction;
        EXPECT_EQ(PITCHER_UpdatePitchSelect(), c.released);
        EXPECT_EQ(b[PLAY_PICKOFFBASE], c.base);
        EXPECT_EQ(b[PLAY_PITCHKIND], PITCHKIND_POUT);
        EXPECT_EQ(p->actionstatus, PITCHERSTATUS_PICKOFF);
    }
}

// ------------------------------------------------------------------ batting

TEST_F(AtBat, TheComputerNeverSwingsAtAPitchOutAPickoffOrAfterBeingHit)
{
    STRATEGYSTRUCT &s = gamestate.plans[0];
    s.plan = PLAN_SWINGAWAY; // he would swing at anything
    s.swingkind = 1;
    struct Case {
        const char *what;
        int kind;
        bool pickoff, hit;
        int swings;
    } cases[] = {{"a strike", 0, false, false, 1},
                 {"a pitch-out", PITCHKIND_POUT, false, false, 0},
                 {"a pickoff throw", 0, true, false, 0},
                 {"after being hit", 0, false, true, 0}};
    for (const Case &c : cases) {
        pitchat(40);
        gamestate.batter->batterstatus = BATTERSTATUS_STANCE;
        gamestate.play.b[PLAY_PITCHKIND] = static_cast<uint8_t>(c.kind);
        gamestate.receiver = c.pickoff ? &gamestate.actors[2] : gamestate.catcher;
        gamestate.play.b[PLAY_HITBYPITCH] = c.hit ? 1 : 0;
        EXPECT_EQ(BATTER_DecideSwing(), c.swings) << c.what;
    }
    // The take plan never swings.
    gamestate.play.b[PLAY_HITBYPITCH] = 0;
    gamestate.play.b[PLAY_PITCHKIND] = 0;
    gamestate.receiver = gamestate.catcher;
    s.plan = PLAN_TAKE;
    EXPECT_EQ(BATTER_DecideSwing(), 0);
}

TEST_F(AtBat, TheComputerDrawsOncePerPitchAndGivesAStrikeOnTopOfHimALastLook)
{
    // A pitch about 30 units above the middle of the zone, one step of 20
    // units a tick: a level-0 batter at the top skill (p = 29 x 700) swings
    // on 38 draws in 100. Half the pitches are strikes by the time they are
    // 60 units out.
    gamestate.plans[0].swingkind = 1;
    const int steps[] = {120, 100, 80, 60, 40, 20, 0};
    int swungat[2][7] = {}, waiting[2][7] = {}, pitches = 2000;
    for (int i = 0; i < pitches; i++) {
        gamestate.play.b[PLAY_PITCHINFLIGHT] = 0;
        BATTER_DecideSwing(); // between pitches
        bool strike = i % 2 == 1;
        gamestate.play.b[PLAY_STRIKEFLAG] = 0;
        for (int k = 0; k < 7; k++) {
            pitchat(steps[k]);
            gamestate.ball.position[1] = 80;
            gamestate.ball.position16[1] = 80 * ONE;
            gamestate.batter->batterstatus = BATTERSTATUS_STANCE;
            if (strike && steps[k] <= 60)
                gamestate.play.b[PLAY_STRIKEFLAG] = 1;
            waiting[strike][k]++;
            if (BATTER_DecideSwing()) {
                swungat[strike][k]++;
                break;
            }
        }
    }
    auto rate = [&](int strike, int k) { return swungat[strike][k] * 100 / waiting[strike][k]; };
    for (int strike = 0; strike < 2; strike++) {
        // He waits until the ball is his lead time of four ticks out and
        // draws there, on every pitch afresh ...
        EXPECT_EQ(swungat[strike][0], 0);
        EXPECT_EQ(waiting[strike][1], pitches / 2);
        EXPECT_NEAR(rate(strike, 1), 38, 5);
        // ... and a pitch he let go is not drawn for again ...
        for (int k : {2, 3, 5, 6})
            EXPECT_EQ(swungat[strike][k], 0) << (strike ? "strike" : "ball") << " from " << steps[k];
    }
    EXPECT_EQ(swungat[0][4], 0);
    // ... but for a strike on top of him (under two ticks out, his first
    // contact frame): one last look, a swing three times in ten.
    EXPECT_NEAR(rate(1, 4), 30, 5);
}

TEST_F(AtBat, TheSwingThroughPlanSwingsButNeverMakesContact)
{
    STRATEGYSTRUCT &s = gamestate.plans[0];
    s.plan = PLAN_SWINGAWAY;
    s.swingkind = 1;
    pitchat(40);
    gamestate.batter->batterstatus = BATTERSTATUS_STANCE;
    EXPECT_EQ(BATTER_DecideSwing(), 1);
    BATTER_SetAction(3, 1);
    gamestate.play.b[PLAY_SWINGKIND] = 1;
    gamestate.play.b[PLAY_SWINGFRAME] = 5; // the swing has come through the middle of the box
    contactoffset(0);
    EXPECT_EQ(BATTER_EvaluateContact(), 0);
    s.plan = PLAN_NORMAL;
    EXPECT_EQ(BATTER_EvaluateContact(), 1);
}

TEST_F(AtBat, APitcherBackFromAHeldRunStillTakesTheSign)
{
    // He is held on his way back to the rubber and gets there before the
    // hold runs out: the run's flags stay behind, his own status does not.
    ACTORSTRUCT *p = gamestate.pitcher;
    const int32_t *rubber = gamestate.fieldpoints.spots[FIELDSPOT_MOUND];
    const int32_t from[3] = {rubber[0] - 24, 0, rubber[2]};
    p->actionstatus = PITCHERSTATUS_DECIDED;
    ACTOR_RunTo(p, from, rubber, 7);
    ACTOR_PauseRun(p, 60);
    for (int t = 0; t < 40 && p->runticks != 0; t++)
        ACTOR_UpdateRun(p);
    ASSERT_EQ(p->runticks, 0);
    gamestate.batter->batterstatus = BATTERSTATUS_READY;
    PITCHER_StartDelivery();
    EXPECT_EQ(p->actionstatus, static_cast<uint32_t>(PITCHERSTATUS_STARTED));
}

TEST_F(AtBat, AFoulHandedBackToAPitcherWhoNeverLeftTheRubberEndsHisDelivery)
{
    // A person's pitcher nobody steered stands on the rubber after his
    // pitch was fouled off; the ball comes back to him straight, with no
    // return catch and no run: his next windup still starts.
    ACTORSTRUCT *p = gamestate.pitcher;
    const int32_t *rubber = gamestate.fieldpoints.spots[FIELDSPOT_MOUND];
    for (int k = 0; k < 3; k++)
        p->position[k] = rubber[k];
    p->actionstatus = PITCHERSTATUS_DECIDED;
    p->motion.sequence = 210; // the end of his delivery
    gamestate.receiver = nullptr;
    gamestate.holder = nullptr;
    gamestate.thrower = nullptr;
    ASSERT_EQ(PITCHER_ReturnBall(), 1); // handed over
    ASSERT_EQ(gamestate.holder, p);
    PITCHER_ReturnBall(); // the next tick: he has it
    gamestate.batter->batterstatus = BATTERSTATUS_READY;
    PITCHER_StartDelivery();
    EXPECT_EQ(p->actionstatus, static_cast<uint32_t>(PITCHERSTATUS_STARTED));
}

TEST_F(AtBat, APickoffOrPitchOutBackInThePitchersGloveEndsIt)
{
    // The ball comes back to a pitcher on the rubber with no return catch:
    // a baseman's throw after a pickoff, caught as any throw, or a
    // pitch-out handed straight back. His next windup still starts, at the
    // same batter.
    struct Case {
        const char *what;
        int sequence;
        bool holding;
    } cases[] = {
        {"a pickoff's return throw caught as any throw", 120, true},
        {"a pitch-out handed straight back", 210, false},
    };
    for (const Case &c : cases) {
        ACTORSTRUCT *p = gamestate.pitcher;
        const int32_t *rubber = gamestate.fieldpoints.spots[FIELDSPOT_MOUND];
        for (int k = 0; k < 3; k++)
            p->position[k] = rubber[k];
        p->actionstatus = PITCHERSTATUS_PICKOFF;
        p->motion.sequence = c.sequence;
        gamestate.receiver = nullptr;
        gamestate.thrower = nullptr;
        gamestate.holder = c.holding ? p : nullptr;
        if (!c.holding) {
            ASSERT_EQ(PITCHER_ReturnBall(), 1) << c.what;
        }
        ASSERT_EQ(gamestate.holder, p) << c.what;
        PITCHER_ReturnBall();
        gamestate.batter->batterstatus = BATTERSTATUS_READY;
        PITCHER_StartDelivery();
        EXPECT_EQ(p->actionstatus, static_cast<uint32_t>(PITCHERSTATUS_STARTED)) << c.what;
    }
}

TEST_F(AtBat, AFidgetCutShortByTheWindupDoesNotLeaveHimStanding)
{
    // Standing on the rubber he fidgets (standing again queued after it);
    // the batter is ready and his windup starts over the fidget. When the
    // windup reaches its hold point he stays there and comes set.
    MOTION_InitActors();
    ACTORSTRUCT *p = gamestate.pitcher;
    MOTION_Start(p, 124, 640, 0);
    MOTION_QueueNext(p, 140, 640, MOTION_OWNSTRIDE);
    gamestate.batter->batterstatus = BATTERSTATUS_READY;
    PITCHER_StartDelivery();
    ASSERT_EQ(p->actionstatus, static_cast<uint32_t>(PITCHERSTATUS_STARTED));
    int windup = p->motion.sequence;
    for (int t = 0; t < 600 && !(p->motion.flags & MOTIONFLAG_ENDED); t++)
        MOTION_Advance(&p->motion, p->position);
    EXPECT_EQ(p->motion.sequence, windup);
    gamestate.play.b[PLAY_PITCHKIND] = 0;
    PITCHER_ChoosePitch();
    EXPECT_EQ(p->actionstatus, static_cast<uint32_t>(PITCHERSTATUS_HOLDING));
}

TEST_F(AtBat, ABuntMakesContactOnlyAfterTenTicksHeld)
{
    for (int held : {8, 9}) {
        pitchat(20);
        gamestate.batter->batterstatus = BATTERSTATUS_BUNTSTANCE;
        gamestate.play.b[PLAY_SWINGKIND] = 3;
        gamestate.play.b[PLAY_SWINGSTARTED] = 1;
        gamestate.play.b[PLAY_SWINGFRAME] = static_cast<uint8_t>(held);
        BATTER_SetContactBox();
        contactoffset(0);
        EXPECT_EQ(BATTER_Update(), held + 1 > 9 ? 1 : 0) << held;
    }
}

TEST_F(AtBat, BoxMovementStopsAtTheStanceLimitsAndSideOneSwapsThem)
{
    static uint16_t table[32] = {};
    table[29] = 0x100; // the move-in-box button
    CONTROLSLOTSTRUCT &slot = gamestate.slots[0];
    slot.actiontable = table;
    gamestate.batter->control = &slot;
    gamestate.play.b[PLAY_STANCE] = 4; // stance 4: across 2 and 21, forward 35, back 2
    struct Case {
        int side;
        uint16_t stick;
        int across, depth;
    } cases[] = {{0, BUTTON_RIGHT, -2, 0}, {0, BUTTON_LEFT, 21, 0}, {1, BUTTON_RIGHT, -21, 0},
                 {1, BUTTON_LEFT, 2, 0},   {0, BUTTON_UP, 0, -35},  {0, BUTTON_DOWN, 0, 2}};
    for (const Case &c : cases) {
        BATTER_ResetAim();
        gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(c.side);
        gamestate.batter->position[0] = gamestate.batter->position[2] = 0;
        slot.current = static_cast<uint16_t>(0x100 | c.stick);
        for (int i = 0; i < 60; i++)
            BATTER_MoveInBox();
        EXPECT_EQ(gamestate.batteraim[0], c.across) << c.side << " " << c.stick;
        EXPECT_EQ(gamestate.batteraim[1], c.depth) << c.side << " " << c.stick;
        // He moves with his aim: across by (-du, 0, -du), in depth by (dw, 0, -dw).
        EXPECT_EQ(gamestate.batter->position[0], -c.across + c.depth);
        EXPECT_EQ(gamestate.batter->position[2], -c.across - c.depth);
    }
}

TEST_F(AtBat, PerceivedSpeedSurvivesAGuessOfStrengthOneAndNoPitchSpeed)
{
    STRATEGYSTRUCT &s = gamestate.plans[0];
    s.planwords16[0] = 1;    // he guesses the fastball
    s.planwords16[1] = 0x11; // strength 1 and 1
    gamestate.pitchmph = 90;
    int32_t a = 20 * ONE;
    int32_t v = BATTER_PerceivedSpeed(3, a);
    EXPECT_GT(v, 0);
    gamestate.pitchmph = 0;
    EXPECT_EQ(BATTER_PerceivedSpeed(3, a), a);
    // A slower pitch than he expects looks faster to him.
    s.planwords16[1] = 0;
    gamestate.pitchmph = 70;
    EXPECT_GT(BATTER_PerceivedSpeed(3, a), a);
}

TEST_F(AtBat, ALevelEightBatterSwingsWithTheLastFactor)
{
    // Contact 99 is level 7; the momentum makes it 8.
    PLAYERDB_SetCardField(gamestate.batter->card, 15, 99);
    cpuskill(3);
    gamestate.momentum = -60; // the visitors bat with the momentum
    EXPECT_EQ(BATTER_MomentumBoost(7), 8);
    gamestate.plans[0].swingkind = 1;
    int swings = 0;
    for (int i = 0; i < 50; i++) {
        pitchat(40);
        gamestate.batter->batterstatus = BATTERSTATUS_STANCE;
        swings += BATTER_DecideSwing();
    }
    EXPECT_GT(swings, 0);
}

TEST_F(AtBat, PerfectTimingHeadsLeftOfCentreAndSideOneMirrorsIt)
{
    battercontact.swingTiming = 0;
    cpuskill(0); // skill level 3: the heading is 0.9 timing, 0.1 aim
    PLAYERDB_SetCardField(gamestate.batter->card, 16, 0);
    int spread = 910 / 2 + 1;
    for (int side = 0; side < 2; side++) {
        gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(side);
        int base = side ? 4552 : 11832, aim = side ? 2002 * 2 : 2002 * 6;
        int centre = (base * 0xE666 + aim * 0x199A) >> 16;
        for (int i = 0; i < 40; i++)
            EXPECT_NEAR(BATTER_HitHeading(), centre, spread) << side;
    }
}

TEST_F(AtBat, BuntsLeaveAtThreeUnitsATickOrMore)
{
    gamestate.plans[0].groundflag = 1; // 0.2 of the speed
    for (int mph : {0, 40, 90}) {
        gamestate.pitchmph = mph;
        for (int i = 0; i < 30; i++) {
            int speed = 0;
            BATTER_Bunt(&speed);
            EXPECT_GE(speed, 3);
            EXPECT_EQ(gamestate.play.b[PLAY_CONTACTKIND], 5);
        }
    }
}

// The exit speed is whole field units a tick: 1.5 PL + 0.2 mph + 14 times
// the quality (0.872 to 1.0, squared for a fly or a ground ball). The
// strongest batter meeting a 100-mph pitch perfectly sends it at 46 units a
// tick at most (118 mph, enough to clear a 400-ft fence), the weakest
// meeting a pitch of no speed at 15.5.
TEST_F(AtBat, TheExitSpeedIsInUnitsATick)
{
    battercontact.swingTiming = 0;
    battercontact.lateralQuality = 0;
    gamestate.play.b[PLAY_SWINGKIND] = 1;
    const struct {
        int pl, mph, type;
        double raw;
    } cases[] = {{8, 100, 0, 46}, {8, 100, 1, 46}, {1, 0, 2, 15.5}, {6, 98, 3, 42.6}};
    for (const auto &c : cases) {
        gamestate.pitchmph = c.mph;
        gamestate.play.b[PLAY_CONTACTKIND] = static_cast<uint8_t>(c.type);
        bool squared = c.type == 1 || c.type == 3;
        for (int i = 0; i < 20; i++) {
            double s = BATTER_ExitSpeed(c.pl, 4) / 65536.0;
            EXPECT_LE(s, c.raw + 0.01) << c.pl << " " << c.mph;
            EXPECT_GE(s, c.raw * (squared ? 0.872 * 0.872 : 0.872) - 0.01) << c.pl << " " << c.mph;
        }
    }
}

TEST_F(AtBat, ABuntGuessedRightStillSpreadsAroundItsAim)
{
    STRATEGYSTRUCT &s = gamestate.plans[0];
    s.planwords16[0] = 0xFFFF;
    s.planwords16[1] = 0xF1; // raises every level by 14
    gamestate.play.b[PLAY_SWINGKIND] = 3;
    for (int i = 0; i < 30; i++) {
        int speed, heading, elevation;
        BATTER_ComputeHit(&speed, &heading, &elevation);
        EXPECT_NEAR(heading, 4 * 2048, 3640 / 2 + 1);
    }
}

TEST_F(AtBat, TheHiddenCodeForcesAFlyBallAtFortyFiveDegrees)
{
    gamestate.hiddenaction = 3;
    gamestate.play.b[PLAY_SWINGKIND] = 1;
    int speed, heading, elevation;
    BATTER_ComputeHit(&speed, &heading, &elevation);
    EXPECT_EQ(gamestate.play.b[PLAY_CONTACTKIND], 1);
    EXPECT_EQ(elevation, 8192);
    EXPECT_GE(speed, 60);
    EXPECT_LE(speed, 79);
    EXPECT_EQ(gamestate.hiddenaction, 0);
}

// ------------------------------------------------------------------ actions

TEST_F(AtBat, AStrikeoutWithARunnerInScoringPositionPlaysTheDejectedMotion)
{
    ACTORSTRUCT *runner = &gamestate.actors[16];
    runner->basereached = 2;
    gamestate.runners[2] = runner;
    gamestate.play.b[PLAY_STRIKEOUT] = 1;
    BATTER_SetAction(3, 1);
    ASSERT_EQ(gamestate.batter->motion.sequence, 0);
    BATTER_AfterSwingCallback(&gamestate.batter->motion);
    EXPECT_EQ(gamestate.batter->motion.sequence, 92);
    EXPECT_EQ(gamestate.batter->batterstatus & BATTERSTATUS_DEJECTED, BATTERSTATUS_DEJECTED);
    EXPECT_EQ(gamestate.batter->motion.callback, BATTER_RecordOutCallback);
    // Nobody on second or third: he finishes his swing.
    gamestate.runners[2] = nullptr;
    BATTER_SetAction(3, 1);
    BATTER_AfterSwingCallback(&gamestate.batter->motion);
    EXPECT_EQ(gamestate.batter->motion.sequence, 1);
}

TEST_F(AtBat, ALongHitMakesTheBatterWatchBeforeHeRuns)
{
    gamestate.play.b[PLAY_SWINGKIND] = 1;
    struct Case {
        int distance, side, motion;
    } cases[] = {{6801, 0, 24}, {6801, 1, 23}, {6800, 0, 20}, {3000, 1, 19}};
    for (const Case &c : cases) {
        gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(c.side);
        gamestate.ball.landingDistance = static_cast<int16_t>(c.distance);
        BATTER_SwingEndCallback(&gamestate.batter->motion);
        EXPECT_EQ(gamestate.batter->motion.sequence, c.motion) << c.distance << " " << c.side;
        EXPECT_EQ(gamestate.batter->motion.callback, BATTER_StartRunCallback);
    }
}

// The follow-through of a fair-looking ball ends in the run to first; if
// the ball has gone foul by then he stays at the plate (a run started then
// outlasted his return to the box, and the next pitch waited for him
// forever).
TEST_F(AtBat, AFollowThroughEndingAfterAFoulSendsNobodyToFirst)
{
    for (int foul : {0, 1}) {
        ACTORSTRUCT *b = gamestate.batter;
        b->runticks = 0;
        b->targetbase = 0;
        gamestate.play.b[PLAY_FOULBALL] = static_cast<uint8_t>(foul);
        BATTER_StartRunCallback(&b->motion);
        EXPECT_EQ(b->runticks != 0, foul == 0) << "foul " << foul;
        EXPECT_EQ(b->targetbase, foul ? 0 : 1) << "foul " << foul;
    }
}

TEST_F(AtBat, ASwitchHitterChangesBoxesWhenThePitchersHandChanges)
{
    PLAYERDB_SetCardField(gamestate.batter->card, CARD_BATS, 2);
    PLAYERDB_SetCardField(gamestate.batter->card, 29, 15); // a stance code past the table
    const FIELDPOINTSTRUCT &f = gamestate.fieldpoints;
    for (int throwsleft : {0, 1, 0}) {
        PLAYERDB_SetCardField(gamestate.pitcher->card, CARD_THROWS, throwsleft);
        BATTER_SetSide();
        int side = throwsleft ? 0 : 1;
        EXPECT_EQ(gamestate.play.b[PLAY_BATTERLEFT], side);
        EXPECT_EQ(gamestate.batter->position[0], f.boxes[side][0]);
        EXPECT_EQ(gamestate.batter->position[2], f.boxes[side][2]);
        EXPECT_EQ(gamestate.play.b[PLAY_STANCE], 0);
    }
}
