// The simulation as the game shell calls it: actors' runs, the computer
// fielders, the decision tables and the pitchers of a game.
#ifndef GAME_SIM_SIM_H
#define GAME_SIM_SIM_H

#include <cstdint>

#include "game/records/fieldpoints.h"

struct ACTORSTRUCT;

void ACTOR_UpdateRun(ACTORSTRUCT *actor);

void FIELDER_InvalidateRanking(void);
void FIELDER_FindNearestToBall(void);
void FIELDER_ChooseThrowBase(void);
void FIELDER_UpdateCpuFielders(void);

void AIT_LoadTables(void);
void PITCHER_InitGamePitchers(void);

// The manager's calls of the statistical game.
// Puts the side's roster slot into fielding slot `place` (0-9): 0 when he
// already fills it, else 1.
int MANAGER_SetLineupPlayer(int side, int place, int slot);
// Brings in a reliever when the pitcher (his actor and lineup word) is worn
// out; the caller compares the lineup word's roster slot before and after.
void MANAGER_PickReliever(ACTORSTRUCT *pitcher, uint32_t lineupword);
void MANAGER_ConsiderSubstitutions(void);
// A collision injury roll of kind 1 or 2 for a fielder.
void INJURY_RollCollision(ACTORSTRUCT *fielder, int kind);

// ---------------------------------------------------------------------------
// What game set-up, the rules bookkeeping and the base runners call.

struct MOTIONSTATESTRUCT;

void FIELDER_InitFieldPoints(void);
// The fielding slot of the pitcher's mound spot.
enum { FIELDSPOT_MOUND = 1 };

// Runs (16.16 speeds in field units per tick).
void ACTOR_StartRun(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind);
int32_t ACTOR_RunSpeed(ACTORSTRUCT *actor);
int32_t ACTOR_SpeedFromRating(int rating);
void ACTOR_PauseRun(ACTORSTRUCT *actor, int ticks);
void ACTOR_HoldAt(ACTORSTRUCT *actor, const int32_t point[3]);
void ACTOR_SetCallback(ACTORSTRUCT *actor, void (*callback)(MOTIONSTATESTRUCT *), int32_t argument);
void ACTOR_ResumeRunCallback(MOTIONSTATESTRUCT *state);
void ACTOR_BaseArrivalCallback(MOTIONSTATESTRUCT *state);
// The look-at of a figure's head: the target by kind, and one frame's turn
// of the head toward a point.
void ACTOR_SetLookTarget(MOTIONSTATESTRUCT *state, int kind);
void ACTOR_AimHead(MOTIONSTATESTRUCT *state, int32_t x, int32_t y, int32_t z);
// 1 when the straight path between the points crosses the outfield wall.
int WALL_PathCrosses(const int32_t from[3], const int32_t to[3]);
// Heading from one point to another, 1024 steps per turn.
int FIELDER_AngleTo(const int32_t from[3], const int32_t to[3]);

// Runners at the bases, and the umpires' calls.
int RUNNER_IsAtBase(const int32_t point[3], int base);    // within 40 units in x and z
int RUNNER_GetActorBase(const ACTORSTRUCT *actor);        // 1-4, 15 none
int RUNNER_UmpireCall(ACTORSTRUCT *runner, int base, int safe); // 1 when the umpire signals
void RUNNER_ShowOutCall(ACTORSTRUCT *runner);
void RUNNER_TagAtBase(ACTORSTRUCT *runner, ACTORSTRUCT *holder);
void RUNNER_HolderTagsRunner(ACTORSTRUCT *runner);
int FIELDER_FindAtBase(int base);                         // fielding slot 0-9, 11 none
// Per base 0-4: ticks for the ball from where it will be fielded, and that
// plus the fielder's time to the ball.
void FIELDER_TimesToBases(int32_t throwtimes[5], int32_t totaltimes[5]);

void PITCHER_SetPitchClock(int mode);
void PITCHER_UpdateDecisionCandidates(int pitcher);
void BATTER_SetAction(int action, int argument);
int MANAGER_DecideSteal(ACTORSTRUCT *runner);
int MANAGER_RunnerGoesOnPitch(ACTORSTRUCT *runner);

void INJURY_RollDive(ACTORSTRUCT *player);
// The grade 0-5 of a condition type (0 healthy .. 5 serious injury).
int INJURY_TypeGrade(int type);
// True when none of the nine fielders is running.
int FIELDER_AllStopped(void);
void INJURY_RollSlide(ACTORSTRUCT *player);
// Between games: recovery of a side's players, then the daily roll.
void INJURY_HealTeam(int side);
void INJURY_RollTeamDaily(int side);

// ---------------------------------------------------------------------------
// What the game flow and the controller slots call.

// What the ball's pitch code reads of the pitcher and the batter: a pitch
// kind's rating (0..255) of a side's roster slot, the current pitcher's
// condition (16.16, at most 1.0) and the batter's reaction as the pitch
// crosses (the pitch's speeds and the batter's aim are game-state words).
int PITCHER_PitchRatingScaled(int team, int slot, int kind);
int32_t PITCHER_ConditionFactor(void);
void BATTER_ReactToPitch(void);

void BALL_LoadPhysicsConstants(void);
void BALL_ClearFlight(void);
void BALL_Rebound(void);
void DEFENSE_BuildOutfieldPresets(void);
void ACTOR_ResetForGame(void);
void BATTER_SetContactBox(void);
void BATTER_ResetAim(void);
void BATTER_ReactToInsidePitch(void);
void FIELDER_StandUp(void);
// A throw released at the given frame of the motion (the last three
// arguments: 0, -1 and 1.0 in 16.16).
void FIELDER_BeginThrow(ACTORSTRUCT *thrower, ACTORSTRUCT *receiver, int motion, int32_t speed, int frame, int a,
                        int b, int32_t c);
// Field units per tick from the arm rating, scaled by a 16.16 factor.
int32_t FIELDER_ThrowSpeed(ACTORSTRUCT *thrower, int32_t factor);
int PITCHER_PitchClockExpired(void);
// The current pitcher's pitch types (up to 4, values 0-8); their number.
int PITCHER_ListRepertoire(int32_t list[4]);
int MANAGER_DecidePitchOut(void);
int MANAGER_DecideIntentionalWalk(ACTORSTRUCT *batter);
// The fielder nearest the point; the first fielder when none is within
// 15,984 units, null without a fielding team.
ACTORSTRUCT *FIELDER_NearestTo(const int32_t point[3], int withoutcontroller);
int ACTOR_SideHasController(int side);

// ---------------------------------------------------------------------------
// What the defensive alignments call.

// Sends an actor from a point to a point with a target kind.
void ACTOR_RunTo(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind);
// Sends the nine fielders to their spots for a phase of the play.
void FIELDER_PositionForPlay(int phase);
// The batter at the plate chooses his batting side.
void BATTER_SetSide(void);

// ---------------------------------------------------------------------------
// What the fielding code calls of the runs, the positioning and the throw
// release.

// Ticks for the actor to reach the point.
int ACTOR_TimeToPoint(ACTORSTRUCT *actor, const int32_t point[3]);
void ACTOR_SetReactionDelay(ACTORSTRUCT *actor);
// He stops and faces the ball (the holder faces the infield).
void FIELDER_StopAndFace(ACTORSTRUCT *actor);
// The batter's hit at the contact point: the hit kind, the launch.
void BATTER_HitBall(const int32_t contact[3]);
// The throw release at the thrower's release frame.
void releasethrow(MOTIONSTATESTRUCT *state);

#endif
