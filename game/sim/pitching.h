// Pitching: the pitch kind and zone chosen before each pitch, the
// pitcher's repertoire and ratings as the pitch reads them, his delivery
// motions, the pitch-phase waits, the power meter, the speed and aim at
// the release, his energy, and his work between pitches (the ball's
// return, the sign, the windup or stretch, the fidgets).
//
// The current pitcher is the game state's pitcher role; his side is the
// fielding side (1 - play-state byte [224]); his ratings record is his
// side's record for the pitcher index of his roster slot.
#ifndef GAME_SIM_PITCHING_H
#define GAME_SIM_PITCHING_H

#include <cstdint>

struct ACTORSTRUCT;
struct MOTIONSTATESTRUCT;
struct PITCHRATINGSTRUCT;

// Pitch kinds (play-state byte [185]).
enum {
    PITCHKIND_FAST = 0, PITCHKIND_MFST = 1, PITCHKIND_CHNG = 2, PITCHKIND_SINK = 3, PITCHKIND_KNCL = 4,
    PITCHKIND_SLDR = 5, PITCHKIND_CURV = 6, PITCHKIND_SCRB = 7, PITCHKIND_SPLT = 8, PITCHKIND_POUT = 9,
    PITCHKIND_INTW = 12, PITCHKIND_NONE = 13,
    PITCHKIND_THROWN = 9,    // kinds 0-8 are thrown pitches
};

// The pitcher's status word (`actionstatus` of his actor, the word a run
// start and a reset action clear; the run's play flags in `status` are
// apart) through his turn.
enum {
    PITCHERSTATUS_STARTED = 0x1,    // the windup or stretch has started
    PITCHERSTATUS_HOLDING = 0x2,    // ... and reached its hold point
    PITCHERSTATUS_SETTING = 0x4,    // the set motion runs
    PITCHERSTATUS_SET = 0x8,        // set: the pitch can be decided
    PITCHERSTATUS_DECIDED = 0x10,   // decided: he is in his delivery
    PITCHERSTATUS_PICKOFF = 0x20,   // a pitch-out or pickoff was asked for
    PITCHERSTATUS_NEWBANK = 0x10000, // his motion bank was considered: the sign comes next
};

// Where the pitcher ratings record keeps each pitch kind's rating and its
// fastest and slowest speed (ratings codes of PLAYERDB_PitcherField).
struct PITCHKINDFIELDSSTRUCT {
    uint8_t rating;
    uint8_t fastest;
    uint8_t slowest;
};
extern const PITCHKINDFIELDSSTRUCT PITCHKINDFIELDS[PITCHKIND_THROWN];

enum { PITCHER_SPECIALID = 821 }; // the one player rated perfect at every pitch

// Ratings: the raw 7-bit rating (99 for the special player and for kinds
// above 9; kind 9 reads kind 0's), and (declared in sim.h) the 0-255 level.
int PITCHER_PitchRating(int team, int slot, int kind);
int PITCHER_HasPitch(int kind);
// (sim.h) PITCHER_ListRepertoire.

// Delivery styles and their motions.
int PITCHER_DeliveryStyle(void); // windup style 0-12
int PITCHER_DeliveryKind(void);  // the current pitcher's 3-bit delivery kind of his ratings
int PITCHER_StretchStyle(void);  // 0-5
void PITCHER_StartStretchSet(void);
void PITCHER_StartWindupStart(void);
void PITCHER_StartStretchDelivery(void);
void PITCHER_StartWindupDelivery(void);
void PITCHER_StartWindupIdle(void);
void PITCHER_StartStretchIdle(void);

// (sim.h) PITCHER_SetPitchClock, PITCHER_PitchClockExpired. The clock's two
// waits (the selection and delivery waits of the game state) are times on
// the game's logic tick count, and none is ever set further ahead than a
// computer pitcher's delivery wait.
enum { PITCHCLOCK_LONGESTWAIT = 360 };

// The power meter and the choice of the pitch.
void PITCHER_ResetPitchMeter(void);
void PITCHER_UpdatePitchMeter(void);
int PITCHER_UpdatePitchSelect(void); // 1 when the pitch is decided
int PITCHER_ChoosePitch(void);       // 1 once a kind is chosen
void PITCHER_HumanPitchZone(void);
void PITCHER_CpuChoosePitch(void);

// Speed, control and energy.
// (sim.h) PITCHER_ConditionFactor: 16.16, at most 1.0.
// The current pitch's speed range in mph, 16.16.
void PITCHER_SpeedRange(int32_t *least, int32_t *most);
// At the release: the pitch's mph and flight speed and the aim offsets.
void PITCHER_ComputeRelease(void);
void PITCHER_SpendEnergy(PITCHRATINGSTRUCT *record, int32_t amount);
void PITCHER_SpendPitchEnergy(ACTORSTRUCT *pitcher, int kind);
// Each side's running average pitch speed (16.16 mph), 85 at game start.
int32_t PITCHER_SpeedAverage(int side);
void PITCHER_UpdateSpeedAverage(int mph, int side);
void PITCHER_ResetSpeedAverages(void);

// Between pitches.
int PITCHER_ReturnBall(void);        // 1 once the pitcher holds the ball
void PITCHER_IdleBetweenPitches(void);
void PITCHER_StartDelivery(void);
void PITCHER_BackOnRubber(MOTIONSTATESTRUCT *state);

#endif
