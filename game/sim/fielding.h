// Fielding: catching the ball, throwing it, the fielders' jobs every tick,
// and the calls at the bases (forces, tags, the umpires' signals and the
// play's fielder chain). Field units, 16.16 where a name ends in 16, ticks
// of the logic clock, facings of 1024 per turn.
#ifndef GAME_SIM_FIELDING_H
#define GAME_SIM_FIELDING_H

#include <cstdint>

#include "game/render/motion.h"
#include "game/records/gamestate.h"
#include "game/sim/actor.h"
#include "lib/cmn/fixed.h"

struct ACTORSTRUCT;
struct MOTIONSTATESTRUCT;

// A fielder's high catch motion.
enum { MOTION_CATCHHIGH = 120 };

// Fielding slots.
enum {
    SLOT_CATCHER = 0,
    SLOT_PITCHER = 1,
    SLOT_FIRST = 2,
    SLOT_SECOND = 3,
    SLOT_SHORTSTOP = 4,
    SLOT_THIRD = 5,
    SLOT_LEFT = 6,
    SLOT_CENTRE = 7,
    SLOT_RIGHT = 8,
};

// Throw targets (play-state byte PLAY_THROWTARGET): bases 1-4 (4 home, 0 home as well),
// the cut-off man and holding the ball.
enum { THROW_CUTOFF = 10, THROW_CUTOFFMAN = 11, THROW_HOLD = 15, THROW_PITCHER = 16 };

// Ticks a fielder may keep the ball with nobody to play on (the game
// flow's holder wait): then the play ends, or while a runner is still
// unsettled he throws the ball in to the cut-off man.
enum { FIELDER_HOLDWAIT = 90 };

// Fielder chain codes.
constexpr int CHAIN_TAGOUT = 0x100, CHAIN_FORCEBEHIND = 0x200, CHAIN_FORCEAHEAD = 0x400, CHAIN_BASE0 = 0x800;

// Motions of the fielding code.
enum {
    MOTION_DIVE = 123,
    MOTION_WALLLEAP = 146,
    MOTION_STANDJUMP = 144,
    MOTION_TAG = 122,
    MOTION_FALLHARD = 149,
    MOTION_FALLSOFT = 150,
    MOTION_FALLBACK = 151,
};

// ---------------------------------------------------------------------------
// Catching (catching.cpp).

int FIELDER_CatchRating(const ACTORSTRUCT *fielder);   // 0..255
int32_t FIELDER_Reach(const ACTORSTRUCT *fielder);     // field units by skill level
void FIELDER_FindNearestToBall(void);
// Ticks x 65536 until a chaser meets the moving point, -1 when he cannot;
// the meeting point (16.16 x and z) when meet is given.
int32_t FIELDER_InterceptTime(int32_t bx, int32_t bvx, int32_t bz, int32_t bvz, int32_t cx, int32_t cz,
                              int32_t speed, int32_t meet[2]);
void FIELDER_RankForBall(const int32_t point[3]);
void FIELDER_InvalidateRanking(void);
void FIELDER_GrabBallAll(void);
void FIELDER_GrabBall(ACTORSTRUCT *fielder);
int FIELDER_ComputeCatch(ACTORSTRUCT *fielder, int mode);
void FIELDER_HitByBall(ACTORSTRUCT *fielder);
// The catcher's way back to his ready pose after a catch (a motion callback).
void FIELDER_AfterCatchCallback(MOTIONSTATESTRUCT *state);
// A fielder of the fielding team by slot, null when there is none.
ACTORSTRUCT *FIELDER_Get(int slot);
int FIELDER_Slot(const ACTORSTRUCT *fielder);

// ---------------------------------------------------------------------------
// Throws (throwing.cpp).

int FIELDER_ThrowSpeed(const ACTORSTRUCT *fielder);    // 20..28 units per tick, 25 for none
int32_t FIELDER_ThrowSpeed(ACTORSTRUCT *fielder, int32_t factor); // the same x a 16.16 factor, 16.16
int FIELDER_ThrowTime(const ACTORSTRUCT *thrower, const int32_t from[3], const int32_t to[3]);
int FIELDER_BallToBaseTime(ACTORSTRUCT *holder, int base, int direct);
int RUNNER_TimeToBase(ACTORSTRUCT *runner, int base, int cautious);
// The nine fielding slots by preference for covering the base, best first.
void FIELDER_RankForBase(int base, int order[9], int32_t scores[9]);
int FIELDER_SortByDistance(const int32_t point[3], int n, ACTORSTRUCT **out);
int FIELDER_CanStartThrow(const ACTORSTRUCT *fielder);
void FIELDER_ChooseThrowBase(void);
void FIELDER_Throw(void);
void FIELDER_BeginThrow(ACTORSTRUCT *thrower, ACTORSTRUCT *receiver, int motion, int32_t speed, int frame, int start,
                        int queued, int32_t playback);
void FIELDER_ReceiveThrow(void);
void FIELDER_CoverOnSteal(void);
void FIELDER_TimesToBases(int32_t throwtimes[5], int32_t totaltimes[5]);
// The designated fielder who covers a base (home: the catcher).
ACTORSTRUCT *FIELDER_DesignatedCover(int base);

// ---------------------------------------------------------------------------
// Fielders per tick (fielder.cpp).

enum {
    JOB_NONE = -1,
    JOB_CHASE = 0,
    JOB_SECOND = 1,
    JOB_COVER = 2,   // + base 0-3
    JOB_BACKUP = 6,  // + base 0-3
    FIELDER_TASKS = 11,
};

void FIELDER_UpdateCpuFielders(void);
void FIELDER_UpdateHumanFielders(void);
int FIELDER_ChaseBall(ACTORSTRUCT *fielder, int second, const int32_t point[3]);
void FIELDER_StartDive(ACTORSTRUCT *fielder);
int FIELDER_WallLeap(ACTORSTRUCT *fielder);
void FIELDER_StartJump(ACTORSTRUCT *fielder);
void FIELDER_StartCollisionMotion(ACTORSTRUCT *fielder, int kind);
int FIELDER_CanChaseRunner(ACTORSTRUCT *fielder, ACTORSTRUCT *runner);
void FIELDER_CheckCollision(void);
void FIELDER_ReturnToPositions(void);
void FIELDER_JobInputs(int32_t scores[FIELDER_TASKS], int32_t order[FIELDER_TASKS]);
void FIELDER_ComputeJobs(const int32_t scores[FIELDER_TASKS], const int32_t order[FIELDER_TASKS], int jobs[9],
                         int32_t chase[3], int32_t second[3], int throwcover);
void FIELDER_AssignThrowCover(void);
// Where the fielders go for the ball (the landing point while it flies).
void FIELDER_BallPoint(int32_t p[3]);

// ---------------------------------------------------------------------------
// Bases, tags, forces and umpires (tag.cpp).

enum { BASE_BOX = 40 };  // a point within 40 units in x and z is at the base

int RUNNER_IsAtBase(const int32_t point[3], int base);
int RUNNER_GetBaseAt(const int32_t point[3]);
int RUNNER_GetActorBase(const ACTORSTRUCT *actor);
int FIELDER_FindAtBase(int base);
ACTORSTRUCT *FIELDER_NearestTo(const int32_t point[3], int withoutcontroller);
void ACTOR_PlaceUmpires(void);
void ACTOR_UmpireFacePitch(void);
void ACTOR_UmpireResetFacing(void);
int RUNNER_UmpireCall(ACTORSTRUCT *runner, int base, int safe);
void RUNNER_ShowOutCall(ACTORSTRUCT *runner);
void RUNNER_CallAtBase(ACTORSTRUCT *runner, int out, int base);
// The announcer's tag call of the two routines above (1, tag kind, the
// holder's player id, 0); a test may listen in.
extern void (*tagplaybyplay)(int kind, int unused, int player, int count);
void RUNNER_ForceAtHolderBase(void);
void RUNNER_SlideOrTag(void);
int RUNNER_HolderTagAttempt(ACTORSTRUCT *runner);
int RUNNER_ReturningSafe(ACTORSTRUCT *runner);
void RUNNER_HolderTagsRunner(ACTORSTRUCT *runner);
void RUNNER_TagAtBase(ACTORSTRUCT *runner, ACTORSTRUCT *holder);
// The chance in percent that the ball comes loose in a collision at a base.
int RUNNER_LooseBallChance(const ACTORSTRUCT *runner, const ACTORSTRUCT *holder);
void FIELDER_ClearPitchFlags(void);
void ACTOR_FallDown(ACTORSTRUCT *actor, int facing, int kind);
void PLAY_AddToFielderChain(ACTORSTRUCT *fielder, ACTORSTRUCT *runner, int code);
int PLAY_FielderChainEntry(int i);
void PITCHER_MarkPitchReleased(void);
void PITCHER_ComputeBaseTimes(void);
// Motion callbacks: the umpire's out and safe boxes, the end of the
// holder's tag motion.
void RUNNER_OutSignalCallback(MOTIONSTATESTRUCT *state);
void RUNNER_SafeSignalCallback(MOTIONSTATESTRUCT *state);
void RUNNER_TagEndCallback(MOTIONSTATESTRUCT *state);
// A runner who holds his base or is on his way back to it.
int RUNNER_IsReturning(const ACTORSTRUCT *runner);

// Small questions and steps on an actor, shared by the actor and fielding
// modules.
inline bool actorlocked(const ACTORSTRUCT *a) { return (a->motion.flags & MOTIONFLAG_LOCK) != 0; }
inline bool actorrunning(const ACTORSTRUCT *a) { return a->runticks != 0; }
inline bool actoronfield(const ACTORSTRUCT *a) { return (a->lineupword & LINEUP_ONFIELD) != 0; }
inline void stoprun(ACTORSTRUCT *f)
{
    f->runticks = 0;
    f->holdticks = 0;
}
inline void copypoint(int32_t to[3], const int32_t from[3])
{
    for (int i = 0; i < 3; i++)
        to[i] = from[i];
}
// The point of base 1-4 (0 and 4 home plate; out of range clamped).
inline const int32_t *baseat(int base) { return gamestate.fieldpoints.bases[base < 0 ? 0 : base > 4 ? 4 : base]; }
// The distance between two points over the ground.
inline int32_t fielddistance(const int32_t a[3], const int32_t b[3]) { return length2d(a[0] - b[0], a[2] - b[2]); }

#endif
