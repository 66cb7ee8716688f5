// The weighted pick, its no-repeat histories and an audit of the phrase
// groups.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "game/audio/pbp.h"
#include "game/audio/pbptables.h"
#include "lib/cmn/random.h"

namespace {

// Feeds the pick known numbers to check exactly which value comes out, then runs it on a seeded
// generator to check that its histories prevent repeats over many picks. The fixture swaps the
// generator pointer before each test and clears the script, and tests that want real draws swap it
// again themselves. The audit at the end stands apart from the fixture: it draws nothing and reads
// the phrase tables directly.
std::deque<uint32_t> pickscript;
// Counts every call to the scripted generator, so a test can show that a pick drew nothing.
int draws = 0;

uint32_t pickscripted(void)
{
    draws++;
    // An exhausted script yields 0 instead of failing, which selects the first value still
    // available.
    uint32_t r = pickscript.empty() ? 0 : pickscript.front();
    if (!pickscript.empty())
        pickscript.pop_front();
    return r;
}

class Pick : public ::testing::Test {
protected:
    void SetUp() override
    {
        pbprandom = pickscripted;
        pickscript.clear();
        draws = 0;
    }
    void TearDown() override { pbprandom = getrandom; }
};

TEST_F(Pick, PlainPickTakesTheTripleTheNumberFallsIn)
{
    // A triple is first value, last value and weight. Three values of weight 3 cover the numbers 0
    // to 8, and 7 / 3 = 2 steps past 4 gives 6.
    const int8_t lone[] = {4, 6, 3};
    pickscript = {7};
    EXPECT_EQ(PBP_PickPhrase(lone, nullptr, 9, 0), 6);
    const int8_t two[] = {0, 1, 5, 10, 10, 2};
    // Values 0 and 1 own five numbers each, 0 to 4 and 5 to 9, and value 10 owns 10 and 11. The
    // last entry, 23, wraps to 11 and shows the reduction by the total.
    const uint32_t r[] = {0, 9, 10, 11, 11 + 12};
    const int want[] = {0, 1, 10, 10, 10};
    for (int i = 0; i < 5; i++) {
        pickscript = {r[i]};
        EXPECT_EQ(PBP_PickPhrase(two, nullptr, 12, 0), want[i]) << r[i];
    }
}

TEST_F(Pick, WeightZeroIsNeverPicked)
{
    // The middle value has weight 0, so the total passed is 2 although three values are listed.
    const int8_t list[] = {0, 0, 1, 1, 1, 0, 2, 2, 1};
    uint8_t history[3] = {0, 0xFF, 0xFF};
    pbprandom = getrandom;
    seedrandom(5);
    for (int i = 0; i < 2000; i++) {
        EXPECT_NE(PBP_PickPhrase(list, nullptr, 2, 0), 1);
        // Two history entries cover both values that can be picked, so this also runs the
        // exhausted path again and again.
        EXPECT_NE(PBP_PickPhrase(list, history, 2, 2), 1);
    }
}

TEST_F(Pick, AnExhaustedHistoryStartsAgainFromTheFirstValue)
{
    // Three values against a history of five: the fourth pick finds nothing left.
    const int8_t list[] = {3, 5, 1};
    uint8_t history[6];
    PBP_ClearHistory(history, 5);
    std::set<int> seen;
    for (int i = 0; i < 3; i++) {
        pickscript = {0};
        seen.insert(PBP_PickPhrase(list, history, 3, 5));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    int before = draws;
    EXPECT_EQ(PBP_PickPhrase(list, history, 3, 5), 3);
    EXPECT_EQ(draws, before) << "an exhausted pick draws nothing";
    // The restart leaves the position at 1, the returned value in the first entry and the others
    // empty.
    const uint8_t after[6] = {1, 3, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(history, history + 6), std::vector<uint8_t>(after, after + 6));
}

TEST_F(Pick, AOneEntryHistoryStaysInItsTwoBytes)
{
    const int8_t list[] = {0, 0, 1};
    // The history and a guard byte after it.
    uint8_t buffer[3] = {0, 0xFF, 0xAA};
    // The first round picks by a draw and the later ones find the only value used up. Both paths
    // must wrap the position, since (0 + 1) % 1 and 1 % 1 are both 0.
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(PBP_PickPhrase(list, buffer, 1, 1), 0);
        EXPECT_EQ(buffer[0], 0) << "the position wraps at once";
        EXPECT_EQ(buffer[2], 0xAA);
    }
}

TEST_F(Pick, HistoriesAvoidTheirLastPicksAcrossSharers)
{
    pbprandom = getrandom;
    seedrandom(11);
    // The historical facts: never one of the last 20, above 127 too.
    int16_t history[21];
    PBP_ClearHistory16(history, 20);
    std::deque<int> last;
    for (int i = 0; i < 3000; i++) {
        int v = PBP_PickPhrase16(pbpfactlist, history, 310, 20);
        ASSERT_TRUE(v >= 0 && v <= 309);
        for (int w : last)
            ASSERT_NE(v, w);
        last.push_back(v);
        // Trimmed to 20, the length of the history, because an older fact may come back.
        if (last.size() > 20)
            last.pop_front();
    }
    // Two strikeout rows share one history: neither repeats the other.
    const PBPGROUPSTRUCT &a = pbpgroups[PBPG_KLOOK_ROW1], &b = pbpgroups[PBPG_KLOOK_ROW2];
    // Compares addresses: the two groups must point at the same history, not at equal copies.
    ASSERT_EQ(a.history, b.history);
    std::deque<int> recent;
    for (int i = 0; i < 21; i++) {
        const PBPGROUPSTRUCT &g = i % 2 ? a : b;
        int v = PBP_PickPhrase(g.list, g.history, g.total, g.historylength);
        for (int w : recent)
            EXPECT_NE(v, w);
        // This list is never trimmed, so all 21 picks, alternating between the two rows, must
        // differ.
        recent.push_back(v);
    }
}

// Every group: its total is the sum of its list, its values index its
// phrases, every phrase is one the engine takes, no value is offered twice.
TEST(PhraseTables, Audit)
{
    for (int i = 0; i < PBPG_COUNT; i++) {
        const PBPGROUPSTRUCT &g = pbpgroups[i];
        int total = 0;
        std::set<int> values;
        // A list has no end mark; the running total says where it stops, and a list that
        // overshoots fails the equality check below.
        for (int t = 0; total < g.total; t += 3) {
            ASSERT_LE(g.list[t], g.list[t + 1]) << g.name;
            ASSERT_GE(g.list[t + 2], 0) << g.name;
            ASSERT_LE(g.list[t + 2], 100) << g.name;
            total += (g.list[t + 1] - g.list[t] + 1) * g.list[t + 2];
            for (int v = g.list[t]; v <= g.list[t + 1]; v++) {
                EXPECT_TRUE(values.insert(v).second) << g.name << " offers " << v << " twice";
                EXPECT_GE(v, 0) << g.name;
                // A group without phrase ids does not use its values as indexes, so they have no
                // upper bound to check.
                if (g.ids != nullptr) {
                    EXPECT_LT(v, g.count) << g.name;
                }
            }
        }
        EXPECT_EQ(total, g.total) << g.name;
        EXPECT_GT(g.total, 0) << g.name;
        for (int k = 0; g.ids != nullptr && k < g.count; k++) {
            EXPECT_GE(g.ids[k], 0) << g.name;
            EXPECT_LE(g.ids[k], PBP_LASTPHRASE) << g.name;
        }
        if (g.historylength > 0) {
            EXPECT_NE(g.history, nullptr) << g.name;
        }
    }
    // The rows the game fixes.
    const PBPGROUPSTRUCT &longball = pbpgroups[PBPG_LONGBALL], &derby = pbpgroups[PBPG_LONGBALL_DERBY];
    EXPECT_EQ(longball.ids[0], 1272);
    EXPECT_EQ(longball.ids[16], 1288);
    EXPECT_EQ(longball.total, 17);
    EXPECT_EQ(longball.historylength, 2);
    EXPECT_EQ(derby.total, 16);
    EXPECT_EQ(derby.historylength, 4);
    EXPECT_NE(derby.history, longball.history);
    EXPECT_EQ(pbpgroups[PBPG_FACT_LEADIN].ids[0], 7562);
    EXPECT_EQ(pbpgroups[PBPG_FACT_CLOSING].ids[21], 7552);
    EXPECT_EQ(pbpgroups[PBPG_HBP].total, 24);
    // The developer remarks: 38 of 4,198-4,237 without 4,208 and 4,233.
    std::set<int> bydev(pbpbydev, pbpbydev + 38);
    // A set drops duplicates, so a size of 38 also proves that the entries are distinct.
    EXPECT_EQ(bydev.size(), 38u);
    // 4233 is the phrase PBP_ByDev queues ahead of each remark, so it must not be offered as one.
    EXPECT_EQ(bydev.count(4208) + bydev.count(4233), 0u);
    EXPECT_EQ(*bydev.begin(), 4198);
    EXPECT_EQ(*bydev.rbegin(), 4237);
    int facts = 0;
    for (int i = 0; i < PBP_FACTPLAYERS; i++) {
        EXPECT_GE(pbpfactcounts[i], 1);
        EXPECT_LE(pbpfactcounts[i], 12);
        facts += pbpfactcounts[i];
    }
    EXPECT_EQ(facts, 617);
}

} // namespace
