// Base running: the per-tick controller that moves the batting side's
// runners through a pitch and a play (human orders, the computer's
// decisions, leads, slides, the passing rule), and the computer's decisions
// for the runners it runs, from time estimates against the defence.
// Times are in logic ticks, distances in field units (16 per foot),
// facings in 1024 steps per turn.
#ifndef GAME_MATCH_BASERUN_H
#define GAME_MATCH_BASERUN_H

#include <cstdint>

#include "game/records/gamestate.h"

// Decisions D of a runner slot.
enum {
    RUN_NONE = 0,
    RUN_PULLUP = 1,
    RUN_ADVANCE = 2,
    RUN_HOLD = 3,         // return to or hold his base
    RUN_FORCED = 4,
    RUN_SHUFFLEOFF = 5,
    RUN_SHUFFLEBACK = 6,
};
// Slide plans F.
enum { SLIDE_NONE = 0, SLIDE_NORMAL = 1, SLIDE_PAUSE = 2, SLIDE_LATE = 3 };
// Base-running phases (play-state byte PLAY_RUNPHASE).
enum { PHASE_PREPITCH = 0, PHASE_PITCH = 1, PHASE_PICKOFF = 2, PHASE_INPLAY = 3, PHASE_DEAD = 4 };
// Orders of the all-runners order and the per-base orders.
enum { ORDER_NONE = 0, ORDER_ADVANCE = 1, ORDER_RETURN = 2 };

// Motions of the runners.
enum {
    MOTION_LEADBACK = 100,
    MOTION_LEADOFF = 101,
    MOTION_LEADSTANCE = 104,
    MOTION_HEADFIRST = 112,
    MOTION_FEETFIRST = 114,
};

enum { BASERUN_QUIETLIMIT = 600 }; // stale ticks before computer runners go back

// The base-running control block, zeroed at every game start.
struct BASERUNSTRUCT {
    int32_t allorder;        // ORDER_*, for one tick
    int32_t sliderequest;
    int32_t feetfirst;
    int32_t headfirst;
    int32_t baseorders[5];   // ORDER_* of the runner on each base, for one tick
    int32_t flyball;         // H: runners play a catchable fly ball
    int32_t allhold;         // nobody can beat the defence to the next base
    int32_t quietticks;      // ticks since a decision that moved runners
    // The defence: ticks for the ball to each base from where it will be
    // fielded (A), and that plus the fielder's time to the ball (B).
    int32_t throwtimes[5];
    int32_t totaltimes[5];
    // Per runner slot: the estimates, and the decision with its
    // persistence, slide plan and how often it has repeated.
    int32_t tnext[4];
    int32_t tback[4];
    int32_t tfull[4];
    int32_t gap[4];
    int32_t decision[4];
    int32_t persist[4];
    int32_t slideplan[4];
    int32_t previous[4];
    int32_t repeats[4];
};
extern BASERUNSTRUCT baserun;

// The profile table: margins in ticks by aggressiveness (cautious, normal,
// bold); see baserundecide.cpp for what each row is for.
enum { PROFILE_ROWS = 19 };
extern const int32_t runprofile[PROFILE_ROWS][3];

// R: the reaction rating (0-99 and up to 127) on the scale 0-255.
int RULES_ReactionScale(const ACTORSTRUCT *runner);

void RULES_ResetBaseRunning(void);
void RULES_BaseRunningTick(void);
void RULES_StartStealJumps(void);
void RULES_SetPickoffReactions(void);
void RULES_SetContactReactions(void);
int32_t RULES_RunTicks(ACTORSTRUCT *actor, int32_t distance);
// The same at a run speed already read (16.16 field units a tick).
int32_t RULES_TicksAtSpeed(int32_t speed, int32_t distance);
int32_t RULES_TicksToBase(ACTORSTRUCT *runner, int base);

// Leads and slides of one runner.
void RULES_TakeLead(ACTORSTRUCT *runner);
void RULES_LeadStepOff(ACTORSTRUCT *runner);
void RULES_LeadStepBack(ACTORSTRUCT *runner);
void RULES_LeadShuffle(ACTORSTRUCT *runner, int motion, int facing);
void RULES_ShuffleOff(ACTORSTRUCT *runner);
void RULES_ShuffleBack(ACTORSTRUCT *runner);
void RULES_DiveBack(ACTORSTRUCT *runner);
void RULES_SlideHeadFirst(ACTORSTRUCT *runner);
void RULES_SlideFeetFirst(ACTORSTRUCT *runner);
void RULES_LateSlide(ACTORSTRUCT *runner);
void RULES_PlanSlide(int k, ACTORSTRUCT *runner, int32_t m1, int32_t m2);
void RULES_DetectArrivals(void);

// The computer's decisions.
void RULES_UpdateRunEstimates(void);
void RULES_DecideLead(int k, ACTORSTRUCT *runner);
void RULES_DecideJump(int k, ACTORSTRUCT *runner);
void RULES_DecidePickoffReturn(int k, ACTORSTRUCT *runner);
void RULES_DecideInPlay(int k, ACTORSTRUCT *runner);
void RULES_DecideOnFlyBall(int k, ACTORSTRUCT *runner);
void RULES_DecideOnBallInPlay(int k, ACTORSTRUCT *runner);
void RULES_DecideDeadBall(int k);

#endif
