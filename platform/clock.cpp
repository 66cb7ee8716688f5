// The real and the virtual clock.
#include "platform/clock.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sched.h>

// ---------------------------------------------------------------- real

static std::mutex reallock;
static std::condition_variable realwake;

static uint32_t realmilliseconds(void)
{
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return (uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

static void realpacebegin(void) {}
static void realpaceend(void) {}

static int realpaceuntil(uint32_t due, const std::atomic<int> *stop)
{
    std::unique_lock<std::mutex> hold(reallock);
    for (;;) {
        if (stop != nullptr && stop->load() != 0)
            return 0;
        // The count is whole milliseconds of the steady clock: the deadline
        // is the steady time at which the count becomes due.
        auto now = std::chrono::steady_clock::now();
        int64_t nowms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        int32_t left = (int32_t)(due - (uint32_t)nowms);
        if (left <= 0)
            return 1;
        std::chrono::steady_clock::time_point deadline{std::chrono::milliseconds(nowms + left)};
        realwake.wait_until(hold, deadline);
    }
}

static void realpacewake(void)
{
    std::lock_guard<std::mutex> hold(reallock);
    realwake.notify_all();
}

static int realparked(void)
{
    return 0;
}

const PLATCLOCKSTRUCT platclockreal = {
    "real", realmilliseconds, realpacebegin, realpaceend, realpaceuntil, realpacewake, realparked, 0,
};

// ---------------------------------------------------------------- virtual
//
// Time moves only while every pacer sleeps: then it jumps to the earliest
// deadline and wakes the pacers due, and waits for them to sleep again. So
// however fast it runs, every deadline is met at its exact time and in order.

struct SLEEPERSTRUCT {
    uint32_t due;
    int woken;
    SLEEPERSTRUCT *next;
};

static std::mutex vlock;
static std::condition_variable vwake;
static std::atomic<uint32_t> vnow{0};
static int vmanual = 0;
static int vpacers = 0;
static int vsleeping = 0;
static SLEEPERSTRUCT *vsleepers = nullptr;

static int allasleep(void)
{
    return vsleeping >= vpacers;
}

// Moves time to the earliest deadline not after limit (when that is ahead)
// and wakes every sleeper due by then. 0 when no deadline was in reach.
static int vfirenext(int uselimit, uint32_t limit)
{
    if (vsleepers == nullptr)
        return 0;
    uint32_t now = vnow.load();
    uint32_t earliest = vsleepers->due;
    for (SLEEPERSTRUCT *s = vsleepers->next; s != nullptr; s = s->next)
        if ((int32_t)(s->due - now) < (int32_t)(earliest - now))
            earliest = s->due;
    if (uselimit && (int32_t)(earliest - limit) > 0)
        return 0;
    if ((int32_t)(earliest - now) > 0)
        vnow.store(earliest);
    now = vnow.load();
    SLEEPERSTRUCT **link = &vsleepers;
    while (*link != nullptr) {
        SLEEPERSTRUCT *s = *link;
        if ((int32_t)(s->due - now) <= 0) {
            *link = s->next;
            s->woken = 1;
            vsleeping--;
        } else {
            link = &s->next;
        }
    }
    vwake.notify_all();
    return 1;
}

// Run free: whenever the last pacer falls asleep, time jumps on.
static void vrunfree(void)
{
    if (!vmanual && vpacers > 0 && allasleep())
        vfirenext(0, 0);
}

static uint32_t virtualmilliseconds(void)
{
    return vnow.load();
}

static void virtualpacebegin(void)
{
    std::lock_guard<std::mutex> hold(vlock);
    vpacers++;
}

static void virtualpaceend(void)
{
    std::lock_guard<std::mutex> hold(vlock);
    vpacers--;
    vwake.notify_all();
    vrunfree();
}

static int virtualpaceuntil(uint32_t due, const std::atomic<int> *stop)
{
    std::unique_lock<std::mutex> hold(vlock);
    if (stop != nullptr && stop->load() != 0)
        return 0;
    if ((int32_t)(due - vnow.load()) <= 0)
        return 1;
    SLEEPERSTRUCT self = {due, 0, vsleepers};
    vsleepers = &self;
    vsleeping++;
    vwake.notify_all(); // an advance may be waiting for everyone to sleep
    vrunfree();
    vwake.wait(hold, [&] { return self.woken != 0 || (stop != nullptr && stop->load() != 0); });
    if (self.woken)
        return 1;
    for (SLEEPERSTRUCT **link = &vsleepers; *link != nullptr; link = &(*link)->next)
        if (*link == &self) {
            *link = self.next;
            break;
        }
    vsleeping--;
    vwake.notify_all();
    return 0;
}

static void virtualpacewake(void)
{
    std::lock_guard<std::mutex> hold(vlock);
    vwake.notify_all();
}

static int virtualparked(void)
{
    std::lock_guard<std::mutex> hold(vlock);
    return vmanual && vpacers > 0 && allasleep();
}

const PLATCLOCKSTRUCT platclockvirtual = {
    "virtual", virtualmilliseconds, virtualpacebegin, virtualpaceend, virtualpaceuntil, virtualpacewake,
    virtualparked, 1,
};

void virtualclockreset(uint32_t start, int manual)
{
    std::lock_guard<std::mutex> hold(vlock);
    vnow.store(start);
    vmanual = manual != 0;
}

void virtualclockadvance(uint32_t ms)
{
    std::unique_lock<std::mutex> hold(vlock);
    if (!vmanual)
        return;
    uint32_t target = vnow.load() + ms;
    for (;;) {
        vwake.wait(hold, [] { return allasleep(); });
        if (!vfirenext(1, target))
            break;
    }
    vnow.store(target);
}

uint32_t virtualclocknow(void)
{
    return vnow.load();
}

// ---------------------------------------------------------------- choice

const PLATCLOCKSTRUCT *platclock = &platclockreal;

// Under the virtual clock the program's threads run in lockstep, one at a
// time, handing the clock to each other thousands of times a second. On one
// processor a hand-off is a plain switch; spread over several, each is a
// wake-up across processors that costs far more (a whole game took 23 s
// instead of 4 on an idle eight-processor machine, and many minutes on a
// busy two-processor one). So the calling thread, and every thread started
// after it, stays on the processor it is running on now.
static void keeponeprocessor(void)
{
    int here = sched_getcpu();
    if (here < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    sched_setaffinity(0, sizeof one, &one);
}

int platclockselect(const char *name)
{
    if (name == nullptr)
        return 0;
    if (strcmp(name, "real") == 0) {
        platclock = &platclockreal;
        return 1;
    }
    if (strcmp(name, "virtual") == 0) {
        if (platclock != &platclockvirtual)
            keeponeprocessor();
        platclock = &platclockvirtual;
        return 1;
    }
    return 0;
}

int platclockfromenv(void)
{
    const char *name = getenv("LB_CLOCK");
    if (name == nullptr || name[0] == 0) {
        platclock = &platclockreal;
        return 1;
    }
    if (platclockselect(name))
        return 1;
    platclock = &platclockreal;
    return 0;
}
