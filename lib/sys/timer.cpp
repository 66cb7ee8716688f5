// The library timer, its three threads and the tick word.
//
// The event thread stands in for the machine's one-shot timer events: paced
// by the platform clock, it runs the timer callback at each event. The
// callback keeps the due times on the exact rate (16.16 milliseconds per
// tick, the fraction carried) and wakes the timer thread, the service
// thread and the secondary thread. The timer thread counts the tick and
// runs the timer functions; wake-ups that come while it is busy merge, so a
// slow timer function loses ticks rather than bursting. On the virtual
// clock the event thread waits for each pass instead, so no tick is lost
// and the tick sequence is exactly that of real time.
//
// A clock with an alarm (the virtual one) runs the whole event on whichever
// thread moves the clock to it: the tick, the timer functions, the service
// function and the secondary callbacks, one after the other, while every
// other thread that times itself by the clock sleeps. The three threads
// still start and stop as they do on the real clock, but wait in vain; the
// event thread only lets the clock run free while nobody else holds it. So
// a tick costs no hand-off between threads, and a thread that paces the
// clock (timerpacebegin) holds time still while it works.
#include "lib/sys/timer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "lib/cmn/msg.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "platform/clock.h"
#include "platform/thread.h"

std::atomic<int> timerrate{0};
std::atomic<int> &timerhz = timerrate;
std::atomic<uint32_t> timerticks{0};
std::atomic<uint32_t> &tickcount = timerticks;
std::atomic<uint32_t> systemticks{0};
std::atomic<uint64_t> cpuspeedhz{0};
TIMERFUNC timerlist[TIMER_MAX];

// The rate the threads test; cleared to stop them.
static std::atomic<int> runningrate{0};
static std::atomic<int> listlockcount{0};

// The event chain: owned by inittimer until the event thread starts, then
// by the event thread alone until stoptimer has joined it.
static uint32_t step;      // ms per tick, 16.16
static uint32_t remainder; // the fraction carried to the next tick
static uint32_t due;       // the millisecond count at which the next tick is due
static uint32_t firetime;  // when the next event fires
// Joined by stoptimer; should the process end without it (stoptimer taken
// off the exit list), let the thread go rather than abort in the teardown.
static struct EVENTTHREADSTRUCT {
    std::thread thread;
    ~EVENTTHREADSTRUCT()
    {
        if (thread.joinable())
            thread.detach();
    }
} eventthread;
// The running event thread's stop word; each thread has its own, so that a
// thread left to end by itself (the timer restarted from an event it runs)
// never takes the next thread's word for its own.
static std::shared_ptr<std::atomic<int>> eventstop;
static const PLATCLOCKSTRUCT *pacingclock = &platclockreal; // the clock it runs on
// Set by the event thread as it first runs: inittimer's start-up limit
// counts from then.
static std::atomic<int> eventran{0};

static uint32_t steadymilliseconds(void)
{
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return (uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

uint32_t (*timerstartclock)(void) = steadymilliseconds;
void (*timerevententry)(void) = nullptr;

// The threads' events, published and closed under wakelock so that the
// callback never signals a closed one.
static std::mutex wakelock;
static std::condition_variable readywake;
static EVENTSTRUCT *timerevent = nullptr;
static EVENTSTRUCT *serviceevent = nullptr;
std::atomic<uint32_t> timerevents{0};
static EVENTSTRUCT *secondaryevent = nullptr;
static int timerready = 0, serviceready = 0, secondaryready = 0;

// Lockstep (virtual clock): the event thread waits until passes catches up
// with wakes.
static std::mutex passlock;
static std::condition_variable passwake;
static uint64_t wakes = 0, passes = 0;

// Waits sleep until the next tick rather than spin.
static std::mutex ticklock;
static std::condition_variable tickwake;
static std::atomic<int> tickwaiters{0};

// The timer list; runningfunction is the function the timer thread is in.
static std::mutex listlock;
static std::condition_variable listidle;
static TIMERFUNC runningfunction = nullptr;

static THREADSTRUCT timerthread;
static thread_local int ontimerthread = 0;
static thread_local int inalarm = 0; // running an event on a clock's alarm
// How often the calling thread has begun pacing the clock and not ended;
// it is one of the clock's pacers while this is above 0.
static thread_local int tickpacer = 0;
static std::atomic<int> timergeneration{0};
// Serialises starting and stopping (inittimer stops first, hence recursive).
static std::recursive_mutex timercontrol;
static int stopregistered = 0;

static std::atomic<uint32_t> ticktarget{0};
static std::atomic<uint32_t> lastelapsed{0};

// A thread record of ours that may still hold a thread: join it, or, on
// that very thread, let it go to free itself when it ends.
static void reapthread(THREADSTRUCT *record)
{
    if (record->handle == nullptr)
        return;
    if (ismainthread(record))
        closeobject(record->handle);
    else
        removethread(record);
    record->handle = nullptr;
}

// Wakes the event thread's wait for a pass. Taking the lock first means a
// change made just before cannot slip between its look and its sleep.
static void wakepasswaiter(void)
{
    { std::lock_guard<std::mutex> hold(passlock); }
    passwake.notify_all();
}

static void waketickwaiters(void)
{
    std::lock_guard<std::mutex> hold(ticklock);
    tickwake.notify_all();
}

// ---------------------------------------------------------------- callback

// The next event's due time and firing time, by the exact step.
static void nextevent(void)
{
    remainder += step;
    due += remainder >> 16;
    remainder &= 0xFFFF;
    if (runningrate.load() != 0) {
        uint32_t now = pacingclock->milliseconds();
        int32_t delay = (int32_t)(due - now - 1);
        if (delay < 1) {
            if (delay < -1000) // more than a second behind: start afresh
                due = now + 1;
            delay = 1;
        }
        firetime = now + (uint32_t)delay;
    }
}

static void timercallback(const std::atomic<int> *stop)
{
    nextevent();
    uint64_t mywake = 0;
    timerevents.fetch_add(1);
    {
        std::lock_guard<std::mutex> hold(wakelock);
        if (timerevent != nullptr && listlockcount.load() == 0) {
            if (pacingclock->lockstep) {
                std::lock_guard<std::mutex> count(passlock);
                mywake = ++wakes;
            }
            signalevent(timerevent);
        }
        if (serviceevent != nullptr)
            signalevent(serviceevent);
        if (secondaryevent != nullptr)
            signalevent(secondaryevent);
    }
    if (mywake != 0) {
        std::unique_lock<std::mutex> hold(passlock);
        passwake.wait(hold, [&] { return passes >= mywake || runningrate.load() == 0 || stop->load() != 0; });
    }
}

// Counted as a pacer by inittimer before it starts (see there).
static void eventthreadmain(std::shared_ptr<std::atomic<int>> stop)
{
    if (timerevententry != nullptr)
        timerevententry();
    eventran.store(1);
    const PLATCLOCKSTRUCT *clock = pacingclock;
    while (stop->load() == 0) {
        if (clock->paceidle != nullptr) {
            clock->paceidle(stop.get());
            continue;
        }
        if (!clock->paceuntil(firetime, stop.get()))
            continue;
        if (runningrate.load() == 0)
            break;
        timercallback(stop.get());
    }
    clock->paceend();
}

// ---------------------------------------------------------------- threads

// Runs the listed functions in slot order. A function taken off the list
// during the pass is not called; removetimer waits for one that is running.
static void runtimerlist(void)
{
    TIMERFUNC pass[TIMER_MAX];
    {
        std::lock_guard<std::mutex> hold(listlock);
        for (int i = 0; i < TIMER_MAX; i++)
            pass[i] = timerlist[i];
    }
    for (int i = 0; i < TIMER_MAX && pass[i] != nullptr; i++) {
        {
            std::lock_guard<std::mutex> hold(listlock);
            int listed = 0;
            for (int j = 0; j < TIMER_MAX && !listed; j++)
                listed = timerlist[j] == pass[i];
            if (!listed)
                continue;
            runningfunction = pass[i];
        }
        pass[i]();
        {
            std::lock_guard<std::mutex> hold(listlock);
            runningfunction = nullptr;
        }
        listidle.notify_all();
    }
}

static void timerthreadmain(void)
{
    ontimerthread = 1;
    int generation = timergeneration.load();
    EVENTSTRUCT *event = createevent();
    {
        std::lock_guard<std::mutex> hold(wakelock);
        timerevent = event;
        timerready = 1;
    }
    readywake.notify_all();
    while (event != nullptr) {
        if (waitevent(event) == nullptr || runningrate.load() == 0)
            break;
        timerticks++;
        systemticks++;
        runtimerlist();
        if (generation != timergeneration.load())
            break; // a function restarted the timer: the pass count is the new thread's
        {
            std::lock_guard<std::mutex> hold(passlock);
            passes++;
        }
        passwake.notify_all();
        if (tickwaiters.load() != 0)
            waketickwaiters();
    }
    {
        std::lock_guard<std::mutex> hold(wakelock);
        if (timerevent == event)
            timerevent = nullptr;
        closeobject(event);
    }
    // A timer restarted from one of its own functions has a new thread by
    // now; only the current thread's end stops the rate.
    if (generation == timergeneration.load())
        timerrate.store(0);
    wakepasswaiter();
    waketickwaiters();
}

// Waits until the thread has made its event (or given up), so that the
// first tick is never lost.
static void awaitready(int *ready)
{
    std::unique_lock<std::mutex> hold(wakelock);
    readywake.wait(hold, [&] { return *ready != 0; });
}

static void alarmevent(void);

// ---------------------------------------------------------------- start, stop

void stoptimer(void)
{
    std::lock_guard<std::recursive_mutex> control(timercontrol);
    if (runningrate.load() != 0 || eventthread.thread.joinable()) {
        runningrate.store(0);
        timerrate.store(0);
        // The alarm's run in progress ends first (unless this is that run).
        if (pacingclock->setalarm != nullptr)
            pacingclock->setalarm(0, nullptr);
        if (eventstop != nullptr)
            eventstop->store(1);
        pacingclock->pacewake();
        wakepasswaiter();
        if (eventthread.thread.joinable()) {
            // An event run on the event thread itself stopped the timer:
            // the thread ends by itself once the run is over.
            if (eventthread.thread.get_id() == std::this_thread::get_id())
                eventthread.thread.detach();
            else
                eventthread.thread.join();
        }
        eventstop = nullptr;
        {
            std::lock_guard<std::mutex> hold(wakelock);
            if (timerevent != nullptr)
                signalevent(timerevent);
        }
        // On the timer thread itself (a timer function stopping the timer)
        // the thread ends when the function returns.
        if (!ontimerthread)
            reapthread(&timerthread);
    }
    listlockcount.store(0);
    timeraborthook = nullptr;
    remainder = 0;
    waketickwaiters();
}

// The new event thread's place among the clock's pacers, taken before the
// old thread gives up its own: a timer restarted from one of its functions
// must never leave a virtual clock without a pacer, or a test's advance
// would run on past ticks still to come.
struct PACESTRUCT {
    const PLATCLOCKSTRUCT *clock;
    int held;
    explicit PACESTRUCT(const PLATCLOCKSTRUCT *c) : clock(c), held(1) { clock->pacebegin(); }
    ~PACESTRUCT()
    {
        if (held)
            clock->paceend();
    }
};

void inittimer(int rate)
{
    std::lock_guard<std::recursive_mutex> control(timercontrol);
    PACESTRUCT pace(platclock);
    stoptimer();
    if (rate == 0)
        rate = 100;
    if (rate < 1 || rate > 10000) {
        FATAL("win\\inittmr", "inittimer - BAD TIMER FREQUENCY SPECIFIED %d\n", rate);
        rate = 100;
    }
    step = 65536000u / (uint32_t)rate;
    remainder = 0;
    timerticks = 0;
    if (step < 65536) {
        FATAL("win\\inittmr", "inittimer - MULTIMEDIA TIMER CANNOT SUPPORT THIS FREQUENCY.\n");
        return;
    }

    reapthread(&timerthread);
    timergeneration++;
    {
        std::lock_guard<std::mutex> hold(wakelock);
        timerready = 0;
    }
    {
        std::lock_guard<std::mutex> hold(passlock);
        wakes = passes = 0;
    }
    runningrate.store(rate);
    if (!createthread(timerthreadmain, 0, 2, -1, &timerthread)) {
        runningrate.store(0);
        FATAL("win\\inittmr", "inittimer - FAILED TO CREATE TIMER THREAD.\n");
        return;
    }
    awaitready(&timerready);
    if (!stopregistered) {
        stopregistered = 1;
        addexitfunc(stoptimer);
    }
    timerrate.store(rate);

    // The first event: run the callback here, with the list locked so that
    // it does not count a tick, then leave the chain to the event thread
    // (or to the clock's alarm).
    uint32_t seen = systemticks.load();
    listlockcount.store(1);
    pacingclock = pace.clock;
    due = pacingclock->milliseconds();
    eventstop = std::make_shared<std::atomic<int>>(0);
    if (pacingclock->setalarm != nullptr)
        alarmevent();
    else
        timercallback(eventstop.get());
    listlockcount.store(0);
    eventran.store(0);
    if (!platstartthread(&eventthread.thread, eventthreadmain, eventstop)) {
        stoptimer();
        FATAL("win\\inittmr", "inittimer - FAILED TO CREATE TIMER THREAD.\n");
        return;
    }
    pace.held = 0; // the event thread has it now

    // A timer that does not tick is of no use to anyone: every wait would
    // hang. Give it five times the rate in milliseconds, five ticks, and at
    // least a second, whichever is longest (five times the rate alone would
    // give up on a slow timer before its first tick). The time counts from
    // the event thread's first run: on a busy machine the system may leave
    // a new thread waiting for longer than that, and a thread not yet run
    // is no dead timer, so it is waited for. A virtual clock run by hand
    // ticks only when told, and counts as started once its event thread
    // waits for time.
    int limit = 5 * rate;
    if (limit < 5 * 1000 / rate)
        limit = 5 * 1000 / rate;
    if (limit < 1000)
        limit = 1000;
    uint32_t start = timerstartclock();
    while (systemticks.load() == seen && !pacingclock->parked()) {
        uint32_t now = timerstartclock();
        if (eventran.load() == 0)
            start = now;
        else if ((int32_t)(now - start) > limit) {
            stoptimer();
            FATAL("win\\inittmr", "inittimer - TIMER DID NOT START.\n");
            return;
        }
        // A thread that paces the clock holds it still until it waits.
        if (tickpacer > 0)
            waitnexttick(seen);
        else
            sleepms(1);
    }
    timeraborthook = cleartimerlist;
}

// ---------------------------------------------------------------- the list

void addtimer(TIMERFUNC function)
{
    {
        std::lock_guard<std::mutex> hold(listlock);
        int empty = -1;
        for (int i = 0; i < TIMER_MAX; i++) {
            if (timerlist[i] == function)
                return;
            if (timerlist[i] == nullptr && empty < 0)
                empty = i;
        }
        if (empty >= 0) {
            timerlist[empty] = function;
            return;
        }
    }
    FATAL("win\\timer", "addtimer - LIST FULL.  MAX %d ENTRIES\n", TIMER_MAX);
}

void removetimer(TIMERFUNC function)
{
    std::unique_lock<std::mutex> hold(listlock);
    int i = 0;
    while (i < TIMER_MAX && timerlist[i] != function)
        i++;
    if (i == TIMER_MAX || function == nullptr)
        return;
    for (; i < TIMER_MAX - 1; i++)
        timerlist[i] = timerlist[i + 1];
    timerlist[TIMER_MAX - 1] = nullptr;
    if (!ontimerthread && !inalarm)
        listidle.wait(hold, [&] { return runningfunction != function; });
}

int counttimers(void)
{
    std::lock_guard<std::mutex> hold(listlock);
    int n = 0;
    while (n < TIMER_MAX && timerlist[n] != nullptr)
        n++;
    return n;
}

void locktimer(void)
{
    listlockcount++;
}

void unlocktimer(void)
{
    int count = listlockcount.load();
    while (count > 0 && !listlockcount.compare_exchange_weak(count, count - 1)) {
    }
}

void cleartimerlist(void)
{
    std::lock_guard<std::mutex> hold(listlock);
    for (int i = 0; i < TIMER_MAX; i++)
        timerlist[i] = nullptr;
}

// ---------------------------------------------------------------- service

static std::atomic<TIMERFUNC> servicefunction{nullptr};
static THREADSTRUCT servicethread;
static std::mutex servicelock;

static void servicethreadmain(void)
{
    EVENTSTRUCT *event = createevent();
    {
        std::lock_guard<std::mutex> hold(wakelock);
        serviceevent = event;
        serviceready = 1;
    }
    readywake.notify_all();
    // Once at start, then once per timer event.
    while (event != nullptr) {
        TIMERFUNC function = servicefunction.load();
        if (function == nullptr)
            break;
        function();
        if (waitevent(event) == nullptr)
            break;
    }
    std::lock_guard<std::mutex> hold(wakelock);
    if (serviceevent == event)
        serviceevent = nullptr;
    closeobject(event);
}

void settimerservice(TIMERFUNC function)
{
    THREADSTRUCT ending = {};
    {
        std::lock_guard<std::mutex> hold(servicelock);
        servicefunction.store(function);
        if (function != nullptr) {
            if (servicethread.handle != nullptr)
                return; // running: it calls the new function from its next event
            {
                std::lock_guard<std::mutex> ready(wakelock);
                serviceready = 0;
            }
            // A thread that cannot be made leaves nothing to wait for.
            if (createthread(servicethreadmain, 0, 3, -1, &servicethread))
                awaitready(&serviceready);
            return;
        }
        if (servicethread.handle == nullptr)
            return;
        {
            std::lock_guard<std::mutex> wake(wakelock);
            if (serviceevent != nullptr)
                signalevent(serviceevent);
        }
        ending = servicethread;
        servicethread.handle = nullptr;
    }
    reapthread(&ending); // outside the lock: the function may be calling us
}

// ---------------------------------------------------------------- secondary
//
// The list is guarded by the secondary mutex, which the thread holds while
// it calls the callbacks; starting and stopping go under it too. The mutex
// is made once and kept, so no thread ever enters a freed one. Each start
// and stop moves the generation on; a thread whose generation has passed
// leaves.

static TIMERFUNC secondarylist[SECONDARYTIMER_MAX];
static std::atomic<MUTEXSTRUCT *> secondarymutex{nullptr};
static std::once_flag secondarymade;
static std::atomic<int> secondarygeneration{0};
static int secondaryrunning = 0; // under the secondary mutex
static THREADSTRUCT secondarythread;
static int secondaryexitregistered = 0;

struct SECONDARYHOLD {
    MUTEXSTRUCT *mutex;
    explicit SECONDARYHOLD(MUTEXSTRUCT *m) : mutex(m) { entermutex(mutex); }
    ~SECONDARYHOLD() { leavemutex(mutex); }
};

static MUTEXSTRUCT *secondaryguard(void)
{
    std::call_once(secondarymade, [] { secondarymutex.store(getmutex()); });
    return secondarymutex.load();
}

static void secondarythreadmain(void)
{
    int generation = secondarygeneration.load();
    EVENTSTRUCT *event = createevent();
    {
        std::lock_guard<std::mutex> hold(wakelock);
        secondaryevent = event;
        secondaryready = 1;
    }
    readywake.notify_all();
    while (event != nullptr) {
        if (waitevent(event) == nullptr || generation != secondarygeneration.load())
            break;
        SECONDARYHOLD hold(secondarymutex.load());
        if (generation != secondarygeneration.load())
            break;
        for (int i = 0; i < SECONDARYTIMER_MAX && secondarylist[i] != nullptr; i++)
            secondarylist[i]();
    }
    std::lock_guard<std::mutex> hold(wakelock);
    if (secondaryevent == event)
        secondaryevent = nullptr;
    closeobject(event);
}

// Under the secondary mutex.
static void startsecondary(void)
{
    if (!secondaryexitregistered) {
        secondaryexitregistered = 1;
        addexitfunc(winstoptimer);
    }
    reapthread(&secondarythread);
    secondarygeneration++;
    {
        std::lock_guard<std::mutex> hold(wakelock);
        secondaryready = 0;
    }
    if (!createthread(secondarythreadmain, 0, 2, -1, &secondarythread)) {
        FATAL("win\\timer", "wininittimer - FAILED TO CREATE SECONDARY TIMER`S THREAD.\n");
        return;
    }
    secondaryrunning = 1;
    awaitready(&secondaryready);
}

// Under the secondary mutex: tells the thread to go and hands back its
// record, to be joined once the mutex is left (the thread needs it to end).
static THREADSTRUCT stopsecondary(void)
{
    THREADSTRUCT ending = {};
    if (!secondaryrunning)
        return ending;
    secondaryrunning = 0;
    secondarygeneration++;
    {
        std::lock_guard<std::mutex> hold(wakelock);
        if (secondaryevent != nullptr)
            signalevent(secondaryevent);
    }
    ending = secondarythread;
    secondarythread.handle = nullptr;
    return ending;
}

void wininittimer(void)
{
    MUTEXSTRUCT *guard = secondaryguard();
    if (guard == nullptr)
        return;
    SECONDARYHOLD hold(guard);
    if (!secondaryrunning)
        startsecondary();
}

void winstoptimer(void)
{
    MUTEXSTRUCT *guard = secondaryguard();
    if (guard == nullptr)
        return;
    THREADSTRUCT ending;
    {
        SECONDARYHOLD hold(guard);
        for (int i = 0; i < SECONDARYTIMER_MAX; i++)
            secondarylist[i] = nullptr;
        ending = stopsecondary();
    }
    reapthread(&ending);
}

void addsecondarytimer(TIMERFUNC function)
{
    MUTEXSTRUCT *guard = secondaryguard();
    if (guard == nullptr || function == nullptr)
        return;
    SECONDARYHOLD hold(guard);
    if (!secondaryrunning)
        startsecondary();
    int empty = -1;
    for (int i = 0; i < SECONDARYTIMER_MAX; i++) {
        if (secondarylist[i] == function)
            return;
        if (secondarylist[i] == nullptr && empty < 0)
            empty = i;
    }
    if (empty >= 0) // a full list ignores the request
        secondarylist[empty] = function;
}

void removesecondarytimer(TIMERFUNC function)
{
    MUTEXSTRUCT *guard = secondaryguard();
    if (guard == nullptr)
        return;
    THREADSTRUCT ending = {};
    {
        SECONDARYHOLD hold(guard);
        int i = 0;
        while (i < SECONDARYTIMER_MAX && secondarylist[i] != function)
            i++;
        if (i < SECONDARYTIMER_MAX && function != nullptr) {
            for (; i < SECONDARYTIMER_MAX - 1; i++)
                secondarylist[i] = secondarylist[i + 1];
            secondarylist[SECONDARYTIMER_MAX - 1] = nullptr;
        }
        if (secondarylist[0] == nullptr)
            ending = stopsecondary();
    }
    reapthread(&ending);
}

// ---------------------------------------------------------------- alarm

// One event on the clock's alarm, on the thread that moved the clock to it:
// what the event thread, the timer thread, the service thread and the
// secondary thread do for an event on the real clock, in that order. The
// first event (inittimer's, with the list locked) counts no tick. The
// alarm is armed again for the next event unless the timer stopped or was
// restarted meanwhile.
static void alarmevent(void)
{
    int generation = timergeneration.load();
    int was = inalarm;
    inalarm = 1;
    nextevent();
    timerevents.fetch_add(1);
    if (listlockcount.load() == 0 && runningrate.load() != 0) {
        timerticks++;
        systemticks++;
        runtimerlist();
    }
    if (generation == timergeneration.load() && runningrate.load() != 0) {
        TIMERFUNC service = servicefunction.load();
        if (service != nullptr)
            service();
        MUTEXSTRUCT *guard = secondarymutex.load();
        if (guard != nullptr) {
            SECONDARYHOLD hold(guard);
            if (secondaryrunning)
                for (int i = 0; i < SECONDARYTIMER_MAX && secondarylist[i] != nullptr; i++)
                    secondarylist[i]();
        }
    }
    if (tickwaiters.load() != 0)
        waketickwaiters();
    inalarm = was;
    if (generation == timergeneration.load() && runningrate.load() != 0)
        pacingclock->setalarm(firetime, alarmevent);
}

// ---------------------------------------------------------------- tick word

// A short limit: the tick word may be reset under us, and the caller looks
// again anyway.

void timerpacebegin(void)
{
    if (tickpacer > 0) {
        tickpacer++;
        return;
    }
    if (platclock->pacealarm == nullptr)
        return;
    platclock->pacebegin();
    tickpacer = 1;
}

void timerpaceend(void)
{
    if (tickpacer <= 0)
        return;
    if (--tickpacer == 0)
        platclock->paceend();
}

int timerpacing(void)
{
    return tickpacer > 0;
}

void waitnexttick(uint32_t seen)
{
    // Every wait for time comes here, those that run no system tasks too.
    endonstopsignal();
    // On a clock with an alarm the waiting thread sleeps as one of its
    // pacers (for the wait, unless it paces anyway) until the next event
    // has run.
    const PLATCLOCKSTRUCT *clock = platclock;
    if (clock->pacealarm != nullptr && runningrate.load() != 0) {
        if (systemticks.load() == seen)
            clock->pacealarm(tickpacer > 0, nullptr);
        return;
    }
    tickwaiters++;
    {
        std::unique_lock<std::mutex> hold(ticklock);
        tickwake.wait_for(hold, std::chrono::milliseconds(50),
                          [&] { return systemticks.load() != seen || runningrate.load() == 0; });
    }
    tickwaiters--;
}

uint32_t getticks(void)
{
    return timerticks.load();
}

int32_t ticksince(uint32_t tick)
{
    return (int32_t)(timerticks.load() - tick);
}

uint32_t tickselapsed(void)
{
    uint32_t now = timerticks.load();
    return now - lastelapsed.exchange(now);
}

void resetticks(void)
{
    timerticks = 0;
}

uint32_t setticktarget(int ticks)
{
    uint32_t target = timerticks.load() + (uint32_t)ticks;
    ticktarget.store(target);
    return target;
}

int32_t waitticktarget(void)
{
    for (;;) {
        uint32_t seen = systemticks.load();
        int32_t left = (int32_t)(timerticks.load() - ticktarget.load());
        if (left >= 0 || runningrate.load() == 0)
            return left;
        waitnexttick(seen);
    }
}

// A signed difference, like the waits, so that the wrap of the tick word
// does not turn a target just ahead into one long passed.
int ticktargetreached(void)
{
    return (int32_t)(timerticks.load() - ticktarget.load()) >= 0;
}

int32_t waitticks(int ticks)
{
    uint32_t target = timerticks.load() + (uint32_t)ticks;
    for (;;) {
        uint32_t seen = systemticks.load();
        runsystemtasks(0);
        int32_t left = (int32_t)(timerticks.load() - target);
        if (left >= 0 || runningrate.load() == 0)
            return left;
        waitnexttick(seen);
    }
}

uint32_t getmilliseconds(void)
{
    return platclock->milliseconds();
}
