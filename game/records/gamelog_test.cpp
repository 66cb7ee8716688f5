// The game log: its records and cursor, dropping when full, and the
// readers the announcer and the flow use.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/league/settings.h"
#include "game/match/flow.h"
#include "game/records/gamelog.h"
#include "game/records/gamelogtest.h"
#include "game/records/gamestate.h"

namespace {

struct GameLog : ::testing::Test {
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        gamesettings = GAMESETTINGSSTRUCT{};
    }
};

std::vector<int> walk(void)
{
    std::vector<int> codes;
    for (int c = GAMELOG_First(); c != GAMELOG_NONE; c = GAMELOG_Next())
        codes.push_back(c);
    return codes;
}

// A batter actor of side and roster slot.
ACTORSTRUCT *batter(int index, int side, int slot)
{
    ACTORSTRUCT *a = &gamestate.actors[index];
    a->lineupword = static_cast<uint32_t>(slot) | static_cast<uint32_t>(side) << 5 | LINEUP_ONFIELD;
    return a;
}

TEST_F(GameLog, EmptyLogHasNoRecords)
{
    EXPECT_EQ(GAMELOG_First(), GAMELOG_NONE);
    EXPECT_EQ(GAMELOG_Last(), GAMELOG_NONE);
    EXPECT_EQ(GAMELOG_Prev(), GAMELOG_NONE);
    EXPECT_EQ(GAMELOG_Next(), GAMELOG_NONE);
    EXPECT_EQ(GAMELOG_FindFirst(GAMELOG_GAMESTART), 0);
    EXPECT_EQ(GAMELOG_SeekInning(1), 0);
    EXPECT_EQ(GAMELOG_PitchKindScore(0, 1), 0);
    EXPECT_EQ(GAMELOG_StrikeRate(0), 0);
}

TEST_F(GameLog, RecordLengthsComeFromTheCode)
{
    struct Case {
        int code, length;
    };
    const Case cases[] = {{0x00, 2}, {0x01, 1}, {0x1F, 1}, {0x20, 2}, {0x22, 2}, {0x5F, 2}, {0x60, 1},
                          {0x80, 1}, {0x8F, 1}, {0x90, 3}, {0x99, 3}, {0x9F, 3}, {0xA0, 1}, {0xA1, 4},
                          {0xA2, 1}, {0xFF, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(GAMELOG_RecordLength(c.code), c.length) << c.code;
}

// A new-batter record, a pitch and a strike: six bytes, three records.
TEST_F(GameLog, CursorWalksWholeRecords)
{
    for (int b : {0x00, 0x85, 0x93, 95, 0x66, 0x81})
        GAMELOG_Write(b);
    EXPECT_EQ(walk(), (std::vector<int>{0x00, 0x93, 0x81}));
    int data = -1;
    EXPECT_EQ(GAMELOG_Last(&data), 0x81);
    EXPECT_EQ(data, 6);
    EXPECT_EQ(GAMELOG_Prev(&data), 0x93);
    EXPECT_EQ(data, 3);
    EXPECT_EQ(GAMELOG_ByteAt(data + 1), 0x66);
    EXPECT_EQ(GAMELOG_Prev(), 0x00);
    EXPECT_EQ(GAMELOG_Prev(), GAMELOG_NONE);
    EXPECT_EQ(GAMELOG_Cursor(), 0);

    ASSERT_EQ(GAMELOG_FindFirst(0x81), 1);
    EXPECT_EQ(GAMELOG_Cursor(), 5);
    EXPECT_EQ(GAMELOG_FindNext(0x81), 0);
    EXPECT_EQ(GAMELOG_Cursor(), 5);
    ASSERT_EQ(GAMELOG_FindPrev(0x00), 1);
    EXPECT_EQ(GAMELOG_Cursor(), 0);
    EXPECT_EQ(GAMELOG_FindPrev(0x00), 0);
    EXPECT_EQ(GAMELOG_CodeAtCursor(&data), 0x00);
    EXPECT_EQ(data, 1);
}

// A steal of home on which the run scores holds both records.
TEST_F(GameLog, StealOfHomeLogsTheStealAndTheRun)
{
    for (int b : {0x00, 0x03, 0x26, 0x81, 0x27, 0x82, 0x28, 0x82, 0x22, 0x82})
        GAMELOG_Write(b);
    EXPECT_EQ(walk(), (std::vector<int>{0x00, 0x26, 0x27, 0x28, 0x22}));
}

TEST_F(GameLog, SeekFindsTheBattingHalfOfAnInning)
{
    logstart();
    for (int half = 0; half < 9; half++) // up to the bottom of the 5th
        logquickhalf();
    // Now the bottom of the 5th: the home side bats.
    ASSERT_EQ(gamestate.play.b[PLAY_BATTINGSIDE], 0);
    for (int n = 1; n <= 5; n++) {
        ASSERT_EQ(GAMELOG_SeekInning(n), 1) << n;
        int data;
        GAMELOG_CodeAtCursor(&data);
        int cursor = GAMELOG_Cursor();
        // The record before is the end of the top half of inning n.
        ASSERT_EQ(GAMELOG_Prev(&data), GAMELOG_HALFINNING) << n;
        EXPECT_EQ(GAMELOG_ByteAt(data), 2 * n - 2) << n;
        GAMELOG_SetCursor(cursor);
        EXPECT_EQ(GAMELOG_InningAt(), n);
    }
    EXPECT_EQ(GAMELOG_SeekInning(6), 0);
    // The shortcut of the 4th inning lies right after the bottom of the 3rd.
    EXPECT_EQ(GAMELOG_ByteAt(gamestate.log.inning4at - 3), 5);
    EXPECT_EQ(GAMELOG_ByteAt(gamestate.log.inning4at - 4), GAMELOG_HALFINNING);
    EXPECT_EQ(gamestate.log.inning7at, 0);
}

// A location byte of 0xA1 is not a half-inning record: the shortcut to the
// 4th inning is not moved by the byte 5 after it.
TEST_F(GameLog, DataBytesDoNotOpenHalfInningRecords)
{
    logstart();
    logappearance(0x81, {{2, 0xA1, GAMELOG_WALK}});
    EXPECT_EQ(gamestate.log.headerwritten, 0);
    EXPECT_EQ(gamestate.log.inning4at, 0);
    EXPECT_EQ(walk(), (std::vector<int>{0xA0, 0x00, 0x92, 0x05}));
}

TEST_F(GameLog, FullInTheTenthDropsTheOldestInning)
{
    logfullgame();
    ASSERT_EQ(gamestate.log.used, GAMELOG_BYTES);
    ASSERT_EQ(gamestate.play.b[PLAY_INNING], 10);
    // The first record of the top of the 2nd: after the bottom of the 1st.
    ASSERT_EQ(GAMELOG_FindFirst(GAMELOG_HALFINNING), 1);
    ASSERT_EQ(GAMELOG_FindNext(GAMELOG_HALFINNING), 1);
    int second = GAMELOG_Cursor() + 4;
    std::vector<uint8_t> kept(gamestate.log.bytes + second, gamestate.log.bytes + GAMELOG_BYTES);

    GAMELOG_Write(GAMELOG_STRIKE);
    EXPECT_EQ(gamestate.log.firstinning, 2);
    EXPECT_EQ(gamestate.log.used, GAMELOG_BYTES - second + 1);
    EXPECT_EQ(0, memcmp(gamestate.log.bytes, kept.data(), kept.size()));
    EXPECT_EQ(gamestate.log.bytes[kept.size()], GAMELOG_STRIKE);
    for (int i = gamestate.log.used; i < GAMELOG_BYTES; i++)
        ASSERT_EQ(gamestate.log.bytes[i], 0xFF) << i;
    EXPECT_EQ(GAMELOG_SeekInning(1), 0);
    // The home side bats: its half of the 2nd follows the first record
    // that is left of the 2nd's top.
    ASSERT_EQ(GAMELOG_SeekInning(2), 1);
    int data;
    ASSERT_EQ(GAMELOG_Prev(&data), GAMELOG_HALFINNING);
    EXPECT_EQ(GAMELOG_ByteAt(data), 2);
    EXPECT_EQ(GAMELOG_FindFirst(GAMELOG_HALFINNING), 1);
    EXPECT_EQ(GAMELOG_ByteAt(GAMELOG_Cursor() + 1), 2);
}

// With no half-inning ended the whole log goes; a record cut by the drop
// keeps its code, so the bytes after it still line up.
TEST_F(GameLog, FullBeforeAnyHalfInningEndedStartsAgain)
{
    logstart();
    gamestate.play.b[PLAY_INNING] = 1;
    while (gamestate.log.used < GAMELOG_BYTES - 1)
        GAMELOG_Write(GAMELOG_BALL);
    GAMELOG_Write(GAMELOG_PITCH + 3);
    GAMELOG_Write(97); // the log is full: this byte drops it
    GAMELOG_Write(0x68);
    EXPECT_EQ(gamestate.log.firstinning, 2);
    EXPECT_EQ(walk(), (std::vector<int>{0x93}));
    EXPECT_EQ(gamestate.log.used, 3);
    EXPECT_EQ(GAMELOG_ByteAt(1), 97);
    GAMELOG_Write(GAMELOG_STRIKE);
    EXPECT_EQ(walk(), (std::vector<int>{0x93, 0x81}));

    // A full log ending on a whole record continues with the new byte.
    logstart();
    while (gamestate.log.used < GAMELOG_BYTES)
        GAMELOG_Write(GAMELOG_BALL);
    GAMELOG_Write(GAMELOG_FOUL);
    EXPECT_EQ(walk(), (std::vector<int>{0x82}));
}

TEST_F(GameLog, LastPlateAppearanceOfABatter)
{
    ACTORSTRUCT *home3 = batter(0, 0, 3), *visitor3 = batter(10, 1, 3), *visitor5 = batter(11, 1, 5);
    logstart();
    logappearance(0x83, {{1, 0x77, 0x80}, {1, 0x77, GAMELOG_DOUBLE}});
    logappearance(0x85, {{0, 0x77, GAMELOG_STRIKEOUTSWINGING}});
    logquickhalf(); // the visitors' three outs end the top of the 1st
    logappearance(0x03, {{1, 0x55, 0x81}});
    int code = -1, inning = -1;
    EXPECT_EQ(GAMELOG_LastPlateAppearance(visitor3, &code, &inning), 1);
    EXPECT_EQ(code, GAMELOG_DOUBLE);
    EXPECT_EQ(inning, 1);
    EXPECT_EQ(GAMELOG_LastResultCode(visitor5), GAMELOG_STRIKEOUTSWINGING);
    // The home batter's appearance has no result yet: the log's end.
    EXPECT_EQ(GAMELOG_LastPlateAppearance(home3, &code, &inning), 0);
    EXPECT_EQ(code, GAMELOG_NONE);
    EXPECT_EQ(GAMELOG_LastResultCode(home3), GAMELOG_NONE);
    EXPECT_EQ(GAMELOG_LastResultCode(batter(1, 0, 7)), 0);
}

TEST_F(GameLog, PitchKindScoreAndStrikeRate)
{
    logstart();
    // Top of the 1st: kind 4 gives a ball, a strike and a home run; kind 2
    // a single.
    logappearance(0x80, {{4, 0x77, 0x80}, {4, 0x77, 0x81}, {4, 0x77, GAMELOG_HOMERUN}});
    logappearance(0x81, {{2, 0x77, GAMELOG_SINGLE}});
    logappearance(0x82, {{4, 0x77, GAMELOG_STRIKEOUTLOOKING}});
    loghalfend();
    logquickhalf();
    // Top of the 2nd, in progress.
    logappearance(0x83, {{4, 0x77, 0x81}});
    ASSERT_EQ(gamestate.play.b[PLAY_INNING], 2);
    // From the 1st: c = 85 - 3 + 1 - 30 + 5 = 58, /2 = 29; then 70 for the
    // 2nd, + 1 for its strike = 71, /1; 100 x 100 / 150 = 66.67.
    EXPECT_EQ(GAMELOG_PitchKindScore(1, 4), 67);
    // Kind 2: 85 - 15 = 70 -> 35; the 2nd starts at 75 (70 to 80) -> 75;
    // 100 x 110 / 150 = 73.3.
    EXPECT_EQ(GAMELOG_PitchKindScore(1, 2), 73);
    EXPECT_EQ(GAMELOG_PitchKindScore(1, 13), 0);
    EXPECT_EQ(GAMELOG_PitchKindScore(2, 4), 0);
    // Strikes: 0x81, the home run, the single, 0x81 of the 2nd = 4; the
    // strikeout looking is not one; balls: 1.
    EXPECT_EQ(GAMELOG_StrikeRate(1), 80);
    int cursor = GAMELOG_Cursor();
    GAMELOG_StrikeRate(0);
    EXPECT_EQ(GAMELOG_Cursor(), cursor);
}

// In the 12th inning the score over five innings back divides by 280 + 3.
TEST_F(GameLog, PitchKindScoreDivisorPastTheNinth)
{
    logstart();
    for (int half = 0; half < 22; half++)
        logquickhalf();
    ASSERT_EQ(gamestate.play.b[PLAY_INNING], 12);
    ASSERT_EQ(gamestate.play.b[PLAY_BATTINGSIDE], 1);
    // No pitch of kind 7: c is 85, then 80, then 75 from the 9th on:
    // 85/6 + 80/5 + 75/4 + 75/3 + 75/2 + 75/1 = 185; 100 x 185 / 283 = 65.4
    // (66.1 with 280).
    EXPECT_EQ(GAMELOG_PitchKindScore(5, 7), 65);
}

TEST_F(GameLog, SlotScoreFollowsTheCurrentBattingSlot)
{
    // The visitors' third place bats roster slot 6 at position code 2.
    gamestate.batting = &gamestate.actors[10];
    gamestate.battingorder[1][2] = 2;
    batter(12, 1, 6);
    gamestate.play.b[PLAY_ORDERPLACE + 1] = 2;
    logstart();
    logappearance(0x86, {{1, 0x77, 0x80}, {1, 0x77, 0x81}, {1, 0x77, GAMELOG_DOUBLE}});
    logappearance(0x84, {{1, 0x77, GAMELOG_TRIPLE}});
    logquickhalf();
    logquickhalf();
    // Slot 6's whole appearance counts: 85 - 3 + 1 - 20 = 63 -> 63/2 = 31;
    // the 2nd starts at 70 -> 70; 100 x 101 / 150 = 67.3.
    EXPECT_EQ(GAMELOG_SlotScore(1), 67);
    EXPECT_EQ(GAMELOG_SlotScore(3), 0);
}

TEST_F(GameLog, LocationZonesAndHotZones)
{
    struct Case {
        int location, zone;
    };
    const Case cases[] = {{0x66, 4}, {0x99, 4}, {0x69, 4}, {0x5A, 0}, {0x0F, 0}, {0x9A, 1}, {0xF8, 1},
                          {0x00, 2}, {0x75, 2}, {0x80, 3}, {0xA5, 3}, {0x88, 4}, {0x6A, 0}, {0xA6, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(GAMELOG_LocationZone(c.location), c.zone) << std::hex << c.location;

    ACTORSTRUCT *b = batter(2, 1, 4);
    logstart();
    // Upper left: two hits; upper right: an out; lower left: a hit and six
    // outs (14%); the middle: a hit after a ball, and a walk (no outs).
    logappearance(0x84, {{1, 0x3C, GAMELOG_SINGLE}});
    logappearance(0x84, {{1, 0x1B, GAMELOG_HOMERUN}});
    logappearance(0x84, {{1, 0xCC, GAMELOG_FLYOUT}});
    logappearance(0x84, {{1, 0x22, GAMELOG_DOUBLE}});
    for (int k = 0; k < 6; k++)
        logappearance(0x84, {{1, 0x31, GAMELOG_GROUNDOUT}});
    logappearance(0x84, {{1, 0x77, 0x80}, {2, 0x88, GAMELOG_SINGLE}});
    logappearance(0x84, {{1, 0x77, GAMELOG_WALK}});
    logappearance(0x04, {{1, 0xC2, GAMELOG_SINGLE}}); // the other team's slot 4
    uint8_t zones[5];
    GAMELOG_HotZones(b, zones);
    EXPECT_EQ(zones[0], 2);
    EXPECT_EQ(zones[1], 0);
    EXPECT_EQ(zones[2], 0);
    EXPECT_EQ(zones[3], 1); // no data
    EXPECT_EQ(zones[4], 2);
    GAMELOG_SprayZones(b, zones);
    EXPECT_EQ(zones[0], 2);
}

TEST_F(GameLog, OrdinalSuffixes)
{
    struct Case {
        int n;
        const char *suffix;
    };
    const Case cases[] = {{0, "th"},  {1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                          {13, "th"}, {14, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {101, "st"}, {112, "nd"}};
    for (const Case &c : cases)
        EXPECT_STREQ(GAME_OrdinalSuffix(c.n), c.suffix) << c.n;
}

TEST_F(GameLog, ScaleColour)
{
    struct Case {
        uint32_t colour;
        int32_t factor;
        uint32_t result;
    };
    const Case cases[] = {
        {0x102030, 0x10000, 0x204060},  // unchanged at 1.0: twice the factor
        {0x102030, 0x8000, 0x081018},   // halved, rounded
        {0x808080, 0x20000, 0xFFFFFF},  // each channel at most 255
        {0x010101, 0x8000, 0x010101},   // 0.5 rounds to 1 twice over
        {0x000000, 0x30000, 0x000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GAME_ScaleColour(c.colour, c.factor), c.result) << std::hex << c.colour;
}

// The runner byte's low five bits are the roster slot; a slot beyond the
// 25 a side has names nobody.
TEST_F(GameLog, RunnerSurname)
{
    strcpy(gamestate.names[1][4], "Jo Anne Quill");
    strcpy(gamestate.names[0][0], "Mononym");
    struct Case {
        uint8_t runner;
        const char *surname;
    };
    const Case cases[] = {{0x84, "Quill"}, {0x00, "Mononym"}, {0x01, ""}, {0x99, ""}, {0xE4, "Quill"}, {0x7F, ""}};
    for (const Case &c : cases)
        EXPECT_STREQ(GAMELOG_RunnerSurname(&c.runner), c.surname) << int(c.runner);
}

// Whatever bytes a restored log holds, the cursor and the readers stay
// inside it.
TEST_F(GameLog, ArbitraryLogsAreReadSafely)
{
    std::mt19937 random(7);
    ACTORSTRUCT *b = batter(3, 0, 2);
    for (int round = 0; round < 200; round++) {
        for (uint8_t &byte : gamestate.log.bytes)
            byte = static_cast<uint8_t>(random());
        gamestate.log.used = static_cast<uint16_t>(random() % (GAMELOG_BYTES + 1));
        gamestate.log.cursor = static_cast<uint16_t>(random() % (GAMELOG_BYTES + 1));
        gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(1 + random() % 14);
        gamestate.play.b[PLAY_BATTINGSIDE] = static_cast<uint8_t>(random() & 1);
        gamestate.log.firstinning = static_cast<uint8_t>(random() % 12);
        uint8_t zones[5];
        GAMELOG_HotZones(b, zones);
        GAMELOG_LastResultCode(b);
        int score = GAMELOG_PitchKindScore(random() % 6, random() % 10);
        EXPECT_GE(score, 0);
        int rate = GAMELOG_StrikeRate(random() % 6);
        EXPECT_LE(rate, 100);
        GAMELOG_SeekInning(1 + random() % 12);
        GAMELOG_Last();
        GAMELOG_Prev();
        GAMELOG_InningAt();
        for (int k = 0; k < 20; k++)
            GAMELOG_Write(static_cast<int>(random() & 0xFF));
        ASSERT_LE(gamestate.log.used, GAMELOG_BYTES);
    }
}

} // namespace
