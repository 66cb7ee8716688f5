// The game-flow framework: the reset at game start, the shared operations
// of the states, pickoffs and the hidden controller codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/present/emanager.h"
#include "game/present/overlay.h"
#include "game/render/motiontest.h"
#include "game/screens/wumpus.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"
#include "lib/sys/display.h"
#include "lib/sys/key.h"

namespace {

// The fixture that every test here builds on: it starts from a zeroed game state and zeroed
// settings, so a test sets only the fields it depends on. Several tests call SetUp again inside a
// loop to give each row of a table the same start.
struct Flow : ::testing::Test {
    MOTIONKITFOLDER motionkit; // the game's reset loads the motion bank
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        gamesettings = GAMESETTINGSSTRUCT{};
        gameticks.ticksrun = 0; // the pitch clock runs against it
        // Zero is a real side number (the balk test uses it for a person on the home side), so the
        // zeroed block would put a person on side 0 in every slot. The explicit "none" leaves both
        // sides to the computer.
        for (int s = 0; s < GAME_CONTROLSLOTS; s++)
            gamestate.play.b[PLAY_CONTROLSIDE + s] = CONTROLSIDE_NONE;
    }
    // The trace hook is a global. Left set, it would keep appending step names whenever a later
    // test called FLOW_Init.
    void TearDown() override { flowsteptrace = nullptr; }
};

// At namespace scope because the trace hook is a plain function pointer: only a lambda without
// captures converts to one, so it cannot reach a local vector.
std::vector<std::string> recorded;

TEST_F(Flow, InitCallsTheOtherSubsystemsInOrder)
{
    flowsteptrace = [](const char *name) { recorded.push_back(name); };
    FLOW_Init();
    const std::vector<std::string> expected = {
        "PBP_Init",          "PBP_ResetSituationMemory", "SOUND_Command(1019)",
        "FIELDER_InitFieldPoints", "RULES_ResetBaseRunning", "RENDER_GameSetup",
        "team block exchange", "PARK_PickWind",         "BALL_LoadPhysicsConstants",
        "BALL_ClearFlight",  "STATTEXT_ClearBlurb",     "extra figures off",
        "DEFENSE_BuildOutfieldPresets", "ACTOR_ResetForGame", "MOTION_Init",
        "CONTROL_ResetSlots", "REPLAY_Create",
    };
    // Comparing whole vectors makes a missing, an added or a swapped step fail alike. A step put
    // into the reset on purpose needs its name at the same place in this list.
    EXPECT_EQ(recorded, expected);
}

// Fields are first filled with leftovers of an earlier game, so the zeros expected afterwards
// prove that the reset cleared them and did not just find them clear.
TEST_F(Flow, InitStartsTheFirstState)
{
    // The setting is a code and not the number of innings: 4 has to come out as 9 in PLAY_INNINGS.
    gamesettings.gamelength = 4;
    gamestate.extras[1].active = 1;
    gamestate.hiddenaction = 3;
    gamestate.runs[0] = 4;
    gamestate.play.b[PLAY_LINESCORE + 30] = 2;
    gamestate.play.b[PLAY_PAUSED] = 1;
    gamestate.holder = &gamestate.actors[3];
    FLOW_Init();
    const uint8_t *play = gamestate.play.b;
    EXPECT_EQ(gamestate.flowstate, FLOW_GAMESTART);
    EXPECT_EQ(gamestate.handler, FLOW_State00);
    EXPECT_EQ(play[PLAY_INNINGS], 9);
    EXPECT_EQ(play[PLAY_INNING], 1);
    EXPECT_EQ(play[PLAY_BATTINGSIDE], 1);
    EXPECT_EQ(play[PLAY_HALFPHASE], 4);
    EXPECT_EQ(play[PLAY_RUNSTATE], RUNSTATE_RUNNING);
    EXPECT_EQ(play[PLAY_PAUSED], 0);
    EXPECT_EQ(play[PLAY_LINESCORE + 30], 0);
    EXPECT_EQ(gamestate.runs[0], 0);
    EXPECT_EQ(gamestate.hiddenaction, 0);
    EXPECT_EQ(gamestate.holder, nullptr);
    EXPECT_EQ(gamestate.extras[1].active, 0);
    // These two bytes are checked by range, not value: the first may be 0 or 1, the second 1 or 2.
    // The bytes are unsigned, so the first needs no lower bound.
    EXPECT_LE(play[PLAY_COINFLIPS], 1);
    EXPECT_GE(play[PLAY_COINFLIPS + 1], 1);
    EXPECT_LE(play[PLAY_COINFLIPS + 1], 2);
    // The play block holds unsigned bytes while the zone has negative bounds. Without the cast
    // back to int8_t in the loop, -16 would read as 240 and the comparison would fail.
    const int8_t zone[7] = {69, 32, -16, 16, 48, -16, 0};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(static_cast<int8_t>(play[PLAY_STRIKEZONE + i]), zone[i]) << i;
    for (const ACTORSTRUCT &a : gamestate.actors)
        for (int8_t m : a.markers)
            ASSERT_EQ(m, -1);
    // Each side's plan starts with the same numbers as the zone above: word 0 is the zone's first
    // entry, 69, and word 3 its fourth, 16.
    for (const STRATEGYSTRUCT &plan : gamestate.plans) {
        EXPECT_EQ(plan.planwords[0], 69);
        EXPECT_EQ(plan.planwords[3], 16);
        EXPECT_EQ(plan.factors[1], 0x10000);
    }
    EXPECT_EQ(gamestate.firstslot[0], CONTROL_NOSIDE);
}

// Every state's name has the number a suspended game stores and its log
// lines print, the number its handler is named by; the number leads to the
// handler and back.
TEST_F(Flow, StatesMapToTheirHandlersAndBack)
{
    // One row for each number a game can be in: 0 to 37 for the game, 38 to 52 for the derby, and
    // 83. A new state needs a row here as well as in the enum and the handler tables.
    struct Case {
        int state;
        FLOWHANDLER handler;
    } cases[] = {
        {FLOW_GAMESTART, FLOW_State00},
        {FLOW_HALFINNINGSTART, FLOW_State01},
        {FLOW_HALFINNINGBANNER, FLOW_State02},
        {FLOW_NEXTBATTER, FLOW_State03},
        {FLOW_BATTERAIM, FLOW_State04},
        {FLOW_BATTERUP, FLOW_State05},
        {FLOW_BATTERANNOUNCED, FLOW_State06},
        {FLOW_NEXTPITCH, FLOW_State07},
        {FLOW_FIELDSETTLES, FLOW_State08},
        {FLOW_PREPITCH, FLOW_State09},
        {FLOW_DELIVERY, FLOW_State10},
        {FLOW_PICKOFFTHROW, FLOW_State11},
        {FLOW_PITCHRESULT, FLOW_State12},
        {FLOW_STRIKE, FLOW_State13},
        {FLOW_BALL, FLOW_State14},
        {FLOW_AFTERCOUNT, FLOW_State15},
        {FLOW_BALLHIT, FLOW_State16},
        {FLOW_BALLINPLAY, FLOW_State17},
        {FLOW_HOMERUN, FLOW_State18},
        {FLOW_HOMERUNTROT, FLOW_State19},
        {FLOW_GROUNDRULEDOUBLE, FLOW_State20},
        {FLOW_ONEBASEAWARD, FLOW_State21},
        {FLOW_BALLFOUR, FLOW_State22},
        {FLOW_WALKORHITBATTER, FLOW_State23},
        {FLOW_PLAYON, FLOW_State24},
        {FLOW_PLAYCOMMENT, FLOW_State25},
        {FLOW_FIELDCLEARS, FLOW_State26},
        {FLOW_BOOKPLATEAPPEARANCE, FLOW_State27},
        {FLOW_AFTERBOOKING, FLOW_State28},
        {FLOW_SUBSTITUTIONWAIT, FLOW_State29},
        {FLOW_NEXTPITCHORBATTER, FLOW_State30},
        {FLOW_HALFINNINGOVER, FLOW_State31},
        {FLOW_SIDECHANGE, FLOW_State32},
        {FLOW_SEVENTHSTRETCH, FLOW_State33},
        {FLOW_PLAYERSGATHER, FLOW_State34},
        {FLOW_CELEBRATIONSTART, FLOW_State35},
        {FLOW_CELEBRATION, FLOW_State36},
        {FLOW_ENDOFGAME, FLOW_State37},
        {FLOW_DERBYSETUP, DERBY_State38},
        {FLOW_DERBYBATTERUP, DERBY_State39},
        {FLOW_DERBYSIMULATEDTURN, DERBY_State40},
        {FLOW_DERBYNEXTPITCH, DERBY_State41},
        {FLOW_DERBYSTATSCALL, DERBY_State42},
        {FLOW_DERBYPITCH, DERBY_State43},
        {FLOW_DERBYPITCHINFLIGHT, DERBY_State44},
        {FLOW_DERBYNOCONTACT, DERBY_State45},
        {FLOW_DERBYAFTERPITCH, DERBY_State46},
        {FLOW_DERBYBALLHIT, DERBY_State47},
        {FLOW_DERBYBALLINFLIGHT, DERBY_State48},
        {FLOW_DERBYTALLY, DERBY_State49},
        {FLOW_DERBYTURNRESULTS, DERBY_State50},
        {FLOW_DERBYEND, DERBY_State51},
        {FLOW_DERBYBATTERLEAVES, DERBY_State52},
        {FLOW_MANAGERWAIT, FLOW_State83},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(FLOW_HandlerOfAnyState(c.state), c.handler) << c.state;
        ASSERT_EQ(FLOW_StateOfHandler(c.handler), c.state);
        // FLOW_HandlerOfState knows only the 38 game states, so derby states and the manager wait
        // must give null there although FLOW_HandlerOfAnyState finds them.
        bool game = c.state < FLOW_GAMESTATES;
        ASSERT_EQ(FLOW_HandlerOfState(c.state), game ? c.handler : nullptr) << c.state;
        // The guard keeps the index inside FLOWSTATETABLE, which has no entries from 38 on.
        if (game) {
            ASSERT_EQ(FLOWSTATETABLE[c.state], c.handler);
        }
    }
    // The numbers 53 to 82 belong to no state. Both ends of that gap are tried, since an
    // off-by-one in a range check would show there.
    EXPECT_EQ(FLOW_HandlerOfAnyState(FLOW_LASTDERBYSTATE + 1), nullptr);
    EXPECT_EQ(FLOW_HandlerOfAnyState(FLOW_MANAGERWAIT - 1), nullptr);
    EXPECT_EQ(FLOW_StateOfHandler(nullptr), FLOW_NOSTATE);
    // Number and handler must change together, because a suspended game keeps only the number and
    // looks the handler up again.
    FLOW_Goto(FLOW_DERBYNOCONTACT);
    EXPECT_EQ(gamestate.flowstate, FLOW_DERBYNOCONTACT);
    EXPECT_EQ(gamestate.handler, DERBY_State45);
}


// Side 0 is the home team batting, the bottom half. The rows come in near pairs that differ in one
// condition, such as the outs or the limit, so a failing row points at the condition that broke.
TEST_F(Flow, GameOver)
{
    struct Case {
        const char *what;
        int inning, innings, limit, side, outs, home, visitors, over;
    };
    // With the home team batting in the 9th, a 4-3 lead ends the game with no outs, while a 2-5
    // deficit ends it only at three. In the top half a home lead of 5-2 needs the third out too. A
    // limit of 0 means none: taken as a number, it would already be reached in the first inning.
    const Case cases[] = {
        {"the middle of a game", 5, 9, 25, 0, 3, 9, 0, 0},
        {"walk-off before three outs", 9, 9, 25, 0, 0, 4, 3, 1},
        {"tie in the bottom of the 9th, two outs", 9, 9, 25, 0, 2, 3, 3, 0},
        {"tie after the 9th goes on", 9, 9, 25, 0, 3, 3, 3, 0},
        {"visitors ahead after the 9th", 9, 9, 25, 0, 3, 2, 5, 1},
        {"home ahead after the top of the 9th", 9, 9, 25, 1, 3, 5, 2, 1},
        {"home ahead, top of the 9th, two outs", 9, 9, 25, 1, 2, 5, 2, 0},
        {"visitors ahead after the top of the 9th", 9, 9, 25, 1, 3, 2, 5, 0},
        {"tie at the inning limit", 12, 9, 12, 0, 3, 6, 6, 1},
        {"tie before the inning limit", 11, 9, 12, 0, 3, 6, 6, 0},
        {"a 3-inning game", 3, 3, 25, 0, 1, 1, 0, 1},
        {"a 9-inning setting, 8th inning", 8, 9, 25, 0, 3, 1, 0, 0},
        {"no limit set: the first inning goes on", 1, 9, 0, 0, 3, 0, 0, 0},
        {"no limit set: a tie after the 9th goes on", 9, 9, 0, 0, 3, 3, 3, 0},
    };
    for (const Case &c : cases) {
        uint8_t *play = gamestate.play.b;
        play[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        play[PLAY_INNINGS] = static_cast<uint8_t>(c.innings);
        play[PLAY_INNINGLIMIT] = static_cast<uint8_t>(c.limit);
        play[PLAY_BATTINGSIDE] = static_cast<uint8_t>(c.side);
        play[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        gamestate.runs[0] = static_cast<uint8_t>(c.home);
        gamestate.runs[1] = static_cast<uint8_t>(c.visitors);
        EXPECT_EQ(FLOW_IsGameOver(), c.over) << c.what;
        // Checked on each row whether the game is over or not. A tie counts as not ahead.
        EXPECT_EQ(FLOW_HomeNotAhead(), c.home <= c.visitors) << c.what;
    }
}

TEST_F(Flow, UpcomingBatterWithAndWithoutTheDesignatedHitter)
{
    // The visitors bat: their order by position code, the pitcher third.
    const uint8_t order[10] = {7, 3, 1, 5, 2, 0, 6, 8, 4, 9};
    memcpy(gamestate.battingorder[1], order, sizeof order);
    memcpy(gamestate.battingorder[0], order, sizeof order);
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    FLOW_SetRoles();
    struct Case {
        int side, place, k, dh, actor;
    };
    // The actor is ten times the side plus the position code found at place + k, counted modulo
    // nine. Place 0 + 1 for side 1 finds code 3, actor 13; place 8 + 1 wraps to 0 and finds code
    // 7, actor 17. With the designated hitter on, code 1 gives way to actor 9 of the side: place 7
    // + 4 wraps to 2, the pitcher's, so 19 is expected.
    const Case cases[] = {
        {1, 0, 0, 0, 17}, {1, 0, 1, 0, 13}, {1, 0, 2, 0, 11}, {1, 0, 2, 1, 19},
        {1, 8, 1, 0, 17}, {1, 7, 4, 1, 19}, {0, 1, 1, 1, 9},  {0, 1, 1, 0, 1},
    };
    for (const Case &c : cases) {
        gamestate.play.b[PLAY_ORDERPLACE + c.side] = static_cast<uint8_t>(c.place);
        gamesettings.designatedhitter = static_cast<uint8_t>(c.dh);
        EXPECT_EQ(FLOW_UpcomingBatter(c.side, c.k), &gamestate.actors[c.actor])
            << c.side << " " << c.place << "+" << c.k << " dh " << c.dh;
    }
    // Place 8 is the last of the nine, so advancing has to wrap to 0. FLOW_SetBatter then reads
    // that place and the next one: codes 7 and 3, which are actors 17 and 13 of the batting side.
    gamestate.play.b[PLAY_ORDERPLACE + 1] = 8;
    FLOW_AdvanceBatter();
    EXPECT_EQ(gamestate.play.b[PLAY_ORDERPLACE + 1], 0);
    gamesettings.designatedhitter = 0;
    FLOW_SetBatter();
    EXPECT_EQ(gamestate.batter, &gamestate.actors[17]);
    EXPECT_EQ(gamestate.ondeck, &gamestate.actors[13]);
}

// The location byte keeps both cells: rows above the 3rd are not lost.
TEST_F(Flow, PitchLocationCodeAndItsZone)
{
    // The location is measured against the strike zone in the play block, which the fixture has
    // zeroed; the reset fills it in.
    FLOW_Init();
    struct Case {
        int x, y, z, code, zone;
    };
    // 0xDC is column 13, row 12. The expected rows fit (y - 32) * 16 / 37, with 32 and 69 as the
    // zone's lower and upper heights: y 45 gives 5 and y 60 gives 12. Row 16 at y 69 does not fit
    // four bits and is held at 15. Zone 4 is the middle; the other four are the quarters around
    // it.
    const Case cases[] = {
        {0, 50, 0, 0x87, 4},      // the middle of the box
        {0, 45, 0, 0x85, 3},      // row 5
        {-12, 69, -11, 0x0F, 0},  // high, at the near edge
        {20, 20, 20, 0xF0, 3},    // low and away: clamped into the box
        {-30, 90, -30, 0x0F, 0},  // far outside: clamped
        {8, 60, 8, 0xDC, 1},
        {-8, 35, -8, 0x21, 2},
    };
    for (const Case &c : cases) {
        gamestate.ball.position[0] = c.x;
        gamestate.ball.position[1] = c.y;
        gamestate.ball.position[2] = c.z;
        int code = FLOW_PitchLocationCode();
        EXPECT_EQ(code, c.code) << c.x << "," << c.y << "," << c.z;
        // The code just computed is passed on, so this also checks that the game log splits the
        // byte into the same two halves that the flow packed.
        EXPECT_EQ(GAMELOG_LocationZone(code), c.zone) << c.x << "," << c.y << "," << c.z;
    }
}

// The zone the game starts with is the one the pitch step tests: a ball
// over the plate at the letters is a strike, one at zone height four feet
// out in front of the plate (where the swing's box begins) is not yet.
TEST_F(Flow, TheStartingZoneFlagsBallsOverThePlate)
{
    FLOW_Init();
    struct Case {
        int u, y, w, strike;
    };
    // u runs across the plate and w along the pitch. The rows bracket the starting zone's numbers:
    // heights 32 to 69 (25 and 75 miss), u from -16 to 16 (24 misses), w from -16 to 48 (40
    // counts, 70 and -30 do not).
    const Case cases[] = {
        {0, 50, 0, 1},   {0, 50, 40, 1},  {12, 66, -10, 1}, // over the plate
        {0, 50, 70, 0},  {0, 50, 85, 0},  // out in front of it
        {0, 25, 0, 0},   {0, 75, 0, 0},   {24, 50, 0, 0}, // under, over, wide
        {0, 50, -30, 0}, // past it
    };
    BALLSTRUCT &b = gamestate.ball;
    for (const Case &c : cases) {
        // The flag is cleared for each row, otherwise a strike from an earlier row would still be
        // standing when a ball is tested.
        gamestate.play.b[PLAY_STRIKEFLAG] = 0;
        b.live = 1;
        gamestate.play.b[PLAY_PITCHINFLIGHT] = 1;
        // u = 0.7071 (x + z), w = 0.7071 (z - x); the step ends at the point.
        const int32_t p[3] = {(c.u - c.w) * 46341, c.y << 16, (c.u + c.w) * 46341};
        // 46341 is 0.7071 in 16.16 fixed point, so u 12, w -10 becomes x 15.56, z 1.41. The
        // velocity of +1 in x and -1 in z leaves u alone and lowers w by about 1.41 a step: the
        // ball flies straight down the line of the pitch.
        const int32_t v[3] = {1 << 16, 0, -(1 << 16)};
        // The ball starts one velocity short of the wanted point, so the single BALL_UpdatePitch
        // below ends on it.
        for (int k = 0; k < 3; k++) {
            b.velocity16[k] = v[k];
            b.position16[k] = p[k] - v[k];
        }
        // Leftover spin could bend the step and move its end away from the point under test.
        memset(b.spinAxis, 0, sizeof b.spinAxis);
        b.spin = 0;
        BALL_UpdatePitch();
        EXPECT_EQ(gamestate.play.b[PLAY_STRIKEFLAG], c.strike) << c.u << "," << c.y << "," << c.w;
    }
}

// The radar gun's plaque carries the speed when the Radar Gun option is on
// and is not posted when it is off; the speed is returned either way, for
// the game log.
TEST_F(Flow, PitchSpeedInMilesPerHour)
{
    struct Case {
        int32_t vx, vz;
        int mph;
    };
    // Only the horizontal length counts, not the direction: 3 and 4 give a ground speed of 5,
    // which adds 12 to the base of 30, and a negative z gives the same 32 as a positive x.
    const Case cases[] = {{0x10000, 0, 32}, {0, -0x10000, 32}, {3 << 16, 4 << 16, 42}, {0, 0, 30}, {0x8000, 0, 31}};
    LEAGUE_DefaultSettings();
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    for (int radar : {0, 1}) {
        gamesettings.pitchradar = static_cast<uint8_t>(radar);
        for (const Case &c : cases) {
            // Emptying the overlay list stops a plaque posted for the previous row from passing as
            // this one's, and makes slot 0 the place where the new plaque lands.
            overlaystate.slotCount = 0;
            gamestate.ball.velocity16[0] = c.vx;
            gamestate.ball.velocity16[2] = c.vz;
            EXPECT_EQ(FLOW_ShowPitchSpeed(), c.mph) << c.vx << "," << c.vz;
            ASSERT_EQ(OVERLAY_IsShown(OVERLAY_ID_PITCH_SPEED), radar) << c.vx << "," << c.vz;
            if (radar) {
                EXPECT_EQ(overlaystate.slots[0].number, c.mph) << c.vx << "," << c.vz;
            }
        }
    }
}

// The call never adds a strike here: it takes a third one back, 3 to 2, and leaves a count of 1 as
// it is.
TEST_F(Flow, FoulBallKeepsTheCountBelowThree)
{
    FLOW_SetRoles();
    uint8_t *play = gamestate.play.b;
    play[PLAY_STRIKES] = 3;
    FLOW_FoulBall();
    EXPECT_EQ(play[PLAY_STRIKES], 2);
    play[PLAY_STRIKES] = 1;
    FLOW_FoulBall();
    EXPECT_EQ(play[PLAY_STRIKES], 1);
}

TEST_F(Flow, GroundDistanceInFeet)
{
    // Sixteen units make a foot, so the far point is 30 by 40 feet away and the distance 50. Its
    // height of 900 must not count.
    const int32_t home[3] = {0, 0, 0}, far[3] = {16 * 30, 900, 16 * 40}, near[3] = {15, 0, -15};
    EXPECT_EQ(FLOW_GroundDistance(home, far), 50);
    EXPECT_EQ(FLOW_GroundDistance(far, home), 50);
    // Dividing 15 and -15 by 16 truncates both to 0. An arithmetic shift in place of the division
    // would turn -15 into -1 and change the result.
    EXPECT_EQ(FLOW_GroundDistance(home, near), 0); // divided by 16 before the difference
}

// ------------------------------------------------------------ pickoffs

struct Pickoff : Flow {
    // The visitors bat, so the home side fields and pitches. The batting side has to be set before
    // FLOW_SetRoles, which works from it, and the pickoff base needs its own "none" value, 15,
    // because zero is what the block holds after clearing.
    void SetUp() override
    {
        Flow::SetUp();
        gamestate.play.b[PLAY_BATTINGSIDE] = 1;
        FLOW_SetRoles();
        FIELDER_InitFieldPoints();
        gamestate.play.b[PLAY_PICKOFFBASE] = CONTROL_BASENONE;
    }
    // A runner on base, leading off, `distance` units toward the next base.
    ACTORSTRUCT *runner(int base, int distance, int speed)
    {
        // The visitors are actors 10 to 19, so the runner on base b is actor 10 + b with card b of
        // side 1. Using the base as index keeps several runners in one test apart.
        ACTORSTRUCT *r = &gamestate.actors[10 + base];
        PLAYERCARDSTRUCT *card = &gamestate.cards[1][base];
        PLAYERDB_SetCardField(card, 22, speed);
        r->card = card;
        // The lead is a field inside the same word as base, side and on-field flag. Without it the
        // runner counts as standing on his base and is not a pickoff target.
        r->lineupword = static_cast<uint32_t>(base) | LINEUP_SIDE | LINEUP_ONFIELD | 1u << RUNNER_LEADSHIFT;
        r->basereached = static_cast<uint8_t>(base);
        const int32_t *point = RULES_BasePoint(base);
        r->position[0] = point[0] + distance;
        r->position[1] = 0;
        r->position[2] = point[2];
        gamestate.runners[base] = r;
        return r;
    }
    // The thresholds are derived from the game's own running time over 200 units, the lead used in
    // the table below, so the rows stay valid if the running speeds are retuned.
    int backticks(int base) { return RULES_RunTicks(gamestate.runners[base], 200); }
};

TEST_F(Pickoff, CpuChoosesTheBaseWithTheLowestThresholdTheRunnerCannotBeat)
{
    struct Case {
        const char *what;
        int distance[4]; // per base 1-3, 0 no runner
        int speed[4];
        int margin[4];   // threshold = the runner's ticks back - margin
        int target;
    };
    // With b the runner's ticks back, margin 0 stores b and he is thrown at; margin -1 stores b +
    // 1 and he gets back. For speed 60, margin -10 stores b + 10, and the 15 ticks off make it b -
    // 5, a target again; at speed 49 it stays b + 10. With runners on first and second, b against
    // b - 4 picks second.
    const Case cases[] = {
        {"one runner, the throw is quicker", {0, 200, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
        {"one runner, he gets back", {0, 200, 0, 0}, {0, 0, 0, 0}, {0, -1, 0, 0}, 15},
        {"a fast runner gets 15 ticks less", {0, 200, 0, 0}, {0, 60, 0, 0}, {0, -10, 0, 0}, 1},
        {"a speed of 49 is not fast", {0, 200, 0, 0}, {0, 49, 0, 0}, {0, -10, 0, 0}, 15},
        {"the lower threshold wins", {0, 200, 200, 0}, {0, 0, 0, 0}, {0, 0, 4, 0}, 2},
        {"a tie goes to the lower base", {0, 200, 0, 200}, {0, 0, 0, 0}, {0, 3, 0, 3}, 1},
        {"no runner leads", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 15},
    };
    for (const Case &c : cases) {
        // The runners of the previous row must be gone, since each row places only its own.
        SetUp();
        for (int base = 1; base <= 3; base++) {
            if (c.distance[base] == 0)
                continue;
            runner(base, c.distance[base], c.speed[base]);
            gamestate.pickofftimes[base] = static_cast<uint8_t>(backticks(base) - c.margin[base]);
        }
        FLOW_CpuPickoffTarget();
        EXPECT_EQ(gamestate.play.b[PLAY_PICKOFFBASE], c.target) << c.what;
    }
    // A runner standing on his base is not thrown at.
    SetUp();
    // A threshold of 1 would make him a target if he were leading, so only the cleared lead bits
    // can explain the expected 15.
    runner(2, 200, 0)->lineupword &= ~RUNNER_LEADMASK;
    gamestate.pickofftimes[2] = 1;
    FLOW_CpuPickoffTarget();
    EXPECT_EQ(gamestate.play.b[PLAY_PICKOFFBASE], 15);
}

// A draw of 31,783 or more on the throw over is a balk.
TEST_F(Pickoff, BalkOnALateDraw)
{
    // Seeds the generator's six words and returns the first draw, which tells what the throw over
    // will draw from the same words.
    auto firstdraw = [](uint32_t seed) {
        const uint32_t words[6] = {seed, 0x1111, 0x2222, 0x3333, 0x4444, seed * 7};
        memcpy(gamerandom, words, sizeof words);
        return GAME_Random();
    };
    uint32_t balk = 0, clean = 0;
    // Searches for one seed on each side of the limit instead of fixing two numbers, so the test
    // does not depend on particular seeds. Zero marks "not found yet", which is why the seeds
    // start at 1.
    for (uint32_t seed = 1; balk == 0 || clean == 0; seed++) {
        int draw = firstdraw(seed);
        if (draw >= 31783 && balk == 0)
            balk = seed;
        if (draw < 31783 && clean == 0)
            clean = seed;
    }
    for (uint32_t seed : {balk, clean}) {
        SetUp();
        ACTORSTRUCT *r = runner(2, 120, 0);
        gamestate.play.b[PLAY_CONTROLSIDE + 4] = 0; // a person pitches: he chose second base
        gamestate.play.b[PLAY_PICKOFFBASE] = 2;
        // The clock value 1 lies behind the current tick 10, so the wait before a throw has run
        // out.
        gamestate.pitcher->pitchclock = 1;
        gameticks.ticksrun = 10;
        // The words are written last, after the set-up and right before the tick, so that the
        // first draw inside FLOW_PickoffTick is the one the search looked at.
        const uint32_t words[6] = {seed, 0x1111, 0x2222, 0x3333, 0x4444, seed * 7};
        memcpy(gamerandom, words, sizeof words);
        FLOW_PickoffTick();
        const uint8_t *play = gamestate.play.b;
        // The throw becomes active and is counted for second base with or without a balk; only the
        // balk fields differ between the two seeds.
        EXPECT_EQ(play[PLAY_PICKOFFACTIVE], 1);
        EXPECT_EQ(play[PLAY_PICKOFFCOUNT + 2], 1);
        EXPECT_EQ(r->basereached, 2);
        if (seed == balk) {
            EXPECT_EQ(play[PLAY_BALK], 1);
            EXPECT_EQ(play[PLAY_BALKKIND], 2);
            EXPECT_EQ(play[PLAY_BALKPITCHER], 2); // actor 1, the home pitcher
        } else {
            EXPECT_EQ(play[PLAY_BALK], 0);
        }
    }
}

// The threshold of 1 would make this runner a target for the computer pitcher. The base staying at
// 15 shows that the tick stops before a target is chosen.
TEST_F(Pickoff, NothingBeforeThePitchClockRunsOut)
{
    runner(1, 200, 0);
    gamestate.pickofftimes[1] = 1;
    FLOW_PickoffTick();
    EXPECT_EQ(gamestate.play.b[PLAY_PICKOFFBASE], 15);
    EXPECT_EQ(gamestate.play.b[PLAY_PICKOFFACTIVE], 0);
}

// ------------------------------------------------------------ hidden codes

// Per tick, the button word of each slot.
struct CodeScript {
    std::vector<std::vector<uint16_t>> ticks;

    static std::vector<uint16_t> idle(void) { return std::vector<uint16_t>(GAME_CONTROLSLOTS, 0); }
    // The press and the release of each step of a row, on a slot, from tick
    // `at` on (two ticks a step), then one tick to complete.
    void code(int slot, const HIDDENCODESTRUCT &row, size_t at = 0)
    {
        // A step takes two ticks: a four-step row entered at 0 has its presses on ticks 0, 2, 4
        // and 6, its releases on 1, 3, 5 and 7, and the closing word on tick 8. The loop relies on
        // the row's end marker.
        size_t t = at;
        for (int s = 0; row.steps[s] != HIDDENCODE_END; s++) {
            word(t++, slot, HIDDENCODE_MODEBUTTONS | row.steps[s]);
            word(t++, slot, HIDDENCODE_MODEBUTTONS);
        }
        word(t, slot, HIDDENCODE_MODEBUTTONS);
    }
    void word(size_t t, int slot, uint16_t w)
    {
        // Grows the script with idle ticks up to t. A later write to the same tick and slot
        // replaces the earlier one, which the cases use to spoil a single tick of a clean entry.
        while (ticks.size() <= t)
            ticks.push_back(idle());
        ticks[t][slot] = w;
    }
    void run(void)
    {
        // All slots get their words before the one call, so codes entered on two slots advance in
        // the same tick.
        for (const std::vector<uint16_t> &t : ticks) {
            for (int s = 0; s < GAME_CONTROLSLOTS; s++)
                gamestate.slots[s].current = t[s];
            FLOW_HiddenCodeTick();
        }
    }
};

const HIDDENCODESTRUCT &row(int action)
{
    // The loop also passes the end row, whose action is 0. An action that is not in the table
    // yields that end row, so the reference returned is always valid.
    for (const HIDDENCODESTRUCT &r : HIDDENCODETABLE)
        if (r.action == action)
            return r;
    return HIDDENCODETABLE[HIDDENCODE_ROWS];
}

// Action 2's first step pressed and released on slot 0, then its other
// steps from `gap` ticks after the release on.
void gapped(CodeScript &s, int gap)
{
    const HIDDENCODESTRUCT &r = row(2);
    s.word(0, 0, HIDDENCODE_MODEBUTTONS | r.steps[0]);
    // The release is on tick 1 and the next press on tick 1 + gap: a gap of 59 presses on tick 60,
    // within the 60 ticks allowed, and a gap of 61 on tick 62, beyond them.
    for (int t = 1; t < 1 + gap; t++)
        s.word(t, 0, HIDDENCODE_MODEBUTTONS);
    HIDDENCODESTRUCT rest = r;
    // Drops the first step by moving the others and their end marker down by one. Source and
    // target overlap, hence memmove.
    memmove(rest.steps, rest.steps + 1, sizeof rest.steps - sizeof rest.steps[0]);
    s.code(0, rest, 1 + gap);
}

TEST_F(Flow, HiddenCodeTableHoldsItsRows)
{
    int lengths[11] = {};
    for (int r = 0; r < HIDDENCODE_ROWS; r++) {
        int n = 0;
        // A step mask must not contain a mode button: those are held throughout, so such a step
        // could not be told from its release.
        while (HIDDENCODETABLE[r].steps[n] != HIDDENCODE_END)
            ASSERT_EQ(HIDDENCODETABLE[r].steps[n++] & HIDDENCODE_MODEBUTTONS, 0);
        lengths[n]++;
        EXPECT_TRUE(HIDDENCODETABLE[r].action == 2 || HIDDENCODETABLE[r].action == 3 ||
                    (HIDDENCODETABLE[r].action >= 21 && HIDDENCODETABLE[r].action <= 71));
    }
    EXPECT_EQ(HIDDENCODETABLE[HIDDENCODE_ROWS].action, 0);
    // 49 rows of four steps, one of six and three of eight make up the 53 rows, so no row has
    // another length.
    EXPECT_EQ(lengths[4], 49);
    EXPECT_EQ(lengths[6], 1);
    EXPECT_EQ(lengths[8], 3);
}

TEST_F(Flow, HiddenCodesFromAnInputScript)
{
    struct Case {
        const char *what;
        void (*script)(CodeScript &);
        int action, used;
    };
    const Case cases[] = {
        {"a clean entry", [](CodeScript &s) { s.code(3, row(2)); }, 2, 1},
        {"one extra button restarts the match",
         [](CodeScript &s) {
             s.code(3, row(2));
             // Tick 2 is the press of the second step. The extra bit makes the word differ from
             // the mask, and the steps that follow no longer complete the code.
             s.word(2, 3, HIDDENCODE_MODEBUTTONS | row(2).steps[1] | 0x80);
         },
         0, 0},
        {"a restarted code can be entered again",
         [](CodeScript &s) {
             s.word(0, 3, HIDDENCODE_MODEBUTTONS | row(3).steps[0] | 0x80);
             s.word(1, 3, HIDDENCODE_MODEBUTTONS);
             // Starts again from the first step while the mode buttons stay down, so a restart
             // does not need them to be let go.
             s.code(3, row(3), 2);
         },
         3, 1},
        {"a press 59 ticks after the release still counts", [](CodeScript &s) { gapped(s, 59); }, 2, 1},
        {"a gap over 60 ticks restarts", [](CodeScript &s) { gapped(s, 61); }, 0, 0},
        {"letting go of a mode button completes a step",
         [](CodeScript &s) {
             s.code(6, row(3));
             // Tick 1 is the release of the first step. Here the step's own buttons stay down and
             // one mode button goes up instead, which has to count as the release too.
             s.word(1, 6, (HIDDENCODE_MODEBUTTONS & ~0x1000) | row(3).steps[0]);
         },
         3, 1},
        {"without all four mode buttons nothing counts",
         [](CodeScript &s) {
             s.code(2, row(2));
             for (size_t t = 0; t < s.ticks.size(); t++)
                 s.ticks[t][2] &= ~0x0200;
         },
         0, 0},
        {"two slots in one tick: the later wins",
         [](CodeScript &s) {
             // Both entries start on tick 0 and end together. The slots are taken in rising order,
             // so slot 4 overwrites the action of slot 1; the next row swaps the codes to show
             // that the slot decides and not the action number.
             s.code(1, row(3));
             s.code(4, row(2));
         },
         2, 1},
        {"two slots in one tick, the other way",
         [](CodeScript &s) {
             s.code(1, row(2));
             s.code(4, row(3));
         },
         3, 1},
        {"an action is carried out at once", [](CodeScript &s) { s.code(7, row(24)); }, 0, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        // Progress through a code is reset by its own call, as at game start; a half-entered code
        // from one row must not run on into the next.
        FLOW_ResetHiddenCodes();
        CodeScript script;
        c.script(script);
        script.run();
        EXPECT_EQ(gamestate.hiddenaction, c.action) << c.what;
        EXPECT_EQ(gamestate.hiddenused, c.used) << c.what;
    }
}

// The hidden text game's code opens the cave hunt only on a display of at
// least 640 by 480; the hunt waits for its keys (here N to the
// instructions, then Q) and the match goes on after it.
TEST_F(Flow, TheCaveHuntOpensOnlyOnADisplayOf640By480)
{
    // Static, like the answer index further down, because the hooks take plain function pointers
    // and their lambdas can use only variables that need no capture.
    static std::string transcript;
    // 640 by 400 and 512 by 480 each fall short in one direction only, so a check of width alone
    // or height alone would fail here.
    const struct {
        int width, height;
        bool opens;
    } cases[] = {{640, 480, true}, {800, 600, true}, {320, 240, false}, {640, 400, false}, {512, 480, false}};
    ASSERT_NE(initmem(), 0);
    initfontstate();
    setfont(builtinfont);
    // The display size and the check switch are globals shared with the other tests, so they are
    // saved here and put back at the end.
    int savedwidth = screenwidth, savedheight = screenheight, savedcheck = checkswitch;
    checkswitch = 0; // no "fontwump.ffn" here: the console keeps the font in use
    for (const auto &c : cases) {
        SetUp();
        FLOW_ResetHiddenCodes();
        screenwidth = c.width;
        screenheight = c.height;
        transcript.clear();
        wumpustranscript = [](const char *text) { transcript += text; };
        // No key waiting as it opens, then the two answers.
        static size_t next;
        // The index outlives the loop pass and has to start over, or the next hunt would begin in
        // the middle of the answers. The modulo lets the hunt ask for more keys than the three
        // without reading past the array.
        next = 0;
        setkeysource([] {
            static const int answers[] = {0, 'N', 'Q'};
            return answers[next++ % 3];
        });
        CodeScript script;
        script.code(0, row(71));
        script.run();
        setkeysource(defaultkeysource);
        wumpustranscript = nullptr;
        // The code counts as used even when the display is too small for the hunt. No action is
        // left pending, because it was carried out or refused at once.
        EXPECT_EQ(gamestate.hiddenused, 1) << c.width << "x" << c.height;
        EXPECT_EQ(gamestate.hiddenaction, 0) << c.width << "x" << c.height;
        EXPECT_EQ(transcript.find("HUNT THE WUMPUS") != std::string::npos, c.opens) << c.width << "x" << c.height;
    }
    screenwidth = savedwidth;
    screenheight = savedheight;
    checkswitch = savedcheck;
    freefontstate();
}

TEST_F(Flow, CompetitionsIgnoreHiddenCodes)
{
    // The reserved options begin at settings byte 96, so the flag's byte number minus 96 is its
    // index in the array.
    gamesettings.reservedoptions[SETTINGS_COMPETITIONAT - 96] = 1;
    FLOW_ResetHiddenCodes();
    CodeScript script;
    script.code(0, row(2));
    script.run();
    EXPECT_EQ(gamestate.hiddenaction, 0);
    EXPECT_EQ(gamestate.hiddenused, 0);
    EXPECT_EQ(FLOW_HiddenCodeUsed(), 0);
}

} // namespace

namespace {

// The manager wait lets the pitch go only once the choices are made (panel
// state 8), or at once with manager mode off, and closes the panel then.
TEST_F(Flow, ManagerWaitLeavesOnlyWhenTheChoicesAreMade)
{
    // With link play off, the state would also drive the pitcher's motions, which this test does
    // not set up.
    gamestate.linkplay = 1; // the state only waits: no pitcher motions
    // The value -1 stands for manager mode off, when the panel is never enabled; 0 to 9 go through
    // the panel states on both sides of the one that lets the pitch go.
    for (int state = -1; state <= 9; state++) {
        EMANAGER_ClearState();
        if (state >= 0) {
            EMANAGER_Enable();
            EMANAGER_SetPanelState(state);
        }
        // Puts the wait's number into the game state first, so that a handler that stays leaves
        // FLOW_MANAGERWAIT there to be seen.
        FLOW_Goto(FLOW_MANAGERWAIT);
        FLOW_State83();
        bool leaves = state < 0 || state == EMSTATE_CHOSEN;
        EXPECT_EQ(gamestate.flowstate, leaves ? FLOW_DELIVERY : FLOW_MANAGERWAIT) << "panel state " << state;
        if (state >= 0) {
            EXPECT_EQ(EMANAGER_PanelState(), leaves ? EMSTATE_PITCHING : state) << "panel state " << state;
        }
    }
    // The panel's state is not part of the blocks the fixture clears, so it is put back here for
    // the tests that follow.
    EMANAGER_ClearState();
}

} // namespace
