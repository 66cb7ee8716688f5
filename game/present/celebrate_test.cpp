/*
 * Runs the championship celebration tick by tick on the shared game state and checks its step, the
 * players' runs, the camera subject and the announcer's calls. The fixture gives every test idle
 * controllers and actors standing away from the line. Each test starts the line-up for side 1,
 * then ticks it, setting run ticks by hand because nothing here moves the actors.
 */
#include "game/present/celebrate.h"
#include "game/present/stattexttest.h"
#include "game/render/motion.h"
#include "game/match/control.h"

#include "game/audio/pbptest.h"

namespace {

class Celebration : public StatText {
protected:
    void SetUp() override
    {
        StatText::SetUp();
        for (int i = 0; i < GAME_CONTROLSLOTS; i++) {
            // With no slot on either side, no button can end the celebration; the skip test
            // assigns slot 0 itself.
            gamestate.play.b[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
            gamestate.slots[i].current = gamestate.slots[i].newpressed = 0;
        }
        for (ACTORSTRUCT &a : gamestate.actors) {
            // Off every line-up spot (x 0, z 0 to 1152), so each winner has a distance to run.
            a.position[0] = 800, a.position[1] = 0, a.position[2] = 2000;
            a.targetbase = 0;
            a.runticks = 0;
        }
        gamestate.holder = nullptr;
        PBPTEST_Start();
    }
    void TearDown() override
    {
        PBPTEST_Stop();
        StatText::TearDown();
    }
    static int heard(const char *name)
    {
        PBPTEST_Pump();
        return PBPTEST_Heard(name);
    }
    // Side 1's players are actors 10 to 19; side 0's are 0 to 9.
    static ACTORSTRUCT *winner(int k) { return &gamestate.actors[10 + k]; }
    // Everyone arrives.
    static void arrive(void)
    {
        for (int k = 0; k < CELEBRATE_PLAYERS; k++)
            winner(k)->runticks = 0;
    }
    // Ticks until the celebration answers 1, at most `limit`.
    static int run(int limit)
    {
        for (int t = 1; t <= limit; t++)
            if (CELEBRATE_WorldSeriesPlayer())
                return t;
        // The ticks are spent even when the limit runs out, which the skip test uses to move
        // forward.
        return -1;
    }
};

TEST_F(Celebration, TheWinnersLineUpFromHomePlateEightFeetApart)
{
    winner(4)->motion.flags |= MOTIONFLAG_LOCK;
    CELEBRATE_WorldSeriesTeam(1);
    EXPECT_EQ(celebration.side, 1);
    EXPECT_EQ(celebration.step, 0);
    for (int k = 0; k < CELEBRATE_PLAYERS; k++) {
        ACTORSTRUCT *a = winner(k);
        EXPECT_EQ(a->targetbase, CELEBRATE_TARGETKIND) << k;
        EXPECT_EQ(a->target[0], 0);
        EXPECT_EQ(a->target[2], 128 * k);
        EXPECT_GT(a->runticks, 0) << k;
        EXPECT_EQ(a->motion.flags & MOTIONFLAG_LOCK, 0u);
        EXPECT_EQ(gamestate.actors[k].targetbase, 0) << "the losers stay put";
    }
}

TEST_F(Celebration, StepsThroughTheLineUpTheTeamAndEachPlayer)
{
    gamestate.play.b[PLAY_CLUB + 1] = 17;
    CELEBRATE_WorldSeriesTeam(1);
    // A player sent elsewhere sends the whole line again.
    winner(6)->targetbase = 2;
    winner(6)->target[0] = -1440, winner(6)->target[2] = 1440;
    // The tick that finds the stray player only sends the line again; step 1 comes on the next.
    EXPECT_EQ(CELEBRATE_WorldSeriesPlayer(), 0);
    EXPECT_EQ(celebration.step, 0);
    EXPECT_EQ(winner(6)->targetbase, CELEBRATE_TARGETKIND);
    EXPECT_EQ(CELEBRATE_WorldSeriesPlayer(), 0);
    EXPECT_EQ(celebration.step, 1);
    // Each player at rest turns, up to the first still running; the next
    // step waits for the whole line.
    arrive();
    winner(3)->runticks = 5;
    EXPECT_EQ(CELEBRATE_WorldSeriesPlayer(), 0);
    EXPECT_EQ(celebration.step, 1);
    EXPECT_EQ(winner(0)->motion.facing, CELEBRATE_FACING);
    arrive();
    EXPECT_EQ(CELEBRATE_WorldSeriesPlayer(), 0);
    EXPECT_EQ(celebration.step, 2);
    EXPECT_EQ(winner(9)->motion.facing, CELEBRATE_FACING);
    EXPECT_EQ(CELEBRATE_WorldSeriesPlayer(), 0);
    EXPECT_EQ(celebration.step, 3);
    EXPECT_EQ(heard("WorldSeriesWinners"), 1);
    // Ten players a minute of ticks apart (the first after the team's
    // minute), then the end.
    for (int k = 0; k < CELEBRATE_PLAYERS; k++) {
        // Sixty ticks wait and the 61st shows player k, so the count heard before it is still k,
        // from the players already shown.
        for (int t = 0; t < CELEBRATE_WAIT; t++)
            ASSERT_EQ(CELEBRATE_WorldSeriesPlayer(), 0);
        EXPECT_EQ(heard("WorldSeriesWinnerPlayer"), k);
        ASSERT_EQ(CELEBRATE_WorldSeriesPlayer(), 0);
        EXPECT_EQ(gamestate.batter, winner(k));
        EXPECT_EQ(celebration.player, k + 1);
        EXPECT_EQ(winner(k)->motion.queuedSequence, CELEBRATE_AFTERMOTION);
    }
    EXPECT_EQ(run(CELEBRATE_WAIT + 1), CELEBRATE_WAIT + 1);
    EXPECT_EQ(heard("WorldSeriesWinnerPlayer"), CELEBRATE_PLAYERS);
    EXPECT_EQ(gamestate.batter, winner(9));
}

TEST_F(Celebration, TheWinnersSkipActionEndsItAfterTheWait)
{
    CONTROL_BindDevice(0, 0);
    CELEBRATE_WorldSeriesTeam(1);
    arrive();
    // One tick each for steps 0, 1 and 2, as everyone has already arrived.
    ASSERT_EQ(run(3), -1);
    ASSERT_EQ(celebration.step, 3);
    // The losers' controller does nothing.
    gamestate.play.b[PLAY_CONTROLSIDE] = 0;
    gamestate.slots[0].current = gamestate.slots[0].newpressed = 0x40;
    // Slot 0 is on side 0 here, so the press is ignored and the 61st tick shows the first player.
    EXPECT_EQ(run(CELEBRATE_WAIT + 1), -1);
    EXPECT_EQ(celebration.player, 1);
    gamestate.play.b[PLAY_CONTROLSIDE] = 1;
    // The same press from the winning side still waits out the 60 ticks, then ends on the 61st
    // instead of showing the second player.
    EXPECT_EQ(run(CELEBRATE_WAIT + 1), CELEBRATE_WAIT + 1);
    EXPECT_EQ(celebration.player, 1);
}

} // namespace
