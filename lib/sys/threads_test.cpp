#include "lib/sys/threads.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/mem.h"
#include "lib/sys/display.h"

namespace {

// What a started thread saw at its first instruction.
THREADSTRUCT seenrecord;
std::atomic<int> seenmain{-1}, seenself{-1}, seenown{-1}, seenclass{-99};

void observe(void)
{
    seenown = ismainthread(&seenrecord);
    seenmain = ismainthread(nullptr);
    seenself = ismainthread(THREADSELF);
    seenclass = getthreadpriority(THREADSELF);
}

} // namespace

TEST(ThreadsThreaded, FirstCallerIsMainAndRecordsAreCompleteAtStart)
{
    EXPECT_EQ(ismainthread(nullptr), 1); // this test's thread came first
    EXPECT_NE(displaylock.load(), nullptr);
    ASSERT_EQ(createthread(observe, 0, 3, -1, &seenrecord), 1);
    EXPECT_EQ(seenrecord.priority, 3);
    EXPECT_EQ(seenrecord.reserved, 0);
    removethread(&seenrecord); // joins: the thread has returned
    EXPECT_EQ(seenrecord.handle, nullptr);
    EXPECT_EQ(seenown.load(), 1);
    EXPECT_EQ(seenmain.load(), 0);
    EXPECT_EQ(seenself.load(), 1);
    EXPECT_EQ(seenclass.load(), 3); // from its first instruction
    EXPECT_EQ(ismainthread(&seenrecord), 0);
    EXPECT_EQ(ismainthread(THREADSELF), 1);
}

// While one thread has a display surface locked (drawing), another thread
// may still start one (a stream's reader, the sound server): only the
// thread that holds the surface is refused.
TEST(ThreadsThreaded, OnlyTheThreadHoldingTheSurfaceMayNotStartOne)
{
    FatalHookScope scope(recordingfatal);
    int surface = 0;
    auto start = [](THREADSTRUCT *record) { return createthread([] {}, 0, 1, -1, record); };
    // Held by this thread: refused.
    enterdisplaylock();
    windisplay.lockedsurface.store(&surface);
    THREADSTRUCT refused{};
    EXPECT_EQ(start(&refused), 0);
    EXPECT_EQ(refused.handle, nullptr);
    EXPECT_EQ(fatalrecord().count.load(), 1);
    EXPECT_NE(fatalrecord().last.find("createthread - UNLOCK DDRAW SURFACE BEFORE CALLING.\n"), std::string::npos)
        << fatalrecord().last;
    // Held by this thread, a thread started by another: no fault.
    THREADSTRUCT record{};
    int made = -1;
    std::thread other([&] { made = start(&record); });
    other.join();
    windisplay.lockedsurface.store(nullptr);
    leavedisplaylock();
    EXPECT_EQ(made, 1);
    if (made == 1)
        removethread(&record);
    // Held by another thread, a thread started by this one: no fault.
    std::atomic<int> locked{0}, release{0};
    std::thread holder([&] {
        enterdisplaylock();
        windisplay.lockedsurface.store(&surface);
        locked = 1;
        while (!release.load())
            std::this_thread::yield();
        windisplay.lockedsurface.store(nullptr);
        leavedisplaylock();
    });
    while (!locked.load())
        std::this_thread::yield();
    THREADSTRUCT mine{};
    made = start(&mine);
    release = 1;
    holder.join();
    EXPECT_EQ(made, 1);
    if (made == 1)
        removethread(&mine);
    EXPECT_EQ(fatalrecord().count.load(), 1) << fatalrecord().last;
}

TEST(Threads, PriorityClassesRoundTrip)
{
    struct Case {
        int set, get;
    } cases[] = {{3, 3}, {2, 2}, {1, 1}, {0, 0}, {-1, -1}, {-2, -2}, {-3, -3}, {7, 0}, {-4, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(setthreadpriority(THREADSELF, c.set), 1);
        EXPECT_EQ(getthreadpriority(THREADSELF), c.get);
        EXPECT_EQ(getthreadpriority(nullptr), c.get); // we are the main thread
    }
}

// Before any start has made the section, an end is a fatal report: in a
// program of its own, as any start in this one made the section.
TEST(ThreadsDeathTest, EndingTheSectionBeforeAnyStartIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FatalHookScope scope(recordingfatal);
            endcriticalsection();
            fprintf(stderr, "%s", fatalrecord().last.c_str());
            exit(0);
        },
        ::testing::ExitedWithCode(0), "^endcriticalsection - CALLED WITHOUT A STARTCRITICALSECTION CALL.\n$");
}

// An end from a thread that does not hold the section is refused as an end
// before any start is: one end too many, or an end while another thread
// holds it. The section stays whole for its holder and for the next one.
TEST(ThreadsThreaded, AnEndWithoutTheSectionHeldIsRefused)
{
    FatalHookScope scope(recordingfatal);
    static const char text[] = "endcriticalsection - CALLED WITHOUT A STARTCRITICALSECTION CALL.\n";
    startcriticalsection();
    endcriticalsection();
    endcriticalsection();
    EXPECT_EQ(fatalrecord().count.load(), 1);
    EXPECT_EQ(fatalrecord().last, text);
    startcriticalsection();
    std::thread stranger([] { endcriticalsection(); });
    stranger.join();
    EXPECT_EQ(fatalrecord().count.load(), 2);
    EXPECT_EQ(fatalrecord().last, text);
    endcriticalsection();
    std::atomic<int> taken{0};
    std::thread next([&taken] {
        startcriticalsection();
        taken = 1;
        endcriticalsection();
    });
    next.join();
    EXPECT_EQ(taken.load(), 1);
    EXPECT_EQ(fatalrecord().count.load(), 2);
}

TEST(Threads, CriticalSectionLiftsItsHolder)
{
    struct Case {
        int before, inside;
    } cases[] = {{0, 3}, {-2, 3}, {3, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        setthreadpriority(THREADSELF, c.before);
        startcriticalsection();
        EXPECT_EQ(getthreadpriority(THREADSELF), c.inside);
        endcriticalsection();
        EXPECT_EQ(getthreadpriority(THREADSELF), c.before);
    }
}

TEST(Threads, RefusedCallsAreFatal)
{
    FatalHookScope scope;
    THREADSTRUCT record = {};
    struct Case {
        const char *text;
        void (*call)(THREADSTRUCT *);
    } cases[] = {
        {"createstackthread - NOT SUPPORTED ON THIS PLATFORM, USE CREATETHREAD.\n",
         [](THREADSTRUCT *r) { createstackthread(observe, 0, 0, -1, r); }},
        {"removethread - CANNOT REMOVE THE MAIN THREAD.\n", [](THREADSTRUCT *) { removethread(nullptr); }},
    };
    for (const Case &c : cases) {
        try {
            c.call(&record);
            ADD_FAILURE() << "no fatal report for " << c.text;
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
    EXPECT_EQ(record.handle, nullptr);
}

namespace {

EVENTSTRUCT *stopevent;
std::atomic<int> cleanedup{0};

void waitforstop(void)
{
    // A library thread's loop: wait, then look whether it is to stop.
    while (!stoprequested())
        waitevent(stopevent);
    cleanedup = 1;
}

void sleepforstop(void)
{
    while (!stoprequested())
        sleepms(3600 * 1000);
    cleanedup = 1;
}

std::atomic<int> before{0}, after{0};

void endbyremove(void)
{
    before = 1;
    removethread(THREADSELF);
    after = 1;
}

void endbyexit(void)
{
    before = 1;
    exitthread();
    after = 1;
}

} // namespace

TEST(ThreadsThreaded, RemoveStopsAThreadInAWaitOrSleep)
{
    stopevent = createevent();
    THREADFUNC functions[] = {waitforstop, sleepforstop};
    for (THREADFUNC function : functions) {
        cleanedup = 0;
        THREADSTRUCT record = {};
        ASSERT_EQ(createthread(function, 0, 1, -1, &record), 1);
        removethread(&record); // would hang if the wait ignored the request
        EXPECT_EQ(cleanedup.load(), 1);
        EXPECT_EQ(record.handle, nullptr);
    }
    closeobject(stopevent);
}

TEST(ThreadsThreaded, AThreadCanEndItself)
{
    THREADFUNC functions[] = {endbyremove, endbyexit};
    for (THREADFUNC function : functions) {
        before = after = 0;
        THREADSTRUCT record = {};
        ASSERT_EQ(createthread(function, 0, 0, -1, &record), 1);
        removethread(&record);
        EXPECT_EQ(before.load(), 1);
        EXPECT_EQ(after.load(), 0);
    }
}

namespace {
EVENTSTRUCT *goevent;
EVENTSTRUCT *doneevent;
std::atomic<pid_t> closedtid{0}; // the system's number of the thread
void runsafterclose(void)
{
    closedtid = (pid_t)syscall(SYS_gettid);
    waitevent(goevent);
    signalevent(doneevent);
}
} // namespace

TEST(ThreadsThreaded, ClosingARunningThreadsHandleLetsItFinish)
{
    goevent = createevent();
    doneevent = createmanualevent();
    closedtid = 0;
    THREADSTRUCT record = {};
    ASSERT_EQ(createthread(runsafterclose, 0, 0, -1, &record), 1);
    EXPECT_EQ(closeobject(record.handle), 1); // it frees itself when done
    signalevent(goevent);
    EXPECT_EQ(waitevent(doneevent), doneevent);
    // And it ends, with nobody to join it (a test after this one that forks
    // must not find it halfway out, holding the thread list's lock).
    std::string task = "/proc/self/task/" + std::to_string(closedtid.load());
    while (access(task.c_str(), F_OK) == 0)
        sleepms(1);
    closeobject(goevent);
    closeobject(doneevent);
}

TEST(Threads, MutexPoolGrowsReusesAndCatchesDoubleFree)
{
    // More than a page of slots: the pool grows a page at a time.
    size_t page = 4096;
    size_t perpage = page / sizeof(MUTEXSTRUCT);
    std::vector<MUTEXSTRUCT *> taken;
    std::set<MUTEXSTRUCT *> distinct;
    for (size_t i = 0; i < perpage * 2 + 5; i++) {
        MUTEXSTRUCT *m = getmutex();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(m->marker, (uint32_t)MUTEX_FREEMARKER);
        entermutex(m);
        entermutex(m); // the same thread may enter again
        leavemutex(m);
        leavemutex(m);
        taken.push_back(m);
        distinct.insert(m);
    }
    EXPECT_EQ(distinct.size(), taken.size());
    for (MUTEXSTRUCT *m : taken)
        freemutex(m);
    EXPECT_EQ(taken.back()->marker, (uint32_t)MUTEX_FREEMARKER);
    // The last freed is the next given.
    MUTEXSTRUCT *again = getmutex();
    EXPECT_EQ(again, taken.back());

    freemutex(nullptr); // ignored
    freemutex(again);
    FatalHookScope scope;
    char text[128];
    snprintf(text, sizeof text, "freemutex - FREEING AN UNALLOCATED MUTEX (%08x).\n", (unsigned)(uintptr_t)again);
    try {
        freemutex(again);
        ADD_FAILURE() << "double free not reported";
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), text);
    }
    // The slot was not pushed twice: two takes give two different slots.
    MUTEXSTRUCT *a = getmutex();
    MUTEXSTRUCT *b = getmutex();
    EXPECT_NE(a, b);
}

TEST(ThreadsThreaded, MutexPoolAndLocksAcrossThreads)
{
    MUTEXSTRUCT *shared = getmutex();
    long counter = 0; // guarded by shared
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; t++)
        workers.emplace_back([&] {
            for (int i = 0; i < 500; i++) {
                MUTEXSTRUCT *mine = getmutex();
                ASSERT_NE(mine, nullptr);
                entermutex(shared);
                counter++;
                leavemutex(shared);
                freemutex(mine);
            }
        });
    for (auto &w : workers)
        w.join();
    EXPECT_EQ(counter, 2000);
    freemutex(shared);
}

// A freed slot's next mutex is a new lock, not the old one again: two
// modules that took the slots in turn never nest their locks in an order
// that the first pair's order makes look like a deadlock (the
// ThreadSanitizer stage stops at such a report).
TEST(ThreadsThreaded, AFreedSlotHoldsANewLock)
{
    MUTEXSTRUCT *outer = getmutex();
    MUTEXSTRUCT *inner = getmutex();
    entermutex(outer);
    entermutex(inner);
    leavemutex(inner);
    leavemutex(outer);
    freemutex(outer);
    freemutex(inner);
    // The last freed comes back first: the slots in the other order.
    MUTEXSTRUCT *first = getmutex();
    MUTEXSTRUCT *second = getmutex();
    ASSERT_EQ(first, inner);
    ASSERT_EQ(second, outer);
    std::thread other([&] {
        entermutex(first);
        entermutex(second);
        leavemutex(second);
        leavemutex(first);
    });
    other.join();
    freemutex(first);
    freemutex(second);
}

TEST(Threads, EventsAutoAndManual)
{
    EVENTSTRUCT *autoev = createevent();
    EVENTSTRUCT *manual = createmanualevent();
    EXPECT_EQ(testevent(autoev), 0);
    EXPECT_EQ(testevent(manual), 0);

    signalevent(autoev);
    setevent(manual);
    EXPECT_EQ(testevent(autoev), 1);
    EXPECT_EQ(testevent(autoev), 0); // a wait takes an auto-reset signal
    EXPECT_EQ(testevent(manual), 1);
    EXPECT_EQ(testevent(manual), 1); // a manual one stays until reset
    EXPECT_EQ(waitevent(manual), manual);
    resetevent(manual);
    EXPECT_EQ(testevent(manual), 0);

    // A pulse with nobody waiting leaves the event clear.
    pulseevent(manual);
    EXPECT_EQ(testevent(manual), 0);
    setevent(nullptr, autoev);
    pulseevent(autoev);
    EXPECT_EQ(testevent(autoev), 0);

    // Time-outs: a tick is 10 ms while the timer is stopped.
    EXPECT_EQ(waiteventticks(autoev, 1), 0);
    signalevent(autoev);
    EXPECT_EQ(waiteventticks(autoev, 1), 1);

    EVENTSTRUCT *c = createevent();
    EVENTSTRUCT *list[] = {autoev, manual, c};
    EXPECT_EQ(waitmultiple(3, list, 0), nullptr);
    EXPECT_EQ(waitmultiple(3, list, 5), nullptr);
    signalevent(c);
    EXPECT_EQ(waitevents(3, list), c);
    EXPECT_EQ(testevent(c), 0);
    EXPECT_EQ(waitmultiple(0, list, 0), nullptr);
    EXPECT_EQ(waitevent(nullptr), nullptr);
    EXPECT_EQ(signalevent(nullptr), 0);

    EXPECT_EQ(closeobject(autoev), 1);
    EXPECT_EQ(endevent(manual), 1); // signals, then closes
    EXPECT_EQ(closeobject(c), 1);
    EXPECT_EQ(closeobject(nullptr), 0);
}

TEST(ThreadsThreaded, SignalsReachWaitersOnOtherThreads)
{
    // A manual pulse releases every waiter.
    EVENTSTRUCT *pulse = createmanualevent();
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; i++)
        waiters.emplace_back([&] {
            waitevent(pulse);
            released++;
        });
    while (released.load() < 2) {
        pulseevent(pulse);
        sleepms(1);
    }
    for (auto &w : waiters)
        w.join();
    EXPECT_EQ(testevent(pulse), 0);
    closeobject(pulse);
}

TEST(ThreadsThreaded, LastErrorIsPerThread)
{
    setlasterror(5);
    std::thread other([] {
        EXPECT_EQ(getlasterror(), 0);
        setlasterror(9);
    });
    other.join();
    EXPECT_EQ(getlasterror(), 5);

    char text[64];
    EXPECT_EQ(geterrortext(text), 0);
    EXPECT_STREQ(text, "[    0] sorry, not implemented");
    EXPECT_EQ(geterrortext(nullptr), 0);
}
