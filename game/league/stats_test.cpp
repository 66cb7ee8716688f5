// The statistics records: every field's place and width, saturation and
// clamping, derived stats, complements, and which records hold which stats.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <utility>

#include "game/league/stats.h"

namespace {

// Every stored stat with its field width, as the records lay them out.
struct WIDTH {
    int stat, width;
};
constexpr WIDTH widths[] = {
    {0, 8}, {1, 10}, {2, 9}, {3, 7}, {4, 5}, {5, 7}, {6, 9}, {7, 5}, {8, 6}, {9, 6}, {10, 5},
    {11, 8}, {12, 8}, {13, 7}, {14, 7}, {15, 9}, {16, 6}, {17, 9},
    {23, 9}, {24, 6}, {25, 6}, {26, 11}, {27, 9}, {28, 8}, {29, 6}, {30, 10}, {31, 10}, {32, 8},
    {33, 8}, {34, 8}, {35, 8}, {36, 8}, {37, 8}, {38, 7}, {39, 7}, {40, 7}, {41, 10}, {42, 10},
    {43, 10}, {44, 10},
    {47, 6}, {48, 6}, {49, 7}, {50, 7}, {51, 7}, {52, 6}, {53, 5}, {54, 11}, {55, 9}, {56, 7},
    {57, 7}, {58, 9}, {59, 9}, {60, 7}, {61, 13}, {62, 13},
};

// Batting stats live in batting rows, fielding stats in the fielding
// block, pitching stats in pitching rows: each group's stats share a row.
int group(int stat) { return stat <= 22 ? 0 : stat <= 46 ? 1 : 2; }

} // namespace

TEST(StatsRow, EveryFieldSaturatesClampsAndKeepsToItsBits)
{
    for (const WIDTH &w : widths) {
        const int32_t max = (1 << w.width) - 1;
        const struct {
            int32_t written, stored;
        } cases[] = {{0, 0}, {1, 1}, {max, max}, {max + 1, max}, {100000, max}, {-1, 0}, {INT32_MIN, 0}};
        for (const auto &c : cases) {
            // Every other field of the group holds a distinct value that the
            // write must leave alone.
            uint32_t row[STATS_FIELDINGWORDS] = {};
            for (const WIDTH &o : widths)
                if (o.stat != w.stat && group(o.stat) == group(w.stat))
                    STATS_RowSet(row, o.stat, o.stat % ((1 << o.width) - 1) + 1);
            STATS_RowSet(row, w.stat, c.written);
            EXPECT_EQ(STATS_RowGet(row, w.stat), c.stored) << "stat " << w.stat << " written " << c.written;
            for (const WIDTH &o : widths) {
                if (o.stat != w.stat && group(o.stat) == group(w.stat)) {
                    ASSERT_EQ(STATS_RowGet(row, o.stat), o.stat % ((1 << o.width) - 1) + 1)
                        << "stat " << w.stat << " spilled into " << o.stat;
                }
            }
        }
    }
}

TEST(StatsRow, DerivedStatsAreSumsAndCannotBeWritten)
{
    uint32_t row[STATS_FIELDINGWORDS] = {};
    const int values[][2] = {{1, 400}, {2, 100}, {3, 30}, {4, 5}, {5, 20}, {6, 50}, {8, 4}, {9, 3}, {10, 6},
                             {13, 25}, {14, 7}};
    for (const auto &v : values)
        STATS_RowSet(row, v[0], v[1]);
    const int derived[][2] = {
        {18, 25 + 7},                           // steal attempts
        {19, 3 + 6},                            // sacrifices
        {20, 400 + 50 + 4 + 3 + 6},             // plate appearances
        {21, 100 + 30 + 5 + 20},                // hits
        {22, 100 + 2 * 30 + 3 * 5 + 4 * 20},    // total bases
    };
    uint32_t before[STATS_FIELDINGWORDS];
    memcpy(before, row, sizeof row);
    for (const auto &d : derived) {
        EXPECT_EQ(STATS_RowGet(row, d[0]), d[1]) << d[0];
        STATS_RowSet(row, d[0], 99999);
        EXPECT_EQ(memcmp(before, row, sizeof row), 0) << "writing derived stat " << d[0];
    }

    uint32_t fielding[STATS_FIELDINGWORDS] = {};
    STATS_RowSet(fielding, 24, 3);
    STATS_RowSet(fielding, 25, 4);
    STATS_RowSet(fielding, 30, 11);
    STATS_RowSet(fielding, 31, 6);
    EXPECT_EQ(STATS_RowGet(fielding, 45), 7);
    EXPECT_EQ(STATS_RowGet(fielding, 46), 17);

    uint32_t pitching[STATS_ROWWORDS] = {};
    STATS_RowSet(pitching, 49, 30);
    STATS_RowSet(pitching, 50, 5);
    STATS_RowSet(pitching, 61, 1200);
    STATS_RowSet(pitching, 62, 2000);
    EXPECT_EQ(STATS_RowGet(pitching, 63), 35);
    EXPECT_EQ(STATS_RowGet(pitching, 64), 3200);

    for (int stat : {-1, 65, 1000}) {
        EXPECT_EQ(STATS_RowGet(row, stat), 0);
        STATS_RowSet(row, stat, 5);
        EXPECT_EQ(memcmp(before, row, sizeof row), 0);
    }
}

TEST(StatsRecord, BattingSplitsComplementsAndTheFieldingBlock)
{
    BATSTATSTRUCT b = {};
    STATS_SetBatting(&b, 1, 30, 0);
    STATS_SetBatting(&b, 1, 10, 1);
    STATS_SetBatting(&b, 5, 100000, 0);
    STATS_SetBatting(&b, 5, -1, 2);
    STATS_SetBatting(&b, 26, 700, 5); // a fielding stat: the fielding block, whatever the split
    EXPECT_EQ(STATS_GetBatting(&b, 1, 1), 10);
    EXPECT_EQ(STATS_GetBatting(&b, 1, 1 | STATS_COMPLEMENT), 20);
    EXPECT_EQ(STATS_GetBatting(&b, 1, 20), 30) << "a split above 13 reads the overall row";
    EXPECT_EQ(STATS_GetBatting(&b, 5, 0), 127);
    EXPECT_EQ(STATS_GetBatting(&b, 5, 2), 0);
    EXPECT_EQ(STATS_GetBatting(&b, 26, 9), 700);
    EXPECT_EQ(STATS_GetBatting(&b, 26, 9 | STATS_COMPLEMENT), 700);

    // Pitching stats are not in a batting record: they read 0 rather than
    // pieces of the fielding counters, and are not written there.
    BATSTATSTRUCT before = b;
    EXPECT_EQ(STATS_GetBatting(&b, 47, 0), 0);
    STATS_SetBatting(&b, 47, 9, 0);
    STATS_SetBatting(&b, 1, 9, 14);
    STATS_SetBatting(&b, 1, 9, 14 | STATS_COMPLEMENT);
    EXPECT_EQ(memcmp(&before, &b, sizeof b), 0);
    STATS_SetBatting(&b, 1, 9, 3 | STATS_COMPLEMENT); // bit 31 ignored on a write
    EXPECT_EQ(STATS_GetBatting(&b, 1, 3), 9);
}

TEST(StatsRecord, PitchingRowsBattingAgainstAndCrossedWrites)
{
    PITCHSTATSTRUCT p = {};
    STATS_SetPitching(&p, 47, 12, 14);
    STATS_SetPitching(&p, 47, 5, 16);
    STATS_SetPitching(&p, 1, 600, 20);
    STATS_SetPitching(&p, 1, 250, 21);
    EXPECT_EQ(STATS_GetPitching(&p, 47, 16), 5);
    EXPECT_EQ(STATS_GetPitching(&p, 47, 16 | STATS_COMPLEMENT), 7);
    EXPECT_EQ(STATS_GetPitching(&p, 47, 25), 12) << "a batting-against split means the pitching overall row";
    EXPECT_EQ(STATS_GetPitching(&p, 1, 21 | STATS_COMPLEMENT), 350);
    EXPECT_EQ(STATS_GetPitching(&p, 1, 14), 600) << "a pitching split means the batting-against overall row";
    EXPECT_EQ(STATS_GetPitching(&p, 26, 14), 0);
    // Each row at its place: split 19's pitching row and split 33's row.
    STATS_SetPitching(&p, 54, 300, 19);
    STATS_SetPitching(&p, 17, 40, 33);
    EXPECT_EQ(STATS_RowGet(p.words + 5 * STATS_ROWWORDS, 54), 300);
    EXPECT_EQ(STATS_RowGet(p.words + 30 + 13 * STATS_ROWWORDS, 17), 40);

    // A pitching stat into a batting-against row, or a batting stat into a
    // pitching row, would land on other counters: nothing is written.
    PITCHSTATSTRUCT before = p;
    for (const auto &w : {std::pair{47, 25}, std::pair{1, 15}, std::pair{26, 14}, std::pair{47, 13}, std::pair{1, 34}})
        STATS_SetPitching(&p, w.first, 9, w.second);
    EXPECT_EQ(memcmp(&before, &p, sizeof p), 0);
}

TEST(StatsRecord, SplitRows)
{
    const int cases[][2] = {{0, 0},  {13, 13}, {14, 0}, {19, 5},
                            {20, 0}, {33, 13}, {static_cast<int>(21 | STATS_COMPLEMENT), 1}};
    for (const auto &c : cases)
        EXPECT_EQ(STATS_SplitRow(c[0]), c[1]) << c[0];
}
