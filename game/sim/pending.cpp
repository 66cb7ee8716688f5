// Functions of the simulation that have not landed yet, with the least
// behaviour the game shell needs: the players stand still.
#include "game/sim/ball.h"
#include "game/sim/sim.h"

void ACTOR_UpdateRun(ACTORSTRUCT *)
{
}

#include "game/league/league.h"
#include "game/shell/gamestate.h"

// ---------------------------------------------------------------------------
// What game set-up, the rules bookkeeping and the base runners call, with
// the least behaviour they need: the field's points, runs that start and
// keep their target (the run code moves them), umpires who call what they
// are told, and a defence whose times are the ball's straight flight.
#include "game/render/motion.h"
#include "game/shell/game.h"
#include "game/shell/gamesetup.h"
#include "game/shell/rulesbook.h"
#include "lib/cmn/fixed.h"

BALLTHROWSTRUCT balldelayedthrow;

namespace {

void setpoint(int32_t p[3], int32_t x, int32_t z)
{
    p[0] = x;
    p[1] = 0;
    p[2] = z;
}

bool samepoint(const int32_t a[3], const int32_t b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

} // namespace

void FIELDER_InitFieldPoints(void)
{
    FIELDPOINTSTRUCT &f = gamestate.fieldpoints;
    static const int32_t spots[10][2] = {{144, -144},   {-672, 672},   {-480, 2000}, {-1600, 1600}, {-2080, 1024},
                                         {-2000, 480},  {-4400, 1024}, {-3280, 3280}, {-1024, 4400}, {208, -240}};
    static const int32_t bases[5][2] = {{-10, 10}, {-20, 1420}, {-1440, 1440}, {-1420, 20}, {-10, 10}};
    static const int32_t overruns[5][2] = {{150, -150}, {140, 1580}, {-1600, 1600}, {-1580, -140}, {150, -150}};
    static const int32_t umpires[4][2] = {{208, -208}, {120, 1560}, {-1680, 1420}, {-1560, -120}};
    static const int32_t waiting[4][2] = {{-160, -160}, {160, 160}, {-240, -240}, {240, 240}};
    static const int32_t covers[3][2] = {{-84, 1420}, {-1440, 1344}, {-1356, 20}};
    // Ten feet off each base along the line to the next one.
    static const int32_t leads[3][2] = {{-180, 1420}, {-1440, 1280}, {-1260, 20}};
    for (int i = 0; i < 10; i++)
        setpoint(f.spots[i], spots[i][0], spots[i][1]);
    setpoint(f.dugouts[0], -560, -560);
    setpoint(f.dugouts[1], 560, 560);
    for (int i = 0; i < 4; i++) {
        setpoint(f.waiting[i], waiting[i][0], waiting[i][1]);
        setpoint(f.umpires[i], umpires[i][0], umpires[i][1]);
    }
    setpoint(f.boxes[0], -48, -48);
    setpoint(f.boxes[1], 48, 48);
    for (int i = 0; i < 5; i++) {
        setpoint(f.bases[i], bases[i][0], bases[i][1]);
        setpoint(f.overruns[i], overruns[i][0], overruns[i][1]);
    }
    for (int i = 0; i < 3; i++) {
        setpoint(f.covers[i], covers[i][0], covers[i][1]);
        setpoint(f.leads[i], leads[i][0], leads[i][1]);
    }
    gamestate.play.b[PLAY_BATTERLEFT] = 0;
}

int32_t ACTOR_SpeedFromRating(int rating)
{
    return 333214 + static_cast<int32_t>((static_cast<int64_t>(rating) * 39548633 + 32768) >> 16);
}

// His own speed rating, nothing else.
int32_t ACTOR_RunSpeed(ACTORSTRUCT *actor)
{
    int speed = actor->card != nullptr ? PLAYERDB_CardField(actor->card, 22) : 0;
    return ACTOR_SpeedFromRating(speed * 255 / 99);
}

// The run starts (or goes on toward the same target); the run code moves it.
void ACTOR_StartRun(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind)
{
    if (actor->runticks != 0 && samepoint(actor->target, to))
        return;
    for (int i = 0; i < 3; i++) {
        actor->position[i] = from[i];
        actor->target[i] = to[i];
    }
    actor->targetbase = static_cast<uint8_t>(kind);
    actor->lineupword |= LINEUP_ONFIELD;
    actor->runspeed = ACTOR_RunSpeed(actor);
    actor->runticks = samepoint(from, to) ? 0 : 1;
}

void ACTOR_PauseRun(ACTORSTRUCT *actor, int ticks)
{
    if (actor->runticks != 0 && !(actor == gamestate.batter && actor->targetbase == 0))
        actor->holdticks = static_cast<int16_t>(ticks);
}

void ACTOR_SetCallback(ACTORSTRUCT *actor, MOTIONCALLBACK callback, int32_t argument)
{
    actor->motion.callback = callback;
    actor->motion.callbackFrame = argument;
}

void ACTOR_ResumeRunCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *actor = state->actor;
    state->callback = nullptr;
    state->flags = 0;
    actor->runticks = 0;
    ACTOR_StartRun(actor, actor->position, actor->target, actor->targetbase);
}

void ACTOR_BaseArrivalCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    RULES_RunnerArrives(state->actor);
}

int FIELDER_AngleTo(const int32_t from[3], const int32_t to[3])
{
    return atan10(-(to[0] - from[0]), to[2] - from[2]) & 1023;
}

void PITCHER_SetPitchClock(int)
{
}

void BATTER_SetAction(int, int, int)
{
}

// The pitcher and the batter as the pitch reads them: middling ratings, a
// fresh arm, a 90 mph pitch, a batter who aims nowhere and does not react.
int32_t pitchspeedmph = 90;
int32_t pitchflightspeed = (90 - 30) * 25 / 64;
int32_t batteraim[3] = {0, 0, 0};

int PITCHER_PitchRatingScaled(int, int, int)
{
    return 128;
}

int32_t PITCHER_ConditionFactor(void)
{
    return 65536;
}

void BATTER_ReactToPitch(void)
{
}

// ---------------------------------------------------------------------------
// What the game flow and the controller slots call, with the least
// behaviour a headless game needs: a pitcher who never
// runs out his clock and knows no pitch, a manager who never calls for a
// pitch-out or a walk, and no fielder near anything.
#include "game/shell/control.h"

void ACTOR_ResetForGame(void)
{
}

void BATTER_SetContactBox(void)
{
}

void BATTER_ResetAim(void)
{
}

void BATTER_ReactToInsidePitch(void)
{
}

void FIELDER_StandUp(void)
{
}

// The clock runs out once the pitcher's pitch-clock word is set and the
// logic ticks have reached it; nothing sets it yet.
int PITCHER_PitchClockExpired(void)
{
    const ACTORSTRUCT *pitcher = gamestate.pitcher;
    return pitcher != nullptr && pitcher->pitchclock != 0 && gameticks.ticksrun >= pitcher->pitchclock;
}

int PITCHER_ListRepertoire(int32_t *)
{
    return 0;
}

// A side is a person's while a controller slot is assigned to it.
int ACTOR_SideHasController(int side)
{
    return CONTROL_SideAssigned(side);
}

// Nobody looks anywhere: the look-at bit is cleared.
void ACTOR_SetLookTarget(MOTIONSTATESTRUCT *state, int kind)
{
    state->lookKind = kind;
    state->lookBits &= ~4u;
}

void ACTOR_AimHead(MOTIONSTATESTRUCT *, int32_t, int32_t, int32_t)
{
}

// What the defensive alignments call, with the least behaviour they need:
// a run that starts (clearing the fielding status of an actor free to
// move), and fielders who stay where they are until the play
// code sends them.
void ACTOR_RunTo(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind)
{
    if (!(actor->motion.flags & MOTIONFLAG_LOCK))
        actor->fieldstatus = 0;
    ACTOR_StartRun(actor, from, to, kind);
}

void FIELDER_PositionForPlay(int)
{
}

// A substituted batter keeps the side he stood on.
void BATTER_SetSide(void)
{
}

// What the fielding code calls of the runs, the positioning and the throw
// release, with the least behaviour it needs: times by straight runs at the
// run speed, a fixed reaction delay, fielders who stop where they are, and
// a throw released from the thrower's position toward the receiver.
#include "game/audio/sound.h"

int ACTOR_TimeToPoint(ACTORSTRUCT *actor, const int32_t point[3])
{
    if (actor->runticks > 1 && samepoint(actor->target, point))
        return actor->runticks;
    int32_t speed = ACTOR_RunSpeed(actor);
    return speed > 0 ? static_cast<int>(static_cast<int64_t>(length2d(point[0] - actor->position[0],
                                                                        point[2] - actor->position[2])) *
                                        65536 / speed)
                     : 0;
}

void ACTOR_SetReactionDelay(ACTORSTRUCT *actor)
{
    actor->reactiondelay = 8;
}

void FIELDER_StopAndFace(ACTORSTRUCT *actor)
{
    actor->runticks = 0;
    actor->holdticks = 0;
    actor->fieldstatus = 0;
    actor->motion.facing = FIELDER_AngleTo(actor->position, gamestate.ball.position);
}

void releasethrow(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    ACTORSTRUCT *thrower = gamestate.thrower, *receiver = gamestate.receiver;
    if (thrower == nullptr || receiver == nullptr)
        return;
    int32_t from[3] = {thrower->position[0], 80, thrower->position[2]};
    const int32_t *at = receiver->runticks != 0 ? receiver->target : receiver->position;
    int32_t to[3] = {at[0], 80, at[2]};
    if (gamestate.play.b[229] == 1) {
        fixed s, c;
        sincos10(GAME_Random() % 1024, &s, &c);
        to[0] += static_cast<int16_t>((160 * s) >> 16);
        to[2] += static_cast<int16_t>((160 * c) >> 16);
        gamestate.receiver = nullptr;
    }
    thrower->playflags &= ~PLAYFLAG_CHASERUNNER;
    BALL_ThrowTo(from, to, 0, gamestate.ball.throwSpeed, BALLKIND_THROWN);
    CROWDEVENT_Throw();
}

// The batter's hit: a launch drawn at random over fair territory, its kind
// by the elevation (a fly, a line drive or a grounder).
void BATTER_HitBall(const int32_t contact[3])
{
    int speed = 15 + GAME_Random() % 35, heading = GAME_Random() % 16384, elevation = GAME_Random() % 12000;
    gamestate.play.b[247] = static_cast<uint8_t>(elevation > 6000 ? 1 : elevation > 2500 ? 2 : 3);
    BALL_Launch(contact, speed, heading, elevation);
    SOUND_Command(122, speed);
}
