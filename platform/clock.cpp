// The real and the virtual clock.
#include "platform/clock.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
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
    nullptr, nullptr, nullptr, realpaceuntil,
};

// ---------------------------------------------------------------- virtual
//
// Time moves only while every pacer sleeps: then it jumps to the earliest
// deadline and wakes the pacers due, or runs the alarm when that comes
// first. So however fast it runs, every deadline is met at its exact time
// and in order. The thread that finds everyone asleep moves the clock
// itself, running the alarm on its own thread: a pacer that waits for the
// next tick costs no hand-off between threads.

// What a sleeper waits for: a due time (SLEEP_FIRST: a due time at which
// it wakes alone, before the alarm and the others due then), the alarm's
// next run, or only its stop word.
enum { SLEEP_DUE, SLEEP_ALARM, SLEEP_IDLE, SLEEP_FIRST };

struct SLEEPERSTRUCT {
    uint32_t due;
    int kind;           // a due time, the alarm's next run, or only its stop word
    uint64_t firedseen; // the alarm's runs when it fell asleep

    int woken;
    std::condition_variable wake;
    SLEEPERSTRUCT *next;
};

static std::mutex vlock;
static std::condition_variable vidle; // an advance by hand waits on it
static std::atomic<uint32_t> vnow{0};
static int vmanual = 0;
static int vpacers = 0;
static int vsleeping = 0;
static int vadvancing = 0;
static SLEEPERSTRUCT *vsleepers = nullptr;
// The alarm: its function (null when none is set) and due time; moving is
// set while a thread moves the clock outside the lock (running the alarm).
static void (*valarm)(void) = nullptr;
static uint32_t valarmdue = 0;
static uint64_t vfired = 0;
static int vmoving = 0;
static std::condition_variable vmoved; // the alarm's run is over
static thread_local int inalarm = 0;

static int allasleep(void)
{
    return vsleeping >= vpacers;
}

static void wakesleeper(SLEEPERSTRUCT *s, SLEEPERSTRUCT *self)
{
    s->woken = 1;
    vsleeping--;
    if (s != self)
        s->wake.notify_one();
}

// Takes every sleeper that is due now, or that waits for an alarm run that
// has come, off the list.
static void wakedue(SLEEPERSTRUCT *self)
{
    uint32_t now = vnow.load();
    SLEEPERSTRUCT **link = &vsleepers;
    while (*link != nullptr) {
        SLEEPERSTRUCT *s = *link;
        int due = s->kind == SLEEP_ALARM                     ? (vfired != s->firedseen || valarm == nullptr)
                  : s->kind == SLEEP_DUE || s->kind == SLEEP_FIRST ? (int32_t)(s->due - now) <= 0
                                                                     : 0;
        if (due) {
            *link = s->next;
            wakesleeper(s, self);
        } else {
            link = &s->next;
        }
    }
}

// Wakes the sleepers that wake first at the time now, and only them.
static void wakefirst(SLEEPERSTRUCT *self)
{
    uint32_t now = vnow.load();
    SLEEPERSTRUCT **link = &vsleepers;
    while (*link != nullptr) {
        SLEEPERSTRUCT *s = *link;
        if (s->kind == SLEEP_FIRST && (int32_t)(s->due - now) <= 0) {
            *link = s->next;
            wakesleeper(s, self);
        } else {
            link = &s->next;
        }
    }
}

// One step of the clock, under the lock (hold), toward the earliest
// deadline not after limit (when uselimit): the sleepers that wake first
// when they are due no later than anything else (alone: the rest due then
// waits for the next step, once they sleep again); else the alarm when it
// comes first (also on a tie: a pacer due at the same time sees the tick
// counted), else the sleepers due then. 0 when nothing was in reach.
static int vstep(std::unique_lock<std::mutex> &hold, SLEEPERSTRUCT *self, int uselimit, uint32_t limit)
{
    uint32_t now = vnow.load();
    int have = 0, havefirst = 0;
    uint32_t earliest = 0, earliestfirst = 0;
    for (SLEEPERSTRUCT *s = vsleepers; s != nullptr; s = s->next) {
        if (s->kind == SLEEP_FIRST) {
            if (!havefirst || (int32_t)(s->due - now) < (int32_t)(earliestfirst - now))
                earliestfirst = s->due;
            havefirst = 1;
        }
        if (s->kind != SLEEP_DUE && s->kind != SLEEP_FIRST)
            continue;
        if (!have || (int32_t)(s->due - now) < (int32_t)(earliest - now))
            earliest = s->due;
        have = 1;
    }
    if (havefirst && earliestfirst == earliest &&
        (valarm == nullptr || (int32_t)(earliestfirst - now) <= (int32_t)(valarmdue - now))) {
        if (uselimit && (int32_t)(earliestfirst - limit) > 0)
            return 0;
        if ((int32_t)(earliestfirst - now) > 0)
            vnow.store(earliestfirst);
        wakefirst(self);
        return 1;
    }
    int alarm = valarm != nullptr && (!have || (int32_t)(valarmdue - now) <= (int32_t)(earliest - now));
    uint32_t when = alarm ? valarmdue : earliest;
    if (!alarm && !have)
        return 0;
    if (uselimit && (int32_t)(when - limit) > 0)
        return 0;
    if ((int32_t)(when - now) > 0)
        vnow.store(when);
    if (alarm) {
        void (*function)(void) = valarm;
        valarm = nullptr; // the function sets it again for its next run
        vmoving = 1;
        hold.unlock();
        inalarm = 1;
        function();
        inalarm = 0;
        hold.lock();
        vmoving = 0;
        vfired++;
        vmoved.notify_all();
    }
    wakedue(self);
    return 1;
}

// The wait of one pacer; it moves the clock whenever it finds every pacer
// asleep and nobody else moving it.
static int vsleep(std::unique_lock<std::mutex> &hold, SLEEPERSTRUCT *self, const std::atomic<int> *stop)
{
    self->next = vsleepers;
    vsleepers = self;
    vsleeping++;
    if (vadvancing && allasleep())
        vidle.notify_all();
    for (;;) {
        if (self->woken)
            return 1;
        if (stop != nullptr && stop->load() != 0)
            break;
        if (!vmanual && !vmoving && allasleep()) {
            if (vstep(hold, self, 0, 0))
                continue;
        }
        self->wake.wait(hold);
    }
    for (SLEEPERSTRUCT **link = &vsleepers; *link != nullptr; link = &(*link)->next)
        if (*link == self) {
            *link = self->next;
            break;
        }
    vsleeping--;
    return 0;
}

// Someone must move the clock once every pacer sleeps: a sleeper is woken
// to look (the earliest one, though any would do).
static void vkick(void)
{
    if (vadvancing)
        vidle.notify_all();
    if (!vmanual && !vmoving && vsleepers != nullptr && allasleep())
        vsleepers->wake.notify_one();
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
    vkick();
}

static int virtualpaceuntil(uint32_t due, const std::atomic<int> *stop)
{
    std::unique_lock<std::mutex> hold(vlock);
    if (stop != nullptr && stop->load() != 0)
        return 0;
    if ((int32_t)(due - vnow.load()) <= 0)
        return 1;
    SLEEPERSTRUCT self;
    self.due = due;
    self.kind = SLEEP_DUE;
    self.firedseen = 0;
    self.woken = 0;
    return vsleep(hold, &self, stop);
}

static int virtualpacefirst(uint32_t due, const std::atomic<int> *stop)
{
    std::unique_lock<std::mutex> hold(vlock);
    if (stop != nullptr && stop->load() != 0)
        return 0;
    if ((int32_t)(due - vnow.load()) <= 0)
        return 1;
    SLEEPERSTRUCT self;
    self.due = due;
    self.kind = SLEEP_FIRST;
    self.firedseen = 0;
    self.woken = 0;
    return vsleep(hold, &self, stop);
}

static void virtualpaceidle(const std::atomic<int> *stop)
{
    std::unique_lock<std::mutex> hold(vlock);
    SLEEPERSTRUCT self;
    self.due = 0;
    self.kind = SLEEP_IDLE;
    self.firedseen = 0;
    self.woken = 0;
    vsleep(hold, &self, stop);
}

static int virtualpacealarm(int counted, const std::atomic<int> *stop)
{
    std::unique_lock<std::mutex> hold(vlock);
    if (valarm == nullptr && !vmoving)
        return 0;
    if (!counted)
        vpacers++;
    SLEEPERSTRUCT self;
    self.due = 0;
    self.kind = SLEEP_ALARM;
    self.firedseen = vfired;
    self.woken = 0;
    int fired = vsleep(hold, &self, stop) && self.firedseen != vfired;
    if (!counted) {
        vpacers--;
        vkick();
    }
    return fired;
}

static void virtualsetalarm(uint32_t due, void (*function)(void))
{
    std::unique_lock<std::mutex> hold(vlock);
    // Cleared: its last run is over when this returns (unless this is that
    // run, whose own arming is then undone too), and whoever waits for its
    // next run stops waiting.
    if (function == nullptr && !inalarm)
        vmoved.wait(hold, [] { return vmoving == 0; });
    valarm = function;
    valarmdue = due;
    if (function == nullptr)
        wakedue(nullptr);
    vkick();
}

static void virtualpacewake(void)
{
    std::lock_guard<std::mutex> hold(vlock);
    for (SLEEPERSTRUCT *s = vsleepers; s != nullptr; s = s->next)
        s->wake.notify_one();
}

static int virtualparked(void)
{
    std::lock_guard<std::mutex> hold(vlock);
    return vmanual && vpacers > 0 && allasleep();
}

const PLATCLOCKSTRUCT platclockvirtual = {
    "virtual", virtualmilliseconds, virtualpacebegin, virtualpaceend, virtualpaceuntil, virtualpacewake,
    virtualparked, 1, virtualsetalarm, virtualpacealarm, virtualpaceidle, virtualpacefirst,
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
    vadvancing++;
    for (;;) {
        vidle.wait(hold, [] { return allasleep() && !vmoving; });
        if (!vstep(hold, nullptr, 1, target))
            break;
    }
    vadvancing--;
    vnow.store(target);
}

uint32_t virtualclocknow(void)
{
    return vnow.load();
}

int virtualclockbyhand(void)
{
    std::lock_guard<std::mutex> hold(vlock);
    return vmanual;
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
    // As an unknown LB_PLATFORM is: said, and the program goes on.
    fprintf(stderr, "LB_CLOCK %s: unknown clock; using real\n", name);
    platclock = &platclockreal;
    return 0;
}
