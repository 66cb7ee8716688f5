// System tasks and program exit. The system tasks are up to 16
// periodic functions; each of the program's wait loops runs them, none more
// than once a tick of systemticks. The program ends through exitprogram, which
// runs the exit functions that modules registered as they started; the
// window's close box and the signals that stop a program both lead there.
#ifndef LIB_SYS_SYSTASK_H
#define LIB_SYS_SYSTASK_H

#include <cstdint>

// A task: (the argument of runsystemtasks, ticks late) -> result bits.
typedef int32_t (*SYSTASKFUNC)(int32_t argument, int32_t late);

enum { SYSTASK_MAX = 16, EXITFUNC_MAX = 32 };

// One slot; free while function is null.
struct SYSTASKSTRUCT {
    SYSTASKFUNC function;
    int32_t period;  // ticks between runs, 0 = every new tick
    int32_t due;     // the systemticks value of the next run
    int32_t running; // 1 while being called
};
// Guarded by the module's lock; read it directly only in a test while no
// other thread runs tasks.
extern SYSTASKSTRUCT systasks[SYSTASK_MAX];

// Adds a task (or, already listed, gives it the new period and due tick in
// its own slot); first runs first-delay ticks from now. The due tick. A
// seventeenth task is fatal.
int32_t addsystemtask(SYSTASKFUNC function, int32_t period, int32_t firstdelay);
// Empties the first slot that holds it; other slots stay where they are.
void removesystemtask(SYSTASKFUNC function);
// Runs every due task that is not already running, at most once per tick;
// the OR of their results, 0 when none ran.
int32_t runsystemtasks(int32_t argument);
// Runs the tasks for at most ticks of the tick word; the first non-zero
// round's result, or 0.
int32_t waittaskresult(int ticks);

// Exit functions run in the reverse order of registration, once, at
// exitprogram or at the standard library's exit. 0, or -1 with 32 already
// registered. A function may be registered more than once.
typedef void (*EXITFUNC)(void);
int addexitfunc(EXITFUNC function);
// Takes the latest registration of function off the list; 0, or -1 when it
// is not listed.
int removeexitfunc(EXITFUNC function);
// Runs the exit list once, stops the library threads and ends the process
// with status 0, or 1 when standard output lost some of what was written
// to it (said on stderr). Does not return, except to an exit function that
// calls it while the list runs.
void exitprogram(void);
// The same, ending with a status of the caller's (a copy that could not
// run tells its starter so); lost output turns only a 0 into 1.
void exitprogramstatus(int status);

// The task that ends the program after the main window has closed.
int32_t windowsexittask(int32_t argument, int32_t late);

// From now on SIGTERM (the desktop or a service manager stopping the
// program), SIGINT (Ctrl+C) and SIGHUP (its terminal closed) end the
// program as its window's close box does, whatever it waits for: every
// round of the system tasks and every wait for the next tick looks for them
// (endonstopsignal) and ends it as windowsexittask does, but with the
// status of a program the signal ended (130 for SIGINT, 143 for SIGTERM,
// 129 for SIGHUP). A signal the program was started ignoring (nohup, the
// background of a script) stays ignored. A second signal before a wait has
// ended the program ends it at once, by the signal; a hang-up repeated is
// the same one. SIGQUIT keeps its default: it ends the program at once,
// without the ending.
void catchstopsignals(void);
// Ends the program so when one of those signals has come; otherwise
// returns at once.
void endonstopsignal(void);

#endif
