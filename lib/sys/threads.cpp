// Library threads, the main-thread record, priorities, sleeps and events.
//
// All events share one lock and one wake-up: a signal wakes every waiter,
// which looks at its own events again. The library has a handful of threads
// and a few hundred signals a second, so this stays cheap, and it makes
// waiting for any of several events, and cutting a wait short when its
// thread is asked to stop, simple and free of lost wake-ups.
#include "lib/sys/threads.h"

#include <pthread.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <new>

#include "lib/cmn/msg.h"
#include "lib/sys/display.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/thread.h"


enum : uint32_t { TAG_THREAD = 0x44524854, TAG_EVENT = 0x544E5645 }; // 'THRD', 'EVNT'

struct THREADBLOCK {
    uint32_t tag = TAG_THREAD;
    std::thread thread;
    THREADFUNC function = nullptr;
    std::thread::id id;
    std::atomic<int> stop{0};
    std::atomic<int> priority{0}; // the platform priority the class stands for
    std::atomic<int> finished{0};
    int started = 0;              // under eventlock: the record is complete
    int detached = 0;             // under threadlock: the thread frees the block
    int library = 0;              // started by createthread
    THREADBLOCK *next = nullptr;  // the list of library threads
};

struct EVENTSTRUCT {
    uint32_t tag;
    int manual;
    int signalled;
    int waiters;
    int closed;      // closed while waited on: the last waiter frees it
    uint64_t pulses; // counts pulseevent calls that found waiters
    int pulsetokens; // waiters a pulse may still release
};

static std::mutex eventlock;
static std::condition_variable eventwake;

static std::mutex threadlock; // the list of library threads
static THREADBLOCK *threadlist = nullptr;

static THREADBLOCK mainblock;
static std::atomic<int> mainregistered{0};
static std::mutex mainlock;

static thread_local THREADBLOCK *selfblock = nullptr;
static thread_local THREADBLOCK ownblock; // a thread the library did not start

static thread_local int lasterror = 0;

std::atomic<MUTEXSTRUCT *> displaylock{nullptr};

static THREADBLOCK *self(void)
{
    if (selfblock == nullptr) {
        ownblock.id = std::this_thread::get_id();
        selfblock = &ownblock;
    }
    return selfblock;
}

// Platform priorities of the classes -3..3; anything else is normal.
static int classpriority(int priority)
{
    switch (priority) {
    case 3: return 15;
    case 2: return 2;
    case 1: return 1;
    case -1: return -1;
    case -2: return -2;
    case -3: return -15;
    default: return 0;
    }
}

static int priorityclass(int platform)
{
    switch (platform) {
    case 15: return 3;
    case 2: return 2;
    case 1: return 1;
    case -1: return -1;
    case -2: return -2;
    case -15: return -3;
    default: return 0;
    }
}

void initmainthread(int ignored)
{
    (void)ignored;
    if (mainregistered.load() != 0)
        return;
    std::lock_guard<std::mutex> hold(mainlock);
    if (mainregistered.load() != 0)
        return;
    if (selfblock == nullptr || selfblock == &ownblock) {
        mainblock.id = std::this_thread::get_id();
        mainblock.priority.store(selfblock != nullptr ? ownblock.priority.load() : 0);
        selfblock = &mainblock;
    } else {
        mainblock.id = std::this_thread::get_id(); // a library thread came first
    }
    mainregistered.store(1);
    installlibraryhooks();
    if (displaylock.load() == nullptr)
        displaylock.store(getmutex());
}

static void wakeall(void)
{
    std::lock_guard<std::mutex> hold(eventlock);
    eventwake.notify_all();
}

// Marks the thread finished; a thread whose handle was closed while it ran
// frees its own block.
static void threadfinished(THREADBLOCK *block)
{
    std::lock_guard<std::mutex> hold(threadlock);
    block->finished.store(1);
    if (block->detached) {
        for (THREADBLOCK **link = &threadlist; *link != nullptr; link = &(*link)->next)
            if (*link == block) {
                *link = block->next;
                break;
            }
        delete block;
    }
}

static void threadstart(THREADBLOCK *block)
{
    selfblock = block;
    {
        // Started "suspended": the record and priority are complete before
        // the function's first instruction.
        std::unique_lock<std::mutex> hold(eventlock);
        eventwake.wait(hold, [&] { return block->started != 0; });
    }
    struct FINISH {
        THREADBLOCK *block;
        ~FINISH() { threadfinished(block); } // also when exitthread unwinds
    } finish{block};
    block->function();
}

int createthread(THREADFUNC function, uint32_t stacksize, int priority, int reserved,
                 THREADSTRUCT *record)
{
    (void)reserved;
    // Only the thread that holds the locked surface (and with it the
    // display lock) is refused. Another thread may start one while the
    // surface is locked elsewhere: the main thread starting a menu track's
    // reader while another thread has the display locked, or the window
    // thread starting the sound server while the main thread draws, is no
    // fault, only two threads that happen to meet.
    if (surfacelocked() && displaylockheldhere()) {
        FATAL("win\\threads", "createthread - UNLOCK DDRAW SURFACE BEFORE CALLING.\n");
        return 0;
    }
    initmainthread(0);
    if (function == nullptr || record == nullptr)
        return 0;
    THREADBLOCK *block = new (std::nothrow) THREADBLOCK;
    if (block == nullptr)
        return 0;
    block->function = function;
    block->library = 1;
    block->priority.store(classpriority(priority));
    // The stack size is recorded; the platform's default stack serves.
    if (!platstartthread(&block->thread, threadstart, block)) {
        delete block;
        return 0;
    }
    block->id = block->thread.get_id();
    {
        std::lock_guard<std::mutex> hold(threadlock);
        block->next = threadlist;
        threadlist = block;
    }
    record->handle = block;
    record->stacksize = stacksize;
    record->priority = priority;
    record->reserved = 0;
    record->threadid = block->id;
    {
        std::lock_guard<std::mutex> hold(eventlock);
        block->started = 1;
        eventwake.notify_all();
    }
    std::this_thread::yield(); // let the new thread begin before we go on
    return 1;
}

int createstackthread(THREADFUNC function, uint32_t stacksize, int priority, int reserved,
                      THREADSTRUCT *record)
{
    (void)function, (void)stacksize, (void)priority, (void)reserved, (void)record;
    FATAL("win\\threads", "createstackthread - NOT SUPPORTED ON THIS PLATFORM, USE CREATETHREAD.\n");
    return 0;
}

static void unlist(THREADBLOCK *block)
{
    std::lock_guard<std::mutex> hold(threadlock);
    for (THREADBLOCK **link = &threadlist; *link != nullptr; link = &(*link)->next)
        if (*link == block) {
            *link = block->next;
            break;
        }
}

void removethread(THREADSTRUCT *record)
{
    if (record == nullptr) {
        FATAL("win\\threads", "removethread - CANNOT REMOVE THE MAIN THREAD.\n");
        return;
    }
    initmainthread(0);
    if (record == THREADSELF || (record->handle != nullptr && record->handle == selfblock)) {
        self()->stop.store(1);
        exitthread();
        return;
    }
    THREADBLOCK *block = record->handle;
    if (block == nullptr || block->tag != TAG_THREAD)
        return;
    block->stop.store(1);
    wakeall();
    if (block->thread.joinable())
        block->thread.join();
    unlist(block);
    block->tag = 0;
    delete block;
    record->handle = nullptr;
}

void exitthread(void)
{
    pthread_exit(nullptr);
}

int stoprequested(void)
{
    return self()->stop.load();
}

void stopallthreads(void)
{
    THREADBLOCK *me = self();
    {
        std::lock_guard<std::mutex> hold(threadlock);
        for (THREADBLOCK *b = threadlist; b != nullptr; b = b->next)
            if (b != me)
                b->stop.store(1);
    }
    wakeall();
    // Join each in turn; one that will not stop in time is left to the
    // process's end rather than hold the exit up for ever.
    for (;;) {
        THREADBLOCK *wait = nullptr;
        {
            std::lock_guard<std::mutex> hold(threadlock);
            for (THREADBLOCK *b = threadlist; b != nullptr; b = b->next)
                if (b != me && !b->detached && b->thread.joinable()) {
                    wait = b;
                    break;
                }
        }
        if (wait == nullptr)
            return;
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (wait->finished.load() == 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> hold(threadlock);
        if (wait->finished.load() != 0) {
            wait->thread.join();
        } else {
            wait->detached = 1;
            wait->thread.detach();
        }
    }
}

int ismainthread(THREADSTRUCT *record)
{
    if (record == THREADSELF)
        return 1;
    initmainthread(0);
    if (record == nullptr)
        return std::this_thread::get_id() == mainblock.id;
    return std::this_thread::get_id() == record->threadid;
}

static THREADBLOCK *blockof(THREADSTRUCT *record)
{
    initmainthread(0);
    if (record == nullptr)
        return &mainblock;
    if (record == THREADSELF)
        return self();
    return record->handle;
}

int getthreadpriority(THREADSTRUCT *record)
{
    THREADBLOCK *block = blockof(record);
    return block != nullptr ? priorityclass(block->priority.load()) : 0;
}

int setthreadpriority(THREADSTRUCT *record, int priority)
{
    THREADBLOCK *block = blockof(record);
    if (block == nullptr)
        return 0;
    block->priority.store(classpriority(priority));
    return 1;
}

// Sleeps are alertable: a library thread asked to stop wakes at once.
void sleepms(uint32_t milliseconds)
{
    THREADBLOCK *me = self();
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    if (!me->library) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    std::unique_lock<std::mutex> hold(eventlock);
    eventwake.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] { return me->stop.load() != 0; });
}

static uint32_t tickms(int ticks)
{
    int rate = timerrate.load();
    if (rate <= 0)
        rate = 100;
    if (ticks <= 0)
        return 0;
    int64_t ms = (int64_t)ticks * 1000 / rate;
    return ms >= (int64_t)WAITFOREVER ? WAITFOREVER - 1 : (uint32_t)ms;
}

void sleepticks(int ticks)
{
    sleepms(tickms(ticks));
}

// ---------------------------------------------------------------- events

static EVENTSTRUCT *newevent(int manual)
{
    EVENTSTRUCT *event = new (std::nothrow) EVENTSTRUCT;
    if (event != nullptr)
        *event = EVENTSTRUCT{TAG_EVENT, manual, 0, 0, 0, 0, 0};
    return event;
}

EVENTSTRUCT *createevent(void)
{
    return newevent(0);
}

EVENTSTRUCT *createmanualevent(void)
{
    return newevent(1);
}

static int isevent(const EVENTSTRUCT *event)
{
    return event != nullptr && event->tag == TAG_EVENT && !event->closed;
}

int signalevent(EVENTSTRUCT *event)
{
    std::lock_guard<std::mutex> hold(eventlock);
    if (!isevent(event))
        return 0;
    event->signalled = 1;
    eventwake.notify_all();
    return 1;
}

int setevent(THREADSTRUCT *thread, EVENTSTRUCT *event)
{
    (void)thread;
    return signalevent(event);
}

int setevent(EVENTSTRUCT *event)
{
    return signalevent(event);
}

int resetevent(EVENTSTRUCT *event)
{
    std::lock_guard<std::mutex> hold(eventlock);
    if (!isevent(event))
        return 0;
    event->signalled = 0;
    return 1;
}

int pulseevent(EVENTSTRUCT *event)
{
    std::lock_guard<std::mutex> hold(eventlock);
    if (!isevent(event))
        return 0;
    if (event->waiters > 0) {
        event->pulses++;
        event->pulsetokens = event->manual ? INT_MAX : 1;
        eventwake.notify_all();
    }
    event->signalled = 0;
    return 1;
}

static void freeevent(EVENTSTRUCT *event)
{
    event->tag = 0;
    delete event;
}

int endevent(EVENTSTRUCT *event)
{
    if (!signalevent(event))
        return 0;
    return closeobject(event);
}

static int closethread(THREADBLOCK *block)
{
    {
        std::lock_guard<std::mutex> hold(threadlock);
        if (block->finished.load() == 0) {
            // The thread goes on by itself and frees its block at its end.
            block->detached = 1;
            if (block->thread.joinable())
                block->thread.detach();
            return 1;
        }
    }
    if (block->thread.joinable())
        block->thread.join();
    unlist(block);
    block->tag = 0;
    delete block;
    return 1;
}

int closeobject(void *handle)
{
    if (handle == nullptr)
        return 0;
    uint32_t tag = *(const uint32_t *)handle;
    if (tag == TAG_THREAD)
        return closethread((THREADBLOCK *)handle);
    if (tag != TAG_EVENT)
        return 0;
    EVENTSTRUCT *event = (EVENTSTRUCT *)handle;
    std::lock_guard<std::mutex> hold(eventlock);
    if (event->closed)
        return 0;
    if (event->waiters > 0)
        event->closed = 1; // the last waiter out frees it
    else
        freeevent(event);
    return 1;
}

// Under eventlock: takes the event's signal (or a pulse meant for a waiter
// that began at pulse count seen) when there is one.
static int takesignal(EVENTSTRUCT *event, uint64_t seen)
{
    if (event->signalled) {
        if (!event->manual)
            event->signalled = 0;
        return 1;
    }
    if (event->pulses != seen && event->pulsetokens > 0) {
        event->pulsetokens--;
        return 1;
    }
    return 0;
}

enum { WAITANY_MAX = 64, WAITANY_TIMEOUT = -1, WAITANY_CUT = -2, WAITANY_FAILED = -3 };

// Waits for any one of the events: its index, or WAITANY_TIMEOUT, WAITANY_CUT
// (the calling thread was asked to stop), WAITANY_FAILED (bad arguments).
static int waitany(int count, EVENTSTRUCT *const *events, uint32_t milliseconds)
{
    if (count <= 0 || count > WAITANY_MAX || events == nullptr)
        return WAITANY_FAILED;
    THREADBLOCK *me = self();
    uint64_t seen[WAITANY_MAX];
    std::unique_lock<std::mutex> hold(eventlock);
    for (int i = 0; i < count; i++)
        if (!isevent(events[i]))
            return WAITANY_FAILED;
    // An event listed twice counts as one waiter.
    auto repeated = [&](int i) {
        for (int j = 0; j < i; j++)
            if (events[j] == events[i])
                return true;
        return false;
    };
    for (int i = 0; i < count; i++) {
        seen[i] = events[i]->pulses;
        if (!repeated(i))
            events[i]->waiters++;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int result = WAITANY_TIMEOUT;
    for (;;) {
        int found = -1;
        for (int i = 0; i < count && found < 0; i++)
            if (takesignal(events[i], seen[i]))
                found = i;
        if (found >= 0) {
            result = found;
            break;
        }
        if (me->stop.load() != 0) {
            result = WAITANY_CUT;
            break;
        }
        if (milliseconds == WAITFOREVER) {
            eventwake.wait(hold);
        } else if (eventwake.wait_until(hold, deadline) == std::cv_status::timeout) {
            // One last look: a signal may have come with the time-out.
            for (int i = 0; i < count && found < 0; i++)
                if (takesignal(events[i], seen[i]))
                    found = i;
            result = found >= 0 ? found : WAITANY_TIMEOUT;
            break;
        }
    }
    for (int i = 0; i < count; i++) {
        if (repeated(i)) // compares addresses only: never reads a freed event
            continue;
        EVENTSTRUCT *event = events[i];
        event->waiters--;
        if (event->closed && event->waiters == 0)
            freeevent(event);
    }
    return result;
}

int testevent(EVENTSTRUCT *event)
{
    std::lock_guard<std::mutex> hold(eventlock);
    if (!isevent(event))
        return 0;
    return takesignal(event, event->pulses);
}

EVENTSTRUCT *waitevent(EVENTSTRUCT *event)
{
    return waitany(1, &event, WAITFOREVER) == 0 ? event : nullptr;
}

int waiteventticks(EVENTSTRUCT *event, int ticks)
{
    return waitany(1, &event, tickms(ticks)) == 0;
}

EVENTSTRUCT *waitmultiple(int count, EVENTSTRUCT *const *events, uint32_t milliseconds)
{
    int index = waitany(count, events, milliseconds);
    return index >= 0 ? events[index] : nullptr;
}

EVENTSTRUCT *waitevents(int count, EVENTSTRUCT *const *events)
{
    return waitmultiple(count, events, WAITFOREVER);
}

// ---------------------------------------------------------------- errors

void setlasterror(int code)
{
    lasterror = code;
}

int getlasterror(void)
{
    return lasterror;
}

int geterrortext(char *buffer)
{
    int number = 0;
    if (buffer != nullptr)
        sprintf(buffer, "[%5d] sorry, not implemented", number);
    return number;
}
