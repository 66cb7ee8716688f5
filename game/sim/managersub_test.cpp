#include <cstring>

#include "game/league/settings.h"
#include "game/match/flow.h"
#include "game/sim/defense.h"
#include "game/sim/managertest.h"
#include "game/sim/pitcher.h"
#include "game/sim/sim.h"

// Side 0 in the field, side 1 at bat. Each side: the starter in roster slot
// 1, middle relievers in 10-13, a closer in 14, position players elsewhere.
struct Substitutions : ManagerFixture {
    void SetUp() override
    {
        ManagerFixture::SetUp();
        gamesettings.designatedhitter = 0;
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
        for (int side = 0; side < 2; side++) {
            int index = 0;
            for (int slot = 0; slot < STATS_SIDESLOTS; slot++) {
                bool pitcher = slot == 1 || (slot >= 10 && slot <= 14);
                card(side, slot, CARD_POSITION, pitcher ? POS_P : slot % 9 == 1 ? 2 : slot % 9);
                if (!pitcher)
                    continue;
                gamestate.play.b[PLAY_PITCHERINDEX + 25 * side + slot] = static_cast<uint8_t>(index);
                PITCHRATINGSTRUCT &r = gamestate.ratings[side][index++];
                PLAYERDB_SetPitcherField(&r, PITCH_STAMINA, 60);
                PLAYERDB_SetPitcherField(&r, PITCH_ENERGY, 100 + slot);
                PLAYERDB_SetPitcherField(&r, 63, slot == 1 ? 1 : slot == 14 ? 3 : 2);
            }
            for (int place = 0; place < 10; place++)
                STATS_CreditGamePlayed(&gamestate.actors[10 * side + place]);
        }
        PITCHER_InitGamePitchers();
    }
    static int slotat(int side, int place) { return static_cast<int>(gamestate.actors[10 * side + place].lineupword & 0x1F); }
};

TEST_F(Substitutions, AHurtPitcherIsPulledWhateverTheHooksSay)
{
    MANAGER_CheckPitchingChange();
    EXPECT_EQ(slotat(0, 1), 1); // rested, and the hook tables are zero
    card(0, 1, CARD_INJURYTYPE, 11);
    MANAGER_CheckPitchingChange();
    // Two or more innings left: the middle reliever with the most energy.
    EXPECT_EQ(slotat(0, 1), 13);
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHER], 13);
    EXPECT_EQ(STATS_AppearedThisGame(0, 13), 1);
    EXPECT_EQ(PLAYERDB_PitcherField(&gamestate.ratings[0][4], 50), 7);
}

TEST_F(Substitutions, InTheLastTwoInningsTheCloserComesIn)
{
    gamestate.play.b[PLAY_INNING] = 8;
    card(0, 1, CARD_INJURYTYPE, 11);
    MANAGER_CheckPitchingChange();
    EXPECT_EQ(slotat(0, 1), 14);
    // With the closer used up, a middle reliever.
    card(0, 14, CARD_INJURYTYPE, 11);
    MANAGER_CheckPitchingChange();
    EXPECT_EQ(slotat(0, 1), 13);
}

TEST_F(Substitutions, AfterAPinchHitterForThePitcherAPitcherComesIn)
{
    // Side 1 bats; its pitcher is up and a strong bench bat waits.
    ManagerFixture::battingside(1);
    gamestate.batter = &gamestate.actors[11];
    card(1, 20, 15, 99);
    card(1, 20, 16, 99);
    gamestate.play.b[PLAY_INNING] = 9;
    gamestate.play.b[PLAY_CLUB + 1] = 12; // club row 0
    for (int c = 0; c < 37; c++)
        cell(AIT_PINCHHIT, 0, c, 20);
    MANAGER_CheckPinchHitter();
    EXPECT_EQ(slotat(1, 1), 20);
    // His side takes the field: a pitcher comes in at once.
    ManagerFixture::battingside(0);
    MANAGER_CheckPitchingChange();
    EXPECT_EQ(PLAYERDB_CardField(gamestate.actors[11].card, CARD_POSITION), POS_P);
}

TEST_F(Substitutions, ThePlayerWhoAlreadyFillsTheSlotChangesNothing)
{
    STATS_ClearAppeared(0, 4);
    EXPECT_EQ(MANAGER_UpdateLineupAfterSub(0, 4, 4), 0);
    EXPECT_EQ(STATS_AppearedThisGame(0, 4), 0);
    MANAGER_SubstitutePlayer(0, 4, 22);
    EXPECT_EQ(slotat(0, 4), 22);
    EXPECT_EQ(STATS_AppearedThisGame(0, 22), 1);
}

// A pinch hitter at the plate gets his own day's text; replacing anyone
// else leaves the batter's text alone.
TEST_F(Substitutions, APinchHitterAtThePlateGetsHisOwnDayText)
{
    gamestate.batter = &gamestate.actors[10 + 3];
    strcpy(flowbatterdaytext, "stale");
    EXPECT_EQ(MANAGER_UpdateLineupAfterSub(1, 5, 23), 1);
    EXPECT_STREQ(flowbatterdaytext, "stale");
    EXPECT_EQ(MANAGER_UpdateLineupAfterSub(1, 3, 22), 1);
    char expected[65];
    FLOW_BuildBatterDayText();
    strcpy(expected, flowbatterdaytext);
    EXPECT_STRNE(expected, "stale");
    strcpy(flowbatterdaytext, "stale");
    EXPECT_EQ(MANAGER_UpdateLineupAfterSub(1, 3, 21), 1);
    EXPECT_STRNE(flowbatterdaytext, "stale");
}

TEST_F(Substitutions, ErrorsFromTheSixthBringAReplacementOneTimeInTen)
{
    int replaced = 0;
    for (int i = 0; i < 1000; i++) {
        SetUp();
        seed(static_cast<uint32_t>(i) + 7);
        gamestate.play.b[PLAY_INNING] = 6;
        STATS_SetBatting(&gamestate.stats.batting[0][4].periods[1], 24, 3, 0);
        MANAGER_ReplaceFielder(&gamestate.actors[4]);
        replaced += slotat(0, 4) != 4;
    }
    EXPECT_GE(replaced, 60);
    EXPECT_LE(replaced, 150);
}

TEST_F(Substitutions, TwoFieldersTradePlaces)
{
    CONTROLSLOTSTRUCT &s = gamestate.slots[2];
    s.actor = &gamestate.actors[4];
    gamestate.actors[4].control = &s;
    FIELDER_InitFieldPoints();
    DEFENSE_SwapPositions(0, 4, 5);
    EXPECT_EQ(slotat(0, 4), 5);
    EXPECT_EQ(slotat(0, 5), 4);
    EXPECT_EQ(s.actor, &gamestate.actors[5]);
    EXPECT_EQ(gamestate.actors[5].motion.actor, &gamestate.actors[5]);
    EXPECT_EQ(gamestate.actors[4].positionindex, 4);
    EXPECT_EQ(gamestate.positionslots[0][4], 5);
}
