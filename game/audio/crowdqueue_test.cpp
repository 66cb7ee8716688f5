/*
 * Exercises the crowd's timed action queue through its calls and by reading its slots directly.
 * Tests schedule callbacks that write to one shared log, move time on with tick() or overfill the
 * queue, then compare the log and the slots with what should have run. Set-up empties both queue
 * and log, so the expected counts and slot numbers start from nothing. The last test covers the
 * random draws and the weighted pick, reseeding before each call so that two calls see the same
 * draw.
 */
#include <string>
#include <vector>

#include "game/audio/crowdtest.h"

namespace {

// Each action logs (argument 1, the tick it ran) and answers argument 2 as
// its next countdown.
std::vector<std::pair<int32_t, int32_t>> ran; // (argument 1, tick)

int32_t logaction(int32_t a, int32_t again)
{
    ran.push_back({a, crowdqueue.tickcount});
    return again;
}

// Writes the same log as logaction but has its own address, so a test can tell whose entry holds a
// slot, and cancel or flush one callback without the other.
int32_t otheraction(int32_t a, int32_t again)
{
    return logaction(a, again);
}

class CrowdQueueTest : public CrowdTest {
protected:
    void SetUp() override
    {
        CrowdTest::SetUp();
        CROWD_ClearQueue(); // without the level action
        // The log is a file-level variable that outlives the fixture, so entries of an earlier
        // test would otherwise be counted here.
        ran.clear();
    }
    int inuse() const
    {
        int n = 0;
        for (const CROWDEVENTSTRUCT &s : crowdqueue.slots)
            n += s.inuse != 0;
        return n;
    }
};

TEST_F(CrowdQueueTest, ActionsRunAtTheirTickAndReArm)
{
    EXPECT_EQ(crowdrecorder.timer, CROWD_TimerTick) << "set-up registers the service";
    int32_t start = crowdqueue.tickcount;
    CROWD_Schedule(150, logaction, 1, 0, 0);
    // A countdown of 0 does not run inside the call: it waits for the next tick, the same one as a
    // countdown of 1, and goes first there because it sits in the lower slot.
    CROWD_Schedule(0, logaction, 2, 0, 0);
    CROWD_Schedule(1, logaction, 3, 0, 0);
    CROWD_Schedule(6, logaction, 4, 6, 0); // every 6 ticks
    tick(150);
    std::vector<int32_t> at1, at4;
    for (auto &r : ran) {
        if (r.first == 1)
            at1.push_back(r.second - start);
        if (r.first == 4)
            at4.push_back(r.second - start);
    }
    EXPECT_EQ(at1, std::vector<int32_t>{150});
    // 150 ticks at one run every 6 give 25 runs, at 6, 12 and so on up to 150.
    ASSERT_EQ(at4.size(), 25u);
    for (size_t i = 0; i < at4.size(); i++)
        EXPECT_EQ(at4[i], 6 * (int32_t)(i + 1));
    EXPECT_EQ(ran[0], (std::pair<int32_t, int32_t>{2, start + 1}));
    EXPECT_EQ(ran[1], (std::pair<int32_t, int32_t>{3, start + 1}));
    EXPECT_EQ(inuse(), 1) << "only the re-arming action is left";
}

int32_t schedulesnext(int32_t, int32_t)
{
    CROWD_Schedule(0, logaction, 9, 0, 0);
    return 0;
}

TEST_F(CrowdQueueTest, AnActionScheduledIntoALaterSlotRunsInTheSamePass)
{
    CROWD_Schedule(1, schedulesnext, 0, 0, 0);
    // One tick is enough for both: the first callback fills a later slot while the pass is still
    // walking the slots, and the pass reaches that slot before it ends.
    tick();
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].second, crowdqueue.tickcount);
}

TEST_F(CrowdQueueTest, AFullQueueRunsTheEarliestUnkeptActionAndTakesItsSlot)
{
    for (int i = 0; i < CROWD_QUEUESLOTS; i++) // countdowns 100, 99, ..., 53
        CROWD_Schedule(100 - i, logaction, i, 0, 0);
    // Slot 47 is earliest; slot 30 ties with it and, lower, wins.
    crowdqueue.slots[30].countdown = 53;
    // The log grows without a tick, because the scheduling call itself runs the evicted action
    // before it reuses the slot.
    CROWD_Schedule(500, otheraction, 99, 0, 0);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].first, 30);
    EXPECT_EQ(crowdqueue.slots[30].callback, otheraction);
    EXPECT_EQ(crowdqueue.slots[30].countdown, 500);
    EXPECT_EQ(inuse(), CROWD_QUEUESLOTS);
}

TEST_F(CrowdQueueTest, KeptActionsAreNeverEvicted)
{
    // Slot 0 is kept and earliest; the others are not: one of them goes.
    CROWD_Schedule(1, logaction, 0, 0, 1);
    for (int i = 1; i < CROWD_QUEUESLOTS; i++)
        CROWD_Schedule(200 + i, logaction, i, 0, 0);
    // Slot 0 has the lowest countdown, 1 against 201 in slot 1, but its keep flag takes it out of
    // the choice, so action 1 is the one run early.
    CROWD_Schedule(5, otheraction, 99, 0, 0);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].first, 1);
    EXPECT_EQ(crowdqueue.slots[0].callback, logaction) << "the kept slot 0 is not overwritten";
    EXPECT_EQ(crowdqueue.slots[0].argument1, 0);

    // Every slot kept: the newcomer is dropped, every kept action stays.
    CROWD_ClearQueue();
    ran.clear();
    for (int i = 0; i < CROWD_QUEUESLOTS; i++)
        CROWD_Schedule(10 + i, logaction, i, 0, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CROWD_Schedule(1, otheraction, 99, 0, 0), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("DROPPED"), std::string::npos);
    EXPECT_TRUE(ran.empty());
    for (int i = 0; i < CROWD_QUEUESLOTS; i++)
        EXPECT_EQ(crowdqueue.slots[i].argument1, i);
}

// Outside a game no timer serves the queue: the events a tool or a menu
// raises then queue nothing (they would fill it with kept actions).
TEST_F(CrowdQueueTest, NothingIsQueuedOutsideAGame)
{
    CROWD_Schedule(5, logaction, 1, 0, 1);
    EXPECT_EQ(inuse(), 1);
    CROWD_Free();
    EXPECT_EQ(inuse(), 0);
    for (int i = 0; i < 2 * CROWD_QUEUESLOTS; i++)
        EXPECT_EQ(CROWD_Schedule(5, logaction, i, 0, 1), 0);
    EXPECT_EQ(inuse(), 0);
    // Clearing also opens the queue again after CROWD_Free closed it.
    CROWD_ClearQueue(); // a new game's start
    EXPECT_NE(CROWD_Schedule(5, logaction, 1, 0, 1), 0);
}

TEST_F(CrowdQueueTest, HandlesWithinOneLibraryTickStepBy6000)
{
    // Handles come from timerticks, so calls within one tick need the step to stay distinct: 777,
    // 6777, 12777, then plain 778 once the tick moves.
    timerticks.store(777);
    EXPECT_EQ(CROWD_Schedule(5, logaction, 0, 0, 0), 777);
    EXPECT_EQ(CROWD_Schedule(5, logaction, 0, 0, 0), 6777);
    int32_t third = CROWD_Schedule(5, logaction, 0, 0, 0);
    EXPECT_EQ(third, 12777);
    timerticks.store(778);
    EXPECT_EQ(CROWD_Schedule(5, logaction, 0, 0, 0), 778);
    timerticks.store(0);

    CROWD_Cancel(third);
    CROWD_Schedule(5, otheraction, 0, 0, 0);
    CROWD_CancelCallback(otheraction);
    tick(5);
    // Four logging entries less the one cancelled by handle leave three; the otheraction entry
    // went by callback.
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(CrowdQueueTest, FlushRunsEveryMatchingActionNow)
{
    CROWD_Schedule(50, logaction, 1, 0, 0);
    CROWD_Schedule(60, otheraction, 2, 0, 0);
    CROWD_Schedule(70, logaction, 3, 0, 1);
    // Neither the remaining countdown nor the keep flag holds an entry back from a flush.
    CROWD_FlushCallback(logaction);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].first, 1);
    EXPECT_EQ(ran[1].first, 3);
    EXPECT_EQ(inuse(), 1);
}

TEST_F(CrowdQueueTest, WhilePausedOnlyTheLevelActionRuns)
{
    CROWD_Schedule(0, CROWD_LevelTick, 0, 0, 1);
    CROWD_Schedule(10, logaction, 1, 0, 0);
    crowdstate.target = 160;
    // Uses up 4 of the 10 ticks, so 6 remain after the pause: 5 must not be enough and the sixth
    // must run it.
    tick(4);
    crowdqueue.paused = 1;
    int32_t level = crowdstate.level;
    tick(30);
    EXPECT_TRUE(ran.empty());
    EXPECT_GT(crowdstate.level, level) << "the level keeps walking";
    crowdqueue.paused = 0;
    tick(5);
    EXPECT_TRUE(ran.empty());
    tick(1);
    ASSERT_EQ(ran.size(), 1u) << "the fade counts on from where it stopped";
}

TEST_F(CrowdQueueTest, RandomGuardsAndTheWeightedPick)
{
    CROWD_SeedRandom(1);
    EXPECT_EQ(CROWD_RandomValue(), 16838);
    EXPECT_EQ(CROWD_RandomRange(5, 5), 5);
    EXPECT_EQ(CROWD_Random(0), 0);

    // Row 0 of the organ table: 2, 2, 6 out of 10.
    const int32_t expect[10] = {0, 0, 1, 1, 2, 2, 2, 2, 2, 2};
    const int32_t short3[] = {3, 1, 1, 1}; // sums to 3: a draw of 3 or more falls off the row
    for (uint32_t seed = 1; seed < 200; seed++) {
        CROWD_SeedRandom(seed);
        int32_t r10 = CROWD_Random(10);
        // The same seed repeats the draw, so r10 is the number the pick works from: a draw of 3
        // passes the first weight of 2 and lands in column 1.
        CROWD_SeedRandom(seed);
        EXPECT_EQ(CROWD_WeightedPickRow(CROWD_ORGANTABLE, 0), expect[r10]);
        CROWD_SeedRandom(seed);
        EXPECT_EQ(CROWD_WeightedPickRow(short3, 0), r10 < 3 ? r10 : 3);
    }
}

} // namespace
