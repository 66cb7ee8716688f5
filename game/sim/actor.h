// The players' movement on the field: runs from a point to a target, the
// field's fixed points and the fielders' positions between the phases of a
// pitch and of a game, and the small callbacks hung on a player's motion
// (the throw release, the head's look-at).
//
// Units: field units (16 per foot), 16.16 speeds in field units per logic
// tick, headings of 1024 per turn (1024 as a facing keeps the current one),
// head angles of 8192 per turn.
#ifndef GAME_SIM_ACTOR_H
#define GAME_SIM_ACTOR_H

#include <cstdint>

#include "game/sim/sim.h"

struct ACTORSTRUCT;
struct MOTIONSTATESTRUCT;

// A run's target kind: why the actor runs (bases 0-4 as the rules number
// them; 5 the dugout; 14 the rules' own; 15 none).
enum {
    TARGET_DUGOUT = 5,
    TARGET_SPOT = 7,
    TARGET_COVER = 8,
    TARGET_HOLDBASE = 9,     // holding a runner on (arrives like a spot)
    TARGET_BALL = 11,
    TARGET_BACKTOSPOT = 12,
    TARGET_GATHER = 13,
    TARGET_NONE = 15,
};

// Run speeds (16.16 field units per tick).
enum : int32_t {
    RUNSPEED_JOG = 307582,    // 4.693
    RUNSPEED_WALK = 128159,   // 1.956
    RUNSPEED_SPRINT = 487005, // 7.431: the home-run trot and a sprint code
    RUNSPEED_RUNNERBASE = 384477,
};

// Motions the run and positioning code plays.
enum {
    MOTION_WALK = 11,
    MOTION_CATCHERRETURN = 95,
    MOTION_CATCHERIDLE = 98,
    MOTION_HELDRUN = 106,
    MOTION_JOG = 107,
    MOTION_RUN = 108,
    MOTION_CELEBRATE = 109,
    MOTION_IDLE1 = 124,
    MOTION_GATHER = 125,
    MOTION_IDLE2 = 126,
    MOTION_CROUCH = 138,
    MOTION_READY = 140,
    MOTION_STANDUP = 142,
    MOTION_FIELDERJOG = 156,
    MOTION_FIELDERSPRINT = 157,
};

// ---------------------------------------------------------------- runs

void ACTOR_RunTo(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind);
void ACTOR_StartRun(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind);
void ACTOR_StartRunMotion(ACTORSTRUCT *actor, int heading);
int32_t ACTOR_RunSpeed(ACTORSTRUCT *actor);
int32_t ACTOR_SpeedFromRating(int rating);
void ACTOR_PauseRun(ACTORSTRUCT *actor, int ticks);
// Puts him on the point, his run (if any) going on from there.
void ACTOR_HoldAt(ACTORSTRUCT *actor, const int32_t point[3]);
void ACTOR_UpdateRun(ACTORSTRUCT *actor);
void ACTOR_ArriveAtTarget(ACTORSTRUCT *actor);
// Ticks the actor needs to the point.
int32_t ACTOR_TimeToPoint(ACTORSTRUCT *actor, const int32_t point[3]);
// Queues `sequence` (its stride factor 16.16) and runs to where it must
// start so that it ends on `to`.
void ACTOR_RunToBeforeMotion(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind, int sequence,
                             int32_t stride);
void ACTOR_SetReactionDelay(ACTORSTRUCT *actor);
void ACTOR_SetAllReactionDelays(void);
void ACTOR_ResetRunState(ACTORSTRUCT *actor);
void ACTOR_ResetForGame(void);
void FIELDER_ResetAction(ACTORSTRUCT *actor, int facing);
void FIELDER_StopAndFace(ACTORSTRUCT *actor);
int FIELDER_AngleTo(const int32_t from[3], const int32_t to[3]);

// ------------------------------------------------- field points, positions

void FIELDER_InitFieldPoints(void);
void FIELDER_PositionForPlay(int phase);
int FIELDER_AllStopped(void);
void FIELDER_TakeTheField(void);
int FIELDER_RunToDugouts(int side);       // side 0, 1 or 2 for both; 1 when all are off
int FIELDER_GatherAtHomePlate(int side);  // 1 unless a player of the side is locked
void FIELDER_Celebrate(int team);
void FIELDER_StartIdlePoses(void);
void FIELDER_GetSet(void);
void FIELDER_StandUp(void);
void FIELDER_AssignBaseCoverage(void);

// ------------------------------------------------------------- callbacks

// Runs the callback at once when the state's sequence has ended, else hangs
// it on the frame (0: the end of the sequence).
void ACTOR_SetCallback(MOTIONSTATESTRUCT *state, void (*callback)(MOTIONSTATESTRUCT *), int32_t frame);
void ACTOR_SetCallback(ACTORSTRUCT *actor, void (*callback)(MOTIONSTATESTRUCT *), int32_t frame);
void ACTOR_ResumeRunCallback(MOTIONSTATESTRUCT *state);
void ACTOR_BaseArrivalCallback(MOTIONSTATESTRUCT *state);
// The throw release: the ball leaves the thrower's hand for the receiver.
void releasethrow(MOTIONSTATESTRUCT *state);

// Look-at kinds: 0-8 the fielders by fielding slot, 9 the batter, 11 none,
// 12 the ball, 13-16 first, second, third base and home.
// The hand joint of an actor's skeleton.
enum { JOINT_HAND = 12 };
enum { LOOK_BATTER = 9, LOOK_NONE = 11, LOOK_BALL = 12, LOOK_FIRSTBASE = 13, LOOK_HOME = 16 };
void ACTOR_SetLookTarget(MOTIONSTATESTRUCT *state, int kind);
void ACTOR_AimHead(MOTIONSTATESTRUCT *state, int32_t x, int32_t y, int32_t z);
// Head angles, 8192 per turn, wrapped into -4096..4096.
int32_t ACTOR_AngleDelta(int32_t a, int32_t b);
int32_t ACTOR_WrapAngle(int32_t a);

// The home run derby's settings of the pitcher and the batter.
void PITCHER_SetDerbyRatings(int value);
int BATTER_DerbyDevice(void);

#endif
