// The rules book of the play going on: who is running and from which
// base, who is forced, which bases are reached, who is out, and which runs
// score. Called by the game-flow
// states, the base-running controller and the simulation's ball, fielder,
// run and umpire code; it keeps its state in the actor records, the runner
// slots, the play-state bytes, the score record and the line score.
#ifndef GAME_MATCH_RULESBOOK_H
#define GAME_MATCH_RULESBOOK_H

#include <cstdint>

#include "game/records/gamestate.h"

// Base numbers. Home is 0 as the batter's start and 4 when the run is in;
// as a run's target 5 is the runner's dugout, 13 the gathering point at the
// game's end and 14 no base at all; 15 answers "no base".
enum {
    BASE_HOME = 0,
    BASE_FIRST = 1,
    BASE_SECOND = 2,
    BASE_THIRD = 3,
    BASE_SCORED = 4,
    BASE_DUGOUT = 5,
    BASE_GATHER = 13,
    BASE_NONE = 14,
    BASE_NOBASE = 15,
};

// Runner bits of the lineup word (bits 0-4 roster slot, 5 side, 6 active).
enum : uint32_t {
    RUNNER_SLOTMASK = 0x1F,
    RUNNER_FORCED = 1u << 7,
    RUNNER_LEADSHIFT = 8,                   // bits 8-10: lead-off steps
    RUNNER_LEADMASK = 7u << 8,
    RUNNER_DIVELEADSHIFT = 11,              // bits 11-13: the steps he dove back from
    RUNNER_DIVELEADMASK = 7u << 11,
    // Bit 15: his lead is committed, and the umpire has called him safe
    // on this play (one signal a runner); cleared with the forces at each
    // batted ball, walk and hit batter, and at each arrival.
    RUNNER_COMMITTED = 1u << 15,
    RUNNER_SAFECALLED = RUNNER_COMMITTED,
    RUNNER_HUMANORDER = 1u << 16,           // runs on a person's order for the rest of the play
    // Bit 17: a tag try against the ball holder is pending. Set on a runner
    // coming home held up while the ball holder stands on the plate; his
    // arrival there is then a collision with the holder, not a run.
    RUNNER_TAGPENDING = 1u << 17,
    RUNNER_RETOUCH = 1u << 22,              // off his base when a fly ball was caught
    RUNNER_ORDERRUN = 1u << 23,             // running between bases on an order
    RUNNER_LEAVING = 1u << 24,              // put out, on his way off
    RUNNER_SLIDEREADY = 1u << 25,
    RUNNER_FEETFIRST = 1u << 30,
    RUNNER_HEADFIRST = 1u << 31,
    RUNNER_SLIDING = RUNNER_FEETFIRST | RUNNER_HEADFIRST,
};

// Status bits of a runner besides STATUS_OUT and STATUS_OUTCALLSHOWN.
enum : uint32_t {
    STATUS_ARRIVING = 1u << 1,              // being placed on the base
    STATUS_HELDSTART = 1u << 7,             // his run started while held
    STATUS_SENDSHIFT = 8,                   // bits 8-9: send order, 1 sent or stealing
    STATUS_SENDMASK = 3u << 8,
    STATUS_PITCHERSHIFT = 13,               // bits 13-17: roster slot of the pitcher charged with him
    STATUS_PITCHERMASK = 31u << 13,
    STATUS_RUNMARKSHIFT = 21,               // bits 21-22: 1 home and waiting to count, 2 counted
    STATUS_RUNMARKMASK = 3u << 21,
};

// Order modes of RULES_SendRunner.
enum { SEND_RETURN = 0, SEND_ADVANCE = 1, SEND_FORCED = 2, SEND_TROT = 3 };

// Motions the rules start.
enum {
    MOTION_RUNNERSTOP = 110,
    MOTION_RUNNERSTAND = 113,     // standing after an out, and the plain crossing of the plate
    MOTION_CROSSCHEER1 = 109,
    MOTION_CROSSCHEER2 = 116,
    MOTION_GETUP1 = 103,
    MOTION_GETUP2 = 105,
    MOTION_GATHERED = 125,
    MOTION_ONBASE = 140,          // the on-base stance (also the dive back)
};

// The play's counters and flags kept beside the game-state block; the flow
// clears them before every pitch.
struct RULESPLAYSTRUCT {
    int32_t outs;                 // outs on this play
    int32_t runs;                 // runs on this play
    int32_t runneradvanced;       // some runner (not the batter) took a base
    ACTORSTRUCT *rundown;         // the runner the announcer called in a rundown
    uint16_t clearouttimer;       // RULES_ClearOutRunners' pace
};
extern RULESPLAYSTRUCT rulesplay;

// Field points and facts of a runner.
const int32_t *RULES_BasePoint(int base);        // bases 0-4
const int32_t *RULES_DugoutPoint(const ACTORSTRUCT *actor);
int RULES_Side(const ACTORSTRUCT *actor);
int RULES_IsActive(const ACTORSTRUCT *actor);   // on the field
int RULES_IsOut(const ACTORSTRUCT *actor);
int RULES_SendOrder(const ACTORSTRUCT *actor);
void RULES_SetSendOrder(ACTORSTRUCT *actor, int order);
int RULES_LeadSteps(const ACTORSTRUCT *actor);
void RULES_SetLeadSteps(ACTORSTRUCT *actor, int steps);
int RULES_RunMark(const ACTORSTRUCT *actor);
int RULES_IsRunning(const ACTORSTRUCT *actor);  // his run word is set
int RULES_IsLocked(const ACTORSTRUCT *actor);   // his motion lock is set
int32_t RULES_GroundDistance(const int32_t a[3], const int32_t b[3]);

// Slot and force set-up.
void RULES_LoadRunnerSlots(void);
void RULES_SetForces(void);
void RULES_ClearRunnerPlayFlags(void);
void RULES_TagUpOnCatch(void);

// Orders.
void RULES_SendRunner(ACTORSTRUCT *runner, int from, int to, int mode);
void RULES_SendToBase(ACTORSTRUCT *runner, int base, int mode);
int RULES_RunnerCanTurn(ACTORSTRUCT *runner);
void RULES_SendRunners(int base);
void RULES_HoldRunners(int base);
void RULES_CancelSteals(void);
void RULES_HoldUnforcedRunners(void);
int RULES_ReturnAfterFoul(void);
int RULES_ClearOutRunners(int force);
int RULES_HomeRunTrot(void);
void RULES_ReturnToBase(ACTORSTRUCT *runner);
void RULES_EvadeHolder(ACTORSTRUCT *runner);
void RULES_UnlockShufflingRunners(void);
void RULES_StopRunner(ACTORSTRUCT *runner);

// Events from the simulation.
void RULES_RunnerArrives(ACTORSTRUCT *runner);
void RULES_RecordOut(ACTORSTRUCT *player);
// The field zone of a batted ball's ground point (-4..-1 out of play, 0..10
// fair zones), kept as the last zone; with flag 1 the kept zone.
int RULES_BallZone(int x, int z, int flag);

// Counting.
void RULES_ScoreRuns(void);

// Questions about the four runner slots; empty slots and retired runners
// are passed over unless a comment says otherwise; null when nobody fits.
ACTORSTRUCT *RULES_RunnerAtBase(int base);
ACTORSTRUCT *RULES_RunnerStandingOn(int base);
ACTORSTRUCT *RULES_RunnerBoundFor(int base);
ACTORSTRUCT *RULES_RunnerHeadingTo(int base);
ACTORSTRUCT *RULES_ForcedRunnerFor(int base);
int RULES_RunnerHoldsBase(const ACTORSTRUCT *runner);
ACTORSTRUCT *RULES_RunnerSharingBase(const ACTORSTRUCT *runner);
ACTORSTRUCT *RULES_NearestRunnerOffBase(const int32_t point[3], int32_t *distance);
ACTORSTRUCT *RULES_RunnerComingToBase(const ACTORSTRUCT *runner);
ACTORSTRUCT *RULES_RunnerAheadInWay(const ACTORSTRUCT *runner);
int RULES_AnyRunners(void);
int RULES_AnyRunnerOn(void);
int RULES_BasesLoaded(void);
int RULES_PendingForcedRunners(void);
int RULES_HolderBase(void);
int RULES_BatterStillToFirst(void);
int32_t RULES_BasePathProgress(const ACTORSTRUCT *runner);
int RULES_StealUnderway(int *base);
int RULES_SettleRunners(void);
int RULES_RunnersUnsettled(void);
int RULES_AllRunnersArrived(void);
void RULES_RundownComment(ACTORSTRUCT *runner);

// Per-frame callbacks (the motion state heads the record they are given).
void RULES_ResumeRunCallback(MOTIONSTATESTRUCT *state);
void RULES_DeferredSendCallback(MOTIONSTATESTRUCT *state);
void RULES_SnapToBaseCallback(MOTIONSTATESTRUCT *state);
void RULES_ReleaseThrowCallback(MOTIONSTATESTRUCT *state);
void RULES_BatterToFirstCallback(MOTIONSTATESTRUCT *state);
void RULES_PlaceOnMoundCallback(MOTIONSTATESTRUCT *state);
// The plate umpire's motion flags cleared once his locked motion lets go.
void RULES_UmpireResetCallback(MOTIONSTATESTRUCT *state);

#endif
