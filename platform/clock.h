// The platform clock: the millisecond count and the pace of the library
// timer. A table of functions with two backends:
//   real     the machine's steady clock; pacing sleeps until the deadline;
//   virtual  a clock that only moves when its pacers are all asleep. Run
//            free, it jumps straight to the next deadline, so the timer goes
//            as fast as the processor allows with exactly the tick sequence
//            of real time; run by hand, it moves only when a test advances it.
// A pacer is a thread that times itself by the clock (the library timer's
// event thread, the front end's and the game's frames, an input script). It
// brackets its life with pacebegin/paceend and sleeps with paceuntil.
// The virtual clock also keeps one alarm, the library timer's event: the
// thread that moves the clock to the alarm's time runs it there, so a timer
// tick costs no hand-off between threads.
#ifndef PLATFORM_CLOCK_H
#define PLATFORM_CLOCK_H

#include <atomic>
#include <cstdint>

struct PLATCLOCKSTRUCT {
    const char *name; // "real" or "virtual"
    // The millisecond count, wrapping at 2^32.
    uint32_t (*milliseconds)(void);
    void (*pacebegin)(void);
    void (*paceend)(void);
    // Sleeps until the count reaches due (a signed difference, so the wrap
    // does no harm). 1 when it did; 0 as soon as *stop is non-zero (checked
    // on entry and whenever pacewake is called).
    int (*paceuntil)(uint32_t due, const std::atomic<int> *stop);
    // Makes every pacer look at its stop word again.
    void (*pacewake)(void);
    // 1 when every pacer is asleep waiting for time that only a test can
    // give (the virtual clock run by hand); the timer's start-up check
    // takes that as a timer that runs.
    int (*parked)(void);
    // 1: the timer never merges ticks; its event thread waits for each
    // tick's pass before it goes on (the virtual clock).
    int lockstep;
    // The alarm (null on the real clock). setalarm arms it for due (a
    // function null clears it; when cleared from outside the alarm's run,
    // that run is over on return). The function is called once, on whichever
    // thread moves the clock to due, before any pacer due at that time wakes;
    // it arms itself again for its next run.
    void (*setalarm)(uint32_t due, void (*function)(void));
    // Sleeps as a pacer until the alarm's next run is over (counted: the
    // caller is one of the pacers already; else it counts as one while it
    // sleeps). 1 when it ran; 0 at once when no alarm is set, when it is
    // cleared meanwhile, or as soon as *stop is non-zero.
    int (*pacealarm)(int counted, const std::atomic<int> *stop);
    // Sleeps as a pacer (one already counted) until *stop is non-zero and
    // pacewake is called: a thread that does nothing but let the clock run
    // free while no other pacer holds it, running the alarm at each step.
    void (*paceidle)(const std::atomic<int> *stop);
    // As paceuntil, for a pacer that makes input (an input script): at due
    // it wakes alone, before the alarm and every other pacer due then, which
    // wake once it sleeps again; so what it does at a time is seen by all
    // that runs at that time, whichever thread would have come first. The
    // real clock has no such order: there it is paceuntil. May be null
    // (a clock of a test): paceuntil serves.
    int (*pacefirst)(uint32_t due, const std::atomic<int> *stop);
};

extern const PLATCLOCKSTRUCT platclockreal;
extern const PLATCLOCKSTRUCT platclockvirtual;

// The clock in use: real at load. Choose it before the timer starts.
extern const PLATCLOCKSTRUCT *platclock;

// Chooses a clock by name ("real" or "virtual"); 1, or 0 for an unknown
// name, which leaves the clock as it was. Choosing the virtual clock keeps
// the calling thread and the threads it starts later on one processor.
int platclockselect(const char *name);
// Chooses the clock named by LB_CLOCK; unset chooses real. 1, or 0 for an
// unknown name (the clock stays real, and stderr says so).
int platclockfromenv(void);

// The virtual clock. Reset sets its count and mode (free or by hand); use it
// while no pacer runs. Advance (by hand only) moves the count forward by ms,
// stopping at each pacer deadline on the way, and returns once every pacer
// has caught up and sleeps again: after it every timer tick due by the new
// time has been counted and its timer functions have run.
void virtualclockreset(uint32_t start, int manual);
void virtualclockadvance(uint32_t ms);
uint32_t virtualclocknow(void);
// 1 while the virtual clock is run by hand.
int virtualclockbyhand(void);

#endif
