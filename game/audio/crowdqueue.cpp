// The crowd event queue: 48 timed actions counted down once per crowd tick
// by the secondary timer thread, and the crowd's guarded random numbers.
#include <cstdio>
#include <mutex>

#include "game/audio/crowd.h"
#include "lib/cmn/msg.h"

CROWDQUEUESTRUCT crowdqueue;

static std::recursive_mutex crowdlock;

void CROWD_Lock(void)
{
    crowdlock.lock();
}

void CROWD_Unlock(void)
{
    crowdlock.unlock();
}

static void freeslot(CROWDEVENTSTRUCT *slot)
{
    slot->inuse = 0;
    slot->keep = 0;
}

void CROWD_ClearQueue(void)
{
    CROWDHOLD hold;
    for (CROWDEVENTSTRUCT &slot : crowdqueue.slots) {
        slot.countdown = 0;
        slot.inuse = 0;
        slot.keep = 0;
    }
    crowdqueue.running = 1;
}

// The earliest-due slot that is not kept (the lower slot on ties), or -1
// when every slot is kept: a kept action (the level action, a fade) is never
// thrown away, since losing it would freeze the crowd or leave a sound on.
static int chooseevictee(void)
{
    int victim = -1;
    for (int i = 0; i < CROWD_QUEUESLOTS; i++) {
        const CROWDEVENTSTRUCT &slot = crowdqueue.slots[i];
        if (slot.keep == 0 && (victim < 0 || slot.countdown < crowdqueue.slots[victim].countdown))
            victim = i;
    }
    return victim;
}

static int freeslotindex(void)
{
    for (int i = 0; i < CROWD_QUEUESLOTS; i++)
        if (crowdqueue.slots[i].inuse == 0)
            return i;
    return -1;
}

int32_t CROWD_Schedule(int32_t delay, CROWDACTION callback, int32_t argument1, int32_t argument2, int32_t keep)
{
    CROWDHOLD hold;
    if (!crowdqueue.running)
        return 0;
    int index = freeslotindex();
    while (index < 0) {
        int victim = chooseevictee();
        if (victim < 0) {
            logmessage(nullptr, 0, "CROWD_Schedule - QUEUE FULL OF KEPT ACTIONS, ACTION DROPPED\n");
            return 0;
        }
        // The evicted action is run early rather than lost. Its slot is freed
        // first, so an action it schedules finds room; the search repeats.
        CROWDEVENTSTRUCT evicted = crowdqueue.slots[victim];
        freeslot(&crowdqueue.slots[victim]);
        if (evicted.callback != nullptr)
            evicted.callback(evicted.argument1, evicted.argument2);
        index = freeslotindex();
    }
    CROWDEVENTSTRUCT *slot = &crowdqueue.slots[index];
    slot->countdown = delay;
    slot->argument1 = argument1;
    slot->callback = callback;
    slot->argument2 = argument2;
    slot->keep = keep;
    slot->inuse = -1;

    int32_t now = (int32_t)timerticks.load();
    if (now != crowdqueue.handletick) {
        crowdqueue.handletick = now;
        crowdqueue.lasthandle = now;
    } else {
        crowdqueue.lasthandle += CROWD_HANDLESTEP;
    }
    slot->handle = crowdqueue.lasthandle;
    return slot->handle;
}

int32_t CROWD_Cancel(int32_t handle)
{
    CROWDHOLD hold;
    for (CROWDEVENTSTRUCT &slot : crowdqueue.slots)
        if (slot.handle == handle)
            freeslot(&slot);
    return 0;
}

int32_t CROWD_CancelCallback(CROWDACTION callback)
{
    CROWDHOLD hold;
    for (CROWDEVENTSTRUCT &slot : crowdqueue.slots)
        if (slot.callback == callback)
            freeslot(&slot);
    return 0;
}

int32_t CROWD_FlushCallback(CROWDACTION callback)
{
    CROWDHOLD hold;
    for (CROWDEVENTSTRUCT &slot : crowdqueue.slots) {
        if (slot.inuse == 0 || slot.callback != callback)
            continue;
        freeslot(&slot);
        callback(slot.argument1, slot.argument2);
    }
    return 0;
}

void CROWD_TimerTick(void)
{
    CROWDHOLD hold;
    crowdqueue.tickcount++;
    for (int i = 0; i < CROWD_QUEUESLOTS; i++) {
        CROWDEVENTSTRUCT *slot = &crowdqueue.slots[i];
        // While the game is paused only the level keeps walking; everything
        // else keeps its countdown for when play resumes.
        if (crowdqueue.paused == 1 && slot->callback != CROWD_LevelTick)
            continue;
        slot->countdown--;
        if (slot->countdown > 0 || slot->inuse == 0 || slot->callback == nullptr)
            continue;
        int32_t handle = slot->handle;
        int32_t again = slot->callback(slot->argument1, slot->argument2);
        // The action may have cancelled itself and its slot been taken by
        // another: the result then belongs to nobody.
        if (slot->inuse == 0 || slot->handle != handle)
            continue;
        if (again != 0)
            slot->countdown = again;
        else
            freeslot(slot);
    }
}

// ---------------------------------------------------------------- random

// Each thread draws from its own state; the game thread's is seeded at
// crowd set-up, the timer thread's starts at 1.
static thread_local uint32_t crowdrandomstate = 1;

void CROWD_SeedRandom(uint32_t seed)
{
    crowdrandomstate = seed;
}

int32_t CROWD_RandomValue(void)
{
    crowdrandomstate = crowdrandomstate * 1103515245u + 12345u;
    return (int32_t)((crowdrandomstate >> 16) & 0x7FFF);
}

int32_t CROWD_Random(int32_t n)
{
    if (n == 0) {
        logmessage(&debugchannel, LOG_DEBUGLEVEL, "This would have killed us before!!!  %s: %d\n", "source\\common\\crowdai",
                   139);
        return 0;
    }
    return CROWD_RandomValue() % n;
}

int32_t CROWD_RandomRange(int32_t low, int32_t high)
{
    if (low == high) {
        logmessage(&debugchannel, LOG_DEBUGLEVEL, "This would have killed us before!!!  %s: %d  low = %d, high = %d\n",
                   "source\\common\\crowdai", 153, high, high);
        return high;
    }
    return low + CROWD_RandomValue() % (high - low);
}

int32_t CROWD_WeightedPickRow(const int32_t *table, int32_t row)
{
    int32_t count = table[0];
    int32_t r10 = CROWD_Random(10);
    const int32_t *weights = table + 1 + 3 * row;
    int32_t sum = 0;
    for (int32_t i = 0; i < 3; i++) {
        sum += weights[i];
        if (sum > r10)
            return i;
    }
    return count;
}
