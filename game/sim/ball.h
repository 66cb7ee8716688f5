// The ball record: one ball per game, in field units (16 per foot, y up,
// home plate at the origin) and 16.16 fixed point. Laid down here as far as
// the game shell's ball tick needs it; the ball's own module completes it.
#ifndef GAME_SIM_BALL_H
#define GAME_SIM_BALL_H

#include <cstdint>

struct BALLSTRUCT {
    int32_t position[3];    // the integer part of position16
    int32_t position16[3];  // 16.16
    int32_t velocity16[3];  // 16.16 field units per tick
    uint8_t live;           // a pitch, hit or throw is in play and nobody holds the ball
    uint8_t inflight;       // being integrated by BALL_Update
    uint8_t inair;          // batted and not yet bounced or caught
    uint8_t foul;           // ruled foul
    uint8_t kind;           // BALLKIND_*
    int32_t landing[3];     // where a ball in the air comes down
};

enum { BALLKIND_THROWN = 0, BALLKIND_BATTED = 1, BALLKIND_DEFLECTED = 4 };

// The one delayed throw the ball code keeps: released by its own tick when
// the countdown ends, or at once by a thrower's release callback.
struct BALLTHROWSTRUCT {
    int32_t from[3];
    int32_t to[3];
    int32_t time;           // flight ticks, 0 means 5
    int32_t kind;
    int32_t countdown;
};
extern BALLTHROWSTRUCT balldelayedthrow;

// Puts the ball in flight as a throw from one point to another; the third
// argument is not read.
void BALL_ThrowTo(const int32_t from[3], const int32_t to[3], int unused, int time, int kind);

// One tick of a pitch in flight, and of a live batted or thrown ball.
void BALL_UpdatePitch(void);
void BALL_Update(void);

#endif
