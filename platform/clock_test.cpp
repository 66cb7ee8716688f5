#include "platform/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A pacer that sleeps toward each deadline in turn and notes the clock's
// count when it wakes.
struct Pacer {
    std::vector<uint32_t> deadlines;
    std::vector<uint32_t> woke;
    std::atomic<int> stop{0};
    int stopped = 0;
    std::thread thread;

    void start()
    {
        platclock->pacebegin(); // counted before the test advances
        thread = std::thread([this] {
            for (uint32_t due : deadlines) {
                if (!platclock->paceuntil(due, &stop)) {
                    stopped = 1;
                    break;
                }
                woke.push_back(platclock->milliseconds());
            }
            platclock->paceend();
        });
    }
    void finish()
    {
        stop = 1;
        platclock->pacewake();
        thread.join();
    }
};

} // namespace

TEST(ClockThreaded, VirtualByHandStopsAtEachDeadline)
{
    platclock = &platclockvirtual;
    virtualclockreset(1000, 1);
    Pacer pacer;
    pacer.deadlines = {1010, 1025, 1026, 1040};
    pacer.start();

    virtualclockadvance(30);
    EXPECT_EQ(virtualclocknow(), 1030u);
    // advance returns with the pacer asleep again, its wakes all noted.
    EXPECT_EQ(pacer.woke, (std::vector<uint32_t>{1010, 1025, 1026}));
    EXPECT_EQ(platclock->parked(), 1);

    virtualclockadvance(100);
    EXPECT_EQ(virtualclocknow(), 1130u);
    pacer.thread.join();
    EXPECT_EQ(pacer.woke, (std::vector<uint32_t>{1010, 1025, 1026, 1040}));
    EXPECT_EQ(pacer.stopped, 0);
    // With no pacer left nothing is parked, and time still moves by hand.
    EXPECT_EQ(platclock->parked(), 0);
    virtualclockadvance(5);
    EXPECT_EQ(virtualclocknow(), 1135u);
}

TEST(ClockThreaded, VirtualPacingCrossesTheWrap)
{
    platclock = &platclockvirtual;
    virtualclockreset(0xFFFFFFF0u, 1);
    Pacer pacer;
    pacer.deadlines = {0xFFFFFFFAu, 0x10u};
    pacer.start();
    virtualclockadvance(0x30);
    pacer.thread.join();
    EXPECT_EQ(pacer.woke, (std::vector<uint32_t>{0xFFFFFFFAu, 0x10u}));
    EXPECT_EQ(virtualclocknow(), 0x20u);
}

TEST(ClockThreaded, StopWordCutsAPaceShort)
{
    struct Case {
        const PLATCLOCKSTRUCT *clock;
    } cases[] = {{&platclockreal}, {&platclockvirtual}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clock->name);
        platclock = c.clock;
        virtualclockreset(0, 1);
        Pacer pacer;
        // Ten minutes off: only the stop word can end this wait.
        pacer.deadlines = {platclock->milliseconds() + 600000};
        pacer.start();
        pacer.finish();
        EXPECT_EQ(pacer.stopped, 1);
        EXPECT_TRUE(pacer.woke.empty());
    }
}

TEST(ClockThreaded, VirtualRunsFreeInDeadlineOrder)
{
    platclock = &platclockvirtual;
    virtualclockreset(0, 0);
    // Two pacers with periods of 3 and 7 ms: the clock must visit every
    // deadline of both, in time order, however the threads are scheduled.
    std::mutex loglock;
    std::vector<std::pair<uint32_t, int>> log;
    std::atomic<int> stop{0};
    auto run = [&](int id, uint32_t period, int count) {
        for (int i = 1; i <= count; i++) {
            ASSERT_EQ(platclock->paceuntil(period * i, &stop), 1);
            std::lock_guard<std::mutex> hold(loglock);
            log.emplace_back(platclock->milliseconds(), id);
        }
        platclock->paceend();
    };
    platclock->pacebegin();
    platclock->pacebegin();
    std::thread a(run, 0, 3, 70);
    std::thread b(run, 1, 7, 30);
    a.join();
    b.join();

    ASSERT_EQ(log.size(), 100u);
    EXPECT_TRUE(std::is_sorted(log.begin(), log.end(),
                               [](const auto &x, const auto &y) { return x.first < y.first; }));
    std::vector<uint32_t> times[2];
    for (const auto &entry : log)
        times[entry.second].push_back(entry.first);
    for (int i = 0; i < 70; i++)
        EXPECT_EQ(times[0][i], 3u * (i + 1));
    for (int i = 0; i < 30; i++)
        EXPECT_EQ(times[1][i], 7u * (i + 1));
}

TEST(ClockThreaded, RealPaceReachesItsDeadline)
{
    platclock = &platclockreal;
    std::atomic<int> stop{0};
    uint32_t due = platclock->milliseconds() + 20;
    platclock->pacebegin();
    EXPECT_EQ(platclock->paceuntil(due, &stop), 1);
    EXPECT_GE((int32_t)(platclock->milliseconds() - due), 0);
    // A deadline already passed returns at once.
    EXPECT_EQ(platclock->paceuntil(due - 100, &stop), 1);
    platclock->paceend();
    EXPECT_EQ(platclock->parked(), 0);
}

TEST(Clock, ChoiceByNameAndEnvironment)
{
    struct Case {
        const char *name; // null: LB_CLOCK unset
        int result;
        const PLATCLOCKSTRUCT *clock;
        const char *said; // on stderr
    } cases[] = {
        {"virtual", 1, &platclockvirtual, ""},
        {"real", 1, &platclockreal, ""},
        {nullptr, 1, &platclockreal, ""},
        {"", 1, &platclockreal, ""},
        {"sundial", 0, &platclockreal, "LB_CLOCK sundial: unknown clock; using real\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(unset)");
        platclock = &platclockvirtual;
        if (c.name != nullptr)
            setenv("LB_CLOCK", c.name, 1);
        else
            unsetenv("LB_CLOCK");
        testing::internal::CaptureStderr();
        EXPECT_EQ(platclockfromenv(), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(platclock, c.clock);
    }
    // By name, an unknown one leaves the choice alone.
    platclock = &platclockvirtual;
    EXPECT_EQ(platclockselect("sundial"), 0);
    EXPECT_EQ(platclockselect(nullptr), 0);
    EXPECT_EQ(platclock, &platclockvirtual);
    EXPECT_EQ(platclockselect("real"), 1);
    EXPECT_EQ(platclock, &platclockreal);
}

namespace {

// An alarm that notes each run (time and thread) and arms itself again
// every 10 ms until a limit.
std::mutex alarmlock;
std::vector<std::string> alarmlog;
std::vector<std::thread::id> alarmthreads;
uint32_t alarmlast;

void notealarm(const std::string &what)
{
    std::lock_guard<std::mutex> hold(alarmlock);
    alarmlog.push_back(what + std::to_string(platclock->milliseconds()));
}

void tenms(void)
{
    notealarm("A");
    {
        std::lock_guard<std::mutex> hold(alarmlock);
        alarmthreads.push_back(std::this_thread::get_id());
    }
    uint32_t next = platclock->milliseconds() + 10;
    if ((int32_t)(next - alarmlast) <= 0)
        platclock->setalarm(next, tenms);
}

void resetalarmlog(uint32_t last)
{
    alarmlog.clear();
    alarmthreads.clear();
    alarmlast = last;
}

} // namespace

// The alarm runs at its exact time, on the thread that moves the clock,
// before a pacer due at the same time wakes; a wait for its next run
// returns after that run, and at once with 0 once it is cleared.
TEST(ClockThreaded, TheAlarmRunsFirstAtItsTimeOnTheMovingThread)
{
    platclock = &platclockvirtual;
    virtualclockreset(1000, 1);
    resetalarmlog(1030);
    platclock->setalarm(1010, tenms);
    std::atomic<int> stop{0};
    platclock->pacebegin();
    std::thread pacer([&] {
        platclock->paceuntil(1020, &stop);
        notealarm("P");
        platclock->paceend();
    });
    virtualclockadvance(30);
    pacer.join();
    EXPECT_EQ(alarmlog, (std::vector<std::string>{"A1010", "A1020", "P1020", "A1030"}));
    for (std::thread::id id : alarmthreads)
        EXPECT_EQ(id, std::this_thread::get_id()); // the advancing thread ran each

    // A thread waiting for the alarm's next run (a pacer for the wait).
    resetalarmlog(1050);
    platclock->setalarm(1040, tenms);
    std::atomic<int> ran{-1};
    std::thread waiter([&] { ran = platclock->pacealarm(0, nullptr); });
    while (platclock->parked() == 0)
        std::this_thread::yield();
    virtualclockadvance(10);
    waiter.join();
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(alarmlog, (std::vector<std::string>{"A1040"}));
    platclock->setalarm(0, nullptr);
    EXPECT_EQ(platclock->pacealarm(0, nullptr), 0);
}

// Run free, a pacer that waits for each run of the alarm moves the clock
// itself and runs the alarm on its own thread: no hand-off between threads
// however many runs, while an idle pacer keeps the clock running free.
TEST(ClockThreaded, RunFreeThePacerThatWaitsRunsTheAlarmItself)
{
    platclock = &platclockvirtual;
    virtualclockreset(0, 0);
    resetalarmlog(1000);
    std::atomic<int> stop{0};
    platclock->pacebegin(); // the idle pacer's place
    std::thread idle([&] {
        platclock->paceidle(&stop);
        platclock->paceend();
    });
    platclock->pacebegin();
    std::thread::id self;
    int runs = 0;
    std::thread pacer([&] {
        self = std::this_thread::get_id();
        platclock->setalarm(10, tenms);
        while (platclock->pacealarm(1, nullptr) == 1)
            runs++;
        platclock->paceend();
    });
    pacer.join();
    stop = 1;
    platclock->pacewake();
    idle.join();
    EXPECT_EQ(runs, 100);
    EXPECT_EQ(platclock->milliseconds(), 1000u);
    ASSERT_EQ(alarmthreads.size(), 100u);
    // The first run may fall to the idle pacer, when it is the last to fall
    // asleep; every later one is the waiting pacer's own.
    for (size_t i = 1; i < alarmthreads.size(); i++)
        EXPECT_EQ(alarmthreads[i], self) << "run " << i;
}

// Input made at a time is seen by everything that runs at that time: a
// pacer sleeping with pacefirst wakes alone at its time, before the alarm
// and the pacers due then, which wake once it sleeps again.
TEST(ClockThreaded, APacerThatMakesInputWakesBeforeTheAlarmAndTheOthers)
{
    platclock = &platclockvirtual;
    virtualclockreset(0, 0);
    resetalarmlog(60);
    std::atomic<int> stop{0};
    platclock->pacebegin();
    platclock->pacebegin();
    platclock->setalarm(10, tenms);
    std::thread input([&] {
        for (uint32_t due : {20u, 35u, 40u}) {
            ASSERT_EQ(platclock->pacefirst(due, &stop), 1);
            notealarm("I");
        }
        platclock->paceend();
    });
    std::thread game([&] {
        for (uint32_t due : {20u, 40u, 60u}) {
            ASSERT_EQ(platclock->paceuntil(due, &stop), 1);
            notealarm("G");
        }
        platclock->paceend();
    });
    input.join();
    game.join();
    EXPECT_EQ(alarmlog, (std::vector<std::string>{"A10", "I20", "A20", "G20", "A30", "I35", "I40", "A40", "G40",
                                                  "A50", "A60", "G60"}));
    platclock->setalarm(0, nullptr);
    // The real clock has no such order: there it is the plain pace.
    EXPECT_EQ(platclockreal.pacefirst, platclockreal.paceuntil);
}
