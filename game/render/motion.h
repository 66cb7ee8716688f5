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

struct MOTIONSTATESTRUCT;

// A per-frame callback: called with the figure's motion state, which heads
// its record (so an actor's callback finds him through `actor`).
typedef void (*MOTIONCALLBACK)(MOTIONSTATESTRUCT *state);

// Motion flags: bit 4 locks the figure's motion (orders wait for its
// callback), bit 7 mirrors it.
enum { MOTIONFLAG_LOCK = 0x10, MOTIONFLAG_MIRROR = 0x80 };

enum {
    MOTION_NONE = 9999,              // no queued sequence; as a wait, hold the pose
    MOTION_KEEPFACING = 1024,        // a facing that keeps the current one
    MOTION_OWNSTRIDE = 1000 * 65536, // a queued stride that takes the figure's own
};

struct MOTIONSTATESTRUCT {
    ACTORSTRUCT *actor;        // exactly one of the three owner links is set
    UMPIRESTRUCT *umpire;
    EXTRAACTORSTRUCT *extra;
    uint32_t flags;
    int32_t sequence;          // -1 before the first start
    int32_t facing;            // 1024 per turn
    int32_t frame;
    int32_t clock;             // 16.16 frames
    uint8_t ended;             // the current sequence has played to its end
    uint8_t step;              // low 3 bits: the step within the stride
    int32_t wait;              // frames the last pose is held; 9999 until told
    int32_t nextsequence;      // queued to follow the current one, 9999 none
    int32_t nextfacing;
    int32_t nextstride;        // 16.16, or MOTION_OWNSTRIDE
    MOTIONCALLBACK callback;   // run per frame while set
    int32_t callbackarg;
};

// One tick of the figure's motion clock; position is the figure's (it moves
// under root motion).
void MOTION_Advance(MOTIONSTATESTRUCT *state, int32_t position[3]);
// The pose of every active figure, at the end of each logic tick.
void MOTION_UpdateAll(void);
// The current pitcher's delivery motions; 1 resets the replay after a reload.
void MOTION_LoadPitcherBank(int mode);
// A player's body scales, recomputed after a substitution.
void MOTION_SetPlayerScale(int side, int place);

// Starting and queueing sequences on a player (facings in 1024 steps per
// turn; 1024 keeps the current one). MOTION_StartEx takes a 16.16 speed and
// stride scale and is ignored while the motion lock is set.
void MOTION_Start(ACTORSTRUCT *actor, int sequence, int facing, int frame);
void MOTION_StartEx(ACTORSTRUCT *actor, int sequence, int facing, int frame, int32_t speed, int32_t stride);
void MOTION_QueueNext(ACTORSTRUCT *actor, int sequence, int facing, int32_t stride);
// World position of one joint of the player.
void MOTION_GetJointPosition(ACTORSTRUCT *actor, int joint, int32_t out[3]);

// The motion bank at game start, and a sequence's whole root displacement.
void MOTION_Init(void);
void MOTION_GetDisplacement(int sequence, int32_t *x, int32_t *z);

#endif
