// The sound lock and the sound server: 100 server ticks per second, whatever
// the library timer's rate, run on the timer-service thread. A server call
// that finds the sound lock held is counted and run by the thread whose
// unlock releases the lock last.
#include <atomic>

#include "lib/cmn/msg.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/timer.h"

// Set on the thread running iSNDserver: a public operation called from
// inside a server tick (a voice's end, the crowd's service) nests the lock
// and must not start a server run of its own.
static thread_local int inservertick;

void iSNDlock(void)
{
    entermutex(sndstate.lock);
    sndstate.nesting.fetch_add(1);
}

void iSNDunlock(void)
{
    int left = sndstate.nesting.fetch_sub(1) - 1;
    leavemutex(sndstate.lock);
    if (left != 0 || inservertick)
        return;
    for (int n = sndstate.pending.load(); n > 0; n = sndstate.pending.load())
        if (sndstate.pending.compare_exchange_weak(n, n - 1))
            iSNDserver();
}

// Raised by every server call before it looks for the running flag: a
// call that finds another run under way (the service thread's first call
// beside the clock's own, on the virtual clock) is not lost, the run goes
// round once more, so the timer event that brought the call is served.
static std::atomic<int> again{0};

// One run: a server tick for each timer event since the last run.
static void servetimer(void)
{
    int rate = timerhz.load();
    if (rate == 0 && sndstate.lastrate != 0) {
        // The timer stopped under a running server (the program's exit
        // stops it before the sound library): a stopped timer brings no
        // tick to serve.
        return;
    }
    uint32_t now = timerevents.load();
    if (rate != sndstate.lastrate) {
        sndstate.lastrate = rate;
        sndstate.ratebase = now;
        sndstate.timerticks = 0;
        sndstate.serverticks.store(0);
    }
    // The timer's events, not this function's calls: the service thread's
    // wakes merge when it falls behind, and the sound must keep the clock's
    // pace all the same.
    sndstate.timerticks = now - sndstate.ratebase.load();
    if (rate == 0) {
        sndstate.inserver.store(0);
        FATAL("snd\\sserver", "iSNDserver - TIMERHZ IS 0. ZUC TIMER MUST BE PROPERLY INITED.\n");
        return;
    }
    uint32_t target = (uint32_t)((uint64_t)sndstate.timerticks.load() * 100u / (uint32_t)rate);
    inservertick = 1;
    entermutex(sndstate.lock);
    while (sndstate.serverticks.load() <= target)
        iSNDservertick();
    leavemutex(sndstate.lock);
    inservertick = 0;
}

void iSNDserver(void)
{
    again.store(1);
    for (;;) {
        int no = 0;
        if (!sndstate.inserver.compare_exchange_strong(no, 1))
            return; // the run under way sees again
        again.store(0);
        if (sndstate.nesting.load() != 0) {
            sndstate.pending.fetch_add(1);
            sndstate.inserver.store(0);
            // The holder may have let go between the look and the count,
            // and its unlock found nothing pending: take the call back.
            if (sndstate.nesting.load() != 0)
                return;
            int n = sndstate.pending.load();
            while (n > 0 && !sndstate.pending.compare_exchange_weak(n, n - 1)) {
            }
            if (n <= 0)
                return; // an unlock took it
            continue;
        }
        servetimer();
        sndstate.inserver.store(0);
        if (!again.load())
            return;
    }
}

void iSNDservertick(void)
{
    sndstate.serverticks.fetch_add(1);
    iSNDdriverserve();
    if (sndstate.crowdservice != nullptr)
        sndstate.crowdservice();
    iSNDvoiceserve();
}
