// System tasks and program exit.
#include "lib/sys/systask.h"

#include <csignal>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "lib/cmn/file.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/stdstream.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"
#include "platform/backend.h"

// The graphics library sits above this one; the exit task ends drawing
// through it when the program has it.
int releasewindow(void) __attribute__((weak));

SYSTASKSTRUCT systasks[SYSTASK_MAX];

// Guards the table. Tasks are called outside it: a task may wait, and every
// wait runs the table again.
static std::mutex tasklock;
// The systemticks count at the last run. The table runs no more than once a
// tick, so a task waiting inside itself cannot set the table off again in
// the same tick.
static std::atomic<uint32_t> lastrun{0};

int32_t addsystemtask(SYSTASKFUNC function, int32_t period, int32_t firstdelay)
{
    {
        std::lock_guard<std::mutex> hold(tasklock);
        int chosen = -1;
        for (int i = 0; i < SYSTASK_MAX; i++)
            if (systasks[i].function == function && function != nullptr)
                chosen = i; // a later listing wins
        if (chosen < 0)
            for (int i = 0; i < SYSTASK_MAX && chosen < 0; i++)
                if (systasks[i].function == nullptr)
                    chosen = i;
        if (chosen >= 0) {
            SYSTASKSTRUCT &task = systasks[chosen];
            // A task re-added from inside its own run stays marked running,
            // so that it is not entered again before it returns.
            int running = task.function == function ? task.running : 0;
            task.function = function;
            task.period = period;
            task.running = running;
            task.due = (int32_t)(systemticks.load() + (uint32_t)firstdelay);
            return task.due;
        }
    }
    FATAL("cmn\\systask", "addsystemtask - LIST FULL\n");
    return 0;
}

void removesystemtask(SYSTASKFUNC function)
{
    std::lock_guard<std::mutex> hold(tasklock);
    for (int i = 0; i < SYSTASK_MAX; i++)
        if (systasks[i].function == function && function != nullptr) {
            systasks[i] = SYSTASKSTRUCT{nullptr, 0, 0, 0};
            return;
        }
}

static int listed(SYSTASKFUNC function)
{
    std::lock_guard<std::mutex> hold(tasklock);
    for (const SYSTASKSTRUCT &task : systasks)
        if (task.function == function)
            return 1;
    return 0;
}

static void forceexit(int status);

int32_t runsystemtasks(int32_t argument)
{
    // Before the once-a-tick test: a stopped timer must not keep a signal
    // waiting, nor the close box's ending, which counts its delay in ticks
    // that never come before the timer starts (the window is open, and
    // may be closed, from the start-up's first display mode on).
    endonstopsignal();
    if (timerrate.load() == 0 && listed(windowsexittask))
        forceexit(0);
    uint32_t tick = systemticks.load();
    if (lastrun.exchange(tick) == tick)
        return 0;
    int32_t result = 0;
    for (int i = 0; i < SYSTASK_MAX; i++) {
        SYSTASKFUNC function;
        int32_t late;
        {
            std::lock_guard<std::mutex> hold(tasklock);
            SYSTASKSTRUCT &task = systasks[i];
            if (task.function == nullptr || task.running)
                continue;
            // Against the tick of this run, so that a task run meanwhile by
            // a wait inside an earlier task does not run twice in one tick;
            // a signed difference, so that the schedule survives the wrap.
            late = (int32_t)(tick - (uint32_t)task.due);
            if (late < 0)
                continue;
            task.running = 1;
            function = task.function;
        }
        result |= function(argument, late);
        {
            // Missed ticks are not made up: the next run counts from now.
            std::lock_guard<std::mutex> hold(tasklock);
            SYSTASKSTRUCT &task = systasks[i];
            if (task.function == function) {
                task.due = (int32_t)(systemticks.load() + (uint32_t)task.period);
                task.running = 0;
            }
        }
    }
    return result;
}

int32_t waittaskresult(int ticks)
{
    uint32_t target = timerticks.load() + (uint32_t)ticks;
    for (;;) {
        uint32_t seen = systemticks.load();
        int32_t result = runsystemtasks(0);
        if (result != 0)
            return result;
        if ((int32_t)(timerticks.load() - target) >= 0 || timerrate.load() == 0)
            return 0;
        waitnexttick(seen);
    }
}

// ---------------------------------------------------------------- exit
//
// Our own list rather than the standard library's, so that functions can be
// taken off again. One handler registered with the standard library runs it,
// so a plain exit() runs the list too; it runs only once either way.

static std::mutex exitlock;
static EXITFUNC exitfuncs[EXITFUNC_MAX];
static int exitcount = 0;
static int exithandler = 0;
static int exitlistran = 0;
static std::atomic<int> exiting{0};
static thread_local int exitingthread = 0;

static void runexitlist(void)
{
    {
        std::lock_guard<std::mutex> hold(exitlock);
        if (exitlistran)
            return;
        exitlistran = 1;
    }
    // One at a time from the top, so that an exit function that takes
    // another off the list is heeded; each is called outside the lock, as
    // exit functions take their own module's locks.
    for (;;) {
        EXITFUNC function;
        {
            std::lock_guard<std::mutex> hold(exitlock);
            if (exitcount == 0)
                return;
            function = exitfuncs[--exitcount];
        }
        function();
    }
}

static void atexithandler(void)
{
    exiting.store(1);
    exitingthread = 1;
    runexitlist();
    stopallthreads();
}

int addexitfunc(EXITFUNC function)
{
    std::lock_guard<std::mutex> hold(exitlock);
    if (!exithandler) {
        exithandler = 1;
        atexit(atexithandler);
    }
    if (exitcount >= EXITFUNC_MAX || function == nullptr)
        return -1;
    exitfuncs[exitcount++] = function;
    return 0;
}

int removeexitfunc(EXITFUNC function)
{
    std::lock_guard<std::mutex> hold(exitlock);
    for (int i = exitcount - 1; i >= 0; i--)
        if (exitfuncs[i] == function) {
            for (int j = i; j < exitcount - 1; j++)
                exitfuncs[j] = exitfuncs[j + 1];
            exitcount--;
            return 0;
        }
    return -1;
}

void exitprogram(void)
{
    exitprogramstatus(0);
}

void exitprogramstatus(int status)
{
    if (exiting.exchange(1) != 0) {
        // An exit function ending the program again: let it finish.
        if (exitingthread)
            return;
        // Another thread is ending the program. This thread ends here, so
        // that whoever stops it is not kept waiting; the main thread waits
        // for the end.
        if (!ismainthread(nullptr))
            exitthread();
        for (;;)
            sleep(1);
    }
    exitingthread = 1;
    runexitlist();
    stopallthreads();
    // The program's results are its log on standard output: a run that
    // could not write them all is no success, and its starter hears why.
    int reason = 0;
    int lost = outputlost(&reason);
    fflush(nullptr);
    if (lost) {
        fprintf(stderr, "exitprogram - STANDARD OUTPUT COULD NOT BE WRITTEN (%s): THE RUN'S RESULTS ARE LOST\n",
                errortext(reason).c_str());
        if (status == 0)
            status = 1;
    }
    // On the main thread the standard exit is safe now that the library's
    // threads have stopped; on another thread the main thread may still be
    // running, so end the process without tearing its statics down.
    if (ismainthread(nullptr))
        exit(status);
    _exit(status);
}

// The close box's ending, with the status to end with.
static void forceexit(int status)
{
    logmessage(&windowchannel, 1, "System task forcing exit.\n");
    if (releasewindow != nullptr)
        releasewindow();
    removesystemtask(windowsexittask);
    exitprogramstatus(status);
}

int32_t windowsexittask(int32_t argument, int32_t late)
{
    (void)argument, (void)late;
    forceexit(0);
    return 0;
}

// ---------------------------------------------------------------- signals
//
// The handler only notes the signal: ending the program (its exit
// functions, the threads' stops) is no work for a signal handler, so the
// next wait does it. Every wait of the program, the fatal routine's
// included, comes past endonstopsignal within a tick.

static std::atomic<int> stopsignal{0};

static void onstopsignal(int number)
{
    int none = 0;
    if (stopsignal.compare_exchange_strong(none, number)) {
        platnotestop();
        return;
    }
    // A closed terminal's hang-up comes more than once (from the terminal
    // and from the shell that held it): the same request, not a second.
    if (number == SIGHUP)
        return;
    // Asked again and still running: a wait that looks for no signal holds
    // the program. The signal now does what it does to any program.
    signal(number, SIG_DFL);
    raise(number);
}

void catchstopsignals(void)
{
    static_assert(std::atomic<int>::is_always_lock_free, "the handler's word must be safe in a signal handler");
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction was;
        if (sigaction(number, nullptr, &was) == 0 && was.sa_handler == SIG_IGN)
            continue; // started in the background, where Ctrl+C is not for it
        struct sigaction action = {};
        action.sa_handler = onstopsignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

void endonstopsignal(void)
{
    // Once, as the close box's task runs once: the waits inside the exit
    // functions it runs come past here too. The ending is the close box's,
    // but the status is the one a shell gives a program the signal ended
    // (128 and its number), so that a script can tell a run stopped from
    // one that finished.
    static std::atomic<int> ending{0};
    int number = stopsignal.load();
    if (number != 0 && ending.exchange(1) == 0)
        forceexit(128 + number);
}
