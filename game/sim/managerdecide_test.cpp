/*
 * Checks the manager's decision tables and the decisions made from them. The first tests fill or
 * refuse tables through AIT_SetTable and AIT_LoadTables; the later ones write chosen cells, set up
 * a game situation in gamestate and call the MANAGER functions. Several decisions draw a random
 * number, so the tests call them repeatedly and count the yes answers: 199 of 200 stands for
 * certain, and exactly 0 or 200 for an answer no draw can change. The tables and gamestate are
 * global and keep their values within a test, so later steps build on earlier ones.
 */
#include <string>
#include <vector>

#include "game/match/rulesbook.h"
#include "game/sim/managertest.h"
#include "tools/datakit/ait.h"

// ---------------------------------------------------------------------------
// The table files.

TEST(DecisionTables, SizesAreCheckedExactlyAndARefusedFileLeavesAZeroTable)
{
    struct CASE {
        int table;
        long size;
        int ok;
    };
    // Sizes one byte off are refused, as is an empty file. AIT_STEALSHARED is the exception with
    // two good sizes, 27 and 30.
    const CASE cases[] = {
        {AIT_PITCHOUT, 510, 1},    {AIT_PITCHOUT, 509, 0},    {AIT_PITCHOUT, 511, 0},   {AIT_PITCHOUT, 0, 0},
        {AIT_IBB, 1170, 1},        {AIT_IBB, 1169, 0},        {AIT_STEALSHARED, 27, 1}, {AIT_STEALSHARED, 30, 1},
        {AIT_STEALSHARED, 26, 0},  {AIT_STEALSHARED, 31, 0},  {AIT_MOMDEFENCE, 108, 1}, {AIT_MOMDEFENCE, 90, 0},
        {AIT_HOOKCLOSER, 930, 1},  {AIT_HOOKCLOSER, 1110, 0},
    };
    // Longer than the largest size tried (1170), so the size handed over never exceeds the bytes
    // behind it.
    std::vector<uint8_t> bytes(2000, 7);
    for (const CASE &c : cases) {
        // The table starts as ones and the file is all sevens, so a zero afterwards can only come
        // from clearing, not from old or copied data.
        memset(AIT_Table(c.table), 1, static_cast<size_t>(aitfiles[c.table].bytes));
        char error[AIT_ERRORBYTES] = "";
        EXPECT_EQ(AIT_SetTable(c.table, bytes.data(), c.size, error, sizeof error), c.ok)
            << aitfiles[c.table].name << " " << c.size;
        const int8_t *t = AIT_Table(c.table);
        if (c.ok) {
            // The file's last byte has arrived, so the copy was not cut short; for the 30-byte
            // file this is index 29.
            EXPECT_EQ(t[c.size - 1], 7);
            EXPECT_STREQ(error, "");
        } else {
            // Named in the error, and nothing of it kept.
            EXPECT_NE(std::string(error).find(aitfiles[c.table].name), std::string::npos) << error;
            for (int i = 0; i < aitfiles[c.table].bytes; i++)
                ASSERT_EQ(t[i], 0) << aitfiles[c.table].name;
        }
    }
}

// A missing file is reported and leaves a manager that never decides.
TEST(DecisionTables, MissingFilesLeaveZeroTables)
{
    // Non-zero filler first, so the zeros found below must have been written by the load.
    memset(&ait, 5, sizeof ait);
    AIT_LoadTables();
    EXPECT_FALSE(AIT_TablesLoaded());
    for (int t = 0; t < AIT_TABLES; t++)
        for (int i = 0; i < aitfiles[t].bytes; i++)
            ASSERT_EQ(AIT_Table(t)[i], 0) << aitfiles[t].name;
}

// The kit writes every table at the size the game reads.
TEST(DecisionTables, TheKitsTablesFitTheirBuffers)
{
    for (int n = 0; n < KIT_AITFILES; n++) {
        int t = -1;
        // Tables are matched by name because the kit's list need not be in the order of aitfiles.
        // Without a match t stays -1, and the ASSERT ends the test before it is used as an index.
        for (int k = 0; k < AIT_TABLES; k++)
            if (std::string(aitfiles[k].name) == kitaitfiles[n].name)
                t = k;
        ASSERT_GE(t, 0) << kitaitfiles[n].name;
        KITBYTES b = KIT_DecisionTable(n, 0);
        EXPECT_EQ(AIT_SetTable(t, b.data(), static_cast<long>(b.size()), nullptr, 0), 1) << kitaitfiles[n].name;
        EXPECT_EQ(kitaitfiles[n].width, aitfiles[t].width);
    }
}

// ---------------------------------------------------------------------------
// Decisions.

struct Decisions : ManagerFixture {};

TEST_F(Decisions, ClubsMapToTheirRowsAndLargerIdsHaveNone)
{
    const int rows[][2] = {{12, 0}, {5, 1}, {30, 17}, {31, 26}, {32, 5}, {33, -1}, {255, -1}};
    for (auto &r : rows) {
        gamestate.play.b[PLAY_CLUB + 1] = static_cast<uint8_t>(r[0]);
        EXPECT_EQ(MANAGER_ClubRow(), r[1]) << "club " << r[0];
    }
    // A club without a row never decides, whatever the tables hold.
    gamestate.play.b[PLAY_CLUB + 1] = 40;
    fill(AIT_BUNT, 100);
    EXPECT_EQ(count(MANAGER_DecideBunt), 0);
}

TEST_F(Decisions, ASumOfZeroNeverFires)
{
    // A pitch-out is only considered with a runner on first; without him the zero count would say
    // nothing about the sum.
    gamestate.runners[1] = &gamestate.batting[5];
    EXPECT_EQ(count(MANAGER_DecidePitchOut), 0);
    EXPECT_EQ(count(MANAGER_DecideBunt), 0);
    // Balanced groups: +5 and -5 make 0.
    cell(AIT_BUNT, 1, 0, 5);
    // Columns 0 and 7 belong to different groups and are added: 5 - 5 = 0.
    cell(AIT_BUNT, 1, 6 + 1, -5);
    EXPECT_EQ(count(MANAGER_DecideBunt), 0);
    // A sum well above 100 % always fires but for the draw of 32767.
    cell(AIT_BUNT, 1, 0, 127);
    cell(AIT_BUNT, 1, 6 + 1, 127);
    EXPECT_GE(count(MANAGER_DecideBunt), 199);
}

TEST_F(Decisions, ANegativeHitAndRunCountByteVetoes)
{
    gamestate.runners[1] = &gamestate.batting[5];
    fill(AIT_HITNRUN, 100);
    // The other cells still hold 100, so a plain sum would stay high; the single -1 has to stop
    // the play by itself. At 1-0 another count byte is read and the play fires again.
    cell(AIT_HITNRUN, 1, 0, -1); // 0-0
    EXPECT_EQ(count(MANAGER_DecideHitAndRun), 0);
    gamestate.play.b[PLAY_BALLS] = 1;
    EXPECT_GE(count(MANAGER_DecideHitAndRun), 199);
    // Full count, two outs, anybody on: without the table.
    fill(AIT_HITNRUN, -100);
    gamestate.runners[1] = nullptr;
    gamestate.runners[3] = &gamestate.batting[5];
    gamestate.play.b[PLAY_BALLS] = 3;
    gamestate.play.b[PLAY_STRIKES] = 2;
    gamestate.play.b[PLAY_OUTS] = 2;
    // Exactly 200, not 199: this case is settled without a random draw, even with the table at
    // -100.
    EXPECT_EQ(count(MANAGER_DecideHitAndRun), 200);
}

TEST_F(Decisions, ThePitchOutIsAskedOnlyWithARunnerOnFirstAndAFriendlyCount)
{
    fill(AIT_PITCHOUT, 100);
    EXPECT_EQ(count(MANAGER_DecidePitchOut), 0); // nobody on
    gamestate.runners[1] = &gamestate.batting[5];
    EXPECT_GE(count(MANAGER_DecidePitchOut), 199);
    gamestate.play.b[PLAY_BALLS] = 1; // 1-0: balls above strikes
    EXPECT_EQ(count(MANAGER_DecidePitchOut), 0);
    // 1-1 is an acceptable count again, so only the runner on third can stop the pitch-out here.
    gamestate.play.b[PLAY_STRIKES] = 1;
    gamestate.runners[3] = &gamestate.batting[6];
    EXPECT_EQ(count(MANAGER_DecidePitchOut), 0);
}

TEST_F(Decisions, StealsFollowTheRunnerAheadAndNeverFromThird)
{
    fill(AIT_STEALCLUB, 100);
    fill(AIT_STEALSHARED, 100);
    ACTORSTRUCT *first = &gamestate.batting[5], *second = &gamestate.batting[6];
    gamestate.runners[1] = first;
    EXPECT_EQ(MANAGER_DecideSteal(first), 1);
    // A yes also gives the runner his send order, so the call changes the game state.
    EXPECT_EQ(RULES_SendOrder(first), 1);
    gamestate.play.b[PLAY_BALLS] = 3; // 3-0
    // Withdraws the order left by the successful call, so the 3-0 case starts clean.
    RULES_SetSendOrder(first, 0);
    EXPECT_EQ(MANAGER_DecideSteal(first), 0);
    gamestate.play.b[PLAY_BALLS] = 0;
    // The runner on first goes when the runner on second goes, and only then.
    gamestate.runners[2] = second;
    // With the club table against stealing, a yes below can only come from the order of the runner
    // ahead.
    fill(AIT_STEALCLUB, -100);
    EXPECT_EQ(MANAGER_DecideSteal(first), 0);
    RULES_SetSendOrder(second, 1);
    EXPECT_EQ(MANAGER_DecideSteal(first), 1);
    EXPECT_EQ(RULES_SendOrder(first), 1);
    fill(AIT_STEALCLUB, 100);
    // The table favours stealing again, so it is the occupied third base that holds the runner on
    // second.
    gamestate.runners[3] = &gamestate.batting[7];
    EXPECT_EQ(MANAGER_DecideSteal(second), 0);
    EXPECT_EQ(MANAGER_DecideSteal(gamestate.runners[3]), 0);
}

TEST_F(Decisions, MomentumOfAGrandSlamReadsRunsColumnThree)
{
    // Home run row 3; only the runs columns carry values.
    for (int c = 14; c < 18; c++)
        cell(AIT_MOMOFFENCE, 3, c, 10 * (c - 13));
    gamestate.play.b[PLAY_HOMERUN] = 1;
    gamestate.playruns = 4;
    battingside(0);
    EXPECT_EQ(MANAGER_MomentumChange(), 40);
    gamestate.playruns = 1;
    EXPECT_EQ(MANAGER_MomentumChange(), 20);
    // For the visitors the gain is negative; a negative sum counts 0.
    battingside(1);
    gamestate.playruns = 4;
    EXPECT_EQ(MANAGER_MomentumChange(), -40);
    // The floor comes before the sign: otherwise -50 would turn into a gain of 50 for the
    // visitors.
    cell(AIT_MOMOFFENCE, 3, 17, -50);
    EXPECT_EQ(MANAGER_MomentumChange(), 0);
}

TEST_F(Decisions, MomentumOfDefensivePlays)
{
    // Each row holds its own number plus one, so the result tells which row was read: 4 means row
    // 3, the double play. A plain single out reads none and gives 0.
    for (int row = 0; row < 6; row++)
        cell(AIT_MOMDEFENCE, row, 0, row + 1); // no outs before the play
    gamestate.playouterror = 1;
    battingside(1); // team 0 in the field gains
    struct CASE {
        int strikeout, swing, outs, spectacular, third, value;
    };
    const CASE cases[] = {
        {1, 1, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 2}, {0, 0, 2, 0, 0, 4},
        {0, 0, 1, 1, 0, 3}, {0, 0, 1, 0, 1, 6}, {0, 0, 1, 0, 0, 0},
    };
    for (const CASE &c : cases) {
        gamestate.play.b[PLAY_STRIKEOUT] = static_cast<uint8_t>(c.strikeout);
        gamestate.play.b[PLAY_SWINGSTARTED] = static_cast<uint8_t>(c.swing);
        gamestate.play.b[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        gamestate.spectacularcatch = static_cast<uint8_t>(c.spectacular);
        gamestate.thirdbasetagout = static_cast<uint8_t>(c.third);
        EXPECT_EQ(MANAGER_MomentumChange(), c.value) << c.strikeout << c.swing << c.outs << c.spectacular << c.third;
        // The call uses up the catch flag, so asking twice about one play would not give the same
        // answer.
        EXPECT_EQ(gamestate.spectacularcatch, 0);
    }
}

TEST_F(Decisions, HitterRatingSpansFiftyToThreeFifty)
{
    EXPECT_EQ(MANAGER_HitterRating(1, 0), 50);
    card(1, 0, 15, 99);
    card(1, 0, 16, 99);
    // Fields 15 and 16 at 99 reach the top of the scale; MANAGER_DecideTakePitch asks for 300 on a
    // 3-1 count.
    EXPECT_EQ(MANAGER_HitterRating(1, 0), 350);
}

TEST_F(Decisions, TheScoreColumnIsALinearMapOfTheClampedLead)
{
    // Bunt score group 22-26 for (-3, 3): leads -3..3 give columns 0,0,1,2,2,3,4.
    const int column[7] = {0, 0, 1, 2, 2, 3, 4};
    for (int d = -3; d <= 3; d++) {
        // Removes the score cell set for the previous lead.
        memset(&ait, 0, sizeof ait);
        cell(AIT_BUNT, 1, 0, 127);
        cell(AIT_BUNT, 1, 22 + column[d + 3], 127);
        // The runs are unsigned bytes, so the other side stays at 3 and this one goes from 0 to 6
        // to make leads of -3 to 3.
        gamestate.runs[1] = static_cast<uint8_t>(d + 3);
        gamestate.runs[0] = 3;
        EXPECT_GE(count(MANAGER_DecideBunt, 20), 19) << d;
    }
    // The other side still has 3 from the loop, so the lead is 17, far outside the range.
    gamestate.runs[1] = 20;
    EXPECT_EQ(MANAGER_ScoreBucket(-3, 3), 3);
}

// The kit's all-zero set is a manager who never decides anything.
TEST_F(Decisions, TheKitsZeroTablesNeverFire)
{
    for (int n = 0; n < KIT_AITFILES; n++)
        for (int t = 0; t < AIT_TABLES; t++)
            if (std::string(aitfiles[t].name) == kitaitfiles[n].name) {
                KITBYTES b = KIT_DecisionTable(n, 1);
                ASSERT_EQ(AIT_SetTable(t, b.data(), static_cast<long>(b.size()), nullptr, 0), 1);
            }
    // A late inning, a runner on first, hits and a four-run homer give the decisions something to
    // weigh, so the zeros come from the tables and not from an empty situation.
    gamestate.runners[1] = &gamestate.batting[5];
    gamestate.play.b[PLAY_INNING] = 9;
    gamestate.play.b[PLAY_LINEHITS + 1] = 3;
    gamestate.play.b[PLAY_HOMERUN] = 1;
    gamestate.playruns = 4;
    // Repeated because a decision that fires only rarely could slip through a single call.
    for (int i = 0; i < 100; i++) {
        EXPECT_EQ(MANAGER_DecidePitchOut() + MANAGER_DecideBunt() + MANAGER_DecideHitAndRun() +
                      MANAGER_DecideSteal(gamestate.runners[1]) + MANAGER_DecidePinchHit(20) +
                      MANAGER_ShouldPullPitcher() + MANAGER_DecideIntentionalWalk(&gamestate.batting[4]),
                  0);
        EXPECT_EQ(MANAGER_MomentumChange(), 0);
    }
}
