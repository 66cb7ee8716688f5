// The motion player: the motion bank (skeletons, coded key-frame sequences
// and the figure models), the pitchers' delivery banks, every figure's
// motion state with its clock, queue and callbacks, the key-frame pose
// evaluation, joint positions, body proportions and the pitcher's mound.
//
// Every animated figure (the 20 player actors, 4 umpires and 2 extra
// figures) begins with its motion state; the figure's position (3 x i32,
// field units) follows it directly in all three record kinds.
//
// Units: joint angles 8192 per turn (signed 16-bit, wrapping); root samples,
// bone offsets, model vertices and joint positions in quarter field units;
// rootOffset 1/128 field unit; rates in frames per 600 logic ticks; speeds,
// strides and body scales 16.16.
#ifndef GAME_RENDER_MOTION_H
#define GAME_RENDER_MOTION_H

#include <cstddef>
#include <cstdint>

#include "game/records/motionstate.h"

struct ACTORSTRUCT;
struct UMPIRESTRUCT;
struct EXTRAACTORSTRUCT;
struct RENDERRECORDSTRUCT;


// Motion flags. A start keeps the side bits 0x780 and takes every other bit
// from the sequence record's flag word.
enum {
    MOTIONFLAG_LOOP = 0x01,
    MOTIONFLAG_ROOTMOTION = 0x02, // the root samples move the figure
    MOTIONFLAG_ENDED = 0x04,      // the clock reached the last frame; cleared by a start
    MOTIONFLAG_FLATROOT = 0x08,   // root x and z forced to 0 after each pose
    MOTIONFLAG_LOCK = 0x10,       // no other sequence may start until it ends
    MOTIONFLAG_BAT = 0x40,        // the figure holds a bat
    MOTIONFLAG_MIRROR = 0x80,     // left-handed for this action
    MOTIONFLAG_CATCHER = 0x100,   // the fielding side's catcher
    MOTIONFLAG_FIELDING = 0x200,
    MOTIONFLAG_HOLDER = 0x400,    // holds the ball
    MOTIONFLAG_SIDEBITS = 0x780,
};


// Sizes and region bases of the main bank file. Every offset inside a
// record is relative to the base of the region its field names.
enum {
    MOTIONBANK_SKELETONS = 0x10,
    MOTIONBANK_PARENTS = 0x34,      // 80 bytes
    MOTIONBANK_BONES = 0x84,        // 320 bytes
    MOTIONBANK_SEQUENCES = 0x1C4,   // 216 x 16
    MOTIONBANK_BLOCKLISTS = 0xF44,  // 12,144 bytes
    MOTIONBANK_KEYS = 0x3EB4,       // 314,172 bytes
    MOTIONBANK_MODELS = 0x509F0,    // 24 x 40
    MOTIONBANK_JOINTCOUNTS = 0x50DB0, // 804
    MOTIONBANK_VERTICES = 0x510D4,  // 62,616
    MOTIONBANK_BLENDCOUNTS = 0x6056C, // 5,568
    MOTIONBANK_BLENDLISTS = 0x61B2C, // 23,136
    MOTIONBANK_TRIANGLES = 0x6758C, // 22,500
    MOTIONBANK_QUADS = 0x6CD70,     // to the end of the file
    MOTIONBANK_MINBYTES = 0x6CD70,  // 445,808
    PITCHERBANK_MAXBYTES = 11250,
    PITCHERBANK_HEADER = 16,
};

// A skeleton as the bank gives it: each joint's parent (negative for the
// root) and its bone offset in the parent's frame (quarter units).
struct MOTIONSKELETONSTRUCT {
    int32_t jointCount;
    int16_t parents[MOTION_MAXJOINTS];
    int16_t bones[MOTION_MAXJOINTS][3];
};

// A sequence record with its offsets resolved: blocks[k] is coded block k.
struct MOTIONSEQUENCESTRUCT {
    uint16_t jointCount;  // 20 selects skeleton 1, any other skeleton 2
    uint16_t rate;        // frames per 600 ticks, never 0
    uint16_t flags;       // replaces the figure's flags but 0x780 at a start
    uint16_t blockCount;
    int16_t frameTotal;   // frames the blocks cover (MOTION_GetFrameTotal)
    int16_t totalX;       // whole root displacement, quarter units
    int16_t totalZ;
    int32_t totalLength;  // its length on the ground (length2d), quarter units
    const uint8_t *const *blocks;
    // The same blocks decoded once when the bank was attached, one row of
    // samples each: posing reads a row instead of decoding runs every tick.
    const int16_t (*samples)[MOTION_MAXSAMPLES];
    // Per block, played from block 0: the joint angles at its key, and
    // the per-frame angle steps from the key before it.
    const int16_t (*keys)[MOTION_MAXSEQJOINTS][3];
    const int16_t (*steps)[MOTION_MAXSEQJOINTS][3];
};

// A model record with its offsets resolved. The arrays are little-endian
// bytes as the bank stores them: per-joint vertex counts (u16 per joint of
// the skeleton), vertices (8 bytes: i16 x, y, z, spare), blend influence
// counts (u16), blend lists (u16 pairs), triangles (14 bytes), quads (18).
struct MOTIONMODELSTRUCT {
    uint16_t skeleton;
    uint16_t vertexCount;
    const uint8_t *jointCounts;
    const uint8_t *vertices;
    uint32_t blendCount;
    const uint8_t *blendCounts;
    const uint8_t *blendLists;
    uint32_t triangleCount;
    const uint8_t *triangles;
    uint32_t quadCount;
    const uint8_t *quads;
};


// ---------------------------------------------------------------------------
// The bank (motionbank.cpp).

// The loaded banks. Null or zero until MOTION_Init.
extern MOTIONSKELETONSTRUCT motionskeletons[MOTION_SKELETONS];
extern MOTIONMODELSTRUCT motionmodels[MOTION_MODELS];

// Where a bank file of the main bank's kind keeps its regions (offsets
// from the file start; each region runs to the next, the quads to the end
// of the file) and how many sequence and model records it holds. The
// front end's player preview has a small bank of this kind.
struct MOTIONLAYOUTSTRUCT {
    uint32_t skeletons, parents, bones, sequences, blocklists, keys, models, jointcounts, vertices, blendcounts,
        blendlists, triangles, quads;
    int sequenceCount, modelCount;
    const char *shortwhy; // the fault named for a file that ends inside its regions
};
extern const MOTIONLAYOUTSTRUCT motionmainlayout;

// Checks a bank of the given layout and, when it is sound, resolves it into
// the caller's tables: layout->sequenceCount sequences with their frame
// totals, layout->modelCount models, MOTION_SKELETONS skeletons, and the
// block pointers (room for `blockroom`). 0 when sound; otherwise the first
// fault, named in `why` when given (the tables then hold rubbish).
int MOTION_CheckLayout(const uint8_t *bytes, size_t size, const MOTIONLAYOUTSTRUCT *layout,
                       MOTIONSKELETONSTRUCT *skeletons, MOTIONSEQUENCESTRUCT *sequences, const uint8_t **blocks,
                       int blockroom, int16_t *totals, MOTIONMODELSTRUCT *models, const char **why);

// Checks of a bank's bytes. 0 when sound; otherwise the first fault found,
// and `why` (when given) says what it is.
int MOTION_CheckBank(const uint8_t *bytes, size_t size, const char **why);
int MOTION_CheckPitcherBank(const uint8_t *bytes, size_t size, const char **why);
// Uses a checked main bank the caller keeps (a test, the harness): resolves
// its offsets and builds the frame totals. 1, or 0 (nothing changed) when
// the bytes fail the check.
int MOTION_AttachBank(const uint8_t *bytes, size_t size);
// The same for a pitcher bank: copied into the pitcher bank's home. 1, or 0
// with the previous bank kept.
int MOTION_AttachPitcherBank(const uint8_t *bytes, size_t size);

// Loads the bank of the drawing path, builds the frame totals, reserves the
// pitcher bank's home, sets up every figure and the render records. A
// missing or damaged bank is a fatal report naming the file.
void MOTION_Init(void);
void MOTION_Free(void);
const MOTIONSEQUENCESTRUCT *MOTION_GetSequence(int sequence);
int MOTION_GetFrameTotal(int sequence);
int MOTION_GetSequenceRate(int sequence);
// Decodes a block's runs into out until n samples are written. Returns the
// bytes read, or 0 when the runs do not end exactly at n or would read past
// end (then out holds what was decoded, never more than n samples).
size_t MOTION_DecodeKeys(int16_t *out, int n, const uint8_t *block, const uint8_t *end);
// The current pitcher's bank number and file name.
enum { MOTION_BANKNAMEBYTES = 32 };
void MOTION_PitcherBankName(int *number, char *name);
// Loads the current pitcher's bank unless it is the one loaded; 1 resets
// the instant replay after a reload.
void MOTION_LoadPitcherBank(int mode);
// A player's body scales, recomputed after a substitution.
void MOTION_SetPlayerScale(int side, int place);

// ---------------------------------------------------------------------------
// Figures and sequences (motion.cpp).

void MOTION_InitActors(void);
void MOTION_Start(MOTIONSTATESTRUCT *state, int sequence, int facing, int frame);
void MOTION_StartAtSpeed(MOTIONSTATESTRUCT *state, int sequence, int facing, int frame, int32_t speed);
void MOTION_StartScaled(MOTIONSTATESTRUCT *state, int sequence, int facing, int frame, int32_t factor);
void MOTION_StartEx(MOTIONSTATESTRUCT *state, int sequence, int facing, int frame, int32_t speed, int32_t stride);
void MOTION_QueueNext(MOTIONSTATESTRUCT *state, int sequence, int facing, int32_t factor);
// The same on a player, whose record begins with his motion state.
void MOTION_Start(ACTORSTRUCT *actor, int sequence, int facing, int frame);
void MOTION_StartEx(ACTORSTRUCT *actor, int sequence, int facing, int frame, int32_t speed, int32_t stride);
void MOTION_QueueNext(ACTORSTRUCT *actor, int sequence, int facing, int32_t factor);

// One tick of the figure's clock, then its pose; position is the figure's.
void MOTION_Advance(MOTIONSTATESTRUCT *state, int32_t position[3]);
void MOTION_Update(MOTIONSTATESTRUCT *state, int32_t position[3]);
// The pose of every active figure, at the end of each logic tick.
void MOTION_UpdateAll(void);
void MOTION_SetSide(MOTIONSTATESTRUCT *state);
void MOTION_UpdateLookAt(MOTIONSTATESTRUCT *state);
int32_t MOTION_GetTimeLeft(const MOTIONSTATESTRUCT *state);
void MOTION_GetDisplacementEx(int sequence, int facing, int32_t factor, int32_t out[3], int mirror);
void MOTION_GetDisplacement(int sequence, int32_t *x, int32_t *z);
void MOTION_FrameEvent(int32_t event, int bank, MOTIONSTATESTRUCT *state);
// The record whose position follows the state.
int32_t *MOTION_Position(MOTIONSTATESTRUCT *state);

// ---------------------------------------------------------------------------
// Pose evaluation (motionpose.cpp).

void MOTION_PoseInPlace(int sequence, int frame, int posedSequence, int posedFrame, int16_t rootOffset[3],
                        int16_t (*angles)[3], int32_t stride, int32_t ownStride, int facing, int mirror,
                        MOTIONSTATESTRUCT *state);
void MOTION_PoseWithRoot(int sequence, int frame, int posedSequence, int posedFrame, int32_t position[3],
                         int16_t rootOffset[3], int16_t (*angles)[3], int32_t stride, int32_t ownStride,
                         int facing, int mirror, MOTIONSTATESTRUCT *state);
void MOTION_StepAngles(MOTIONSTATESTRUCT *state, int n, int joints);
void MOTION_AngleDelta(const int16_t from[3], const int16_t to[3], int16_t out[3], int shift);
void MOTION_RootDelta(const int16_t from[3], const int16_t to[3], int16_t out[3], int shift);

// ---------------------------------------------------------------------------
// Joints, body proportions and the mound (motionjoint.cpp, parkmound.cpp).

// A joint's 3 x 3 rotation (the first nine of its matrix): angles at 8,192
// a turn, the figure's facing at 1,024 a turn, length and girth scales in
// 16.16 and the mirror's sign. Facing 1024 and scales of 65536 give the
// bare rotation.
void MOTION_JointRotation(int a, int b, int c, int facing, int32_t lengthScale, int32_t girthScale, int mirror,
                          float *out);
// The joint matrices of a pose, parents before children: each joint's
// rotation and body scales, placed at the end of its bone from its
// parent's matrix, the root at `root` (quarter units). Only the first
// `joints` joints are built, and none whose parent lies outside them. With
// `positions`, each joint's place in whole quarter units too. The game's
// figures and the front end's player preview both pose through it.
void MOTION_PoseJoints(const MOTIONSKELETONSTRUCT *sk, int joints, const int16_t (*angles)[3], int facing,
                       int32_t lengthScale, int32_t girthScale, int mirror, const int32_t root[3],
                       float (*matrices)[12], int16_t (*positions)[3]);
// Brings jointMatrices and jointPositions up to date: 1 when they changed.
int MOTION_JointPositions(MOTIONSTATESTRUCT *state, const int32_t position[3], int mirror);
// A joint's position in field units (rounded toward minus infinity).
int32_t *MOTION_GetJointPosition(MOTIONSTATESTRUCT *state, int joint, int32_t out[3]);
void MOTION_GetJointPosition(ACTORSTRUCT *actor, int joint, int32_t out[3]);
// Length and girth scales (16.16) of a player of this height (inches) and
// weight (pounds).
void MOTION_BodyScale(int32_t *length, int32_t *girth, int height, int weight);

constexpr double TWOPI = 6.283185307179586;

#endif
