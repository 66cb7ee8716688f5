#include <vector>

#include "game/sim/managertest.h"
#include "game/sim/pitcher.h"
#include "game/sim/sim.h"

// Each side's pitchers in roster slots 1 (the starter) and 10-14, pitcher
// indices 0-5.
struct PitcherRecord : ManagerFixture {
    void SetUp() override
    {
        ManagerFixture::SetUp();
        for (int side = 0; side < 2; side++) {
            int index = 0;
            for (int slot : {1, 10, 11, 12, 13, 14}) {
                card(side, slot, CARD_POSITION, POS_P);
                gamestate.play.b[PLAY_PITCHERINDEX + 25 * side + slot] = static_cast<uint8_t>(index++);
            }
        }
        PITCHER_InitGamePitchers();
    }
    static uint32_t &flags(int side, int slot)
    {
        return gamestate.decisionflags[side][gamestate.play.b[PLAY_PITCHERINDEX + 25 * side + slot]];
    }
    static PITCHRATINGSTRUCT *ratings(int side, int slot)
    {
        return &gamestate.ratings[side][gamestate.play.b[PLAY_PITCHERINDEX + 25 * side + slot]];
    }
    // Games (0) count among what batters did against him.
    static int stat(int side, int slot, int s)
    {
        return STATS_Get(side, slot, 1, s, s == 0 ? SPLIT_AGAINST : SPLIT_PITCHING);
    }
    static void outs(int side, int slot, int n)
    {
        STATS_SetPitching(&gamestate.stats.pitching[side][gamestate.play.b[PLAY_PITCHERINDEX + 25 * side + slot]]
                               .periods[1],
                          54, n, SPLIT_PITCHING);
    }
    // A new pitcher in fielding slot 1 of a side.
    static void enter(int side, int slot)
    {
        ACTORSTRUCT &a = gamestate.actors[10 * side + 1];
        a.lineupword = static_cast<uint32_t>(slot) | static_cast<uint32_t>(side) << 5;
        PITCHER_EnterGame(&a);
    }
};

TEST_F(PitcherRecord, StartersAreSetUpWarmWithAGameAndAStart)
{
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(gamestate.play.b[PLAY_PITCHER + side], 1);
        EXPECT_EQ(gamestate.play.b[PLAY_STARTER + side], 1);
        EXPECT_EQ(stat(side, 1, 0), 1);
        EXPECT_EQ(stat(side, 1, 51), 1);
        EXPECT_EQ(PLAYERDB_PitcherField(ratings(side, 1), 50), 7);
        EXPECT_EQ(gamestate.warming[side][0], WARMING_EMPTY);
    }
}

TEST_F(PitcherRecord, ATieClearsEveryCandidateAndTheNextLeadNamesNewOnes)
{
    battingside(1);
    gamestate.runs[1] = 1;
    PITCHER_UpdateDecisionCandidates(1); // the home starter gave it up
    EXPECT_EQ(gamestate.play.b[PLAY_WINCANDIDATE + 1], 1);
    EXPECT_EQ(gamestate.play.b[PLAY_LOSSCANDIDATE + 0], 1);
    flags(0, 10) = DECISION_SAVEOPP | DECISION_CREDITED | DECISION_TYINGRUN;
    battingside(0);
    gamestate.runs[0] = 1;
    PITCHER_UpdateDecisionCandidates(1);
    for (int at : {78, 79, 80, 81, 84})
        EXPECT_EQ(gamestate.play.b[at], GAME_NOPITCHER) << at;
    EXPECT_EQ(flags(0, 10), static_cast<uint32_t>(DECISION_CREDITED));
    gamestate.runs[0] = 2;
    PITCHER_UpdateDecisionCandidates(1);
    EXPECT_EQ(gamestate.play.b[PLAY_WINCANDIDATE + 0], 1);
    EXPECT_EQ(gamestate.play.b[PLAY_LOSSCANDIDATE + 1], 1);
}

TEST_F(PitcherRecord, AStarterWhoLeavesEarlyLosesTheWinToTheBestReliever)
{
    // Home leads 1-0 from the 2nd; the starter leaves after 4 innings.
    battingside(0);
    gamestate.runs[0] = 1;
    PITCHER_UpdateDecisionCandidates(1);
    outs(0, 1, 12);
    battingside(1);
    enter(0, 11);
    EXPECT_EQ(flags(0, 11) & DECISION_SAVEOPP, static_cast<uint32_t>(DECISION_SAVEOPP));
    outs(0, 11, 15);
    gamestate.play.b[PLAY_INNING] = 9;
    PITCHER_CreditDecisions(0);
    EXPECT_EQ(gamestate.play.b[PLAY_WINNER], 11);
    EXPECT_EQ(stat(0, 11, 47), 1);
    EXPECT_EQ(stat(0, 1, 47), 0);
    EXPECT_EQ(flags(0, 1) & DECISION_CREDITED, static_cast<uint32_t>(DECISION_CREDITED));
    EXPECT_EQ(stat(1, 1, 48), 1);
    // No complete game for either: the visitors' starter finished, and was
    // shut out.
    EXPECT_EQ(stat(0, 1, 52), 0);
    EXPECT_EQ(stat(1, 1, 52), 1);
    EXPECT_EQ(stat(1, 1, 53), 0);
}

TEST_F(PitcherRecord, AStarterWhoGoesLongKeepsHisWin)
{
    battingside(0);
    gamestate.runs[0] = 1;
    PITCHER_UpdateDecisionCandidates(1);
    outs(0, 1, 27);
    gamestate.play.b[PLAY_INNING] = 9;
    PITCHER_CreditDecisions(0);
    EXPECT_EQ(stat(0, 1, 47), 1);
    EXPECT_EQ(stat(0, 1, 52), 1);
    EXPECT_EQ(stat(0, 1, 53), 1);
}

// Closing an opportunity: three outs after a lead of three or less, nine
// outs and an earned-run average of 2.5 or less (runs per 27 outs) with only
// the tying run close.
TEST_F(PitcherRecord, SaveOpportunitiesCloseByTheirKind)
{
    struct CASE {
        uint32_t kind;
        int outs, runs, kept;
    };
    const CASE cases[] = {
        {DECISION_LEADOFTHREE, 0, 0, 0}, {DECISION_LEADOFTHREE, 2, 0, 0}, {DECISION_LEADOFTHREE, 3, 0, 1},
        {DECISION_TYINGRUN, 8, 0, 0},    {DECISION_TYINGRUN, 9, 0, 1},    {DECISION_TYINGRUN, 9, 1, 0},
        {DECISION_TYINGRUN, 27, 2, 1},   {DECISION_TYINGRUN, 54, 5, 1},   {DECISION_TYINGRUN, 54, 6, 0},
        {0, 1, 0, 1},
    };
    for (const CASE &c : cases) {
        SetUp();
        flags(0, 12) = DECISION_SAVEOPP | c.kind;
        outs(0, 12, c.outs);
        STATS_SetPitching(&gamestate.stats.pitching[0][3].periods[1], 55, c.runs, SPLIT_PITCHING);
        PITCHER_CloseSaveOpportunity(0, 12, 1);
        EXPECT_EQ(flags(0, 12) & DECISION_SAVEOPP, c.kept ? 1u : 0u) << c.kind << " " << c.outs << " " << c.runs;
        EXPECT_EQ(gamestate.play.b[PLAY_HOLDCANDIDATE], c.kept ? 12 : 0);
        EXPECT_EQ(stat(0, 12, 56), c.kept);
    }
}

TEST_F(PitcherRecord, OpportunitiesOpenByTheLeadAndTheRunnersOn)
{
    struct CASE {
        int lead, runners;
        uint32_t flags;
    };
    const CASE cases[] = {
        {0, 0, 0},
        {1, 0, DECISION_SAVEOPP | DECISION_LEADOFTHREE},
        {3, 1, DECISION_SAVEOPP | DECISION_LEADOFTHREE},
        {3, 0, DECISION_SAVEOPP},
        {4, 2, DECISION_SAVEOPP | DECISION_TYINGRUN},
        {5, 2, DECISION_SAVEOPP},
    };
    for (const CASE &c : cases) {
        SetUp();
        battingside(1);
        gamestate.runs[0] = static_cast<uint8_t>(c.lead);
        for (int i = 1; i <= c.runners; i++)
            gamestate.runners[i] = &gamestate.batting[4 + i];
        PITCHER_SaveOpportunity(0, 12);
        EXPECT_EQ(flags(0, 12), c.flags) << c.lead << " " << c.runners;
    }
}

TEST_F(PitcherRecord, AtMostTwoWarmUpAtOnce)
{
    EXPECT_EQ(PITCHER_SetWarmingUp(1, 0, 1), 0); // the man on the mound
    EXPECT_EQ(PITCHER_SetWarmingUp(1, 0, 10), 1);
    EXPECT_EQ(PITCHER_SetWarmingUp(1, 0, 11), 1);
    EXPECT_EQ(PITCHER_SetWarmingUp(1, 0, 12), 0);
    EXPECT_EQ(PITCHER_SetWarmingUp(1, 1, 12), 1); // the other side has its own two
    EXPECT_EQ(PITCHER_SetWarmingUp(2, 0, 10), 1); // toggled off
    EXPECT_EQ(gamestate.warming[0][0], WARMING_EMPTY);
    EXPECT_EQ(PITCHER_SetWarmingUp(1, 0, 12), 1);
    EXPECT_EQ(gamestate.warming[0][0], 12);
    EXPECT_EQ(gamestate.warming[0][1], 11);
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 12), 49), 1);
}

TEST_F(PitcherRecord, WarmUpLevelsRiseAndFallAndStopAt31)
{
    battingside(1); // side 0 in the field
    PITCHER_SetWarmingUp(1, 0, 10);
    PLAYERDB_SetPitcherField(ratings(0, 11), 50, 3);
    PLAYERDB_SetPitcherField(ratings(0, 10), PITCH_ENERGY, 100);
    for (int i = 0; i < 8; i++)
        PITCHER_UpdateWarmUp();
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 10), 50), 8);
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 10), PITCH_ENERGY), 100);
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 11), 50), 0);
    PITCHER_UpdateWarmUp(); // from 8 on he spends energy
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 10), PITCH_ENERGY), 99);
    // 0.8 a pitch: ten pitches from level 8 cost him 8.
    for (int i = 1; i < 10; i++)
        PITCHER_UpdateWarmUp();
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 10), 50), 18);
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 10), PITCH_ENERGY), 92);
    PLAYERDB_SetPitcherField(ratings(0, 10), 50, 30);
    PITCHER_UpdateWarmUp();
    PITCHER_UpdateWarmUp();
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 10), 50), 31); // not wrapped to a cold 0
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(0, 10), 49), 0);
    // A warming pitcher of the side at bat is simply ready.
    PITCHER_SetWarmingUp(1, 1, 10);
    PITCHER_UpdateWarmUp();
    EXPECT_EQ(PLAYERDB_PitcherField(ratings(1, 10), 50), 7);
}

TEST_F(PitcherRecord, AnEnteringPitcherWithASmallLateLeadIsInASaveSituation)
{
    battingside(1);
    gamestate.runs[0] = 2;
    gamestate.play.b[PLAY_INNING] = 9;
    enter(0, 14);
    EXPECT_EQ(gamestate.play.b[PLAY_PITCHER], 14);
    EXPECT_EQ(gamestate.play.b[PLAY_SLOTCHANGED], 1);
    EXPECT_EQ(stat(0, 14, 0), 1);
    EXPECT_EQ(gamestate.savesituation[0], SAVE_SITUATION);
    // He finishes the win: the save is his.
    battingside(0);
    outs(0, 14, 3);
    PITCHER_CreditDecisions(0);
    EXPECT_EQ(stat(0, 14, 49), 1);
    EXPECT_EQ(stat(0, 1, 47), 0); // nobody took the lead while the starter pitched
}

// Each side's pitchers in the order they came in, the starter first and a
// pitcher back on the list once; a game started (or resumed) begins the
// lists again with the men on the mound.
TEST_F(PitcherRecord, EachSideListsItsPitchersInTheOrderTheyCameIn)
{
    auto list = [](int side) {
        const auto &in = gamestate.pitchersin[side];
        return std::vector<int>(in.slots, in.slots + in.count);
    };
    enter(1, 12);
    enter(1, 10);
    enter(0, 13);
    enter(1, 12);
    EXPECT_EQ(list(1), (std::vector<int>{1, 12, 10}));
    EXPECT_EQ(list(0), (std::vector<int>{1, 13}));
    PITCHER_InitGamePitchers();
    EXPECT_EQ(list(1), (std::vector<int>{12}));
    EXPECT_EQ(list(0), (std::vector<int>{13}));
}

// A position player sent up for the pitcher stays on the mound when the
// bullpen is spent: at his first figure he gets a spare pitching block, a
// game pitched and his place after the pitchers before him, once; the
// run he gives up that loses the game is his loss. A pitcher keeps his own.
TEST_F(PitcherRecord, APositionPlayerLeftOnTheMoundPitchesOnASpareBlock)
{
    enter(1, 12);
    ACTORSTRUCT &mound = gamestate.actors[10 + 1];
    mound.lineupword = 5u | 1u << 5; // slot 5, no pitcher, in fielding slot 1
    EXPECT_EQ(STATS_PitchingBlock(1, 5), nullptr);
    for (int twice = 0; twice < 2; twice++) {
        PITCHER_TakeMound(&mound);
        EXPECT_EQ(STATS_PitchingBlock(1, 5), &gamestate.stats.pitching[1][6]); // the staff holds 0-5
        EXPECT_EQ(stat(1, 5, 0), 1);
        const auto &in = gamestate.pitchersin[1];
        EXPECT_EQ(std::vector<int>(in.slots, in.slots + in.count), (std::vector<int>{1, 12, 5}));
    }
    mound.lineupword = 12u | 1u << 5;
    PITCHER_TakeMound(&mound);
    EXPECT_EQ(stat(1, 12, 0), 1);
    EXPECT_EQ(gamestate.pitchersin[1].count, 3);

    battingside(0);
    gamestate.runs[0] = 1;
    PITCHER_UpdateDecisionCandidates(5);
    PITCHER_CreditDecisions(0);
    EXPECT_EQ(stat(1, 5, 48), 1);
    EXPECT_EQ(gamestate.play.b[PLAY_LOSER], 5);
}

// Games told as the runs and the pitchers who came in (each reliever gets
// three outs), and the wins, losses, saves, blown saves and holds they end
// with. A save goes only to the winning side's pitcher who finishes, one a
// game; the run that takes a lead away in a save situation is a blown save
// for the man on the mound, whether his side wins again or not. A hold is
// for a reliever who hands the lead on; the man who finishes never has one.
// A position player left on the mound (slot 5) has no save situation of
// his own and takes over none: the pitcher he follows keeps a blown save
// he had, and is charged with nothing the position player does.
TEST_F(PitcherRecord, SavesAndBlownSavesFollowTheLead)
{
    struct STEP {
        char what;  // 'i' an inning begins, 'e' a pitcher enters, 'm' a position player takes the mound, 'r' a run scores
        int side;   // the side entering or scoring (the inning for 'i')
        int slot;
    };
    struct CREDIT {
        int side, slot, stat;
    };
    struct CASE {
        const char *game;
        std::vector<STEP> steps;
        int winner;
        std::vector<CREDIT> credits; // each 1; every other 47-50 and 56 is 0
    };
    const CASE cases[] = {
        {"the closer holds a two-run lead",
         {{'i', 2, 0}, {'r', 0, 0}, {'r', 0, 0}, {'i', 9, 0}, {'e', 0, 14}},
         0,
         {{0, 1, 47}, {1, 1, 48}, {0, 14, 49}}},
        {"a set-up man hands a safe lead to the closer",
         {{'i', 2, 0}, {'r', 0, 0}, {'r', 0, 0}, {'r', 0, 0}, {'i', 8, 0}, {'e', 0, 12}, {'i', 9, 0}, {'e', 0, 14}},
         0,
         {{0, 1, 47}, {1, 1, 48}, {0, 12, 56}, {0, 14, 49}}},
        {"two set-up men hold the lead for the closer",
         {{'i', 2, 0}, {'r', 0, 0}, {'i', 7, 0}, {'e', 0, 11}, {'i', 8, 0}, {'e', 0, 12}, {'i', 9, 0}, {'e', 0, 14}},
         0,
         {{0, 1, 47}, {1, 1, 48}, {0, 11, 56}, {0, 12, 56}, {0, 14, 49}}},
        {"the set-up man finishes a game his side leads by five",
         {{'i', 2, 0}, {'r', 0, 0}, {'r', 0, 0}, {'r', 0, 0}, {'r', 0, 0}, {'r', 0, 0}, {'i', 8, 0}, {'e', 0, 12}},
         0,
         {{0, 1, 47}, {1, 1, 48}}},
        {"the reliever gives up the lead and his side wins again",
         {{'i', 2, 0}, {'r', 0, 0}, {'r', 0, 0}, {'i', 8, 0}, {'e', 0, 12}, {'r', 1, 0}, {'r', 1, 0}, {'r', 0, 0}},
         0,
         {{0, 12, 47}, {0, 12, 50}, {1, 1, 48}}},
        {"the reliever who blew it wins, and the closer saves the new lead",
         {{'i', 2, 0},
          {'r', 0, 0},
          {'r', 0, 0},
          {'i', 8, 0},
          {'e', 0, 12},
          {'r', 1, 0},
          {'r', 1, 0},
          {'r', 0, 0},
          {'i', 9, 0},
          {'e', 0, 14}},
         0,
         {{0, 12, 47}, {0, 12, 50}, {1, 1, 48}, {0, 14, 49}}},
        {"the visitors' closer loses a one-run lead in the ninth",
         {{'i', 3, 0}, {'r', 1, 0}, {'i', 9, 0}, {'e', 1, 14}, {'r', 0, 0}, {'r', 0, 0}},
         0,
         {{0, 1, 47}, {1, 14, 48}, {1, 14, 50}}},
        {"a position player finishes the win his side's reliever led",
         {{'i', 2, 0}, {'r', 0, 0}, {'r', 0, 0}, {'i', 8, 0}, {'e', 0, 12}, {'i', 9, 0}, {'m', 0, 5}},
         0,
         {{0, 1, 47}, {1, 1, 48}}},
        {"a position player gives up the lead his side's reliever left him",
         {{'i', 2, 0}, {'r', 0, 0}, {'r', 0, 0}, {'i', 8, 0}, {'e', 0, 12}, {'i', 9, 0}, {'m', 0, 5}, {'r', 1, 0},
          {'r', 1, 0}, {'r', 1, 0}},
         1,
         {{1, 1, 47}, {0, 5, 48}}},
        {"the reliever blew the lead before a position player took the mound",
         {{'i', 2, 0}, {'r', 0, 0}, {'r', 0, 0}, {'i', 8, 0}, {'e', 0, 12}, {'r', 1, 0}, {'r', 1, 0}, {'i', 9, 0},
          {'m', 0, 5}, {'m', 0, 6}, {'r', 1, 0}},
         1,
         {{0, 12, 50}, {1, 1, 47}, {0, 6, 48}}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.game);
        SetUp();
        // The starters go deep enough to keep a win of theirs.
        outs(0, 1, 24);
        outs(1, 1, 24);
        for (const STEP &s : c.steps) {
            if (s.what == 'i') {
                gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(s.side);
            } else if (s.what == 'e') {
                battingside(1 - s.side);
                enter(s.side, s.slot);
                outs(s.side, s.slot, 3);
            } else if (s.what == 'm') {
                battingside(1 - s.side);
                ACTORSTRUCT &mound = gamestate.actors[10 * s.side + 1];
                mound.lineupword = static_cast<uint32_t>(s.slot) | static_cast<uint32_t>(s.side) << 5;
                PITCHER_TakeMound(&mound);
            } else {
                battingside(s.side);
                gamestate.runs[s.side]++;
                PITCHER_UpdateDecisionCandidates(static_cast<int>(gamestate.actors[10 * (1 - s.side) + 1].lineupword & 0x1F));
            }
        }
        PITCHER_CreditDecisions(c.winner);
        for (int side = 0; side < 2; side++)
            for (int slot : {1, 5, 6, 10, 11, 12, 13, 14})
                for (int code : {47, 48, 49, 50, 56}) {
                    int expected = 0;
                    for (const CREDIT &e : c.credits)
                        expected += e.side == side && e.slot == slot && e.stat == code;
                    EXPECT_EQ(stat(side, slot, code), expected) << "side " << side << " slot " << slot << " stat " << code;
                }
    }
}
