// Read coordination ("win\iocoord"). Music and speech stream while the game
// loads; before a blocking read the loader asks the audio streamer (its read
// service) to queue enough sound to outlast the read, and waits for the
// answer, which the streamer gives through wakereadservice.
#include <atomic>
#include <chrono>
#include <mutex>

#include "lib/sys/iocoord.h"

#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/surfaceguard.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"

static std::atomic<READSERVICE> readservice{nullptr};
static std::atomic<int> servicedone{0};
static std::atomic<int> servicecalls{0}; // read-service calls under way
static std::atomic<int> lastasked{0};
static std::atomic<EVENTSTRUCT *> serviceevent{nullptr};
static std::once_flag eventmade;

static EVENTSTRUCT *event(void)
{
    std::call_once(eventmade, [] { serviceevent = createevent(); });
    return serviceevent;
}

static void iocoordprepare(int milliseconds);

void setreadservice(READSERVICE service)
{
    readservice = service;
    // The loader's reads ask this module from now on.
    readcoordination.prepare = iocoordprepare;
}

static void iocoordprepare(int milliseconds)
{
    if (readservice.load() == nullptr || timerrate.load() == 0)
        return;
    runreadservice(milliseconds);
    waittopupstream();
}

void runreadservice(int milliseconds)
{
    EVENTSTRUCT *e = event();
    lastasked = milliseconds > 0 ? milliseconds : 0;
    // Counted from before the service is fetched, so that a shutdown that
    // waits in awaitreadservice sees every call that may still run it.
    servicecalls.fetch_add(1);
    READSERVICE service = readservice;
    if (service == nullptr) {
        servicecalls.fetch_sub(1);
        servicedone = 1;
        signalevent(e);
        return;
    }
    servicedone = 0;
    if (ismainthread(nullptr)) {
        service(milliseconds);
    } else {
        startcriticalsection();
        service(milliseconds);
        endcriticalsection();
    }
    servicecalls.fetch_sub(1);
}

void awaitreadservice(void)
{
    while (servicecalls.load() != 0)
        sleepms(1);
}

void wakereadservice(int)
{
    servicedone = 1;
    EVENTSTRUCT *e = serviceevent;
    if (e != nullptr)
        signalevent(e);
}

int readservicedone(void)
{
    return servicedone;
}

// A streamer that never answers must not hang the loader: the wait ends
// one second after the time asked for, and the read goes ahead.
int waittopupstream(void)
{
    EVENTSTRUCT *e = serviceevent;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lastasked + 1000);
    if (ismainthread(nullptr)) {
        if (surfacelockheld()) {
            FATAL("win\\iocoord", "waittopupstream - CALLED FROM MAIN THREAD WHILE SURFACE LOCKED.\n");
            return 0;
        }
        while (e != nullptr && !servicedone) {
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            sleepms(1);
            runsystemtasks(0);
        }
    } else {
        while (e != nullptr && !servicedone) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            waitmultiple(1, &e, (uint32_t)left.count());
        }
    }
    if (e != nullptr && !servicedone) {
        logmessage(&filechannel, 1, "waittopupstream - NO ANSWER IN %d MS\n", lastasked.load() + 1000);
        return 0;
    }
    return 1;
}

