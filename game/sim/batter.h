// The batter: his moves in the box, the swing decision (a person's buttons
// or the computer's judgement of the pitch), the check swing and the bunt,
// the contact test, the batted ball's launch, and the actions and motion
// callbacks that carry him from the walk to the plate to the run to first.
#ifndef GAME_SIM_BATTER_H
#define GAME_SIM_BATTER_H

#include <cstdint>

struct MOTIONSTATESTRUCT;

// The batter's status word (`batterstatus` of his actor).
enum {
    BATTERSTATUS_STANCE = 0x1,
    BATTERSTATUS_BUNTSTANCE = 0x2,
    BATTERSTATUS_BUNTPULLED = 0x4,
    BATTERSTATUS_SWINGING = 0x8,
    BATTERSTATUS_FINISHING = 0x10,
    BATTERSTATUS_AFTERPITCH = 0x20,
    BATTERSTATUS_TOSTANCE = 0x40,
    BATTERSTATUS_HITBYPITCH = 0x100,
    BATTERSTATUS_READY = 0x1000,
    BATTERSTATUS_STEPPEDOUT = 0x2000,
    BATTERSTATUS_WATCHING = 0x4000,
    BATTERSTATUS_DEJECTED = 0x20000,
    BATTERSTATUS_LONGHIT = 0x40000,
    BATTERSTATUS_STRIKETHREE = 0x80000000u, // the third strike is pending
    BATTERSTATUS_BUSY = 0x1E,               // bits 1 to 4
};

// The swing frame marks on the batter (`swingmarks`).
enum { SWINGMARK_FIRST, SWINGMARK_LAST, SWINGMARK_SPANFROM, SWINGMARK_SPANTO, SWINGMARK_CHECK, SWINGMARK_HITLIMIT, SWINGMARK_LAST2 };

// The contact measures (16.16), written by the contact test and read by
// the launch.
struct BATTERCONTACTSTRUCT {
    int32_t swingTiming;     // -1.0 late .. +1.0 early
    int32_t lateralQuality;  // -1.0 .. +1.0 from the sweet spot
    int32_t lateralFraction; // 0 .. 1.0 across the box
    int32_t heightFraction;  // 0 .. 1.0
    int32_t depthFraction;   // 0 .. 1.0
};
extern BATTERCONTACTSTRUCT battercontact;

// Control and contact.
int BATTER_Update(void); // 1 contact, -1 the pitch reached the plate, 0 otherwise
// (sim.h) BATTER_SetContactBox, BATTER_ResetAim.
void BATTER_ClearSwingChoice(void);
int BATTER_DecideSwing(void);
int BATTER_EvaluateContact(void);
void BATTER_MoveInBox(void);
int BATTER_MomentumBoost(int level);
int32_t BATTER_PerceivedSpeed(int level, int32_t approach);
int32_t BATTER_SwingProgress(int frame);
int32_t BATTER_ContactOffset(void);
// 16.16 helpers of the swing arithmetic.
int32_t FIX_ClampFraction(int32_t x, int32_t lo, int32_t hi);
int32_t FIX_Blend3(int32_t t, int32_t lo, int32_t mid, int32_t hi);
int32_t FIX_MidpointFraction(int32_t x, int32_t a, int32_t b, int32_t m);
int32_t FIX_Lerp(int32_t t, int32_t a, int32_t b);

// The batted ball.
void BATTER_HitBall(const int32_t point[3]);
void BATTER_SetHitSpin(void);
void BATTER_ComputeHit(int *speed, int *heading, int *elevation);
int BATTER_HitHeading(void);
int32_t BATTER_ExitSpeed(int pl, int cl);
int BATTER_AngledExitSpeed(int pl, int cl, int kl, int elevation);
int BATTER_FlyBall(int pl, int cl, int kl, int *speed);
int BATTER_LineDrive(int pl, int cl, int kl, int *speed);
int BATTER_GroundBall(int pl, int cl, int kl, int *speed);
int BATTER_PopUp(int pl, int cl, int kl, int *speed);
int BATTER_Bunt(int *speed);
int BATTER_RandomBlend(int lo, int mid, int hi);
// The player whose power swings leave the bat at a fixed speed (none by
// default; a player id).
extern int32_t batterfixedspeedid;

// Actions and the at-bat.
// (sim.h) BATTER_SetAction, BATTER_SetSide, BATTER_ReactToPitch,
// BATTER_ReactToInsidePitch.
void BATTER_WalkToPlate(int mode);
int BATTER_MaybeStepOut(void);
int BATTER_SettleAfterPitch(void);
int BATTER_IsReady(void);
int BATTER_SituationFlags(void);
int BATTER_StanceIndex(int code);

void BATTER_AfterOutCallback(MOTIONSTATESTRUCT *state);
void BATTER_AfterSwingCallback(MOTIONSTATESTRUCT *state);
void BATTER_BuntHoldCallback(MOTIONSTATESTRUCT *state);
void BATTER_AfterPullBackCallback(MOTIONSTATESTRUCT *state);
void BATTER_AfterFidgetCallback(MOTIONSTATESTRUCT *state);
void BATTER_BackInStanceCallback(MOTIONSTATESTRUCT *state);
void BATTER_CheckSwingCallback(MOTIONSTATESTRUCT *state);
void BATTER_SwingEndCallback(MOTIONSTATESTRUCT *state);
void BATTER_RecordOutCallback(MOTIONSTATESTRUCT *state);
void BATTER_StartRunCallback(MOTIONSTATESTRUCT *state);

#endif
