// The mutex pool and the library critical section.
//
// Slots are carved from whole pages and never given back; a free slot
// carries the 'FREE' marker, so freeing it again is caught. The free list
// is guarded by its own lock: modules take mutexes as they start, and they
// start on more than one thread.
#include "lib/sys/threads.h"

#include <pthread.h>

#include <cstring>
#include <new>
#include <thread>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

static std::mutex poollock;
static MUTEXSTRUCT *freeslots = nullptr;
static size_t requestslots = 32; // slots asked for at the next refill

static std::recursive_mutex *sectionof(MUTEXSTRUCT *mutex)
{
    return std::launder(reinterpret_cast<std::recursive_mutex *>(mutex->section));
}

// Under poollock: one more run of pages, every slot marked free and pushed
// in address order, so the highest slot ends up first.
static void refillpool(void)
{
    size_t length = requestslots * sizeof(MUTEXSTRUCT);
    void *pages = pagealloc(&length);
    if (pages == nullptr)
        return;
    size_t slots = length / sizeof(MUTEXSTRUCT);
    requestslots = slots;
    MUTEXSTRUCT *slot = static_cast<MUTEXSTRUCT *>(pages);
    for (size_t i = 0; i < slots; i++, slot++) {
        slot->marker = MUTEX_FREEMARKER;
        slot->next = freeslots;
        freeslots = slot;
    }
}

MUTEXSTRUCT *getmutex(void)
{
    initmainthread(0);
    std::lock_guard<std::mutex> hold(poollock);
    if (freeslots == nullptr)
        refillpool();
    if (freeslots == nullptr)
        return nullptr;
    MUTEXSTRUCT *mutex = freeslots;
    freeslots = mutex->next;
    memset(static_cast<void *>(mutex), 0, sizeof *mutex);
    new (mutex->section) std::recursive_mutex;
    return mutex;
}

void entermutex(MUTEXSTRUCT *mutex)
{
    sectionof(mutex)->lock();
}

void leavemutex(MUTEXSTRUCT *mutex)
{
    sectionof(mutex)->unlock();
}

void freemutex(MUTEXSTRUCT *mutex)
{
    if (mutex == nullptr)
        return;
    {
        std::lock_guard<std::mutex> hold(poollock);
        if (mutex->marker != MUTEX_FREEMARKER) {
            // The standard recursive mutex ends without destroying its
            // thread library mutex. The slot's next owner gets a new lock:
            // ended here, a thread checker sees two locks, not one lock
            // whose order of taking follows it from owner to owner.
            pthread_mutex_destroy(sectionof(mutex)->native_handle());
            sectionof(mutex)->~recursive_mutex();
            mutex->marker = MUTEX_FREEMARKER;
            mutex->next = freeslots;
            freeslots = mutex;
            return;
        }
    }
    // Freed twice: the slot is already on the list, leave it there.
    FATAL("win\\mutex", "freemutex - FREEING AN UNALLOCATED MUTEX (%08x).\n", (unsigned)(uintptr_t)mutex);
}

// ---------------------------------------------------------------- section
//
// One library-wide section; its holder runs at the top class. The saved
// class is a single word that only the holder touches.

static std::atomic<MUTEXSTRUCT *> librarysection{nullptr};
static std::mutex sectionmake;
static int sectionclass = 0;
// Who holds the section and how deep: an end from a thread that does not
// hold it would unlock a lock that is not its own. The depth is touched
// only by the holder.
static std::atomic<std::thread::id> sectionholder{};
static int sectiondepth = 0;

void startcriticalsection(void)
{
    if (librarysection.load() == nullptr) {
        std::lock_guard<std::mutex> hold(sectionmake);
        if (librarysection.load() == nullptr)
            librarysection.store(getmutex());
    }
    MUTEXSTRUCT *section = librarysection.load();
    if (section == nullptr)
        return;
    entermutex(section);
    sectionholder.store(std::this_thread::get_id());
    sectiondepth++;
    sectionclass = getthreadpriority(THREADSELF);
    if (sectionclass != 3)
        setthreadpriority(THREADSELF, 3);
}

void endcriticalsection(void)
{
    MUTEXSTRUCT *section = librarysection.load();
    if (section == nullptr || sectionholder.load() != std::this_thread::get_id()) {
        FATAL("win\\mutex", "endcriticalsection - CALLED WITHOUT A STARTCRITICALSECTION CALL.\n");
        return;
    }
    setthreadpriority(THREADSELF, sectionclass);
    if (--sectiondepth == 0)
        sectionholder.store(std::thread::id{});
    leavemutex(section);
}
