// The in-game loop: the logic tick rate, the ticks of a frame, the headless
// engine mode and the per-tick steps.
#include <gtest/gtest.h>

#include <vector>

#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/replay.h"
#include "game/render/motiontest.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/match/rules.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/random.h"
#include "lib/sys/timer.h"
#include "platform/clock.h"
#include "tools/datakit/cameras.h"


namespace {

// A fresh game: no game an earlier test quit is waiting to be resumed.
void resetgame(void)
{
    SAVE_FreeGameImage();
    gamestate = GAMESTATESTRUCT{};
    gameticks.available = 0;
    gameticks.resync = 0;
    gameticks.consumed = 0;
    gameticks.accumulator = 0;
    gameticks.busy = 0;
    gameticks.replayticks = 0;
    gameticks.fieldercadence = 0;
    gameticks.ticksrun = 0;
    gameticks.frames = 0;
    gameticks.framesdrawn = 0;
}

// The timer at 100 per second on the virtual clock, moved by hand.
struct TickThreaded : ::testing::Test {
    void SetUp() override
    {
        resetgame();
        ASSERT_TRUE(platclockselect("virtual"));
        virtualclockreset(0, 1);
        inittimer(100);
    }
    void TearDown() override
    {
        removetimer(GAME_FrameTick);
        stoptimer();
    }
};

TEST_F(TickThreaded, LogicTicksPer100TimerTicksBySpeedAndState)
{
    // The slow codes slow only the delivery and the play (from the
    // delivery to the play going on); codes 5 to 7 are the normal speed.
    const int states[] = {FLOW_GAMESTART, FLOW_PREPITCH,    FLOW_DELIVERY, FLOW_BALLINPLAY,
                          FLOW_PLAYON,    FLOW_PLAYCOMMENT, FLOW_ENDOFGAME};
    struct Row {
        int code;
        int inplay, outside;
    };
    const Row rows[] = {{0, 53, 60}, {1, 57, 60}, {2, 60, 60}, {3, 73, 73},
                        {4, 80, 80}, {5, 60, 60}, {6, 60, 60}, {7, 60, 60}};
    addtimer(GAME_FrameTick);
    for (const Row &r : rows)
        for (int state : states) {
            uint32_t skills = GAMEPLAY_SetField(GAMEPLAY_SetField(0, GAMEPLAYFIELD_HUMANSKILL, 3), GAMEPLAYFIELD_CPUSKILL, 3);
            gamesettings.gameplayword = GAMEPLAY_SetField(skills, GAMEPLAYFIELD_SPEED, r.code);
            gamestate.flowstate = (uint8_t)state;
            GAME_UpdateTickStep();
            virtualclockadvance(1000);
            uint32_t before = gameticks.available.load();
            virtualclockadvance(1000); // 100 timer ticks
            uint32_t ticks = gameticks.available.load() - before;
            EXPECT_EQ(ticks, (uint32_t)(state >= FLOW_DELIVERY && state <= FLOW_PLAYON ? r.inplay : r.outside))
                << "code " << r.code << " state " << state;
            EXPECT_EQ(gameticks.resync.load() - gameticks.available.load(), 0u);
        }
}

TEST_F(TickThreaded, ALateFrameRunsAtMostTenTicks)
{
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_SPEED, 2);
    GAME_UpdateTickStep();
    addtimer(GAME_FrameTick);
    virtualclockadvance(500); // half a second: 30 ticks earned
    EXPECT_GE(gameticks.available.load(), 29u);
    EXPECT_EQ(GAME_TicksThisFrame(), 10);
    EXPECT_EQ(GAME_TicksThisFrame(), 0); // the rest were dropped
    virtualclockadvance(100);
    EXPECT_EQ(GAME_TicksThisFrame(), 6);
}

TEST(TickFrame, TicksOfAFrame)
{
    struct Case {
        const char *name;
        uint32_t available, consumed;
        int seasonsim, linkplay;
        int ticks;
        uint32_t consumedafter;
    };
    const Case cases[] = {
        {"due ticks", 7, 4, 0, 0, 3, 7},
        {"capped at ten", 100, 0, 0, 0, 10, 100},
        {"link play is not capped", 100, 0, 0, 1, 100, 100},
        {"a count below the mark runs nothing", 5, 9, 0, 1, 0, 5},
        {"the counts wrap", 3, 0xFFFFFFFE, 0, 0, 5, 3},
        {"season simulation: four", 0, 0, 1, 0, 4, 4},
        {"season simulation ignores the count", 50, 10, 1, 0, 4, 54},
    };
    for (const Case &c : cases) {
        resetgame();
        gameticks.available = c.available;
        gameticks.resync = c.available;
        gameticks.consumed = c.consumed;
        gamestate.play.b[PLAY_SEASONSIM] = (uint8_t)c.seasonsim;
        gamestate.linkplay = (uint8_t)c.linkplay;
        EXPECT_EQ(GAME_TicksThisFrame(), c.ticks) << c.name;
        EXPECT_EQ(gameticks.consumed, c.consumedafter) << c.name;
    }
    // A replay on screen counts its ticks.
    resetgame();
    gamestate.play.b[PLAY_REPLAY] = 1;
    gameticks.available = 6;
    GAME_TicksThisFrame();
    EXPECT_EQ(gameticks.replayticks, 6u);
}

TEST(TickFrame, TheTickFunctionDoesNotReenter)
{
    resetgame();
    gameticks.step = 60;
    gameticks.busy = 1;
    for (int i = 0; i < 10; i++)
        GAME_FrameTick();
    EXPECT_EQ(gameticks.available.load(), 0u);
    gameticks.busy = 0;
    for (int i = 0; i < 10; i++)
        GAME_FrameTick();
    EXPECT_EQ(gameticks.available.load(), 5u); // 600 hundredths, the last not yet over 100
}

// The headless engine mode: four ticks a frame, no timer function, nothing
// drawn.
TEST(InGameLoop, SeasonSimulationRunsFourTicksAFrameAndDrawsNothing)
{
    MOTIONKITFOLDER motionkit; // the game loads the motion bank
    ASSERT_TRUE(motionkit.ok);
    ASSERT_TRUE(KIT_WriteCamerasTo("."));
    resetgame();
    gameticklimit = 40;
    gamestate.play.b[PLAY_SEASONSIM] = 1;
    GAME_InGameLoop(0);
    gameticklimit = 0;
    EXPECT_EQ(gameticks.ticksrun, 40u);
    EXPECT_EQ(gameticks.frames, 10u);
    EXPECT_EQ(gameticks.framesdrawn, 0u);
    EXPECT_EQ(counttimers(), 0);
    // The watchdog leaves a game it stops as a quit.
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_QUIT);
    // A simulated game frees its camera definitions too: one game after
    // another must not keep them.
    EXPECT_EQ(camerastate.dataLoaded, 0);
    EXPECT_EQ(CAMERA_DefinitionCount(), 0);
}

// Both generators start every game from the match's six seed words, so the
// same words give the same game whatever was drawn before.
TEST(InGameLoop, EveryGameStartsBothGeneratorsFromTheSeedWords)
{
    MOTIONKITFOLDER motionkit; // the game loads the motion bank
    ASSERT_TRUE(motionkit.ok);
    const uint32_t seeds[6] = {0x01234567, 0x89ABCDEF, 0xFFFFFFFF, 0, 0x80000000, 0xFFFFFFFE};
    uint32_t game[2][6], library[2][6];
    std::vector<int> draws[2];
    for (int run = 0; run < 2; run++) {
        // Whatever the generators held before.
        seedrandom(1000 + run);
        for (int i = 0; i < 6; i++)
            gamerandom[i] = getrandom();
        resetgame();
        gameticklimit = 8;
        gamestate.play.b[PLAY_SEASONSIM] = 1;
        for (int i = 0; i < 6; i++)
            gamesettings.seeds[i] = seeds[i];
        GAME_InGameLoop(0);
        gameticklimit = 0;
        for (int i = 0; i < 6; i++)
            game[run][i] = gamerandom[i];
        getrandomstate(library[run]);
        for (int i = 0; i < 20; i++)
            draws[run].push_back(GAME_Random());
    }
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(game[0][i], game[1][i]) << i;
        EXPECT_EQ(library[0][i], library[1][i]) << i;
    }
    EXPECT_EQ(draws[0], draws[1]);
}

TEST(InGameLoopThreaded, ADrawnGameRunsOnTheTimerAndRemovesItsTickFunction)
{
    MOTIONKITFOLDER motionkit; // the game loads the motion bank
    ASSERT_TRUE(motionkit.ok);
    ASSERT_TRUE(KIT_WriteCamerasTo("."));
    resetgame();
    ASSERT_TRUE(platclockselect("virtual"));
    virtualclockreset(0, 0);
    inittimer(100);
    gameticklimit = 120;
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_SPEED, 4);
    uint32_t start = getticks();
    GAME_InGameLoop(0);
    gameticklimit = 0;
    uint32_t elapsed = getticks() - start;
    // The frame that ends the game runs its remaining ticks.
    EXPECT_GE(gameticks.ticksrun, 120u);
    EXPECT_LT(gameticks.ticksrun, 120u + GAME_MAXFRAMETICKS);
    EXPECT_GE(gameticks.frames, 12u);
    EXPECT_EQ(gameticks.framesdrawn, gameticks.frames);
    // 120 ticks at 80 a second take a second and a half of timer ticks.
    EXPECT_GE(elapsed, 148u);
    EXPECT_EQ(counttimers(), 0);
    EXPECT_EQ(camerastate.dataLoaded, 0);
    EXPECT_EQ(CAMERA_DefinitionCount(), 0);
    stoptimer();
}

struct OneTick : ::testing::Test {
    static int handled;
    static void handler(void) { handled++; }
    void SetUp() override
    {
        resetgame();
        handled = 0;
        gamestate.handler = handler;
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    }
};
int OneTick::handled;

TEST_F(OneTick, PausedOrReplayingSkipsTheGame)
{
    EXPECT_EQ(GAME_RunTick(0), 1);
    EXPECT_EQ(handled, 1);
    gamestate.play.b[PLAY_PAUSED] = 1;
    GAME_RunTick(1);
    gamestate.play.b[PLAY_PAUSED] = 0;
    gamestate.play.b[PLAY_REPLAY] = 1;
    GAME_RunTick(2);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(gameticks.ticksrun, 3u);
}

TEST_F(OneTick, ThePlayIsRecordedATickAtATime)
{
    // Every tick the first of its frame: the recorder counts the ticks of
    // the step, not the tick's place in the frame.
    initmem();
    REPLAY_Create();
    gamestate.flowstate = FLOW_PITCHRESULT;
    gameticks.frameticks = 1;
    for (int t = 0; t < 5; t++)
        GAME_RunTick(0);
    EXPECT_EQ(REPLAY_FrameCount(), 1); // the base snapshot
    const uint8_t *block = REPLAY_GetBlock();
    EXPECT_EQ(block[REPLAY_TICKCLOCKAT], 5);
    EXPECT_GT(block[REPLAY_RINGUSEDAT], 0); // and two frames after it
    REPLAY_Free();
    exitmem();
}

TEST_F(OneTick, ADemonstrationGameEndsAtTheFirstPlayEndAfterThreeMinutes)
{
    gamestate.play.b[PLAY_DEMOGAME] = 1;
    gameticks.demoticks = GAME_DEMOTICKS - 1;
    gamestate.flowstate = FLOW_PLAYCOMMENT;
    GAME_RunTick(0); // 10,800: not yet over
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_RUNNING);
    gamestate.flowstate = FLOW_PLAYON;
    GAME_RunTick(1);
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_RUNNING);
    gamestate.flowstate = FLOW_PLAYCOMMENT;
    GAME_RunTick(2);
    EXPECT_EQ(gamestate.play.b[PLAY_RUNSTATE], RUNSTATE_ENDED);
}

TEST_F(OneTick, TheBallGoesToItsHoldersFeet)
{
    ACTORSTRUCT &holder = gamestate.actors[3];
    holder.position[0] = -700;
    holder.position[1] = 0;
    holder.position[2] = 900;
    gamestate.holder = &holder;
    BALLSTRUCT &ball = gamestate.ball;
    ball.velocity16[0] = ball.velocity16[1] = ball.velocity16[2] = 12345;
    ball.live = 1;
    GAME_BallTick();
    EXPECT_EQ(ball.position[0], 0); // a live ball is left to its flight
    ball.live = 0;
    GAME_BallTick();
    EXPECT_EQ(ball.position[0], -700);
    EXPECT_EQ(ball.position[1], 48);
    EXPECT_EQ(ball.position[2], 900);
    EXPECT_EQ(ball.position16[0], -700 * 65536);
    EXPECT_EQ(ball.position16[1], 48 * 65536);
    EXPECT_EQ(ball.position16[2], 900 * 65536);
    EXPECT_EQ(ball.velocity16[0], 0);
    EXPECT_EQ(ball.velocity16[1], 12345);
    EXPECT_EQ(ball.velocity16[2], 0);
}

TEST_F(OneTick, FielderDecisionsRunEverySixthTickInStates17And24)
{
    gamestate.flowstate = FLOW_PLAYON;
    gamestate.play.b[PLAY_HOLDERBASE] = 0;
    std::vector<int> decided;
    for (int tick = 1; tick <= 19; tick++) {
        GAME_FielderAiTick();
        if (gamestate.play.b[PLAY_HOLDERBASE] == 15) {
            decided.push_back(tick);
            gamestate.play.b[PLAY_HOLDERBASE] = 0;
        }
    }
    EXPECT_EQ(decided, (std::vector<int>{7, 13, 19}));
    // A derby game has no fielder decisions in its ticks.
    gamestate.derbymode = 1;
    uint16_t before = gameticks.fieldercadence;
    GAME_RunTick(0);
    EXPECT_EQ(gameticks.fieldercadence, before);
}

} // namespace

namespace {

// Plays the first 1520 logic ticks of a drawn game, the ticks falling into
// frames as the pattern says, and the library generator drawn `extra` times
// after each frame as the sound thread and the front end would at moments
// of their own. Returns the game generator's words and the play state.
struct PlayedTicks {
    uint32_t game[6];
    std::vector<uint8_t> play;
    int32_t ball[3];
};

PlayedTicks playgrouped(const std::vector<int> &grouping, int extra)
{
    resetgame();
    static const uint32_t seeds[6] = {0x2468ACE0, 0x13579BDF, 0xCAFEF00D, 7, 0x80000001, 0xFFFFFFF0};
    for (int i = 0; i < 6; i++)
        gamesettings.seeds[i] = seeds[i];
    GAME_BeginGame(0);
    uint32_t due = 0;
    for (size_t f = 0; gameticks.ticksrun < 1520; f++) {
        due += static_cast<uint32_t>(grouping[f % grouping.size()]);
        gameticks.available = due;
        GAME_PlayFrame();
        for (int i = 0; i < extra; i++)
            getrandom();
    }
    PlayedTicks out = {};
    for (int i = 0; i < 6; i++)
        out.game[i] = gamerandom[i];
    out.play.assign(gamestate.play.b, gamestate.play.b + PLAYSTATE_BYTES);
    for (int i = 0; i < 3; i++)
        out.ball[i] = gamestate.ball.position[i];
    GAME_FinishGame();
    // The game was left running: the next one must not resume it.
    SAVE_FreeGameImage();
    return out;
}

} // namespace

// How the timer's ticks fall into drawn frames, and what the presentation
// draws from the library generator meanwhile, never changes the game: the
// same seeds give the same game state after the same logic ticks.
TEST(InGameLoop, TheGameDoesNotDependOnHowTicksFallIntoFrames)
{
    MOTIONKITFOLDER motionkit; // the game loads the motion bank
    ASSERT_TRUE(motionkit.ok);
    ASSERT_TRUE(KIT_WriteCamerasTo("."));
    PlayedTicks uneven = playgrouped({1, 7, 2, 10, 3, 9, 4, 4}, 3);
    PlayedTicks steady = playgrouped({10}, 0);
    PlayedTicks single = playgrouped({1}, 1);
    EXPECT_NE(std::vector<uint32_t>(steady.game, steady.game + 6),
              std::vector<uint32_t>(gamesettings.seeds, gamesettings.seeds + 6)); // the game drew
    for (const PlayedTicks *p : {&uneven, &single}) {
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(p->game[i], steady.game[i]) << i;
        for (int i = 0; i < PLAYSTATE_BYTES; i++)
            EXPECT_EQ(p->play[i], steady.play[i]) << "play byte " << i;
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(p->ball[i], steady.ball[i]) << i;
    }
}
