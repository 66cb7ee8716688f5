// The manager's scouting records: the pitch chart filled from the plate
// and the game log, its words and number spots, the hit chart's shares and
// the hot-zone pictures.
#include <gtest/gtest.h>

#include "game/league/settings.h"
#include "game/present/emanager.h"
#include "game/records/gamelog.h"
#include "game/records/gamelogtest.h"
#include "game/records/gamestate.h"

namespace {

class ManagerChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        gamestate = GAMESTATESTRUCT{};
        GAMELOG_Reset();
        EMANAGER_ClearState();
        EMANAGER_SetInitialChoices();
        EMANAGER_Enable();
        EMANAGER_ResetPitchChart();
    }
    void TearDown() override
    {
        EMANAGER_ClearState();
        gamesettings.managermode = gamesettings.managerpanel = 0;
        GAMELOG_Reset();
        gamestate = GAMESTATESTRUCT{};
    }
    // One pitch crossing the plate at (u, y) of the zone -16..16 by 32..69.
    static void cross(int u, int y)
    {
        emanager.pitchRecorded = 0;
        EMANAGER_RecordPitchLocation(u, y, -16, 16, 32, 69);
    }
};

TEST_F(ManagerChart, EntriesComeFromThePlateOncePerPitch)
{
    cross(3, 40);
    const int32_t *e = emanager.chart[0];
    EXPECT_EQ(emanager.chartCount, 1);
    EXPECT_EQ(e[0], 3);
    EXPECT_EQ(e[1], 40);
    EXPECT_EQ(e[2], 32);
    EXPECT_EQ(e[3], 37);
    EXPECT_EQ(e[4], 0);
    EXPECT_EQ(e[5], 50);
    // A second crossing of the same pitch is not charted.
    EMANAGER_RecordPitchLocation(9, 9, -16, 16, 32, 69);
    EXPECT_EQ(emanager.chartCount, 1);
    EXPECT_EQ(e[0], 3);
    // The tenth pitch drops the first and is the ninth entry.
    for (int p = 2; p <= 10; p++)
        cross(p * 10, 40);
    EXPECT_EQ(emanager.chartCount, 9);
    EXPECT_EQ(emanager.chart[0][0], 20);
    EXPECT_EQ(emanager.chart[8][0], 100);
    // Outside manager mode nothing is charted.
    EMANAGER_ResetPitchChart();
    EMANAGER_Disable();
    cross(1, 1);
    EXPECT_EQ(emanager.chartCount, 0);
}

TEST_F(ManagerChart, TheResultComesFromTheLog)
{
    struct {
        int call; // the record after the pitch (-1 none)
        int kind; // the entry's result kind
    } cases[] = {{GAMELOG_BALL, 3}, {GAMELOG_STRIKE, 2}, {GAMELOG_FOUL, 4}, {-1, 0}};
    for (const auto &c : cases) {
        GAMELOG_Reset();
        EMANAGER_ResetPitchChart();
        cross(0, 50);
        GAMELOG_Write(GAMELOG_PITCH + 5);
        GAMELOG_Write(87);
        GAMELOG_Write(3);
        if (c.call >= 0)
            GAMELOG_Write(c.call);
        EMANAGER_RecordPitchResult();
        const int32_t *e = emanager.chart[0];
        EXPECT_EQ(e[6], 5) << c.call;
        EXPECT_EQ(e[7], 87) << c.call;
        EXPECT_EQ(e[8], c.kind) << c.call;
        EXPECT_EQ(emanager.lastPitchType, 5);
        EXPECT_EQ(emanager.lastPitchSpeed, 87);
    }
    // A pickoff play leaves the entry as it was.
    GAMELOG_Write(GAMELOG_PITCH + 2);
    GAMELOG_Write(70);
    GAMELOG_Write(3);
    GAMELOG_Write(GAMELOG_BALL);
    gamestate.play.b[PLAY_PICKOFFACTIVE] = 1;
    EMANAGER_RecordPitchResult();
    EXPECT_EQ(emanager.chart[0][6], 5);
    EXPECT_EQ(emanager.chart[0][8], 0);
}

TEST_F(ManagerChart, AResultWithNothingChartedWritesNothing)
{
    logpitch({1, 3, GAMELOG_BALL});
    EMANAGERSTRUCT before = emanager;
    EMANAGER_RecordPitchResult();
    EXPECT_EQ(std::memcmp(&before, &emanager, sizeof before), 0);
}

TEST_F(ManagerChart, ANewBatterClearsTheChartAndTheRunningChoices)
{
    cross(0, 50);
    emanager.stealChoice[1] = 18;
    emanager.leadChoice[2] = 33;
    emanager.runChoice[0] = 38;
    emanager.holdChoice[0] = 97;
    emanager.lastPitchType = 4;
    EMANAGER_ResetPitchChart();
    EXPECT_EQ(emanager.chartCount, 0);
    EXPECT_EQ(emanager.lastPitchType, -1);
    EXPECT_EQ(emanager.stealChoice[1], 17);
    EXPECT_EQ(emanager.leadChoice[2], 35);
    EXPECT_EQ(emanager.runChoice[0], 40);
    EXPECT_EQ(emanager.holdChoice[0], 96);
    emanager.holdChoice[2] = 106;
    emanager.stealChoice[0] = 15;
    EMANAGER_ResetPitchPanelRows();
    EXPECT_EQ(emanager.holdChoice[2], 104);
    EXPECT_EQ(emanager.stealChoice[0], 15);
}

TEST_F(ManagerChart, ListWords)
{
    struct {
        int value;
        const char *pitch, *result;
    } cases[] = {{-1, "????", "-"}, {0, "FAST", "-"}, {1, "MFST", "PO"}, {3, "SINK", "B"}, {5, "SLDR", "K"},
        {6, "CURV", "K"}, {8, "SPLT", "K"}, {13, "????", "K"}, {14, "????", "K"}, {200, "????", "K"}};
    for (const auto &c : cases) {
        EXPECT_STREQ(EMANAGER_PitchWord(c.value), c.pitch) << c.value;
        EXPECT_STREQ(EMANAGER_ResultWord(c.value), c.result) << c.value;
    }
    EXPECT_STREQ(EMANAGER_AlignmentWord(512, 512), "Normal");
    EXPECT_STREQ(EMANAGER_AlignmentWord(656, 640), "Deep");
    EXPECT_STREQ(EMANAGER_AlignmentWord(544, 512), "Shallow");
    EXPECT_STREQ(EMANAGER_AlignmentWord(515, 512), "?");
}

TEST_F(ManagerChart, NumbersStayInsideThePicture)
{
    const EMRECTSTRUCT picture = {100, 200, 80, 120};
    struct {
        int32_t entry[9];
        int x, y, colour;
    } cases[] = {
        // At the zone's centre: the picture's centre.
        {{0, 50, 32, 36, 0, 50, 0, 0, 2}, 140, 260, 4},
        // Half a zone right and up with a 40 x 60 frame.
        {{16, 68, 32, 36, 0, 50, 0, 0, 3}, 160, 230, 3},
        // Far outside: clamped to the edges.
        {{9000, -9000, 32, 36, 0, 50, 0, 0, 1}, 174, 308, 3},
        {{-2147483647, 2147483647, 1, 1, 0, 0, 0, 0, 4}, 100, 200, 4},
        // A zone of no size: the centre.
        {{16, 68, 0, 36, 0, 50, 0, 0, 0}, 140, 260, 4},
        {{16, 68, 32, 0, 0, 50, 0, 0, 0}, 140, 260, 4},
    };
    for (const auto &c : cases) {
        int x = -1, y = -1;
        int colour = EMANAGER_ChartSpot(c.entry, picture, 40, 60, &x, &y);
        EXPECT_EQ(x, c.x) << c.entry[0];
        EXPECT_EQ(y, c.y) << c.entry[0];
        EXPECT_EQ(colour, c.colour) << c.entry[0];
    }
}

TEST_F(ManagerChart, HitChartShares)
{
    struct {
        int32_t counts[9]; // stats 32-40: left, centre, right three times
        int share[3];
        int picture[3];
    } cases[] = {
        {{1, 1, 1, 0, 0, 0, 0, 0, 0}, {34, 33, 33}, {9, 6, 3}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, {10, 7, 4}},
        {{2, 0, 0, 3, 0, 0, 0, 0, 0}, {100, 0, 0}, {8, 7, 4}},
        // A tie for largest goes to right before centre.
        {{1, 3, 3, 0, 0, 0, 0, 0, 0}, {14, 42, 44}, {10, 6, 3}},
        {{0, 1, 1, 0, 1, 0, 0, 0, 1}, {0, 50, 50}, {10, 5, 2}},
        {{4, 0, 1, 0, 0, 0, 0, 0, 0}, {80, 0, 20}, {8, 7, 4}},
        // Damaged negative counts count as none.
        {{-5, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 100, 0}, {10, 5, 4}},
    };
    for (const auto &c : cases) {
        int share[3] = {-1, -1, -1};
        EMANAGER_HitChartShares(c.counts, share);
        for (int d = 0; d < 3; d++) {
            EXPECT_EQ(share[d], c.share[d]) << c.counts[0] << c.counts[1] << c.counts[2] << " dir " << d;
            EXPECT_EQ(EMANAGER_HitChartPicture(d, share[d]), c.picture[d]) << " dir " << d;
        }
    }
    EXPECT_EQ(EMANAGER_HitChartPicture(0, 21), 9);
    EXPECT_EQ(EMANAGER_HitChartPicture(0, 45), 9);
    EXPECT_EQ(EMANAGER_HitChartPicture(0, 46), 8);
}

TEST_F(ManagerChart, HotZonePictures)
{
    // Bases: upper left 23, upper right 14, lower left 20, lower right 17,
    // middle 11; hot the base, cold base + 2.
    const int hot[5] = {23, 14, 20, 17, 11};
    for (int z = 0; z < 5; z++) {
        EXPECT_EQ(EMANAGER_HotZonePicture(z, 2), hot[z]);
        EXPECT_EQ(EMANAGER_HotZonePicture(z, 1), hot[z] + 1);
        EXPECT_EQ(EMANAGER_HotZonePicture(z, 0), hot[z] + 2);
    }
    EXPECT_EQ(EMANAGER_HotZonePicture(0, 9), 24);
}

TEST_F(ManagerChart, FieldMarkersAndDrops)
{
    const EMRECTSTRUCT picture = {100, 50, 208, 216};
    // The game's bases: first along z, third along -x, second on the
    // centre line between them.
    int32_t(*bases)[3] = gamestate.fieldpoints.bases;
    bases[1][0] = -20;
    bases[1][2] = 1420;
    bases[3][0] = -1420;
    bases[3][2] = 20;
    bases[2][0] = -1440;
    bases[2][2] = 1440;
    EMANAGER_FieldScale(1);
    EXPECT_EQ(emanager.fieldScaleDiagonal, 2008);
    EXPECT_EQ(emanager.fieldScaleCentre, 2036);
    // Second base stands on the picture's centre line; home plate at the
    // bottom, lifted by 12 and half the marker.
    int x = 0, y = 0;
    ASSERT_EQ(EMANAGER_MarkerSpot(picture, 1, -1440, 1440, 10, 10, &x, &y), 1);
    EXPECT_NEAR(x, 100 + 104 - 5, 1);
    EXPECT_NEAR(y, 50 + 216 - 5 - 12 - 174, 1);
    ASSERT_EQ(EMANAGER_MarkerSpot(picture, 1, 0, 0, 10, 10, &x, &y), 1);
    EXPECT_EQ(x, 199);
    EXPECT_EQ(y, 249);
    // A dropped marker's centre goes back to about the spot it showed.
    struct {
        int32_t x, z;
    } spots[] = {{-1440, 1440}, {-2000, 300}, {-300, 2000}, {-1000, 1000}};
    for (const auto &s : spots) {
        ASSERT_EQ(EMANAGER_MarkerSpot(picture, 1, s.x, s.z, 10, 10, &x, &y), 1);
        int32_t fx = 0, fz = 0;
        ASSERT_EQ(EMANAGER_DropSpot(picture, 1, x + 5, y + 5, &fx, &fz), 1);
        EXPECT_NEAR(fx, s.x, 30) << s.x << "," << s.z;
        EXPECT_NEAR(fz, s.z, 30) << s.x << "," << s.z;
    }
    // No scale or no room: no marker and no drop.
    struct {
        int diagonal, centre;
        EMRECTSTRUCT picture;
    } refused[] = {{0, 2036, picture}, {2036, 0, picture}, {2036, 2036, {0, 0, 70, 216}},
                   {2036, 2036, {0, 0, 208, 42}}};
    for (const auto &r : refused) {
        emanager.fieldScaleDiagonal = r.diagonal;
        emanager.fieldScaleCentre = r.centre;
        int32_t fx, fz;
        EXPECT_EQ(EMANAGER_MarkerSpot(r.picture, 1, 100, 100, 10, 10, &x, &y), 0);
        EXPECT_EQ(EMANAGER_DropSpot(r.picture, 1, 50, 50, &fx, &fz), 0);
    }
    // The whole field's scale from the walls.
    EMANAGER_FieldScale(0);
    EXPECT_GT(emanager.fieldScaleDiagonal, 0);
    EXPECT_GT(emanager.fieldScaleCentre, 0);
}

} // namespace
