// The library timer: one clock for the whole program. An event thread paced
// by the platform clock wakes the timer thread at the chosen rate; each pass
// advances the tick words and runs up to eight timer functions. The same
// event also wakes the timer-service thread (one time-critical function,
// the sound server) and the secondary timer thread (its own list of eight).
// On top sit the waits every loop uses and the processor-clock measurement.
#ifndef LIB_SYS_TIMER_H
#define LIB_SYS_TIMER_H

#include <atomic>
#include <cstdint>

typedef void (*TIMERFUNC)(void);

enum { TIMER_MAX = 8, SECONDARYTIMER_MAX = 8 };

// Ticks per second while running, 0 while stopped; cleared by the timer
// thread as it ends. timerhz is the same word.
extern std::atomic<int> timerrate;
extern std::atomic<int> &timerhz;
// The public tick word: reset by inittimer (and by anyone through
// resetticks), advanced once per pass of the timer thread. tickcount is the
// same word.
extern std::atomic<uint32_t> timerticks;
extern std::atomic<uint32_t> &tickcount;
// Advanced with timerticks but never reset; it schedules the system tasks.
extern std::atomic<uint32_t> systemticks;
// Timer events fired, counted before the service thread is woken for each:
// the sound server counts its ticks by it, as wakes of a late service
// thread merge.
extern std::atomic<uint32_t> timerevents;
// The last result of getcpuspeed, in Hz (0 before).
extern std::atomic<uint64_t> cpuspeedhz;

// The start-up check of inittimer. Its limit is counted on this count of
// milliseconds (the machine's steady clock), from the first run of the
// timer's event thread; the thread calls the entry function first thing
// (none by default), before it counts as run. Both replaceable, so that a
// test can keep the thread from running while time passes.
extern uint32_t (*timerstartclock)(void);
extern void (*timerevententry)(void);

// The timer functions, filled from the front without holes. Edited under
// the timer's list lock; read it directly only while the timer is stopped.
extern TIMERFUNC timerlist[TIMER_MAX];

// Starts (or restarts) the timer; 0 means 100 per second, 1..1000 run,
// anything else is fatal.
void inittimer(int rate);
void stoptimer(void);
// A listed function keeps its slot; a ninth is fatal.
void addtimer(TIMERFUNC function);
// Later functions move down a slot. Returns once the timer thread is not
// inside the function (at once on the timer thread itself).
void removetimer(TIMERFUNC function);
int counttimers(void);
// While the lock count is above 0 the timer thread is not woken.
void locktimer(void);
void unlocktimer(void);
// Empties the list (the abort routine's timer hook).
void cleartimerlist(void);
// Starts the service thread running function, swaps the function of the
// thread already running, or, given null, stops the thread and joins it.
void settimerservice(TIMERFUNC function);

// The secondary timer: started by the first addition, stopped when its
// list empties or the program exits. Callbacks run under its mutex.
void wininittimer(void);
void winstoptimer(void);
void addsecondarytimer(TIMERFUNC function);
void removesecondarytimer(TIMERFUNC function);
inline void addwintimer(TIMERFUNC function) { addsecondarytimer(function); }
inline void removewintimer(TIMERFUNC function) { removesecondarytimer(function); }

// The calling thread paces the clock (on a clock that has pacers, the
// virtual one; nothing elsewhere): time stands still while it works and
// moves on only while it waits for ticks. The program's main thread paces
// from its system start-up on, so that loading, drawing and a game's
// frames cost no time however long they take. Calls nest.
void timerpacebegin(void);
void timerpaceend(void);
int timerpacing(void); // 1 on a pacing thread

// The tick word.
uint32_t getticks(void);
int32_t ticksince(uint32_t tick);  // tick word - tick
uint32_t tickselapsed(void);       // since its previous call (the first from 0)
void resetticks(void);
uint32_t setticktarget(int ticks); // target := tick word + ticks; returns it
// Waits without running the system tasks until the target is reached;
// tick word - target. Returns early (negative) when the timer stops.
int32_t waitticktarget(void);
int ticktargetreached(void);       // 1 at or past the target
// Runs the system tasks until n ticks have passed; tick word - target.
// Returns early (negative) when the timer stops.
int32_t waitticks(int ticks);
uint32_t getmilliseconds(void);    // the platform clock's count
// For wait loops: sleeps until systemticks moves on from seen (read before
// the loop's own look), the timer stops, or a few milliseconds pass. A
// stop signal that has come ends the program here (endonstopsignal).
void waitnexttick(uint32_t seen);

// The processor clock in Hz, measured against the running timer (fatal when
// it is stopped) and rounded to a likely rating; also kept in cpuspeedhz.
uint64_t getcpuspeed(void);
uint64_t measurecpuclock(void); // time-stamp counter cycles per second
uint64_t measurecpuloop(void);  // a calibrated loop's estimate
// The rounding of a raw measurement to the rating the processor was sold
// at: the nearest of three rating ladders, a guess below counting 8 times.
uint64_t roundcpuspeed(uint64_t hz);

#endif
