// A figure's motion state: the record that heads every animated figure of
// the game state (player actors, umpires and extra figures), with its clock,
// queue, callback and pose. The motion player (game/render/motion.h) runs
// it; the game state holds it.
#ifndef GAME_RECORDS_MOTIONSTATE_H
#define GAME_RECORDS_MOTIONSTATE_H

#include <cstdint>

struct ACTORSTRUCT;
struct UMPIRESTRUCT;
struct EXTRAACTORSTRUCT;
struct RENDERRECORDSTRUCT;
struct MOTIONSKELETONSTRUCT;

struct MOTIONSTATESTRUCT;

// A callback at a motion frame: called with the figure's motion state, which
// heads its record (so an actor's callback finds him through `actor`).
typedef void (*MOTIONCALLBACK)(MOTIONSTATESTRUCT *state);

enum {
    MOTION_NONE = 9999,              // no queued sequence
    MOTION_KEEPFACING = 1024,        // a facing that keeps the current one
    MOTION_OWNSTRIDE = 1000 * 65536, // a queued stride that takes the figure's own
    MOTION_PITCHERBANK = 0x8000,     // sequence id bit: the current pitcher's bank
    MOTION_RATETICKS = 600,          // rates are frames per 600 ticks
    MOTION_MAINSEQUENCES = 216,
    MOTION_PITCHERSEQUENCES = 2,
    MOTION_MAXSEQJOINTS = 21,        // joints a sequence's samples may carry
    MOTION_MAXJOINTS = 20,           // joints a skeleton may have
    MOTION_MAXSAMPLES = 3 * MOTION_MAXSEQJOINTS + 4, // 67
    MOTION_SKELETONS = 3,
    MOTION_MODELS = 24,
    MOTION_FIGURES = 26,             // 20 players, 4 umpires, 2 extra figures
    MOTION_MAXFRAMES = 32767,        // frame totals are signed 16-bit
    MOTION_MAXMODELVERTICES = 702,   // the largest render record
};

struct MOTIONSTATESTRUCT {
    ACTORSTRUCT *actor;        // exactly one of the three owner links is set
    UMPIRESTRUCT *umpire;
    EXTRAACTORSTRUCT *extra;
    uint32_t flags;            // MOTIONFLAG_*
    int32_t sequence;          // -1 before the first start
    int32_t facing;            // 1024 per turn
    int32_t frame;             // 0 .. frameTotal - 1
    int32_t clock;             // 16.16 frames
    int32_t callbackFrame;     // 0 at the end of the sequence, -1 none
    MOTIONCALLBACK callback;   // one-shot, cleared by a start
    int32_t queuedSequence;    // follows when the current one ends, 9999 none
    int32_t queuedFacing;      // 1024 keeps the facing
    int32_t queuedStride;      // 16.16
    int32_t speed;             // 16.16, 1.0 = 65536
    int32_t widthScale;        // girth, 16.16
    int32_t heightScale;       // length and default stride, 16.16
    int32_t stride;            // scale of the current sequence's root samples
    int32_t posedSequence;     // of the last pose evaluation, -1 initially
    int32_t posedFrame;
    const MOTIONSKELETONSTRUCT *skeleton;
    int16_t rootOffset[3];     // 1/128 field unit
    int16_t (*angles)[3];      // the pose: three angles per joint
    int16_t (*jointPositions)[3]; // quarter units
    RENDERRECORDSTRUCT *renderRecords[4];
    int32_t jointsDirty;       // the pose changed since the joints were built
    int32_t jointsFacing;      // -1 initially
    int32_t jointsPosition[3];
    float (*jointMatrices)[12]; // rotation and scale row-major, then translation
    // The key-frame decoder and its interpolation inside a block.
    uint8_t interpState;       // 0 idle, 2 interpolating
    int16_t frameTotal;
    int16_t blockIndex;
    int16_t stepCount;
    int16_t stepLast;
    int16_t angleSteps[MOTION_MAXSEQJOINTS][3];
    int16_t rootStep[3];
    int16_t nextKey[MOTION_MAXSEQJOINTS][3];
    int16_t nextRoot[3];       // for root motion: the sub-unit remainder
    int32_t decodedFrame;
    int32_t accumX, accumZ;    // 16.16 position during root motion
    int32_t stepX, stepZ;
    int16_t pitcherBank;       // the pitcher bank loaded for this figure
    int32_t pendingEvent;      // sequence x 65536 + key frame, 0 none
    uint8_t lookBits;          // bit 2 look-at active; bits 0-1 the batter's action bits
    int16_t headPitch, headYaw;
    int32_t lookTarget[3];
    int32_t lookKind;
    // The look-at's last call: what it was given (facing, upper-body and
    // head turns, the aim from the head, the mirror bit, the head's yaw)
    // and the head angles it set. Valid once lookMemo is set.
    uint8_t lookMemo;
    int32_t lookGiven[8];
    int16_t lookYaw, lookPitch;
};

#endif
