// Queues: stack, FIFO and priority order, finds and fetches, iteration and
// its stop rules, the uninitialised queue, and sharing between threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/sys/queue.h"

// Checks the queue calls by linking small numbered records and comparing the ids read back from
// head to tail. Most single-thread tests share a fixture with one queue and eight nodes, and a
// helper compares tail and count with the links each time it lists the ids. The iteration tests
// use a visit function that records what it saw and can stop or remove nodes on request. Misuse is
// tested by catching the fatal report as an exception. The last test lets producers, consumers and
// a walker work on one queue at the same time.
struct NODE {
    QUEUELINKSTRUCT link;
    int id;
    uint32_t priority;
};

static uint32_t nodepriority(void *node, uint32_t user)
{
    // Adding the user value makes it visible in the result, so a test can tell that the queue
    // passed it on.
    return ((NODE *)node)->priority + user;
}

// The ids from head to tail, following the links, and a check that the
// count and the tail agree with them.
static std::vector<int> ids(QUEUESTRUCT *q)
{
    // The links are read without the lock, so this is for queues that no other thread is using.
    std::vector<int> v;
    QUEUELINKSTRUCT *last = nullptr;
    for (QUEUELINKSTRUCT *n = q->head; n != nullptr; n = n->next) {
        v.push_back(((NODE *)n)->id);
        last = n;
    }
    // For an empty queue last stays null, which the tail must then be as well.
    EXPECT_EQ(q->tail, last);
    EXPECT_EQ(qlength(q), (int)v.size());
    return v;
}

struct QueueFixture : testing::Test {
    // The nodes live in the fixture beside the queue, so they outlast every link to them within a
    // test.
    QUEUESTRUCT q{};
    NODE n[8];
    void SetUp() override
    {
        // Priorities start equal at 0; a test that wants an order sets them before it inserts.
        for (int i = 0; i < 8; i++)
            n[i] = NODE{{nullptr}, i, 0};
        qinit(&q, nodepriority, 0);
        ASSERT_NE(q.lock, nullptr);
    }
    void TearDown() override
    {
        // A queue whose lock is already gone would end in the fatal report if it were freed again.
        if (q.lock != nullptr)
            qfree(&q);
    }
    void fill(int count) // 0, 1, ... count - 1 from head to tail
    {
        for (int i = 0; i < count; i++)
            qbottom(&q, &n[i]);
    }
};

TEST_F(QueueFixture, StackAndFifo)
{
    // After the two pushes the order is 1, 0, and qbottom puts 2 behind them. The null calls must
    // change neither the order nor the count.
    qpush(&q, &n[0]);
    qpush(&q, &n[1]);
    qbottom(&q, &n[2]);
    qpush(&q, nullptr);
    qbottom(&q, nullptr);
    EXPECT_EQ(ids(&q), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(qpop(&q), &n[1]);
    // Removal has to clear the link, or the popped node would still point into the queue.
    EXPECT_EQ(n[1].link.next, nullptr);
    EXPECT_EQ(qpoplast(&q), &n[2]);
    EXPECT_EQ(ids(&q), (std::vector<int>{0}));
    // The last node out leaves head and tail null, and a later append works.
    EXPECT_EQ(qpoplast(&q), &n[0]);
    EXPECT_EQ(q.head, nullptr);
    EXPECT_EQ(q.tail, nullptr);
    // If the tail still named the node taken out, this append would hang behind it and the head
    // would stay null.
    qbottom(&q, &n[3]);
    EXPECT_EQ(ids(&q), (std::vector<int>{3}));
}

TEST_F(QueueFixture, PopOnEmptyGivesNullAndStillMarksAChange)
{
    // Cleared by hand, so that only the pop that follows can have set the bit.
    q.flags = 0;
    EXPECT_EQ(qpop(&q), nullptr);
    EXPECT_EQ(q.flags & QUEUE_CHANGED, (uint32_t)QUEUE_CHANGED);
    q.flags = 0;
    EXPECT_EQ(qpoplast(&q), nullptr);
    EXPECT_EQ(q.flags & QUEUE_CHANGED, (uint32_t)QUEUE_CHANGED);
}

TEST_F(QueueFixture, PriorityOrderAndQueries)
{
    // The inserts give 0, then 1 0, then 1 2 0 as node 2 goes in front of the equal 5, then 1 2 0
    // 3.
    n[0].priority = 5;
    n[1].priority = 3;
    n[2].priority = 5;
    n[3].priority = 9;
    for (int i = 0; i < 4; i++)
        qinsert(&q, &n[i]);
    // Ascending; among equal priorities the newest first.
    EXPECT_EQ(ids(&q), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(qlowpriority(&q), 3);
    EXPECT_EQ(qhighpriority(&q), 9);
    EXPECT_EQ(qfindpriority(&q, 5), &n[2]);
    // The walk passes 3 and stops at the first 5, since no 4 can come after it.
    EXPECT_EQ(qfindpriority(&q, 4), nullptr);
    // Node 2 has the same priority and stands in front, so the walk has to go past an equal to
    // find node 0.
    EXPECT_EQ(qposition(&q, &n[0]), 2);
    EXPECT_EQ(qposition(&q, &n[3]), 3);
    // A node not in the queue: the walk gives up at the first higher priority.
    n[4].priority = 4;
    EXPECT_EQ(qposition(&q, &n[4]), -1);
    EXPECT_EQ(qfetchpriority(&q, 5), &n[2]);
    EXPECT_EQ(qfetchpriority(&q, 7), nullptr);
    EXPECT_EQ(ids(&q), (std::vector<int>{1, 0, 3}));
    // The user value goes to the priority function.
    QUEUESTRUCT shifted{};
    // Node 5 still has priority 0, so its computed priority is 0 + 100.
    qinit(&shifted, nodepriority, 100);
    qinsert(&shifted, &n[5]);
    EXPECT_EQ(qlowpriority(&shifted), 100);
    qfree(&shifted);
    while (qpop(&q) != nullptr) {
    }
    EXPECT_EQ(qlowpriority(&q), -1);
    EXPECT_EQ(qhighpriority(&q), -1);
}

// The priorities fall from 50 to 46, against the order of the queue. Had they been used, the
// search for node 1 would stop at node 0, as 50 is above 49; the default function gives all nodes
// 0 and each is found.
TEST(Queue, WithoutPriorityFunctionPositionsStillFound)
{
    QUEUESTRUCT fifo{};
    qinit(&fifo, nullptr, 0);
    NODE n[5];
    for (int i = 0; i < 5; i++) {
        n[i] = NODE{{nullptr}, i, (uint32_t)(50 - i)};
        qbottom(&fifo, &n[i]);
    }
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(qposition(&fifo, &n[i]), i);
    qfree(&fifo);
}

static int idis(void *node, void *argument)
{
    return ((NODE *)node)->id == *(int *)argument;
}

TEST_F(QueueFixture, FindsAndFetches)
{
    fill(6);
    int three = 3, nine = 9;
    EXPECT_EQ(qfind(&q, idis, &three), &n[3]);
    EXPECT_EQ(qfind(&q, idis, &nine), nullptr);
    EXPECT_EQ(qfindindex(&q, 0), &n[0]);
    EXPECT_EQ(qfindindex(&q, 5), &n[5]);
    EXPECT_EQ(qfindindex(&q, 6), nullptr);
    // A negative index finds nothing; it does not count from the tail.
    EXPECT_EQ(qfindindex(&q, -1), nullptr);

    EXPECT_EQ(qfetch(&q, idis, &three), &n[3]);
    EXPECT_EQ(qfetch(&q, idis, &three), nullptr);
    EXPECT_EQ(qfetchindex(&q, 0), &n[0]);
    EXPECT_EQ(ids(&q), (std::vector<int>{1, 2, 4, 5}));
    // From 1, 2, 4, 5 this takes 2. The next call skips 4 and takes 5, and the one after it runs
    // off the end of 1, 4.
    EXPECT_EQ(qfetchnext(&q, &n[1], 0), &n[2]);
    EXPECT_EQ(qfetchnext(&q, &n[1], 1), &n[5]); // the tail: the tail moves back
    EXPECT_EQ(qfetchnext(&q, &n[1], 1), nullptr);
    EXPECT_EQ(qfetchnext(&q, &n[3], 0), nullptr); // not in the queue
    EXPECT_EQ(ids(&q), (std::vector<int>{1, 4}));
    // Appending after the old tail was fetched shows that the tail had moved back to node 4.
    qbottom(&q, &n[6]);
    EXPECT_EQ(qremove(&q, &n[4]), 1);
    EXPECT_EQ(qremove(&q, &n[4]), 0);
    EXPECT_EQ(qremove(&q, &n[6]), 1);
    EXPECT_EQ(ids(&q), (std::vector<int>{1}));
    EXPECT_EQ(n[6].link.next, nullptr);
}

struct VISITS {
    std::vector<int> seen;
    int stopat;        // visit returns 0 on this call (1-based), 0 never
    QUEUESTRUCT *queue; // removes the visited node when set
};

static int visit(void *node, void *argument)
{
    VISITS *v = (VISITS *)argument;
    v->seen.push_back(((NODE *)node)->id);
    if (v->queue != nullptr)
        qremove(v->queue, node);
    // The size counts this call too, so it is at least 1 and a stopat of 0 never matches.
    return (int)v->seen.size() != v->stopat;
}

TEST_F(QueueFixture, IterationStopsAndResults)
{
    // visit would read through the null argument, so this also shows that it is not called.
    EXPECT_EQ(qiterate(&q, visit, nullptr), -1); // empty: no call at all
    fill(5);
    struct {
        const char *what;
        int stopat;
        bool removes;
        int result;
        std::vector<int> seen;
    } cases[] = {
        {"to the end", 0, false, -1, {0, 1, 2, 3, 4}},
        {"visit stops on the third node", 3, false, 3, {0, 1, 2}},
        {"visit changes the queue", 0, true, 1, {0}},
    };
    for (auto &c : cases) {
        // Each case runs through both functions, which must agree in result, nodes seen and
        // changed bit.
        for (int safe = 0; safe < 2; safe++) {
            QUEUESTRUCT &queue = q;
            // The case before leaves nodes behind, and linking those again while still in the
            // queue would spoil the list.
            while (qpop(&queue) != nullptr) {
            }
            fill(5);
            // Filling the queue set the bit, so it is cleared to show what the walk alone does to
            // it.
            queue.flags = 0;
            VISITS v{{}, c.stopat, c.removes ? &queue : nullptr};
            int result = safe ? qsafeiterate(&queue, visit, &v) : qiterate(&queue, visit, &v);
            EXPECT_EQ(result, c.result) << c.what << " safe " << safe;
            EXPECT_EQ(v.seen, c.seen) << c.what;
            // A stopped walk leaves the changed bit set; a full one leaves
            // it as it found it.
            EXPECT_EQ((queue.flags & QUEUE_CHANGED) != 0, c.result != -1) << c.what;
        }
    }
    // The opposite start: a full walk clears the bit for its own use and has to put it back.
    q.flags = QUEUE_CHANGED;
    VISITS v{{}, 0, nullptr};
    EXPECT_EQ(qiterate(&q, visit, &v), -1);
    EXPECT_EQ(q.flags & QUEUE_CHANGED, (uint32_t)QUEUE_CHANGED);
}

TEST(Queue, UninitialisedQueueIsReported)
{
    FatalHookScope scope;
    QUEUESTRUCT q{};
    // Made and freed at once, so the lock is null as in a queue that was never made, though the
    // other fields are filled.
    qinit(&q, nullptr, 0);
    qfree(&q);
    char expect[128];
    // The same narrowing to 32 bits as in the report, so that the texts match where pointers are
    // wider.
    snprintf(expect, sizeof expect, " - UNINITIALIZED QUEUE %08x USED.\n", (unsigned)(uintptr_t)&q);
    NODE node{{nullptr}, 0, 0};
    // The lambdas capture nothing, so they convert to plain function pointers and calls with
    // different arguments fit in one table.
    struct {
        const char *name;
        void (*call)(QUEUESTRUCT *, NODE *);
    } calls[] = {
        {"qpush", [](QUEUESTRUCT *q, NODE *n) { qpush(q, n); }},
        {"qbottom", [](QUEUESTRUCT *q, NODE *n) { qbottom(q, n); }},
        {"qpop", [](QUEUESTRUCT *q, NODE *) { qpop(q); }},
        {"qinsert", [](QUEUESTRUCT *q, NODE *n) { qinsert(q, n); }},
        {"qlength", [](QUEUESTRUCT *q, NODE *) { qlength(q); }},
        {"qfetchindex", [](QUEUESTRUCT *q, NODE *) { qfetchindex(q, 0); }},
        {"qiterate", [](QUEUESTRUCT *q, NODE *) { qiterate(q, visit, nullptr); }},
        {"qlock", [](QUEUESTRUCT *q, NODE *) { qlock(q); }},
        {"qfree", [](QUEUESTRUCT *q, NODE *) { qfree(q); }},
    };
    for (auto &c : calls) {
        try {
            c.call(&q, &node);
            // Reached only when the call returned without a fatal report.
            ADD_FAILURE() << c.name;
        } catch (const FatalError &e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.name) + expect);
            EXPECT_STREQ(reportpath, "cmn\\queue");
        }
    }
}

TEST_F(QueueFixture, LockEnclosesOtherCallsOnTheSameThread)
{
    // fill and qpop enter the lock again while it is held here; a lock that is not re-entrant
    // would block this thread for good.
    EXPECT_EQ(qlock(&q), 0);
    fill(2);
    EXPECT_EQ(qpop(&q), &n[0]);
    qunlock(&q);
    EXPECT_EQ(ids(&q), (std::vector<int>{1}));
}

// Producers append and consumers pop on several threads; every node comes
// out exactly once. An iterating thread walks the queue meanwhile: each walk
// ends cleanly whatever the others do.
TEST(QueueThreaded, SharedBetweenThreads)
{
    enum { PRODUCERS = 3, PER = 2000 };
    QUEUESTRUCT q{};
    qinit(&q, nullptr, 0);
    // Sized once and never grown, because the queue holds the addresses of its elements.
    std::vector<NODE> nodes(PRODUCERS * PER);
    for (size_t i = 0; i < nodes.size(); i++)
        nodes[i] = NODE{{nullptr}, (int)i, 0};
    // One counter for each node, indexed by its id, so a node lost and a node given out twice both
    // show.
    std::vector<std::atomic<int>> taken(nodes.size());
    std::atomic<int> popped{0};
    std::atomic<bool> done{false};

    std::vector<std::thread> threads;
    for (int p = 0; p < PRODUCERS; p++)
        threads.emplace_back([&, p] {
            for (int i = 0; i < PER; i++)
                qbottom(&q, &nodes[(size_t)(p * PER + i)]);
        });
    for (int c = 0; c < 2; c++)
        threads.emplace_back([&] {
            // An empty queue does not end a consumer, as the producers may only be behind; it
            // tries again until all 6000 nodes are out.
            while (popped.load() < PRODUCERS * PER) {
                NODE *n = (NODE *)qpop(&q);
                if (n != nullptr) {
                    taken[(size_t)n->id]++;
                    popped++;
                }
            }
        });
    std::thread walker([&] {
        while (!done.load()) {
            int visits = 0;
            // The visit always returns 1, so only a change by another thread can stop the walk,
            // and the result must then equal the visits counted.
            int result = qiterate(&q, [](void *, void *a) { return ++*(int *)a, 1; }, &visits);
            EXPECT_TRUE(result == -1 || result == visits);
        }
    });
    for (auto &t : threads)
        t.join();
    // Set only after producers and consumers have ended, so that the walker runs alongside them
    // for their whole life.
    done = true;
    walker.join();
    for (auto &t : taken)
        EXPECT_EQ(t.load(), 1);
    EXPECT_EQ(qlength(&q), 0);
    // All threads are joined by now; a call still running would otherwise lose its lock.
    qfree(&q);
}
