#include "lib/sys/systask.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"

// These tests move systemticks by hand: no timer runs.

namespace {

struct TASKRUN {
    int task;
    uint32_t tick;
    int32_t late;
};
std::vector<TASKRUN> runs;

template <int N> int32_t logged(int32_t argument, int32_t late)
{
    runs.push_back({N, systemticks.load(), late});
    return argument != 0 ? (1 << N) : 0;
}

void totick(uint32_t tick)
{
    systemticks = tick;
}

// Each test starts with an empty table, no runs noted, and a table whose
// last run was at a tick no test uses (the table runs once per tick), and
// leaves the table empty.
class SysTask : public ::testing::Test {
protected:
    void SetUp() override
    {
        stoptimer();
        emptytable();
        runs.clear();
        totick(0xC0DE0000);
        runsystemtasks(0);
    }
    void TearDown() override { emptytable(); }
    static void emptytable(void)
    {
        for (const SYSTASKSTRUCT &task : systasks)
            if (task.function != nullptr)
                removesystemtask(task.function);
    }
};
using SysTaskThreaded = SysTask;

} // namespace

TEST_F(SysTask, RunsAtMostOncePerTick)
{
    totick(100);
    EXPECT_EQ(addsystemtask(logged<0>, 0, 0), 100);
    EXPECT_EQ(addsystemtask(logged<1>, 0, 0), 100);
    EXPECT_EQ(runsystemtasks(1), 3); // the OR of both results
    EXPECT_EQ(runsystemtasks(1), 0); // same tick: nothing runs
    EXPECT_EQ(runs.size(), 2u);
    for (uint32_t t = 101; t <= 105; t++) {
        totick(t);
        runsystemtasks(0);
        runsystemtasks(0);
    }
    EXPECT_EQ(runs.size(), 12u); // period 0: every tick the table ran
    EXPECT_EQ(runsystemtasks(0), 0);
}

TEST_F(SysTask, PeriodAndFirstDelay)
{
    totick(100);
    EXPECT_EQ(addsystemtask(logged<0>, 4, 3), 103);
    for (uint32_t t = 101; t <= 111; t++) {
        totick(t);
        runsystemtasks(0);
    }
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].tick, 103u);
    EXPECT_EQ(runs[1].tick, 107u);
    EXPECT_EQ(runs[2].tick, 111u);
    EXPECT_EQ(runs[2].late, 0);

    // Nobody ran the table for a while: the task runs late once, and the
    // missed ticks are not made up.
    totick(118);
    runsystemtasks(0);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[3].late, 3);
    EXPECT_EQ(systasks[0].due, 122);
}

TEST_F(SysTask, SlotsStayWhereTheyAre)
{
    totick(50);
    addsystemtask(logged<0>, 1, 1);
    addsystemtask(logged<1>, 1, 1);
    addsystemtask(logged<2>, 1, 1);
    addsystemtask(logged<3>, 1, 1);
    // Re-adding moves the due tick and keeps the slot.
    EXPECT_EQ(addsystemtask(logged<1>, 9, 20), 70);
    EXPECT_EQ(systasks[1].function, logged<1>);
    EXPECT_EQ(systasks[1].period, 9);
    EXPECT_EQ(systasks[1].due, 70);
    EXPECT_EQ(systasks[4].function, nullptr);

    removesystemtask(logged<2>);
    removesystemtask(logged<7>); // absent: ignored
    EXPECT_EQ(systasks[2].function, nullptr);
    EXPECT_EQ(systasks[3].function, logged<3>);
    addsystemtask(logged<4>, 0, 0);
    EXPECT_EQ(systasks[2].function, logged<4>); // the freed slot is reused
}

TEST_F(SysTask, SeventeenthTaskIsFatal)
{
    int32_t (*const tasks[])(int32_t, int32_t) = {
        logged<0>, logged<1>, logged<2>, logged<3>, logged<4>, logged<5>, logged<6>, logged<7>, logged<8>,
        logged<9>, logged<10>, logged<11>, logged<12>, logged<13>, logged<14>, logged<15>, logged<16>};
    for (int i = 0; i < 16; i++)
        addsystemtask(tasks[i], 0, 0);
    addsystemtask(tasks[3], 5, 5); // listed: still fits
    FatalHookScope scope;
    try {
        addsystemtask(tasks[16], 0, 0);
        ADD_FAILURE() << "a seventeenth task was taken";
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "addsystemtask - LIST FULL\n");
    }
}

namespace {
int waiterentries = 0;
int32_t waitingtask(int32_t, int32_t)
{
    // A task that waits: its wait runs the table, in this tick and the next.
    waiterentries++;
    EXPECT_EQ(runsystemtasks(0), 0); // same tick: nothing runs again
    totick(systemticks.load() + 1);
    runsystemtasks(0); // a new tick: the others run, this one does not
    return 0;
}
} // namespace

TEST_F(SysTask, AWaitingTaskIsNotEnteredAgain)
{
    struct Case {
        int waiterfirst;
        std::vector<uint32_t> othertticks; // when the other task ran
    } cases[] = {{0, {10, 11}}, {1, {11}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.waiterfirst);
        removesystemtask(waitingtask);
        removesystemtask(logged<1>);
        runs.clear();
        waiterentries = 0;
        totick(10);
        if (c.waiterfirst)
            addsystemtask(waitingtask, 0, 0);
        addsystemtask(logged<1>, 0, 0);
        if (!c.waiterfirst)
            addsystemtask(waitingtask, 0, 0);
        runsystemtasks(0);
        EXPECT_EQ(waiterentries, 1);
        // Never twice in one tick, even when the outer round goes on after
        // the wait has moved the tick on.
        std::vector<uint32_t> ticks;
        for (const TASKRUN &r : runs)
            ticks.push_back(r.tick);
        EXPECT_EQ(ticks, c.othertticks);
    }
}

namespace {
std::atomic<int> inside{0};
int plaincounter = 0; // a race on it would show under the thread sanitizer
std::atomic<int> exclusiveruns{0};
std::atomic<int> attempts{0}; // the runners' calls of the table
int32_t exclusivetask(int32_t, int32_t)
{
    EXPECT_EQ(inside.exchange(1), 0);
    plaincounter++;
    // Stays inside until another runner has called the table, or a while:
    // mostly on the processor, so that a loaded machine does not make each
    // run wait for a time slice; every tenth run gives the processor up,
    // so that on a single processor the others call while it is inside.
    if (++exclusiveruns % 10 == 0) {
        std::this_thread::yield();
    } else {
        int seen = attempts.load();
        for (int i = 0; i < 1000 && attempts.load() == seen; i++) {
        }
    }
    inside = 0;
    return 0;
}
} // namespace

TEST_F(SysTaskThreaded, ATaskNeverRunsOnTwoThreadsAtOnce)
{
    exclusiveruns = 0;
    plaincounter = 0;
    totick(1);
    addsystemtask(exclusivetask, 0, 0);
    // Each runner moves the tick on and runs the table, so the task is due
    // on every call and only its running mark keeps the other threads out.
    // No runner waits for another to be scheduled: every call is a try.
    std::vector<std::thread> runners;
    for (int i = 0; i < 3; i++)
        runners.emplace_back([] {
            while (exclusiveruns.load() < 500) {
                systemticks++;
                attempts++;
                runsystemtasks(0);
            }
        });
    for (auto &r : runners)
        r.join();
    EXPECT_GE(plaincounter, 500);
}

namespace {
int32_t resultafter(int32_t, int32_t)
{
    return systemticks.load() >= 23 ? 0x40 : 0;
}
} // namespace

TEST_F(SysTask, WaitTaskResultReturnsTheFirstResult)
{
    // With the timer stopped the wait gives up after one round.
    totick(20);
    addsystemtask(resultafter, 0, 0);
    EXPECT_EQ(waittaskresult(100), 0);
    totick(23);
    EXPECT_EQ(waittaskresult(100), 0x40);
}

// ---------------------------------------------------------------- exit

namespace {
void exitA(void) { fprintf(stderr, "A"); }
void exitB(void) { fprintf(stderr, "B"); }
void exitC(void) { fprintf(stderr, "C"); }
void exitagain(void)
{
    fprintf(stderr, "again");
    exitprogram(); // while the list runs: returns to us
}

EVENTSTRUCT *neverset;
void libthread(void)
{
    while (!stoprequested())
        waitevent(neverset);
    fprintf(stderr, "[thread stopped]");
}

void exitfromthread(void)
{
    exitprogram();
}
} // namespace

TEST(SysTaskDeathTest, ExitListRunsInReverseOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            addexitfunc(exitA);
            addexitfunc(exitB);
            addexitfunc(exitagain);
            addexitfunc(exitC);
            EXPECT_EQ(removeexitfunc(exitB), 0);
            exitprogram();
        },
        ::testing::ExitedWithCode(0), "CagainA");
}

TEST(SysTaskDeathTest, PlainExitRunsTheListToo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            addexitfunc(exitA);
            addexitfunc(exitB);
            exit(3);
        },
        ::testing::ExitedWithCode(3), "BA");
}

TEST(SysTaskDeathTest, ExitStopsLibraryThreadsAfterTheList)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            neverset = createevent();
            THREADSTRUCT record = {};
            createthread(libthread, 0, 1, -1, &record);
            addexitfunc(exitA);
            exitprogram();
        },
        ::testing::ExitedWithCode(0), "A\\[thread stopped\\]");
}

TEST(SysTaskDeathTest, ExitFromALibraryThreadOrTheWindowTask)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            addexitfunc(exitA);
            THREADSTRUCT record = {};
            createthread(exitfromthread, 0, 1, -1, &record);
            for (;;)
                sleepms(1000);
        },
        ::testing::ExitedWithCode(0), "^A$");
    EXPECT_EXIT(
        {
            addexitfunc(exitC);
            totick(40);
            addsystemtask(windowsexittask, 1, 10);
            for (uint32_t t = 41; t < 60; t++) {
                totick(t);
                runsystemtasks(0);
            }
            fprintf(stderr, "still here");
        },
        ::testing::ExitedWithCode(0), "^C$");
}

// The close box before the timer runs (the window is open from the
// start-up's first display mode, the timer starts after it): no tick
// comes to count the task's delay, and the program ends at its next round
// of the tasks all the same. It waited there for ever.
TEST(SysTaskDeathTest, TheCloseBoxBeforeTheTimerRunsEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (timerrate.load() != 0)
                _exit(4);
            addexitfunc(exitC);
            addsystemtask(windowsexittask, 1, 10);
            for (int round = 0; round < 100; round++) {
                runsystemtasks(0);
                sleepms(1);
            }
            fprintf(stderr, "still here");
            _exit(3);
        },
        ::testing::ExitedWithCode(0), "^C$");
}

// In a program of its own: the modules that started in this one hold
// places on the list.
TEST(SysTaskDeathTest, ExitListLimitAndRemoval)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static int ran = 0;
            EXITFUNC counting = [] { ran++; };
            int taken = 0;
            while (taken <= EXITFUNC_MAX && addexitfunc(counting) == 0)
                taken++;
            int exitarefused = removeexitfunc(exitA); // never listed
            int removed = 0;
            while (removeexitfunc(counting) == 0)
                removed++;
            fprintf(stderr, "%d taken, %d removed, %d ran, exitA %d\n", taken, removed, ran, exitarefused);
            exit(0);
        },
        ::testing::ExitedWithCode(0), "^32 taken, 32 removed, 0 ran, exitA -1\n$");
}

// ---------------------------------------------------------------- signals

namespace {
void roundoftasks(void)
{
    runsystemtasks(0);
}
void waitforatick(void)
{
    waitnexttick(systemticks.load());
}
} // namespace

// The desktop stopping the program (SIGTERM), Ctrl+C (SIGINT) or its
// terminal closing (SIGHUP) ends it at its next wait of either kind,
// through its exit functions, as the close box does, with the status a
// shell gives a program the signal ended. A signal the program was started
// ignoring stays ignored; a second one before any wait ends it by the
// signal, but a hang-up repeated is the same hang-up.
TEST(SysTaskDeathTest, AStopSignalEndsTheProgramAtItsNextWait)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct {
        const char *what;
        int number;
        int ignored, twice;
        void (*wait)(void);
        std::function<bool(int)> ended;
        const char *said;
    } cases[] = {
        {"stopped, in a round of the tasks", SIGTERM, 0, 0, roundoftasks, ::testing::ExitedWithCode(143), "^A$"},
        {"interrupted, waiting for a tick", SIGINT, 0, 0, waitforatick, ::testing::ExitedWithCode(130), "^A$"},
        {"started ignoring it", SIGINT, 1, 0, roundoftasks, ::testing::ExitedWithCode(3), "^went on$"},
        {"stopped twice before a wait", SIGTERM, 0, 1, roundoftasks, ::testing::KilledBySignal(SIGTERM), "^$"},
        {"its terminal closed", SIGHUP, 0, 0, waitforatick, ::testing::ExitedWithCode(129), "^A$"},
        {"hung up by the terminal and its shell", SIGHUP, 0, 1, roundoftasks, ::testing::ExitedWithCode(129), "^A$"},
        {"started under nohup", SIGHUP, 1, 0, roundoftasks, ::testing::ExitedWithCode(3), "^went on$"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                if (c.ignored)
                    signal(c.number, SIG_IGN);
                catchstopsignals();
                addexitfunc(exitA);
                raise(c.number);
                if (c.twice)
                    raise(c.number);
                c.wait();
                fprintf(stderr, "went on");
                _exit(3);
            },
            c.ended, c.said);
    }
}
