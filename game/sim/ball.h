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
};

// One tick of a pitch in flight, and of a live batted or thrown ball.
void BALL_UpdatePitch(void);
void BALL_Update(void);

#endif
