// The motion player as the game shell calls it. Every animated figure (the
// 20 player actors, 4 umpires and 2 extra figures) begins with its motion
// state; the figure's position follows it directly. The record is laid down
// here as far as the shell's per-tick steps need it; the motion player
// completes it.
#ifndef GAME_RENDER_MOTION_H
#define GAME_RENDER_MOTION_H

#include <cstdint>

struct ACTORSTRUCT;
struct UMPIRESTRUCT;
struct EXTRAACTORSTRUCT;

struct MOTIONSTATESTRUCT {
    ACTORSTRUCT *actor;        // exactly one of the three owner links is set
    UMPIRESTRUCT *umpire;
    EXTRAACTORSTRUCT *extra;
    uint32_t flags;
    int32_t sequence;          // -1 before the first start
    int32_t facing;            // 1024 per turn
    int32_t frame;
    int32_t clock;             // 16.16 frames
};

// One tick of the figure's motion clock; position is the figure's (it moves
// under root motion).
void MOTION_Advance(MOTIONSTATESTRUCT *state, int32_t position[3]);
// The pose of every active figure, at the end of each logic tick.
void MOTION_UpdateAll(void);
// The current pitcher's delivery motions; 1 resets the replay after a reload.
void MOTION_LoadPitcherBank(int mode);

#endif
