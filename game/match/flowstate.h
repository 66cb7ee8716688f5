// What the game-flow state handlers share among their files: the play
// bytes, the announcer's event, the momentum, the catcher taking the ball
// back and the umpires' watch on the runners.
#ifndef GAME_MATCH_FLOWSTATE_H
#define GAME_MATCH_FLOWSTATE_H

#include <cstdint>

#include "game/records/gamestate.h"

struct MOTIONSTATESTRUCT;

inline uint8_t *FLOW_Play(void) { return gamestate.play.b; }
inline int FLOW_BattingSide(void) { return gamestate.play.b[PLAY_BATTINGSIDE] ? 1 : 0; }
inline bool FLOW_DemoGame(void) { return gamestate.play.b[PLAY_DEMOGAME] != 0; }
inline int FLOW_Get16(int at) { return gamestate.play.b[at] | gamestate.play.b[at + 1] << 8; }
inline void FLOW_Set16(int at, int value)
{
    value = value < 0 ? 0 : value > 0xFFFF ? 0xFFFF : value;
    gamestate.play.b[at] = static_cast<uint8_t>(value);
    gamestate.play.b[at + 1] = static_cast<uint8_t>(value >> 8);
}
// A one-byte timer that stops at 255.
inline void FLOW_Count8(int at, int ticks)
{
    int v = gamestate.play.b[at] + ticks;
    gamestate.play.b[at] = static_cast<uint8_t>(v > 255 ? 255 : v);
}
// The ticks of the frame, which the play's timers advance by.
int FLOW_FrameTicks(void);

// The announcer hears the event's priority class and name; the caller
// then calls the event's phrase operation.
void FLOW_Announce(int type, const char *name);
// When set, hears each event's type and name before the announcer does
// (the tests follow the commentary with it).
extern void (*flowannouncetrace)(int type, const char *name);
// The lines the hidden codes and the batter's turn share: a fact of the
// ballpark (nothing when it has none) and the weather.
void FLOW_StadiumInfoLine(void);
void FLOW_WeatherLine(void);
// 1 when the park's wind blows above 18.70 (16.16): the announcer's windy
// day.
inline int FLOW_Windy(void) { return gamestate.windspeed > 1225627 ? 1 : 0; }
// The one line between batters (FLOW_BATTERUP), and the call on the play
// once it has settled (FLOW_PLAYCOMMENT), given the outs made and the runs
// scored.
void FLOW_BatterComment(void);
void FLOW_PlayComment(int outs, int runs);
// The fielding side's player in a roster slot (null none).
ACTORSTRUCT *FLOW_FielderInSlot(int rosterslot);
// The player id of an actor (-1 none) and the club id of his side.
int FLOW_PlayerId(const ACTORSTRUCT *actor);
int FLOW_ClubOf(int side);
// A statistic for the pitcher, and for a player of either side.
void FLOW_PitcherStat(int stat);
void FLOW_PlayerStat(const ACTORSTRUCT *actor, int stat);
// The manager's reading of the play just settled moves the momentum.
void FLOW_UpdateMomentum(void);
// The catcher takes the ball after a pitch not put in play.
void FLOW_CatcherTakesBall(void);
// Each slotted runner bound for a base is watched by that base's umpire.
void FLOW_UmpiresWatchRunners(void);
// Overlays 1, 8 and 15 come before each pitch and go when it is on its
// way.
void FLOW_ShowPitchOverlays(void);
void FLOW_HidePitchOverlays(void);
// A thrown ball out of play: one base beyond the target for everyone.
void FLOW_StartOneBaseAward(void);

// 1 when the batter is safe on his ball in play while a runner ahead of
// him was put out (or the third out came with him short of first).
int FLOW_FieldersChoice(void);

// The per-pitch reset of FLOW_PREPITCH and the start of the delivery
// (FLOW_DELIVERY and the derby).
void FLOW_PrePitchReset(void);
// The at-bat phase and the breaks, which the camera and the overlays
// follow: the batter is up and the next pitch is coming (the break is
// over); the pitch is on its way; a break begins (no at-bat phase).
void FLOW_BeginAtBatPhase(void);
void FLOW_EndAtBatPhase(void);
void FLOW_BeginBreak(void);
void FLOW_StartDelivery(int deliverykind);
void FLOW_ResetStartTimers(void);
// The pitch release at the delivery's frame event, its follow-through and
// the catcher standing for a pitch-out.
void FLOW_ReleasePitch(void);
void FLOW_FollowThroughCallback(MOTIONSTATESTRUCT *state);
// The release when the pitcher holds the ball and no delivery of his bank
// plays (none loaded): the pitch states call it every tick.
void FLOW_ReleaseWithoutDelivery(void);
// The power meter through the delivery: each tick of the pitch state while
// the pitcher still holds the ball.
void FLOW_PitchMeterTick(void);
void FLOW_CatcherStandCallback(MOTIONSTATESTRUCT *state);
void FLOW_ClearMotionFlagsCallback(MOTIONSTATESTRUCT *state);
// The call on contact (FLOW_BALLHIT), and the quality of the contact it
// names (the derby's call names it too).
void FLOW_AnnounceContact(void);
int FLOW_HitQuality(void);
// The contact call's far flag: 1 when the ball goes off at more than 36
// units a tick across the ground.
int FLOW_HitFar(void);
// Where the bat meets the ball, brought into the fair quadrant (x <= 0,
// z >= 0) before the launch: a point behind the first-base line slides
// along x, one behind the third-base line along z.
void FLOW_FairContactPoint(const int32_t ball[3], int32_t out[3]);

#endif
