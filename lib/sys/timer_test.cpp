#include "lib/sys/timer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "platform/childtest.h"
#include "platform/clock.h"

namespace {

const uint32_t START = 5000; // the virtual clock's count at the timer start

std::vector<uint32_t> ticktimes; // written on the timer thread only
void notetime(void)
{
    ticktimes.push_back(getmilliseconds());
}

// Distinct timer functions, each counting its calls.
std::atomic<int> timercalls[12];
template <int N> void counted(void)
{
    timercalls[N]++;
}
const TIMERFUNC countedfunctions[] = {counted<0>, counted<1>, counted<2>, counted<3>, counted<4>, counted<5>,
                                      counted<6>, counted<7>, counted<8>, counted<9>, counted<10>, counted<11>};

// Runs each test on the virtual clock, moved by hand, with empty timer
// lists and nothing counted; each leaves the timer and its threads stopped,
// the lists empty and the real clock in place.
class TimerThreaded : public ::testing::Test {
protected:
    void SetUp() override
    {
        ticktimes.clear();
        for (std::atomic<int> &calls : timercalls)
            calls = 0;
        platclock = &platclockvirtual;
        virtualclockreset(START, 1);
    }
    void TearDown() override
    {
        stoptimer();
        cleartimerlist();
        settimerservice(nullptr);
        winstoptimer();
        platclock = &platclockreal;
    }
};

// Waits (without a time limit: ctest has one) until cond holds, for work
// that threads not paced by the clock do.
template <typename F> void await(F cond)
{
    while (!cond())
        sleepms(1);
}

} // namespace

TEST_F(TimerThreaded, ExactlyTheRealTickSequence)
{
    addtimer(notetime);
    uint32_t system = systemticks.load(); // never reset: it only moves on
    inittimer(300);
    EXPECT_EQ(timerrate.load(), 300);
    EXPECT_EQ(timerhz.load(), 300);
    virtualclockadvance(1000);
    EXPECT_EQ(timerticks.load(), 300u);
    EXPECT_EQ(systemticks.load() - system, 300u);
    // Tick k falls a millisecond before its due time, START + k x 3.333 ms
    // (218453 in 16.16): delays of 3, 3 and 4 ms, no drift.
    ASSERT_EQ(ticktimes.size(), 300u);
    for (uint32_t k = 1; k <= 300; k++)
        ASSERT_EQ(ticktimes[k - 1], START + (uint32_t)((uint64_t)k * 218453 / 65536) - 1) << "tick " << k;
    virtualclockadvance(1000);
    EXPECT_EQ(timerticks.load(), 600u);
}

TEST_F(TimerThreaded, RatesAndTicksInOneSecond)
{
    struct Case {
        int rate, running, persecond;
    } cases[] = {{0, 100, 100}, {1, 1, 1}, {7, 7, 7}, {100, 100, 100}, {1000, 1000, 1000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        inittimer(c.rate);
        EXPECT_EQ(timerrate.load(), c.running);
        EXPECT_EQ(timerticks.load(), 0u); // reset by every start
        virtualclockadvance(1000);
        EXPECT_EQ(timerticks.load(), (uint32_t)c.persecond);
        virtualclockadvance(1000); // a second second keeps the pace
        EXPECT_EQ(timerticks.load(), (uint32_t)c.persecond * 2);
    }
    stoptimer();
    EXPECT_EQ(timerrate.load(), 0);
}

TEST_F(TimerThreaded, BadRatesAreFatal)
{
    struct Case {
        int rate;
        const char *text;
        int rateafter; // when the fatal hook returns
    } cases[] = {
        {1001, "inittimer - MULTIMEDIA TIMER CANNOT SUPPORT THIS FREQUENCY.\n", 0},
        {-5, "inittimer - BAD TIMER FREQUENCY SPECIFIED -5\n", 100},
        {20000, "inittimer - BAD TIMER FREQUENCY SPECIFIED 20000\n", 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        {
            FatalHookScope scope;
            try {
                inittimer(c.rate);
                ADD_FAILURE() << "no fatal report";
            } catch (const FatalError &e) {
                EXPECT_STREQ(e.what(), c.text);
            }
            EXPECT_EQ(timerrate.load(), 0);
        }
        // Should the report return, a bad rate runs at 100 and a rate too
        // fast for the clock leaves the timer stopped.
        FatalHookScope scope(recordingfatal);
        inittimer(c.rate);
        EXPECT_EQ(timerrate.load(), c.rateafter);
        stoptimer();
    }
}

TEST_F(TimerThreaded, TimerListKeepsOrderAndLimit)
{
    for (int i = 0; i < 5; i++)
        addtimer(countedfunctions[i]);
    addtimer(countedfunctions[1]); // listed already: nothing changes
    EXPECT_EQ(counttimers(), 5);
    removetimer(countedfunctions[2]);
    removetimer(countedfunctions[9]); // not listed: nothing changes
    const TIMERFUNC expect[TIMER_MAX] = {countedfunctions[0], countedfunctions[1], countedfunctions[3],
                                          countedfunctions[4]};
    for (int i = 0; i < TIMER_MAX; i++)
        EXPECT_EQ(timerlist[i], expect[i]) << "slot " << i;

    for (int i = 5; i < 9; i++)
        addtimer(countedfunctions[i]);
    EXPECT_EQ(counttimers(), 8);
    {
        FatalHookScope scope;
        try {
            addtimer(countedfunctions[10]);
            ADD_FAILURE() << "a ninth timer was taken";
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), "addtimer - LIST FULL.  MAX 8 ENTRIES\n");
        }
    }
    EXPECT_EQ(counttimers(), 8);

    // Every listed function runs once per tick; a removed one no more.
    inittimer(100);
    virtualclockadvance(100);
    EXPECT_EQ(timerticks.load(), 10u);
    EXPECT_EQ(timercalls[0].load(), 10);
    EXPECT_EQ(timercalls[8].load(), 10);
    EXPECT_EQ(timercalls[2].load(), 0);
    EXPECT_EQ(timercalls[10].load(), 0);

    cleartimerlist();
    EXPECT_EQ(counttimers(), 0);
    virtualclockadvance(100);
    EXPECT_EQ(timercalls[0].load(), 10);
}

TEST_F(TimerThreaded, ListLockHoldsTheTicksBack)
{
    inittimer(100);
    virtualclockadvance(100);
    EXPECT_EQ(timerticks.load(), 10u);
    locktimer();
    virtualclockadvance(100);
    EXPECT_EQ(timerticks.load(), 10u);
    unlocktimer();
    unlocktimer(); // stops at 0
    virtualclockadvance(100);
    EXPECT_EQ(timerticks.load(), 20u);
    locktimer(); // one lock holds again: the count did not go below 0
    virtualclockadvance(100);
    EXPECT_EQ(timerticks.load(), 20u);
    unlocktimer();
}

namespace {
std::atomic<int> timerinside{0}, release{0}, timerfinished{0};
void slowfunction(void)
{
    timerinside = 1;
    while (release.load() == 0)
        std::this_thread::yield();
    timerfinished = 1;
}
} // namespace

TEST_F(TimerThreaded, RemoveWaitsWhileTheFunctionRuns)
{
    timerinside = release = timerfinished = 0;
    addtimer(slowfunction);
    inittimer(100);
    std::thread clock([] { virtualclockadvance(10); });
    await([] { return timerinside.load() != 0; });

    std::atomic<int> removed{0}, finishedatreturn{-1};
    std::thread remover([&] {
        removetimer(slowfunction);
        finishedatreturn = timerfinished.load();
        removed = 1;
    });
    // The function is off the list, but its run is not over: the remover
    // must still be waiting.
    await([] { return counttimers() == 0; });
    EXPECT_EQ(removed.load(), 0);
    release = 1;
    remover.join();
    clock.join();
    EXPECT_EQ(finishedatreturn.load(), 1);
}

namespace {
std::atomic<int> action{0}; // 1 stop, 2 restart at 200 per second
void selfcontrol(void)
{
    int what = action.exchange(0);
    if (what == 1)
        stoptimer();
    else if (what == 2)
        inittimer(200);
}
} // namespace

TEST_F(TimerThreaded, ATimerFunctionMayStopOrRestartTheTimer)
{
    action = 0;
    addtimer(selfcontrol);
    inittimer(100);
    virtualclockadvance(100);
    EXPECT_EQ(timerticks.load(), 10u);
    action = 1;
    virtualclockadvance(100);
    EXPECT_EQ(timerticks.load(), 11u);
    EXPECT_EQ(timerrate.load(), 0);

    inittimer(100);
    action = 2;
    virtualclockadvance(10); // the first tick restarts the timer
    EXPECT_EQ(timerrate.load(), 200);
    uint32_t early = timerticks.load();
    virtualclockadvance(1000);
    EXPECT_EQ(timerticks.load() - early, 200u);
    EXPECT_EQ(timerrate.load(), 200); // the old thread's end did not clear it
}

namespace {
std::atomic<int> timerservicecalls{0};
void servicefunction(void)
{
    timerservicecalls++;
}
} // namespace

TEST_F(TimerThreaded, ServiceThreadRunsAtStartAndEachTick)
{
    timerservicecalls = 0;
    inittimer(100);
    settimerservice(servicefunction);
    await([] { return timerservicecalls.load() >= 1; }); // once at start
    virtualclockadvance(100);
    await([] { return timerservicecalls.load() >= 2; });
    settimerservice(nullptr); // returns with the thread gone
    int after = timerservicecalls.load();
    virtualclockadvance(100);
    EXPECT_EQ(timerservicecalls.load(), after);
    settimerservice(nullptr); // nothing running: nothing to do
}

TEST_F(TimerThreaded, SecondaryTimerListAndThread)
{
    inittimer(100);
    // The first addition starts the thread; duplicates and a ninth are
    // ignored without a report.
    FatalHookScope scope;
    for (int i = 0; i < 9; i++)
        addsecondarytimer(countedfunctions[i]);
    addwintimer(countedfunctions[0]);
    virtualclockadvance(50);
    await([] { return timercalls[7].load() >= 1; });
    EXPECT_EQ(timercalls[8].load(), 0);
    EXPECT_GE(timercalls[0].load(), 1);

    for (int i = 0; i < 7; i++)
        removesecondarytimer(countedfunctions[i]);
    int first = timercalls[0].load();
    int seventh = timercalls[7].load();
    virtualclockadvance(50);
    await([&] { return timercalls[7].load() > seventh; });
    EXPECT_EQ(timercalls[0].load(), first); // removed ones stay quiet
    // Removing the last stops the thread: no call comes after.
    removewintimer(countedfunctions[7]);
    int last = timercalls[7].load();
    virtualclockadvance(50);
    EXPECT_EQ(timercalls[7].load(), last);
    // And a new addition starts it again.
    addsecondarytimer(countedfunctions[9]);
    virtualclockadvance(50);
    await([] { return timercalls[9].load() >= 1; });
    winstoptimer();
}

namespace {
// A clock whose events never come and which never admits to waiting.
std::mutex deadlock;
std::condition_variable deadwake;
uint32_t deadms(void) { return 0; }
void deadnothing(void) {}
int deadpace(uint32_t, const std::atomic<int> *stop)
{
    std::unique_lock<std::mutex> hold(deadlock);
    deadwake.wait(hold, [&] { return stop->load() != 0; });
    return 0;
}
void deadwakeall(void)
{
    std::lock_guard<std::mutex> hold(deadlock);
    deadwake.notify_all();
}
int deadparked(void) { return 0; }
const PLATCLOCKSTRUCT deadclock = {"dead", deadms, deadnothing, deadnothing, deadpace, deadwakeall, deadparked, 0, nullptr, nullptr, nullptr, nullptr};
} // namespace

TEST_F(TimerThreaded, ATimerThatNeverTicksIsFatalAndWaitsReturn)
{
    platclock = &deadclock;
    {
        FatalHookScope scope;
        try {
            inittimer(100);
            ADD_FAILURE() << "a dead timer was taken as running";
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), "inittimer - TIMER DID NOT START.\n");
        }
    }
    EXPECT_EQ(timerrate.load(), 0);
    // Waits on a stopped timer give up instead of hanging.
    EXPECT_LT(waitticks(3), 0);
    setticktarget(3);
    EXPECT_LT(waitticktarget(), 0);
    EXPECT_EQ(waittaskresult(3), 0);
}

namespace {
// The start-up check's count of milliseconds, moved by the test alone, and
// counting how often it is read.
std::atomic<uint32_t> watchms{0};
std::atomic<int> watchreads{0};
uint32_t readwatch(void)
{
    watchreads++;
    return watchms.load();
}

// The event thread's entry: it stops at a gate until the test opens it.
std::mutex gatelock;
std::condition_variable gatewake;
int gatereached = 0, gateopen = 0;
void eventgate(void)
{
    std::unique_lock<std::mutex> hold(gatelock);
    gatereached = 1;
    gatewake.notify_all();
    gatewake.wait(hold, [] { return gateopen != 0; });
}

// Puts the start-up check's own count and entry back.
struct STARTSEAMS {
    uint32_t (*clock)(void) = timerstartclock;
    void (*entry)(void) = timerevententry;
    STARTSEAMS()
    {
        watchms = 0;
        watchreads = 0;
        gatereached = gateopen = 0;
        timerstartclock = readwatch;
        timerevententry = eventgate;
    }
    ~STARTSEAMS()
    {
        timerstartclock = clock;
        timerevententry = entry;
    }
};
} // namespace

// A busy machine may leave the timer's event thread unrun for longer than
// the start-up limit; the timer has not failed for that. Here the thread is
// held at its entry while ten seconds pass on the check's count, and the
// start still succeeds once the thread runs, on either clock.
TEST_F(TimerThreaded, AnEventThreadNotYetRunIsWaitedFor)
{
    const PLATCLOCKSTRUCT *clocks[] = {&platclockvirtual, &platclockreal};
    for (const PLATCLOCKSTRUCT *clock : clocks) {
        SCOPED_TRACE(clock->name);
        platclock = clock;
        STARTSEAMS seams;
        FatalHookScope scope(recordingfatal);
        std::thread starter([] { inittimer(100); });
        {
            std::unique_lock<std::mutex> hold(gatelock);
            gatewake.wait(hold, [] { return gatereached != 0; });
        }
        // The thread is held; time passes, and inittimer looks again (or,
        // giving up, stops the timer).
        watchms += 10000;
        int reads = watchreads.load();
        await([&] { return watchreads.load() >= reads + 3 || timerrate.load() == 0; });
        {
            std::lock_guard<std::mutex> hold(gatelock);
            gateopen = 1;
        }
        gatewake.notify_all();
        starter.join();
        EXPECT_EQ(fatalrecord().count.load(), 0) << fatalrecord().last;
        EXPECT_EQ(timerrate.load(), 100);
        stoptimer();
    }
}

namespace {
// The tick word's operations and the processor's measurement with the
// timer stopped.
class Timer : public ::testing::Test {
protected:
    void SetUp() override { stoptimer(); }
};
} // namespace

TEST_F(Timer, TickWordOperations)
{
    timerticks = 0;
    tickselapsed(); // counts from 0 from here on, as a program's first call does
    timerticks = 40;
    EXPECT_EQ(getticks(), 40u);
    EXPECT_EQ(tickcount.load(), 40u);
    EXPECT_EQ(ticksince(30), 10);
    EXPECT_EQ(ticksince(50), -10);
    EXPECT_EQ(tickselapsed(), 40u);
    timerticks = 47;
    EXPECT_EQ(tickselapsed(), 7u);
    EXPECT_EQ(tickselapsed(), 0u);
    resetticks();
    EXPECT_EQ(getticks(), 0u);
    EXPECT_EQ(getmilliseconds(), platclock->milliseconds());

    // The target is compared by signed difference, so it holds across the
    // wrap of the tick word.
    struct Case {
        uint32_t tick;
        int ahead;
        uint32_t later;
        int before, after;
    } cases[] = {
        {100, 10, 109, 0, 0}, {100, 10, 110, 0, 1}, {0xFFFFFFFAu, 10, 3, 0, 0},
        {0xFFFFFFFAu, 10, 4, 0, 1}, {0x7FFFFFFCu, 10, 0x80000006u, 0, 1}, {5, 0, 5, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tick);
        timerticks = c.tick;
        EXPECT_EQ(setticktarget(c.ahead), c.tick + (uint32_t)c.ahead);
        EXPECT_EQ(ticktargetreached(), c.before);
        timerticks = c.later;
        EXPECT_EQ(ticktargetreached(), c.after);
    }
}

namespace {
std::atomic<int> timertaskruns{0};
int32_t timercountingtask(int32_t, int32_t)
{
    timertaskruns++;
    return 0;
}
} // namespace

TEST_F(TimerThreaded, WaitTicksRunsTheTasksWhileItWaits)
{
    timertaskruns = 0;
    inittimer(100);
    addsystemtask(timercountingtask, 0, 0);
    EXPECT_GE(waitticks(0), 0); // at once, after one round
    // The clock goes on a tick at a time until the wait is over: the wait
    // counts its ten ticks from whenever it starts, which may be after any
    // number of the clock's ticks.
    std::atomic<int> waited{0};
    std::thread clock([&waited] {
        while (waited.load() == 0)
            virtualclockadvance(10);
    });
    int32_t late = waitticks(10);
    waited = 1;
    clock.join();
    EXPECT_GE(late, 0);
    EXPECT_GE(timerticks.load(), 10u);
    EXPECT_GE(timertaskruns.load(), 1);
    removesystemtask(timercountingtask);
}

TEST_F(Timer, ProcessorSpeedRounding)
{
    struct Case {
        uint64_t measured, rated;
    } cases[] = {
        {199600000, 200000000},   // 200 beats 210 and 188
        {448700000, 450000000},   // steps of 30 win
        {187000000, 188000000},   // steps of 37.5, the half rounded to even
        {2999000000, 3000000000},
        {4999000000, 5000000000}, // past what 32 bits could hold
        {0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundcpuspeed(c.measured), c.rated) << c.measured;

    FatalHookScope scope;
    struct Fatal {
        uint64_t (*call)(void);
        const char *text;
    } fatals[] = {
        {getcpuspeed, "getcpuspeed - INITTIMER MUST BE INITIALIZED TO MEASURE CPU PERFORMANCE\n"},
        {measurecpuclock, "getcpuspeed - INITTIMER REQUIRED TO DETERMINE CLOCK RATE\n"},
    };
    for (const Fatal &f : fatals) {
        try {
            f.call();
            ADD_FAILURE() << "measured with the timer stopped";
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), f.text);
        }
    }
}

// About a second on the real clock.
TEST(TimerSlow, MeasuresTheProcessorOnTheRealClock)
{
    platclock = &platclockreal;
    inittimer(100);
    uint64_t hz = getcpuspeed();
    stoptimer();
    EXPECT_GT(hz, 0u);
    EXPECT_EQ(hz % 1000000, 0u);
    EXPECT_EQ(cpuspeedhz.load(), hz);
}

// Half a second on the real clock: the first tick of a slow timer comes
// long after five times its rate in milliseconds, and it must still count
// as started.
TEST(TimerSlow, ASlowRateStartsOnTheRealClock)
{
    platclock = &platclockreal;
    FatalHookScope scope;
    inittimer(2);
    EXPECT_EQ(timerrate.load(), 2);
    EXPECT_GE(timerticks.load(), 1u);
    stoptimer();
}

// With no thread to be had the timer does not start, and says so; with one
// its own thread starts and its event thread cannot: the same word, and the
// timer is left stopped.
TEST(TimerNoThread, ATimerWhoseThreadsCannotStartIsFatal)
{
    if (!childmemorylimits())
        GTEST_SKIP() << "a sanitizer's memory cannot be held to a limit";
    for (int left : {0, 1}) {
        SCOPED_TRACE(left);
        CHILDRUNSTRUCT run = runwithoutthreads(
            [] {
                fatalhook = throwingfatal;
                try {
                    inittimer(100);
                } catch (const FatalError &e) {
                    fprintf(stderr, "%s", e.what());
                    return timerrate.load() == 0 ? 1 : 2;
                }
                return 0;
            },
            left);
        EXPECT_EQ(run.status, 1) << run.said;
        EXPECT_EQ(run.said, "inittimer - FAILED TO CREATE TIMER THREAD.\n");
    }
}
