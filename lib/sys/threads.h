// Threads, the main-thread record, priorities, events, the library critical
// section and the mutex pool.
//
// Every library thread starts through createthread. Priority classes are
// recorded, not enforced. Threads stop cooperatively: removethread raises
// the thread's stop word, wakes its waits (every wait and sleep here is
// "alertable": it returns early once the calling thread is asked to stop)
// and joins it. A thread function therefore looks at stoprequested() after
// each wait and returns.
//
// Mutexes come from a pool of page-sized slabs; each is a recursive lock,
// so the same thread may enter one again. Free slots carry the 'FREE'
// marker, which catches a double free.
#ifndef LIB_SYS_THREADS_H
#define LIB_SYS_THREADS_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

struct THREADBLOCK; // the thread behind a record (threads.cpp)

// One library thread; each module keeps a static record per thread it
// starts. Filled by createthread before the thread's first instruction.
struct THREADSTRUCT {
    THREADBLOCK *handle;   // null once removed
    uint32_t stacksize;    // as requested, 0 = default
    int32_t priority;      // library class as requested
    int32_t reserved;      // 0
    std::thread::id threadid;
};

// "The calling thread" where a record is asked for.
#define THREADSELF ((THREADSTRUCT *)(intptr_t)-1)

typedef void (*THREADFUNC)(void);

// The main thread: the first thread to touch this layer, or the one that
// registers itself at start-up (the argument is ignored).
void initmainthread(int ignored);

// Starts function on a new thread (stack size 0 = default; reserved is -1
// from every caller and not used). 1, or 0 when the thread cannot be made
// (record untouched). Fatal while a display surface is locked.
int createthread(THREADFUNC function, uint32_t stacksize, int priority, int reserved,
                 THREADSTRUCT *record);
// Not supported: always a fatal report; 0.
int createstackthread(THREADFUNC function, uint32_t stacksize, int priority, int reserved,
                      THREADSTRUCT *record);
// Stops the thread (asks, wakes, joins) and closes its handle; THREADSELF,
// or the caller's own record, ends the calling thread at once. Null is fatal.
void removethread(THREADSTRUCT *record);
// Ends the calling thread now, unwinding its stack.
void exitthread(void);
// 1 when removethread has asked the calling thread to stop.
int stoprequested(void);

// Record: is the caller that thread. THREADSELF: 1. Null: is the caller the
// registered main thread.
int ismainthread(THREADSTRUCT *record);
// Library class of a thread (null = main thread, THREADSELF = caller).
int getthreadpriority(THREADSTRUCT *record);
// Sets it; 1, or 0 for a removed record. Classes outside -3..3 mean 0.
int setthreadpriority(THREADSTRUCT *record, int priority);

// Sleeps (0 = yield). Ticks: n x 1000 / timer rate ms, rate 100 when the
// timer is stopped.
void sleepms(uint32_t milliseconds);
void sleepticks(int ticks);

// The library critical section: its holder runs at class 3 until it leaves.
void startcriticalsection(void);
void endcriticalsection(void);

// A pool mutex: a recursive lock in a slot of the pool.
struct MUTEXSTRUCT {
    MUTEXSTRUCT *next;       // the next free slot, while free
    uint32_t marker;         // MUTEX_FREEMARKER while free, 0 in use
    uint32_t pad;
    // The lock itself, built in place while the slot is in use.
    alignas(std::recursive_mutex) unsigned char section[sizeof(std::recursive_mutex)];
};
enum : uint32_t { MUTEX_FREEMARKER = 0x46524545 }; // 'FREE'

MUTEXSTRUCT *getmutex(void); // null when the pool cannot grow
void entermutex(MUTEXSTRUCT *mutex);
void leavemutex(MUTEXSTRUCT *mutex);
void freemutex(MUTEXSTRUCT *mutex); // null is ignored; a free slot is fatal

// Guards the display surfaces; taken from the pool when the main thread
// registers (or by the display layer if nothing made one yet).
extern std::atomic<MUTEXSTRUCT *> displaylock;

// Events. Waits are alertable: they give up when the calling thread is
// asked to stop.
struct EVENTSTRUCT;
enum : uint32_t { WAITFOREVER = 0xFFFFFFFF };

EVENTSTRUCT *createevent(void);       // auto-reset, not signalled
EVENTSTRUCT *createmanualevent(void); // manual-reset, not signalled
// The record names the thread that waits on the event; it is not used.
int setevent(THREADSTRUCT *thread, EVENTSTRUCT *event);
int setevent(EVENTSTRUCT *event);
int signalevent(EVENTSTRUCT *event);
int resetevent(EVENTSTRUCT *event);
// Releases the threads waiting now (one for an auto-reset event) and leaves
// the event not signalled.
int pulseevent(EVENTSTRUCT *event);
// Signals the event, then closes it.
int endevent(EVENTSTRUCT *event);
// Closes an event or a thread handle (a running thread goes on, detached).
int closeobject(void *handle);
int testevent(EVENTSTRUCT *event); // 1 when signalled now
// Waits without limit; the event, or null when the wait was cut short.
EVENTSTRUCT *waitevent(EVENTSTRUCT *event);
// 1 when signalled within ticks x 1000 / rate ms, else 0.
int waiteventticks(EVENTSTRUCT *event, int ticks);
// Waits for any one; the event signalled, or null on time-out.
EVENTSTRUCT *waitmultiple(int count, EVENTSTRUCT *const *events, uint32_t milliseconds);
EVENTSTRUCT *waitevents(int count, EVENTSTRUCT *const *events);

// Last-error words (per thread) and the library's error text.
void setlasterror(int code);
int getlasterror(void);
int geterrortext(char *buffer); // "[%5d] sorry, not implemented"

// Stops every library thread but the caller's (asks, wakes, joins); the
// program's exit does this after the exit functions.
void stopallthreads(void);

#endif
