// The ball: its record, its flight (batted balls, throws, pitches, bounces,
// rolls and walls), the per-ballpark physics and the flight predictions the
// fielders read. Field units (16 to the foot; home plate at (0, 0, 0), y
// upward, fair ground where x <= 0 and z >= 0), velocities in field units per logic
// tick, 16.16 fixed point where the name ends in 16, 16-bit headings that
// move a point by (-sin h, 0, cos h).
#ifndef GAME_SIM_BALL_H
#define GAME_SIM_BALL_H

#include <cstdint>

#include "game/records/ballstate.h"

struct ACTORSTRUCT;

// BALL_Step's result: ground contact this step, plus the wall result.
enum { BALLSTEP_GROUND = 0x80, BALLSTEP_WALL = 1, BALLSTEP_OVERWALL = 2 };

enum {
    BALL_PATHENTRIES = 180,
    BALL_PHYSICSROWS = 36,
    BALL_PARKS = 34,
    BALL_GRAVITY16 = -512 * 65536 / 3600,  // -9320: 32 feet per second squared, per tick squared
    BALL_THROWANGLE = 2184,                // 12 degrees: the throw solver's fallback elevation
};

// Ball physics of one ballpark: five 16.16 values.
struct BALLPHYSICSSTRUCT {
    int32_t restitution;
    int32_t bounceFriction;  // horizontal factor per bouncing ground contact
    int32_t rollingFriction; // horizontal factor per rolling contact
    int32_t dayDrag;
    int32_t nightDrag;
};
extern const BALLPHYSICSSTRUCT BALLPHYSICSTABLE[BALL_PHYSICSROWS];

// The live constants of the game: the park's row, night drag at night.
struct BALLCONSTANTSSTRUCT {
    int32_t restitution;
    int32_t bounceFriction;
    int32_t rollingFriction;
    int32_t drag;
};
extern BALLCONSTANTSSTRUCT ballconstants;

// The flight prediction beside the ball: the predicted position for each
// tick from pathBase on (counted in stepsSinceLaunch), extended every tick.
struct BALLPATHSTRUCT {
    int32_t pathTable[BALL_PATHENTRIES][3];
    int32_t pathBase;
    int32_t pathCount;        // ticks simulated so far
    uint8_t pathPendingLanding;
    uint8_t pathLanded;
    uint8_t infieldFlyExcluded;
    // The infield-fly rule put the batter out: the fly's putout is owed
    // until the ball is caught in the air or comes down uncaught.
    uint8_t infieldFlyPutoutOwed;
    int32_t spin;             // the prediction's own copy of the flight
    int32_t position16[3];
    int32_t velocity16[3];
    int32_t spinAxis[3];
};
extern BALLPATHSTRUCT ballpath;

// The knuckleball's wobble state, as BALL_AirStep advances it.
struct BALLKNUCKLESTRUCT {
    int32_t *angle;
    int32_t *countdown;
    int32_t amplitude;
    int32_t *index;
    const int32_t *table;
};

// A 16.16 product: multiplied out in 64 bits, then shifted down 16 bits,
// plus the highest bit shifted away (so halves round up).
inline int32_t BALL_Mul(int32_t a, int32_t b)
{
    int64_t p = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>((p >> 16) + ((p >> 15) & 1));
}
// A 16.16 interpolation a + (b - a) t, rounded as BALL_Mul.
inline int32_t interp16(int32_t t, int32_t a, int32_t b) { return a + BALL_Mul(b - a, t); }

void BALL_LoadPhysicsConstants(void);
void BALL_Launch(const int32_t from[3], int speed, int heading, int elevation);
// A throw; the third argument is not read, speed 0 means 5.
void BALL_ThrowTo(const int32_t from[3], const int32_t to[3], int unused, int speed, int kind);
void BALL_Toss(const int32_t from[3], int speed, int heading);
void BALL_Deflect(void);
void BALL_Rebound(void);
void BALL_Place(const int32_t point[3], int live);
void BALL_SetHolder(ACTORSTRUCT *actor);
void BALL_ClearFlight(void);
// The pitch's break amount, set per pitch from its kind's range (the crowd's
// pitch sound reads it): the ball record's pitchBreak.
int32_t BALL_PitchBreak(void);
void BALL_StopFlight(ACTORSTRUCT *actor);
int BALL_Step(int32_t position16[3], int32_t velocity16[3], int32_t *spinToZero, int wallTest);
void BALL_AirStep(int32_t velocity16[3], int32_t *spin, const int32_t spinAxis[3], const BALLKNUCKLESTRUCT *knuckle,
                  int full);
void BALL_PredictPosition(int32_t out16[3], int ticks);
int32_t BALL_ThrowRange(int speed);
// The path table's per-tick extension (run by BALL_Update before its step).
void BALL_ExtendPath(void);

// One tick of a live batted or thrown ball.
void BALL_Update(void);

// Pitches.
void BALL_SetPitchMovement(int kind);
void BALL_ReleasePitch(const int32_t release[3], const int32_t target[3]);
int BALL_StepsToTarget(const int32_t point[3], int32_t out16[3]);
void BALL_UpdatePitch(void);
void BALL_UpdatePitchAftertouch(void);
// The aftertouch back to its load-time state (tests: a pitch run that
// starts with the ball already released).
void BALL_ResetAftertouch(void);
int BALL_PlateCrossing(int32_t out[3]);

// The one delayed throw the ball code keeps: released by its own tick when
// the countdown ends, or at once by a thrower's release callback.
struct BALLTHROWSTRUCT {
    int32_t from[3];
    int32_t to[3];
    int32_t time;           // passed to BALL_ThrowTo as its speed, 0 means 5
    int32_t kind;
    int32_t countdown;      // ticks of BALL_Update until it leaves; 0 none pending
};
extern BALLTHROWSTRUCT balldelayedthrow;

#endif
