#include "game/league/settings.h"
#include "game/sim/managertest.h"
#include "game/sim/sim.h"
#include "lib/cmn/random.h"

// Side 0 in the field: pitchers in roster slots 1 and 10-15 (slot 1 the
// starter, 10 in the rotation), position players elsewhere; slots 9-24 on
// the bench.
struct StatsOnlyManager : ManagerFixture {
    void SetUp() override
    {
        ManagerFixture::SetUp();
        gamesettings.designatedhitter = 0;
        for (int slot = 0; slot < STATS_SIDESLOTS; slot++)
            card(0, slot, CARD_POSITION, slot == 1 || (slot >= 10 && slot <= 15) ? POS_P : slot % 9 == 1 ? 2 : slot % 9);
        int index = 0;
        for (int slot : {1, 10, 11, 12, 13, 14, 15}) {
            gamestate.play.b[PLAY_PITCHERINDEX + slot] = static_cast<uint8_t>(index);
            PITCHRATINGSTRUCT &r = gamestate.ratings[0][index++];
            PLAYERDB_SetPitcherField(&r, PITCH_STAMINA, 60);
            PLAYERDB_SetPitcherField(&r, PITCH_ENERGY, 154);
            PLAYERDB_SetPitcherField(&r, 63, slot == 15 ? 3 : 2);
        }
        gamestate.play.b[PLAY_CLUB + 0] = 40; // no lineup row: no rotation
        gamestate.play.b[PLAY_PITCHER] = gamestate.play.b[PLAY_STARTER] = 1;
        appeared(0, 1);
    }
    static PITCHRATINGSTRUCT *ratings(int slot)
    {
        return &gamestate.ratings[0][gamestate.play.b[PLAY_PITCHERINDEX + slot]];
    }
    static void exhaust(int slot) { PLAYERDB_SetPitcherField(ratings(slot), PITCH_ENERGY, 10); }
    static int pitcher(void) { return static_cast<int>(gamestate.actors[1].lineupword & 0x1F); }
};

TEST_F(StatsOnlyManager, PuttingInThePlayerWhoFillsTheSlotChangesNothing)
{
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    EXPECT_EQ(MANAGER_SetLineupPlayer(0, 4, 4), 0);
    EXPECT_EQ(STATS_AppearedThisGame(0, 4), 0);
    EXPECT_EQ(MANAGER_SetLineupPlayer(0, 4, 20), 1);
    EXPECT_EQ(gamestate.actors[4].lineupword & 0x3F, 20u);
    EXPECT_EQ(gamestate.actors[4].card, &gamestate.cards[0][20]);
    EXPECT_EQ(STATS_AppearedThisGame(0, 20), 1);
    EXPECT_EQ(MANAGER_SetLineupPlayer(0, 4, 25), 0);
}

TEST_F(StatsOnlyManager, ATiredPitcherMakesWayForAMiddleRelieverBeforeTheNinthAndACloserAfter)
{
    EXPECT_EQ(pitcher(), 1);
    MANAGER_PickReliever(&gamestate.actors[1], gamestate.actors[1].lineupword);
    EXPECT_EQ(pitcher(), 1); // rested: stays
    exhaust(1);
    MANAGER_PickReliever(&gamestate.actors[1], gamestate.actors[1].lineupword);
    EXPECT_GE(pitcher(), 10);
    EXPECT_LE(pitcher(), 14);
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHER], pitcher());
    EXPECT_EQ(gamestate.play.b[PLAY_SLOTCHANGED], 1);
    EXPECT_EQ(STATS_AppearedThisGame(0, pitcher()), 1);

    exhaust(pitcher());
    gamestate.play.b[PLAY_INNING] = 9;
    MANAGER_PickReliever(&gamestate.actors[1], gamestate.actors[1].lineupword);
    EXPECT_EQ(pitcher(), 15);
}

TEST_F(StatsOnlyManager, AHurtPitcherIsPulledAndWithEveryoneUsedNobodyComes)
{
    card(0, 1, CARD_INJURYTYPE, 11);
    MANAGER_PickReliever(&gamestate.actors[1], gamestate.actors[1].lineupword);
    EXPECT_NE(pitcher(), 1);
    for (int slot : {10, 11, 12, 13, 14, 15})
        appeared(0, slot);
    MANAGER_SetLineupPlayer(0, POS_P, 1);
    MANAGER_PickReliever(&gamestate.actors[1], gamestate.actors[1].lineupword);
    EXPECT_EQ(pitcher(), 1);
}

// With only tired relievers left, the least worn one comes in, and only
// when he is less worn than the man on the mound.
TEST_F(StatsOnlyManager, OnlyTiredRelieversLeft)
{
    for (int slot : {10, 11, 12, 13, 14, 15}) {
        card(0, slot, CARD_INJURYTYPE, 12);
        card(0, slot, CARD_INJURYDAYS, 100 + slot);
    }
    card(0, 1, CARD_INJURYTYPE, 12);
    card(0, 1, CARD_INJURYDAYS, 50);
    MANAGER_PickReliever(&gamestate.actors[1], gamestate.actors[1].lineupword);
    // The hurt ones are in the groups: one of them is drawn.
    EXPECT_NE(pitcher(), 1);
}

TEST_F(StatsOnlyManager, FieldersWithErrorsAreReplacedOneTimeInTenOrFiftyFromTheSixth)
{
    struct CASE {
        int inning, errors, least, most;
    };
    const CASE cases[] = {{5, 3, 0, 0}, {6, 3, 60, 150}, {6, 1, 2, 40}, {6, 0, 0, 0}};
    for (const CASE &c : cases) {
        int replaced = 0;
        for (int i = 0; i < 1000; i++) {
            SetUp();
            gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(c.inning);
            STATS_SetBatting(&gamestate.stats.batting[0][4].periods[1], 24, c.errors, 0); // errors: 24 + 25
            MANAGER_SimReplaceFielder(&gamestate.actors[4]);
            replaced += (gamestate.actors[4].lineupword & 0x1F) != 4;
        }
        EXPECT_GE(replaced, c.least) << c.inning << " " << c.errors;
        EXPECT_LE(replaced, c.most) << c.inning << " " << c.errors;
    }
}

// A hurt shortstop is replaced by the best shortstop on the bench, and the
// roster's last slot counts.
TEST_F(StatsOnlyManager, TheBestBenchPlayerReplacesAHurtFielderLastSlotIncluded)
{
    card(0, 4, CARD_INJURYTYPE, 11);
    card(0, 24, CARD_POSITION, POS_SS);
    card(0, 24, 21, 99);
    MANAGER_SimReplaceFielder(&gamestate.actors[4]);
    EXPECT_EQ(gamestate.actors[4].lineupword & 0x1F, 24u);
    // A player already in the lineup is not taken for a second place.
    card(0, 5, CARD_INJURYTYPE, 11);
    MANAGER_SimReplaceFielder(&gamestate.actors[5]);
    EXPECT_NE(gamestate.actors[5].lineupword & 0x1F, 24u);
    EXPECT_NE(gamestate.actors[5].lineupword & 0x1F, 5u);
}

TEST_F(StatsOnlyManager, APersonsSideIsNeverChanged)
{
    gamestate.play.b[PLAY_CONTROLSIDE] = 0;
    card(0, 4, CARD_INJURYTYPE, 11);
    exhaust(1);
    MANAGER_SimReplaceFielder(&gamestate.actors[4]);
    MANAGER_PickReliever(&gamestate.actors[1], gamestate.actors[1].lineupword);
    EXPECT_EQ(gamestate.actors[4].lineupword & 0x1F, 4u);
    EXPECT_EQ(pitcher(), 1);
}

TEST_F(StatsOnlyManager, BenchScores)
{
    // A pitcher cannot play short, nor a shortstop pitch.
    EXPECT_EQ(MANAGER_RateReplacement(0, 1, 4), -1);
    EXPECT_EQ(MANAGER_RateReplacement(0, 4, 1), -1);
    // His own position is worth 50.
    EXPECT_EQ(MANAGER_RateReplacement(0, 4, 4) - MANAGER_RateReplacement(0, 4, 3), 50);
    // With the designated hitter a pitcher's batting does not count.
    card(0, 10, 15, 99);
    int without = MANAGER_RateReplacement(0, 10, 1);
    gamesettings.designatedhitter = 1;
    EXPECT_EQ(without - MANAGER_RateReplacement(0, 10, 1), 4 * 7 / 3);
}
