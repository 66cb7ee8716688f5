// The ball's record, which lives in the game-state block; its flight is the
// simulation's (game/sim/ball.h), in field units (16 per foot, y up, home
// plate at the origin), velocities in field units per logic tick, 16.16
// fixed point where the name ends in 16.
#ifndef GAME_RECORDS_BALLSTATE_H
#define GAME_RECORDS_BALLSTATE_H

#include <cstdint>

// The one ball of a game; lives in the game-state block. Written by this
// module, the pitch code and the game shell's ball tick.
struct BALLSTRUCT {
    int32_t position[3];      // the integer part of position16
    int32_t launchPoint[3];   // where the current flight started
    int32_t targetPoint[3];   // a throw's destination; a batted ball's predicted first landing
    int32_t trackPoint[3];    // the flight's projected ground point, y 0
    int32_t throwFrom[3];     // hand point and destination of the coming throw
    int32_t throwTo[3];
    int32_t position16[3];
    int32_t velocity16[3];
    int32_t plateCrossing[3]; // where the pitch will cross the plate plane
    int32_t spin;             // 16.16 Magnus strength, decays, 0 after any ground contact
    int32_t spinAxis[3];      // 16.16 unit axis; zero for a knuckleball
    int32_t knuckleAngle;
    int32_t knuckleCountdown;
    int32_t knuckleAmplitude;
    int32_t knuckleIndex;
    int32_t knuckleTable[16]; // random 0..65534, drawn at release
    int16_t stepsToLanding;   // ticks to the predicted landing (a pitch: to the plate), never below 0
    int16_t stepsAtLaunch;
    int16_t stepsSinceLaunch;
    int16_t launchSpeed;      // field units per tick of the last launch or throw
    int16_t landingDistance;  // horizontal distance of targetPoint from home plate
    int16_t throwSpeed;       // set by the fielding code for its next throw
    uint8_t live;             // a pitched, batted or thrown ball no one holds yet
    uint8_t inFlight;         // integrated by BALL_Update
    uint8_t airborne;         // not yet touched ground or wall since the launch
    uint8_t overWall;         // crossed an outfield wall above its top
    int16_t wallHeight;       // its height there
    uint8_t touchedWall;      // hit a wall below its top
    uint8_t kind;             // BALLKIND_*
    uint8_t passedBase;       // rolled fair beyond one base length: fair or foul is settled
    uint8_t ruled;            // a batted ball on the ground was ruled foul
    uint8_t groundContacts;
    int32_t pitchBreak;       // the pitch's break amount, its spin at the release (the crowd's pitch sound)
};

enum { BALLKIND_THROWN = 0, BALLKIND_LOOSE = 0, BALLKIND_BATTED = 1, BALLKIND_PITCHED = 2, BALLKIND_DEFLECTED = 4 };

#endif
